// RETENCAO.TXT, NOTAFISCAL.TXT, FISCAL.TXT and DOCDIVER.TXT against records written out by hand
// from their layouts.
#include "generation_fixture.h"
#include "plano_contas_teste.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// A ten-character field holding a single zero right-aligned after nine blanks; the RETENCAO and
// NOTAFISCAL expectations both end with it.
const QString kZ10 = u"         0"_s;
// The fixture's allocations have PODER '2' and ORGAO '05', so the PODER||ORGAO column is "205",
// right-aligned here in four characters.
const QString kOrgao = u" 205"_s;

// Builds a blank fixed-width field of n spaces, for the layouts' empty or unused columns.
QString brancos(int n) { return QString(n, u' '); }

} // namespace

// Seeds one unit with CODAUDESP 77, which becomes the "  77" unit field. It adds allocation 10 for
// entity 1 and allocation 13 for entity 2, both on that unit and not extra-budgetary, and two
// creditors, one with a CNPJ and one with a CPF. It also adds commitments 100 (number 45, dated in
// 2012), 200 (46) and 300 (47, on allocation 13). The tests expect 300 to be left out as belonging
// to another entity.
class Retencoes : public GeracaoTeste {
protected:
    void SetUp() override
    {
        // The base setup runs first, so the basic data and the database exist before these
        // inserts.
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '01', '020501', 'OBRAS', 77)"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (10, 1, '2', '05', '020501', 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (13, 2, '2', '05', '020501', 'N')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Construtora Alfa', '11.222.333/0001-81')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'Maria José', '111.444.777-35')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (100, 45, 10, 1, '2012-12-20', 500, 'OR')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (200, 46, 10, 2, '2013-03-01', 90, 'OR')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (300, 47, 13, 1, '2013-03-01', 90, 'OR')"_s,
        });
        abre();
    }
};

