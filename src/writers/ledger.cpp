// CONTACONT.TXT and MOVCONTA.TXT: the entity's chart of accounts as the court sees it and the
// month's ledger movement per account, both matched against the court's chart (PLANO).
#include "app/database.h"
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/writers.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// Opening (kinds 1, 2) and closing (35, 36) entries go to the court as one net amount: a positive
// net credit in the credit field, anything else in the debit field with its sign.
struct Movimento {
    Decimal debito, credito;
};

Movimento liquida(const QString &tipo, const Decimal &debito, const Decimal &credito)
{
    if (tipo != u"1" && tipo != u"2")
        return {debito, credito};
    const Decimal saldo = (credito - debito).arredondado(2);
    if (saldo.sinal() > 0)
        return {Decimal(), saldo};
    return {saldo, Decimal()};
}

// The month's journal joined to the chart and the bank accounts, for both files: reading and summing
// the month's entries is most of the work of each, so it is done once. The entries are summed per
// account, bank account, entity and kind (year and month are one, the period being one month) before
// the joins, which then meet a few thousand sums. The engine itself marks, over narrow rows (account,
// bank account, kind and sums), where each file's rows begin in each file's order, and the program
// keeps the first row of each mark; the wide columns (titles, bank data) are joined afterwards by key.
// - ORDEM_MOVCONTA numbers MOVCONTA's groups (account, bank account fields, kind, month; the court
//   code is the account's), whose sums DEBIT and CREDI every row of the group carries. The file is
//   ordered by account, court code and bank account; lines equal in these (kinds of one account) come
//   in descending kind, the order the engine gave such lines before (its order for them was open).
// - ORDEM_CONTACONT numbers CONTACONT's distinct lines, one per account and bank account (the chart's
//   and the bank account's columns follow from their keys), ordered by account, then by funding
//   source, current account, description and bank account.
Sql movimentoDoMes(const GeradorSigfis &g)
{
    const QString grupo = u"X.cd_ContaContabil, X.foncodigo, X.contaCorrente, X.descrCorrente, X.tp_MovContabil, X.ANO, X.MES"_s;
    return {u"SELECT   W.cd_ContaContabil,   A.CODIGO_TCE as nu_SequencialTC,   W.foncodigo,   W.contaCorrente,"
            "   W.descrCorrente,   A.TITCO,   D.BALCO as BALCO2,   A.D_C,"
            "   CASE     WHEN A.TIPO = 'A' THEN 1     ELSE 2   END AS cd_RecebeLanc,   D.BANCO,   D.AGENCIA,   W.CONTA,"
            "   W.tp_MovContabil,   W.ANO,   W.MES,   W.DEBIT,   W.CREDI,   W.ORDEM_MOVCONTA,   W.ORDEM_CONTACONT "
            "FROM (SELECT X.*,   SUM(X.DEBITO_TIPO) OVER (PARTITION BY "_s + grupo + u") AS DEBIT,"
            "   SUM(X.CREDITO_TIPO) OVER (PARTITION BY "_s + grupo + u") AS CREDI,"
            "   DENSE_RANK() OVER (ORDER BY X.cd_ContaContabil, X.foncodigo, X.contaCorrente, X.descrCorrente DESC,"
            " X.tp_MovContabil DESC, X.ANO DESC, X.MES DESC) AS ORDEM_MOVCONTA,"
            "   DENSE_RANK() OVER (ORDER BY X.cd_ContaContabil, X.foncodigo, X.contaCorrente, X.descrCorrente, X.CONTA)"
            " AS ORDEM_CONTACONT "
            "FROM (SELECT   A.BALCO as cd_ContaContabil,   D.CONTA,   d.foncodigo,"
            "   Coalesce(d.banco, '')||Coalesce(d.agencia, '')||Coalesce(d.conta, '') as contaCorrente,"
            "   d.recur as descrCorrente,   CASE     WHEN (J.IE IN (1,2)) THEN '1'     WHEN (J.IE IN (35,36)) THEN '2'"
            "     ELSE '3'   END AS tp_MovContabil,   EXTRACT(YEAR FROM J.DATAE) AS ANO,"
            "   EXTRACT(MONTH FROM J.DATAE) AS MES,   J.DEBIT AS DEBITO_TIPO,   J.CREDI AS CREDITO_TIPO "
            "FROM   (SELECT   J.BALCO,   J.CONTA,   J.UG,   J.IE,   MIN(J.DATAE) AS DATAE,   SUM(J.DEBIT) AS DEBIT,"
            "   SUM(J.CREDI) AS CREDI FROM   CONDIA_TCE J   WHERE   (J.DATAE >= ? AND J.DATAE <= ?)"
            "   GROUP BY J.BALCO, J.CONTA, J.UG, J.IE) J"
            "   LEFT JOIN CONPLA_TCE A ON A.BALCO = J.BALCO"
            "   LEFT JOIN DESCON D ON D.conta = J.conta and d.empresa = J.ug"
            "   LEFT JOIN TABEMPRESA E ON E.EMPRESA = J.UG WHERE   A.BALCO IS NOT NULL"
            "  AND (E.EMPRESA = ? OR E.EMPRESA IS NULL) "_s
                + g.filtroRelacionamento(u"A"_s)
                + u") X) W   LEFT JOIN CONPLA_TCE A ON A.BALCO = W.cd_ContaContabil   LEFT JOIN DESCON D ON D.CONTA = W.CONTA"_s,
            {g.st.DataInicio, g.st.DataFim, g.entidade()}};
}

