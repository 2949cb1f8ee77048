// EMPENHO.TXT against records written out by hand from the 540-character layout.
#include "generation_fixture.h"
#include "casos_de_valor.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const QString kCpf = u"11144477735"_s;          // valid CPF
const QString kCnpj = u"11.222.333/0001-81"_s;  // valid CNPJ

QString descricao(const QString &s) { return s.leftJustified(255); }

} // namespace

class Empenho : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '01', '01', '020101', 'GABINETE', 45)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '01', '02', '020102', 'SEM CODIGO', NULL)"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA)"
            " VALUES (10, 1, '2', '01', '020101', '04', '122', '0001', '2005', '33903999', '100', 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA)"
            " VALUES (11, 1, '2', '01', '020102', '10', '301', '0012', '0012', '44905200', '201', 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA)"
            " VALUES (12, 1, '2', '01', '020101', '04', '122', '0001', '1003', '33903000', '100', 'S')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA)"
            " VALUES (13, 2, '2', '01', '020101', '04', '122', '0001', '1003', '33903000', '100', 'N')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'José Açúcar', '111.444.777-35')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'EMPRESA XYZ LTDA', '11.222.333/0001-81')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (3, 'SEM DOCUMENTO', '123')"_s,
            u"INSERT INTO CADCONV (CONVENIO, NUMCONV) VALUES (7, 'CV-12/2013')"_s,
            u"INSERT INTO CONTRATOS (CODIGO) VALUES ('C001')"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC) VALUES (1, '0015/2013')"_s,
            u"INSERT INTO CADLICITACAO (PROCLIC) VALUES ('0099/2013')"_s,
        });
        abre();
    }

    void empenho(int pk, int nempg, int ficha, int codif, const QString &data, const QString &valor,
                 const QString &tpem, const QString &proclic = QString(), const QString &contrato = QString(),
                 const QString &convenio = u"NULL"_s, const QString &produ = u"'MATERIAL'"_s)
    {
        banco->exec(u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, TPEM, PROCLIC, CONTRATO, CONVENIO)"
                    " VALUES (%1, %2, %3, %4, '%5', %6, %7, '%8', %9, %10, %11)"_s
                        .arg(pk).arg(nempg).arg(ficha).arg(codif).arg(data, valor, produ, tpem)
                        .arg(proclic.isNull() ? u"NULL"_s : u"'"_s + proclic + u"'"_s)
                        .arg(contrato.isNull() ? u"NULL"_s : u"'"_s + contrato + u"'"_s)
                        .arg(convenio));
    }
};

