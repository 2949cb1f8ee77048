// The one way the system runs SQL: statement text plus bound values. Values that come from the user
// or from data are never pasted into the text.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

struct Sql {
    QString text;
    QVariantList params;  // bound in order to the "?" markers of the text

    // The statement followed by its parameter values, as the SQL log shows it.
    QString paraLog() const;
};

// Prepares and runs a statement on `db`; throws SigfisError with the database's text on failure.
// The query is forward-only: rows are read once, in order.
QSqlQuery executaSql(const QSqlDatabase &db, const Sql &sql);
// For a look-up of what the user typed: a text longer than the column it is compared with names
// nothing, so the answer is "no query" (no row) instead of the database's length error.
std::optional<QSqlQuery> executaBusca(const QSqlDatabase &db, const Sql &sql);
// Prepares a statement once, for look-ups repeated per row; throws SigfisError on failure.
QSqlQuery preparaSql(const QSqlDatabase &db, const QString &text);
// Binds the values and runs a prepared statement; throws SigfisError on failure.
void executaPreparada(QSqlQuery &q, const QVariantList &params);

// Every statement the program prepares is told, as text, to the observer set here (empty: none):
// a diagnostic trail, and the tests' proof that what a user types never becomes statement text.
void observaSql(std::function<void(const QString &texto)> observador);

// Throws the database's failure: ConexaoPerdidaError with a plain explanation when the connection
// was lost (no statement text: nothing the user could act on), else SigfisError with the database's
// text, then `detalhe` on a line of its own when given.
[[noreturn]] void lancaErroBanco(const class QSqlError &e, const QString &detalhe = QString());
// The explanation shown when the connection to the database was lost.
QString mensagemConexaoPerdida(const QString &detalheBanco);

// The marker of a LIKE pattern: Firebird would give a bare "?" the size of the column it is
// compared with and refuse any longer pattern.
QString marcaLike();
// The pattern of a search for `texto` anywhere in the column ("%texto%"), cut to what the marker holds.
QString padraoContem(const QString &texto);
