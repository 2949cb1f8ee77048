// FOLHAPGT.TXT: the payments of the month on personnel-expense commitments (nature 3.1) of budgetary
// allocations, one line per payment. The payroll registers themselves come from the payroll system.
#include "common/funcoes.h"
#include "generation/generator.h"
#include "generation/ordem_do_grupo.h"
#include "writers/writers.h"

#include <algorithm>
#include <tuple>

using namespace Qt::StringLiterals;

void GERA_FOLHAPGT(GeradorSigfis &g)
{
    // The joins compare computed keys ("+ 0", "|| ''") so the engine does not look every payment's
    // commitment, allocation and supplier up by key: it reads the personnel commitments once, reaches
    // their payments through the payments' key and hashes the small tables. The lines are ordered in
    // the program, by commitment number and then, so that equal data always gives the same file, by
    // the payment's own key (commitment, liquidation) and the budget unit: a sort in the engine would
    // carry the 120-character description of every payment.
    const Sql sql{
        u"SELECT   B.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,   A.NEMPG, A.DTPAG,"
        " EXTRACT(YEAR FROM D.DATAE) AS ANO,   EXTRACT(YEAR FROM A.DTPAG) AS COMP, EXTRACT(MONTH FROM A.DTPAG) AS MES,"
        "   CAST(Substring(D.PRODU from 1 for 120) as varchar(120)) as PRODU, A.VAPAG, A.NUMSUB, A.TPEM,"
        " (B.PODER||B.ORGAO) AS ORGAO,   A.PKEMP FROM   VIEWVAPAG A   INNER JOIN DESPES D ON D.PKEMP + 0 = A.PKEMP"
        "   INNER JOIN DESDIS B ON B.FICHA + 0 = A.FICHA   INNER JOIN DESFOR F ON F.CODIF + 0 = A.CODIF"
        "   INNER JOIN TABUNIDADE U ON U.CODLO || '' = B.CODLO WHERE   (B.EMPRESA = ? OR B.EMPRESA IS NULL) "
        "  AND (A.VAPAG > 0 AND B.EXTRA = 'N')   AND (A.DTPAG >= ? AND A.DTPAG <= ?) "
        "  AND (SUBSTRING(D.CATEC FROM 1 FOR 3) = '3.1') "_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};

    struct Pagamento {
        qint64 nempg, pkemp, numsub;
        QVariant numero, unidade, dtpag, ano, comp, mes, produ, vapag, orgao;
    };
    QVector<Pagamento> pagamentos;
    auto monta = [&]() -> int {
        g.percorreLinhas([&] {
            pagamentos.append({ordem_do_grupo::inteiro(g.valor(u"NEMPG"_s)), ordem_do_grupo::inteiro(g.valor(u"PKEMP"_s)),
                               ordem_do_grupo::inteiro(g.valor(u"NUMSUB"_s)), g.valor(u"NEMPG"_s), g.valor(u"UNIDADE"_s),
                               g.valor(u"DTPAG"_s), g.valor(u"ANO"_s), g.valor(u"COMP"_s), g.valor(u"MES"_s),
                               g.valor(u"PRODU"_s), g.valor(u"VAPAG"_s), g.valor(u"ORGAO"_s)});
        });
        std::sort(pagamentos.begin(), pagamentos.end(), [](const Pagamento &a, const Pagamento &b) {
            if (std::tie(a.nempg, a.pkemp, a.numsub) != std::tie(b.nempg, b.pkemp, b.numsub))
                return std::tie(a.nempg, a.pkemp, a.numsub) < std::tie(b.nempg, b.pkemp, b.numsub);
            return ordem_do_grupo::comparaTextos(a.unidade, b.unidade) < 0;
        });
        return int(pagamentos.size());
    };

    g.geraArquivoMontado(u"FolhaPgt.txt"_s, sql, monta, [&](int i) {
        const Pagamento &p = pagamentos[i];
        // The commitment's year (fields 5 and 7) may be an earlier exercise; the competence is the payment's.
        const QString ano = textoDe(p.ano);
        const QString mes = textoDe(p.mes);
        Registro r;
        r.N(4, g.entradas.edUnidade).N(4, textoDe(p.unidade)).N(10, textoDe(p.numero)).DT(dataDe(p.dtpag));
        r.N(4, ano).N(2, mes).N(4, ano).T(120, TIRA_QUEBRAS(textoDe(p.produ))).V(decimalDe(p.vapag));
        r.M(textoDe(p.comp), mes).N(4, textoDe(p.orgao)).N(10, u"0"_s);
        g.gravaLinha(r);
    });
}