TEST_F(Empenho, LinhasDeTodosOsCamposEVerificacoes)
{
    empenho(1, 101, 10, 1, u"2013-03-05"_s, u"1234.5"_s, u"OR"_s, u"0015/2013"_s, u"C001"_s, u"7"_s,
            u"'Compra de \"material\" - escritório\r\nlinha 2'"_s);
    empenho(2, 102, 11, 2, u"2013-03-31"_s, u"2.675"_s, u"GL"_s, u"0099/2013"_s);
    empenho(3, 103, 10, 3, u"2013-03-10"_s, u"10"_s, u"ES"_s, u"7777"_s, u"C999"_s);
    empenho(4, 104, 10, 1, u"2013-03-11"_s, u"-50"_s, u"OR"_s);   // reversal: not here
    empenho(5, 105, 12, 1, u"2013-03-11"_s, u"50"_s, u"OR"_s);    // extra-budgetary
    empenho(6, 106, 10, 1, u"2013-02-28"_s, u"50"_s, u"OR"_s);    // other month
    empenho(7, 107, 13, 1, u"2013-03-11"_s, u"50"_s, u"OR"_s);    // other entity
    executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});

    const QStringList l = linhas(u"Empenho.txt"_s);
    ASSERT_EQ(l.size(), 3);
    const QString linha1 = campos({u"0123"_s, u"  45"_s, u"       101"_s, u"0015/2013"_s.leftJustified(36), u"2013"_s,
                                   u"2"_s, u"2005"_s, u" 100"_s, QString(14, u' '), u"33903999"_s,
                                   u"0000000000123450"_s, descricao(u"COMPRA DE MATERIAL ESCRITORIOLINHA 2"_s),
                                   u"3"_s, u"05032013"_s, QString(16, u' '), u"JOSE ACUCAR"_s.leftJustified(50),
                                   u"201303"_s, u"11144477735   "_s, u"1"_s, u" 201"_s, QString(16, u' '), u"0"_s,
                                   u"04"_s, u" 122"_s, u"0001"_s, u"N"_s, u"S"_s, u"CV122013"_s.leftJustified(16),
                                   QString(16, u' '), u"S"_s, u"N"_s, QString(16, u' '), u"0"_s});
    EXPECT_EQ(l[0], linha1);
    // Unit without court code: first four characters of the local code. Action type 3 for "0012".
    const QString linha2 = campos({u"0123"_s, u"0201"_s, u"       102"_s, u"0099/2013"_s.leftJustified(36), u"2013"_s,
                                   u"3"_s, u"0012"_s, u" 201"_s, QString(14, u' '), u"44905200"_s,
                                   u"0000000000000268"_s, descricao(u"MATERIAL"_s), u"2"_s, u"31032013"_s,
                                   QString(16, u' '), u"EMPRESA XYZ LTDA"_s.leftJustified(50), u"201303"_s,
                                   u"11222333000181"_s, u"2"_s, u" 201"_s, QString(16, u' '), u"0"_s, u"10"_s,
                                   u" 301"_s, u"0012"_s, u"N"_s, u"S"_s, QString(16, u' '), QString(16, u' '),
                                   u"N"_s, u"N"_s, QString(16, u' '), u"0"_s});
    EXPECT_EQ(l[1], linha2);
    EXPECT_EQ(l[2].mid(360, 1), u"1"_s);  // "ES" and any other type
    for (const QString &s : l)
        EXPECT_EQ(s.size(), 540);

    QStringList erros;
    for (const ErroRegistrado &e : g->log().erros())
        erros << QString::number(e.SEQ) + u"|"_s + e.ID + u"|"_s + e.ERRO + u"|"_s + e.SOLUCAO;
    EXPECT_EQ(erros, QStringList({
                         u"26|3|CPF/CNPJ INVALIDO (COD. 3)|INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" "_s,
                         u"26|COD. C999 - EMP. 103|NUMERO DO CONTRATO NAO ENCONTRADO (COD. C999 - EMP. 103)|INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"CONTRATOS\" "_s,
                         u"26|COD. 7777 - EMP. 103|NUMERO DA LICITACAO NAO ENCONTRADO (COD. 7777 - EMP. 103)|INFORME NO MODULO COMPRAS MENU \"LICITACOES\""_s,
                     }));
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
    EXPECT_EQ(g->arquivos().last().status, u"COM ERROS!"_s);
    EXPECT_EQ(g->arquivos().last().registros, u"3"_s);
}

TEST_F(Empenho, SemNumeroDeLicitacaoQuandoMarcado)
{
    empenho(1, 101, 10, 1, u"2013-03-05"_s, u"10"_s, u"OR"_s, u"7777"_s);
    g->entradas.chLicitacao = true;
    executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});
    const QStringList l = linhas(u"Empenho.txt"_s);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].mid(18, 36), QString(36, u' '));
    EXPECT_EQ(l[0].mid(488, 1), u"N"_s);
    EXPECT_TRUE(g->log().vazio());
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

TEST_F(Empenho, MesmoCredorInvalidoEmVariosEmpenhosRegistraUmaVez)
{
    empenho(1, 101, 10, 3, u"2013-03-05"_s, u"10"_s, u"OR"_s);
    empenho(2, 102, 10, 3, u"2013-03-06"_s, u"10"_s, u"OR"_s);
    executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});
    EXPECT_EQ(linhas(u"Empenho.txt"_s).size(), 2);
    EXPECT_EQ(g->log().erros().size(), 1);
}

