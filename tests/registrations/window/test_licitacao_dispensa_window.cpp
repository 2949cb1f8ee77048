// The purchasing waivers window driven as the user does: the homologated DIS1/INE9 biddings up to
// the exercise, the filter bar, a legal basis chosen from the pick list written at once and then
// found in DISPENSA.TXT, a save the database refuses, and the keys the grid discards.
#include "../../relationships/window/gui_main.h"
#include "generation_fixture.h"

#include "registrations/window/licitacao_dispensa.h"
#include "writers/writers.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class JanelaLicitacoes : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        const QString insercao = u"INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, ANO, MODLIC, DISCR, DATAE, DTENC, DTADJ, "
                                 "VALOR, EMPRESA, COMP, INCISO_TCE) VALUES "_s;
        banco->execAll({
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Distribuidora Fluminense Ltda', '29.138.369/0001-47')"_s,
            insercao + u"(40, '000040/13', 4, '2013', 'DIS1', 'Compra emergencial de remédios', '2013-03-10 08:00:00', '2013-03-12', '2013-03-12', 7800, 1, 3, NULL)"_s,
            insercao + u"(41, '000041/13', 1, '2013', 'INE9', 'Show artístico', '2013-03-20 10:00:00', '2013-03-25', '2013-03-25', 25000, 1, 3, '28 - INEXIGIVEL, ART. 25, CAPUT LEI 8.666/93')"_s,
            insercao + u"(42, '000042/12', 2, '2012', 'INE9', 'Curso exclusivo', '2012-03-05 09:00:00', '2012-03-06', '2012-03-06', 900, 1, 3, NULL)"_s,
            insercao + u"(43, '000043/13', 5, '2013', 'DIS1', 'Em andamento', '2013-03-11 08:00:00', NULL, NULL, 100, 1, 1, NULL)"_s,
            insercao + u"(44, '000044/14', 1, '2014', 'DIS1', 'Do ano seguinte', '2014-01-10 08:00:00', NULL, NULL, 100, 1, 3, NULL)"_s,
            insercao + u"(45, '000045/13', 1, '2013', 'CON4', 'Concorrência', '2013-03-10 08:00:00', NULL, NULL, 100, 1, 3, NULL)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF) VALUES (40, 'P1', 1, 1)"_s,
        });
        abre();
        janela = std::make_unique<TFrmLicitacaoDispensa>(*dm, prompter);
        janela->show();
    }
    void TearDown() override
    {
        janela.reset();
        GeracaoTeste::TearDown();
    }
    QStringList coluna(int c)
    {
        QStringList l;
        for (int i = 0; i < janela->DBGrid1->rowCount(); ++i)
            l << janela->DBGrid1->item(i, c)->text();
        return l;
    }
    QVariant inciso(int numlic)
    {
        QSqlQuery q(banco->db());
        q.exec(u"SELECT INCISO_TCE FROM CADLIC WHERE NUMLIC = %1"_s.arg(numlic));
        return q.next() ? q.value(0) : QVariant();
    }
    // Opens the pick list of the row of `proclic`, chooses the item starting with `codigo` and
    // leaves the row, which writes the choice.
    void escolheInciso(const QString &proclic, const QString &codigo)
    {
        const int linha = linhaCom(janela->DBGrid1, TFrmLicitacaoDispensa::cProclic, proclic);
        ASSERT_GE(linha, 0);
        QTableWidgetItem *item = janela->DBGrid1->item(linha, TFrmLicitacaoDispensa::cInciso);
        janela->DBGrid1->setCurrentItem(item);
        janela->DBGrid1->editItem(item);
        auto *lista = janela->DBGrid1->viewport()->findChild<QComboBox *>();
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->count(), 42);  // the 41 legal bases and the empty item
        EXPECT_TRUE(lista->itemText(0).isEmpty());
        const int i = lista->findText(codigo, Qt::MatchStartsWith);
        ASSERT_GE(i, 0);
        lista->setCurrentIndex(i);
        emit lista->activated(i);
        saiDaLinha(linha);
    }
    // Moving to another row takes the open list's choice into the cell, then leaves the row.
    void saiDaLinha(int linha)
    {
        janela->DBGrid1->setCurrentCell(linha == 0 ? 1 : 0, TFrmLicitacaoDispensa::cInciso);
    }

    std::unique_ptr<TFrmLicitacaoDispensa> janela;
};

} // namespace

