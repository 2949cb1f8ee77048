// Searching text as a person expects: without regard to case, accents or the cedilla.
#include "common/busca_texto.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(BuscaTexto, AcentosEMaiusculasNaoImportam)
{
    struct Caso {
        QString texto, procurado;
        bool acha;
    };
    const Caso casos[] = {
        {u"Conceição Materiais Ltda"_s, u"Conceiç"_s, true},
        {u"Conceição Materiais Ltda"_s, u"conceicao"_s, true},
        {u"Conceição Materiais Ltda"_s, u"CONCEIÇÃO"_s, true},
        {u"Luiz Simões"_s, u"õ"_s, true},
        {u"Luiz Simões"_s, u"SIMOES"_s, true},
        {u"Secretaria de Saúde"_s, u"saude"_s, true},
        {u"SECRETARIA DE SAUDE"_s, u"Saúde"_s, true},
        {u"Açougue Ipê"_s, u"acougue ipe"_s, true},
        {u"Luiz Simões"_s, u"simoens"_s, false},
        {u"Luiz Simões"_s, QString(), true},
        {QString(), u"a"_s, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE((c.texto + u" / "_s + c.procurado).toStdString());
        EXPECT_EQ(CONTEM_BUSCA(c.texto, c.procurado), c.acha);
    }
    EXPECT_EQ(CHAVE_BUSCA(u"Simões ÇÃ"_s), u"simoes ca"_s);
}

TEST(BuscaTexto, CadaPalavraEmAlgumDosTextos)
{
    EXPECT_TRUE(CONTEM_PALAVRAS({u"Fundo de Saúde"_s, u"001"_s}, u"saude 001"_s));
    EXPECT_TRUE(CONTEM_PALAVRAS({u"Fundo de Saúde"_s, u"001"_s}, u"  fundo  "_s));
    EXPECT_FALSE(CONTEM_PALAVRAS({u"Fundo de Saúde"_s, u"001"_s}, u"saude 002"_s));
    EXPECT_TRUE(CONTEM_PALAVRAS({u"Fundo de Saúde"_s, u"001"_s}, u"fundo;saúde"_s));
    // The suite's wildcards.
    EXPECT_TRUE(CONTEM_PALAVRAS({u"Fundo de Saúde"_s}, u"%"_s));
    EXPECT_TRUE(CONTEM_PALAVRAS({u"Fundo de Saúde"_s}, u"f_ndo%saude"_s));
    EXPECT_FALSE(CONTEM_PALAVRAS({u"Fundo de Saúde"_s}, u"f_ndo%educacao"_s));
    EXPECT_FALSE(CONTEM_PALAVRAS({u"Fundo de Saúde"_s}, u"'"_s));
}
