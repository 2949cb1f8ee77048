// Creates an exercise database from the project's schema (and, for the demo, its data scripts)
// with the Firebird command-line tool, in embedded mode: no server is needed.
#pragma once

#include <QString>
#include <QStringList>

// The folder holding schema.sql, demo/ and tabdef/: SIGFIS_DB_DIR when set, else the installed
// share/sigfis/db/ or the source tree's db/ folder.
QString pastaDb();
// The demo data scripts, in the order they must run.
QStringList scriptsDemo();
// Creates `fdbPath` (which must not exist) and runs schema.sql then `extraScripts` on it.
// `charset` is the database's default character set: "UTF8", "WIN1252", or "NONE" (text kept as
// the Windows-1252 bytes that old Windows clients wrote). Throws SigfisError with the tool's output
// on failure.
void criaBancoDeDados(const QString &fdbPath, const QStringList &extraScripts = {},
                      const QString &charset = QStringLiteral("UTF8"));