TEST_F(JanelaLicitacoes, ListaAsHomologadasAteOExercicioEmOrdemDeModalidade)
{
    EXPECT_EQ(janela->windowTitle(), u"DISPENSA / INEXIGIBILIDADE (MÓDULO COMPRAS)"_s);
    EXPECT_EQ(coluna(TFrmLicitacaoDispensa::cProclic),
              (QStringList{u"000040/13"_s, u"000041/13"_s, u"000042/12"_s}));
    EXPECT_EQ(coluna(TFrmLicitacaoDispensa::cModalidade),
              (QStringList{u"DISPENSA"_s, u"INEXIGIBILIDADE"_s, u"INEXIGIBILIDADE"_s}));
    EXPECT_EQ(coluna(TFrmLicitacaoDispensa::cInciso)[1], u"28 - INEXIGIVEL, ART. 25, CAPUT LEI 8.666/93"_s);
    EXPECT_TRUE(janela->DBGrid1->isColumnHidden(TFrmLicitacaoDispensa::cComp));
    EXPECT_EQ(janela->RzDBMemo1->toPlainText(), u"Compra emergencial de remédios"_s);
    janela->DBGrid1->setCurrentCell(2, 0);
    EXPECT_EQ(janela->RzDBMemo1->toPlainText(), u"Curso exclusivo"_s);

    janela->DBGrid1TitleClick(TFrmLicitacaoDispensa::cDatae);
    EXPECT_EQ(coluna(TFrmLicitacaoDispensa::cProclic),
              (QStringList{u"000042/12"_s, u"000040/13"_s, u"000041/13"_s}));
}

TEST_F(JanelaLicitacoes, FiltraPorMesModalidadeNumeroENumeroDaModalidade)
{
    janela->CbMes->setCurrentIndex(janela->CbMes->findData(u"03"_s));
    janela->CbModal->setCurrentText(u"INEXIGIBILIDADE"_s);
    janela->RzBitBtn1->click();
    // March of any year.
    EXPECT_EQ(coluna(TFrmLicitacaoDispensa::cProclic), (QStringList{u"000041/13"_s, u"000042/12"_s}));

    janela->CbMes->setCurrentIndex(0);
    janela->CbModal->setCurrentIndex(0);
    janela->EdtLic->setText(u"000040/13"_s);
    janela->RzBitBtn1->click();
    EXPECT_EQ(coluna(TFrmLicitacaoDispensa::cProclic), QStringList{u"000040/13"_s});

    janela->EdtLic->clear();  // just its "/": no filter by number
    janela->edtnummod->setText(u"2"_s);
    janela->RzBitBtn1->click();
    EXPECT_EQ(coluna(TFrmLicitacaoDispensa::cProclic), QStringList{u"000042/12"_s});

    janela->edtnummod->clear();
    janela->RzBitBtn1->click();
    EXPECT_EQ(janela->DBGrid1->rowCount(), 3);
    EXPECT_EQ(janela->CbMes->itemText(3), u"03 - Março"_s);
}

TEST_F(JanelaLicitacoes, BaseLegalEscolhidaGravadaNaHoraESaiNoDispensaTxt)
{
    escolheInciso(u"000040/13"_s, u"02 - "_s);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(inciso(40).toString(), u"02 - DISPENSAVEL, ART. 24, INCISO II, LEI 8.666/93"_s);
    EXPECT_EQ(inciso(41).toString(), u"28 - INEXIGIVEL, ART. 25, CAPUT LEI 8.666/93"_s);

    executaSomente({u"DISPENSA.TXT"_s}, {GERA_DISPENSA});
    const QStringList l = linhas(u"Dispensa.TXT"_s);
    const QString esperada =
        campos({u"0123"_s, u"000040/13"_s + QString(7, u' '), QString(8, u' '), u"29138369000147"_s, QString(120, u' '),
                u"11144477735"_s + QString(3, u' '), u"01012013"_s, u"1 "_s, QString(26, u' '),
                u"Compra emergencial de remédios"_s + QString(70, u' '), u"0000000000780000"_s,
                u"24II"_s + QString(12, u' '), QString(30, u' '), u"201303"_s, u"5"_s, u" "_s,
                u"Distribuidora Fluminense Ltda"_s + QString(21, u' '), u"5"_s, QString(16, u' '), u"2"_s});
    EXPECT_TRUE(l.contains(esperada)) << l.join(u'\n').toStdString();
}

TEST_F(JanelaLicitacoes, GravacaoRecusadaExplicadaEEscolhaMantida)
{
    banco->exec(u"CREATE EXCEPTION E_RECUSA_TESTE 'gravacao recusada pelo banco'"_s);
    banco->exec(u"GRANT USAGE ON EXCEPTION E_RECUSA_TESTE TO PUBLIC"_s);
    banco->exec(u"CREATE TRIGGER T_RECUSA_TESTE FOR CADLIC BEFORE UPDATE AS BEGIN EXCEPTION E_RECUSA_TESTE; END"_s);
    escolheInciso(u"000042/12"_s, u"30 - "_s);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"Erro"_s);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(u"Ocorreram Problemas...\r"_s));
    EXPECT_TRUE(prompter.shown[0].text.contains(u"gravacao recusada pelo banco"_s));
    EXPECT_TRUE(inciso(42).isNull());
    const int linha = linhaCom(janela->DBGrid1, TFrmLicitacaoDispensa::cProclic, u"000042/12"_s);
    EXPECT_EQ(janela->DBGrid1->item(linha, TFrmLicitacaoDispensa::cInciso)->text(),
              u"30 - INEXIGIVEL, ART. 25, INCISO II, LEI 8.666/93"_s);

    // Once the database accepts it, leaving the row again writes it.
    banco->exec(u"DROP TRIGGER T_RECUSA_TESTE"_s);
    janela->DBGrid1->setCurrentCell(linha, TFrmLicitacaoDispensa::cInciso);
    saiDaLinha(linha);
    EXPECT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(inciso(42).toString(), u"30 - INEXIGIVEL, ART. 25, INCISO II, LEI 8.666/93"_s);
}

