// Ctrl-C (SIGINT) and SIGTERM during a generation: the first one asks the run to stop at the next
// record boundary, so the command line ends cleanly with its own exit status; a second one ends
// the process at once, as usual.
#pragma once

// Installs the handlers; call once, after the database is open.
void instalaInterrupcao();
// The signal received since the handlers were installed, or 0.
int sinalRecebido();
// Exit status of a run stopped by `sinal`: 128 + the signal number, as the shells report it
// (130 for Ctrl-C, 143 for SIGTERM).
int codigoDeInterrupcao(int sinal);
