// RETENCAO.TXT (amounts withheld from the month's payments, with the court's account of the
// withholding), NOTAFISCAL.TXT (invoices of the commitments paid in the month) and FISCAL.TXT (the
// register of the works' site supervisors, the fiscais de obra).
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/writers.h"

using namespace Qt::StringLiterals;

namespace {

const QString Z10 = NUMERO_ESQUERDA(u"0"_s, 10);

} // namespace

void GERA_RETENCAO(GeradorSigfis &g)
{
    // The group is kept narrow so that a large month's sort stays in memory: the account's texts
    // (bank account, description, court chart) are replaced in it by their rank among the month's
    // accounts (equal texts, equal rank; the same order as the texts), and read after the group
    // from one account of each group. An account missing from the register ranks with the empty
    // texts, as it did through the outer joins. The creditor and the allocation are hashed (their
    // index turned off by "+ 0") instead of searched once per withholding.
    const Sql sql{
        u"SELECT X.EMPRESA,   G.BALCO as cd_ContaContabil,   G.CODIGO_TCE as nu_SequencialTC,   P.foncodigo,"
        "   P.banco||P.agencia||P.conta as contaCorrente,   P.recur as descrCorrente,   X.cd_UnidadeOrcamentaria,"
        "   X.NEMPG,   X.DTLAN,   X.DATAE,   X.DTPAG,   X.ORGAO,   X.TPEM,   EXTRACT(YEAR FROM X.DTLAN) AS ANO,"
        "   EXTRACT(MONTH FROM X.DTLAN) AS MES,   EXTRACT(YEAR FROM X.DATAE) AS EXERCICIO,   X.VAREC "
        "FROM (SELECT C.EMPRESA, R.RK, MIN(A.CONTA) AS CONTA,"
        "   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS cd_UnidadeOrcamentaria,   B.NEMPG,   A.DTLAN,"
        "   B.DATAE,   A.dtlan as DTPAG,   (C.PODER||C.ORGAO) AS ORGAO,   B.TPEM,   SUM(A.VAREC) AS VAREC"
        " FROM RECEIT A"
        " INNER JOIN (SELECT IIF(K.CONTA IS NULL, 'N', 'V' || K.CONTA) AS CHAVE, DENSE_RANK() OVER (ORDER BY G.BALCO,"
        "   G.CODIGO_TCE, P.foncodigo, P.banco||P.agencia||P.conta, P.recur) AS RK"
        "   FROM (SELECT DISTINCT A.CONTA FROM RECEIT A WHERE A.DTLAN >= ? AND A.DTLAN <= ?) K"
        "   LEFT JOIN DESCON P ON P.CONTA = K.CONTA LEFT JOIN CONPLA_TCE G ON G.BALCO = P.BALCO_TCE) R"
        "   ON R.CHAVE = IIF(A.CONTA IS NULL, 'N', 'V' || A.CONTA)"
        " INNER JOIN DESPES B     ON B.PKEMP = A.PKEMP   INNER JOIN DESFOR E     ON E.CODIF + 0 = B.CODIF"
        " INNER JOIN DESDIS C     ON C.FICHA + 0 = B.FICHA   INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO"
        " WHERE (C.EMPRESA = ? OR C.EMPRESA IS NULL) AND (A.DTLAN >= ? AND A.DTLAN <= ?) AND (C.EXTRA = 'N')"
        " GROUP BY C.EMPRESA, R.RK, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)), B.NEMPG, A.DTLAN,"
        "   B.DATAE, A.dtlan, (C.PODER||C.ORGAO), B.TPEM) X"
        " LEFT JOIN DESCON P ON P.CONTA = X.CONTA LEFT JOIN CONPLA_TCE G ON G.BALCO = P.BALCO_TCE"_s,
        {g.st.DataInicio, g.st.DataFim, g.entidade(), g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"Retencao.txt"_s, sql, [&] {
        if (g.linha == 0)
            g.CARREGA_TABDEF(u"PLANO"_s);
        g.CHECA_PLANO(g.str(u"cd_ContaContabil"_s), g.str(u"nu_SequencialTC"_s), g.str(u"descrCorrente"_s),
                      g.str(u"contaCorrente"_s), g.str(u"foncodigo"_s));
        const QString ano = g.str(u"ANO"_s);
        Registro r;
        r.N(4, g.entradas.edUnidade).N(4, g.str(u"cd_UnidadeOrcamentaria"_s)).N(10, g.str(u"NEMPG"_s));
        r.N(4, ano).N(4, g.str(u"EXERCICIO"_s)).DT(g.data(u"DTPAG"_s)).X(34, g.st.ContaDigitos);
        r.V(g.dec(u"VAREC"_s)).M(ano, g.str(u"MES"_s)).N(4, g.str(u"ORGAO"_s)).campo(Z10);
        r.X(30, g.st.ContaCorrenteTCE);
        g.gravaLinha(r);
    });
}

void GERA_NOTAFISCAL(GeradorSigfis &g)
{
    // An invoice goes with each payment date of its commitment in the month. Two payments on the
    // same date would repeat the very same line (the line carries no payment amount), counting the
    // invoice twice: DISTINCT keeps one. The allocation and the creditor are hashed (their index
    // turned off by "+ 0") instead of searched once per invoice and payment.
    const Sql sql{
        u"SELECT DISTINCT   C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
        "   P.NEMPG, P.DTPAG, A.NOTA, EXTRACT(YEAR FROM P.DTPAG) AS ANO,   EXTRACT(MONTH FROM P.DTPAG) AS MES,"
        " A.SERIE, D.INSMF, D.NOME,   A.DTLAN, A.VALOR, E.SUBEM, E.TPEM, (C.PODER||C.ORGAO) AS ORGAO "
        "FROM   NOTA A   INNER JOIN VIEWVAPAG P  ON P.PKEMP = A.PKEMP   INNER JOIN DESPES E     ON E.PKEMP = A.PKEMP"
        "   INNER JOIN DESDIS C     ON C.FICHA + 0 = P.FICHA   INNER JOIN DESFOR D     ON D.CODIF + 0 = P.CODIF"
        "   INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO "
        "WHERE   (C.EMPRESA = ? OR C.EMPRESA IS NULL)   AND (P.DTPAG >= ? AND P.DTPAG <= ? AND P.DTPAG IS NOT NULL) "
        "  AND (A.DTLAN >= ? AND A.DTLAN <= ? AND P.DTPAG IS NOT NULL)   AND (C.EXTRA = 'N') "
        "  AND A.NOTA <> '000000000000'"_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim, g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"NotaFiscal.txt"_s, sql, [&] {
        const QString nempg = g.str(u"NEMPG"_s);
        const bool semValor = g.valor(u"VALOR"_s).isNull();
        if (semValor) {
            g.ESCREVE_ERRO(37, nempg, u"O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO \""_s + nempg + u"\""_s,
                           u"INFORME NO MODULO CONTAS MENU \"DESPESA\", \"EMPENHOS\", NA ABA \"NOTA\""_s);
            g.st.StatusArquivo = u"2"_s;
        }
        const QString insmf = g.str(u"INSMF"_s);
        Registro r;
        r.N(4, g.entradas.edUnidade).N(4, g.str(u"UNIDADE"_s)).N(10, nempg).DT(g.data(u"DTPAG"_s));
        r.T(10, g.str(u"NOTA"_s).mid(2, 10)).N(4, g.str(u"ANO"_s)).T(3, g.str(u"SERIE"_s)).B(3);
        r.campo(COMPLETA_DIREITA(14, LIMPA_TEXTO(SO_NUMEROS(insmf)))).T(50, g.str(u"NOME"_s));
        r.N(1, SO_NUMEROS(insmf).size() == 14 ? u"2"_s : u"1"_s).DT(g.data(u"DTLAN"_s));
        if (semValor)
            r.X(16, u"0"_s);
        else
            r.V(g.dec(u"VALOR"_s));
        r.B(16).B(120).M(g.str(u"ANO"_s), g.str(u"MES"_s)).N(4, g.str(u"ORGAO"_s)).campo(Z10);
        g.gravaLinha(r);
    });
}

void GERA_FISCAL(GeradorSigfis &g)
{
    g.geraArquivo(u"Fiscal.txt"_s, Sql{u"SELECT * FROM CADFISCAL"_s, {}}, [&] {
        Registro r;
        r.N(4, g.entradas.edUnidade).T(10, g.str(u"CODIGO"_s)).T(50, g.str(u"NOME"_s));
        r.T(16, g.str(u"CREA"_s)).D(20, g.str(u"CPF"_s));
        g.gravaLinha(r);
    });
}
