// Path codes and the settings file: Windows-style settings are exercised by injecting the backslash
// as the workstation separator.
#include "app/platform.h"
#include "app/settings.h"
#include "common/sigfis_error.h"
#include "test_db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString escreveIni(const QTemporaryDir &dir, const QString &corpo)
{
    const QString path = dir.path() + u"/QORM.INI"_s;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write((u"[QORM]\r\n"_s + corpo).toUtf8());
    return path;
}

struct CasoCaminho {
    const char *codigo;
    const char *esperado;
};

} // namespace

TEST(Caminho, ModoLocalComConfiguracaoWindows)
{
    QTemporaryDir dir;
    const QString ini = escreveIni(dir, u"Ano=2013\r\nServidor=\r\nCaminho_Base_Dados=C:\\QORM_8\\DADOS\\\r\n"_s);
    const PathResolver r(ini, u'\\');
    const CasoCaminho casos[] = {
        {"D", "C:\\QORM_8\\DADOS\\ARQ2013\\"},
        {"B", "C:\\QORM_8\\DADOS\\ARQ2013\\"},
        {"TD", "C:\\QORM_8\\TABDEF\\"},
        {"td", "C:\\QORM_8\\TABDEF\\"},
        {"DA", "C:\\QORM_8\\DADOS\\ARQ2012\\"},
        {"DA3", "C:\\QORM_8\\DADOS\\ARQ2010\\"},
        {"BA2", "C:\\QORM_8\\DADOS\\ARQ2011\\"},
        {"B3A", "C:\\QORM_8\\DADOS\\ARQ2010\\"},
        {"BK", "C:\\QORM_8\\DADOS\\ARQ2013\\"},
        {"BKA", "C:\\QORM_8\\TABDEF\\"},
        {"TB", "C:\\QORM_8\\TABDEF\\"},
        {"AP", "C:\\QORM_8\\DADOS\\"},
        {"EXE", "C:\\QORM_8\\"},
        {"XYZ", "C:\\QORM_8\\TABDEF\\"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(r.resolve(QString::fromLatin1(c.codigo)).toStdString(), c.esperado) << c.codigo;
}

TEST(Caminho, ModoServidorLinux)
{
    QTemporaryDir dir;
    const QString ini = escreveIni(dir, u"Ano=2013\r\nServidor=srv01\r\nSO_Servidor=LINUX\r\n"
                                         "Caminho_Base_Dados=/dados/\r\nDiretorio_Servidor=M:\\DADOS\\\r\n"
                                         "Diretorio_Servidor_TABDEF=   \r\n"_s);
    const PathResolver r(ini, u'\\');
    const CasoCaminho casos[] = {
        {"B", "srv01:/dados/ARQ2013/"},
        {"D", "M:\\DADOS\\ARQ2013\\"},
        {"DA", "M:\\DADOS\\ARQ2012\\"},
        {"BA", "srv01:/dados/ARQ2012/"},
        {"B4A", "srv01:/dados/ARQ2009/"},
        {"BK", "/dados/ARQ2013/"},
        {"BKA", "/dados/ARQ2012/"},
        {"BKT", "/dados/ARQ2013/TEMP/"},
        // Blank TABDEF folder falls back to Diretorio_Servidor, which has no product root.
        {"TD", "M:\\DADOS\\TABDEF\\"},
        {"TB", "srv01:/dados//TABDEF/"},
        {"AP", "M:\\DADOS\\"},
        {"XYZ", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(r.resolve(QString::fromLatin1(c.codigo)).toStdString(), c.esperado) << c.codigo;
}

TEST(Caminho, ServidorWindowsComPastaTabdef)
{
    QTemporaryDir dir;
    const QString ini = escreveIni(dir, u"Ano=2013\r\nServidor=srv\r\nCaminho_Base_Dados=D:\\qorm_8\\dados\\\r\n"
                                         "Diretorio_Servidor=\\\\srv\\qorm_8\\dados\\\r\n"_s);
    const PathResolver r(ini, u'\\');
    EXPECT_EQ(r.resolve(u"B"_s), u"srv:D:\\qorm_8\\dados\\ARQ2013\\"_s);
    EXPECT_EQ(r.resolve(u"TD"_s), u"\\\\srv\\QORM_8\\TABDEF\\"_s);
    // Caminho_Base_Dados_TABDEF defaults to the product root of the database folder.
    EXPECT_EQ(r.resolve(u"TB"_s), u"srv:D:\\QORM_8\\TABDEF\\"_s);
    EXPECT_EQ(r.resolve(u"EXE"_s), u"\\\\srv\\QORM_8\\"_s);
}

TEST(Caminho, RaizSemQorm8MantemOTextoInteiro)
{
    EXPECT_EQ(PathResolver::root(u"c:\\qorm_8\\dados\\"_s), u"c:\\QORM_8"_s);
    EXPECT_EQ(PathResolver::root(u"/srv/contab/"_s), u"/srv/contab/"_s);
}

TEST(Caminho, AnoNaoNumericoFalhaSoNosCodigosQueSubtraem)
{
    QTemporaryDir dir;
    const QString ini = escreveIni(dir, u"Ano=abc\r\nCaminho_Base_Dados=C:\\QORM_8\\DADOS\\\r\n"_s);
    const PathResolver r(ini, u'\\');
    EXPECT_EQ(r.resolve(u"D"_s), u"C:\\QORM_8\\DADOS\\ARQabc\\"_s);
    EXPECT_THROW(r.resolve(u"DA"_s), SigfisError);
    EXPECT_THROW(r.resolve(u"B2A"_s), SigfisError);
}

TEST(Caminho, PastasCriadasEErroQuandoNaoPodeCriar)
{
    QTemporaryDir dir;
    const QString base = dir.path() + u"/DADOS/"_s;
    QDir().mkpath(base + u"ARQ2013"_s);
    const QString ini = escreveIni(dir, u"Ano=2013\r\nCaminho_Base_Dados="_s + base + u"\r\n"_s);
    const PathResolver r(ini, u'/');
    EXPECT_EQ(r.resolve(u"DE"_s), base + u"ARQ2013/EXPORTA/"_s);
    EXPECT_TRUE(QDir(base + u"ARQ2013/EXPORTA"_s).exists());
    EXPECT_EQ(r.resolve(u"RTM"_s), base + u"RTM/"_s);
    EXPECT_TRUE(QDir(base + u"RTM"_s).exists());

    // Only the last level is created: a missing exercise folder makes TEMP fail with the message.
    const QString ini2 = escreveIni(dir, u"Ano=2099\r\nCaminho_Base_Dados="_s + base + u"\r\n"_s);
    try {
        PathResolver(ini2, u'/').resolve(u"TPD"_s);
        FAIL() << "esperava erro";
    } catch (const SigfisError &e) {
        EXPECT_EQ(e.message(), u"Não é possível criar o diretório: "_s + base + u"ARQ2099/TEMP/"_s);
    }
}

TEST(ArquivoIni, ModoTerminalCopiaParaAPastaDoUsuario)
{
    garanteAplicacao();
    QTemporaryDir prog, appdata;
    qputenv("QORM_HOME", prog.path().toUtf8());
    qputenv("APPDATA", (u"  "_s + appdata.path() + u"  "_s).toUtf8());

    struct Caso {
        const char *valor;
        bool terminal;
    };
    const Caso casos[] = {{" S ", true}, {"s", false}, {"N", false}};
    for (const auto &c : casos) {
        QDir(appdata.path()).removeRecursively();
        QDir().mkpath(appdata.path());
        escreveIni(prog, u"TERMINAL_SERVICES="_s + QString::fromLatin1(c.valor) + u"\r\nAno=2013\r\n"_s);
        const QString pastaUsuario = appdata.path() + u"/Quintora/QORM_8/"_s;
        const QString esperado = c.terminal ? pastaUsuario : platform::programFolder();
        EXPECT_EQ(ARQUIVO_INI(u"QORM.INI"_s), esperado) << c.valor;
        EXPECT_EQ(QFile::exists(pastaUsuario + u"QORM.INI"_s), c.terminal) << c.valor;
    }
    // The per-user copy is never refreshed from the program folder.
    escreveIni(prog, u"TERMINAL_SERVICES=S\r\nAno=2014\r\n"_s);
    QDir(appdata.path()).removeRecursively();
    ARQUIVO_INI(u"QORM.INI"_s);
    escreveIni(prog, u"TERMINAL_SERVICES=S\r\nAno=2015\r\n"_s);
    const QString usuario = ARQUIVO_INI(u"QORM.INI"_s) + u"QORM.INI"_s;
    EXPECT_TRUE(leArquivo(usuario).contains("Ano=2014"));
    qunsetenv("APPDATA");
}

TEST(VersaoArquivo, LeORegistroFixoDosBytes)
{
    QTemporaryDir dir;
    const QString path = dir.path() + u"/kelto8.exe"_s;
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    const unsigned char rec[] = {0x4D, 0x5A, 0, 0, 0xBD, 0x04, 0xEF, 0xFE, 0x00, 0x00, 0x01, 0x00,
                                 0x00, 0x00, 0x08, 0x00,  // MS: 8.0
                                 0xA2, 0x00, 0x00, 0x00}; // LS: 0.162
    f.write(reinterpret_cast<const char *>(rec), sizeof rec);
    f.close();
    EXPECT_EQ(VERSAO_ARQUIVO(path), u"800162"_s);
    EXPECT_EQ(VERSAO_ARQUIVO(dir.path() + u"/nao_existe.exe"_s), u"0"_s);
    garanteAplicacao();
    EXPECT_EQ(VERSAO_EXE().count(u'.'), 3);
}
