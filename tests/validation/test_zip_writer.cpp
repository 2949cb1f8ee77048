// The zip writer: CRC-32 check values, and archives that the standard unzip tool tests and
// extracts byte for byte (a deflated text file, a stored tiny file, an empty file, an accented name).
#include "test_db.h"
#include "validation/zip_writer.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

int executa(const QStringList &args, QByteArray *saida)
{
    QProcess p;
    // File names are UTF-8 in the archive and on the command line.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    p.setProcessEnvironment(env);
    p.start(u"unzip"_s, args);
    p.waitForFinished(60000);
    *saida = p.readAllStandardOutput();
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

TEST(Zip, Crc32ValoresDeReferencia)
{
    EXPECT_EQ(crc32(QByteArray()), 0u);
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u);
    EXPECT_EQ(crc32("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
}

TEST(Zip, ArquivoLidoPeloUnzip)
{
    QTemporaryDir tmp;
    const QString zip = tmp.path() + u"/pacote.zip"_s;
    QByteArray texto;
    for (int i = 0; i < 500; ++i)
        texto += "0123  45        64012320032013000000000045000020132013030 201         0\r\n";
    const QByteArray pequeno = "x";
    const QByteArray acentos = QString(u"DESCRIÇÃO\r\n"_s).toLatin1();
    {
        QFile f(zip);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ZipWriter z(f);
        const QDateTime quando(QDate(2013, 4, 2), QTime(10, 15, 30));
        ASSERT_TRUE(z.adiciona(u"LiqEmp.txt"_s, texto, quando));
        ASSERT_TRUE(z.adiciona(u"um.txt"_s, pequeno, quando));
        ASSERT_TRUE(z.adiciona(u"vazio.txt"_s, QByteArray(), quando));
        ASSERT_TRUE(z.adiciona(u"Órgão.txt"_s, acentos, quando));
        ASSERT_TRUE(z.fecha());
    }
    // The repetitive text is deflated to much less than its size.
    EXPECT_LT(QFileInfo(zip).size(), texto.size() / 10);

    QByteArray saida;
    ASSERT_EQ(executa({u"-t"_s, zip}, &saida), 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("No errors detected")) << saida.toStdString();
    const QVector<QPair<QString, QByteArray>> entradas = {
        {u"LiqEmp.txt"_s, texto}, {u"um.txt"_s, pequeno}, {u"vazio.txt"_s, QByteArray()}, {u"Órgão.txt"_s, acentos}};
    for (const auto &[nome, bytes] : entradas) {
        ASSERT_EQ(executa({u"-p"_s, zip, nome}, &saida), 0) << nome.toStdString();
        EXPECT_EQ(saida, bytes) << nome.toStdString();
    }
    ASSERT_EQ(executa({u"-l"_s, zip}, &saida), 0);
    EXPECT_TRUE(saida.contains("2013-04-02 10:15")) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QString(u"Órgão.txt"_s).toUtf8())) << saida.toStdString();
}
