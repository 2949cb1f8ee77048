// Every window of the program on a 1024x768 screen: opened as the user opens it (the main window
// maximised with its work-area children, the others at their own size, never larger than the
// screen), no visible button may lie outside what the screen shows. A picture of each window is
// left in a temporary folder for a person to look at.
#include "app/database.h"
#include "app/traducoes.h"
#include "desktop/window/principal.h"
#include "generation/window/gera_arquivo_txt.h"
#include "generation/window/janelas_texto.h"
#include "generation/window/pesquisa.h"
#include "recording_prompter.h"
#include "registrations/window/dispensa_inexig.h"
#include "registrations/window/licitacao_dispensa.h"
#include "registrations/window/pesquisas_dispensa.h"
#include "registrations/window/responsaveis.h"
#include "relationships/window/allocation_dates_window.h"
#include "relationships/window/concilia.h"
#include "relationships/window/entity_unit_windows.h"
#include "relationships/window/funding_source_window.h"
#include "relationships/window/plano_contas.h"
#include "relationships/window/revenue_window.h"
#include "reports/window/anexos.h"
#include "reports/window/annex_windows.h"
#include "reports/window/define_assina.h"
#include "reports/window/payment_windows.h"
#include "test_db.h"
#include "run/window/visualiza_arquivo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

QString pastaDasImagens()
{
    static const QString pasta = [] {
        const QString p = QDir::tempPath() + u"/sigfis_telas_1024/"_s;
        QDir().mkpath(p);
        return p;
    }();
    return pasta;
}

// A button the user cannot reach: visible, yet (partly) outside the window's visible part, or the
// window itself larger than the screen.
QStringList botoesForaDaTela(QWidget *janela)
{
    QStringList fora;
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect area = janela->rect();
    if (janela->isWindow() && !tela.contains(janela->frameGeometry()))
        fora.append(u"a janela (%1x%2)"_s.arg(janela->frameGeometry().width()).arg(janela->frameGeometry().height()));
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || b->window() != janela->window())
            continue;
        // Each ancestor clips what it holds; a scroll area or a list lets the user scroll to it.
        bool rolavel = false;
        const QRect r(b->mapTo(janela, QPoint(0, 0)), b->size());
        QRect visivel = area;
        for (QWidget *p = b->parentWidget(); p && p != janela && !rolavel; p = p->parentWidget()) {
            rolavel = qobject_cast<QScrollArea *>(p) != nullptr || qobject_cast<QAbstractItemView *>(p) != nullptr;
            visivel &= QRect(p->mapTo(janela, QPoint(0, 0)), p->size());
        }
        if (!rolavel && !visivel.contains(r))
            fora.append((b->objectName().isEmpty() ? b->text() : b->objectName()) + u" em "_s
                        + u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()));
    }
    return fora;
}

void fotografa(QWidget *janela, const QString &nome)
{
    janela->grab().save(pastaDasImagens() + nome + u".png"_s);
}

class Telas1024 : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registro.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, registro.path());
        banco = std::make_unique<TestDb>(true);
        banco->copiaTabdef();
        criaKelto8(banco->programFolder, 162);  // the start-up checks pass and keep the main window open
        dm = std::make_unique<Tdm>(prompter);
        ASSERT_TRUE(dm->conectar());
    }
    void TearDown() override
    {
        dm.reset();
        banco.reset();
    }

    // A window opened at its own size, as a window manager would place it: never larger than the
    // screen, never smaller than its layout allows.
    void confere(QWidget *janela, const QString &nome)
    {
        SCOPED_TRACE(nome.toStdString());
        const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
        janela->show();
        QApplication::processEvents();
        const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
        janela->resize(janela->size().boundedTo(tela.size()).expandedTo(minimo));
        janela->move(tela.topLeft());
        QApplication::processEvents();
        fotografa(janela, nome);
        EXPECT_EQ(botoesForaDaTela(janela), QStringList());
    }

    QTemporaryDir registro;
    std::unique_ptr<TestDb> banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
};

} // namespace