// The file's rows of the month's movement: the first row of each value of `ordem`, in its order.
MemTable linhasDoArquivo(const MemTable &movimento, const QString &ordem)
{
    const int c = movimento.col(ordem);
    QVector<int> linhas(movimento.rowCount());
    std::iota(linhas.begin(), linhas.end(), 0);
    auto valor = [&](int r) { return movimento.at(r, c).toLongLong(); };
    std::stable_sort(linhas.begin(), linhas.end(), [&](int a, int b) { return valor(a) < valor(b); });
    linhas.erase(std::unique(linhas.begin(), linhas.end(), [&](int a, int b) { return valor(a) == valor(b); }),
                 linhas.end());
    return movimento.linhas(linhas);
}

const QString kOrdemContaCont = u"ORDEM_CONTACONT"_s;
const QString kOrdemMovConta = u"ORDEM_MOVCONTA"_s;

// One file's rows of movimentoDoMes (`ordem` names the file). CONTACONT, which runs first, reads the
// month and keeps MOVCONTA's rows for it when MOVCONTA is to be written; MOVCONTA takes them, or reads
// the month itself.
MemTable linhasDoMes(GeradorSigfis &g, const QString &ordem)
{
    const Sql sql = movimentoDoMes(g);
    if (std::optional<MemTable> guardadas = g.tomaLinhas(sql.paraLog() + ordem))
        return std::move(*guardadas);
    const MemTable mes = g.dm().abre(sql);
    if (ordem == kOrdemContaCont && g.entradas.CheckTXT.escolhido(u"MOVCONTA.TXT"_s))
        g.guardaLinhas(sql.paraLog() + kOrdemMovConta, linhasDoArquivo(mes, kOrdemMovConta));
    return linhasDoArquivo(mes, ordem);
}

} // namespace

