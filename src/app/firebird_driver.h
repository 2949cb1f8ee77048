// The program's own Firebird driver for Qt SQL, over the client library (fbclient).
// Qt's driver always talks UTF8 and decodes every text as UTF-8, which garbles the databases that
// old Windows clients filled with Windows-1252 bytes under character set NONE; it also hands
// CHAR(n) values over blank-padded. This driver chooses the connection character set from the
// database (NONE -> WIN1252, anything else -> UTF8), removes the padding of CHAR values where rows
// are fetched, and reports an interrupted fetch as an error instead of the end of the rows.
#pragma once

#include <QSqlDatabase>
#include <QString>

// Adds a connection named `nome` that uses this driver (the QSqlDatabase owns the driver).
// Connect options: "CHARSET=UTF8" or "CHARSET=WIN1252" force the connection character set;
// without them it is chosen from the database's default character set.
QSqlDatabase adicionaConexaoFirebird(const QString &nome);

// The character set the connection exchanges text in ("UTF8" or "WIN1252"); empty when closed or
// not a connection of this driver.
QString charsetDaConexao(const QSqlDatabase &db);

// True when the error came from a lost connection (server stopped, network down, database shut
// down): the statement did not fail on its own and nothing more can be read on that connection.
bool erroDeConexaoPerdida(const class QSqlError &e);

// True when the database could not be opened because another program holds it: the embedded
// engine of another process opens a local database for itself alone.
bool erroDeBancoEmUso(const class QSqlError &e);

// True when the operating system refused the engine the database file or its lock folder.
bool erroDeAcessoNegado(const class QSqlError &e);

// True when the file opened is no Firebird database (another kind of file, or one damaged at its
// header).
bool erroDeArquivoQueNaoEBanco(const class QSqlError &e);

// True when the statement could not take a row that another transaction holds (lock conflict, wait
// time over, deadlock).
bool erroDeBloqueio(const class QSqlError &e);

// Starts a transaction on `db` whose statements wait at most `segundos` for rows that other
// transactions hold, instead of waiting for as long as it takes. Same result as
// QSqlDatabase::transaction().
bool iniciaTransacaoComEspera(QSqlDatabase &db, int segundos);

// Asks the database whether `db`'s connection still stands; true when it was lost (checked after a
// failure that may have come from a fall reported in other words, e.g. through a trigger).
bool conexaoPerdida(const QSqlDatabase &db);

// True when a transaction opened with QSqlDatabase::transaction() is still open on `db`.
bool transacaoAberta(const QSqlDatabase &db);

// True when a text value did not fit the column it was stored in or compared with.
bool erroDeTextoLongo(const class QSqlError &e);
