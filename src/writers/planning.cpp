// PROGRAMAPPA.TXT, INDPROG.TXT, PROGRAMA.TXT and PROJATV.TXT: the multi-year plan's programmes and
// their indicators (the plan belongs to the municipality: no entity filter), and the budget's
// programmes and projects/activities. Nothing here is checked or logged.
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/writers.h"

using namespace Qt::StringLiterals;

void GERA_PROGRAMAPPA(GeradorSigfis &g)
{
    const Sql sql{u"SELECT   A.PROGRAMA AS COD_PROG,   C.NOME AS DESCRICAO,"
                  "   CAST(SUBSTRING(C.OBJETIVO FROM 1 FOR 120) AS VARCHAR(120)) AS OBJETIVO,   D.ANOINI AS ANO_INICIAL,"
                  "   D.ANOFIM AS ANO_FINAL,   (COALESCE(SUM(B.ANO1),0) + COALESCE(SUM(B.ANO2),0) + COALESCE(SUM(B.ANO3),0)"
                  " + COALESCE(SUM(B.ANO4),0)) AS VALOR FROM   PPA_PROGRAMA A   INNER JOIN PPA_ACOES B ON B.CODPROG = A.CODPROG"
                  "   INNER JOIN TABPROGRAMA C ON C.PROGRAMA = A.PROGRAMA   INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI"
                  " GROUP BY A.PROGRAMA, C.NOME, C.OBJETIVO, D.ANOINI, D.ANOFIM"_s,
                  {}};
    g.geraArquivo(u"Programappa.txt"_s, sql, [&] {
        Registro r;
        r.N(4, g.str(u"COD_PROG"_s)).B(2).T(50, g.str(u"DESCRICAO"_s)).N(4, g.st.UnidadeGestora).B(4);
        r.campo(COMPLETA_DIREITA(120, LIMPA_TEXTO(TIRA_QUEBRAS(g.str(u"OBJETIVO"_s)))));
        r.V(g.dec(u"VALOR"_s)).N(4, g.str(u"ANO_INICIAL"_s)).N(4, g.str(u"ANO_FINAL"_s));
        g.gravaLinha(r);
    });
}

void GERA_INDPROG(GeradorSigfis &g)
{
    const Sql sql{u"SELECT DISTINCT   C.CODMETA AS NUM_SEQ,   A.PROGRAMA AS COD_PROG,   C.DESCRICAO AS DESCRICAO,"
                  "   D.ANOINI AS ANO_INICIAL,   D.ANOFIM AS ANO_FINAL,   C.INDICER AS SIT_INI,   C.INDICEF AS SIT_FIM FROM"
                  "   PPA_PROGRAMA A   INNER JOIN PPA_ACOES B ON B.CODPROG = A.CODPROG"
                  "   INNER JOIN PPA_METAS C ON C.CODPROG = A.CODPROG   INNER JOIN PPA_CADASTRO D ON D.CODLEI = A.CODLEI "_s,
                  {}};
    g.geraArquivo(u"IndProg.txt"_s, sql, [&] {
        Registro r;
        r.N(6, g.str(u"NUM_SEQ"_s)).N(4, g.st.UnidadeGestora).N(4, g.str(u"COD_PROG"_s));
        r.T(120, g.str(u"DESCRICAO"_s)).V(g.dec(u"SIT_INI"_s)).V(g.dec(u"SIT_FIM"_s));
        r.N(4, g.str(u"ANO_INICIAL"_s)).N(4, g.str(u"ANO_FINAL"_s));
        g.gravaLinha(r);
    });
}

void GERA_PROGRAMA(GeradorSigfis &g)
{
    const Sql sql{u"SELECT   A.PROGRAMA, A.NOME, SUM(COALESCE(B.DOTAC,0)) AS VALOR FROM   TABPROGRAMA A"
                  "   INNER JOIN DESORC B ON A.PROGRAMA = B.PROGRAMA WHERE   B.EMPRESA = ? OR B.EMPRESA IS NULL"
                  " GROUP BY A.PROGRAMA, A.NOME   UNION   SELECT   A.PROGRAMA, A.NOME, SUM(B.DOTAC) AS VALOR FROM"
                  "   TABPROGRAMA A   INNER JOIN DESDIS B ON A.PROGRAMA = B.PROGRAMA WHERE   B.EMPRESA = ? OR B.EMPRESA IS NULL"
                  " GROUP BY  A.PROGRAMA, A.NOME"_s,
                  {g.entidade(), g.entidade()}};
    g.geraArquivo(u"Programa.txt"_s, sql, [&] {
        Registro r;
        r.N(4, g.str(u"PROGRAMA"_s)).C(1, u"0"_s).C(1, u"0"_s).T(50, g.str(u"NOME"_s)).N(4, g.st.UnidadeGestora);
        r.N(4, g.st.anoPeriodo()).B(120).V(g.dec(u"VALOR"_s));
        g.gravaLinha(r);
    });
}

void GERA_PROJATV(GeradorSigfis &g)
{
    // Types 3 and 4 are both sent as 3; any other type leaves the action type empty. In the second
    // branch AND binds before OR: allocations without entity count only when budgetary and with
    // no appropriation.
    const QString tipo = u"  CASE     WHEN A.TIPO  = '1' THEN '1'     WHEN A.TIPO = '2' THEN '2'"
                         "     WHEN A.TIPO IN ('3', '4') THEN '3'   END "_s;
    const Sql sql{u"SELECT "_s + tipo
                      + u"AS TIPOATIV,   A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA FROM   TABPROJATIV A"
                        "   INNER JOIN DESORC B ON B.PROJATIV = A.PROJATIV WHERE   B.EMPRESA = ? OR B.EMPRESA IS NULL"
                        "   UNION   SELECT "_s
                      + tipo
                      + u"AS TIPOATIV,   A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA FROM   TABPROJATIV A"
                        "   INNER JOIN DESDIS B ON B.PROJATIV = A.PROJATIV WHERE   B.EMPRESA = ? OR B.EMPRESA IS NULL"
                        "   AND B.DOTAC = 0  AND B.EXTRA = 'N' GROUP BY A.PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, "_s
                      + tipo,
                  {g.entidade(), g.entidade()}};
    g.geraArquivo(u"ProjAtv.txt"_s, sql, [&] {
        Registro r;
        r.N(4, g.st.anoPeriodo()).N(4, g.st.UnidadeGestora).N(1, g.str(u"TIPOATIV"_s)).N(4, g.str(u"PROJATIV"_s));
        r.T(255, g.str(u"NOME"_s)).B(120).C(6, u"000000"_s).N(2, g.str(u"FUNCAO"_s));
        r.N(4, g.str(u"SUBFUNCAO"_s)).N(4, g.str(u"PROGRAMA"_s)).B(120).B(120);
        g.gravaLinha(r);
    });
}
