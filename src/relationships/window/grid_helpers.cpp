#include "relationships/window/grid_helpers.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace grade {

namespace {

class FiltroTecla : public QObject {
public:
    FiltroTecla(QObject *pai, int tecla, std::function<void()> f)
        : QObject(pai), m_tecla(tecla), m_f(std::move(f)) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == m_tecla) {
            m_f();
            return true;
        }
        return QObject::eventFilter(o, e);
    }

private:
    int m_tecla;
    std::function<void()> m_f;
};

} // namespace

QTableWidgetItem *celula(const QString &texto, bool editavel)
{
    auto *item = new QTableWidgetItem(texto);
    if (!editavel)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

void prepara(QTableWidget *grid, const QStringList &titulos)
{
    grid->setColumnCount(int(titulos.size()));
    grid->setHorizontalHeaderLabels(titulos);
    grid->verticalHeader()->setVisible(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
}

void pintaLinha(QTableWidget *grid, int linha, const QColor &par, const QColor &impar)
{
    const QColor cor = linha % 2 == 0 ? par : impar;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (QTableWidgetItem *item = grid->item(linha, c)) {
            item->setBackground(cor);
            item->setForeground(Qt::black);
        }
}

void confirmaEdicao(QTableWidget *grid)
{
    // While a cell is being typed in, the focus is on its editor, inside the grid's viewport.
    QWidget *editor = QApplication::focusWidget();
    if (editor && editor != grid && grid->viewport()->isAncestorOf(editor))
        QMetaObject::invokeMethod(grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
}

void aoPressionar(QObject *alvo, int tecla, std::function<void()> f)
{
    alvo->installEventFilter(new FiltroTecla(alvo, tecla, std::move(f)));
}

} // namespace grade
