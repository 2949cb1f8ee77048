// ESTOREMP.TXT, LIQEMP.TXT and PAGEMP.TXT against records written out by hand from their layouts.
#include "common/funcoes.h"
#include "generation_fixture.h"
#include "plano_contas_teste.h"
#include "writers/writers.h"

#include <QFile>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

const QString kZ10 = u"         0"_s;  // closing constant: nine blanks and "0"
const QString kOrgao = u" 205"_s;

QString brancos(int n) { return QString(n, u' '); }

// The payment writer as it was when two statements grouped the lines and listed their accounts:
// the reference the lines built in the program must give byte for byte.
void pagamentosComoEram(GeradorSigfis &g)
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
        r.M(g.str(u"COMP"_s), g.str(u"MES"_s)).N(4, g.str(u"ORGAO"_s)).campo(kZ10).B(10);
        r.X(30, corrente[0]).X(30, corrente[1]).X(30, corrente[2]);
        g.gravaLinha(r);
    });
}

} // namespace

class Execucao : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '01', '020501', 'OBRAS', 77)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '02', '03010100', 'SEM CODIGO', NULL)"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (10, 1, '2', '05', '020501', 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (11, 1, '2', '05', '03010100', 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (12, 1, '2', '05', '020501', 'S')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (13, 2, '2', '05', '020501', 'N')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'CONSTRUTORA ALFA', '11.222.333/0001-81')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (3, 'SEM DOCUMENTO', NULL)"_s,
        });
        abre();
    }

    void despesa(int pk, int nempg, int ficha, const QString &data, const QString &valor,
                 const QString &tpem = u"OR"_s, const QString &pkempa = u"NULL"_s,
                 const QString &dtliq = u"NULL"_s, int codif = 1, const QString &produ = u"'SERVICO'"_s)
    {
        banco->exec(u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM, PKEMPA, DTLIQ, PRODU)"
                    " VALUES (%1, %2, %3, %4, '%5', %6, '%7', %8, %9, %10)"_s
                        .arg(pk).arg(nempg).arg(ficha).arg(codif)
                        .arg(data, valor, tpem, pkempa, dtliq, produ));
    }
};

// ---- ESTOREMP -------------------------------------------------------------------------------

TEST_F(Execucao, EstornoLevaONumeroDoEmpenhoEstornadoEValorPositivo)
{
    despesa(100, 45, 10, u"2013-02-10"_s, u"500"_s);
    // The reversal has a number of its own; the line must carry the reversed commitment's.
    despesa(101, 901, 10, u"2013-03-15"_s, u"-150"_s, u"OR"_s, u"100"_s, u"'2013-03-01'"_s, 1,
            u"'Estorno parcial\r\n do empenho'"_s);
    // Reversal of a commitment that does not exist, never liquidated, on a unit without court code.
    despesa(102, 902, 11, u"2013-03-31"_s, u"-0.5"_s, u"OR"_s, u"999"_s);
    despesa(103, 903, 10, u"2013-02-28"_s, u"-10"_s, u"OR"_s, u"100"_s);  // other month
    despesa(104, 904, 12, u"2013-03-10"_s, u"-10"_s, u"OR"_s, u"100"_s);  // extra-budgetary
    despesa(105, 905, 13, u"2013-03-10"_s, u"-10"_s, u"OR"_s, u"100"_s);  // other entity
    executaSomente({u"ESTOREMP.TXT"_s}, {GERA_ESTOREMP});

    QStringList l = linhas(u"EstorEmp.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0], campos({u"0123"_s, u"  77"_s, u"        45"_s, u"2013"_s, u"   101"_s, u"15032013"_s,
                            u"ESTORNO PARCIAL DO EMPENHO"_s.leftJustified(120), u"0000000000015000"_s, u"1"_s,
                            u"201303"_s, kOrgao, kZ10}));
    EXPECT_EQ(l[1], campos({u"0123"_s, u"0301"_s, brancos(10), u"2013"_s, u"   102"_s, u"31032013"_s,
                            u"SERVICO"_s.leftJustified(120), u"0000000000000050"_s, u"2"_s, u"201303"_s, kOrgao,
                            kZ10}));
    EXPECT_EQ(l[0].size(), 193);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
    EXPECT_TRUE(g->log().vazio());
}

// ---- LIQEMP ---------------------------------------------------------------------------------

