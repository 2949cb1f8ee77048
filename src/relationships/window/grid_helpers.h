// Small helpers shared by the relationship windows' grids: cells, colours and the key and
// double-click hooks the windows react to.
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QTableWidget>
#include <functional>

namespace grade {

// A cell with `texto`; read-only unless `editavel`.
QTableWidgetItem *celula(const QString &texto, bool editavel = false);
// Sets up a grid with the given column captions, whole-row look and no row numbers.
void prepara(QTableWidget *grid, const QStringList &titulos);
// Background of every cell of a row, alternating two colours.
void pintaLinha(QTableWidget *grid, int linha, const QColor &par, const QColor &impar);

// Takes the text of a cell still being typed in (a save by keyboard shortcut leaves the editor open).
void confirmaEdicao(QTableWidget *grid);

// Calls `f` for each key pressed in `alvo` whose key is `tecla`; the key is consumed.
void aoPressionar(QObject *alvo, int tecla, std::function<void()> f);

} // namespace grade
