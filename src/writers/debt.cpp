// RESTOSAP.TXT: the month's cancellations and payments of commitments carried over from earlier
// exercises (allocations on ledger accounts 3211...), split into processed and not processed
// remaining payables. The two debt files (DIVFUNDA, MOVDIVID) are never filled: see empty_files.cpp.
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/writers.h"

using namespace Qt::StringLiterals;

namespace {

Sql cancelamentos(GeradorSigfis &g, const QString &processado)
{
    return {u"SELECT   B.EMPRESA,   Coalesce(A.CODLO_ANT, B.CODLO) as CODLO,   A.NEMPG,   A.DATAE,"
            "   EXTRACT(YEAR FROM A.DATAE) AS ANO,   EXTRACT(MONTH FROM A.DATAE) AS MES,   A.VADEM,"
            "   CAST('C' AS VARCHAR(1)) AS \"TIPO\",   CAST('"_s
                + processado
                + u"' AS VARCHAR(1)) AS \"PROCESSADO\" FROM   DESPES A   INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE"
                  "   (B.RPROC = '"_s
                + processado
                + u"')   AND (B.EMPRESA = ? OR B.EMPRESA IS NULL)   AND (A.DATAE >= ? AND A.DATAE <= ?)"
                  "   AND (B.BALCO LIKE '3211%')   AND (A.VADEM < 0) "_s,
            {g.entidade(), g.st.DataInicio, g.st.DataFim}};
}

// The joins compare computed keys ("+ 0") so the engine cannot walk every payment of the month and
// look its commitment, supplier and allocation up by key: it starts from the few remaining-payable
// allocations (RPROC, BALCO 3211...) and reaches their commitments and payments through their indexes,
// hashing the suppliers. Same rows; the grouping gives them the same order.
Sql pagamentos(GeradorSigfis &g, const QString &processado)
{
    return {u"SELECT   C.EMPRESA,   Coalesce(B.CODLO_ANT, C.CODLO) as CODLO,   A.NEMPG,   A.DTPAG,"
            "   EXTRACT(YEAR FROM B.DATAE) AS ANO,   EXTRACT(MONTH FROM B.DATAE) AS MES,   SUM(A.VAPAG) AS VALOR,"
            "   CAST('P' AS VARCHAR(1)) AS \"TIPO\",   CAST('"_s
                + processado
                + u"' AS VARCHAR(1)) AS \"PROCESSADO\" FROM   VIEWVAPAG A   INNER JOIN DESPES B ON B.PKEMP + 0 = A.PKEMP"
                  "   INNER JOIN DESFOR D ON D.CODIF + 0 = B.CODIF   INNER JOIN DESDIS C ON C.FICHA + 0 = B.FICHA WHERE"
                  "   (C.RPROC = '"_s
                + processado
                + u"')   AND (C.EMPRESA =  ? OR C.EMPRESA IS NULL)   AND (A.DTPAG >= ? AND A.DTPAG <= ?)"
                  "   AND (C.BALCO LIKE '3211%')   AND (B.VADEM > 0)"
                  " GROUP BY C.EMPRESA, Coalesce(B.CODLO_ANT, C.CODLO), A.NEMPG, A.DTPAG, B.DATAE "_s,
            {g.entidade(), g.st.DataInicio, g.st.DataFim}};
}

} // namespace

void GERA_RESTOSAP(GeradorSigfis &g)
{
    // The court asks for this file only from the 2009 exercise on.
    if (g.st.Mexer.toInt() <= 2008)
        return;
    // The branches are fixed texts ('S'/'N' are constants of the statement, not user values).
    Sql sql;
    for (const Sql &parte : {cancelamentos(g, u"S"_s), cancelamentos(g, u"N"_s), pagamentos(g, u"S"_s),
                             pagamentos(g, u"N"_s)}) {
        if (!sql.text.isEmpty())
            sql.text += u"  UNION ALL  "_s;
        sql.text += parte.text;
        sql.params += parte.params;
    }
    // Every branch answers under the first branch's names: DATAE (payment date for payments) and
    // VADEM (the summed payment).
    g.geraArquivo(u"Restosap.txt"_s, sql, [&] {
        const QString codlo = g.str(u"CODLO"_s).left(4);
        const Decimal valor = g.dec(u"VADEM"_s);
        const bool processado = g.str(u"PROCESSADO"_s) == u"S";
        Registro r;
        r.N(4, g.st.UnidadeGestora).N(4, g.str(u"ANO"_s)).N(10, g.str(u"NEMPG"_s)).N(4, codlo).N(4, codlo);
        r.DT(g.data(u"DATAE"_s)).M(g.str(u"ANO"_s), g.str(u"MES"_s)).X(1, g.str(u"TIPO"_s));
        r.V(processado ? valor : Decimal()).V(processado ? Decimal() : valor);
        g.gravaLinha(r);
    });
}
