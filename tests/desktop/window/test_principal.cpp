// The main window on a test exercise: menu, start-up checks, the one maximised child, and the
// modal background levels.
#include "relationships/window/concilia.h"
#include "relationships/window/entity_unit_windows.h"
#include "app/window/fundo_modal.h"
#include "desktop/window/principal.h"
#include "generation/window/gera_arquivo_txt.h"
#include "reports/window/anexos.h"
#include "recording_prompter.h"
#include "test_db.h"

#include "app/database.h"
#include "app/platform.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Row of the entity window's grid that shows `empresa`; -1 when none.
int linhaDaEntidade(TFSIGFISEntidade *e, const QString &empresa)
{
    for (int i = 0; i < e->DBGrid1->rowCount(); ++i)
        if (e->DBGrid1->item(i, 0)->text() == empresa)
            return i;
    return -1;
}

} // namespace

class JanelaPrincipal : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, registro.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, registro.path());
        banco = std::make_unique<TestDb>();
        banco->execAll({
            u"INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2013', 'PREFEITURA MUNICIPAL DE TESTE')"_s,
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA MUNICIPAL', 9)"_s,
            u"INSERT INTO VERSAO (NROSCRIPT) VALUES (7348)"_s,
        });
        criaKelto8(banco->programFolder, 162);
    }
    void TearDown() override
    {
        w.reset();
        dm.reset();
        banco.reset();
    }
    void abre()
    {
        dm = std::make_unique<Tdm>(prompter);
        ASSERT_TRUE(dm->conectar());
        w = std::make_unique<TFrmPrincipalRJ>(*dm, prompter);
        w->show();
    }
    void registra(const QString &mult, const QString &empresa)
    {
        QSettings s(QSettings::NativeFormat, QSettings::UserScope, u"QORM8"_s);
        s.setValue(u"MULT"_s, mult);
        s.setValue(u"EMPRESA"_s, empresa);
    }

    QTemporaryDir registro;
    std::unique_ptr<TestDb> banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TFrmPrincipalRJ> w;
};

TEST_F(JanelaPrincipal, IdentificaEntidadeMunicipioEVersao)
{
    registra(u"SIM"_s, u"2"_s);
    abre();
    EXPECT_TRUE(w->inicia());
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(w->multiEmpresa);
    EXPECT_EQ(w->LBLENTIDADE->text(), u"2. CAMARA MUNICIPAL"_s);
    EXPECT_EQ(w->Cliente->text(), u"PREFEITURA MUNICIPAL DE TESTE"_s);
    EXPECT_EQ(w->Exercicio->text(), u"EXERC: 2013"_s);
    EXPECT_EQ(w->Versao->text(), u"VRS: "_s + VERSAO_EXE());
    EXPECT_EQ(w->windowTitle(), u"Tribunal de Contas do Estado do Rio de Janeiro - Versão: "_s + VERSAO_EXE()
                                    + u" - SIGFIS VERSÃO 2013"_s);
    EXPECT_TRUE(w->grupoAberto(u"SIGFIS"_s));
    for (const QString &g : {u"Relacionamento"_s, u"Anexos"_s, u"Consultas"_s, u"Utilitários"_s})
        EXPECT_FALSE(w->grupoAberto(g)) << g.toStdString();
}

TEST_F(JanelaPrincipal, EntidadeForaDoModoMultiEmpresa)
{
    struct Caso {
        QString mult, empresa;
    };
    // Lower-case "sim" is not multi-entity mode; an unknown or non-numeric code switches it off.
    for (const Caso &c : {Caso{u"sim"_s, u"2"_s}, Caso{u"SIM"_s, u"99"_s}, Caso{u"SIM"_s, u"x"_s}}) {
        SCOPED_TRACE(c.mult.toStdString() + " " + c.empresa.toStdString());
        registra(c.mult, c.empresa);
        abre();
        w->inicia();
        EXPECT_FALSE(w->multiEmpresa);
        EXPECT_TRUE(w->LBLENTIDADE->text().isEmpty());
        w.reset();
        dm.reset();
    }
}

