// DIARIA.TXT (daily allowances paid to staff) and BILHETE.TXT (travel tickets bought). Allowances
// are registered either at liquidation or as commitment details, as the client chose; tickets are
// always commitment details.
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/writers.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

const QString Z10 = NUMERO_ESQUERDA(u"0"_s, 10);

QString textoLongo(const QString &s, int w)
{
    return COMPLETA_DIREITA(w, LIMPA_TEXTO(TIRA_QUEBRAS(s)));
}

// Allowances registered at liquidation: those whose liquidation was paid in the month.
Sql diariasNaLiquidacao(GeradorSigfis &g)
{
    return {u"SELECT   C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
            "   EXTRACT(YEAR FROM P.DTPAG) AS ANO, EXTRACT(MONTH FROM P.DTPAG) AS MES,   B.NEMPG, P.DTPAG,"
            " D.MATRICULA, D.NOME AS \"NOMESERV\", D.MOTIVO, D.DT_SAIDA AS \"DATASAI\", D.DT_CHEGADA AS \"DATACHE\","
            "   (C.PODER||C.ORGAO) AS ORGAO, B.TPEM, SUM(P.VAPAG) AS \"VAPAG\" "
            "FROM   TCMCE_DIARIA D   INNER JOIN VIEWLIQ A    ON A.PKEMP = D.PKEMP AND A.NUMSUB = D.NUMSUB"
            "   INNER JOIN DESSUB P     ON P.PKEMP = A.PKEMP AND P.NUMSUB = A.NUMSUB"
            "   INNER JOIN DESPES B     ON B.PKEMP = A.PKEMP   INNER JOIN DESDIS C     ON C.FICHA = B.FICHA"
            "   INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO "
            "WHERE   (C.EMPRESA = ?)   AND (P.DTPAG >=  ? AND P.DTPAG <=?) "
            "GROUP BY   C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)),"
            "   P.DTPAG, B.NEMPG, P.DTPAG, D.MATRICULA, D.NOME, D.MOTIVO,"
            "   D.DT_SAIDA, D.DT_CHEGADA, (C.PODER||C.ORGAO), B.TPEM"_s,
            {g.entidade(), g.st.DataInicio, g.st.DataFim}};
}

// Allowances registered as commitment details: those accounted for in the month, with the
// payments of their commitment summed per payment date.
Sql diariasNoEmpenho(GeradorSigfis &g)
{
    return {u"SELECT   C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
            "   EXTRACT(YEAR FROM A.DTPRESTACAO) AS ANO, EXTRACT(MONTH FROM A.DTPRESTACAO) AS MES,   B.NEMPG, B.DTPAG,"
            " A.MATRICULA, A.NOMESERV, A.MOTIVO, A.DATASAI, A.DATACHE,   (C.PODER||C.ORGAO) AS ORGAO, D.SUBEM, D.TPEM,"
            " SUM(B.VAPAG) AS \"VAPAG\" "
            "FROM   DESPESAD A   INNER JOIN VIEWVAPAG B ON B.PKEMP = A.PKEMP   INNER JOIN DESPES D ON D.PKEMP = B.PKEMP"
            "   INNER JOIN DESDIS C ON C.FICHA = B.FICHA   INNER JOIN DESFOR F ON F.CODIF = B.CODIF"
            "   INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO "
            "WHERE   C.EMPRESA = ?  AND (A.TIPO = 'D')   AND (A.DTPRESTACAO >= ? AND A.DTPRESTACAO <=?) "
            "GROUP BY   C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)),"
            "   A.DTPRESTACAO, B.NEMPG, B.DTPAG, A.MATRICULA, A.NOMESERV, A.MOTIVO,"
            "   A.DATASAI, A.DATACHE, (C.PODER||C.ORGAO), D.SUBEM, D.TPEM"_s,
            {g.entidade(), g.st.DataInicio, g.st.DataFim}};
}

} // namespace