TEST_F(Telas1024, TelaDeTesteTem1024x768)
{
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
}

TEST_F(Telas1024, JanelaPrincipalEFilhasMaximizadas)
{
    TFrmPrincipalRJ principal(*dm, prompter);
    principal.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(principal.isVisible());
    fotografa(&principal, u"principal"_s);
    EXPECT_EQ(botoesForaDaTela(&principal), QStringList());
    for (const QString &botao : {u"btnGerar"_s, u"btnImpAnexos"_s, u"btnConciliacao"_s}) {
        SCOPED_TRACE(botao.toStdString());
        auto *b = principal.findChild<QAbstractButton *>(botao);
        ASSERT_NE(b, nullptr);
        b->click();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the child it replaced
        ASSERT_TRUE(principal.isVisible());
        auto *area = principal.findChild<QMdiArea *>();
        ASSERT_NE(area, nullptr);
        ASSERT_FALSE(area->subWindowList().isEmpty());
        EXPECT_TRUE(area->subWindowList().last()->isMaximized());
        // The child fits the work area: nothing of it is cut at the right or the bottom.
        QMdiSubWindow *filha = area->subWindowList().last();
        EXPECT_LE(filha->minimumSizeHint().width(), area->viewport()->width());
        EXPECT_LE(filha->minimumSizeHint().height(), area->viewport()->height());
        fotografa(&principal, u"principal_"_s + botao);
        EXPECT_EQ(botoesForaDaTela(&principal), QStringList());
    }
}

TEST_F(Telas1024, JanelasDeRelacionamentoECadastro)
{
    const std::vector<std::pair<QString, std::function<QWidget *()>>> janelas = {
        {u"TFSIGFISEntidade"_s, [&] { return new TFSIGFISEntidade(*dm, prompter); }},
        {u"TFSigfisUnidade"_s, [&] { return new TFSigfisUnidade(*dm, prompter); }},
        {u"TFFonte"_s, [&] { return new TFFonte(*dm, prompter); }},
        {u"TFLFonte"_s, [&] { return new TFLFonte(*dm, prompter); }},
        {u"TFM9"_s, [&] { return new TFM9(*dm, prompter); }},
        {u"TFLReceita"_s, [&] { return new TFLReceita(*dm, prompter, 1); }},
        {u"TFPlanoContas"_s, [&] { return new TFPlanoContas(*dm, prompter); }},
        {u"TFLTCE"_s, [&] { return new TFLTCE(*dm, prompter, QString()); }},
        {u"TFrmpesqconta"_s, [&] { return new TFrmpesqconta(*dm, prompter, QString(), QString()); }},
        {u"TfrmDateDesdis"_s, [&] { return new TfrmDateDesdis(*dm, prompter); }},
        {u"TFrmConcilia"_s, [&] { return new TFrmConcilia(*dm, prompter); }},
        {u"TFrmCadResponsaveis"_s, [&] { return new TFrmCadResponsaveis(*dm, prompter); }},
        {u"TFrmDispensaInexig"_s, [&] { return new TFrmDispensaInexig(*dm, prompter); }},
        {u"TFrmLicitacaoDispensa"_s, [&] { return new TFrmLicitacaoDispensa(*dm, prompter); }},
        {u"TFrmPesFornec"_s, [&] { return new TFrmPesFornec(*dm, prompter); }},
        {u"TFrmPesprod"_s, [&] { return new TFrmPesprod(*dm, prompter); }},
        {u"TFrmPesConv"_s, [&] { return new TFrmPesConv(*dm, prompter); }},
        {u"TFrmPesCert"_s, [&] { return new TFrmPesCert(); }},
        {u"TFrmErros"_s, [&] { return new TFrmErros(); }},
        {u"TfrmCaminhoNotas"_s, [&] { return new TfrmCaminhoNotas(prompter); }},
        {u"TfrmGeraArquivoTXT"_s, [&] { return new TfrmGeraArquivoTXT(*dm, prompter); }},
        {u"TfrmVisualizaArquivo"_s, [&] { return new TfrmVisualizaArquivo(); }},
    };
    for (const auto &[nome, cria] : janelas) {
        std::unique_ptr<QWidget> janela(cria());
        confere(janela.get(), nome);
    }
}

