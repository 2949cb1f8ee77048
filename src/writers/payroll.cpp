// FOLHAPGT.TXT: the payments of the month on personnel-expense commitments (nature 3.1) of budgetary
// allocations, one line per payment. The payroll registers themselves come from the payroll system.
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/writers.h"

using namespace Qt::StringLiterals;

void GERA_FOLHAPGT(GeradorSigfis &g)
{
    // The joins compare computed keys ("+ 0", "|| ''") so the engine does not look every payment's
    // commitment, allocation and supplier up by key: it reads the personnel commitments once, reaches
    // their payments through the payments' key and hashes the small tables.
    const Sql sql{
        u"SELECT   B.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,   A.NEMPG, A.DTPAG,"
        " EXTRACT(YEAR FROM D.DATAE) AS ANO,   EXTRACT(YEAR FROM A.DTPAG) AS COMP, EXTRACT(MONTH FROM A.DTPAG) AS MES,"
        "   CAST(Substring(D.PRODU from 1 for 120) as varchar(120)) as PRODU, A.VAPAG, A.NUMSUB, A.TPEM,"
        " (B.PODER||B.ORGAO) AS ORGAO FROM   VIEWVAPAG A   INNER JOIN DESPES D ON D.PKEMP + 0 = A.PKEMP"
        "   INNER JOIN DESDIS B ON B.FICHA + 0 = A.FICHA   INNER JOIN DESFOR F ON F.CODIF + 0 = A.CODIF"
        "   INNER JOIN TABUNIDADE U ON U.CODLO || '' = B.CODLO WHERE   (B.EMPRESA = ? OR B.EMPRESA IS NULL) "
        "  AND (A.VAPAG > 0 AND B.EXTRA = 'N')   AND (A.DTPAG >= ? AND A.DTPAG <= ?) "
        "  AND (SUBSTRING(D.CATEC FROM 1 FOR 3) = '3.1') ORDER BY A.NEMPG"_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"FolhaPgt.txt"_s, sql, [&] {
        // The commitment's year (fields 5 and 7) may be an earlier exercise; the competence is the payment's.
        const QString ano = g.str(u"ANO"_s);
        const QString mes = g.str(u"MES"_s);
        Registro r;
        r.N(4, g.entradas.edUnidade).N(4, g.str(u"UNIDADE"_s)).N(10, g.str(u"NEMPG"_s)).DT(g.data(u"DTPAG"_s));
        r.N(4, ano).N(2, mes).N(4, ano).T(120, TIRA_QUEBRAS(g.str(u"PRODU"_s))).V(g.dec(u"VAPAG"_s));
        r.M(g.str(u"COMP"_s), mes).N(4, g.str(u"ORGAO"_s)).N(10, u"0"_s);
        g.gravaLinha(r);
    });
}
