// Field and text helpers: every expected text here is written by hand from the field rules, since
// these helpers decide the bytes of every court-file record.
#include "common/funcoes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

struct TextCase {
    const char *name;
    std::function<QString()> actual;
    QString expected;
};

struct BoolCase {
    const char *name;
    std::function<bool()> actual;
    bool expected;
};

void runTable(const std::vector<TextCase> &cases)
{
    for (const TextCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual(), c.expected);
    }
}

void runTable(const std::vector<BoolCase> &cases)
{
    for (const BoolCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual(), c.expected);
    }
}

} // namespace

TEST(Funcoes, FixedWidthFieldsCutAndFillOnTheRightSides)
{
    runTable({
        {"COMPLETA_DIREITA cuts long text", [] { return COMPLETA_DIREITA(4, u"ABCDEF"_s); }, u"ABCD"_s},
        {"COMPLETA_DIREITA fills on the right", [] { return COMPLETA_DIREITA(4, u"AB"_s); }, u"AB  "_s},
        {"COMPLETA_DIREITA exact width", [] { return COMPLETA_DIREITA(2, u"AB"_s); }, u"AB"_s},
        {"COMPLETA_DIREITA of empty", [] { return COMPLETA_DIREITA(3, QString()); }, u"   "_s},
        {"COMPLETA_ESQUERDA cuts keeping the start", [] { return COMPLETA_ESQUERDA(3, u"ABCDE"_s); }, u"ABC"_s},
        {"COMPLETA_ESQUERDA fills on the left", [] { return COMPLETA_ESQUERDA(4, u"AB"_s); }, u"  AB"_s},
        {"NUMERO_ESQUERDA keeps first digits", [] { return NUMERO_ESQUERDA(u"12.345"_s, 4); }, u"1234"_s},
        {"NUMERO_ESQUERDA right-aligns in blanks", [] { return NUMERO_ESQUERDA(u"7"_s, 4); }, u"   7"_s},
        {"NUMERO_ESQUERDA drops letters", [] { return NUMERO_ESQUERDA(u"A1B2"_s, 3); }, u" 12"_s},
        {"ZEROS_ESQUERDA keeps last digits", [] { return ZEROS_ESQUERDA(u"12.345"_s, 4); }, u"2345"_s},
        {"ZEROS_ESQUERDA of empty", [] { return ZEROS_ESQUERDA(QString(), 3); }, u"000"_s},
        {"ZEROS_ESQUERDA fills zeros", [] { return ZEROS_ESQUERDA(u"ab-12"_s, 5); }, u"00012"_s},
        {"VALOR_ZEROS negative", [] { return VALOR_ZEROS(u"-1.234,50"_s, 16); }, u"-000000000123450"_s},
        {"VALOR_ZEROS positive", [] { return VALOR_ZEROS(u"1.234,50"_s, 16); }, u"0000000000123450"_s},
        {"VALOR_ZEROS drops blanks", [] { return VALOR_ZEROS(u" 12 ,3"_s, 6); }, u"000123"_s},
        {"VALOR_ZEROS keeps last digits", [] { return VALOR_ZEROS(u"123456,78"_s, 4); }, u"5678"_s},
        {"ZEROS_INTEIRO fills", [] { return ZEROS_INTEIRO(42, 5); }, u"00042"_s},
        {"ZEROS_INTEIRO keeps last digits", [] { return ZEROS_INTEIRO(123456, 4); }, u"3456"_s},
        {"ZEROS_INTEIRO of zero", [] { return ZEROS_INTEIRO(0, 2); }, u"00"_s},
        {"ALINHA_DIREITA fills", [] { return ALINHA_DIREITA(u"AB"_s, 5); }, u"   AB"_s},
        {"ALINHA_DIREITA keeps last chars", [] { return ALINHA_DIREITA(u"ABCDE"_s, 3); }, u"CDE"_s},
        {"DIREITA last chars", [] { return DIREITA(u"ABCDE"_s, 2); }, u"DE"_s},
        {"DIREITA short text is itself", [] { return DIREITA(u"AB"_s, 5); }, u"AB"_s},
        {"REPETE", [] { return REPETE(3, u'*'); }, u"***"_s},
        {"REPETE zero", [] { return REPETE(0, u'*'); }, QString()},
        {"REPETE negative", [] { return REPETE(-2, u'*'); }, QString()},
        {"ESPACOS", [] { return ESPACOS(2); }, u"  "_s},
        {"ESPACOS negative", [] { return ESPACOS(-1); }, QString()},
    });
}

