// Amounts in words for Brazilian reais, and numbers as the reports show them: tables of cases
// written out by hand.
#include "common/extenso.h"
#include "common/formato_numerico.h"
#include "common/sigfis_error.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Caso {
    double valor;
    const char16_t *esperado;
};

} // namespace

TEST(ValorExtenso, TabelaDeCasos)
{
    const Caso casos[] = {
        // zero and cents only
        {0, u"zero reais"},
        {0.001, u"zero reais"},
        {0.01, u"um centavo"},
        {0.5, u"cinquenta centavos"},
        {0.99, u"noventa e nove centavos"},
        {0.125, u"treze centavos"},  // rounded half away from zero
        // one real, units, tens, hundreds
        {1, u"um real"},
        {1.01, u"um real e um centavo"},
        {2, u"dois reais"},
        {15.75, u"quinze reais e setenta e cinco centavos"},
        {19, u"dezenove reais"},
        {21, u"vinte e um reais"},
        {100, u"cem reais"},
        {101, u"cento e um reais"},
        {110.1, u"cento e dez reais e dez centavos"},
        {999, u"novecentos e noventa e nove reais"},
        // thousands: no "um" before "mil"; "e" before a last group below 100 or of whole hundreds
        {1000, u"mil reais"},
        {1001, u"mil e um reais"},
        {1100, u"mil e cem reais"},
        {1101, u"mil cento e um reais"},
        {1200, u"mil e duzentos reais"},
        {1234.56, u"mil duzentos e trinta e quatro reais e cinquenta e seis centavos"},
        {2000, u"dois mil reais"},
        {12230, u"doze mil duzentos e trinta reais"},
        {27230, u"vinte e sete mil duzentos e trinta reais"},
        {100000, u"cem mil reais"},
        {101000, u"cento e um mil reais"},
        {350000, u"trezentos e cinquenta mil reais"},
        // millions: "de reais" after whole millions
        {1000000, u"um milhão de reais"},
        {2000000, u"dois milhões de reais"},
        {1000000.5, u"um milhão de reais e cinquenta centavos"},
        {1000001, u"um milhão e um reais"},
        {1000100, u"um milhão e cem reais"},
        {1001000, u"um milhão e mil reais"},
        {1200000, u"um milhão e duzentos mil reais"},
        {1234567.89, u"um milhão duzentos e trinta e quatro mil quinhentos e sessenta e sete reais e oitenta e nove centavos"},
        {2000000000, u"dois bilhões de reais"},
        {1001000000, u"um bilhão e um milhão de reais"},
        // negative amounts
        {-3.5, u"menos três reais e cinquenta centavos"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(VALOR_EXTENSO(Decimal::deDouble(c.valor)), QString::fromUtf16(c.esperado)) << c.valor;
}

// Amounts no double holds exactly, up to the largest a NUMERIC(18,2) column can carry.
TEST(ValorExtenso, ValoresExatosAteOsQuatrilhoes)
{
    struct CasoExato {
        const char16_t *valor;
        const char16_t *esperado;
    };
    const CasoExato casos[] = {
        {u"0.00", u"zero reais"},
        {u"-0.004", u"zero reais"},
        {u"1001001.00", u"um milhão mil e um reais"},
        {u"1000000000000.00", u"um trilhão de reais"},
        {u"1000000000000000.00", u"um quatrilhão de reais"},
        {u"2000000000000001.00", u"dois quatrilhões e um reais"},
        {u"1000000000000000.01", u"um quatrilhão de reais e um centavo"},
        {u"99999999999999.99",
         u"noventa e nove trilhões novecentos e noventa e nove bilhões novecentos e noventa e nove milhões "
         u"novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e nove centavos"},
        {u"9999999999999999.99",
         u"nove quatrilhões novecentos e noventa e nove trilhões novecentos e noventa e nove bilhões novecentos e "
         u"noventa e nove milhões novecentos e noventa e nove mil novecentos e noventa e nove reais e noventa e "
         u"nove centavos"},
        {u"-9999999999999999.99",
         u"menos nove quatrilhões novecentos e noventa e nove trilhões novecentos e noventa e nove bilhões "
         u"novecentos e noventa e nove milhões novecentos e noventa e nove mil novecentos e noventa e nove reais e "
         u"noventa e nove centavos"},
    };
    for (const CasoExato &c : casos) {
        const QString valor = QString::fromUtf16(c.valor);
        EXPECT_EQ(VALOR_EXTENSO(*Decimal::deTexto(valor)), QString::fromUtf16(c.esperado)) << valor.toStdString();
    }
}

TEST(ValorExtenso, AcimaDoMaiorValorRecusaComMensagem)
{
    try {
        VALOR_EXTENSO(*Decimal::deTexto(u"10000000000000000.00"_s));
        FAIL() << "um valor acima do maior foi escrito por extenso";
    } catch (const SigfisError &e) {
        EXPECT_EQ(e.message(), u"O valor 10.000.000.000.000.000,00 não pode ser escrito por extenso: o maior valor é "
                               "9.999.999.999.999.999,99."_s);
    }
    EXPECT_THROW(VALOR_EXTENSO(*Decimal::deTexto(u"-10000000000000000.00"_s)), SigfisError);
}

TEST(FormataFloat, PadroesDosRelatorios)
{
    struct CasoFormato {
        const char16_t *formato;
        double valor;
        const char16_t *esperado;
    };
    const CasoFormato casos[] = {
        {u"#,0.00;-#,0.00", 0, u"0,00"},
        {u"#,0.00;-#,0.00", 1234.5, u"1.234,50"},
        {u"#,0.00;-#,0.00", -450, u"-450,00"},
        {u"#,0.00;-#,0.00", 1234567.891, u"1.234.567,89"},
        {u"#,0.00;-#,0.00", -0.001, u"0,00"},
        {u"#,0.00;-#,0.00", 2.675, u"2,68"},
        {u"#,0.00;(#,0.00)", -31300, u"(31.300,00)"},
        {u"#,0.00;(#,0.00)", 999.999, u"1.000,00"},
        {u"$#,0.00;-$#,0.00", 42400, u"R$42.400,00"},
        {u"$#,0.00;-$#,0.00", -45.9, u"-R$45,90"},
        {u"#,0.000;(#,0.000)", 180, u"180,000"},
        {u"#,0.000;(#,0.000)", -2.5, u"(2,500)"},
        {u"#,0.###", 1, u"1"},
        {u"#,0.###", 1.25, u"1,25"},
        {u"#,0.00", -12.5, u"-12,50"},
        {u"000", 2, u"002"},
        {u"000", 1234, u"1234"},
    };
    for (const CasoFormato &c : casos)
        EXPECT_EQ(FORMATA_FLOAT(QString::fromUtf16(c.formato), c.valor), QString::fromUtf16(c.esperado))
            << QString::fromUtf16(c.formato).toStdString() << " " << c.valor;
}
