// Control totals from hand-written lines: lines and amount sums per file, and per commitment what
// was committed, reversed, liquidated and paid, in exact cents.
#include "test_db.h"
#include "common/sigfis_error.h"
#include "validation/control_totals.h"

#include <gtest/gtest.h>

#include "linhas_teste.h"

using namespace Qt::StringLiterals;

using namespace linhas_teste;


TEST(TotaisControle, LinhasSomasEEmpenhos)
{
    const TotaisControle t = calculaTotais({
        {u"Empenho.txt"_s, bytes({empenho(u"60"_s, u"0000000001250000"_s), empenho(u"62"_s, u"0000000000320000"_s)})},
        {u"EstorEmp.txt"_s, bytes({estoremp(u"62"_s, u"0000000000070000"_s)})},
        {u"LiqEmp.txt"_s, bytes({liqemp(u"60"_s, u"0000000001000000"_s), liqemp(u"60"_s, u"0000000000050001"_s),
                                 liqemp(u"62"_s, u"0000000000300000"_s), liqemp(u"45"_s, u"0000000000800000"_s)})},
        {u"PagEmp.txt"_s, bytes({pagemp(u"60"_s, u"2013"_s, u"0000000001100000"_s), pagemp(u"45"_s, u"2013"_s, u"0000000000800000"_s)})},
        {u"AltOrc.txt"_s, QByteArray()},
        {u"Leiame.txt"_s, "uma\r\nduas\r\n"},
    });
    ASSERT_EQ(t.arquivos.size(), 6);
    EXPECT_EQ(t.arquivos[2].arquivo, u"LiqEmp.txt"_s);
    EXPECT_EQ(t.arquivos[2].linhas, 4);
    ASSERT_EQ(t.arquivos[2].somas.size(), 1);
    EXPECT_EQ(t.arquivos[2].somas[0].campo, u"valor liquidado"_s);
    EXPECT_EQ(t.arquivos[2].somas[0].centavos, 2150001);
    EXPECT_EQ(t.arquivos[4].linhas, 0);
    EXPECT_EQ(t.arquivos[5].linhas, 2);  // counted although it has no layout
    EXPECT_TRUE(t.arquivos[5].somas.isEmpty());
    EXPECT_EQ(t.totalLinhas(), 2 + 1 + 4 + 2 + 0 + 2);

    ASSERT_EQ(t.empenhos.size(), 3);
    // Numeric order.
    EXPECT_EQ(t.empenhos[0].empenho, u"45"_s);
    EXPECT_FALSE(t.empenhos[0].doMes);
    EXPECT_EQ(t.empenhos[0].liquidado, 800000);
    EXPECT_EQ(t.empenhos[0].pago, 800000);
    EXPECT_EQ(t.empenhos[0].observacao(), QString());  // issued in another month: figures incomplete
    EXPECT_EQ(t.empenhos[1].empenho, u"60"_s);
    EXPECT_EQ(t.empenhos[1].empenhado, 1250000);
    EXPECT_EQ(t.empenhos[1].liquidado, 1050001);
    EXPECT_EQ(t.empenhos[1].pago, 1100000);
    EXPECT_EQ(t.empenhos[1].observacao(), u"pago acima do liquidado"_s);
    EXPECT_EQ(t.empenhos[2].empenho, u"62"_s);
    EXPECT_EQ(t.empenhos[2].estornado, 70000);
    EXPECT_EQ(t.empenhos[2].observacao(), u"liquidado acima do empenhado"_s);  // 3 000,00 over 3 200,00 - 700,00
}

TEST(TotaisControle, CentavosNoFormatoBrasileiro)
{
    const QVector<QPair<qint64, QString>> casos = {
        {0, u"0,00"_s}, {5, u"0,05"_s}, {-5, u"-0,05"_s}, {123456, u"1.234,56"_s},
        {100000000, u"1.000.000,00"_s}, {-15000, u"-150,00"_s}};
    for (const auto &[c, texto] : casos)
        EXPECT_EQ(formataCentavos(c), texto);
    qint64 v = 0;
    EXPECT_TRUE(leCentavos(u"-000000000015000"_s, &v));
    EXPECT_EQ(v, -15000);
    EXPECT_TRUE(leCentavos(u"0000000001250000"_s, &v));
    EXPECT_EQ(v, 1250000);
    EXPECT_FALSE(leCentavos(u"      4500,00   "_s, &v));
    EXPECT_FALSE(leCentavos(u"                "_s, &v));
}

// A hundred thousand liquidations of one cent each total exactly 1.000,00; a total beyond what the
// system counts is refused instead of wrapping around.
TEST(TotaisControle, SomaDeMuitosCentavosEExataEEstouroERecusado)
{
    QStringList muitas;
    for (int i = 0; i < 100000; ++i)
        muitas << liqemp(u"60"_s, u"0000000000000001"_s);
    const TotaisControle t = calculaTotais({{u"LiqEmp.txt"_s, bytes(muitas)}});
    ASSERT_EQ(t.arquivos.size(), 1);
    EXPECT_EQ(t.arquivos[0].linhas, 100000);
    EXPECT_EQ(formataCentavos(t.arquivos[0].somas[0].centavos), u"1.000,00"_s);
    ASSERT_EQ(t.empenhos.size(), 1);
    EXPECT_EQ(formataCentavos(t.empenhos[0].liquidado), u"1.000,00"_s);

    QStringList enormes;
    for (int i = 0; i < 1000; ++i)
        enormes << liqemp(u"60"_s, u"9999999999999999"_s);
    EXPECT_THROW(calculaTotais({{u"LiqEmp.txt"_s, bytes(enormes)}}), SigfisError);
}