void GERA_DIARIA(GeradorSigfis &g)
{
    g.st.ArquivoAtual = u"Diaria.txt"_s;
    if (!g.ESCREVE_ESTATUS(u"0"_s))
        return;

    QSqlQuery &q = g.consulta(u"SELECT OBRIG_DIARIA_LIQ FROM CADCLI"_s, {});
    const bool leu = q.next();
    verificaLeitura(q);
    const bool naLiquidacao = leu && textoDe(q.value(0)) == u"S";
    q.finish();

    g.ABRE_SQL(naLiquidacao ? diariasNaLiquidacao(g) : diariasNoEmpenho(g));
    if (g.cdsAux.rowCount() == 0) {
        g.SEM_REGISTROS();
    } else {
        g.INICIA_PROGRESSO();
        while (g.linha < g.cdsAux.rowCount()) {
            const QString ano = g.str(u"ANO"_s);
            Registro r;
            r.N(4, g.entradas.edUnidade).N(4, g.str(u"UNIDADE"_s)).N(10, g.str(u"NEMPG"_s));
            r.DT(g.data(u"DTPAG"_s)).T(10, g.str(u"MATRICULA"_s)).N(4, ano).T(50, g.str(u"NOMESERV"_s));
            r.B(100).campo(textoLongo(g.str(u"MOTIVO"_s), 200));
            r.DT(g.data(u"DATASAI"_s)).B(5).DT(g.data(u"DATACHE"_s)).B(5).N(3, u"1"_s);
            r.V(g.dec(u"VAPAG"_s)).M(ano, g.str(u"MES"_s)).N(4, g.str(u"ORGAO"_s)).campo(Z10);
            r.N(9, u"1"_s);
            g.gravaLinha(r);
            g.PROXIMO_REGISTRO();
        }
        g.fechaArquivo();
    }
    g.ESCREVE_ESTATUS(g.st.StatusArquivo);
}

void GERA_BILHETE(GeradorSigfis &g)
{
    // A ticket goes with each payment of its commitment. Payments on the same date would repeat
    // the very same line (the line carries the ticket's value, not the payment's), counting the
    // ticket twice: DISTINCT keeps one.
    const Sql sql{
        u"SELECT DISTINCT   C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
        "   EXTRACT(YEAR FROM A.DATABILH) AS ANO, EXTRACT(MONTH FROM A.DATABILH) AS MES,   B.NEMPG, B.DTPAG,"
        " A.NUMBILH, A.CNPJEMI, A.NOMEEMI, A.DATABILH, A.MOTIVO,   A.DESTINO, A.DATASAI, A.HORASAI, A.DATACHE,"
        " A.HORACHE, A.MATRICULA, A.NOMESERV,   A.VALORBILH, (C.PODER||C.ORGAO) AS ORGAO, D.SUBEM, D.TPEM "
        "FROM   DESPESAD A   INNER JOIN VIEWVAPAG B ON B.PKEMP = A.PKEMP   INNER JOIN DESPES D ON D.PKEMP = B.PKEMP"
        "   INNER JOIN DESDIS C ON C.FICHA = B.FICHA   INNER JOIN DESFOR F ON F.CODIF = B.CODIF"
        "   INNER JOIN TABUNIDADE U  ON U.CODLO     = C.CODLO "
        "WHERE   C.EMPRESA = ?  AND (A.TIPO = 'V')   AND (A.DATABILH >= ? AND A.DATABILH <=?) "_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"Bilhete.txt"_s, sql, [&] {
        const QString ano = g.str(u"ANO"_s);
        Registro r;
        r.N(4, g.entradas.edUnidade).N(4, g.str(u"UNIDADE"_s)).N(4, ano).N(10, g.str(u"NEMPG"_s));
        r.DT(g.data(u"DTPAG"_s)).T(15, g.str(u"NUMBILH"_s)).T(14, g.str(u"CNPJEMI"_s));
        r.T(100, g.str(u"NOMEEMI"_s)).DT(g.data(u"DATABILH"_s)).campo(textoLongo(g.str(u"MOTIVO"_s), 200));
        r.T(100, g.str(u"DESTINO"_s)).DT(g.data(u"DATASAI"_s)).T(5, g.str(u"HORASAI"_s).left(5));
        r.DT(g.data(u"DATACHE"_s)).T(5, g.str(u"HORACHE"_s).left(5));
        r.T(10, g.str(u"MATRICULA"_s)).T(50, g.str(u"NOMESERV"_s)).V(g.dec(u"VALORBILH"_s));
        r.M(ano, g.str(u"MES"_s)).N(4, g.str(u"ORGAO"_s)).campo(Z10);
        g.gravaLinha(r);
    });
}