TEST_F(Telas1024, JanelasDosAnexos)
{
    ContextoAnexo ctx;
    ctx.CODEMP = 1;
    ctx.AnoATUAL = u"2013"_s;
    ctx.MesRef = u"03"_s;
    const std::vector<std::pair<QString, std::function<QWidget *()>>> janelas = {
        {u"TfrmRJ_ANEXOS"_s, [&] { return new TfrmRJ_ANEXOS(*dm, prompter); }},
        {u"TFDefineAssina"_s, [&] { return new TFDefineAssina(*dm, prompter); }},
        {u"TFRelD200_Modelo5"_s, [&] { return new TFRelD200_Modelo5(*dm, prompter, ctx); }},
        {u"TFRelD200_Modelo6"_s, [&] { return new TFRelD200_Modelo6(*dm, prompter, ctx); }},
        {u"TFRelD200_Modelo11"_s, [&] { return new TFRelD200_Modelo11(*dm, prompter, ctx); }},
        {u"TFRelD200_Modelo12"_s, [&] { return new TFRelD200_Modelo12(*dm, prompter, ctx); }},
        {u"TFRelD200_Modelo17"_s, [&] { return new TFRelD200_Modelo17(*dm, prompter, ctx); }},
        {u"TFRelD200_Modelo18"_s, [&] { return new TFRelD200_Modelo18(*dm, prompter, ctx); }},
        {u"TFRelD200_Modelo20"_s, [&] { return new TFRelD200_Modelo20(*dm, prompter, ctx); }},
        {u"TFRelD200_Modelo21"_s, [&] { return new TFRelD200_Modelo21(*dm, prompter, ctx); }},
        {u"TFAnexo_IX"_s, [&] { return new TFAnexo_IX(*dm, prompter, ctx); }},
        {u"TFAnexo_Pagamentos"_s, [&] { return new TFAnexo_Pagamentos(*dm, prompter, ctx); }},
        {u"TFRelD200_QuadroA"_s, [&] { return new TFRelD200_QuadroA(*dm, prompter, ctx); }},
        {u"TFrmPesquisaVinculo"_s, [&] { return new TFrmPesquisaVinculo(*dm, prompter); }},
    };
    for (const auto &[nome, cria] : janelas) {
        std::unique_ptr<QWidget> janela(cria());
        confere(janela.get(), nome);
    }
}

// Qt's own dialogs speak Brazilian Portuguese once the program loaded Qt's catalogue.
TEST(TraducoesQt, DialogosDoQtEmPortugues)
{
    ASSERT_TRUE(CARREGA_TRADUCOES_QT(*qApp));
    QMessageBox caixa(QMessageBox::Question, u"Atenção"_s, u"Continuar?"_s, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(caixa.button(QMessageBox::Yes)->text(), u"&Sim"_s);
    EXPECT_EQ(caixa.button(QMessageBox::No)->text(), u"&Não"_s);
    QDialogButtonBox botoes(QDialogButtonBox::Cancel);
    EXPECT_EQ(botoes.button(QDialogButtonBox::Cancel)->text(), u"Cancelar"_s);
}

int main(int argc, char **argv)
{
    // The offscreen platform with one screen of 1024x768, the smallest the program supports.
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
    const int r = RUN_ALL_TESTS();
    std::printf("Imagens das janelas em %s\n", qPrintable(pastaDasImagens()));
    return r;
}