TEST_F(Execucao, LiquidacoesSomadasPorEmpenhoEData)
{
    despesa(100, 45, 10, u"2013-02-10"_s, u"500"_s);
    despesa(110, 46, 12, u"2013-02-10"_s, u"500"_s);  // extra-budgetary
    banco->execAll({
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (100, 1, '2013-03-05', 100.10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (100, 2, '2013-03-05', 50)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (100, 3, '2013-03-20', 25.5)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (100, 4, '2013-02-28', 99)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (100, 5, NULL, 99)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (110, 1, '2013-03-05', 99)"_s,
    });
    executaSomente({u"LIQEMP.TXT"_s}, {GERA_LIQEMP});

    QStringList l = linhas(u"LiqEmp.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), 2);
    // Budget unit first, management unit third.
    EXPECT_EQ(l[0], campos({u"  77"_s, u"        45"_s, u"0123"_s, u"05032013"_s, u"0000000000015010"_s, u"2013"_s,
                            u"201303"_s, kOrgao, kZ10}));
    EXPECT_EQ(l[1], campos({u"  77"_s, u"        45"_s, u"0123"_s, u"20032013"_s, u"0000000000002550"_s, u"2013"_s,
                            u"201303"_s, kOrgao, kZ10}));
    EXPECT_EQ(l[0].size(), 66);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

// The liquidations are summed per commitment and date before the joins, and the joins compare
// computed keys; the file must be the one the statement of the view joined by key gives, on a month
// with liquidations on its first and last day, a budget unit named twice, an allocation without entity,
// one commitment number on two commitments, a liquidation without amount and a missing supplier.
TEST_F(Execucao, LiquidacoesSomadasAntesDasLigacoesDaoOsMesmosBytesQueAConsultaDaVisao)
{
    banco->execAll({
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('3', '01', '01', '030101', 'UM', NULL)"_s,
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('3', '01', '02', '030101', 'DOIS', 46)"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (14, NULL, '3', '01', '030101', 'N')"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (15, 1, NULL, '05', '03010100', 'N')"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (16, 1, '2', '04', '03010100', 'N')"_s,
    });
    // Number 45 under unit 0301 for two entities (none first), two powers (none first), two organs.
    despesa(108, 45, 11, u"2013-01-10"_s, u"500"_s);
    despesa(109, 45, 15, u"2013-01-10"_s, u"500"_s);
    despesa(110, 45, 16, u"2013-01-10"_s, u"500"_s);
    despesa(100, 45, 10, u"2013-02-10"_s, u"500"_s);
    despesa(101, 45, 14, u"2012-02-10"_s, u"500"_s);  // same number, allocation without entity
    despesa(102, 45, 10, u"2013-01-10"_s, u"500"_s);  // same number and allocation
    despesa(103, 47, 11, u"2013-01-10"_s, u"500"_s);
    despesa(104, 48, 10, u"2013-01-10"_s, u"500"_s, u"OR"_s, u"NULL"_s, u"NULL"_s, 99);  // no supplier row
    despesa(105, 49, 12, u"2013-01-10"_s, u"500"_s);  // extra-budgetary
    despesa(106, 50, 13, u"2013-01-10"_s, u"500"_s);  // other entity
    banco->execAll({
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (100, 1, '2013-03-01', 1.10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (100, 2, '2013-03-31', 2.20)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (100, 3, '2013-03-31', NULL)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (100, 4, '2013-04-01', 9)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (100, 5, '2013-02-28', 9)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (101, 1, '2013-03-31', 3.30)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (101, 2, '2013-03-15', NULL)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (102, 1, '2013-03-31', 4.40)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (102, 2, '2013-03-01', 5.50)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (103, 1, '2013-03-10', 6)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (103, 2, '2013-03-10', -7)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (104, 1, '2013-03-10', 8)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (105, 1, '2013-03-10', 8)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (106, 1, '2013-03-10', 8)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (108, 1, '2013-03-10', 1)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (109, 1, '2013-03-10', 2)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ) VALUES (110, 1, '2013-03-10', 3)"_s,
    });
    g->trocaConsulta = [](const Sql &s) {
        return Sql{
            u"SELECT   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,   DESPES.NEMPG,   A.DATAE,"
            "   B.EMPRESA,   (B.PODER||B.ORGAO) AS ORGAO,   EXTRACT(YEAR FROM A.DATAE) AS ANO,"
            "   EXTRACT(MONTH FROM A.DATAE) AS MES,   SUM(A.VADEM) AS VADEM "
            "FROM   VIEWLIQ A   INNER JOIN DESPES       ON DESPES.PKEMP =A.PKEMP"
            "   INNER JOIN DESDIS B     ON B.FICHA      = DESPES.FICHA   INNER JOIN DESFOR C     ON C.CODIF      = DESPES.CODIF"
            "   INNER JOIN TABUNIDADE U ON U.CODLO      = B.CODLO "
            "WHERE (B.EMPRESA = ? OR B.EMPRESA IS NULL)   AND (A.DATAE >= ? AND A.DATAE <= ?)   AND B.EXTRA = 'N'  "
            "GROUP BY   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)),"
            "   DESPES.NEMPG, B.EMPRESA, B.PODER, B.ORGAO, A.DATAE "_s,
            {s.params[2], s.params[0], s.params[1]}};
    };
    executaSomente({u"LIQEMP.TXT"_s}, {GERA_LIQEMP});
    const QByteArray antes = leArquivo(caminhoSaida(u"LiqEmp.txt"_s));
    g->trocaConsulta = nullptr;
    executaSomente({u"LIQEMP.TXT"_s}, {GERA_LIQEMP});
    const QByteArray agora = leArquivo(caminhoSaida(u"LiqEmp.txt"_s));
    // 45 on the 1st and the 31st of its allocation, on the 15th and the 31st once per unit row, on the
    // 10th on three allocations of unit 0301; 47.
    EXPECT_EQ(antes.count('\n'), 2 + 4 + 3 + 1);
    EXPECT_EQ(agora, antes);
}

TEST_F(Execucao, MesSemMovimentoNaoDeixaArquivos)
{
    QFile antigo(caminhoSaida(u"PagEmp.txt"_s));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo\r\n");
    antigo.close();
    despesa(100, 45, 10, u"2013-04-10"_s, u"500"_s);
    executaSomente({u"ESTOREMP.TXT"_s, u"LIQEMP.TXT"_s, u"PAGEMP.TXT"_s}, {GERA_ESTOREMP, GERA_LIQEMP, GERA_PAGEMP});
    ASSERT_EQ(g->arquivos().size(), 3);
    for (const char *f : {"EstorEmp.txt", "LiqEmp.txt", "PagEmp.txt"})
        EXPECT_FALSE(QFile::exists(caminhoSaida(QString::fromLatin1(f)))) << f;
    for (const LinhaArquivo &a : g->arquivos())
        EXPECT_EQ(a.estado, u"3"_s) << a.arquivo.toStdString();
}

// ---- PAGEMP ---------------------------------------------------------------------------------

class Pagamentos : public Execucao {
protected:
    void SetUp() override
    {
        Execucao::SetUp();
        // Four bank accounts: A, B and D with court codes, D's code missing from the court's chart,
        // C with a ledger account that has no court code.
        banco->execAll({
            u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('10203-4', '001', '0452-1', 'MOVIMENTO', '1111101')"_s,
            u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('20304-5', '104', '0100', 'FUNDEB', '1111102')"_s,
            u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('30405-6', '237', '0200', 'SAUDE', '1111103')"_s,
            u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('40506-7', '341', '0300', 'OBRAS', '1111104')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, CODIGO_TCE) VALUES ('1111101', '1.1.1.1.1.01.01')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, CODIGO_TCE) VALUES ('1111102', '1.1.1.1.1.01.02')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, CODIGO_TCE) VALUES ('1111103', '')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, CODIGO_TCE) VALUES ('1111104', '1.1.1.1.1.01.04')"_s,
        });
        gravaPlanoDeContas(banco->dataFolder, {{u"1.1.1.1.1.01.01"_s, u"11"_s, QString()},
                                               {u"1.1.1.1.1.01.02"_s, u"12"_s, QString()}});
        despesa(100, 45, 10, u"2012-12-20"_s, u"500"_s);
    }

    void pagamento(int pk, int nempg, const QString &data, const QString &conta, const QString &valor,
                   const QString &cheque = u"'000100'"_s)
    {
        banco->exec(u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, DTLAN, CONTA, CHEQN, VALOR)"
                    " VALUES (%1, %2, '%3', '%4', %5, %6)"_s
                        .arg(pk).arg(nempg).arg(data, conta, cheque, valor));
    }

    static QString linha(const QString &nempg, const QString &data, const QString &ano, const QString &valor,
                         const QStringList &seq, const QStringList &corrente)
    {
        return campos({u"0123"_s, u"  77"_s, nempg, data, ano, valor, seq.value(0).leftJustified(34),
                       seq.value(1).leftJustified(34), seq.value(2).leftJustified(34), brancos(41), u"201303"_s,
                       kOrgao, kZ10, brancos(10), corrente.value(0).leftJustified(30),
                       corrente.value(1).leftJustified(30), corrente.value(2).leftJustified(30)});
    }
};

