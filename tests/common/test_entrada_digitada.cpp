// Typed CPFs, CNPJs and dates: what a window or the command line accepts, leaves empty or refuses.
#include "common/entrada_digitada.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const char *nome(Digitado d)
{
    return d == Digitado::Vazio ? "Vazio" : d == Digitado::Valido ? "Valido" : "Invalido";
}

struct Caso {
    QString texto;
    Digitado esperado;
};

TEST(EntradaDigitada, Cpf)
{
    const Caso casos[] = {
        {u"11144477735"_s, Digitado::Valido},
        {u"111.444.777-35"_s, Digitado::Valido},
        {u" 111 444 777 35 "_s, Digitado::Valido},
        {u"11144477736"_s, Digitado::Invalido},      // wrong second check digit
        {u"11144477725"_s, Digitado::Invalido},      // wrong first check digit
        {u"111.444.77A-35"_s, Digitado::Invalido},   // a letter
        {u"1114447773"_s, Digitado::Invalido},       // ten digits
        {u"111444777350"_s, Digitado::Invalido},     // twelve digits
        {u"11.222.333/0001-81"_s, Digitado::Invalido}, // a CNPJ where only a CPF is taken
        {u"00000000000"_s, Digitado::Invalido},      // check digits fit, but no one has it
        {u"999.999.999-99"_s, Digitado::Invalido},
        {u"111.111.111-11"_s, Digitado::Invalido},   // check digits right, but one digit repeated
        {u"12345678900"_s, Digitado::Invalido},      // wrong check digits
        {u"12345678909"_s, Digitado::Valido},
        {QString(), Digitado::Vazio},
        {u"   .   .   -  "_s, Digitado::Vazio},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_STREQ(nome(CONFERE_DOCUMENTO(c.texto)), nome(c.esperado));
    }
}

TEST(EntradaDigitada, CpfOuCnpj)
{
    const Caso casos[] = {
        {u"11.222.333/0001-81"_s, Digitado::Valido},
        {u"11222333000181"_s, Digitado::Valido},
        {u"11222333000182"_s, Digitado::Invalido},
        {u"111.444.777-35"_s, Digitado::Valido},
        {u"1122233300018"_s, Digitado::Invalido},  // thirteen digits
        {u"CNPJ 11222333000181"_s, Digitado::Invalido},
        {u"00000000000000"_s, Digitado::Invalido},
        {u"00.000.000/0000-00"_s, Digitado::Invalido},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_STREQ(nome(CONFERE_DOCUMENTO(c.texto, true)), nome(c.esperado));
    }
}

TEST(EntradaDigitada, Datas)
{
    const Caso casos[] = {
        {u"15/03/2013"_s, Digitado::Valido},
        {u"5/3/2013"_s, Digitado::Valido},
        {u"15032013"_s, Digitado::Valido},
        {u"29/02/2012"_s, Digitado::Valido},
        {u"31/12/2013"_s, Digitado::Valido},
        {u"99/99/9999"_s, Digitado::Invalido},
        {u"31/02/2013"_s, Digitado::Invalido},
        {u"29/02/2013"_s, Digitado::Invalido},
        {u"31/04/2013"_s, Digitado::Invalido},
        {u"15/13/2013"_s, Digitado::Invalido},
        {u"00/03/2013"_s, Digitado::Invalido},
        {u"15/03/0013"_s, Digitado::Invalido},  // before 1900
        {u"15/03/13"_s, Digitado::Invalido},    // two-digit year
        {u"15/03/20a3"_s, Digitado::Invalido},
        {u"1503201"_s, Digitado::Invalido},
        {u"15-03-2013"_s, Digitado::Invalido},
        {u"12/  /2013"_s, Digitado::Invalido},
        {QString(), Digitado::Vazio},
        {u"  /  /    "_s, Digitado::Vazio},
        {u"__/__/____"_s, Digitado::Vazio},
        {u"00/00/0000"_s, Digitado::Vazio},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        EXPECT_STREQ(nome(CONFERE_DATA(c.texto)), nome(c.esperado));
    }
}

TEST(EntradaDigitada, LeData)
{
    EXPECT_EQ(LE_DATA_DIGITADA(u"05/03/2013"_s), QDate(2013, 3, 5));
    EXPECT_EQ(LE_DATA_DIGITADA(u"05032013"_s), QDate(2013, 3, 5));
    EXPECT_FALSE(LE_DATA_DIGITADA(u"31/02/2013"_s).isValid());
    EXPECT_FALSE(LE_DATA_DIGITADA(u"__/__/____"_s).isValid());
}

} // namespace
