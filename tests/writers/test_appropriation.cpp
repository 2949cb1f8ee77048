// DOTACAO.TXT and ALTORC.TXT against records written out by hand from the court layout: which
// allocations each month sends (insertion date), summing per classification, and the alteration
// type table.
#include "generation_fixture.h"
#include "casos_de_valor.h"
#include "writers/writers.h"

#include <QFile>
#include <QMap>

using namespace Qt::StringLiterals;

namespace {

// One expense allocation of body 2.05; `dt` and `especial` are SQL literals (NULL allowed).
QString ficha(int n, int empresa, const QString &codlo, const QString &funcao, const QString &subfuncao,
              const QString &programa, const QString &projativ, const QString &catec, const QString &fonte,
              const QString &dotac, const QString &extra, const QString &dt, const QString &especial = u"'N'"_s)
{
    return u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC,"
           " FONCODIGO, DOTAC, EXTRA, DT_INSERIR, ESPECIAL) VALUES (%1, %2, '2', '05', '%3', '%4', '%5', '%6', '%7',"
           " '%8', '%9', %10, '%11', %12, %13)"_s.arg(QString::number(n), QString::number(empresa), codlo, funcao,
                                                     subfuncao, programa, projativ, catec, fonte)
        .arg(dotac, extra, dt, especial);
}

} // namespace

class Dotacao : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '01', '020501', 'VIAS', 77)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '02', '020502', 'PRACAS', NULL)"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1023', 'CONSTRUCAO', '1')"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2005', 'MANUTENCAO', '2')"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('0012', 'ENCARGOS', '4')"_s,
            // Inserted in March, same classification: one line, appropriations summed.
            ficha(1, 1, u"020501"_s, u"04"_s, u"122"_s, u"0001"_s, u"2005"_s, u"3.3.90.39.00"_s, u"0100"_s, u"1000.50"_s, u"N"_s, u"'2013-03-10'"_s),
            ficha(2, 1, u"020501"_s, u"04"_s, u"122"_s, u"0001"_s, u"2005"_s, u"3.3.90.39.00"_s, u"0100"_s, u"500.25"_s, u"N"_s, u"'2013-03-20'"_s),
            // Without insertion date: only January sends it.
            ficha(3, 1, u"020502"_s, u"04"_s, u"122"_s, u"0001"_s, u"0012"_s, u"3.1.90.11.00"_s, u"0100"_s, u"200.00"_s, u"N"_s, u"NULL"_s),
            // Inserted in February: neither January nor March.
            ficha(4, 1, u"020501"_s, u"04"_s, u"122"_s, u"0001"_s, u"2005"_s, u"3.3.90.30.00"_s, u"0100"_s, u"50.00"_s, u"N"_s, u"'2013-02-15'"_s),
            // Extra-budgetary, or of another entity: never.
            ficha(5, 1, u"020501"_s, u"04"_s, u"122"_s, u"0001"_s, u"2005"_s, u"3.3.90.36.00"_s, u"0100"_s, u"70.00"_s, u"S"_s, u"'2013-03-11'"_s),
            ficha(6, 2, u"020501"_s, u"04"_s, u"122"_s, u"0001"_s, u"2005"_s, u"3.3.90.39.00"_s, u"0100"_s, u"80.00"_s, u"N"_s, u"'2013-03-12'"_s),
            // Inserted in January.
            ficha(7, 1, u"020501"_s, u"10"_s, u"301"_s, u"0002"_s, u"1023"_s, u"319011"_s, u"0200"_s, u"300.00"_s, u"N"_s, u"'2013-01-20'"_s),
        });
        abre();
    }
};

TEST_F(Dotacao, MesComumEnviaSoAsFichasInseridasNoMesSomadasPorClassificacao)
{
    executaSomente({u"DOTACAO.TXT"_s}, {GERA_DOTACAO});
    const QStringList l = linhas(u"Dotacao.txt"_s);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0], campos({u"0123"_s, u"33903900"_s, u"  77"_s, u"2013"_s, u"2"_s, u"2005"_s, u"0100"_s, u"04"_s,
                            u" 122"_s, u"0001"_s, u"0000000000150075"_s, u"1"_s, u"000000"_s, u"000000"_s, u" 205"_s}));
    EXPECT_EQ(l[0].size(), 72);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
    EXPECT_TRUE(g->log().vazio());
}

