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
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QCheckBox>
#include <QToolButton>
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
#include <QStatusBar>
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

// The status line with the longest municipality name the column holds: the scrolling text stays
// within its own pane, clear of the date, and the date, time, exercise and version are shown whole.
TEST_F(Telas1024, LinhaDeStatusComONomeMaisLongo)
{
    banco->exec(u"UPDATE CADCLI SET CLNT1 = ?"_s, {QString(100, u'M')});
    dm = std::make_unique<Tdm>(prompter);  // the municipality row is read at connection
    ASSERT_TRUE(dm->conectar());
    TFrmPrincipalRJ principal(*dm, prompter);
    principal.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(principal.isVisible());
    ASSERT_EQ(principal.Cliente->text(), QString(100, u'M'));
    // The longest date the pane shows (today's is often shorter).
    principal.lblData->setText(u"segunda-feira, 28 de fevereiro de 2028"_s);
    QApplication::processEvents();
    fotografa(&principal, u"principal_linha_de_status"_s);
    EXPECT_FALSE(principal.lblRolagem->geometry().intersects(principal.lblData->geometry()))
        << "rolagem " << principal.lblRolagem->geometry().x() << "+" << principal.lblRolagem->width()
        << ", data em " << principal.lblData->geometry().x();
    for (QLabel *l : {principal.lblData, principal.lblHora, principal.Exercicio, principal.Versao}) {
        SCOPED_TRACE(l->objectName().toStdString());
        EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text()));
        EXPECT_LE(l->geometry().right(), principal.statusBar()->width());
    }
    // The panes follow one another without covering each other.
    const QList<QLabel *> ordem = {principal.lblRolagem, principal.lblData, principal.lblHora, principal.Exercicio,
                                   principal.Cliente, principal.Versao};
    for (int i = 1; i < ordem.size(); ++i)
        EXPECT_GT(ordem[i]->geometry().left(), ordem[i - 1]->geometry().right()) << ordem[i]->objectName().toStdString();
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

namespace {

// A text as long as its column allows, in words, as a person would type it.
QString longo(int tamanho)
{
    QString t;
    while (t.size() < tamanho)
        t += u"Secretaria Municipal de Administração e Finanças "_s;
    return t.left(tamanho).trimmed();
}

} // namespace

