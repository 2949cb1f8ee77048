// The funding source relationship window driven as the user does: typing a court code, picking one
// with F2, saving, and a save the database refuses.
#include "../relationship_fixture.h"
#include "gui_main.h"

#include "relationships/window/funding_source_window.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QColor kVermelho(0xFF, 0x80, 0x80);

struct JanelaFontes : ExercicioRelacionamento {
    JanelaFontes()
    {
        banco.exec(u"INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('0001', 'ORDINARIOS', '1', '100')"_s);
        banco.exec(u"INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('0002', 'EDUCACAO', '1', NULL)"_s);
        tabelaTribunal(u"FONTE_RECURSO_RJ_2013.XML"_s,
                       {{u"2013"_s, u"100"_s, u"1"_s, u"Recursos Ordinários"_s},
                        {u"2013"_s, u"101"_s, u"1"_s, u"Educação (MDE)"_s},
                        {u"2013"_s, u"118"_s, u"1"_s, u"FUNDEB Magistério"_s},
                        {u"2012"_s, u"200"_s, u"1"_s, u"Fonte de outro exercício"_s}});
        conecta();
        janela = std::make_unique<TFFonte>(*dm, prompter);
        janela->show();
        grid = janela->findChild<QTableWidget *>(u"DBGrid1"_s);
    }
    QString codigoTce(const QString &fonte)
    {
        return valor(u"SELECT FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGO = ?"_s, {fonte}).toString();
    }
    QTableWidgetItem *celulaTce(const QString &fonte) { return grid->item(linhaCom(grid, 0, fonte), 2); }
    void clica(const QString &botao) { janela->findChild<QPushButton *>(botao)->click(); }
    // F2 on the row of `fonte`; `noLookup` runs inside the lookup once it is open.
    void f2(const QString &fonte, std::function<void(TFLFonte &)> noLookup)
    {
        grid->setCurrentCell(linhaCom(grid, 0, fonte), 2);
        QTimer::singleShot(0, janela.get(), [this, noLookup] {
            TFLFonte *lookup = janela->findChild<TFLFonte *>();
            ASSERT_NE(lookup, nullptr);
            noLookup(*lookup);
            if (lookup->isVisible())
                lookup->reject();
        });
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QApplication::sendEvent(grid, &f2);
    }
    std::unique_ptr<TFFonte> janela;
    QTableWidget *grid = nullptr;
};

} // namespace

TEST(JanelaTFFonte, DigitaValidaPeloTribunalESalva)
{
    JanelaFontes j;
    ASSERT_NE(j.grid, nullptr);
    ASSERT_EQ(j.grid->rowCount(), 2);
    EXPECT_EQ(j.grid->item(linhaCom(j.grid, 0, u"0002"_s), 1)->text(), u"EDUCACAO"_s);
    EXPECT_EQ(j.celulaTce(u"0002"_s)->background().color(), kVermelho);  // no code yet
    EXPECT_NE(j.celulaTce(u"0001"_s)->background().color(), kVermelho);

    j.celulaTce(u"0002"_s)->setText(u"1.01"_s);
    EXPECT_NE(j.celulaTce(u"0002"_s)->background().color(), kVermelho);  // its digits are a court code
    j.grid->setCurrentCell(linhaCom(j.grid, 0, u"0002"_s), 2);
    EXPECT_EQ(j.janela->findChild<QLabel *>(u"lblTitulo2"_s)->text(), u"                 Educação (MDE)"_s);
    j.grid->setCurrentCell(linhaCom(j.grid, 0, u"0001"_s), 2);
    j.celulaTce(u"0001"_s)->setText(u"999"_s);
    EXPECT_EQ(j.celulaTce(u"0001"_s)->background().color(), kVermelho);  // not in the court's table
    EXPECT_TRUE(j.janela->findChild<QLabel *>(u"lblTitulo2"_s)->text().isEmpty());

    // A code the court does not know is not saved, and the success message is not shown.
    j.clica(u"btnOK"_s);
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(j.prompter.shown[0].text,
              u"O Código do TCE \"999\" da fonte de recurso 0001 não existe na tabela de fontes de recurso do "
              "TCE-RJ.\r\rInforme um código da tabela (F2 - Localizar o Código da Fonte de Recurso). Nenhuma "
              "alteração foi salva."_s);
    EXPECT_EQ(j.grid->currentRow(), linhaCom(j.grid, 0, u"0001"_s));
    EXPECT_EQ(j.codigoTce(u"0001"_s), u"100"_s);
    EXPECT_TRUE(j.codigoTce(u"0002"_s).isEmpty());

    j.celulaTce(u"0001"_s)->setText(u"118"_s);
    j.clica(u"btnOK"_s);
    ASSERT_EQ(j.prompter.shown.size(), 2);
    EXPECT_EQ(j.prompter.shown[1].text, u"Alteração Salva Com Sucesso!"_s);
    EXPECT_EQ(j.codigoTce(u"0002"_s), u"1.01"_s);
    EXPECT_EQ(j.codigoTce(u"0001"_s), u"118"_s);
}