const QString kSeqA = u"111110101"_s, kCorrA = u"00104521102034"_s;
const QString kSeqB = u"111110102"_s, kCorrB = u"1040100203045"_s;
const QString kSeqD = u"111110104"_s;

TEST_F(Pagamentos, PagamentoRepartidoEntreContasDaPropriaData)
{
    g->entradas.ChRelaciona = false;
    pagamento(100, 45, u"2013-03-10"_s, u"10203-4"_s, u"100"_s);
    pagamento(100, 45, u"2013-03-10"_s, u"20304-5"_s, u"50"_s);
    pagamento(100, 45, u"2013-03-10"_s, u"10203-4"_s, u"10"_s);    // A again: named once
    pagamento(100, 45, u"2013-03-10"_s, u"40506-7"_s, u"1.25"_s);
    pagamento(100, 45, u"2013-03-10"_s, u"30405-6"_s, u"5"_s);  // fourth account, no court code: checked only
    pagamento(100, 45, u"2013-03-25"_s, u"40506-7"_s, u"30"_s);
    pagamento(100, 45, u"2013-03-25"_s, u"10203-4"_s, u"7"_s, u"'DESCONTO'"_s);  // discount
    pagamento(100, 45, u"2013-02-25"_s, u"20304-5"_s, u"9"_s);                    // other month
    executaSomente({u"PAGEMP.TXT"_s}, {GERA_PAGEMP});

    QStringList l = linhas(u"PagEmp.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), 2);
    // The commitment's year (2012), not the payment's, goes at position 27.
    EXPECT_EQ(l[0], linha(u"        45"_s, u"10032013"_s, u"2012"_s, u"0000000000016625"_s,
                          {kSeqA, kSeqB, kSeqD}, {kCorrA, kCorrB, QString()}));
    // Only the accounts of this date's payments; the discount row lends none. D's code is not in
    // the court's chart: its sequence digits are written, its bank account is not.
    EXPECT_EQ(l[1], linha(u"        45"_s, u"25032013"_s, u"2012"_s, u"0000000000003000"_s, {kSeqD}, {}));
    EXPECT_EQ(l[0].size(), 309);

    ASSERT_EQ(g->log().erros().size(), 1);
    const ErroRegistrado &e = g->log().erros()[0];
    EXPECT_EQ(e.SEQ, 3);
    EXPECT_EQ(e.TIPO, u"PagEmp.txt"_s);
    EXPECT_EQ(e.ID, u"VAZIO"_s);
    EXPECT_EQ(e.ERRO, u"Código do Plano não foi Parametrizado, Verifique! "_s);
    EXPECT_EQ(e.SOLUCAO, u"Menu Relacionamento > Plano de Contas"_s);
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
}

TEST_F(Pagamentos, QuaisEmpenhosEPagamentosEntramNoArquivo)
{
    // Relationship option on (default): the account without court code is left out silently.
    despesa(200, 60, 10, u"2013-03-01"_s, u"-80"_s, u"DA"_s);  // DA with negative amount: reported
    despesa(300, 61, 10, u"2013-03-01"_s, u"-20"_s, u"OR"_s);  // other negative: not reported
    despesa(400, 62, 10, u"2013-03-01"_s, u"40"_s, u"OR"_s, u"NULL"_s, u"NULL"_s, 3);  // no creditor document
    despesa(500, 63, 13, u"2013-03-01"_s, u"40"_s);             // other entity
    pagamento(100, 45, u"2013-03-10"_s, u"30405-6"_s, u"5"_s);
    pagamento(200, 60, u"2013-03-12"_s, u"10203-4"_s, u"80"_s);
    pagamento(300, 61, u"2013-03-12"_s, u"10203-4"_s, u"20"_s);
    pagamento(400, 62, u"2013-03-15"_s, u"10203-4"_s, u"40"_s);
    pagamento(500, 63, u"2013-03-15"_s, u"10203-4"_s, u"40"_s);
    executaSomente({u"PAGEMP.TXT"_s}, {GERA_PAGEMP});

    QStringList l = linhas(u"PagEmp.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], linha(u"        45"_s, u"10032013"_s, u"2012"_s, u"0000000000000500"_s, {}, {}));
    EXPECT_EQ(l[1], linha(u"        60"_s, u"12032013"_s, u"2013"_s, u"0000000000008000"_s, {kSeqA}, {kCorrA}));
    EXPECT_EQ(l[2], linha(u"        62"_s, u"15032013"_s, u"2013"_s, u"0000000000004000"_s, {}, {}));
    EXPECT_TRUE(g->log().vazio());
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

// An account takes one place by what it is (the bank account), not by its court code: two accounts
// without court code take two places.
TEST_F(Pagamentos, ContasSemCodigoDistintasOcupamLugaresDistintos)
{
    g->entradas.ChRelaciona = false;
    banco->execAll({
        u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('50607-8', '399', '0400', 'CONVENIO', '1111105')"_s,
        u"INSERT INTO CONPLA_TCE (BALCO, CODIGO_TCE) VALUES ('1111105', '')"_s,
    });
    pagamento(100, 45, u"2013-03-15"_s, u"30405-6"_s, u"1"_s);
    pagamento(100, 45, u"2013-03-15"_s, u"50607-8"_s, u"2"_s);
    pagamento(100, 45, u"2013-03-15"_s, u"10203-4"_s, u"3"_s);
    pagamento(100, 45, u"2013-03-15"_s, u"20304-5"_s, u"4"_s);
    executaSomente({u"PAGEMP.TXT"_s}, {GERA_PAGEMP});
    const QStringList l = linhas(u"PagEmp.txt"_s);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0], linha(u"        45"_s, u"15032013"_s, u"2012"_s, u"0000000000001000"_s, {QString(), QString(), kSeqA},
                          {QString(), QString(), kCorrA}));
}


// The lines are built in the program from one read of the month's payment rows; the file, the logged
// errors and the status must be the ones the grouping statement and the account statement gave, on a
// month with: lines ordered by entity (none first), budget unit as text, organ (none first), number,
// dates; a commitment number on three commitments (two commitment dates, one allocation without unit
// row, which still lends its accounts); a unit named twice; suppliers without and with an empty
// document; payment rows without number, amount, account or cheque; an account without bank row,
// one whose ledger account is missing from the chart, one without court code, one with a blank on
// the right; four accounts on one line, one of them repeated; payments on the first and last day.
TEST_F(Pagamentos, LinhasMontadasNoProgramaDaoOsMesmosBytesQueAsDuasConsultas)
{
    banco->execAll({
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('3', '01', '01', '030101', 'UM', NULL)"_s,
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('3', '01', '02', '030101', 'DOIS', 46)"_s,
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('3', '01', '03', '030102', 'TRES', 8)"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA, FONCODIGO) VALUES (14, NULL, '3', '01', '030101', 'N', '0100')"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA, FONCODIGO) VALUES (15, 1, NULL, '01', '030102', 'N', '0200')"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (16, 1, '2', '05', '999999', 'N')"_s,
        u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (4, 'DOCUMENTO VAZIO', '')"_s,
        u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('50607-8', '399', '0400', 'CONVENIO', '1111105')"_s,
        u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('60708-9', '001', '0500', 'SEM PLANO', '9999999')"_s,
        u"INSERT INTO CONPLA_TCE (BALCO, CODIGO_TCE) VALUES ('1111105', NULL)"_s,
    });
    despesa(200, 45, 14, u"2012-11-30"_s, u"10"_s);                                        // 45 again
    despesa(201, 45, 16, u"2012-12-20"_s, u"10"_s);                                        // 45, no unit row
    despesa(202, 46, 15, u"2013-01-05"_s, u"10"_s, u"DA"_s);                               // organ none
    despesa(203, 47, 11, u"2013-01-05"_s, u"-10"_s, u"DA"_s, u"NULL"_s, u"NULL"_s, 4);   // empty document
    despesa(204, 48, 10, u"2013-01-05"_s, u"10"_s, u"OR"_s, u"NULL"_s, u"NULL"_s, 3);    // no document
    despesa(205, 49, 12, u"2013-01-05"_s, u"10"_s);                                        // extra-budgetary
    despesa(206, 50, 13, u"2013-01-05"_s, u"10"_s);                                        // other entity
    despesa(207, 51, 10, u"2013-01-05"_s, u"10"_s, u"OR"_s, u"NULL"_s, u"NULL"_s, 9);    // no supplier row
    banco->exec(u"UPDATE DESPES SET DATAE = NULL WHERE PKEMP = 202"_s);
    pagamento(100, 45, u"2013-03-01"_s, u"10203-4"_s, u"1"_s);
    pagamento(100, 45, u"2013-03-01"_s, u"30405-6"_s, u"2"_s);
    pagamento(200, 45, u"2013-03-01"_s, u"20304-5"_s, u"3"_s);
    pagamento(201, 45, u"2013-03-01"_s, u"40506-7"_s, u"4"_s);
    pagamento(200, 45, u"2013-03-01"_s, u"10203-4"_s, u"5"_s);
    pagamento(201, 45, u"2013-03-01"_s, u"50607-8"_s, u"6"_s);
    pagamento(100, 45, u"2013-03-31"_s, u"10203-4 "_s, u"7"_s);
    pagamento(100, 45, u"2013-03-31"_s, u"10203-4"_s, u"8"_s);
    pagamento(201, 45, u"2013-03-31"_s, u"99999-9"_s, u"9"_s);
    pagamento(200, 45, u"2013-03-31"_s, u"60708-9"_s, u"10"_s);
    pagamento(100, 45, u"2013-03-20"_s, u"20304-5"_s, u"11"_s, u"NULL"_s);      // no cheque: left out
    pagamento(100, 45, u"2013-03-20"_s, u"20304-5"_s, u"12"_s, u"'DESCON'"_s);  // discount
    pagamento(100, 45, u"2013-04-01"_s, u"20304-5"_s, u"13"_s);                 // next month
    pagamento(202, 46, u"2013-03-15"_s, u"20304-5"_s, u"NULL"_s);
    pagamento(202, 46, u"2013-03-15"_s, u"40506-7"_s, u"14"_s);
    pagamento(203, 47, u"2013-03-15"_s, u"20304-5"_s, u"15"_s);
    pagamento(203, 47, u"2013-03-16"_s, u"NULL"_s, u"16"_s);
    pagamento(204, 48, u"2013-03-15"_s, u"20304-5"_s, u"17"_s);
    pagamento(205, 49, u"2013-03-15"_s, u"20304-5"_s, u"18"_s);
    pagamento(206, 50, u"2013-03-15"_s, u"20304-5"_s, u"19"_s);
    pagamento(207, 51, u"2013-03-15"_s, u"20304-5"_s, u"20"_s);
    banco->exec(u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, DTLAN, CONTA, CHEQN, VALOR)"
                " VALUES (203, NULL, '2013-03-15', '10203-4', '1', 21)"_s);
    for (const bool relaciona : {false, true}) {
        SCOPED_TRACE(relaciona);
        // Each writer on a run of its own, so each log holds only its own entries.
        struct Resultado {
            QByteArray arquivo;
            QVector<ErroRegistrado> erros;
            QString estado;
        };
        auto executa = [&](Escritor escritor) {
            g.reset();
            abre();
            g->entradas.ChRelaciona = relaciona;
            executaSomente({u"PAGEMP.TXT"_s}, {escritor});
            return Resultado{leArquivo(caminhoSaida(u"PagEmp.txt"_s)), g->log().erros(), g->arquivos().last().estado};
        };
        const Resultado antes = executa(pagamentosComoEram);
        const Resultado agora = executa(GERA_PAGEMP);
        // 45 on the 1st and the 31st for commitments 100, 200 (two unit rows) and no line for 201;
        // 46; 47 and its line without number; 48.
        EXPECT_EQ(antes.arquivo.count('\n'), 2 * 3 + 1 + 3 + 1);
        EXPECT_EQ(agora.arquivo, antes.arquivo);
        ASSERT_EQ(agora.erros.size(), antes.erros.size());
        for (int i = 0; i < antes.erros.size(); ++i) {
            EXPECT_EQ(agora.erros[i].SEQ, antes.erros[i].SEQ);
            EXPECT_EQ(agora.erros[i].ID, antes.erros[i].ID);
            EXPECT_EQ(agora.erros[i].ERRO, antes.erros[i].ERRO);
        }
        EXPECT_EQ(agora.estado, antes.estado);
        EXPECT_EQ(antes.estado, relaciona ? u"1"_s : u"2"_s);
    }
}