TEST_F(Empenho, MesSemEmpenhosPositivosNaoDeixaArquivo)
{
    empenho(1, 101, 10, 1, u"2013-03-05"_s, u"-10"_s, u"OR"_s);
    executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Empenho.txt"_s)));
    EXPECT_EQ(g->arquivos().last().estado, u"3"_s);
}

// Amounts exactly as the column holds them (scale 3, up to 18 digits): only commitments above zero
// go to this file. The value one digit too long is logged with the commitment's key.
TEST_F(Empenho, ValoresExatosNoLimiteDoCampo)
{
    banco->exec(u"ALTER TABLE DESPES ALTER VADEM TYPE NUMERIC(18,3)"_s);
    empenho(1, 101, 10, 1, u"2013-03-05"_s, u"10"_s, u"OR"_s);
    confereCasosDeValor(
        *g, true, [&](const QString &v) { banco->exec(u"UPDATE DESPES SET VADEM = "_s + v + u" WHERE PKEMP = 1"_s); },
        [&] {
            executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});
            const QStringList l = linhas(u"Empenho.txt"_s);
            EXPECT_EQ(l.size(), 1);
            EXPECT_EQ(l.value(0).size(), 540);
            return l.value(0).mid(89, 16);
        });
    const ErroRegistrado &e = g->log().erros().last();
    EXPECT_EQ(e.SEQ, 0);
    EXPECT_EQ(e.TIPO, u"Empenho.txt"_s);
    EXPECT_EQ(e.ID, u"0123/101/2013"_s);
    EXPECT_EQ(e.ERRO, u"VALOR 100.000.000.000.000,00 NAO CABE NO CAMPO DAS POSICOES 90 A 105 (LINHA 1); O ARQUIVO TRAZ "
                      "0000000000000000"_s);
    EXPECT_EQ(e.SOLUCAO, u"O CAMPO COMPORTA NO MAXIMO 16 DIGITOS COM OS CENTAVOS; CONFIRA O VALOR NO SISTEMA"_s);
}

// A character outside the BMP (an emoji typed in the suite) is one character of its field and one
// "?" in the file: in an X field, a T field and the description cut by LIMPA_TEXTO, every line
// keeps its 540 characters.
TEST_F(Empenho, CaracterForaDoBmpOcupaUmaPosicao)
{
    const QString emoji = QString::fromUtf16(u"\U0001F600");
    banco->exec(u"UPDATE DESFOR SET NOME = ? WHERE CODIF = 1"_s, {u"Jos"_s + emoji + u"é Açúcar"_s});
    empenho(1, 101, 10, 1, u"2013-03-05"_s, u"10"_s, u"OR"_s);
    empenho(2, 102, 10, 1, u"2013-03-06"_s, u"20"_s, u"OR"_s);
    banco->exec(u"UPDATE DESPES SET PROCLIC = ?, PRODU = ? WHERE PKEMP = 1"_s,
                {u"P"_s + emoji + u"-1"_s, u"a"_s + emoji + QString(300, u'b')});
    executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});

    QFile f(caminhoSaida(u"Empenho.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> l = f.readAll().split('\n');
    ASSERT_EQ(l.size(), 3);  // two records and what follows the last CR LF
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(l[i].size(), 541) << "linha " << i + 1;  // 540 and the CR
    EXPECT_EQ(l[0].mid(18, 36), "P?-1" + QByteArray(32, ' '));
    EXPECT_EQ(l[0].mid(105, 255), "A?" + QByteArray(248, 'B') + QByteArray(5, ' '));
    EXPECT_EQ(l[0].mid(385, 50), "JOS?E ACUCAR" + QByteArray(38, ' '));
    EXPECT_EQ(l[1].mid(385, 50), "JOS?E ACUCAR" + QByteArray(38, ' '));
    EXPECT_EQ(l[0].mid(435, 6), "201303");
}
