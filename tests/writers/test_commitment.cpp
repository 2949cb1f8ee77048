// EMPENHO.TXT against records written out by hand from the 540-character layout.
#include "generation_fixture.h"
#include "casos_de_valor.h"
#include "writers/writers.h"

#include <QFile>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

const QString kCpf = u"11144477735"_s;          // valid CPF
const QString kCnpj = u"11.222.333/0001-81"_s;  // valid CNPJ

// Pads to 255 characters, the width of the description field (indices 105 to 359 of a record).
QString descricao(const QString &s) { return s.leftJustified(255); }

} // namespace

// Two units share organ 01: 020101 has court code 45 and 020102 has none. Allocations 10 and 11
// are budgetary for entity 1, 12 is extra-budgetary and 13 belongs to entity 2. Creditor 1 has a
// CPF, 2 has a CNPJ and 3 has an invalid document. Bidding codes exist in both CADLIC and
// CADLICITACAO.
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

    // Builds the INSERT by text substitution. data and tpem are quoted here, while valor, produ
    // and convenio go in raw, so callers pass produ already quoted and convenio as a number or
    // NULL. A null proclic or contrato becomes NULL, and any other value is quoted.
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
    // The description keeps its double quotes by SQL escaping only. In the file, the quotes and
    // the hyphen are dropped and CR LF is removed without a space, so "ESCRITORIO" and "LINHA" run
    // together.
    empenho(1, 101, 10, 1, u"2013-03-05"_s, u"1234.5"_s, u"OR"_s, u"0015/2013"_s, u"C001"_s, u"7"_s,
            u"'Compra de \"material\" - escritório\r\nlinha 2'"_s);
    // 2.675 is written as 268 cents, rounded up at the third decimal. Its bidding code exists only
    // in CADLICITACAO, and no error is expected for it.
    empenho(2, 102, 11, 2, u"2013-03-31"_s, u"2.675"_s, u"GL"_s, u"0099/2013"_s);
    // Creditor 3, contract C999 and bidding 7777 each give exactly one logged error, and the line
    // is still written.
    empenho(3, 103, 10, 3, u"2013-03-10"_s, u"10"_s, u"ES"_s, u"7777"_s, u"C999"_s);
    empenho(4, 104, 10, 1, u"2013-03-11"_s, u"-50"_s, u"OR"_s);   // reversal: not here
    empenho(5, 105, 12, 1, u"2013-03-11"_s, u"50"_s, u"OR"_s);    // extra-budgetary
    empenho(6, 106, 10, 1, u"2013-02-28"_s, u"50"_s, u"OR"_s);    // other month
    empenho(7, 107, 13, 1, u"2013-03-11"_s, u"50"_s, u"OR"_s);    // other entity
    executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});

    const QStringList l = linhas(u"Empenho.txt"_s);
    // Commitments 4 to 7 are filtered out by sign, budget, month and entity, leaving one line each
    // for 1 to 3.
    ASSERT_EQ(l.size(), 3);
    // 1234.5 becomes the cents 123450 in 16 zero-filled digits. The date is written as DDMMYYYY
    // and then as YYYYMM. "111.444.777-35" keeps only its digits, left-aligned in 14. "CV-12/2013"
    // loses its non-alphanumerics. The field after the document is "1" here with a CPF and "2" in
    // the next line with a CNPJ.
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
    // Type "GL" is written as "2" where "OR" gives "3".
    EXPECT_EQ(l[1], linha2);
    EXPECT_EQ(l[2].mid(360, 1), u"1"_s);  // "ES" and any other type
    for (const QString &s : l)
        EXPECT_EQ(s.size(), 540);

    // Kept in logging order, unsorted. The creditor error is keyed by the creditor code. Contract
    // and bidding errors are keyed "COD. x - EMP. n" with the commitment number.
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
    // registros counts the lines written, not the commitments read.
    EXPECT_EQ(g->arquivos().last().registros, u"3"_s);
}

// With chLicitacao set, the unknown bidding code 7777 is neither written nor checked.
TEST_F(Empenho, SemNumeroDeLicitacaoQuandoMarcado)
{
    empenho(1, 101, 10, 1, u"2013-03-05"_s, u"10"_s, u"OR"_s, u"7777"_s);
    g->entradas.chLicitacao = true;
    executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});
    const QStringList l = linhas(u"Empenho.txt"_s);
    ASSERT_EQ(l.size(), 1);
    // 4 + 4 + 10 = 18: the bidding field starts at index 18 and is left blank.
    EXPECT_EQ(l[0].mid(18, 36), QString(36, u' '));
    // Index 488 holds the flag that is "S" in both records of the first test; with chLicitacao it
    // becomes "N".
    EXPECT_EQ(l[0].mid(488, 1), u"N"_s);
    EXPECT_TRUE(g->log().vazio());
    // With an empty log, the file ends in state 1 rather than 2.
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