TEST_F(Dotacao, JaneiroEnviaAsFichasAteOFimDoMesEAsSemDataDeInsercao)
{
    g->entradas.cboMes = 0;
    executaSomente({u"DOTACAO.TXT"_s}, {GERA_DOTACAO});
    QStringList l = linhas(u"Dotacao.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), 2);
    // A nature shorter than eight digits is right-aligned.
    EXPECT_EQ(l[0], campos({u"0123"_s, u"  319011"_s, u"  77"_s, u"2013"_s, u"1"_s, u"1023"_s, u"0200"_s, u"10"_s,
                            u" 301"_s, u"0002"_s, u"0000000000030000"_s, u"1"_s, u"000000"_s, u"000000"_s, u" 205"_s}));
    // Unit without court code: the first four characters of the local code; type 4 is sent as 3.
    EXPECT_EQ(l[1], campos({u"0123"_s, u"31901100"_s, u"0205"_s, u"2013"_s, u"3"_s, u"0012"_s, u"0100"_s, u"04"_s,
                            u" 122"_s, u"0001"_s, u"0000000000020000"_s, u"1"_s, u"000000"_s, u"000000"_s, u" 205"_s}));
}

TEST_F(Dotacao, MesSemFichasNovasNaoDeixaArquivo)
{
    g->entradas.cboMes = 3;  // April
    executaSomente({u"DOTACAO.TXT"_s}, {GERA_DOTACAO});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Dotacao.txt"_s)));
    EXPECT_EQ(g->arquivos().last().estado, u"3"_s);
}

class AlteracaoOrcamentaria : public Dotacao {
protected:
    void SetUp() override
    {
        Dotacao::SetUp();
        banco->execAll({
            // Allocations opened by the alteration: no appropriation, special (or unknown) kind.
            ficha(8, 1, u"020502"_s, u"04"_s, u"122"_s, u"0001"_s, u"0012"_s, u"4.4.90.52.00"_s, u"0100"_s, u"0"_s, u"N"_s, u"NULL"_s, u"'S'"_s),
            ficha(9, 1, u"020502"_s, u"04"_s, u"122"_s, u"0001"_s, u"0012"_s, u"4.4.90.51.00"_s, u"0100"_s, u"0"_s, u"N"_s, u"NULL"_s, u"NULL"_s),
            // With appropriation though marked special: an ordinary allocation.
            ficha(10, 1, u"020501"_s, u"04"_s, u"122"_s, u"0001"_s, u"2005"_s, u"3.3.90.14.00"_s, u"0100"_s, u"100"_s, u"N"_s, u"NULL"_s, u"'S'"_s),
            u"INSERT INTO CADDECRETO (DECRETO, DTLAN, HISTORICO) VALUES ('123/2013', '2013-03-05',"
            " 'Abre crédito suplementar' || ASCII_CHAR(13) || ASCII_CHAR(10) || '\"especial\" - art. 7')"_s,
            u"INSERT INTO CADDECRETO (DECRETO, DTLAN, HISTORICO) VALUES ('77', NULL, NULL)"_s,
        });
    }
    void alteracao(int ficha, const QString &ie, const QString &decreto, int dia, const QString &valor,
                   int mes = 3)
    {
        banco->exec(u"INSERT INTO DESALD (FICHA, IE, DECRETO, DTLAN, VALOR) VALUES (?, ?, ?, ?, ?)"_s,
                    {ficha, ie, decreto, QDate(2013, mes, dia), valor.toDouble()});
    }
};

TEST_F(AlteracaoOrcamentaria, RegistroCompletoDeUmaReducao)
{
    alteracao(1, u"1"_s, u"123/2013"_s, 6, u"-1500.00"_s);
    alteracao(7, u"2"_s, u"77"_s, 7, u"40.00"_s);
    executaSomente({u"ALTORC.TXT"_s}, {GERA_ALTORC});
    QStringList l = linhas(u"AltOrc.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1], campos({u"0123"_s, u"2005"_s, u"2"_s, u"1"_s, u"19"_s, u"         1232013"_s, u"  77"_s,
                            u"33903900"_s, u"0100"_s, u"04"_s, u"2013"_s, u" 122"_s, u"0001"_s, u"06032013"_s,
                            u"0000000000150000"_s, u"201303"_s, u"05032013"_s,
                            u"ABRE CREDITO SUPLEMENTARESPECIAL ART. 7"_s.leftJustified(100), u"1232013   "_s,
                            u"06032013"_s, u" 205"_s, u"05032013"_s}));
    // Decree without date or text: blank dates and text.
    EXPECT_EQ(l[0], campos({u"0123"_s, u"1023"_s, u"1"_s, u"1"_s, u" 9"_s, u"              77"_s, u"  77"_s,
                            u"  319011"_s, u"0200"_s, u"10"_s, u"2013"_s, u" 301"_s, u"0002"_s, u"07032013"_s,
                            u"0000000000004000"_s, u"201303"_s, u"        "_s, QString(100, u' '), u"77        "_s,
                            u"07032013"_s, u" 205"_s, u"        "_s}));
    EXPECT_EQ(l[0].size(), 226);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

