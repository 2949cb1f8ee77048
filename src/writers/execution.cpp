// ESTOREMP.TXT, LIQEMP.TXT and PAGEMP.TXT: what happened in the month to the commitments of
// EMPENHO.TXT. Every line names its commitment by NEMPG so the court can tie it to the commitment.
#include "app/database.h"
#include "common/funcoes.h"
#include "generation/generator.h"
#include "generation/ordem_do_grupo.h"
#include "writers/writers.h"

#include <QSqlQuery>

#include <algorithm>
#include <tuple>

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


namespace {

// A PAGEMP line: the allocation's entity, budget unit and organ, commitment number, payment date and
// commitment date (texts by their ids in ordem_do_grupo::Textos).
struct ChaveLinha {
    qint64 empresa;
    int unidade, orgao;
    qint64 nempg, pagamento, empenho;
    bool operator==(const ChaveLinha &o) const
    {
        return empresa == o.empresa && unidade == o.unidade && orgao == o.orgao && nempg == o.nempg
               && pagamento == o.pagamento && empenho == o.empenho;
    }
};
size_t qHash(const ChaveLinha &k, size_t seed = 0)
{
    return qHashMulti(seed, k.empresa, k.unidade, k.orgao, k.nempg, k.pagamento, k.empenho);
}

} // namespace

