// CONTACONT.TXT and MOVCONTA.TXT: the entity's chart of accounts as the court sees it and the
// month's ledger movement per account, both matched against the court's chart (PLANO).
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/writers.h"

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
    // every account leads, with its entries or without any.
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

    g.ABRE_SQL(sql);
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
    // The month's entries are summed per account, bank account, entity, kind and month first, so the
    // chart and the bank account are joined to a few thousand sums instead of every entry; the sums
    // are then summed again per line as the court groups them. The summed entries lead the joins
    // (outer join, chart required), so they are read once through their date.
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
            + g.st.FiltroRelacionamento + u"GROUP BY  1,2,3,4,5,6,7,8 order by 1, 2, 3, 4 "_s,
        {g.st.DataInicio, g.st.DataFim, g.entidade()}};

    g.ABRE_SQL(sql);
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
