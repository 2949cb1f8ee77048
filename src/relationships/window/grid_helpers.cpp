#include "relationships/window/grid_helpers.h"

#include "app/prompter.h"
#include "common/funcoes.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>

using namespace Qt::StringLiterals;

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

// Shows the whole text of the cell under the mouse when its column is too narrow for it.
class DicaCelula : public QObject {
public:
    explicit DicaCelula(QTableWidget *grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::ToolTip)
            return QObject::eventFilter(o, e);
        auto *ajuda = static_cast<QHelpEvent *>(e);
        const QModelIndex i = m_grid->indexAt(ajuda->pos());
        const QString texto = i.data(Qt::DisplayRole).toString();
        const int largura = m_grid->fontMetrics().horizontalAdvance(texto) + 8;
        if (i.isValid() && !texto.isEmpty() && largura > m_grid->columnWidth(i.column()))
            QToolTip::showText(ajuda->globalPos(), texto, m_grid->viewport());
        else
            QToolTip::hideText();
        return true;
    }

private:
    QTableWidget *m_grid;
};

// Enter in a grid of editable cells opens the current cell for typing. Without this the key goes
// on to the dialog, whose default button (Salvar, OK, Fechar) would run while the user only meant
// to type. Grids that are not typed in keep Enter for their own use (accepting a look-up).
class EnterNaGrade : public QObject {
public:
    explicit EnterNaGrade(QTableWidget *grid) : QObject(grid), m_grid(grid) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress || m_grid->editTriggers() == QAbstractItemView::NoEditTriggers)
            return QObject::eventFilter(o, e);
        const int tecla = static_cast<QKeyEvent *>(e)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter)
            return QObject::eventFilter(o, e);
        QTableWidgetItem *item = m_grid->currentItem();
        if (item && (item->flags() & Qt::ItemIsEditable))
            m_grid->editItem(item);
        return true;
    }

private:
    QTableWidget *m_grid;
};

// Typing into an empty masked cell starts at its first position, wherever the click that opened
// it or the selection left the cursor ("31022013" must not become "  /  /3102").
class InicioDaMascara : public QObject {
public:
    explicit InicioDaMascara(QLineEdit *edit) : QObject(edit), m_edit(edit) {}

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const QEvent::Type t = e->type();
        if (t == QEvent::FocusIn || t == QEvent::MouseButtonRelease || t == QEvent::MouseButtonDblClick
            || t == QEvent::KeyPress) {
            if (SO_NUMEROS(m_edit->text()).isEmpty() && m_edit->cursorPosition() != 0
                && !(t == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->text().isEmpty()))
                m_edit->setCursorPosition(0);
        }
        return QObject::eventFilter(o, e);
    }

private:
    QLineEdit *m_edit;
};

class EditorColuna : public QStyledItemDelegate {
public:
    EditorColuna(QObject *pai, QString mascara, QString padrao, QStringList itens,
                 std::function<bool(int, const QString &)> serve = {})
        : QStyledItemDelegate(pai), m_mascara(std::move(mascara)), m_padrao(std::move(padrao)), m_itens(std::move(itens)),
          m_serve(std::move(serve))
    {
    }

    QWidget *createEditor(QWidget *pai, const QStyleOptionViewItem &, const QModelIndex &indice) const override
    {
        if (!m_itens.isEmpty()) {
            // The choice reaches the cell when the list is left (Enter, Tab, another cell), never
            // at each item the keyboard or the arrows pass over on the way.
            auto *combo = new QComboBox(pai);
            combo->addItems(m_itens);
            if (m_serve) {
                auto *modelo = qobject_cast<QStandardItemModel *>(combo->model());
                auto *lista = qobject_cast<QListView *>(combo->view());
                for (int i = 0; i < m_itens.size(); ++i)
                    if (!m_serve(indice.row(), m_itens[i])) {
                        if (modelo)
                            modelo->item(i)->setEnabled(false);
                        if (lista)
                            lista->setRowHidden(i, true);
                    }
            }
            return combo;
        }
        auto *edit = new QLineEdit(pai);
        if (!m_mascara.isEmpty()) {
            edit->setInputMask(m_mascara);
            edit->installEventFilter(new InicioDaMascara(edit));
        }
        if (!m_padrao.isEmpty())
            edit->setValidator(new QRegularExpressionValidator(QRegularExpression(m_padrao), edit));
        return edit;
    }
    void setEditorData(QWidget *editor, const QModelIndex &indice) const override
    {
        const QString texto = indice.data(Qt::EditRole).toString();
        if (auto *combo = qobject_cast<QComboBox *>(editor))
            combo->setCurrentIndex(int(m_itens.indexOf(texto)));
        else
            static_cast<QLineEdit *>(editor)->setText(texto);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *modelo, const QModelIndex &indice) const override
    {
        if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            if (combo->currentIndex() >= 0)
                modelo->setData(indice, combo->currentText(), Qt::EditRole);
        } else {
            modelo->setData(indice, static_cast<QLineEdit *>(editor)->text(), Qt::EditRole);
        }
    }

private:
    QString m_mascara, m_padrao;
    QStringList m_itens;
    std::function<bool(int, const QString &)> m_serve;
};

} // namespace

void editorDaColuna(QTableWidget *grid, int coluna, const QString &mascara, const QString &padrao)
{
    grid->setItemDelegateForColumn(coluna, new EditorColuna(grid, mascara, padrao, {}));
}

