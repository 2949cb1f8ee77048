#include "relationships/reconciliation_browse.h"

#include "app/database.h"
#include "app/settings.h"
#include "common/ini_file.h"
#include "common/sigfis_error.h"
#include "relationships/save_transaction.h"

#include <QDate>
#include <algorithm>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

const QString kSelectConciliacao =
    u"SELECT   CS.SEQUENCIAL,   CS.EMPRESA,   CS.DATALANC,   CS.DATACONC,   CS.CONTA,   CS.CHEQN,   CS.UNIDADE,"
    "   CS.CONTA_CONTABIL,   CS.TIPO,   CS.CONTA_CORRENTE,   CS.DESCRICAO,   CS.VALOR FROM   CONCILIACAO_RJ CS "_s;

// COMPETREG is dd/mm/yyyy text: compared in its yyyymmdd form, so a regularisation belongs to the
// month of the later of its two dates, the rule the REGULARIZA writer applies. The link joins on
// the entity too, as sequence numbers repeat across entities.
const QString kCompetregAmd =
    u"(SUBSTRING(RS.COMPETREG FROM 7 FOR 4)||SUBSTRING(RS.COMPETREG FROM 4 FOR 2)||SUBSTRING(RS.COMPETREG FROM 1 FOR 2))"_s;
const QString kSelectRegularizacao =
    u"SELECT   CS.SEQUENCIAL,   RS.EMPRESA,   CS.DATALANC as dataConcilia,   CS.CONTA_CONTABIL as cd_ContaContabil,"
    "   CS.TIPO,   CS.CONTA_CORRENTE,   RS.COMPETREG,   RS.DATAREG as dataRegulariza,   RS.DESCRICAO as nome,   RS.VALOR"
    " FROM   REGULARIZACAO_RJ RS   LEFT JOIN CONCILIACAO_RJ CS ON CS.SEQUENCIAL = RS.SEQ_CONCILIA AND CS.EMPRESA = RS.EMPRESA"
    " WHERE   (RS.DATAREG <= ? AND "_s
    + kCompetregAmd + u" <= ? AND (RS.DATAREG >= ? OR "_s + kCompetregAmd + u" >= ?)) Order by 1,2,3,4,5,6 "_s;

// Columns of each grid that map to a column of the table, and how an edited row is found again:
// reconciliation rows by their key; regularisation rows, which have none, by every stored value.
const QHash<QString, QString> &colunasConciliacao()
{
    static const QHash<QString, QString> c = {
        {u"DATALANC"_s, u"DATALANC"_s}, {u"DATACONC"_s, u"DATACONC"_s}, {u"CONTA"_s, u"CONTA"_s},
        {u"CHEQN"_s, u"CHEQN"_s}, {u"UNIDADE"_s, u"UNIDADE"_s}, {u"CONTA_CONTABIL"_s, u"CONTA_CONTABIL"_s},
        {u"TIPO"_s, u"TIPO"_s}, {u"CONTA_CORRENTE"_s, u"CONTA_CORRENTE"_s}, {u"DESCRICAO"_s, u"DESCRICAO"_s},
        {u"VALOR"_s, u"VALOR"_s}};
    return c;
}

const QHash<QString, QString> &colunasRegularizacao()
{
    static const QHash<QString, QString> c = {{u"COMPETREG"_s, u"COMPETREG"_s},
                                              {u"DATAREGULARIZA"_s, u"DATAREG"_s},
                                              {u"NOME"_s, u"DESCRICAO"_s},
                                              {u"VALOR"_s, u"VALOR"_s}};
    return c;
}

} // namespace

NavegacaoConciliacao::NavegacaoConciliacao(Tdm &dm) : m_dm(dm)
{
}

QStringList NavegacaoConciliacao::meses()
{
    return {u"01 - Janeiro"_s, u"02 - Fevereiro"_s, u"03 - Março"_s,   u"04 - Abril"_s,
            u"05 - Maio"_s,    u"06 - Junho"_s,     u"07 - Julho"_s,   u"08 - Agosto"_s,
            u"09 - Setembro"_s, u"10 - Outubro"_s,  u"11 - Novembro"_s, u"12 - Dezembro"_s};
}

int NavegacaoConciliacao::mesDaGeracao()
{
    bool ok = false;
    const int i = IniFile::value(CAMINHO(u"D"_s) + u"TCERJPARAM.INI"_s, u"PCERJ"_s, u"COMBOMES"_s).trimmed().toInt(&ok);
    return ok && i >= 0 && i < 12 ? i : -1;
}

