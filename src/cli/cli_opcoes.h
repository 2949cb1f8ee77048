// Option parsing of every command in Portuguese: Qt's parser with its own texts translated ("Uso:",
// "Opções:", its errors), each command's --help answered with exit status 0, a wrong command line
// answered with the reason, the command's usage and exit status 2, and an option that takes one
// value refused when it is given twice ("--mes 3 --mes 4" would otherwise keep the last silently).
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

class QCoreApplication;

// Puts the Portuguese texts of Qt's option parser into the application; once per program.
void instalaTextosDoAnalisador(QCoreApplication &app);

// Routes Qt's own notices (runtime folder, fonts, file engine) away from the user's terminal; the
// commands' own messages go to the standard streams directly. Critical errors are still shown.
void silenciaAvisosDoQt();

// Parses `args` (the program's path first, the command already removed) for the command `comando`
// ("validar"), which takes from `minimo` to `maximo` positional arguments. Adds --help to `p`.
// Returns -1 when the command goes on; otherwise the help or the error was printed and the value is
// the exit status (0 after --help, 2 after an error).
int analisaOpcoes(QCommandLineParser &p, const QStringList &args, const QString &comando, int minimo, int maximo);
