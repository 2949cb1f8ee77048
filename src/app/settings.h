// Where things are: the suite's settings file QORM.INI (with the per-user copy of terminal
// servers) and the path codes of CAMINHO that every part of the system uses to reach a folder.
// Nothing is cached: each call reads the settings file again.
#pragma once

#include <QString>
#include <QStringList>

// Folder (ending with a separator) that holds the settings file `name` to use.
QString ARQUIVO_INI(const QString &name);
// Full path of the QORM.INI in use.
QString arquivoQormIni();
// Why the QORM.INI in use cannot name the exercise database, in Portuguese, naming the file: missing,
// not text, damaged lines, no [QORM] section, no four-digit Ano, no Caminho_Base_Dados. Empty when
// none of these.
QString problemaQormIni();

// Resolves a path code ("D", "B", "TD", "DA2", ...). Throws SigfisError when a folder cannot be
// created or when the year of the settings is not a number and the code needs arithmetic on it.
QString CAMINHO(const QString &code);
// The path codes `CAMINHO` knows, in upper case ("D", "B", "TD", ...).
QStringList codigosDeCaminho();
// Whether `CAMINHO` resolves `code` by a rule of its own rather than its default row: one of
// `codigosDeCaminho()` in any case, "DA" and "BA" also followed by a number of years.
bool codigoDeCaminhoConhecido(const QString &code);

// The resolver behind CAMINHO, with the settings file and the workstation separator given, so the
// Windows-style behaviour can be exercised anywhere.
class PathResolver {
public:
    PathResolver(const QString &iniPath, QChar workstationSeparator);
    QString resolve(const QString &code) const;

    // The product root of a folder text: cut just after "QORM_8" (case-insensitive, written upper).
    static QString root(const QString &folder);

private:
    QString m_iniPath;
    QChar m_bs;
};
