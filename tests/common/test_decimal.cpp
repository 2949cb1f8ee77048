// Exact amounts: reading, rounding, sums and the court's amount field, and widths counted in
// characters. Every expected text is written by hand from the field rules.
#include "common/decimal.h"
#include "common/formato_numerico.h"
#include "common/funcoes.h"
#include "common/registro.h"
#include "common/sigfis_error.h"
#include "common/win1252.h"

#include <QVariant>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

Decimal dec(const char16_t *texto)
{
    const std::optional<Decimal> d = Decimal::deTexto(QString::fromUtf16(texto));
    EXPECT_TRUE(d.has_value()) << QString::fromUtf16(texto).toStdString();
    return d.value_or(Decimal());
}

// An emoji: one character, two UTF-16 units, one "?" in a court file.
const QString kEmoji = QString::fromUtf16(u"\U0001F600");

} // namespace

TEST(Decimal, LeTextoEArredondaMeioParaLongeDoZero)
{
    struct Caso {
        const char16_t *entrada;
        const char16_t *duasCasas;
    };
    const Caso casos[] = {
        {u"0", u"0,00"},
        {u"0.005", u"0,01"},
        {u"-0.005", u"-0,01"},
        {u"0.0049", u"0,00"},
        {u"-0.004", u"0,00"},  // what rounds to zero has no sign
        {u"2.675", u"2,68"},
        {u"1.005", u"1,01"},
        {u"0.125", u"0,13"},
        {u"1234,5", u"1234,50"},
        {u"1.234,56", u"1234,56"},
        {u"99999999999999.99", u"99999999999999,99"},
        {u"-99999999999999.99", u"-99999999999999,99"},
        {u"9999999999999999.99", u"9999999999999999,99"},  // the largest NUMERIC(18,2)
        {u"-9999999999999999.99", u"-9999999999999999,99"},
        {u"999999999999999.995", u"1000000000000000,00"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(FORMATA_VALOR(2, dec(c.entrada)), QString::fromUtf16(c.duasCasas)) << QString::fromUtf16(c.entrada).toStdString();

    EXPECT_FALSE(Decimal::deTexto(u"12a"_s).has_value());
    EXPECT_FALSE(Decimal::deTexto(u""_s).has_value());
    EXPECT_EQ(Decimal(150, 2), Decimal(15, 1));
    EXPECT_LT(Decimal(-15, 1), Decimal(-12, 1));
    EXPECT_EQ(FORMATA_VALOR(0, Decimal(7, 0)), u"7"_s);
}

TEST(Decimal, SomasExatasEForaDoAlcance)
{
    Decimal soma;
    for (int i = 0; i < 100000; ++i)
        soma += Decimal(1, 2);
    EXPECT_EQ(soma, Decimal(1000, 0));
    EXPECT_EQ(FORMATA_FLOAT(u"#,0.00;-#,0.00"_s, soma), u"1.000,00"_s);
    // Mixed scales line up on the larger one.
    EXPECT_EQ((Decimal(1, 1) + Decimal(5, 3)).texto(3), u"0,105"_s);
    // A sum beyond what the system counts is refused, never wrapped around.
    Decimal grande(999999999999999999LL, 2);
    EXPECT_THROW(
        {
            for (int i = 0; i < 20; ++i)
                grande += Decimal(999999999999999999LL, 2);
        },
        SigfisError);
}

TEST(Decimal, ViajaNoQVariantComoOsValoresDoBanco)
{
    const QVariant v = QVariant::fromValue(Decimal(123450, 2));
    EXPECT_EQ(v.toString(), u"1234.5"_s);
    EXPECT_DOUBLE_EQ(v.toDouble(), 1234.5);
    EXPECT_EQ(v.toLongLong(), 1235);
    EXPECT_EQ(decimalDe(v), Decimal(12345, 1));
    EXPECT_EQ(decimalDe(QVariant(2.675)), dec(u"2.675"));
    EXPECT_EQ(decimalDe(QVariant(qlonglong(42))), Decimal(42, 0));
    EXPECT_TRUE(decimalDe(QVariant(QMetaType::fromType<Decimal>())).zero());
}

// The court's amount field V(16) through the record writer: zero-filled, two implied decimals, a
// leading minus; an amount with more digits than the field holds is still written as the field's
// rule writes it (its last digits) and the record keeps note of it.
TEST(Decimal, CampoDeValorDoRegistro)
{
    struct Caso {
        const char16_t *valor;
        const char16_t *campo;
        bool estoura;
    };
    const Caso casos[] = {
        {u"0", u"0000000000000000", false},
        {u"0.005", u"0000000000000001", false},
        {u"-0.005", u"-000000000000001", false},
        {u"2.675", u"0000000000000268", false},
        {u"1234.5", u"0000000000123450", false},
        {u"99999999999999.99", u"9999999999999999", false},
        {u"-9999999999999.99", u"-999999999999999", false},
        // A minus sign takes one of the sixteen places.
        {u"-99999999999999.99", u"-999999999999999", true},
        {u"100000000000000.00", u"0000000000000000", true},
        {u"123456789012345.67", u"2345678901234567", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.valor).toStdString());
        Registro r;
        r.X(3, u"ABC"_s).V(dec(c.valor));
        EXPECT_EQ(r.linha(), u"ABC"_s + QString::fromUtf16(c.campo));
        ASSERT_EQ(r.estouros().size(), c.estoura ? 1 : 0);
        if (c.estoura) {
            EXPECT_EQ(r.estouros()[0].inicio, 4);
            EXPECT_EQ(r.estouros()[0].largura, 16);
            EXPECT_EQ(r.estouros()[0].valor, dec(c.valor).arredondado(2));
        }
    }
}

TEST(Decimal, LarguraContaCaracteres)
{
    const QString nome = u"Jo"_s + kEmoji + u"o da Silva"_s;  // 13 characters, 14 UTF-16 units
    EXPECT_EQ(TAMANHO_TEXTO(nome), 13);
    EXPECT_EQ(COMPLETA_DIREITA(3, nome), u"Jo"_s + kEmoji);
    EXPECT_EQ(COMPLETA_DIREITA(15, nome), nome + u"  "_s);
    EXPECT_EQ(COMPLETA_ESQUERDA(15, nome), u"  "_s + nome);
    EXPECT_EQ(DIREITA(kEmoji + u"AB"_s, 3), kEmoji + u"AB"_s);
    EXPECT_EQ(DIREITA(u"X"_s + kEmoji + u"AB"_s, 3), kEmoji + u"AB"_s);
    EXPECT_EQ(ALINHA_DIREITA(kEmoji, 3), u"  "_s + kEmoji);
    EXPECT_EQ(ESQUERDA(kEmoji + kEmoji + u"A"_s, 2), kEmoji + kEmoji);
    // Each character outside Windows-1252 is exactly one "?".
    EXPECT_EQ(win1252::encode(COMPLETA_DIREITA(5, u"A"_s + kEmoji + u"ç"_s)), QByteArray("A?\xE7  "));

    // X, T and a description cut by LIMPA_TEXTO: every record is as wide as its fields.
    Registro r;
    r.X(4, kEmoji + kEmoji + u"AB"_s).T(5, u"p"_s + kEmoji + u"é-x"_s).campo(COMPLETA_DIREITA(6, ESQUERDA(LIMPA_TEXTO(u"ab"_s + kEmoji + kEmoji + u"cd"_s), 4)));
    EXPECT_EQ(r.tamanho(), 15);
    EXPECT_EQ(r.linha(), kEmoji + kEmoji + u"AB"_s + u"P"_s + kEmoji + u"EX "_s + u"AB"_s + kEmoji + kEmoji + u"  "_s);
    EXPECT_EQ(win1252::encode(r.linha()), QByteArray("??ABP?EX AB??  "));
}
