// The suite's grid look shared by the chart and reconciliation windows: striped rows, the beige
// selection, and cells that sort by their value rather than by the text shown.
#pragma once

#include <QColor>
#include <QHeaderView>
#include <QPalette>
#include <QTableWidget>
#include <QTableWidgetItem>

namespace listrada {

inline const QColor kListra1(0xEF, 0xEF, 0xE6);
inline const QColor kListra2(0xF7, 0xF7, 0xEF);
inline const QColor kSelecao(0xF7, 0xDE, 0x9C);
inline const QColor kTeal(0x00, 0x80, 0x80);
inline const QColor kCodigoInvalido(0xFF, 0x80, 0x80);

// Role holding the value a cell sorts by, and the role holding the row of the data behind it.
constexpr int kChaveOrdem = Qt::UserRole;
constexpr int kLinhaDados = Qt::UserRole + 1;

class Celula : public QTableWidgetItem {
public:
    Celula(const QString &texto, const QVariant &chave) : QTableWidgetItem(texto) { setData(kChaveOrdem, chave); }
    bool operator<(const QTableWidgetItem &outra) const override
    {
        const QVariant a = data(kChaveOrdem), b = outra.data(kChaveOrdem);
        if (a.isNull() || b.isNull())
            return a.isNull() && !b.isNull();
        return QVariant::compare(a, b) == QPartialOrdering::Less;
    }
};

inline void estiliza(QTableWidget *g, bool linhaInteira = true)
{
    QPalette p = g->palette();
    p.setColor(QPalette::Base, kListra1);
    p.setColor(QPalette::AlternateBase, kListra2);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Highlight, kSelecao);
    p.setColor(QPalette::HighlightedText, Qt::black);
    g->setPalette(p);
    g->setAlternatingRowColors(true);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(linhaInteira ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->hide();
}

// A click on a column title sorts by it: ascending first, the other way when it is already the
// sort column; then the first row becomes current.
inline void ordenaAoClicar(QTableWidget *g)
{
    g->horizontalHeader()->setSectionsClickable(true);
    QObject::connect(g->horizontalHeader(), &QHeaderView::sectionClicked, g, [g](int coluna) {
        const bool mesma = g->property("colunaOrdem").toInt() == coluna + 1;
        const Qt::SortOrder ordem = mesma && g->property("ordemCrescente").toBool() ? Qt::DescendingOrder
                                                                                    : Qt::AscendingOrder;
        g->sortItems(coluna, ordem);
        g->setProperty("colunaOrdem", coluna + 1);
        g->setProperty("ordemCrescente", ordem == Qt::AscendingOrder);
        if (g->rowCount() > 0)
            g->setCurrentCell(0, g->currentColumn() < 0 ? 0 : g->currentColumn());
    });
}

// Forgets the sort of a grid about to be refilled in the order of its data.
inline void esqueceOrdem(QTableWidget *g)
{
    g->setProperty("colunaOrdem", 0);
}

} // namespace listrada
