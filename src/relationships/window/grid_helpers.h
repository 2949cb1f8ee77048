// Small helpers shared by the data-entry windows: grid cells, colours, the key hooks the windows
// react to, the sort of a grid by a clicked column, and the browse and edit modes of a window.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QHBoxLayout>
#include <QObject>
#include <QString>
#include <QTableWidget>
#include <functional>

class Prompter;

namespace grade {

// A cell with `texto`; read-only unless `editavel`.
QTableWidgetItem *celula(const QString &texto, bool editavel = false);
// Sets up a grid with the given column captions, whole-row look and no row numbers.
void prepara(QTableWidget *grid, const QStringList &titulos);
// The column of descriptions takes the width the other columns leave (the window may be narrow).
// Every cell of a prepared grid shows its whole text as a tooltip when the column cuts it.
void colunaDescricao(QTableWidget *grid, int coluna);
// Background of every cell of a row, alternating two colours.
void pintaLinha(QTableWidget *grid, int linha, const QColor &par, const QColor &impar);

// Takes the text of a cell still being typed in (a save by keyboard shortcut leaves the editor open).
void confirmaEdicao(QTableWidget *grid);

// Calls `f` for each key pressed in `alvo` whose key is `tecla`; the key is consumed.
void aoPressionar(QObject *alvo, int tecla, std::function<void()> f);

// Cells of `coluna` are typed through an edit box with an input mask ("000.000.000;_") and/or a
// pattern the whole text must match (a regular expression).
void editorDaColuna(QTableWidget *grid, int coluna, const QString &mascara, const QString &padrao = QString());
// Cells of `coluna` are chosen from a drop-down list; the choice reaches the cell when the list is
// left. `serve`, when given, tells which items a row may choose (the others are not offered).
void listaDaColuna(QTableWidget *grid, int coluna, const QStringList &itens,
                   std::function<bool(int linha, const QString &item)> serve = {});

// Asked before a window closes (Voltar, Fechar, Esc, the title bar) while it holds edits not yet
// saved: true when the window may close and drop them. No edits: true without asking.
bool podeDescartar(Prompter &prompter, bool haAlteracoes);

// A row of buttons, pushed to the right or (`aEsquerda`) kept at the left.
QHBoxLayout *barraDeBotoes(std::initializer_list<QAbstractButton *> botoes, bool aEsquerda = false);

// Names a control (its objectName, which the tests find it by) and returns it.
template <typename T>
T *nomeado(T *w, const QString &nome)
{
    w->setObjectName(nome);
    return w;
}

} // namespace grade

// Sorts the grid by the clicked column: ascending on the first click, the other way when the grid
// is already sorted by it; then the first row becomes current. Cells sort by listrada::Celula's
// value when they are such cells.
void ORDENA_GRADE(QTableWidget *grid, int coluna);

// Marks a control as bound to a column of the window's current row: the modes below treat bound
// controls and plain ones differently.
void vinculaCampo(QWidget *controle, const QString &campo);
// The suite's control tags: 66 keeps a button enabled while editing, 99 keeps an edit box out of
// the modes (a search box, for one).
void defineTag(QWidget *controle, int tag);

// Browse mode: bound controls disabled, read-only and light grey; plain edit boxes disabled, grey
// and emptied; "btnOK" and "btncancelar" disabled and every other button enabled. Inside the main
// window's work area, the main menu is enabled.
void MODO_CONSULTA(QWidget *janela);
// Edit mode: bound controls enabled, writable and white; plain edit boxes enabled, white and
// emptied; "btnOK" and "btncancelar" enabled and every other button disabled unless tagged 66.
// Inside the main window's work area, the main menu is disabled.
void MODO_EDICAO(QWidget *janela);
