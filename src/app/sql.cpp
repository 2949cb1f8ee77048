#include "app/sql.h"

#include "app/firebird_driver.h"
#include "common/sigfis_error.h"

#include <QDate>
#include <QSqlError>

using namespace Qt::StringLiterals;

namespace {

QString descreve(const QVariant &v)
{
    if (v.isNull())
        return u"NULL"_s;
    if (v.metaType().id() == QMetaType::QDate)
        return u"'"_s + v.toDate().toString(u"dd.MM.yyyy"_s) + u"'"_s;
    if (v.metaType().id() == QMetaType::QString)
        return u"'"_s + v.toString() + u"'"_s;
    return v.toString();
}

[[noreturn]] void falha(const QSqlQuery &q, const QString &text)
{
    QString msg = q.lastError().text().trimmed();
    if (msg.isEmpty())
        msg = u"Erro ao executar a instrução SQL."_s;
    throw SigfisError(msg + u"\n"_s + text);
}

} // namespace

QString Sql::paraLog() const
{
    if (params.isEmpty())
        return text;
    QStringList vals;
    for (int i = 0; i < params.size(); ++i)
        vals << u"  :%1 = %2"_s.arg(i + 1).arg(descreve(params[i]));
    return text + u"\n-- parâmetros:\n"_s + vals.join(u'\n');
}

QSqlQuery preparaSql(const QSqlDatabase &db, const QString &text)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(text))
        falha(q, text);
    return q;
}

void executaPreparada(QSqlQuery &q, const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        falha(q, q.lastQuery());
}

std::optional<QSqlQuery> executaBusca(const QSqlDatabase &db, const Sql &sql)
{
    QSqlQuery q = preparaSql(db, sql.text);
    for (int i = 0; i < sql.params.size(); ++i)
        q.bindValue(i, sql.params[i]);
    if (q.exec())
        return q;
    if (erroDeTextoLongo(q.lastError()))
        return std::nullopt;
    falha(q, sql.text);
}

QSqlQuery executaSql(const QSqlDatabase &db, const Sql &sql)
{
    QSqlQuery q = preparaSql(db, sql.text);
    executaPreparada(q, sql.params);
    return q;
}

QString marcaLike()
{
    return u"CAST(? AS VARCHAR(255))"_s;
}

QString padraoContem(const QString &texto)
{
    return u"%"_s + texto.left(253) + u"%"_s;
}
