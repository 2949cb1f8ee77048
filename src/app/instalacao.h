// What an installed program needs beyond the suite's own settings: where its read-only files lie
// (database scripts, the court's sample tables, the manual), the first start of a user who has no
// QORM.INI yet, and the demonstration exercise made from the installed files.
#pragma once

#include <QString>

// A folder of files the program reads, ending with '/': <prefixo>/share/sigfis/`instalada` when the
// executable lies in <prefixo>/bin and that folder exists (a package, or a copy of it unpacked
// anywhere), else `naFonte` in the source tree the program was built from.
QString pastaInstalada(const QString &instalada, const QString &naFonte);
// The manual's folder (Markdown files and their pictures).
QString pastaDoManual();

// The settings that the first start asks for, written to QORM.INI.
struct ConfiguracaoInicial {
    QString Ano;
    QString Servidor;            // empty: the database is a file of this machine (embedded engine)
    QString SO_Servidor;         // "LINUX" or "WINDOWS" (server mode only)
    QString Caminho_Base_Dados;  // folder above ARQ<ano>, as the server (or this machine) sees it
    QString Diretorio_Servidor;  // the same folder as this workstation reaches it (server mode only)
};

// True when the program folder is the user's own folder and holds no QORM.INI: the program was
// installed and this user starts it for the first time.
bool primeiraExecucao();
// The settings for an exercise database file of this machine, which must be named QORM<ano>.FDB and
// lie in a folder ARQ<ano>. Empty text when it does; else why not, in Portuguese.
QString configuracaoLocal(const QString &arquivoFdb, ConfiguracaoInicial *c);
// Checks the settings of a server (year, server, folders): empty text when complete, else what is
// missing, in Portuguese.
QString confereConfiguracao(const ConfiguracaoInicial &c);
// Writes QORM.INI into `pasta` (created when missing). Throws SigfisError naming the file when it
// cannot be written.
void gravaQormIni(const QString &pasta, const ConfiguracaoInicial &c);

struct ExercicioDemo {
    QString pasta;          // the demo's QORM_8 folder
    QString banco;          // its database file
    bool qormIniGravado;    // false: the program folder had a QORM.INI already and it was kept
};
// The demonstration exercise (a small municipality, 2013) in the user's data folder
// (~/.local/share/sigfis/demo/), from the installed scripts and court tables, with a QORM.INI in the
// program folder pointing to it when there is none yet. Throws SigfisError when the demo exists
// already or cannot be made.
ExercicioDemo criaExercicioDemo();