// Withholdings of one commitment on the same date and account add up to one line. The expected
// lines leave out three rows: the February row of 8, the row with a NULL commitment (it has no
// DESPES match) and the row of commitment 300.
TEST_F(Retencoes, RetencoesAgrupadasPorDataEConta)
{
    banco->execAll({
        u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('10203-4', '001', '0452-1', 'ISS', '2188.01')"_s,
        u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('20304-5', '104', '0100', 'INSS', '2188.02')"_s,
        u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('30405-6', '237', '0200', 'IRRF', '2188.03')"_s,
        u"INSERT INTO CONPLA_TCE (BALCO, CODIGO_TCE) VALUES ('2188.01', '2.1.8.8.1.01')"_s,
        u"INSERT INTO CONPLA_TCE (BALCO, CODIGO_TCE) VALUES ('2188.02', '2.1.8.8.1.02')"_s,
        u"INSERT INTO CONPLA_TCE (BALCO, CODIGO_TCE) VALUES ('2188.03', '')"_s,
        u"INSERT INTO RECEIT (FICHA, PKEMP, DTLAN, CONTA, VAREC) VALUES (90, 100, '2013-03-10', '10203-4', 10)"_s,
        u"INSERT INTO RECEIT (FICHA, PKEMP, DTLAN, CONTA, VAREC) VALUES (91, 100, '2013-03-10', '10203-4', 5.5)"_s,
        u"INSERT INTO RECEIT (FICHA, PKEMP, DTLAN, CONTA, VAREC) VALUES (90, 100, '2013-03-10', '20304-5', 3)"_s,
        u"INSERT INTO RECEIT (FICHA, PKEMP, DTLAN, CONTA, VAREC) VALUES (90, 100, '2013-03-20', '10203-4', 2)"_s,
        u"INSERT INTO RECEIT (FICHA, PKEMP, DTLAN, CONTA, VAREC) VALUES (90, 100, '2013-03-20', '30405-6', 1)"_s,
        u"INSERT INTO RECEIT (FICHA, PKEMP, DTLAN, CONTA, VAREC) VALUES (90, 200, '2013-03-21', '30405-6', 4)"_s,
        u"INSERT INTO RECEIT (FICHA, PKEMP, DTLAN, CONTA, VAREC) VALUES (90, 100, '2013-02-10', '10203-4', 8)"_s,
        u"INSERT INTO RECEIT (FICHA, PKEMP, DTLAN, CONTA, VAREC) VALUES (90, NULL, '2013-03-10', '10203-4', 8)"_s,
        u"INSERT INTO RECEIT (FICHA, PKEMP, DTLAN, CONTA, VAREC) VALUES (90, 300, '2013-03-10', '10203-4', 8)"_s,
    });
    // Only the first court code is written to the chart, so account 2188.01 is found in it,
    // 2188.02 has a court code not in the chart, and 2188.03 has an empty code.
    gravaPlanoDeContas(banco->dataFolder, {{u"2.1.8.8.1.01"_s, u"31"_s, QString()}});
    executaSomente({u"RETENCAO.TXT"_s}, {GERA_RETENCAO});

    auto linha = [](const QString &nempg, const QString &exercicio, const QString &data, const QString &conta,
                    const QString &valor, const QString &corrente) {
        return campos({u"0123"_s, u"  77"_s, nempg, u"2013"_s, exercicio, data, conta.leftJustified(34), valor,
                       u"201303"_s, kOrgao, kZ10, corrente.leftJustified(30)});
    };
    QStringList l = linhas(u"Retencao.txt"_s);
    // Rows come in no fixed order, so both sides are compared sorted. Within commitment 45 the
    // date, then the ledger digits, decide the order, and blanks sort before "218801".
    l.sort();
    ASSERT_EQ(l.size(), 5);
    // Found in the court's chart: ledger digits and bank account.
    EXPECT_EQ(l[0], linha(u"        45"_s, u"2012"_s, u"10032013"_s, u"218801"_s, u"0000000000001550"_s,
                          u"00104521102034"_s));
    // Court code not in the chart: ledger digits only.
    EXPECT_EQ(l[1], linha(u"        45"_s, u"2012"_s, u"10032013"_s, u"218802"_s, u"0000000000000300"_s, QString()));
    // No court code: both account fields blank.
    EXPECT_EQ(l[2], linha(u"        45"_s, u"2012"_s, u"20032013"_s, QString(), u"0000000000000100"_s, QString()));
    EXPECT_EQ(l[3], linha(u"        45"_s, u"2012"_s, u"20032013"_s, u"218801"_s, u"0000000000000200"_s,
                          u"00104521102034"_s));
    // Commitment 200's exercise is 2013, taken from its DATAE. Commitment 45's exercise is 2012,
    // while its withholdings are dated March 2013.
    EXPECT_EQ(l[4], linha(u"        46"_s, u"2013"_s, u"21032013"_s, QString(), u"0000000000000400"_s, QString()));
    EXPECT_EQ(l[0].size(), 134);

    // Two withholdings on accounts without court code: one log entry.
    ASSERT_EQ(g->log().erros().size(), 1);
    EXPECT_EQ(g->log().erros()[0].SEQ, 3);
    EXPECT_EQ(g->log().erros()[0].TIPO, u"Retencao.txt"_s);
    EXPECT_EQ(g->log().erros()[0].ID, u"VAZIO"_s);
    EXPECT_EQ(g->log().erros()[0].ERRO, u"Código do Plano não foi Parametrizado, Verifique! "_s);
    // A file whose run logged an error ends in state "2". The Fiscal test expects "1" and the
    // empty runs expect "3".
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
}

