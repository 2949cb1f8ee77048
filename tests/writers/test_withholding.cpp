// RETENCAO.TXT, NOTAFISCAL.TXT, FISCAL.TXT and DOCDIVER.TXT against records written out by hand
// from their layouts.
#include "generation_fixture.h"
#include "plano_contas_teste.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const QString kZ10 = u"         0"_s;
const QString kOrgao = u" 205"_s;

QString brancos(int n) { return QString(n, u' '); }

} // namespace

class Retencoes : public GeracaoTeste {
protected:
    void SetUp() override
    {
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
    gravaPlanoDeContas(banco->dataFolder, {{u"2.1.8.8.1.01"_s, u"31"_s, QString()}});
    executaSomente({u"RETENCAO.TXT"_s}, {GERA_RETENCAO});

    auto linha = [](const QString &nempg, const QString &exercicio, const QString &data, const QString &conta,
                    const QString &valor, const QString &corrente) {
        return campos({u"0123"_s, u"  77"_s, nempg, u"2013"_s, exercicio, data, conta.leftJustified(34), valor,
                       u"201303"_s, kOrgao, kZ10, corrente.leftJustified(30)});
    };
    QStringList l = linhas(u"Retencao.txt"_s);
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
    EXPECT_EQ(l[4], linha(u"        46"_s, u"2013"_s, u"21032013"_s, QString(), u"0000000000000400"_s, QString()));
    EXPECT_EQ(l[0].size(), 134);

    // Two withholdings on accounts without court code: one log entry.
    ASSERT_EQ(g->log().erros().size(), 1);
    EXPECT_EQ(g->log().erros()[0].SEQ, 3);
    EXPECT_EQ(g->log().erros()[0].TIPO, u"Retencao.txt"_s);
    EXPECT_EQ(g->log().erros()[0].ID, u"VAZIO"_s);
    EXPECT_EQ(g->log().erros()[0].ERRO, u"Código do Plano não foi Parametrizado, Verifique! "_s);
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
}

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

    auto linha = [](const QString &nempg, const QString &pagamento, const QString &nota, const QString &serie,
                    const QString &doc, const QString &nome, const QString &tipo, const QString &data,
                    const QString &valor) {
        return campos({u"0123"_s, u"  77"_s, nempg, pagamento, nota, u"2013"_s, serie, brancos(3), doc,
                       nome.leftJustified(50), tipo, data, valor, brancos(16), brancos(120), u"201303"_s, kOrgao,
                       kZ10});
    };
    const QString alfa = u"CONSTRUTORA ALFA"_s, cnpj = u"11222333000181"_s;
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
    EXPECT_EQ(l.value(0).size(), 100);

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
    QFile antigo(caminhoSaida(u"DocDiver.txt"_s));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo\r\n");
    antigo.close();
    executaSomente({u"DOCDIVER.TXT"_s}, {GERA_DOCDIVER});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"DocDiver.txt"_s)));
    ASSERT_EQ(g->arquivos().size(), 1);
    EXPECT_EQ(g->arquivos()[0].estado, u"3"_s);
}