TEST(Funcoes, FormataValorRoundsHalfAwayFromZeroOnTheDecimalValue)
{
    struct Case {
        const char *name;
        int decimals;
        double x;
        QString expected;
    };
    const Case cases[] = {
        {"two decimals filled", 2, 1234.5, u"1234,50"_s},
        {"no decimals", 0, 7, u"7"_s},
        {"NUMERIC 2.675 read one step up", 2, 2.6750000000000003, u"2,68"_s},
        {"2.675 nearest double (just below)", 2, 2.675, u"2,68"_s},
        {"half of a cent", 2, 0.125, u"0,13"_s},
        {"1.005 stored below the half", 2, 1.005, u"1,01"_s},
        {"0.285 stored below the half", 2, 0.285, u"0,29"_s},
        {"8.345 stored above the half", 2, 8.345, u"8,35"_s},
        {"negative half away from zero", 2, -0.005, u"-0,01"_s},
        {"negative half", 2, -2.675, u"-2,68"_s},
        {"plain negative", 2, -12.3, u"-12,30"_s},
        {"below half rounds down", 2, 2.67499999999, u"2,67"_s},
        {"rounds to zero without sign", 2, -0.004, u"0,00"_s},
        {"negative zero", 2, -0.0, u"0,00"_s},
        {"zero", 2, 0.0, u"0,00"_s},
        {"carry through nines", 2, 999.995, u"1000,00"_s},
        {"carry into a new digit", 0, 9.5, u"10"_s},
        {"no decimals half", 0, 2.5, u"3"_s},
        {"no decimals negative half", 0, -2.5, u"-3"_s},
        {"millions", 2, 1234567.895, u"1234567,90"_s},
        {"hundred millions", 2, 98765432.105, u"98765432,11"_s},
        {"no grouping", 2, 1234567890.12, u"1234567890,12"_s},
        {"four decimals", 4, 0.00005, u"0,0001"_s},
        {"small below one", 2, 0.07, u"0,07"_s},
        {"trillions keep their cents", 2, 12345678901234.56, u"12345678901234,56"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FORMATA_VALOR(c.decimals, c.x), c.expected);
    }
}