TEST_F(JanelaPrincipal, VerificacoesDeInicioFechamAJanela)
{
    struct Caso {
        const char *nome;
        int nroScript;
        int kelto;  // build number of 8.0.0.x; -1 missing
        QStringList mensagens;
    };
    const QString definicoes = u"A Tabela de Definições (TABDEF) está desatualizada!!!\r"
                               "Entre no Módulo Principal > Menu Atualização e efetue a atualização do mesmo!!!"_s;
    const QString falta = u"Arquivo \"KELTO8\" (QORM - Auxiliares(TabDef)) não foi encontrado.\r\rAtualize seu sistema."_s;
    auto antigo = [](const QString &v) {
        return u"Atualize e Execute o arquivo \"KELTO8\" (QORM - Auxiliares(TabDef)) do atual exercício (2013)\r\r"
               "Versão Atual: \""_s
               + v + u"\""_s;
    };
    const QList<Caso> casos = {
        {"definições 7347", 7347, 162, {definicoes}},
        {"tudo em dia", 7348, 162, {}},
        {"atualizador 8.0.0.161", 7348, 161, {antigo(u"800161"_s)}},
        {"sem atualizador", 7348, -1, {falta, antigo(u"0"_s)}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        banco->exec(u"UPDATE VERSAO SET NROSCRIPT = ?"_s, {c.nroScript});
        QFile::remove(banco->programFolder + u"kelto8.exe"_s);
        if (c.kelto >= 0)
            criaKelto8(banco->programFolder, quint16(c.kelto));
        prompter.shown.clear();
        abre();
        const bool ok = w->inicia();
        QStringList textos;
        for (const auto &m : prompter.shown)
            textos << m.text;
        EXPECT_EQ(textos, c.mensagens);
        EXPECT_EQ(ok, c.mensagens.isEmpty());
        QApplication::processEvents();
        EXPECT_EQ(w->isVisible(), c.mensagens.isEmpty());
        w.reset();
        dm.reset();
    }
}

TEST_F(JanelaPrincipal, MigraCodigoTceSoSemCodigosJaPreenchidos)
{
    banco->execAll({
        u"INSERT INTO DESDIS (FICHA, EMPRESA, BALCO_TCE) VALUES (1, 1, '331900')"_s,
        u"INSERT INTO RECDIS (FICHA, EMPRESA, COD_TCE, BALCO_TCE) VALUES (1, 1, '111', '999')"_s,
    });
    abre();
    w->inicia();
    QSqlQuery q(banco->db());
    ASSERT_TRUE(q.exec(u"SELECT COD_TCE, BALCO_TCE FROM DESDIS"_s) && q.next());
    EXPECT_EQ(q.value(0).toString(), u"331900"_s);
    EXPECT_TRUE(q.value(1).isNull());
    ASSERT_TRUE(q.exec(u"SELECT COD_TCE, BALCO_TCE FROM RECDIS"_s) && q.next());
    EXPECT_EQ(q.value(0).toString(), u"111"_s);
    EXPECT_EQ(q.value(1).toString(), u"999"_s);
}

TEST_F(JanelaPrincipal, MenuAbreUmaSoFilhaMaximizadaESairFechaAFilha)
{
    abre();
    w->inicia();
    auto *gerar = w->findChild<QPushButton *>(u"btnGerar"_s);
    ASSERT_NE(gerar, nullptr);
    EXPECT_EQ(gerar->text(), u"Gerar Arquivos"_s);
    // Every entry opens its window: none keeps the placeholder.
    for (QPushButton *botao : w->findChildren<QPushButton *>()) {
        EXPECT_TRUE(botao->isEnabled()) << botao->objectName().toStdString();
        EXPECT_NE(botao->toolTip(), u"Ainda não disponível nesta versão."_s) << botao->objectName().toStdString();
    }
    gerar->click();
    gerar->click();
    QApplication::processEvents();
    const auto filhas = w->mdiArea->subWindowList();
    ASSERT_EQ(filhas.size(), 1);
    EXPECT_TRUE(filhas[0]->isMaximized());
    EXPECT_NE(qobject_cast<TfrmGeraArquivoTXT *>(filhas[0]->widget()), nullptr);

    // Another child replaces the visible one.
    w->findChild<QPushButton *>(u"btnConciliacao"_s)->click();
    QApplication::processEvents();
    ASSERT_EQ(w->mdiArea->subWindowList().size(), 1);
    EXPECT_TRUE(w->mdiArea->subWindowList()[0]->isMaximized());
    EXPECT_NE(qobject_cast<TFrmConcilia *>(w->mdiArea->subWindowList()[0]->widget()), nullptr);

    w->findChild<QPushButton *>(u"btnImpAnexos"_s)->click();
    QApplication::processEvents();
    ASSERT_EQ(w->mdiArea->subWindowList().size(), 1);
    EXPECT_TRUE(w->mdiArea->subWindowList()[0]->isMaximized());
    EXPECT_NE(qobject_cast<TfrmRJ_ANEXOS *>(w->mdiArea->subWindowList()[0]->widget()), nullptr);

    w->btnSair->click();
    QApplication::processEvents();
    EXPECT_TRUE(w->mdiArea->subWindowList().isEmpty());
    EXPECT_TRUE(w->isVisible());
    w->btnSair->click();
    EXPECT_FALSE(w->isVisible());
}

TEST_F(JanelaPrincipal, CadaEntradaDeCadastroAbreSuaJanelaModal)
{
    abre();
    w->inicia();
    const QList<QPair<QString, QString>> entradas = {
        {u"btnEntidades"_s, u"TFSIGFISEntidade"_s},       {u"btnUnidadeOrc"_s, u"TFSigfisUnidade"_s},
        {u"btnResponsaveis"_s, u"TFrmCadResponsaveis"_s}, {u"btnCompras"_s, u"TFrmDispensaInexig"_s},
        {u"BtnLicitacaoDispensa"_s, u"TFrmLicitacaoDispensa"_s},
    };
    for (const auto &[botao, janela] : entradas) {
        QString aberta;
        QTimer::singleShot(0, w.get(), [&aberta] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                aberta = d->objectName();
                d->reject();
            }
        });
        w->findChild<QPushButton *>(botao)->click();
        EXPECT_EQ(aberta, janela) << botao.toStdString();
    }
}

