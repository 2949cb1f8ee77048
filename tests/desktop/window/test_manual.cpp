// The manual and the windows: every window of the catalogue (the list scripts/capturas photographs)
// opens on the demo exercise, can be photographed, and F1 in it opens the manual at its section,
// whose chapter shows its picture. "Ajuda > Manual" opens the index. The manual's links and pictures
// all exist. The first-start dialog writes the user's QORM.INI.
#include "app/instalacao.h"
#include "app/platform.h"
#include "app/window/ajuda.h"
#include "app/database.h"
#include "desktop/window/catalogo_janelas.h"
#include "desktop/window/primeira_execucao.h"
#include "desktop/window/principal.h"
#include "recording_prompter.h"
#include "test_db.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString textoDoArquivo(const QString &arquivo)
{
    return QString::fromUtf8(leArquivo(arquivo));
}

void apertaF1(QWidget *janela)
{
    QWidget *alvo = janela->focusWidget() ? janela->focusWidget() : janela;
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(alvo, &f1);
}

class ManualDasJanelas : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registro.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, registro.path());
        banco = std::make_unique<TestDb>(true);
        banco->copiaTabdef();
        criaKelto8(banco->programFolder, 162);
        dm = std::make_unique<Tdm>(prompter);
        ASSERT_TRUE(dm->conectar());
        saida = banco->root + u"saida/"_s;
        QDir().mkpath(saida);
        instalaAjudaF1(qApp);
    }
    void TearDown() override
    {
        dm.reset();
        banco.reset();
    }

    QTemporaryDir registro;
    std::unique_ptr<TestDb> banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
    QString saida;
};

} // namespace

TEST_F(ManualDasJanelas, CadaJanelaAbreEFotografaEF1AbreASuaSecao)
{
    // A few sections written out, so a window that lands in the wrong section is caught too.
    const QHash<QString, QString> secoesEsperadas = {
        {u"principal"_s, u"Janela principal"_s},
        {u"primeira_execucao"_s, u"Primeira execução"_s},
        {u"gerar_arquivos"_s, u"Gerar Arquivos"_s},
        {u"plano_contas"_s, u"Plano de Contas"_s},
        {u"modelo21"_s, u"Modelo 21 - Inventário de Material"_s},
        {u"pesquisa_vinculo"_s, u"Pesquisa de vínculo"_s},
        {u"ajuda"_s, u"A janela de ajuda"_s},
    };
    AmbienteDasJanelas ambiente{*dm, prompter, saida};
    const QVector<JanelaDoCatalogo> catalogo = catalogoDeJanelas();
    ASSERT_FALSE(catalogo.isEmpty());
    for (const JanelaDoCatalogo &entrada : catalogo) {
        SCOPED_TRACE(entrada.imagem.toStdString());
        std::unique_ptr<QWidget> janela(entrada.cria(ambiente));
        mostraParaFoto(janela.get(), entrada, ambiente);
        const QImage foto = janela->grab().toImage();
        EXPECT_FALSE(foto.isNull());
        EXPECT_GE(foto.width(), 100);
        EXPECT_GE(foto.height(), 50);

        apertaF1(janela.get());
        JanelaAjuda *ajuda = janelaDeAjudaAberta();
        ASSERT_NE(ajuda, nullptr);
        EXPECT_TRUE(ajuda->isVisible());
        // Over the window where F1 was pressed, so a modal dialog does not block it; in the help
        // window itself, in that same window.
        if (ajuda != janela.get()) {
            EXPECT_EQ(ajuda->parentWidget(), janela->window());
        }
        // The heading was found in a chapter and shown.
        EXPECT_FALSE(ajuda->secaoAtual().isEmpty());
        if (secoesEsperadas.contains(entrada.imagem)) {
            EXPECT_EQ(ajuda->secaoAtual(), secoesEsperadas.value(entrada.imagem));
        }
        EXPECT_TRUE(textoDoArquivo(ajuda->arquivoAtual()).contains(u"](imagens/"_s + entrada.imagem + u".png)"_s))
            << "the chapter " << ajuda->arquivoAtual().toStdString() << " does not show the window's picture";
        janela.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(janelaDeAjudaAberta(), nullptr);
    }
}

TEST_F(ManualDasJanelas, AjudaManualAbreOIndice)
{
    TFrmPrincipalRJ principal(*dm, prompter);
    principal.show();
    QApplication::processEvents();
    auto *manual = principal.findChild<QAbstractButton *>(u"btnManual"_s);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->text(), u"Manual"_s);
    manual->click();
    JanelaAjuda *ajuda = janelaDeAjudaAberta();
    ASSERT_NE(ajuda, nullptr);
    EXPECT_EQ(ajuda->secaoAtual(), QString());
    EXPECT_EQ(QFileInfo(ajuda->arquivoAtual()).fileName(), u"README.md"_s);
    // Qt rendered the Markdown: the title is a heading, not "# Manual do SIGFIS".
    const QTextBlock titulo = ajuda->texto->document()->firstBlock();
    EXPECT_EQ(titulo.text(), u"Manual do SIGFIS"_s);
    EXPECT_EQ(titulo.blockFormat().headingLevel(), 1);
    // A link of the index leads to its chapter.
    ajuda->texto->setSource(QUrl(u"01-instalacao.md"_s));
    EXPECT_EQ(ajuda->texto->document()->firstBlock().text(), u"Instalação"_s);
}

