// ESTOREMP.TXT, LIQEMP.TXT and PAGEMP.TXT: what happened in the month to the commitments of
// EMPENHO.TXT. Every line names its commitment by NEMPG so the court can tie it to the commitment.
#include "app/database.h"
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/writers.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// The constant closing field of these files: nine blanks and "0".
const QString Z10 = NUMERO_ESQUERDA(u"0"_s, 10);

QString textoLongo(const QString &s, int w)
{
    return COMPLETA_DIREITA(w, LIMPA_TEXTO(TIRA_QUEBRAS(s)));
}

} // namespace

void GERA_ESTOREMP(GeradorSigfis &g)
{
    const Sql sql{
        u"SELECT   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
        "   (SELECT DD.NEMPG FROM DESPES DD WHERE DD.PKEMP = A.PKEMPA) AS NEMPG,"
        "   EXTRACT(YEAR FROM A.DATAE) AS ANO,   A.PKEMP AS NUMEST,   A.DATAE,"
        "   CAST(Substring(A.PRODU from 1 for 120) as varchar(120)) AS PRODU,   A.VADEM,   A.DTLIQ,"
        "   EXTRACT(MONTH FROM A.DATAE) AS MES,   (B.PODER||B.ORGAO) AS ORGAO,   B.EMPRESA "
        "FROM   DESPES A   INNER JOIN DESDIS B     ON B.FICHA = A.FICHA   INNER JOIN DESFOR C     ON C.CODIF = A.CODIF"
        "   INNER JOIN TABUNIDADE U ON U.CODLO = B.CODLO "
        "WHERE (B.EMPRESA = ? OR B.EMPRESA IS NULL)   AND A.VADEM < 0 AND B.EXTRA = 'N' "
        "  AND (A.DATAE >= ? AND A.DATAE <= ?)"_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"EstorEmp.txt"_s, sql, [&] {
        const QString ano = g.str(u"ANO"_s);
        Registro r;
        r.N(4, g.entradas.edUnidade).N(4, g.str(u"UNIDADE"_s)).N(10, g.str(u"NEMPG"_s));
        r.N(4, ano).N(6, g.str(u"NUMEST"_s)).DT(g.data(u"DATAE"_s));
        r.campo(textoLongo(g.str(u"PRODU"_s), 120));
        r.V(-g.dec(u"VADEM"_s));
        r.X(1, DATA_VALIDA(g.data(u"DTLIQ"_s)) ? u"1"_s : u"2"_s);
        r.M(ano, g.str(u"MES"_s)).N(4, g.str(u"ORGAO"_s)).campo(Z10);
        g.gravaLinha(r);
    });
}

void GERA_LIQEMP(GeradorSigfis &g)
{
    // The month's liquidations are first summed per commitment and date over their own narrow columns
    // (a sum of sums is the same sum), so the wide sort of the grouping sees one row per commitment
    // and date. Every join compares computed keys ("+ 0", "|| ''") on both sides, so the engine hashes
    // each table read once instead of looking every liquidation's commitment, allocation and supplier
    // up by key. The grouping gives the lines the same order.
    const Sql sql{
        u"SELECT   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,   DESPES.NEMPG,   A.DATAE,"
        "   B.EMPRESA,   (B.PODER||B.ORGAO) AS ORGAO,   EXTRACT(YEAR FROM A.DATAE) AS ANO,"
        "   EXTRACT(MONTH FROM A.DATAE) AS MES,   SUM(A.VADEM) AS VADEM "
        "FROM   (SELECT L.PKEMP, L.DATAE, SUM(L.VADEM) AS VADEM FROM VIEWLIQ L"
        "          WHERE L.DATAE >= ? AND L.DATAE <= ? GROUP BY L.PKEMP, L.DATAE) A"
        "   INNER JOIN DESPES       ON DESPES.PKEMP + 0 =A.PKEMP + 0"
        "   INNER JOIN DESDIS B     ON B.FICHA + 0      = DESPES.FICHA + 0"
        "   INNER JOIN DESFOR C     ON C.CODIF + 0      = DESPES.CODIF + 0"
        "   INNER JOIN TABUNIDADE U ON U.CODLO || ''    = B.CODLO "
        "WHERE (B.EMPRESA = ? OR B.EMPRESA IS NULL)   AND B.EXTRA = 'N'  "
        "GROUP BY   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)),"
        "   DESPES.NEMPG, B.EMPRESA, B.PODER, B.ORGAO, A.DATAE "_s,
        {g.st.DataInicio, g.st.DataFim, g.entidade()}};

    g.geraArquivo(u"LiqEmp.txt"_s, sql, [&] {
        const QString ano = g.str(u"ANO"_s);
        Registro r;
        r.N(4, g.str(u"UNIDADE"_s)).N(10, g.str(u"NEMPG"_s)).N(4, g.entradas.edUnidade);
        r.DT(g.data(u"DATAE"_s)).V(g.dec(u"VADEM"_s)).N(4, ano);
        r.M(ano, g.str(u"MES"_s)).N(4, g.str(u"ORGAO"_s)).campo(Z10);
        g.gravaLinha(r);
    });
}

