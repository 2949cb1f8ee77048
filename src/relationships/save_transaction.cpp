#include "relationships/save_transaction.h"

#include "common/sigfis_error.h"

#include <QSqlError>

using namespace Qt::StringLiterals;

TransacaoGravacao::TransacaoGravacao(QSqlDatabase db)
    : m_db(std::move(db))
{
    if (!m_db.transaction())
        throw SigfisError(m_db.lastError().text());
    m_aberta = true;
}

TransacaoGravacao::~TransacaoGravacao()
{
    if (m_aberta)
        m_db.rollback();
}

void TransacaoGravacao::confirma()
{
    if (!m_db.commit())
        throw SigfisError(m_db.lastError().text());
    m_aberta = false;
}

QSqlQuery executaNaGravacao(QSqlDatabase db, const Sql &sql)
{
    try {
        return executaSql(db, sql);
    } catch (const SigfisError &e) {
        // executaSql appends the statement to the database's text; the user needs only the reason.
        QString razao = e.message();
        const QString sufixo = u"\n"_s + sql.text;
        if (razao.endsWith(sufixo))
            razao.chop(sufixo.size());
        throw SigfisError(razao.trimmed());
    }
}

void aplicaLinhas(QSqlDatabase db, const QString &sql, const QVector<AlteracaoLinha> &alteracoes)
{
    // Every row is tried, so the user learns at once of all the rows changed elsewhere.
    QVector<int> alteradas;
    QStringList textos;
    for (int i = 0; i < alteracoes.size(); ++i) {
        QSqlQuery q = executaNaGravacao(db, {sql, alteracoes[i].valores});
        if (q.numRowsAffected() != 1) {
            alteradas << i;
            textos << u"O registro %1 foi alterado ou excluído por outro usuário."_s.arg(alteracoes[i].nome);
        }
    }
    if (!alteradas.isEmpty())
        throw LinhasAlteradasError(textos.join(u'\r'), alteradas);
}

void gravaLinhas(QSqlDatabase db, const QString &sql, const QVector<AlteracaoLinha> &alteracoes)
{
    try {
        TransacaoGravacao transacao(db);
        aplicaLinhas(db, sql, alteracoes);
        transacao.confirma();
    } catch (const LinhasAlteradasError &e) {
        throw LinhasAlteradasError(mensagemFalhaGravacao(e.message()), e.linhas());
    } catch (const SigfisError &e) {
        throw SigfisError(mensagemFalhaGravacao(e.message()));
    }
}

QString mensagemFalhaGravacao(const QString &erro)
{
    return u"Erro ao gravar as alterações. Nenhuma alteração foi salva.\r\r"_s + erro.trimmed();
}

QString mensagemLinhasRelidas(const QStringList &nomes)
{
    QStringList linhas;
    for (const QString &n : nomes)
        linhas << u"O registro %1 foi alterado ou excluído por outro usuário depois que esta janela o leu."_s.arg(n);
    return mensagemFalhaGravacao(linhas.join(u'\r')
                                 + u"\r\rEsses registros foram lidos de novo e mostram agora o que está gravado. As "
                                   "suas demais alterações continuam na tela: confira e salve novamente."_s);
}

QString tituloFalhaGravacao()
{
    return u"Erro"_s;
}

QVariant textoOuNulo(const QString &s)
{
    return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}
