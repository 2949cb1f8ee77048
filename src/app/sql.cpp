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

std::function<void(const QString &)> &observador()
{
    static std::function<void(const QString &)> o;
    return o;
}

[[noreturn]] void falha(const QSqlQuery &q, const QString &text)
{
    lancaErroBanco(q.lastError(), text);
}

} // namespace

QString mensagemConexaoPerdida(const QString &detalheBanco)
{
    const QString cr(u'\r');
    return u"A conexão com o banco de dados foi perdida: o servidor foi parado, a rede caiu ou o banco foi "
           "desligado para manutenção."_s
           + cr + cr + u"A operação foi interrompida; nada mais foi lido nem gravado no banco. Verifique o "
                      "servidor e a rede e repita a operação."_s
           + (detalheBanco.trimmed().isEmpty() ? QString() : cr + cr + u"Detalhe: "_s + detalheBanco.trimmed());
}

void lancaErroBanco(const QSqlError &e, const QString &detalhe)
{
    if (erroDeConexaoPerdida(e))
        throw ConexaoPerdidaError(mensagemConexaoPerdida(e.databaseText()));
    QString msg = e.text().trimmed();
    if (msg.isEmpty())
        msg = u"Erro ao executar a instrução SQL."_s;
    throw SigfisError(detalhe.isEmpty() ? msg : msg + u"\n"_s + detalhe);
}

QString Sql::paraLog() const
{
    if (params.isEmpty())
        return text;
    QStringList vals;
    for (int i = 0; i < params.size(); ++i)
        vals << u"  :%1 = %2"_s.arg(i + 1).arg(descreve(params[i]));
    return text + u"\n-- parâmetros:\n"_s + vals.join(u'\n');
}

void observaSql(std::function<void(const QString &)> o)
{
    observador() = std::move(o);
}

QSqlQuery preparaSql(const QSqlDatabase &db, const QString &text)
{
    if (observador())
        observador()(text);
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