void GERA_CONTACONT(GeradorSigfis &g)
{
    g.st.ArquivoAtual = u"ContaCont.txt"_s;
    if (!g.ESCREVE_ESTATUS(u"0"_s))
        return;

    g.st.FiltroRelacionamento = g.filtroRelacionamento(u"A"_s);
    // The journal is first made distinct on the three columns the chart and the bank account hang
    // on, before the wide rows are built and made distinct: a month holds hundreds of thousands of
    // entries over a few thousand accounts. With the month filter the month's entries lead, read
    // once through their date, and only accounts with an entry in the month come out; without it
    // every account leads, with its entries or without any. With the month filter the lines this
    // statement gives are computed from the month read once for both files (movimentoDoMes).
    const QString colunas =
        u"SELECT DISTINCT   A.BALCO as cd_ContaContabil,   A.CODIGO_TCE as nu_SequencialTC,   c.foncodigo,"
        "   Coalesce(c.banco, '')||Coalesce(c.agencia, '')||Coalesce(c.conta, '') as contaCorrente,"
        "   c.recur as descrCorrente,   A.TITCO,   C.BALCO as BALCO2,   A.D_C,   CASE     WHEN A.TIPO = 'A' THEN 1"
        "     ELSE 2   END AS cd_RecebeLanc,   C.BANCO,   C.AGENCIA,   C.CONTA FROM "_s;
    const QString diario = u"(SELECT B.BALCO, B.CONTA, B.UG FROM CONDIA_TCE B%1 GROUP BY B.BALCO, B.CONTA, B.UG) B"_s;
    const QString juncoes = u"   LEFT JOIN DESCON C ON C.CONTA = B.CONTA and c.empresa = b.ug"
                            "   LEFT JOIN TABEMPRESA E ON E.EMPRESA = B.UG WHERE   "_s;
    Sql sql;
    if (g.entradas.CheckFazFiltroDataDiario) {
        sql.text = colunas + diario.arg(u" WHERE (B.DATAE >= ? AND B.DATAE <= ?)"_s)
                   + u"   LEFT JOIN CONPLA_TCE A ON A.BALCO = B.BALCO"_s + juncoes
                   + u"A.BALCO IS NOT NULL   AND (E.EMPRESA = ? OR E.EMPRESA IS NULL) "_s;
        sql.params << g.st.DataInicio << g.st.DataFim << g.entidade();
    } else {
        sql.text = colunas + u"  CONPLA_TCE A   LEFT JOIN "_s + diario.arg(QString()) + u" ON B.BALCO = A.BALCO"_s + juncoes
                   + u"(E.EMPRESA = ? OR E.EMPRESA IS NULL) "_s;
        sql.params << g.entidade();
    }
    sql.text += g.st.FiltroRelacionamento + u"ORDER BY 1"_s;

    if (g.entradas.CheckFazFiltroDataDiario) {
        g.ABRE_CALCULADAS(sql, [&] { return linhasDoMes(g, kOrdemContaCont); });
    } else {
        g.ABRE_SQL(sql);
    }
    if (g.cdsAux.rowCount() == 0) {
        g.SEM_REGISTROS();
        g.ESCREVE_ESTATUS(g.st.StatusArquivo);
        return;
    }
    g.INICIA_PROGRESSO();
    g.CARREGA_TABDEF(u"PLANO"_s);
    const QString ano = g.st.anoPeriodo();
    const QString competencia = ano + g.st.mesPeriodo();
    while (g.linha < g.cdsAux.rowCount()) {
        const QString dc = g.str(u"D_C"_s);
        const QString natureza = dc == u"C" || dc == u"D" ? dc : u"M"_s;
        const QString codigoTce = g.str(u"nu_SequencialTC"_s);
        g.CHECA_PLANO(g.str(u"cd_ContaContabil"_s), codigoTce, g.str(u"descrCorrente"_s),
                      g.str(u"contaCorrente"_s), g.str(u"foncodigo"_s));
        const RunState &st = g.st;

        Registro r;
        r.N(4, ano).N(4, st.UnidadeGestora).X(34, st.ContaDigitos).N(1, CLASSE_CONTA(g.str(u"BALCO2"_s)));
        r.N(6, competencia).B(34).T(4, st.SeqPlano).B(4).T(50, g.str(u"TITCO"_s)).B(4);
        r.X(1, natureza).X(1, g.str(u"cd_RecebeLanc"_s)).N(4, g.str(u"BANCO"_s)).T(12, g.str(u"AGENCIA"_s));
        r.T(10, g.str(u"CONTA"_s)).C(1, u"N"_s).N(4, g.str(u"FONCODIGO"_s));
        r.C(1, st.ContaCorrenteTCE.isEmpty() ? u"0"_s : u"1"_s).X(30, st.ContaCorrenteTCE);
        r.T(100, st.DescricaoCorrenteTCE).N(5, st.SeqPlano);
        g.gravaLinha(r);

        if (st.SeqPlano.isEmpty()) {
            g.ESCREVE_ERRO(15, codigoTce, u"Informação de Relacionamento de Código inválido."_s,
                           u"Menu Relacionamento > Plano de Contas"_s);
            g.st.StatusArquivo = u"2"_s;
        }
        g.PROXIMO_REGISTRO();
    }
    g.fechaArquivo();
    g.ESCREVE_ESTATUS(g.st.StatusArquivo);
}

