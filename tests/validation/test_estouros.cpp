// An amount the run found too long for its field reaches the file cut, as the field's rule writes
// it; the file alone cannot show it, so the validator reports what the run tells it.
#include "validation/validator.h"

#include <gtest/gtest.h>

#include "linhas_teste.h"

using namespace Qt::StringLiterals;

using namespace linhas_teste;

TEST(ValidadorEstouros, CampoCujosDigitosNaoCabemEImpeditivo)
{
    Validador v;
    v.setEstouros({{u"LiqEmp.txt"_s, 2, u"45/61"_s, {27, 16, *Decimal::deTexto(u"100000000000000.00"_s)}},
                   {u"PagEmp.txt"_s, 1, u"x"_s, {31, 16, Decimal(1, 0)}}});  // another file: not here
    const QVector<Achado> a = v.validaArquivo(
        u"LIQEMP.TXT"_s, bytes({liqemp(u"60"_s, u"0000000000450000"_s), liqemp(u"61"_s, u"0000000000000000"_s)}));
    ASSERT_EQ(a.size(), 1);
    EXPECT_EQ(a[0].regra, u"CAMPO-ESTOURO"_s);
    EXPECT_EQ(a[0].nivel, Nivel::Impeditivo);
    EXPECT_EQ(a[0].linha, 2);
    EXPECT_EQ(a[0].coluna, 27);
    EXPECT_EQ(a[0].mensagem, u"Campo 5 (valor liquidado, posições 27 a 42): o valor 100.000.000.000.000,00 tem mais "
                             "dígitos do que o campo comporta; o arquivo traz \"0000000000000000\"."_s);
    EXPECT_EQ(a[0].referencia, u"45/61/campo 5"_s);

    // Without what the run found, the same file is clean.
    EXPECT_TRUE(Validador().validaArquivo(u"LIQEMP.TXT"_s, bytes({liqemp(u"60"_s, u"0000000000450000"_s)})).isEmpty());
}