void listaDaColuna(QTableWidget *grid, int coluna, const QStringList &itens,
                   std::function<bool(int linha, const QString &item)> serve)
{
    grid->setItemDelegateForColumn(coluna, new EditorColuna(grid, {}, {}, itens, std::move(serve)));
}

QTableWidgetItem *celula(const QString &texto, bool editavel)
{
    auto *item = new QTableWidgetItem(texto);
    if (!editavel)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

bool podeDescartar(Prompter &prompter, bool haAlteracoes)
{
    return !haAlteracoes
           || prompter.ask(u"Atenção"_s,
                           u"Existem alterações que ainda não foram salvas.\r\rDeseja sair e descartá-las?"_s, false);
}

void prepara(QTableWidget *grid, const QStringList &titulos)
{
    grid->setColumnCount(int(titulos.size()));
    grid->setHorizontalHeaderLabels(titulos);
    grid->verticalHeader()->setVisible(false);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->viewport()->installEventFilter(new DicaCelula(grid));
    grid->installEventFilter(new EnterNaGrade(grid));
}

void colunaDescricao(QTableWidget *grid, int coluna)
{
    grid->horizontalHeader()->setStretchLastSection(false);
    grid->horizontalHeader()->setSectionResizeMode(coluna, QHeaderView::Stretch);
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

QHBoxLayout *barraDeBotoes(std::initializer_list<QAbstractButton *> botoes, bool aEsquerda)
{
    auto *barra = new QHBoxLayout;
    if (!aEsquerda)
        barra->addStretch();
    for (QAbstractButton *b : botoes)
        barra->addWidget(b);
    if (aEsquerda)
        barra->addStretch();
    return barra;
}

void aoPressionar(QObject *alvo, int tecla, std::function<void()> f)
{
    alvo->installEventFilter(new FiltroTecla(alvo, tecla, std::move(f)));
}

} // namespace grade

void ORDENA_GRADE(QTableWidget *grid, int coluna)
{
    const bool mesma = grid->property("colunaOrdem").toInt() == coluna + 1;
    const Qt::SortOrder ordem =
        mesma && grid->property("ordemCrescente").toBool() ? Qt::DescendingOrder : Qt::AscendingOrder;
    grid->sortItems(coluna, ordem);
    grid->setProperty("colunaOrdem", coluna + 1);
    grid->setProperty("ordemCrescente", ordem == Qt::AscendingOrder);
    if (grid->rowCount() > 0)
        grid->setCurrentCell(0, grid->currentColumn() < 0 ? 0 : grid->currentColumn());
}

void vinculaCampo(QWidget *controle, const QString &campo)
{
    controle->setProperty("campo", campo);
}

void defineTag(QWidget *controle, int tag)
{
    controle->setProperty("tag", tag);
}

namespace {

// Parts of compound controls (the edit box of a combo or date box, the scroll buttons of a tab
// bar, a grid's cell editor) follow their owner and are left to it.
bool parteDeOutroControle(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p)
            || qobject_cast<const QTabBar *>(p) || qobject_cast<const QAbstractItemView *>(p))
            return true;
    return false;
}

void pinta(QWidget *w, const QColor &cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, cor);
    w->setPalette(p);
}

void aplicaModo(QWidget *janela, bool edicao)
{
    const QColor fundo = edicao ? QColor(Qt::white) : QColor(232, 232, 232);
    for (QWidget *w : janela->findChildren<QWidget *>()) {
        if (parteDeOutroControle(w))
            continue;
        const bool vinculado = w->property("campo").isValid();
        const int tag = w->property("tag").toInt();
        if ((qobject_cast<QPushButton *>(w) || qobject_cast<QToolButton *>(w)) && !vinculado) {
            const QString nome = w->objectName().toUpper();
            if (nome == u"BTNOK" || nome == u"BTNCANCELAR")
                w->setEnabled(edicao);
            else
                w->setEnabled(!edicao || tag == 66);
            continue;
        }
        auto *linha = qobject_cast<QLineEdit *>(w);
        auto *memo = qobject_cast<QPlainTextEdit *>(w);
        auto *texto = qobject_cast<QTextEdit *>(w);
        if (vinculado) {
            w->setEnabled(edicao);
            if (linha)
                linha->setReadOnly(!edicao);
            if (memo)
                memo->setReadOnly(!edicao);
            if (texto)
                texto->setReadOnly(!edicao);
            if (auto *data = qobject_cast<QAbstractSpinBox *>(w))
                data->setReadOnly(!edicao);
            if (!qobject_cast<QCheckBox *>(w) && !qobject_cast<QRadioButton *>(w))
                pinta(w, fundo);
        } else if ((linha || memo || texto) && tag != 99) {
            w->setEnabled(edicao);
            pinta(w, fundo);
            if (linha)
                linha->clear();
            if (memo)
                memo->clear();
            if (texto)
                texto->clear();
        }
    }
    // A child window of the main window's work area takes the main menu with it while editing.
    for (QWidget *p = janela->parentWidget(); p; p = p->parentWidget())
        if (auto *sub = qobject_cast<QMdiSubWindow *>(p)) {
            if (QMdiArea *area = sub->mdiArea())
                if (QWidget *menu = area->window()->findChild<QWidget *>(u"pnlMenu"_s))
                    menu->setEnabled(!edicao);
            break;
        }
}

} // namespace

void MODO_CONSULTA(QWidget *janela)
{
    aplicaModo(janela, false);
}

void MODO_EDICAO(QWidget *janela)
{
    aplicaModo(janela, true);
}