void GERA_MOVCONTA(GeradorSigfis &g)
{
    g.st.ArquivoAtual = u"MovConta.txt"_s;
    if (!g.ESCREVE_ESTATUS(u"0"_s))
        return;

    g.st.FiltroRelacionamento = g.filtroRelacionamento(u"b"_s);
    // The lines as this statement gives them are computed from the month read once for both files
    // (movimentoDoMes); the statement stays as their definition (and the SQL log's). The month's
    // entries are summed per account, bank account, entity, kind and month first, so the chart and
    // the bank account are joined to a few thousand sums; the sums are then summed again per line as
    // the court groups them.
    const Sql sql{
        u"SELECT   A.BALCO as cd_ContaContabil,   B.CODIGO_TCE as nu_SequencialTC,   d.foncodigo,"
        "   Coalesce(d.banco, '')||Coalesce(d.agencia, '')||Coalesce(d.conta, '') as contaCorrente,"
        "   d.recur as descrCorrente,   A.tp_MovContabil,   A.ANO,   A.MES,   SUM(A.DEBIT) AS DEBIT,   SUM(A.CREDI) AS CREDI "
        "FROM   (SELECT   A.BALCO,   A.CONTA,   A.UG,   CASE     WHEN (A.IE IN (1,2)) THEN '1'"
        "     WHEN (A.IE IN (35,36)) THEN '2'     ELSE '3'   END AS tp_MovContabil,   EXTRACT(YEAR FROM A.DATAE) AS ANO,"
        "   EXTRACT(MONTH FROM A.DATAE) AS MES,   SUM(A.DEBIT) AS DEBIT,   SUM(A.CREDI) AS CREDI FROM   CONDIA_TCE A"
        "   WHERE   (A.DATAE >= ? AND A.DATAE <= ?)   GROUP BY 1,2,3,4,5,6) A"
        "   LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO"
        "   LEFT JOIN DESCON D ON D.conta = a.conta and d.empresa = a.ug"
        "   LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.UG WHERE   B.BALCO IS NOT NULL"
        "  AND (E.EMPRESA = ? OR E.EMPRESA IS NULL) "_s
            + g.st.FiltroRelacionamento
            + u"GROUP BY  1,2,3,4,5,6,7,8 order by 1, 2, 3, 4, 5 DESC, 6 DESC, 7 DESC, 8 DESC "_s,
        {g.st.DataInicio, g.st.DataFim, g.entidade()}};

    g.ABRE_CALCULADAS(sql, [&] { return linhasDoMes(g, kOrdemMovConta); });
    if (g.cdsAux.rowCount() == 0) {
        g.SEM_REGISTROS();
        g.ESCREVE_ESTATUS(g.st.StatusArquivo);
        return;
    }
    g.INICIA_PROGRESSO();
    g.CARREGA_TABDEF(u"PLANO"_s);
    while (g.linha < g.cdsAux.rowCount()) {
        g.CHECA_PLANO(g.str(u"cd_ContaContabil"_s), g.str(u"nu_SequencialTC"_s), g.str(u"descrCorrente"_s),
                      g.str(u"contaCorrente"_s), g.str(u"foncodigo"_s));
        const QString tipo = g.str(u"tp_MovContabil"_s).trimmed();  // CHAR comes blank-padded
        const Movimento m = liquida(tipo, g.dec(u"DEBIT"_s), g.dec(u"CREDI"_s));
        const QString ano = g.str(u"ANO"_s);

        Registro r;
        r.N(4, ano).N(4, g.st.UnidadeGestora).X(34, g.st.ContaDigitos).X(1, tipo);
        r.M(ano, g.str(u"MES"_s)).V(m.debito).V(m.credito).X(30, g.st.ContaCorrenteTCE);
        g.gravaLinha(r);
        g.PROXIMO_REGISTRO();
    }
    g.fechaArquivo();
    g.ESCREVE_ESTATUS(g.st.StatusArquivo);
}
