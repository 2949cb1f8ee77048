// Ctrl-C (SIGINT) and SIGTERM during a generation: the first one asks the run to stop at the next
// record boundary, so the command line ends cleanly with its own exit status; a second one ends
// the process at once, as usual.
#pragma once

#include <QString>

// Installs the handlers; called first thing by a generation.
void instalaInterrupcao();
// The embedded engine installs handlers of its own on the first attach (they shut it down from
// under the program). While the database is opened, interrupts are held (never lost); retoma puts
// the program's handlers back over the engine's and lets a held interrupt arrive.
void seguraInterrupcoes();
void retomaInterrupcoes();
// The signal received since the handlers were installed, or 0.
int sinalRecebido();
// Exit status of a run stopped by `sinal`: 128 + the signal number, as the shells report it
// (130 for Ctrl-C, 143 for SIGTERM).
int codigoDeInterrupcao(int sinal);
// What an interrupted generation tells, whenever the interrupt came: `detalhe` says what became of
// the files (empty when no file was written yet).
QString mensagemDeInterrupcao(const QString &detalhe);
// An interrupt that came after the last file: the run had finished and was not stopped.
QString mensagemDeInterrupcaoTardia();