TEST(Funcoes, FormataValorOfSumsOfManyCents)
{
    struct Case {
        const char *name;
        double step;
        int count;
        QString expected;
    };
    // Repeated addition drifts in the last binary digits; the decimal sum decides the rounding.
    const Case cases[] = {
        {"ten thousand cents", 0.01, 10000, u"100,00"_s},
        {"eleven half cents (0.055)", 0.005, 11, u"0,06"_s},
        {"thirteen half cents (0.065)", 0.005, 13, u"0,07"_s},
        {"negative thirteen half cents", -0.005, 13, u"-0,07"_s},
        {"125 thousandths (0.125)", 0.001, 125, u"0,13"_s},
        {"a thousand 0.015", 0.015, 1000, u"15,00"_s},
        {"tenths", 0.1, 3, u"0,30"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        double sum = 0;
        for (int i = 0; i < c.count; ++i)
            sum += c.step;
        EXPECT_EQ(FORMATA_VALOR(2, sum), c.expected);
    }
}

TEST(Funcoes, StandardAmountField)
{
    runTable({
        {"positive", [] { return VALOR_ZEROS(FORMATA_VALOR(2, 1234.5), 16); }, u"0000000000123450"_s},
        {"negative", [] { return VALOR_ZEROS(FORMATA_VALOR(2, -12.3), 16); }, u"-000000000001230"_s},
        {"zero", [] { return VALOR_ZEROS(FORMATA_VALOR(2, 0), 16); }, u"0000000000000000"_s},
        {"rounded half", [] { return VALOR_ZEROS(FORMATA_VALOR(2, 2.675), 16); }, u"0000000000000268"_s},
    });
}

TEST(Funcoes, TextCleaning)
{
    runTable({
        {"LIMPA_TEXTO worked example",
         [] { return LIMPA_TEXTO(u" Pça. São João - \"Centro\" / Lote 2 "_s); },
         u"PCA. SAO JOAO CENTRO LOTE 2"_s},
        {"LIMPA_TEXTO blanks only", [] { return LIMPA_TEXTO(u"     "_s); }, QString()},
        {"LIMPA_TEXTO empty", [] { return LIMPA_TEXTO(QString()); }, QString()},
        {"LIMPA_TEXTO removes quotes, backslash, slash, dash",
         [] { return LIMPA_TEXTO(u"a'b\"c\\d/e-f"_s); }, u"ABCDEF"_s},
        {"LIMPA_TEXTO two blanks become one", [] { return LIMPA_TEXTO(u"A  B"_s); }, u"A B"_s},
        {"LIMPA_TEXTO three blanks become two", [] { return LIMPA_TEXTO(u"A   B"_s); }, u"A  B"_s},
        {"LIMPA_TEXTO four blanks become two", [] { return LIMPA_TEXTO(u"A    B"_s); }, u"A  B"_s},
        {"LIMPA_TEXTO five blanks become three", [] { return LIMPA_TEXTO(u"A     B"_s); }, u"A   B"_s},
        {"LIMPA_TEXTO blanks joined by a removal", [] { return LIMPA_TEXTO(u"A - - B"_s); }, u"A  B"_s},
        {"LIMPA_TEXTO carriage return removed, line feed kept inside",
         [] { return LIMPA_TEXTO(u"a\r\nb"_s); }, u"A\nB"_s},
        {"LIMPA_TEXTO trims control characters at the ends",
         [] { return LIMPA_TEXTO(u"\n\t x \t\n"_s); }, u"X"_s},
        {"LIMPA_TEXTO keeps characters outside the accent table",
         [] { return LIMPA_TEXTO(u"nº ª æ"_s); }, u"Nº ª æ"_s},
        {"TIRA_ACENTOS lower case",
         [] { return TIRA_ACENTOS(u"áâãàäå éêèë íîìï óôõòö úûùü ç ñ ýÿ"_s); },
         u"aaaaaa eeee iiii ooooo uuuu c n yy"_s},
        {"TIRA_ACENTOS upper case",
         [] { return TIRA_ACENTOS(u"ÁÂÃÀÄÅ ÉÊÈË ÍÎÌÏ ÓÔÕÒÖ ÚÛÙÜ Ç Ñ Ý"_s); },
         u"AAAAAA EEEE IIII OOOOO UUUU C N Y"_s},
        {"TIRA_ACENTOS keeps other characters", [] { return TIRA_ACENTOS(u"º ª Ÿ Ø ß € x-1"_s); },
         u"º ª Ÿ Ø ß € x-1"_s},
        {"TIRA_QUEBRAS", [] { return TIRA_QUEBRAS(u"a\r\nb\nc\rd\te"_s); }, u"abcd\te"_s},
        {"TIRA_ESPACOS", [] { return TIRA_ESPACOS(u" a b\tc "_s); }, u"ab\tc"_s},
        {"MAIUSCULAS only ASCII", [] { return MAIUSCULAS(u"azAZ09 ção"_s); }, u"AZAZ09 çãO"_s},
        {"SO_NUMEROS", [] { return SO_NUMEROS(u"a1.2-3 ٤"_s); }, u"123"_s},
        {"FILTRA_NUMEROS", [] { return FILTRA_NUMEROS(u"(21) 9876-5432"_s); }, u"2198765432"_s},
        {"SO_LETRAS_NUMEROS", [] { return SO_LETRAS_NUMEROS(u"Ação 12-b, Z!"_s); }, u"Ao12bZ"_s},
    });
    runTable(std::vector<BoolCase>{
        {"TEXTO_VAZIO empty", [] { return TEXTO_VAZIO(QString()); }, true},
        {"TEXTO_VAZIO blanks", [] { return TEXTO_VAZIO(u"   "_s); }, true},
        {"TEXTO_VAZIO tab is content", [] { return TEXTO_VAZIO(u"\t"_s); }, false},
        {"TEXTO_VAZIO text", [] { return TEXTO_VAZIO(u" a "_s); }, false},
    });
}

TEST(Funcoes, Dates)
{
    runTable({
        {"DATA_DDMMAAAA", [] { return DATA_DDMMAAAA(QDate(2013, 3, 5)); }, u"05032013"_s},
        {"DATA_DDMMAAAA end of year", [] { return DATA_DDMMAAAA(QDate(1999, 12, 31)); }, u"31121999"_s},
        {"DATA_DDMMAAAA zero date", [] { return DATA_DDMMAAAA(QDate(1899, 12, 30)); }, QString()},
        {"DATA_DDMMAAAA null date", [] { return DATA_DDMMAAAA(QDate()); }, QString()},
        {"DATA_DDMMAAAA day before the zero date", [] { return DATA_DDMMAAAA(QDate(1899, 12, 29)); },
         u"29121899"_s},
        {"NOME_MES 1", [] { return NOME_MES(u"1"_s); }, u"Janeiro"_s},
        {"NOME_MES 03", [] { return NOME_MES(u"03"_s); }, u"Março"_s},
        {"NOME_MES 12", [] { return NOME_MES(u"12"_s); }, u"Dezembro"_s},
        {"NOME_MES 0", [] { return NOME_MES(u"0"_s); }, QString()},
        {"NOME_MES 13", [] { return NOME_MES(u"13"_s); }, QString()},
        {"NOME_MES not a number", [] { return NOME_MES(u"x"_s); }, QString()},
        {"NORMALIZA mmyy before 30", [] { return NORMALIZA_DATA_TEXTO(u"0329"_s); }, u"03/2029"_s},
        {"NORMALIZA mmyy from 30", [] { return NORMALIZA_DATA_TEXTO(u"03/30"_s); }, u"03/1930"_s},
        {"NORMALIZA ddmmyy", [] { return NORMALIZA_DATA_TEXTO(u"05/03/13"_s); }, u"05/03/2013"_s},
        {"NORMALIZA ddmmyy 19", [] { return NORMALIZA_DATA_TEXTO(u"050399"_s); }, u"05/03/1999"_s},
        {"NORMALIZA eight digits", [] { return NORMALIZA_DATA_TEXTO(u"05032013"_s); }, u"05/03/2013"_s},
        {"NORMALIZA underscore mask kept", [] { return NORMALIZA_DATA_TEXTO(u"__/__/____"_s); },
         u"__/__/____"_s},
        {"NORMALIZA blank mask kept", [] { return NORMALIZA_DATA_TEXTO(u"  /  /    "_s); },
         u"  /  /    "_s},
        {"NORMALIZA other count empty", [] { return NORMALIZA_DATA_TEXTO(u"123"_s); }, QString()},
    });
    runTable(std::vector<BoolCase>{
        {"DATA_VALIDA ordinary", [] { return DATA_VALIDA(QDate(2013, 3, 5)); }, true},
        {"DATA_VALIDA zero date", [] { return DATA_VALIDA(QDate(1899, 12, 30)); }, false},
        {"DATA_VALIDA null", [] { return DATA_VALIDA(QDate()); }, false},
        {"DATA_VAZIA zero date", [] { return DATA_VAZIA(QDate(1899, 12, 30)); }, true},
        {"DATA_VAZIA ordinary", [] { return DATA_VAZIA(QDate(2020, 1, 1)); }, false},
        {"VALIDA_ANO four digits", [] { return VALIDA_ANO(u"2013"_s); }, true},
        {"VALIDA_ANO two digits", [] { return VALIDA_ANO(u"13"_s); }, true},
        {"VALIDA_ANO blanks removed", [] { return VALIDA_ANO(u" 20 13 "_s); }, true},
        {"VALIDA_ANO three digits", [] { return VALIDA_ANO(u"201"_s); }, false},
        {"VALIDA_ANO letters", [] { return VALIDA_ANO(u"20a3"_s); }, false},
        {"VALIDA_ANO empty", [] { return VALIDA_ANO(QString()); }, false},
        {"VALIDA_DATA_TEXTO ordinary", [] { return VALIDA_DATA_TEXTO(u"05/03/2013"_s); }, true},
        {"VALIDA_DATA_TEXTO blank mask", [] { return VALIDA_DATA_TEXTO(u"  /  /    "_s); }, true},
        {"VALIDA_DATA_TEXTO underscore mask", [] { return VALIDA_DATA_TEXTO(u"__/__/____"_s); }, true},
        {"VALIDA_DATA_TEXTO 31 of a 31-day month", [] { return VALIDA_DATA_TEXTO(u"31/12/2013"_s); }, true},
        {"VALIDA_DATA_TEXTO 31 of April", [] { return VALIDA_DATA_TEXTO(u"31/04/2013"_s); }, false},
        {"VALIDA_DATA_TEXTO 30 of November", [] { return VALIDA_DATA_TEXTO(u"30/11/2013"_s); }, true},
        {"VALIDA_DATA_TEXTO 29 Feb leap", [] { return VALIDA_DATA_TEXTO(u"29/02/2012"_s); }, true},
        {"VALIDA_DATA_TEXTO 29 Feb 1900 (divisible by 4)", [] { return VALIDA_DATA_TEXTO(u"29/02/1900"_s); }, true},
        {"VALIDA_DATA_TEXTO 29 Feb common", [] { return VALIDA_DATA_TEXTO(u"29/02/2013"_s); }, false},
        {"VALIDA_DATA_TEXTO day 00", [] { return VALIDA_DATA_TEXTO(u"00/03/2013"_s); }, false},
        {"VALIDA_DATA_TEXTO month 13", [] { return VALIDA_DATA_TEXTO(u"01/13/2013"_s); }, false},
        {"VALIDA_DATA_TEXTO month 00", [] { return VALIDA_DATA_TEXTO(u"01/00/2013"_s); }, false},
        {"VALIDA_DATA_TEXTO seven digits", [] { return VALIDA_DATA_TEXTO(u"5/03/2013"_s); }, false},
        {"VALIDA_DATA_TEXTO half-filled mask", [] { return VALIDA_DATA_TEXTO(u"05/03/    "_s); }, false},
    });

    struct DaysCase {
        const char *name;
        int actual;
        int expected;
    };
    const DaysCase days[] = {
        {"ULTIMO_DIA January", ULTIMO_DIA(1, 2013), 31},
        {"ULTIMO_DIA April", ULTIMO_DIA(4, 2013), 30},
        {"ULTIMO_DIA February leap", ULTIMO_DIA(2, 2012), 29},
        {"ULTIMO_DIA February common", ULTIMO_DIA(2, 2013), 28},
        {"ULTIMO_DIA February 2000", ULTIMO_DIA(2, 2000), 29},
        {"ULTIMO_DIA February 1900", ULTIMO_DIA(2, 1900), 28},
        {"ULTIMO_DIA December", ULTIMO_DIA(12, 2013), 31},
        {"DIAS_MES dd/mm/yyyy February leap", DIAS_MES(u"10/02/2012"_s), 29},
        {"DIAS_MES dd/mm/yy February common", DIAS_MES(u"10/02/13"_s), 28},
        {"DIAS_MES mm/yyyy February leap", DIAS_MES(u"02/2016"_s), 29},
        {"DIAS_MES mm/yy February 00", DIAS_MES(u"02/00"_s), 29},
        {"DIAS_MES mm/yy April", DIAS_MES(u"04/13"_s), 30},
        {"DIAS_MES September", DIAS_MES(u"01/09/2013"_s), 30},
        {"DIAS_MES November", DIAS_MES(u"11/2013"_s), 30},
        {"DIAS_MES June", DIAS_MES(u"15/06/2013"_s), 30},
        {"DIAS_MES January", DIAS_MES(u"01/2013"_s), 31},
        {"DIAS_MES unknown month text", DIAS_MES(u"01/xx/2013"_s), 31},
    };
    for (const DaysCase &c : days) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(Funcoes, Documents)
{
    runTable(std::vector<BoolCase>{
        {"VALIDA_CPF valid", [] { return VALIDA_CPF(u"11144477735"_s); }, true},
        {"VALIDA_CPF wrong second digit", [] { return VALIDA_CPF(u"11144477736"_s); }, false},
        {"VALIDA_CPF wrong first digit", [] { return VALIDA_CPF(u"11144477745"_s); }, false},
        {"VALIDA_CPF equal digits not rejected", [] { return VALIDA_CPF(u"11111111111"_s); }, true},
        {"VALIDA_CPF zeros (10 and 11 become 0)", [] { return VALIDA_CPF(u"00000000000"_s); }, true},
        {"VALIDA_CPF too short", [] { return VALIDA_CPF(u"1114447773"_s); }, false},
        {"VALIDA_CNPJ valid", [] { return VALIDA_CNPJ(u"11222333000181"_s); }, true},
        {"VALIDA_CNPJ wrong second digit", [] { return VALIDA_CNPJ(u"11222333000182"_s); }, false},
        {"VALIDA_CNPJ wrong first digit", [] { return VALIDA_CNPJ(u"11222333000171"_s); }, false},
        {"VALIDA_CPF_CNPJ formatted CPF", [] { return VALIDA_CPF_CNPJ(u"111.444.777-35"_s); }, true},
        {"VALIDA_CPF_CNPJ formatted CNPJ", [] { return VALIDA_CPF_CNPJ(u"11.222.333/0001-81"_s); }, true},
        {"VALIDA_CPF_CNPJ invalid CNPJ", [] { return VALIDA_CPF_CNPJ(u"11.222.333/0001-80"_s); }, false},
        {"VALIDA_CPF_CNPJ ten digits", [] { return VALIDA_CPF_CNPJ(u"1114447773"_s); }, false},
        {"VALIDA_CPF_CNPJ ten zeros", [] { return VALIDA_CPF_CNPJ(u"0000000000"_s); }, false},
        {"VALIDA_CPF_CNPJ thirteen digits", [] { return VALIDA_CPF_CNPJ(u"1122233300018"_s); }, false},
        {"VALIDA_CPF_CNPJ no digits", [] { return VALIDA_CPF_CNPJ(u"abc"_s); }, false},
    });
    runTable({
        {"ESCOLHE_POR_DOCUMENTO CNPJ", [] { return ESCOLHE_POR_DOCUMENTO(u"11.222.333/0001-81"_s, u"PF"_s, u"PJ"_s); }, u"PJ"_s},
        {"ESCOLHE_POR_DOCUMENTO CPF", [] { return ESCOLHE_POR_DOCUMENTO(u"111.444.777-35"_s, u"PF"_s, u"PJ"_s); }, u"PF"_s},
        {"ESCOLHE_POR_DOCUMENTO empty", [] { return ESCOLHE_POR_DOCUMENTO(QString(), u"PF"_s, u"PJ"_s); }, u"PF"_s},
    });
}

TEST(Funcoes, ClasseConta)
{
    struct Case {
        const char *account;
        const char *expected;
    };
    const Case cases[] = {
        {"311", "1"},        {"3111000000", "1"}, {"3121", "1"},  {"31210100", "1"},
        {"3122", "9"},       {"1111", "3"},       {"11120000", "3"}, {"153", "3"},
        {"1411", "3"},       {"1412", "3"},       {"2211", "3"},  {"2212", "3"},
        {"4111", "3"},       {"4112", "3"},       {"1621", "3"},  {"1210", "2"},
        {"163", "2"},        {"151", "2"},        {"152", "2"},   {"21", "9"},
        {"1113", "9"},       {"154", "9"},        {"16", "9"},    {"", "9"},
        {"3.1.2.1.01", "1"}, {"1.6.2.1", "3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.account);
        EXPECT_EQ(CLASSE_CONTA(QString::fromUtf8(c.account)), QString::fromUtf8(c.expected));
    }
}

TEST(Funcoes, FiltroLike)
{
    runTable({
        {"two words", [] { return FILTRO_LIKE(u"DESCON.CONTA"_s, u"banco;brasil"_s); },
         u" (Upper(DESCON.CONTA) like 'BANCO%') AND  (Upper(DESCON.CONTA) like '%BRASIL%')"_s},
        {"one word", [] { return FILTRO_LIKE(u"NOME"_s, u"Silva"_s); },
         u" (Upper(NOME) like 'SILVA%')"_s},
        {"all but the last piece trimmed",
         [] { return FILTRO_LIKE(u"C"_s, u" a ; b ; c "_s); },
         u" (Upper(C) like 'A%') AND  (Upper(C) like '%B%') AND  (Upper(C) like '% C %')"_s},
        {"quote doubled", [] { return FILTRO_LIKE(u"NOME"_s, u"d'avila;x' or '1'='1"_s); },
         u" (Upper(NOME) like 'D''AVILA%') AND  (Upper(NOME) like '%X'' OR ''1''=''1%')"_s},
    });
}

TEST(Funcoes, FormataMascara)
{
    runTable({
        {"groups", [] { return FORMATA_MASCARA(u"###.###.##0,00"_s, 1234.5); }, u"      1.234,50"_s},
        {"two groups", [] { return FORMATA_MASCARA(u"###.###.##0,00"_s, 1234567.891); }, u"  1.234.567,89"_s},
        {"zero", [] { return FORMATA_MASCARA(u"###.###.##0,00"_s, 0); }, u"          0,00"_s},
        {"small", [] { return FORMATA_MASCARA(u"###.###.##0,00"_s, 12.3); }, u"         12,30"_s},
        {"negative", [] { return FORMATA_MASCARA(u"###.###.##0,00"_s, -1234.5); }, u"     -1.234,50"_s},
        {"negative full group: -. becomes blank minus",
         [] { return FORMATA_MASCARA(u"###.###.##0,00"_s, -123456); }, u"   -123.456,00"_s},
        {"rounds half away", [] { return FORMATA_MASCARA(u"##0,00"_s, 0.125); }, u"  0,13"_s},
        {"no comma, no decimals", [] { return FORMATA_MASCARA(u"#.##0"_s, 1234.6); }, u"1.235"_s},
        {"four decimals", [] { return FORMATA_MASCARA(u"0,0000"_s, 2.5); }, u"2,5000"_s},
        {"longer than the mask is not cut", [] { return FORMATA_MASCARA(u"##0,00"_s, 123456.7); }, u"123456,70"_s},
        {"negative one full group",
         [] { return FORMATA_MASCARA(u"##0.000,00"_s, -123); }, u"   -123,00"_s},
        {"negative wider than the mask", [] { return FORMATA_MASCARA(u"##0.000,00"_s, -1234567); },
         u"-1234.567,00"_s},
    });
}

TEST(Funcoes, ApagaArquivosDeletesMatchingOrdinaryFiles)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QDir dir(tmp.path());
    const QStringList files = {u"a.txt"_s, u"B.TXT"_s, u"ab.txt"_s, u"c.csv"_s, u"a.txt.bak"_s};
    for (const QString &name : files) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(dir.mkdir(u"d.txt"_s));
    ASSERT_TRUE(dir.mkdir(u"sub"_s));
    {
        QFile f(dir.filePath(u"sub/e.txt"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    APAGA_ARQUIVOS(dir.filePath(u"?.txt"_s));
    EXPECT_FALSE(dir.exists(u"a.txt"_s));
    EXPECT_FALSE(dir.exists(u"B.TXT"_s)) << "masks match names regardless of case";
    EXPECT_TRUE(dir.exists(u"ab.txt"_s));

    APAGA_ARQUIVOS(dir.filePath(u"*.txt"_s));
    EXPECT_FALSE(dir.exists(u"ab.txt"_s));
    EXPECT_TRUE(dir.exists(u"c.csv"_s));
    EXPECT_TRUE(dir.exists(u"a.txt.bak"_s));
    EXPECT_TRUE(dir.exists(u"d.txt"_s)) << "folders are not files";
    EXPECT_TRUE(dir.exists(u"sub/e.txt"_s)) << "only the folder of the mask";

    APAGA_ARQUIVOS(tmp.path() + u"\\*"_s);
    EXPECT_FALSE(dir.exists(u"c.csv"_s)) << "a backslash separates the folder too";
    EXPECT_FALSE(dir.exists(u"a.txt.bak"_s));
    EXPECT_TRUE(dir.exists(u"sub/e.txt"_s));
}