TEST(JanelaTFFonte, CodigoMudadoPorOutraEstacaoRelidoEAsOutrasAlteracoesGravamDepois)
{
    JanelaFontes j;
    j.celulaTce(u"0001"_s)->setText(u"118"_s);
    j.celulaTce(u"0002"_s)->setText(u"101"_s);
    j.banco.exec(u"UPDATE FONCODIGO SET FONCODIGOTCE = '100' WHERE FONCODIGO = '0002'"_s);
    j.clica(u"btnOK"_s);
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_TRUE(j.prompter.shown[0].text.contains(u"O registro da fonte de recurso \"0002\" foi alterado"_s));
    EXPECT_EQ(j.celulaTce(u"0002"_s)->text(), u"100"_s);
    EXPECT_EQ(j.celulaTce(u"0001"_s)->text(), u"118"_s);
    j.clica(u"btnOK"_s);
    EXPECT_EQ(j.prompter.shown.last().text, u"Alteração Salva Com Sucesso!"_s);
    EXPECT_EQ(j.codigoTce(u"0001"_s), u"118"_s);
    EXPECT_EQ(j.codigoTce(u"0002"_s), u"100"_s);
}

TEST(JanelaTFFonte, CodigoDigitadoSoTemDigitosEPontosEEnterNaoSalva)
{
    JanelaFontes j;
    j.janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j.janela.get()));
    j.grid->setFocus();
    j.grid->setCurrentCell(linhaCom(j.grid, 0, u"0002"_s), 2);
    QTest::keyClick(j.grid, Qt::Key_Return);  // opens the cell, never the window's OK
    ASSERT_NE(QApplication::focusWidget(), j.grid);
    QTest::keyClicks(QApplication::focusWidget(), u"9'9"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the editor hands its text over from the event queue
    EXPECT_EQ(j.celulaTce(u"0002"_s)->text(), u"99"_s);
    QTest::keyClick(j.grid, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(j.prompter.shown.isEmpty());
    EXPECT_TRUE(j.codigoTce(u"0002"_s).isEmpty());
    EXPECT_TRUE(j.janela->isVisible());
}

TEST(JanelaTFFonte, BancoRecusaNadaEGravadoEAMensagemExplica)
{
    JanelaFontes j;
    j.recusaAtualizacao(u"FONCODIGO"_s, u"NEW.FONCODIGO = '0002'"_s);
    j.celulaTce(u"0001"_s)->setText(u"118"_s);
    j.celulaTce(u"0002"_s)->setText(u"101"_s);
    j.clica(u"btnOK"_s);
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"Erro"_s);
    EXPECT_TRUE(j.prompter.shown[0].text.startsWith(kPrefixoFalha)) << j.prompter.shown[0].text.toStdString();
    EXPECT_TRUE(j.prompter.shown[0].text.contains(u"gravacao recusada pelo banco"_s));
    EXPECT_EQ(j.codigoTce(u"0001"_s), u"100"_s);
    EXPECT_TRUE(j.codigoTce(u"0002"_s).isEmpty());
    // What was typed is still there to be saved once the cause is removed.
    EXPECT_EQ(j.celulaTce(u"0002"_s)->text(), u"101"_s);
    EXPECT_TRUE(j.janela->fontes().pendente());
}

TEST(JanelaTFFonte, F2EscolheNoTribunalVoltarNaoMuda)
{
    JanelaFontes j;
    j.f2(u"0002"_s, [](TFLFonte &l) {
        EXPECT_EQ(l.windowTitle(), u"SIGFIS - Fonte de Recurso"_s);
        EXPECT_EQ(l.StatusBar1->currentMessage(), u"3 Registro Encontrados"_s);  // the exercise's rows only
        EXPECT_EQ(linhaCom(l.DBGrid1, 0, u"200"_s), -1);
        l.DBGrid1->setCurrentCell(linhaCom(l.DBGrid1, 0, u"118"_s), 0);
        l.btnOK->click();
    });
    EXPECT_EQ(j.celulaTce(u"0002"_s)->text(), u"118"_s);

    j.f2(u"0001"_s, [](TFLFonte &l) {
        l.DBGrid1->setCurrentCell(linhaCom(l.DBGrid1, 0, u"101"_s), 0);
        l.btncancelar->click();
    });
    EXPECT_EQ(j.celulaTce(u"0001"_s)->text(), u"100"_s);
    EXPECT_TRUE(j.prompter.shown.isEmpty());
    EXPECT_TRUE(j.codigoTce(u"0002"_s).isEmpty());  // written only on OK

    QFile::remove(j.banco.tabdefFolder + u"FONTE_RECURSO_RJ_2013.XML"_s);
    j.f2(u"0001"_s, [](TFLFonte &l) {
        EXPECT_EQ(l.DBGrid1->rowCount(), 0);
        l.btnOK->click();
    });
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"ATENÇÃO"_s);
    EXPECT_EQ(j.prompter.shown[0].text,
              u"Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\rInstale a Atualização "_s);
    EXPECT_EQ(j.celulaTce(u"0001"_s)->text(), u"100"_s);
}

SIGFIS_GUI_TEST_MAIN
