// The control-totals report read back from its PDF: column heads kept apart from one another, and
// repeated on top of each page a table runs onto.
#include "run/window/totals_report.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString pdfTexto(const QString &pdf, int pagina)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, QString::number(pagina), u"-l"_s, QString::number(pagina), pdf,
                             u"-"_s});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

TEST(RelatorioTotais, CabecalhosSeparadosERepetidosEmCadaPagina)
{
    QTemporaryDir dir;
    ConferenciaExecucao c;
    c.manifesto.entidade = u"1"_s;
    c.manifesto.unidadeGestora = u"4521"_s;
    c.totais.arquivos = {{u"PagEmp.txt"_s, 3, {{u"valor pago"_s, 1234567}}}, {u"Orgao.txt"_s, 1, {}}};
    for (int i = 1; i <= 120; ++i)
        c.totais.empenhos.append({QString::number(1000 + i), true, 10000, 0, 10000, 5000});
    const QString pdf = dir.filePath(u"totais.pdf"_s);
    salvaRelatorioTotais(pdf, c, {u"MUNICIPIO TESTE"_s, QString(), QString(), u"2013"_s});

    const QString p1 = pdfTexto(pdf, 1);
    EXPECT_TRUE(p1.contains(u"Arquivo Linhas Somas dos valores"_s)) << p1.toStdString();
    EXPECT_TRUE(p1.contains(u"Empenho Empenhado Estornado Liquidado Pago Observação"_s)) << p1.toStdString();
    // The commitments run onto the next page, under their heads again.
    const QString p2 = pdfTexto(pdf, 2);
    EXPECT_TRUE(p2.contains(u"Empenho Empenhado Estornado Liquidado Pago Observação 1"_s)) << p2.toStdString();
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