TEST_F(AlteracaoOrcamentaria, TipoDeAlteracaoAcaoEValorAbsoluto)
{
    struct Caso {
        int ficha;
        const char *ie;
        const char *valor;
        const char *tipo;
        const char *acao;
        const char *montante;
    };
    // One alteration per day of March, so each line is found by its alteration date.
    const QMap<int, Caso> casos = {
        {6, {1, "1", "-1500.00", "19", "2", "0000000000150000"}},
        {7, {1, "1", "300.00", " 6", "2", "0000000000030000"}},
        {8, {1, "1", "0", "19", "2", "0000000000000000"}},
        {9, {8, "1", "250.00", " 4", "3", "0000000000025000"}},
        {10, {8, "1", "-10.00", "19", "3", "0000000000001000"}},
        {11, {8, "2", "40.00", " 7", "3", "0000000000004000"}},
        {12, {1, "2", "40.00", " 9", "2", "0000000000004000"}},
        {13, {8, "3", "40.00", "10", "3", "0000000000004000"}},
        {14, {1, "3", "40.00", "12", "2", "0000000000004000"}},
        {15, {8, "4", "40.00", "13", "3", "0000000000004000"}},
        {16, {1, "4", "40.00", "15", "2", "0000000000004000"}},
        {17, {8, "5", "40.00", "12", "3", "0000000000004000"}},
        {18, {1, "5", "40.00", "12", "2", "0000000000004000"}},
        {19, {1, "9", "40.00", "  ", "2", "0000000000004000"}},
        {20, {7, "2", "40.00", " 9", "1", "0000000000004000"}},
        {21, {9, "2", "40.00", " 7", "3", "0000000000004000"}},
        {22, {10, "2", "40.00", " 9", "2", "0000000000004000"}},
    };
    for (auto it = casos.cbegin(); it != casos.cend(); ++it)
        alteracao(it->ficha, QString::fromLatin1(it->ie), u"123/2013"_s, it.key(), QString::fromLatin1(it->valor));
    // Outside the month, and on another entity's allocation: not sent.
    alteracao(1, u"2"_s, u"123/2013"_s, 27, u"40.00"_s, 2);
    alteracao(6, u"2"_s, u"123/2013"_s, 23, u"40.00"_s);

    executaSomente({u"ALTORC.TXT"_s}, {GERA_ALTORC});
    const QStringList l = linhas(u"AltOrc.txt"_s);
    ASSERT_EQ(l.size(), casos.size());
    for (const QString &linha : l) {
        const int dia = linha.mid(58, 2).toInt();
        ASSERT_TRUE(casos.contains(dia)) << linha.toStdString();
        const Caso &c = casos[dia];
        SCOPED_TRACE("dia " + std::to_string(dia));
        EXPECT_EQ(linha.mid(8, 1), QString::fromLatin1(c.acao));
        EXPECT_EQ(linha.mid(10, 2), QString::fromLatin1(c.tipo));
        EXPECT_EQ(linha.mid(66, 16), QString::fromLatin1(c.montante));
    }
}

// Amounts exactly as the column holds them (scale 3, up to 18 digits), negatives and zero included.
TEST_F(Dotacao, ValoresExatosNoLimiteDoCampo)
{
    banco->exec(u"ALTER TABLE DESDIS ALTER DOTAC TYPE NUMERIC(18,3)"_s);
    banco->exec(u"UPDATE DESDIS SET DOTAC = 0 WHERE FICHA = 2"_s);
    confereCasosDeValor(
        *g, false, [&](const QString &v) { banco->exec(u"UPDATE DESDIS SET DOTAC = "_s + v + u" WHERE FICHA = 1"_s); },
        [&] {
            executaSomente({u"DOTACAO.TXT"_s}, {GERA_DOTACAO});
            const QStringList l = linhas(u"Dotacao.txt"_s);
            EXPECT_EQ(l.size(), 1);
            EXPECT_EQ(l.value(0).size(), 72);
            return l.value(0).mid(39, 16);
        });
}