void GERA_PAGEMP(GeradorSigfis &g)
{
    // The month's payment rows are read once, with their commitment, and everything else is joined in
    // the program: the allocations, budget units, suppliers and bank accounts are small tables held in
    // memory. A line sums the payment rows of one entity, budget unit, organ, commitment number,
    // payment date and commitment date, the lines in that order. The conditions are the ones the
    // grouping statement and the account statement applied, each on its own table.
    const Sql pagamentos{
        u"SELECT   A.NEMPG,   A.DTLAN,   A.VALOR,   A.CONTA,   B.FICHA,   B.CODIF,   B.DATAE "
        "FROM   RATEIO_PAGAMENTO A   INNER JOIN DESPES B ON B.PKEMP + 0 = A.PKEMP + 0 "
        "WHERE   (A.DTLAN >= ? AND A.DTLAN <= ?)   AND ((B.VADEM > 0) OR (B.TPEM = 'DA' AND B.VADEM < 0))"
        "   AND (NOT A.CHEQN LIKE 'DESCON%') "_s,
        {g.st.DataInicio, g.st.DataFim}};
    // An allocation outside the entity or extra-budgetary pays nothing into the file; one without
    // budget unit row lends its accounts to the lines of its commitment number and date but has no
    // line of its own, one with two unit rows has a line for each.
    const Sql alocacoes{
        u"SELECT   C.FICHA,   C.foncodigo,   C.EMPRESA,   U.CODLO AS UNIDADE_LIGADA,"
        "   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS cd_UnidadeOrcamentaria,"
        "   (C.PODER||C.ORGAO) AS ORGAO "
        "FROM   DESDIS C   LEFT JOIN TABUNIDADE U ON U.CODLO = C.CODLO "
        "WHERE   (C.EMPRESA = ? OR C.EMPRESA IS NULL)   AND (C.EXTRA = 'N') "_s,
        {g.entidade()}};
    // A supplier without document keeps its payments' lines but lends them no account
    // ("NOT INSMF IS NULL OR INSMF <> ''" holds exactly when INSMF is not null).
    const Sql fornecedores{u"SELECT D.CODIF, CASE WHEN D.INSMF IS NOT NULL THEN 1 ELSE 0 END FROM DESFOR D"_s, {}};
    const Sql contasBancarias{
        u"SELECT   E.CONTA,   P.BALCO as cd_ContaContabil,   P.CODIGO_TCE as nu_SequencialTC,"
        "   E.banco||E.agencia||E.conta as contaCorrente,   E.recur as descrCorrente "
        "FROM   DESCON E   INNER JOIN CONPLA_tce P ON P.BALCO = E.balco_tce WHERE 1 = 1 "_s
            + g.filtroRelacionamento(u"p"_s),
        {}};

    struct Unidade {
        qint64 empresa;
        int unidade, orgao;
    };
    struct Alocacao {
        QString fonte;
        QVector<Unidade> unidades;  // entity, budget unit and organ of each unit row
    };
    struct ContaBancaria {
        QString conta, sequencial, corrente, descricao;
    };
    struct ContaDaLinha {
        QString conta, sequencial, fonte, corrente, descricao, bancaria;
    };
    struct Linha {
        ChaveLinha chave;
        QVariant nempg, empenho;
        QDate pagamento;
        Decimal valor;
    };
    QHash<int, Alocacao> alocacao;
    ordem_do_grupo::Textos unidades, orgaos;
    QHash<int, bool> fornecedorComDocumento;
    QHash<QString, ContaBancaria> contaBancaria;
    QVector<Linha> linhas;
    QVector<int> ordem;
    // The accounts of a line are those of the payment rows of its commitment number and payment
    // date, in the order the rows were read (repeated rows included): each is checked against the
    // court's chart once per line, as many times as it was paid from. A month holds a few hundred
    // bank accounts: each distinct one is kept once and the lines point to it.
    struct ContaPaga {
        qint64 nempg, pagamento;
        int conta;  // in contasDistintas
    };
    QVector<ContaDaLinha> contasDistintas;
    QHash<QString, int> posicaoDaConta;
    QVector<ContaPaga> contasPagas;  // by commitment number and date, each in the order read
    auto porNumeroEData = [](const ContaPaga &a, const ContaPaga &b) {
        return std::tie(a.nempg, a.pagamento) < std::tie(b.nempg, b.pagamento);
    };

    // The bank account joins its payment rows as the engine compares texts: blanks on the right do
    // not count.
    auto chaveDaConta = [](const QVariant &conta) { return ordem_do_grupo::semBrancosADireita(conta.toString()); };
    auto monta = [&]() -> int {
        {
            QSqlQuery q = executaSql(g.dm().Conexao(), alocacoes);
            while (q.next()) {
                Alocacao &a = alocacao[q.value(0).toInt()];
                a.fonte = textoDe(q.value(1));
                if (!q.value(3).isNull())
                    a.unidades.append({ordem_do_grupo::inteiro(q.value(2)), unidades.id(q.value(4)), orgaos.id(q.value(5))});
            }
            verificaLeitura(q);
            unidades.ordena();
            orgaos.ordena();
        }
        {
            QSqlQuery q = executaSql(g.dm().Conexao(), fornecedores);
            while (q.next())
                fornecedorComDocumento.insert(q.value(0).toInt(), q.value(1).toInt() == 1);
            verificaLeitura(q);
        }
        {
            QSqlQuery q = executaSql(g.dm().Conexao(), contasBancarias);
            while (q.next())
                contaBancaria.insert(chaveDaConta(q.value(0)), {textoDe(q.value(1)), textoDe(q.value(2)),
                                                                textoDe(q.value(3)), textoDe(q.value(4))});
            verificaLeitura(q);
        }

        QHash<ChaveLinha, int> linhaPorChave;
        g.percorreLinhas([&] {
            const QVariant ficha = g.valor(u"FICHA"_s), codif = g.valor(u"CODIF"_s);
            const auto a = alocacao.constFind(ficha.toInt());
            const auto f = codif.isNull() ? fornecedorComDocumento.constEnd() : fornecedorComDocumento.constFind(codif.toInt());
            if (ficha.isNull() || a == alocacao.constEnd() || f == fornecedorComDocumento.constEnd())
                return;
            const QVariant nempg = g.valor(u"NEMPG"_s), empenho = g.valor(u"DATAE"_s);
            const QDate pagamento = g.data(u"DTLAN"_s);
            const qint64 kNempg = ordem_do_grupo::inteiro(nempg), kPagamento = ordem_do_grupo::data(g.valor(u"DTLAN"_s));
            const Decimal valor = g.dec(u"VALOR"_s);
            for (const Unidade &u : a->unidades) {
                const ChaveLinha k{u.empresa, u.unidade, u.orgao, kNempg, kPagamento, ordem_do_grupo::data(empenho)};
                auto it = linhaPorChave.constFind(k);
                if (it == linhaPorChave.constEnd()) {
                    it = linhaPorChave.insert(k, int(linhas.size()));
                    linhas.append({k, nempg, empenho, pagamento, Decimal()});
                }
                linhas[*it].valor += valor;
            }
            if (!*f)
                return;
            const QVariant contaA = g.valor(u"CONTA"_s);
            if (contaA.isNull())
                return;
            const auto c = contaBancaria.constFind(chaveDaConta(contaA));
            if (c == contaBancaria.constEnd())
                return;
            const QString bancaria = textoDe(contaA);
            const QString k = bancaria + QChar(0) + a->fonte;
            auto it = posicaoDaConta.constFind(k);
            if (it == posicaoDaConta.constEnd()) {
                it = posicaoDaConta.insert(k, int(contasDistintas.size()));
                contasDistintas.append({c->conta, c->sequencial, a->fonte, c->corrente, c->descricao, bancaria});
            }
            contasPagas.append({kNempg, kPagamento, *it});
        });
        std::stable_sort(contasPagas.begin(), contasPagas.end(), porNumeroEData);
        // The lines' places in the grouping's order, the texts by their places among their values.
        struct Posicao {
            qint64 empresa;
            int unidade, orgao;
            qint64 nempg, pagamento, empenho;
            int linha;
        };
        QVector<Posicao> posicoes;
        posicoes.reserve(linhas.size());
        for (int i = 0; i < linhas.size(); ++i) {
            const ChaveLinha &k = linhas[i].chave;
            posicoes.append({k.empresa, unidades.posicao(k.unidade), orgaos.posicao(k.orgao), k.nempg, k.pagamento,
                             k.empenho, i});
        }
        std::sort(posicoes.begin(), posicoes.end(), [](const Posicao &a, const Posicao &b) {
            return std::tie(a.empresa, a.unidade, a.orgao, a.nempg, a.pagamento, a.empenho)
                   < std::tie(b.empresa, b.unidade, b.orgao, b.nempg, b.pagamento, b.empenho);
        });
        for (const Posicao &p : posicoes)
            ordem.append(p.linha);
        return int(linhas.size());
    };

    g.geraArquivoMontado(u"PagEmp.txt"_s, pagamentos, monta, [&](int i) {
        if (i == 0)
            g.CARREGA_TABDEF(u"PLANO"_s);
        const Linha &l = linhas[ordem[i]];

        QString seq[3], corrente[3], bancaria[3];
        int ocupados = 0;
        const auto [de, ate] = std::equal_range(contasPagas.cbegin(), contasPagas.cend(),
                                                ContaPaga{l.chave.nempg, l.chave.pagamento, 0}, porNumeroEData);
        for (auto paga = de; paga != ate; ++paga) {
            const ContaDaLinha &c = contasDistintas[paga->conta];
            g.CHECA_PLANO(c.conta, c.sequencial, c.descricao, c.corrente, c.fonte);
            // One payment split over several rows of the same bank account names that account once,
            // so a further account is not pushed out of the three places. Accounts are told apart by
            // the bank account itself: two accounts without court code are still two accounts.
            bool repetida = false;
            for (int j = 0; j < ocupados; ++j)
                repetida = repetida || bancaria[j] == c.bancaria;
            if (!repetida && ocupados < 3) {
                seq[ocupados] = FILTRA_NUMEROS(c.sequencial);
                corrente[ocupados] = g.st.ContaCorrenteTCE;
                bancaria[ocupados] = c.bancaria;
                ++ocupados;
            }
        }

        const QString ano = l.empenho.isNull() ? QString() : QString::number(l.empenho.toDate().year());
        Registro r;
        r.N(4, g.entradas.edUnidade).N(4, textoDe(unidades.valor(l.chave.unidade))).N(10, textoDe(l.nempg));
        r.DT(l.pagamento).N(4, ano).V(l.valor);
        r.X(34, seq[0]).X(34, seq[1]).X(34, seq[2]).B(41);
        r.M(QString::number(l.pagamento.year()), QString::number(l.pagamento.month()))
            .N(4, textoDe(orgaos.valor(l.chave.orgao))).campo(Z10).B(10);
        r.X(30, corrente[0]).X(30, corrente[1]).X(30, corrente[2]);
        g.gravaLinha(r);
    });
}