TEST_F(JanelaLicitacoes, DigitosEscolhemABaseLegalQueSoEGravadaAoSairDaLinha)
{
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    janela->DBGrid1->setFocus();
    janela->DBGrid1->setCurrentCell(0, TFrmLicitacaoDispensa::cInciso);
    QTest::keyClick(janela->DBGrid1, Qt::Key_0);
    ASSERT_NE(janela->DBGrid1->viewport()->findChild<QComboBox *>(), nullptr);
    EXPECT_TRUE(inciso(40).isNull());  // a digit only moves the list
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(inciso(40).isNull());  // nor do the arrows
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the list hands its choice over from the event queue
    EXPECT_EQ(janela->DBGrid1->item(0, TFrmLicitacaoDispensa::cInciso)->text(),
              u"02 - DISPENSAVEL, ART. 24, INCISO II, LEI 8.666/93"_s);
    EXPECT_TRUE(inciso(40).isNull());
    QTest::keyClick(janela->DBGrid1, Qt::Key_Down);
    EXPECT_EQ(inciso(40).toString(), u"02 - DISPENSAVEL, ART. 24, INCISO II, LEI 8.666/93"_s);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(janela->isVisible());  // Enter did not reach the window's button

    // Backspace takes a wrong basis away; closing the window leaves the row.
    QTest::keyClick(janela->DBGrid1, Qt::Key_Backspace);
    EXPECT_TRUE(janela->DBGrid1->item(1, TFrmLicitacaoDispensa::cInciso)->text().isEmpty());
    EXPECT_EQ(inciso(41).toString(), u"28 - INEXIGIVEL, ART. 25, CAPUT LEI 8.666/93"_s);
    janela->btncancelar->click();
    EXPECT_TRUE(inciso(41).isNull());
}

TEST_F(JanelaLicitacoes, CadaLinhaSoOfereceAsBasesDaSuaModalidade)
{
    for (const auto &[proclic, oferecida, escondida] :
         {std::tuple{u"000040/13"_s, u"02 - "_s, u"28 - "_s}, std::tuple{u"000041/13"_s, u"28 - "_s, u"02 - "_s}}) {
        SCOPED_TRACE(proclic.toStdString());
        const int linha = linhaCom(janela->DBGrid1, TFrmLicitacaoDispensa::cProclic, proclic);
        QTableWidgetItem *item = janela->DBGrid1->item(linha, TFrmLicitacaoDispensa::cInciso);
        janela->DBGrid1->setCurrentItem(item);
        janela->DBGrid1->editItem(item);
        auto *lista = janela->DBGrid1->viewport()->findChild<QComboBox *>();
        ASSERT_NE(lista, nullptr);
        auto *vista = qobject_cast<QListView *>(lista->view());
        ASSERT_NE(vista, nullptr);
        EXPECT_FALSE(vista->isRowHidden(lista->findText(oferecida, Qt::MatchStartsWith)));
        EXPECT_TRUE(vista->isRowHidden(lista->findText(escondida, Qt::MatchStartsWith)));
        EXPECT_TRUE(vista->isRowHidden(lista->findText(u"33 - "_s, Qt::MatchStartsWith)));  // a bidding modality
        janela->DBGrid1->setCurrentCell(linha == 0 ? 2 : 0, TFrmLicitacaoDispensa::cInciso);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the closed list
    }
}

TEST_F(JanelaLicitacoes, LetraDigitadaNaGradeNaoFazNada)
{
    janela->DBGrid1->setCurrentCell(0, TFrmLicitacaoDispensa::cInciso);
    QKeyEvent letra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, u"a"_s);
    QApplication::sendEvent(janela->DBGrid1, &letra);
    EXPECT_EQ(janela->DBGrid1->viewport()->findChild<QComboBox *>(), nullptr);  // no editor opened
    EXPECT_TRUE(janela->DBGrid1->item(0, TFrmLicitacaoDispensa::cInciso)->text().isEmpty());
    EXPECT_TRUE(inciso(40).isNull());
}

SIGFIS_GUI_TEST_MAIN