void NavegacaoConciliacao::carrega(int mes)
{
    m_alteracoes.clear();
    m_mes = mes;
    const int ano = m_dm.DMExercicio.trimmed().toInt();
    const QDate primeiro(ano, mes, 1);
    const QDate ultimo(ano, mes, primeiro.daysInMonth());
    m_conciliacoes = m_dm.abre({kSelectConciliacao + u"WHERE   CS.DATALANC >= ? AND CS.DATALANC <= ? Order by 2,5,3,4,1"_s,
                                {primeiro, ultimo}});
    m_todas = m_dm.abre({kSelectConciliacao + u"Order by 2,5,3,4,1"_s, {}});
    m_regularizacoes = m_dm.abre({kSelectRegularizacao,
                                  {ultimo, ultimo.toString(u"yyyyMMdd"_s), primeiro, primeiro.toString(u"yyyyMMdd"_s)}});
}

QVector<int> NavegacaoConciliacao::vinculadas(int r) const
{
    QVector<int> out;
    const QVariant seq = m_regularizacoes.value(r, u"SEQUENCIAL"_s);
    if (seq.isNull())
        return out;
    const QString empresa = m_regularizacoes.str(r, u"EMPRESA"_s);
    const QString sequencial = textoDe(seq);
    for (int i = 0; i < m_todas.rowCount(); ++i)
        if (m_todas.str(i, u"SEQUENCIAL"_s) == sequencial && m_todas.str(i, u"EMPRESA"_s) == empresa)
            out.append(i);
    return out;
}

void NavegacaoConciliacao::altera(Tabela tabela, int linha, const QString &coluna, const QVariant &valor)
{
    const auto &colunas = tabela == Tabela::Conciliacao ? colunasConciliacao() : colunasRegularizacao();
    if (!colunas.contains(coluna.toUpper()))
        throw SigfisError(u"A coluna %1 não pode ser alterada."_s.arg(coluna));
    m_alteracoes.append({tabela, linha, coluna.toUpper(), valor});
}

NavegacaoConciliacao::Resultado NavegacaoConciliacao::confirma(QString *erro)
{
    if (m_alteracoes.isEmpty())
        return Resultado::NadaASalvar;
    QSqlDatabase db = m_dm.Conexao();
    try {
        TransacaoGravacao transacao(db);
        // Reconciliation rows first, then the regularisations; one update per edited row, so a
        // regularisation row, found by its stored values, is found before any of them changes.
        for (const Tabela t : {Tabela::Conciliacao, Tabela::Regularizacao}) {
            QVector<int> linhas;
            QHash<int, QVector<QPair<QString, QVariant>>> porLinha;
            for (const Alteracao &a : std::as_const(m_alteracoes)) {
                if (a.tabela != t)
                    continue;
                if (!porLinha.contains(a.linha))
                    linhas.append(a.linha);
                const auto &colunas = t == Tabela::Conciliacao ? colunasConciliacao() : colunasRegularizacao();
                auto &sets = porLinha[a.linha];
                const QString coluna = colunas.value(a.coluna);
                auto it = std::find_if(sets.begin(), sets.end(), [&](const auto &p) { return p.first == coluna; });
                if (it != sets.end())
                    it->second = a.valor;
                else
                    sets.append({coluna, a.valor});
            }
            for (const int linha : std::as_const(linhas)) {
                Sql sql;
                QStringList sets;
                for (const auto &p : std::as_const(porLinha[linha])) {
                    sets << p.first + u" = ?"_s;
                    sql.params << p.second;
                }
                if (t == Tabela::Conciliacao) {
                    sql.text = u"UPDATE CONCILIACAO_RJ SET "_s + sets.join(u", "_s)
                               + u" WHERE EMPRESA = ? AND SEQUENCIAL = ?"_s;
                    sql.params << m_conciliacoes.value(linha, u"EMPRESA"_s) << m_conciliacoes.value(linha, u"SEQUENCIAL"_s);
                } else {
                    const MemTable &g = m_regularizacoes;
                    sql.text = u"UPDATE REGULARIZACAO_RJ SET "_s + sets.join(u", "_s)
                               + u" WHERE EMPRESA = ? AND COMPETREG IS NOT DISTINCT FROM ?"
                                 " AND DATAREG IS NOT DISTINCT FROM ? AND DESCRICAO IS NOT DISTINCT FROM ?"
                                 " AND VALOR IS NOT DISTINCT FROM ?"_s;
                    sql.params << g.value(linha, u"EMPRESA"_s) << g.value(linha, u"COMPETREG"_s)
                               << g.value(linha, u"DATAREGULARIZA"_s) << g.value(linha, u"NOME"_s)
                               << g.value(linha, u"VALOR"_s);
                }
                QSqlQuery q = executaSql(db, sql);
                if (q.numRowsAffected() < 1)
                    throw SigfisError(u"O registro foi alterado ou excluído por outro usuário."_s);
            }
        }
        transacao.confirma();
    } catch (const SigfisError &e) {
        if (erro)
            *erro = e.message();
        return Resultado::Erro;
    }
    m_alteracoes.clear();
    return Resultado::Salvo;
}