// The same windows with the longest values their columns allow, checked again after their main
// action: a name, a description or a message wraps, is cut or scrolls, never widening a window
// past the screen.
TEST_F(Telas1024, ValoresMaisLongosEDepoisDaAcaoPrincipal)
{
    banco->exec(u"UPDATE TABEMPRESA SET NOME = ?"_s, {longo(80)});
    banco->exec(u"UPDATE DESTINO SET DESTI = ?"_s, {longo(100)});
    banco->exec(u"UPDATE TABUNIDADE SET NOME = ?"_s, {longo(60)});
    banco->exec(u"UPDATE FONCODIGO SET FONCODIGODESC = ?"_s, {longo(250)});
    banco->exec(u"UPDATE DESFOR SET NOME = ?"_s, {longo(100)});
    banco->exec(u"UPDATE CADLIC SET DISCR = ?"_s, {longo(1024)});
    banco->exec(u"INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CARGO, TIPO_RELAT) VALUES (1, 99, ?, ?, 'VISTO')"_s,
                {longo(60), longo(50)});

    // The generation window in the main window's work area, after an entity is chosen and after a run.
    {
        TFrmPrincipalRJ principal(*dm, prompter);
        principal.showMaximized();
        QApplication::processEvents();
        principal.findChild<QAbstractButton *>(u"btnGerar"_s)->click();
        QApplication::processEvents();
        auto *area = principal.findChild<QMdiArea *>();
        ASSERT_NE(area, nullptr);
        auto *w = principal.findChild<TfrmGeraArquivoTXT *>();
        ASSERT_NE(w, nullptr);
        auto cabe = [&](const QString &momento) {
            SCOPED_TRACE(momento.toStdString());
            QApplication::processEvents();
            QMdiSubWindow *filha = area->subWindowList().last();
            EXPECT_LE(filha->minimumSizeHint().width(), area->viewport()->width());
            EXPECT_LE(filha->minimumSizeHint().height(), area->viewport()->height());
            EXPECT_LE(filha->width(), area->viewport()->width());
            fotografa(&principal, u"principal_geracao_"_s + momento);
            EXPECT_EQ(botoesForaDaTela(&principal), QStringList());
        };
        // What the window needs before any value is shown; long values must not add to it.
        const int larguraMinima = area->subWindowList().last()->minimumSizeHint().width();
        w->edEmpresa->setText(u"1"_s);
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w->edEmpresa, &saida);
        ASSERT_EQ(w->lblNome->text(), longo(80));
        cabe(u"entidade"_s);
        EXPECT_LE(area->subWindowList().last()->minimumSizeHint().width(), larguraMinima);
        const QString pasta = banco->root + u"saida/"_s;
        QDir().mkpath(pasta);
        w->cboMes->setCurrentIndex(2);
        w->edNome->setText(longo(60));
        w->edCPF->setText(u"11144477735"_s);
        const QString pastaLonga = pasta + longo(60).replace(u' ', u'_') + u"/"_s;
        QDir().mkpath(pastaLonga);
        w->escolhePasta = [pastaLonga](const QString &) { return pastaLonga; };  // no dialog in a test
        w->edCaminho->setText(pastaLonga);
        if (w->edUnidade->text().isEmpty())
            w->edUnidade->setText(u"4521"_s);
        w->CheckBoxTXT->setChecked(false);
        for (const QString &arquivo : {u"ORGAO.TXT"_s, u"EMPENHO.TXT"_s})
            for (QListWidgetItem *item : w->CheckTXT->findItems(arquivo, Qt::MatchExactly))
                item->setCheckState(Qt::Checked);
        prompter.shown.clear();
        w->btnGeraArq->click();
        ASSERT_FALSE(prompter.shown.isEmpty());
        EXPECT_TRUE(prompter.shown.last().text.startsWith(u"Arquivos Gerados"_s)
                    || prompter.shown.last().text.startsWith(u"Operação Concluida"_s))
            << prompter.shown.last().text.toStdString();
        cabe(u"geracao"_s);
        EXPECT_LE(area->subWindowList().last()->minimumSizeHint().width(), larguraMinima);
        // Maximise and restore the child: it comes back to the work area.
        area->subWindowList().last()->showNormal();
        area->subWindowList().last()->showMaximized();
        cabe(u"restaurada"_s);
    }

    // The other windows with their longest values, then after their main action.
    struct Caso {
        QString nome;
        std::function<QWidget *()> cria;
        std::function<void(QWidget *)> acao;
    };
    const std::vector<Caso> casos = {
        {u"TFSIGFISEntidade"_s, [&] { return new TFSIGFISEntidade(*dm, prompter); },
         [](QWidget *j) { static_cast<TFSIGFISEntidade *>(j)->btnOK->click(); }},
        {u"TFSigfisUnidade"_s, [&] { return new TFSigfisUnidade(*dm, prompter); },
         [](QWidget *j) { static_cast<TFSigfisUnidade *>(j)->btnOK->click(); }},
        {u"TFFonte"_s, [&] { return new TFFonte(*dm, prompter); },
         [](QWidget *j) { static_cast<TFFonte *>(j)->btnOK->click(); }},
        {u"TFrmCadResponsaveis"_s, [&] { return new TFrmCadResponsaveis(*dm, prompter); },
         [](QWidget *j) {
             auto *r = static_cast<TFrmCadResponsaveis *>(j);
             r->spLast->click();
             r->BitAlterar->click();
         }},
        {u"TFrmDispensaInexig"_s, [&] { return new TFrmDispensaInexig(*dm, prompter); },
         [](QWidget *j) { static_cast<TFrmDispensaInexig *>(j)->BTNINCLUIR->click(); }},
        {u"TFrmLicitacaoDispensa"_s, [&] { return new TFrmLicitacaoDispensa(*dm, prompter); },
         [](QWidget *j) { static_cast<TFrmLicitacaoDispensa *>(j)->RzBitBtn1->click(); }},
        {u"TFrmPesFornec"_s, [&] { return new TFrmPesFornec(*dm, prompter); },
         [](QWidget *j) { static_cast<TFrmPesFornec *>(j)->PES->setText(u"secretaria"_s); }},
        {u"TFrmPesCert"_s, [&] { return new TFrmPesCert(); }, [](QWidget *) {}},
        {u"TFDefineAssina"_s, [&] { return new TFDefineAssina(*dm, prompter); }, [](QWidget *) {}},
    };
    prompter.answers.clear();
    for (const Caso &c : casos) {
        std::unique_ptr<QWidget> janela(c.cria());
        confere(janela.get(), c.nome + u"_longo"_s);
        c.acao(janela.get());
        QApplication::processEvents();
        SCOPED_TRACE("depois da ação");
        const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
        EXPECT_LE(janela->minimumSizeHint().width(), tela.width()) << c.nome.toStdString();
        fotografa(janela.get(), c.nome + u"_longo_acao"_s);
        EXPECT_EQ(botoesForaDaTela(janela.get()), QStringList()) << c.nome.toStdString();
    }
    // A dialog's title is not cut.
    TFrmPesCert certidao;
    certidao.show();
    EXPECT_GE(certidao.width(), certidao.fontMetrics().horizontalAdvance(certidao.windowTitle()) + 100);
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