void GERA_PAGEMP(GeradorSigfis &g)
{
    const Sql sql{
        u"SELECT   C.EMPRESA,   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS cd_UnidadeOrcamentaria,"
        "   (C.PODER||C.ORGAO) AS ORGAO,   A.NEMPG,   A.DTLAN AS \"DTPAG\",   SUM(A.VALOR) AS VALOR,"
        "   EXTRACT(YEAR FROM B.DATAE) AS ANO,   EXTRACT(YEAR FROM A.DTLAN) AS COMP,"
        "   EXTRACT(MONTH FROM A.DTLAN) AS MES "
        "FROM   RATEIO_PAGAMENTO A   INNER JOIN DESPES B     ON B.PKEMP = A.PKEMP"
        "   INNER JOIN DESFOR D     ON D.CODIF = B.CODIF   INNER JOIN DESDIS C     ON C.FICHA = B.FICHA"
        "   INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO "
        "WHERE (C.EMPRESA = ? OR C.EMPRESA IS NULL)   AND (A.DTLAN >=  ? AND A.DTLAN <= ?)  "
        "  AND (C.EXTRA = 'N')   AND ((B.VADEM > 0) OR (B.TPEM = 'DA' AND B.VADEM < 0)) "
        "  AND (NOT A.CHEQN LIKE 'DESCON%') "
        "GROUP BY C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)), (C.PODER||C.ORGAO),"
        " A.NEMPG, A.DTLAN, B.DATAE"_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};

    // The accounts of a line are those of the very payment rows summed into it: the same commitment,
    // the same payment date, discount rows left out. Bounding them by the whole month would give
    // every payment date of a commitment the accounts of all its other payments. They are read once
    // for the month and indexed by commitment and date: one statement per line would scan the
    // payment table once per line.
    const Sql contas{
        u"SELECT   P.BALCO as cd_ContaContabil,   P.CODIGO_TCE as nu_SequencialTC,   C.foncodigo,"
        "   E.banco||E.agencia||E.conta as contaCorrente,   E.recur as descrCorrente,   A.NEMPG,   A.DTLAN,   A.CONTA "
        "FROM   RATEIO_PAGAMENTO A   INNER JOIN DESPES      B ON B.PKEMP = A.PKEMP"
        "   INNER JOIN DESFOR      D ON D.CODIF = B.CODIF   INNER JOIN DESDIS      C ON C.FICHA = B.FICHA"
        "   INNER JOIN DESCON      E ON E.CONTA = A.CONTA   INNER JOIN CONPLA_tce P ON P.BALCO = E.balco_tce "
        "WHERE   (C.EMPRESA = ? OR C.EMPRESA IS NULL)   AND (A.DTLAN >= ? AND A.DTLAN <= ?) "
        "  AND (C.EXTRA = 'N')   AND (NOT D.INSMF IS NULL OR D.INSMF <> '') "
        "  AND ((B.VADEM > 0) OR (B.TPEM = 'DA' AND B.VADEM < 0))   AND (NOT A.CHEQN LIKE 'DESCON%') "_s
            + g.filtroRelacionamento(u"p"_s),
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};
    struct ContaDaLinha {
        QString conta, sequencial, fonte, corrente, descricao, bancaria;
    };
    // A month holds a payment row per commitment and date, over a few hundred bank accounts: each
    // distinct account is kept once and the lines point to it.
    QVector<ContaDaLinha> contasDistintas;
    QHash<QString, int> posicaoDaConta;
    QHash<QString, QVector<int>> contasPorLinha;
    auto chave = [](const QVariant &nempg, const QDate &data) {
        return textoDe(nempg) + QChar(0) + data.toString(Qt::ISODate);
    };

    g.geraArquivo(u"PagEmp.txt"_s, sql, [&] {
        if (g.linha == 0) {
            g.CARREGA_TABDEF(u"PLANO"_s);
            QSqlQuery q = executaSql(g.dm().Conexao(), contas);
            while (q.next()) {
                const ContaDaLinha c{textoDe(q.value(0)), textoDe(q.value(1)), textoDe(q.value(2)),
                                     textoDe(q.value(3)), textoDe(q.value(4)), textoDe(q.value(7))};
                const QString k = QStringList{c.conta, c.sequencial, c.fonte, c.corrente, c.descricao, c.bancaria}.join(QChar(0));
                auto it = posicaoDaConta.constFind(k);
                if (it == posicaoDaConta.constEnd()) {
                    it = posicaoDaConta.insert(k, int(contasDistintas.size()));
                    contasDistintas.append(c);
                }
                contasPorLinha[chave(q.value(5), dataDe(q.value(6)))].append(*it);
            }
            verificaLeitura(q);
        }

        QString seq[3], corrente[3], bancaria[3];
        int ocupados = 0;
        for (const int posicao : contasPorLinha.value(chave(g.valor(u"NEMPG"_s), g.data(u"DTPAG"_s)))) {
            const ContaDaLinha &c = contasDistintas[posicao];
            g.CHECA_PLANO(c.conta, c.sequencial, c.descricao, c.corrente, c.fonte);
            // One payment split over several rows of the same bank account names that account once,
            // so a further account is not pushed out of the three places. Accounts are told apart by
            // the bank account itself: two accounts without court code are still two accounts.
            bool repetida = false;
            for (int i = 0; i < ocupados; ++i)
                repetida = repetida || bancaria[i] == c.bancaria;
            if (!repetida && ocupados < 3) {
                seq[ocupados] = FILTRA_NUMEROS(c.sequencial);
                corrente[ocupados] = g.st.ContaCorrenteTCE;
                bancaria[ocupados] = c.bancaria;
                ++ocupados;
            }
        }

        Registro r;
        r.N(4, g.entradas.edUnidade).N(4, g.str(u"cd_UnidadeOrcamentaria"_s)).N(10, g.str(u"NEMPG"_s));
        r.DT(g.data(u"DTPAG"_s)).N(4, g.str(u"ANO"_s)).V(g.dec(u"VALOR"_s));
        r.X(34, seq[0]).X(34, seq[1]).X(34, seq[2]).B(41);
        r.M(g.str(u"COMP"_s), g.str(u"MES"_s)).N(4, g.str(u"ORGAO"_s)).campo(Z10).B(10);
        r.X(30, corrente[0]).X(30, corrente[1]).X(30, corrente[2]);
        g.gravaLinha(r);
    });
}
