// The installed program's own rules: the user's settings folder when neither QORM_HOME nor the
// executable's folder holds the settings, the first start, the QORM.INI it writes, and the check
// of an exercise database chosen on this machine.
#include "app/instalacao.h"
#include "app/platform.h"
#include "test_db.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Points the XDG folders at a temporary home and clears QORM_HOME for one test.
class PastaDoUsuario : public ::testing::Test {
protected:
    void SetUp() override
    {
        garanteAplicacao();
        antigo = qgetenv("QORM_HOME");
        qunsetenv("QORM_HOME");
        qputenv("XDG_CONFIG_HOME", (casa.path() + u"/config"_s).toUtf8());
        qputenv("XDG_DATA_HOME", (casa.path() + u"/dados"_s).toUtf8());
    }
    void TearDown() override
    {
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
        if (!antigo.isEmpty())
            qputenv("QORM_HOME", antigo);
    }
    QTemporaryDir casa;
    QByteArray antigo;
};

} // namespace

TEST_F(PastaDoUsuario, SemQormHomeNemIniAoLadoDoExecutavelUsaAPastaDoUsuario)
{
    const QString esperada = casa.path() + u"/config/sigfis/"_s;
    EXPECT_EQ(platform::pastaDoUsuario(), esperada);
    EXPECT_EQ(platform::programFolder(), esperada);
    EXPECT_TRUE(QDir(esperada).exists());
    EXPECT_TRUE(primeiraExecucao());

    ConfiguracaoInicial c;
    c.Ano = u" 2013 "_s;
    c.Caminho_Base_Dados = u"/srv/QORM_8/DADOS/"_s;
    gravaQormIni(platform::programFolder(), c);
    EXPECT_FALSE(primeiraExecucao());
    EXPECT_EQ(leArquivo(esperada + u"QORM.INI"_s),
              QByteArray("[QORM]\r\nAno=2013\r\nServidor=\r\nCaminho_Base_Dados=/srv/QORM_8/DADOS/\r\nTERMINAL_SERVICES=N\r\n"));

    // QORM_HOME still wins, and is never a first start.
    QTemporaryDir outra;
    qputenv("QORM_HOME", outra.path().toUtf8());
    EXPECT_EQ(platform::programFolder(), outra.path() + u'/');
    EXPECT_FALSE(primeiraExecucao());
}

TEST_F(PastaDoUsuario, ServidorGravaSuasPastasEOSistema)
{
    ConfiguracaoInicial c;
    c.Ano = u"2014"_s;
    c.Servidor = u"srv01"_s;
    c.SO_Servidor = u"LINUX"_s;
    c.Caminho_Base_Dados = u"/dados/"_s;
    c.Diretorio_Servidor = u"/mnt/dados/"_s;
    EXPECT_EQ(confereConfiguracao(c), QString());
    gravaQormIni(casa.path(), c);
    EXPECT_EQ(leArquivo(casa.path() + u"/QORM.INI"_s),
              QByteArray("[QORM]\r\nAno=2014\r\nServidor=srv01\r\nSO_Servidor=LINUX\r\nDiretorio_Servidor=/mnt/dados/\r\n"
                         "Caminho_Base_Dados=/dados/\r\nTERMINAL_SERVICES=N\r\n"));
    struct Caso {
        const char *nome;
        QString ano, servidor, caminho, diretorio, motivo;
    };
    const Caso casos[] = {
        {"ano de dois dígitos", u"13"_s, u"srv01"_s, u"/dados/"_s, u"/mnt/"_s, u"Informe o ano do exercício com quatro dígitos."_s},
        {"sem pasta das bases", u"2014"_s, u"srv01"_s, u" "_s, u"/mnt/"_s, u"Informe a pasta das bases de dados."_s},
        {"servidor sem pasta da estação", u"2014"_s, u"srv01"_s, u"/dados/"_s, QString(),
         u"Informe a pasta do servidor como esta estação a alcança (Diretorio_Servidor)."_s},
        {"local sem pasta da estação", u"2014"_s, QString(), u"/dados/"_s, QString(), QString()},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        ConfiguracaoInicial x;
        x.Ano = k.ano;
        x.Servidor = k.servidor;
        x.Caminho_Base_Dados = k.caminho;
        x.Diretorio_Servidor = k.diretorio;
        EXPECT_EQ(confereConfiguracao(x), k.motivo);
    }
}

TEST_F(PastaDoUsuario, BaseLocalEscolhidaPeloArquivo)
{
    const QString dados = casa.path() + u"/QORM_8/DADOS/"_s;
    QDir().mkpath(dados + u"ARQ2013"_s);
    QDir().mkpath(dados + u"OUTRA"_s);
    QFile(dados + u"ARQ2013/QORM2013.FDB"_s).open(QIODevice::WriteOnly);
    QFile(dados + u"OUTRA/QORM2013.FDB"_s).open(QIODevice::WriteOnly);
    ConfiguracaoInicial c;
    EXPECT_EQ(configuracaoLocal(dados + u"ARQ2013/QORM2013.FDB"_s, &c), QString());
    EXPECT_EQ(c.Ano, u"2013"_s);
    EXPECT_EQ(c.Caminho_Base_Dados, dados);
    EXPECT_EQ(c.Servidor, QString());
    EXPECT_EQ(configuracaoLocal(dados + u"ARQ2013/BASE.FDB"_s, &c),
              u"O arquivo do exercício deve se chamar QORM seguido do ano e .FDB (por exemplo QORM2013.FDB)."_s);
    EXPECT_EQ(configuracaoLocal(dados + u"OUTRA/QORM2013.FDB"_s, &c),
              u"O arquivo QORM2013.FDB deve estar em uma pasta ARQ2013 (por exemplo .../QORM_8/DADOS/ARQ2013/QORM2013.FDB)."_s);
    EXPECT_EQ(configuracaoLocal(dados + u"ARQ2013/QORM2014.FDB"_s, &c),
              u"O arquivo QORM2014.FDB deve estar em uma pasta ARQ2014 (por exemplo .../QORM_8/DADOS/ARQ2014/QORM2014.FDB)."_s);
    const QString falta = casa.path() + u"/X/ARQ2015/qorm2015.fdb"_s;
    EXPECT_EQ(configuracaoLocal(falta, &c), u"O arquivo "_s + falta + u" não existe."_s);
}

TEST(ArquivosInstalados, ForaDeUmaInstalacaoVemDaFonte)
{
    garanteAplicacao();
    EXPECT_EQ(pastaDoManual(), QDir(QStringLiteral(SIGFIS_SOURCE_DIR "/docs/manual")).absolutePath() + u'/');
    EXPECT_TRUE(QFile::exists(pastaDoManual() + u"README.md"_s));
}