// Invoices are written once per distinct payment date of their commitment. The two payments on the
// 10th give one line, the 22nd gives another, and the February payment is dropped. The all-zero
// invoice, the invoice dated in February and commitment 300's invoice are also dropped.
TEST_F(Retencoes, NotasFiscaisPorDataDePagamento)
{
    banco->execAll({
        // Commitment 45: two payments on the 10th, one on the 22nd, one in February.
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (100, 1, '2013-03-01', 100, '2013-03-10', 100)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (100, 2, '2013-03-01', 50, '2013-03-10', 50)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (100, 3, '2013-03-01', 20, '2013-03-22', 20)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (100, 4, '2013-02-01', 20, '2013-02-10', 20)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (200, 1, '2013-03-01', 90, '2013-03-15', 90)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (300, 1, '2013-03-01', 90, '2013-03-15', 90)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (100, '0000012345', 'A-1', '2013-03-05', 150)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (100, '000000000000', 'A', '2013-03-05', 1)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (100, '000000098765', NULL, '2013-03-06', NULL)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (100, '0000055555', 'A', '2013-02-28', 1)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (200, 'XXNF-12/ab', '1', '2013-03-15', 89.9)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (300, '0000077777', '1', '2013-03-15', 89.9)"_s,
    });
    executaSomente({u"NOTAFISCAL.TXT"_s}, {GERA_NOTAFISCAL});

    // The expected line is 4+4+10+8+10+4+3+3+14+50+1+8+16+16+120+6+4+10 characters, 291 in all,
    // matching the size check below.
    auto linha = [](const QString &nempg, const QString &pagamento, const QString &nota, const QString &serie,
                    const QString &doc, const QString &nome, const QString &tipo, const QString &data,
                    const QString &valor) {
        return campos({u"0123"_s, u"  77"_s, nempg, pagamento, nota, u"2013"_s, serie, brancos(3), doc,
                       nome.leftJustified(50), tipo, data, valor, brancos(16), brancos(120), u"201303"_s, kOrgao,
                       kZ10});
    };
    // Names are expected in upper case without accents. Documents are expected as digits only: the
    // CNPJ fills all 14 places, and the CPF "11144477735" is padded to 14.
    const QString alfa = u"CONSTRUTORA ALFA"_s, cnpj = u"11222333000181"_s;
    // An invoice with a NULL amount is written as a single "0" followed by 15 blanks, not as a
    // zero in cents.
    const QString semValor = u"0"_s + brancos(15);
    QStringList l = linhas(u"NotaFiscal.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), 5);
    // Two payments on the 10th give one line per invoice, the payment on the 22nd another.
    EXPECT_EQ(l[0], linha(u"        45"_s, u"10032013"_s, u"0000098765"_s, brancos(3), cnpj, alfa, u"2"_s,
                          u"06032013"_s, semValor));
    // A ten-character number from its third character: its last eight and two blanks.
    EXPECT_EQ(l[1], linha(u"        45"_s, u"10032013"_s, u"00012345  "_s, u"A1 "_s, cnpj, alfa, u"2"_s,
                          u"05032013"_s, u"0000000000015000"_s));
    EXPECT_EQ(l[2], linha(u"        45"_s, u"22032013"_s, u"0000098765"_s, brancos(3), cnpj, alfa, u"2"_s,
                          u"06032013"_s, semValor));
    EXPECT_EQ(l[3], linha(u"        45"_s, u"22032013"_s, u"00012345  "_s, u"A1 "_s, cnpj, alfa, u"2"_s,
                          u"05032013"_s, u"0000000000015000"_s));
    // 'XXNF-12/ab' is taken from its third character, loses its punctuation and is upper-cased to
    // "NF12AB", then padded to ten. The CPF creditor has type "1" and the CNPJ creditor "2". The
    // amount 89.9 gives "0000000000008990".
    EXPECT_EQ(l[4], linha(u"        46"_s, u"15032013"_s, u"NF12AB    "_s, u"1  "_s, u"11144477735   "_s,
                          u"MARIA JOSE"_s, u"1"_s, u"15032013"_s, u"0000000000008990"_s));
    EXPECT_EQ(l[0].size(), 291);

    // The invoice without amount is on two lines but logged once.
    ASSERT_EQ(g->log().erros().size(), 1);
    const ErroRegistrado &e = g->log().erros()[0];
    EXPECT_EQ(e.SEQ, 37);
    EXPECT_EQ(e.STATUS, u"E"_s);
    EXPECT_EQ(e.TIPO, u"NotaFiscal.txt"_s);
    EXPECT_EQ(e.ID, u"45"_s);
    EXPECT_EQ(e.ERRO, u"O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO \"45\""_s);
    EXPECT_EQ(e.SOLUCAO, u"INFORME NO MODULO CONTAS MENU \"DESPESA\", \"EMPENHOS\", NA ABA \"NOTA\""_s);
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
}

// With no withholdings and no invoices, neither output file may exist and the log stays empty.
// Each requested writer still leaves an entry in arquivos, in state "3".
TEST_F(Retencoes, SemRetencoesNemNotasNaoDeixaArquivos)
{
    executaSomente({u"RETENCAO.TXT"_s, u"NOTAFISCAL.TXT"_s}, {GERA_RETENCAO, GERA_NOTAFISCAL});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Retencao.txt"_s)));
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"NotaFiscal.txt"_s)));
    ASSERT_EQ(g->arquivos().size(), 2);
    EXPECT_EQ(g->arquivos()[0].estado, u"3"_s);
    EXPECT_EQ(g->arquivos()[1].estado, u"3"_s);
    EXPECT_TRUE(g->log().vazio());
}

