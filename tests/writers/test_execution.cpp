// ESTOREMP.TXT, LIQEMP.TXT and PAGEMP.TXT against records written out by hand from their layouts.
#include "generation_fixture.h"
#include "plano_contas_teste.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const QString kZ10 = u"         0"_s;  // closing constant: nine blanks and "0"
const QString kOrgao = u" 205"_s;

QString brancos(int n) { return QString(n, u' '); }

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
    });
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
    // 45 on the 1st and the 31st of its allocation, on the 15th and the 31st once per unit row; 47.
    EXPECT_EQ(antes.count('\n'), 2 + 4 + 1);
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
