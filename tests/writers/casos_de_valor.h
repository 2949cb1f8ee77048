// The amounts every family of writers is tried with, through the writer frame, and what the
// court's V(16) field must carry for each: rounding half away from zero on the decimal value, the
// limits of the field, and an amount one digit too long, which is written as the field's rule
// writes it and logged with the file, the record's key and the value.
#pragma once

#include "generation/generator.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

struct CasoDeValor {
    const char *valor;        // as stored in a NUMERIC(18,3) column
    const char16_t *campo;    // the sixteen characters of the field
    const char16_t *estouro;  // the value as the error log names it; nullptr when it fits
};

inline const CasoDeValor kCasosDeValor[] = {
    {"0", u"0000000000000000", nullptr},
    {"0.005", u"0000000000000001", nullptr},
    {"-0.005", u"-000000000000001", nullptr},
    {"2.675", u"0000000000000268", nullptr},
    {"99999999999999.99", u"9999999999999999", nullptr},
    {"-9999999999999.99", u"-999999999999999", nullptr},
    // The minus sign takes one of the sixteen places.
    {"-99999999999999.99", u"-999999999999999", u"-99.999.999.999.999,99"},
    {"100000000000000.00", u"0000000000000000", u"100.000.000.000.000,00"},
};

// For every case the writer's file carries (`positivos`: only amounts above zero): `poe` stores the
// amount, `gera` runs the writer and returns the record's amount field.
inline void confereCasosDeValor(const GeradorSigfis &g, bool positivos, const std::function<void(const QString &)> &poe,
                                const std::function<QString()> &gera)
{
    for (const CasoDeValor &c : kCasosDeValor) {
        const QString valor = QString::fromLatin1(c.valor);
        if (positivos && (valor.startsWith(u'-') || valor == u"0"))
            continue;
        SCOPED_TRACE(c.valor);
        poe(valor);
        const qsizetype antes = g.log().erros().size();
        const qsizetype estourosAntes = g.estouros().size();
        EXPECT_EQ(gera(), QString::fromUtf16(c.campo));
        if (!c.estouro) {
            EXPECT_EQ(g.estouros().size(), estourosAntes);
            continue;
        }
        ASSERT_EQ(g.estouros().size(), estourosAntes + 1);
        ASSERT_GT(g.log().erros().size(), antes);
        const ErroRegistrado &e = g.log().erros().last();
        EXPECT_TRUE(e.ERRO.startsWith(QStringLiteral("VALOR ") + QString::fromUtf16(c.estouro)
                                      + QStringLiteral(" NAO CABE NO CAMPO DAS POSICOES ")))
            << e.ERRO.toStdString();
        EXPECT_EQ(e.ID, g.estouros().last().chave);
        EXPECT_EQ(g.arquivos().last().estado, QStringLiteral("2"));
    }
}