// Accents are stripped from names. CREA "CREA-RJ 12345/D" loses its '-' and '/' but keeps its
// space. NULL CREA and CPF become 16 and 20 blanks. Each line is 4+10+50+16+20 = 100 characters.
TEST_F(Retencoes, FiscaisIguaisEmQualquerMesEEntidade)
{
    banco->execAll({
        u"INSERT INTO CADFISCAL (CODIGO, NOME, CREA, CPF) VALUES ('F01', 'João da Silva', 'CREA-RJ 12345/D', '111.444.777-35')"_s,
        u"INSERT INTO CADFISCAL (CODIGO, NOME, CREA, CPF) VALUES ('F02', 'ANA', NULL, NULL)"_s,
    });
    const QStringList esperado = {
        campos({u"0123"_s, u"F01"_s.leftJustified(10), u"JOAO DA SILVA"_s.leftJustified(50),
                u"CREARJ 12345D"_s.leftJustified(16), u"11144477735"_s.leftJustified(20)}),
        campos({u"0123"_s, u"F02"_s.leftJustified(10), u"ANA"_s.leftJustified(50), brancos(16), brancos(20)}),
    };
    executaSomente({u"FISCAL.TXT"_s}, {GERA_FISCAL});
    QStringList l = linhas(u"Fiscal.txt"_s);
    l.sort();
    EXPECT_EQ(l, esperado);
    // value(0) gives an empty string on an empty list, so a missing file fails this check instead
    // of indexing out of range.
    EXPECT_EQ(l.value(0).size(), 100);

    // CADFISCAL rows carry no entity or date, so a different entity and month must give the same
    // lines.
    g->entradas.edEmpresa = u"9"_s;
    g->entradas.cboMes = 10;
    executaSomente({u"FISCAL.TXT"_s}, {GERA_FISCAL});
    l = linhas(u"Fiscal.txt"_s);
    l.sort();
    EXPECT_EQ(l, esperado);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

TEST_F(Retencoes, DocDiverNuncaFicaNaPasta)
{
    // An old output file is written first, so the test proves the writer removes it, not merely
    // that it writes nothing.
    QFile antigo(caminhoSaida(u"DocDiver.txt"_s));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo\r\n");
    antigo.close();
    executaSomente({u"DOCDIVER.TXT"_s}, {GERA_DOCDIVER});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"DocDiver.txt"_s)));
    ASSERT_EQ(g->arquivos().size(), 1);
    EXPECT_EQ(g->arquivos()[0].estado, u"3"_s);
}