TEST_F(JanelaPrincipal, AvisoDeEntidadeSemCodigoLevaAJanelaDasEntidades)
{
    banco->exec(u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'FUNDO DE SAUDE', NULL)"_s);
    abre();
    w->inicia();
    w->findChild<QPushButton *>(u"btnGerar"_s)->click();
    QApplication::processEvents();
    auto *geracao = qobject_cast<TfrmGeraArquivoTXT *>(w->mdiArea->subWindowList().value(0)->widget());
    ASSERT_NE(geracao, nullptr);
    auto escolheEntidade = [&] {
        geracao->edEmpresa->setText(u"3"_s);
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(geracao->edEmpresa, &saida);
    };
    escolheEntidade();
    ASSERT_FALSE(prompter.shown.isEmpty());
    const QString aviso = prompter.shown.last().text;
    EXPECT_TRUE(aviso.endsWith(u"Para isso Utilize o Menu:\r   > Relacionamento\r   >> Entidades Contábeis (QORM - SIGFIS)"_s));

    // The menu path of the warning: the entity window, where the code is given.
    QTimer::singleShot(0, w.get(), [] {
        auto *e = qobject_cast<TFSIGFISEntidade *>(QApplication::activeModalWidget());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->windowTitle(), u"Relacionamento das Entidades Contábeis (QORM - SIGFIS)"_s);
        const int linha = linhaDaEntidade(e, u"3"_s);
        ASSERT_GE(linha, 0);
        e->DBGrid1->item(linha, 2)->setText(u"4523"_s);
        e->btnOK->click();
        e->reject();
    });
    QPushButton *entidades = w->findChild<QPushButton *>(u"btnEntidades"_s);
    EXPECT_EQ(entidades->parentWidget(), w->findChild<QPushButton *>(u"btnPlanoContas"_s)->parentWidget());
    entidades->click();
    EXPECT_EQ(prompter.shown.last().text, u"Alteração Salva Com Sucesso!"_s);

    const int avisos = int(prompter.shown.size());
    escolheEntidade();
    EXPECT_EQ(prompter.shown.size(), avisos);  // no warning any more
    EXPECT_EQ(geracao->edUnidade->text(), u"4523"_s);
}

// A dialog that, once on screen, opens the next one through MOSTRA_MODAL.
class Aninhado : public QDialog {
public:
    std::function<void(Aninhado *)> aoMostrar;

protected:
    void showEvent(QShowEvent *ev) override
    {
        QDialog::showEvent(ev);
        if (aoMostrar)
            QTimer::singleShot(0, this, [this] { aoMostrar(this); });
    }
};

TEST(MostraModal, SextoNivelDevolveZeroEFechaCancelado)
{
    int sexto = -1;
    int ocupadosNoFundo = 0;
    std::function<void(Aninhado *, int)> abreNivel;
    abreNivel = [&](Aninhado *d, int nivel) {
        if (nivel == 6) {
            ocupadosNoFundo = niveisDeFundoOcupados();
            QDialog seis;
            sexto = MOSTRA_MODAL(&seis);
            d->done(7);
            return;
        }
        Aninhado proximo;
        proximo.aoMostrar = [&, nivel](Aninhado *p) { abreNivel(p, nivel + 1); };
        const int r = MOSTRA_MODAL(&proximo);
        d->done(r + 1);
    };
    Aninhado primeiro;
    primeiro.aoMostrar = [&](Aninhado *p) { abreNivel(p, 2); };
    // Level 5 closes with 7; each level above adds one on its way out.
    EXPECT_EQ(MOSTRA_MODAL(&primeiro), 11);
    EXPECT_EQ(sexto, 0);
    EXPECT_EQ(ocupadosNoFundo, 5);
    EXPECT_EQ(niveisDeFundoOcupados(), 0);

    // The close box rejects: the cancel result, and the layer is gone.
    Aninhado fecha;
    fecha.aoMostrar = [](Aninhado *p) { p->close(); };
    EXPECT_EQ(MOSTRA_MODAL(&fecha), int(QDialog::Rejected));
    EXPECT_EQ(niveisDeFundoOcupados(), 0);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

// A start-up step that fails on the database (here, the code migration on an exercise whose
// allocation table lacks the court-code column) shows why and closes the window; nothing crashes.
TEST_F(JanelaPrincipal, FalhaNaMigracaoDeInicioMostraOMotivoEFecha)
{
    banco->exec(u"ALTER TABLE DESDIS DROP COD_TCE"_s);
    abre();
    EXPECT_FALSE(w->inicia());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"Erro"_s);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(
        u"Não foi possível concluir as verificações de início. O Sistema será finalizado.\r\r"_s));
    EXPECT_TRUE(prompter.shown[0].text.contains(u"COD_TCE"_s)) << prompter.shown[0].text.toStdString();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->isVisible());
}