TEST_F(Empenho, MesmoCredorInvalidoEmVariosEmpenhosRegistraUmaVez)
{
    empenho(1, 101, 10, 3, u"2013-03-05"_s, u"10"_s, u"OR"_s);
    empenho(2, 102, 10, 3, u"2013-03-06"_s, u"10"_s, u"OR"_s);
    executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});
    EXPECT_EQ(linhas(u"Empenho.txt"_s).size(), 2);
    // An invalid creditor document is logged once per creditor, however many commitments use it.
    EXPECT_EQ(g->log().erros().size(), 1);
}

TEST_F(Empenho, MesSemEmpenhosPositivosNaoDeixaArquivo)
{
    empenho(1, 101, 10, 1, u"2013-03-05"_s, u"-10"_s, u"OR"_s);
    executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});
    // A month whose only commitment is negative leaves no file and ends in state 3.
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Empenho.txt"_s)));
    EXPECT_EQ(g->arquivos().last().estado, u"3"_s);
}

// Amounts exactly as the column holds them (scale 3, up to 18 digits): only commitments above zero
// go to this file. The value one digit too long is logged with the commitment's key.
TEST_F(Empenho, ValoresExatosNoLimiteDoCampo)
{
    // Widens the column so that values with up to 18 digits at scale 3 can be stored and read back
    // exactly.
    banco->exec(u"ALTER TABLE DESPES ALTER VADEM TYPE NUMERIC(18,3)"_s);
    empenho(1, 101, 10, 1, u"2013-03-05"_s, u"10"_s, u"OR"_s);
    // The first callable sets the amount of commitment 1. The second runs the writer and returns
    // the 16-character amount field, which starts at index 89 (4+4+10+36+4+1+4+4+14+8).
    confereCasosDeValor(
        *g, true, [&](const QString &v) { banco->exec(u"UPDATE DESPES SET VADEM = "_s + v + u" WHERE PKEMP = 1"_s); },
        [&] {
            executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});
            const QStringList l = linhas(u"Empenho.txt"_s);
            EXPECT_EQ(l.size(), 1);
            EXPECT_EQ(l.value(0).size(), 540);
            return l.value(0).mid(89, 16);
        });
    // The value that does not fit is logged with SEQ 0 and an ID made of entity, commitment number
    // and year.
    const ErroRegistrado &e = g->log().erros().last();
    EXPECT_EQ(e.SEQ, 0);
    EXPECT_EQ(e.TIPO, u"Empenho.txt"_s);
    EXPECT_EQ(e.ID, u"0123/101/2013"_s);
    // 100.000.000.000.000,00 is 10^16 cents, 17 digits, one more than the field holds, so the
    // field is written as all zeros.
    EXPECT_EQ(e.ERRO, u"VALOR 100.000.000.000.000,00 NAO CABE NO CAMPO DAS POSICOES 90 A 105 (LINHA 1); O ARQUIVO TRAZ "
                      "0000000000000000"_s);
    EXPECT_EQ(e.SOLUCAO, u"O CAMPO COMPORTA NO MAXIMO 16 DIGITOS COM OS CENTAVOS; CONFIRA O VALOR NO SISTEMA"_s);
}

// A character outside the BMP (an emoji typed in the suite) is one character of its field and one
// "?" in the file: in an X field, a T field and the description cut by LIMPA_TEXTO, every line
// keeps its 540 characters.
TEST_F(Empenho, CaracterForaDoBmpOcupaUmaPosicao)
{
    // The emoji is two UTF-16 code units but must count as one position.
    const QString emoji = QString::fromUtf16(u"\U0001F600");
    banco->exec(u"UPDATE DESFOR SET NOME = ? WHERE CODIF = 1"_s, {u"Jos"_s + emoji + u"é Açúcar"_s});
    empenho(1, 101, 10, 1, u"2013-03-05"_s, u"10"_s, u"OR"_s);
    empenho(2, 102, 10, 1, u"2013-03-06"_s, u"20"_s, u"OR"_s);
    banco->exec(u"UPDATE DESPES SET PROCLIC = ?, PRODU = ? WHERE PKEMP = 1"_s,
                {u"P"_s + emoji + u"-1"_s, u"a"_s + emoji + QString(300, u'b')});
    // Both commitments share creditor 1, so its name with the emoji appears in each record.
    executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});

    QFile f(caminhoSaida(u"Empenho.txt"_s));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> l = f.readAll().split('\n');
    ASSERT_EQ(l.size(), 3);  // two records and what follows the last CR LF
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(l[i].size(), 541) << "linha " << i + 1;  // 540 and the CR
    // In the bidding field the hyphen is kept, and the emoji becomes a single "?".
    EXPECT_EQ(l[0].mid(18, 36), "P?-1" + QByteArray(32, ' '));
    // PRODU is cut to 250 characters with the emoji counted as one ("A?" plus 248 "B"), then
    // padded with 5 spaces to 255.
    EXPECT_EQ(l[0].mid(105, 255), "A?" + QByteArray(248, 'B') + QByteArray(5, ' '));
    // The 12-character name is padded to 50, so the month field that follows stays at index 435.
    EXPECT_EQ(l[0].mid(385, 50), "JOS?E ACUCAR" + QByteArray(38, ' '));
    EXPECT_EQ(l[1].mid(385, 50), "JOS?E ACUCAR" + QByteArray(38, ' '));
    EXPECT_EQ(l[0].mid(435, 6), "201303");
}