// The creditor and the allocation are hashed in both statements, and the withholdings are grouped
// by the rank of their account's texts; the statements they replace are kept here as they were.
// Neither has an order: both give their rows in the order of their group.
TEST_F(Retencoes, CredorEDotacaoEmHashDaoOsMesmosBytes)
{
    // Allocation 14 has a NULL entity, and the statements accept that through "C.EMPRESA IS NULL".
    // Its unit code '020601' is on two units, which gives the unit fields 88 and, through the
    // COALESCE of the first four characters of CODLO, "0206".
    banco->execAll({
        // A unit code on two units (one padded), an allocation without entity, one extra-budgetary.
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '06', '01', '020601', 'A', 88)"_s,
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '06', '02', '020601 ', 'B', NULL)"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (14, NULL, NULL, '06', '020601', 'N')"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (15, 1, '2', '05', '020501', 'S')"_s,
        u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (3, 'Maria José', '111.444.777-35')"_s,
        // Commitments: on the doubled unit, without creditor, with a creditor that is not there,
        // extra-budgetary; 400 and 401 share their number and creditor's texts.
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (400, 48, 14, 3, '2013-03-31', 90, 'GL')"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (401, 48, 14, 2, '2013-03-31', 90, 'GL')"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (402, 49, 10, NULL, '2013-03-01', 90, 'OR')"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (403, 50, 10, 99, '2013-03-01', 90, 'OR')"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (404, 51, 15, 1, '2013-03-01', 90, 'OR')"_s,
        // Two accounts of the same texts, one without bank or chart, one with its chart missing.
        u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('10203-4', '001', '0452-1', 'ISS', '2188.01')"_s,
        u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('4', '001', '0452-110203-', 'ISS', '2188.01')"_s,
        u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('B', NULL, NULL, NULL, NULL)"_s,
        u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('C', '237', '0200', 'IRRF', '9999')"_s,
        u"INSERT INTO DESCON (CONTA, BANCO, AGENCIA, RECUR, BALCO_TCE) VALUES ('', '341', '0300', 'ISS', '2188.01')"_s,
        u"INSERT INTO CONPLA_TCE (BALCO, CODIGO_TCE) VALUES ('2188.01', '2.1.8.8.1.01')"_s,
        // Invoices: the same twice, an empty amount, the month's first and last day and either side;
        // payments: twice on one day, on the first and last day and either side.
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (400, 1, '2013-03-01', 10, '2013-03-01', 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (400, 2, '2013-03-01', 10, '2013-03-31', 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (400, 3, '2013-03-01', 10, '2013-03-31', 11)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (400, 4, '2013-03-01', 10, '2013-04-01', 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (401, 1, '2013-03-01', 10, '2013-03-15', 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (401, 2, '2013-03-01', 10, '2013-02-28', 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (401, 3, '2013-03-01', 10, NULL, 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (402, 1, '2013-03-01', 10, '2013-03-15', 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (403, 1, '2013-03-01', 10, '2013-03-15', 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (404, 1, '2013-03-01', 10, '2013-03-15', 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (100, 1, '2013-03-01', 10, '2013-03-15', 10)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (400, '000000000001', 'A', '2013-03-01', 5)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (400, '000000000001', 'A', '2013-03-01', 5)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (400, '000000000002', 'A  ', '2013-03-31', NULL)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (400, '000000000003', 'A', '2013-04-01', 5)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (401, '000000000001', 'A', '2013-03-01', 5)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (401, '000000000004', NULL, '2013-02-28', 5)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (401, '000000000000', 'A', '2013-03-15', 5)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (402, '000000000005', 'A', '2013-03-15', 5)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (403, '000000000006', 'A', '2013-03-15', 5)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (404, '000000000007', 'A', '2013-03-15', 5)"_s,
        u"INSERT INTO NOTA (PKEMP, NOTA, SERIE, DTLAN, VALOR) VALUES (100, '000000000008', 'A', '2013-03-15', 5)"_s,
    });
    // Withholdings on each account, none, one not registered; the month's edges and either side.
    const QStringList receitas = {
        u"400, '2013-03-01', '10203-4', 1"_s, u"400, '2013-03-01', '4', 2"_s, u"400, '2013-03-01', 'B', 3"_s,
        u"400, '2013-03-01', NULL, 4"_s,      u"400, '2013-03-01', 'Z', 5"_s, u"400, '2013-03-31', 'C', 6"_s,
        u"401, '2013-03-31', '4', 7"_s,       u"401, '2013-02-28', '4', 8"_s, u"401, '2013-04-01', '4', 9"_s,
        u"402, '2013-03-15', '4', 10"_s,      u"403, '2013-03-15', '4', 11"_s, u"404, '2013-03-15', '4', 12"_s,
        u"400, '2013-03-31', '', 16"_s,       u"401, '2013-03-31', '4 ', 17"_s,
        u"100, '2013-03-15', 'B', 13"_s,      u"300, '2013-03-15', 'B', 14"_s, u"NULL, '2013-03-15', 'B', 15"_s,
    };
    // Every withholding row gets FICHA 90. Only the commitment, date, account and amount vary, as
    // listed above.
    for (const QString &r : receitas)
        banco->exec(u"INSERT INTO RECEIT (FICHA, PKEMP, DTLAN, CONTA, VAREC) VALUES (90, "_s + r + u")"_s);
    gravaPlanoDeContas(banco->dataFolder, {{u"2.1.8.8.1.01"_s, u"31"_s, QString()}});

    // The entity, then the month's first and last day once per period the statement compares.
    const auto mesmosBytes = [this](const QString &escolha, Escritor escritor, const QString &arquivo,
                                    const QString &original, int periodos) {
        // The hook captures this lambda's parameters by reference. It is set back to null before
        // mesmosBytes returns, and the second run uses the writer's own statement.
        g->trocaConsulta = [&](const Sql &) {
            // Parameters follow the placeholders: the entity first, then one start/end pair per
            // compared date range. The withholding statement has three placeholders, so periodos
            // is 1. The invoice statement checks both the payment date and the invoice date, so it
            // has five and periodos is 2.
            QVariantList params{g->entidade()};
            for (int i = 0; i < periodos; ++i)
                params << g->st.DataInicio << g->st.DataFim;
            return Sql{original, params};
        };
        executaSomente({escolha}, {escritor});
        // The files are compared as raw bytes, so padding, line endings and text encoding must
        // match as well as the row content.
        const QByteArray antes = leArquivo(caminhoSaida(arquivo));
        g->trocaConsulta = nullptr;
        executaSomente({escolha}, {escritor});
        EXPECT_EQ(leArquivo(caminhoSaida(arquivo)), antes) << arquivo.toStdString();
        return antes;
    };
    // The statement groups by the concatenated bank, agency and account and by the account's
    // texts, not by the account code. Accounts '10203-4' and '4' both give
    // "001"+"0452-1"+"10203-4" and fall into one group.
    const QByteArray retencao = mesmosBytes(
        u"RETENCAO.TXT"_s, GERA_RETENCAO, u"Retencao.txt"_s,
        u"SELECT   C.EMPRESA,   G.BALCO as cd_ContaContabil,   G.CODIGO_TCE as nu_SequencialTC,   P.foncodigo,"
        "   P.banco||P.agencia||P.conta as contaCorrente,   P.recur as descrCorrente,"
        "   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS cd_UnidadeOrcamentaria,   B.NEMPG,   A.DTLAN,"
        "   B.DATAE,   A.dtlan as DTPAG,   (C.PODER||C.ORGAO) AS ORGAO,   B.TPEM,   EXTRACT(YEAR FROM A.DTLAN) AS ANO,"
        "   EXTRACT(MONTH FROM A.DTLAN) AS MES,   EXTRACT(YEAR FROM B.DATAE) AS EXERCICIO,   SUM(A.VAREC) AS \"VAREC\" "
        "FROM   RECEIT A   INNER JOIN DESPES B     ON B.PKEMP = A.PKEMP   INNER JOIN DESFOR E     ON E.CODIF = B.CODIF"
        "   INNER JOIN DESDIS C     ON C.FICHA = B.FICHA   INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO"
        "   LEFT  JOIN DESCON P     ON P.CONTA = A.CONTA   LEFT  JOIN CONPLA_TCE G ON G.BALCO = P.BALCO_TCE "
        "WHERE   (C.EMPRESA = ? OR C.EMPRESA IS NULL) AND   (A.DTLAN >= ? AND A.DTLAN <= ?) AND   (C.EXTRA = 'N') "
        "GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13"_s,
        1);
    // Per unit: 400's two accounts of the same texts summed, its accounts without texts or not
    // registered summed, its account without chart, its account of empty code, and 401's last day
    // (its padded code summed); 402 (no creditor), 403 (creditor missing), 404 (extra-budgetary)
    // and 300 (other entity) left out; 100's.
    EXPECT_EQ(retencao.count('\n'), 2 * 4 + 2 * 1 + 1);
    // 400's amounts 1 on '10203-4' and 2 on '4' are summed into 3.00, followed by the "201303"
    // period field.
    EXPECT_TRUE(retencao.contains("0000000000000300201303"));
    // 401's 7 on '4' and 17 on the padded '4 ' of the last day are summed into 24.00. Its February
    // and April rows fall outside the range.
    EXPECT_TRUE(retencao.contains("0000000000002400201303"));
    // The statement drops the all-zero invoice number and needs a payment date in the month as
    // well as an invoice date in the month. Under DISTINCT, 400's two payments on the 31st yield
    // one line per invoice.
    const QByteArray notas = mesmosBytes(
        u"NOTAFISCAL.TXT"_s, GERA_NOTAFISCAL, u"NotaFiscal.txt"_s,
        u"SELECT DISTINCT   C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
        "   P.NEMPG, P.DTPAG, A.NOTA, EXTRACT(YEAR FROM P.DTPAG) AS ANO,   EXTRACT(MONTH FROM P.DTPAG) AS MES,"
        " A.SERIE, D.INSMF, D.NOME,   A.DTLAN, A.VALOR, E.SUBEM, E.TPEM, (C.PODER||C.ORGAO) AS ORGAO "
        "FROM   NOTA A   INNER JOIN VIEWVAPAG P  ON P.PKEMP = A.PKEMP   INNER JOIN DESPES E     ON E.PKEMP = A.PKEMP"
        "   INNER JOIN DESDIS C     ON C.FICHA = P.FICHA   INNER JOIN DESFOR D     ON D.CODIF = P.CODIF"
        "   INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO "
        "WHERE   (C.EMPRESA = ? OR C.EMPRESA IS NULL)   AND (P.DTPAG >= ? AND P.DTPAG <= ? AND P.DTPAG IS NOT NULL) "
        "  AND (A.DTLAN >= ? AND A.DTLAN <= ? AND P.DTPAG IS NOT NULL)   AND (C.EXTRA = 'N') "
        "  AND A.NOTA <> '000000000000'"_s,
        2);
    // Per unit: 400's invoices 1 and 2 on its two payment dates (the last day's two payments once),
    // 401's invoice 1 on its payment of the month; and 100's invoice of commitment 45.
    EXPECT_EQ(notas.count('\n'), 2 * 5 + 1);
}