TEST(Manual, LinksEImagensExistemEImagensDoCatalogoEstaoNoManual)
{
    garanteAplicacao();
    const QDir pasta(pastaDoManual());
    QString tudo;
    static const QRegularExpression link(u"\\]\\(([^)#:]+)\\)"_s);
    for (const QString &capitulo : pasta.entryList({u"*.md"_s}, QDir::Files)) {
        const QString texto = textoDoArquivo(pasta.absoluteFilePath(capitulo));
        tudo += texto;
        for (auto it = link.globalMatch(texto); it.hasNext();) {
            const QString alvo = it.next().captured(1);
            EXPECT_TRUE(QFileInfo::exists(pasta.absoluteFilePath(alvo))) << capitulo.toStdString() << ": " << alvo.toStdString();
        }
    }
    // Every section F1 can open, the tabs of the generation window included, is a heading.
    const QStringList secoes = secoesDasJanelas();
    EXPECT_TRUE(secoes.contains(u"Aba Validação"_s));
    for (const QString &secao : secoes)
        EXPECT_FALSE(capituloDaSecao(secao).isEmpty()) << secao.toStdString();
    for (const JanelaDoCatalogo &entrada : catalogoDeJanelas()) {
        EXPECT_TRUE(tudo.contains(u"(imagens/"_s + entrada.imagem + u".png)"_s)) << entrada.imagem.toStdString();
        EXPECT_TRUE(QFileInfo::exists(pasta.absoluteFilePath(u"imagens/"_s + entrada.imagem + u".png"_s)))
            << "run scripts/capturas: " << entrada.imagem.toStdString();
    }
}

TEST(PrimeiraExecucao, BaseLocalGravaOQormIniDoUsuario)
{
    QTemporaryDir casa;
    const QByteArray antigo = qgetenv("QORM_HOME");
    qunsetenv("QORM_HOME");
    qputenv("XDG_CONFIG_HOME", (casa.path() + u"/config"_s).toUtf8());
    ASSERT_TRUE(primeiraExecucao());
    const QString fdb = casa.path() + u"/QORM_8/DADOS/ARQ2013/QORM2013.FDB"_s;
    QDir().mkpath(QFileInfo(fdb).absolutePath());
    QFile(fdb).open(QIODevice::WriteOnly);

    RecordingPrompter prompter;
    TFrmPrimeiraExecucao dlg(prompter);
    EXPECT_TRUE(dlg.rbDemo->isChecked());
    EXPECT_FALSE(dlg.edBanco->isEnabled());
    dlg.rbLocal->setChecked(true);
    EXPECT_TRUE(dlg.edBanco->isEnabled());
    EXPECT_FALSE(dlg.edServidor->isEnabled());
    EXPECT_FALSE(dlg.confirma());
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown.last().text, u"Informe o arquivo da base de dados do exercício."_s);
    dlg.edBanco->setText(fdb);
    EXPECT_TRUE(dlg.confirma());
    EXPECT_FALSE(primeiraExecucao());
    EXPECT_EQ(leArquivo(casa.path() + u"/config/sigfis/QORM.INI"_s),
              (u"[QORM]\r\nAno=2013\r\nServidor=\r\nCaminho_Base_Dados="_s + casa.path()
               + u"/QORM_8/DADOS/\r\nTERMINAL_SERVICES=N\r\n"_s).toUtf8());

    dlg.rbServidor->setChecked(true);
    dlg.edServidor->setText(u"srv01"_s);
    dlg.edAno->setText(u"2013"_s);
    dlg.edCaminhoBase->setText(u"/srv/QORM_8/DADOS/"_s);
    EXPECT_FALSE(dlg.confirma());
    EXPECT_EQ(prompter.shown.last().text, u"Informe a pasta do servidor como esta estação a alcança (Diretorio_Servidor)."_s);
    qunsetenv("XDG_CONFIG_HOME");
    if (!antigo.isEmpty())
        qputenv("QORM_HOME", antigo);
}

int main(int argc, char **argv)
{
    // The screen the manual's pictures are taken on: one of 1024x768.
    QTemporaryDir config;
    const QString arquivo = config.path() + u"/tela.json"_s;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false,
                "screens": [{"name": "tela", "x": 0, "y": 0, "width": 1024, "height": 768,
                             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + arquivo.toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