// The allocation and the creditor are hashed and equal commitment numbers ordered by key and unit;
// the statement this replaces is kept here as it was, with that order added. The contract and
// bidding codes are read once per run: each check gives what the first look-up statement gives.
TEST_F(Empenho, TabelasPequenasEmMemoriaDaoOsMesmosBytesEAsMesmasVerificacoes)
{
    // Unit code 020102 now belongs to two units, allocation 14 has a NULL entity, and creditor 4
    // repeats creditor 2's name and document.
    banco->execAll({
        // A unit code on two units, an allocation without entity, a creditor twice by its texts.
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '01', '03', '020102', 'OUTRA', 46)"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO, EXTRA)"
        " VALUES (14, NULL, NULL, '01', '020101', '04', '122', '0001', '2005', '33903999', '100', 'N')"_s,
        u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (4, 'EMPRESA XYZ LTDA', '11.222.333/0001-81')"_s,
        u"INSERT INTO CONTRATOS (CODIGO) VALUES ('C003 ')"_s,
        u"INSERT INTO CADLIC (NUMLIC, PROCLIC) VALUES (2, NULL)"_s,
        u"INSERT INTO CADLICITACAO (PROCLIC) VALUES (NULL)"_s,
    });
    // Numbers out of key order and repeated; the month's first and last day and either side;
    // other entity, extra-budgetary, no creditor; codes padded, in small letters, missing, blank.
    empenho(21, 200, 10, 1, u"2013-03-01"_s, u"10"_s, u"OR"_s, u"0015/2013 "_s, u"C001 "_s, u"7"_s, u"NULL"_s);
    // Commitments 20 and 21 share number 200, and 22 and 24 share 199. The statement orders them
    // by number, then key, then unit.
    empenho(20, 200, 11, 2, u"2013-03-31"_s, u"11"_s, u"GL"_s, u"0099/2013"_s, u"c001"_s);
    empenho(22, 199, 11, 4, u"2013-03-15"_s, u"12"_s, u"ES"_s, u"0100/2013"_s, u"C002"_s);
    empenho(23, 201, 14, 2, u"2013-03-15"_s, u"13"_s, u"OR"_s, u" "_s, u"C003"_s);
    empenho(24, 199, 10, 1, u"2013-03-15"_s, u"14"_s, u"OR"_s, u"0015/2013"_s, u" "_s);
    empenho(25, 202, 10, 1, u"2013-02-28"_s, u"15"_s, u"OR"_s);
    empenho(26, 203, 10, 1, u"2013-04-01"_s, u"16"_s, u"OR"_s);
    empenho(27, 204, 13, 1, u"2013-03-15"_s, u"17"_s, u"OR"_s);
    empenho(28, 205, 12, 1, u"2013-03-15"_s, u"18"_s, u"OR"_s);
    // A commitment without a creditor, which the inner join on DESFOR drops.
    banco->exec(u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (29, 206, 10, NULL, '2013-03-15', 19, 'OR')"_s);

    // Ignores the statement it is given and returns the fixed one below. The first run uses it,
    // and the second run, after the reset, uses the writer's own statement.
    g->trocaConsulta = [this](const Sql &) {
        return Sql{
            u"SELECT   B.EMPRESA,   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,   A.NEMPG,"
            "   A.PROCLIC AS NUMLIC,   B.PROJATIV,   B.FONCODIGO,   B.CATEC,   A.VADEM,"
            "   CAST(Substring(A.PRODU from 1 for 250) as varchar(250)) AS PRODU,   A.TPEM,   A.DATAE,   A.CONTRATO,"
            "   C.NOME,   C.INSMF,   C.CODIF,   EXTRACT(YEAR FROM A.DATAE) AS ANO,   EXTRACT(MONTH FROM A.DATAE) AS MES,"
            "   (B.PODER||B.ORGAO) AS ORGAO,   B.FUNCAO,   B.SUBFUNCAO,   B.PROGRAMA,   D.NUMCONV AS NU_CONVENIO,"
            "   '' AS NU_TERMOPARCERIA "
            "FROM   DESPES A   INNER JOIN DESDIS B ON B.FICHA = A.FICHA   INNER JOIN DESFOR C ON C.CODIF = A.CODIF"
            "   INNER JOIN TABUNIDADE U ON U.CODLO = B.CODLO   LEFT  JOIN CADCONV D    ON D.CONVENIO = A.CONVENIO "
            "WHERE   (B.EMPRESA = ? OR B.EMPRESA IS NULL)   AND (A.VADEM > 0) AND (B.EXTRA = 'N')"
            "   AND (A.DATAE >= ? AND A.DATAE <= ?) ORDER BY A.NEMPG, A.PKEMP, 2"_s,
            {g->entidade(), g->st.DataInicio, g->st.DataFim}};
    };
    executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});
    const QByteArray antes = leArquivo(caminhoSaida(u"Empenho.txt"_s));
    g->trocaConsulta = nullptr;
    executaSomente({u"EMPENHO.TXT"_s}, {GERA_EMPENHO});
    const QByteArray agora = leArquivo(caminhoSaida(u"Empenho.txt"_s));
    // 200: 21, and 20 once per unit of its allocation; 199: 22 twice the same way, and 24; 201: 23,
    // of the allocation without entity.
    EXPECT_EQ(antes.count('\n'), 7);
    // Both statements must produce the same bytes, including the unit duplicates and the
    // NULL-entity allocation.
    EXPECT_EQ(agora, antes);

    // Each code is missing exactly when the look-up statement finds no row.
    const auto achado = [this](const QString &sql, const QString &codigo) {
        QSqlQuery q(banco->db());
        q.prepare(sql);
        q.addBindValue(codigo);
        EXPECT_TRUE(q.exec());
        return q.next();
    };
    QStringList esperados, registrados;
    // Each contract code is paired with its commitment number. Whether a padded or lower-case code
    // matches is left to the database comparison, which the writer and this expectation share.
    const QList<QPair<QString, QString>> contratos = {
        {u"C001 "_s, u"200"_s}, {u"c001"_s, u"200"_s}, {u"C002"_s, u"199"_s}, {u"C003"_s, u"201"_s}, {u" "_s, u"199"_s}};
    for (const auto &[codigo, nempg] : contratos) {
        if (!achado(u"SELECT CONTRATOS.CODIGO FROM CONTRATOS WHERE CONTRATOS.CODIGO = ?"_s, codigo))
            esperados << u"NUMERO DO CONTRATO NAO ENCONTRADO (COD. "_s + codigo + u" - EMP. "_s + nempg + u")"_s;
    }
    // A bidding code is missing only when neither CADLIC nor CADLICITACAO returns a row for it.
    const QList<QPair<QString, QString>> licitacoes = {
        {u"0015/2013 "_s, u"200"_s}, {u"0099/2013"_s, u"200"_s}, {u"0100/2013"_s, u"199"_s}, {u" "_s, u"201"_s},
        {u"0015/2013"_s, u"199"_s}};
    for (const auto &[codigo, nempg] : licitacoes) {
        if (!achado(u"SELECT CADLIC.PROCLIC AS NUMLIC FROM CADLIC WHERE CADLIC.PROCLIC = ?"_s, codigo)
            && !achado(u"SELECT A.PROCLIC AS NUMLIC FROM CADLICITACAO A WHERE A.PROCLIC = ?"_s, codigo))
            esperados << u"NUMERO DA LICITACAO NAO ENCONTRADO (COD. "_s + codigo + u" - EMP. "_s + nempg + u")"_s;
    }
    // Only contract and bidding messages are compared; the writer logs each once per code and
    // commitment number, although commitment 22 yields two lines.
    for (const ErroRegistrado &e : g->log().erros()) {
        if (e.ERRO.startsWith(u"NUMERO DO"_s) || e.ERRO.startsWith(u"NUMERO DA"_s))
            registrados << e.ERRO;
    }
    esperados.sort();
    registrados.sort();
    // The small letters, the missing and the blank codes of each kind.
    EXPECT_EQ(esperados.size(), 5);
    EXPECT_EQ(registrados, esperados);
}
