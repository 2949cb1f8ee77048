// The suite's grid look shared by the chart and reconciliation windows: striped rows, the beige
// selection, and cells that sort by their value rather than by the text shown.
#pragma once

#include "relationships/window/grid_helpers.h"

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

inline void estiliza(QTableWidget *g, bool linhaInteira = true, const QColor &listra1 = kListra1,
                     const QColor &listra2 = kListra2, const QColor &selecao = kSelecao)
{
    QPalette p = g->palette();
    p.setColor(QPalette::Base, listra1);
    p.setColor(QPalette::AlternateBase, listra2);
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Highlight, selecao);
    p.setColor(QPalette::HighlightedText, Qt::black);
    g->setPalette(p);
    g->setAlternatingRowColors(true);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setSelectionBehavior(linhaInteira ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    g->verticalHeader()->setDefaultSectionSize(20);
    g->verticalHeader()->hide();
}

// A click on a column title sorts by it (ORDENA_GRADE).
inline void ordenaAoClicar(QTableWidget *g)
{
    g->horizontalHeader()->setSectionsClickable(true);
    QObject::connect(g->horizontalHeader(), &QHeaderView::sectionClicked, g, [g](int coluna) { ORDENA_GRADE(g, coluna); });
}

// Forgets the sort of a grid about to be refilled in the order of its data.
inline void esqueceOrdem(QTableWidget *g)
{
    g->setProperty("colunaOrdem", 0);
}

} // namespace listrada
