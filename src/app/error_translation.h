// Turns the database's error text of a failed save into the Portuguese explanations the staff know
// (deadlock, foreign and primary key, required column, out-of-date definitions, the suite's own
// checks, a database locked for maintenance).
#pragma once

#include <QString>
#include <functional>

class Prompter;

// The error text with only the letters a to z in upper case; accented letters stay as they are.
QString maiusculasAscii(const QString &texto);
// LF followed by the part of `msg` from `pos` up to and including the next double quote (or to the end).
QString TRECHO_ATE_ASPAS(const QString &msg, qsizetype pos);

// The lock columns of the municipality row.
struct BloqueioBanco {
    QString BLOQBANCO, BLOQNOME, BLOQMSG;
};
// Reads them through a connection of its own (the main one may be the one that failed); false on
// any failure.
bool leBloqueioBanco(BloqueioBanco &b);

// What a deadlock means to the caller: the program ends, or (a save that was rolled back whole
// and keeps what the user typed) the user may simply try again.
enum class Deadlock { Finaliza, TenteNovamente };

// Shows every explanation that matches `msg`. Returns true when the text reported a deadlock: with
// Deadlock::Finaliza the caller must then end the program. `repinta` lets the window repaint
// before each box.
bool TRATA_ERRO(const QString &msg, Prompter &prompter, const std::function<void()> &repinta = {},
                Deadlock deadlock = Deadlock::Finaliza);
