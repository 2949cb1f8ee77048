// The reconciliation window: the starting month, the two tabs and the linked grid, Confirmar and
// Fechar.
#include "relationships/window/concilia.h"

#include "../reconciliation_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

using namespace Qt::StringLiterals;
using reconciliation_fixture::Banco;

namespace {

QStringList coluna(QTableWidget *g, int c)
{
    QStringList out;
    for (int r = 0; r < g->rowCount(); ++r)
        out << g->item(r, c)->text();
    return out;
}

const QString kFalha = u"Erro ao Gravar o Registro!\r\rObs.: Verifique a trava do Diário. Pode ser ela o bloqueio da gravação!"_s;

} // namespace

TEST(JanelaConcilia, MesDaGeracaoAbasEGradeVinculada)
{
    Banco b;
    b.mesDaGeracao(2);
    TFrmConcilia w(*b.dm, b.prompter);
    w.show();
    auto *mes = w.findChild<QComboBox *>(u"ComboMES"_s);
    auto *fichas = w.findChild<QTableWidget *>(u"DbgFichas"_s);
    auto *regs = w.findChild<QTableWidget *>(u"DBGrid1"_s);
    auto *vinculada = w.findChild<QTableWidget *>(u"DBGrid2"_s);
    ASSERT_TRUE(mes && fichas && regs && vinculada);
    EXPECT_EQ(w.windowTitle(), u"Conciliações Bancárias e Regularizações"_s);
    EXPECT_EQ(w.findChild<QTabWidget *>()->currentIndex(), 0);
    EXPECT_EQ(mes->currentText(), u"03 - Março"_s);

    // Conciliação tab: entity, account, dates; dates and amounts as shown to people.
    EXPECT_EQ(coluna(fichas, 10), (QStringList{u"CHEQUE 12"_s, u"TARIFA"_s, u"CAMARA TARIFA"_s}));
    EXPECT_EQ(fichas->item(0, 2)->text(), u"05/03/2013"_s);
    EXPECT_EQ(fichas->item(0, 3)->text(), u"02/04/2013"_s);
    EXPECT_EQ(fichas->item(1, 3)->text(), QString());
    EXPECT_EQ(fichas->item(0, 11)->text(), u"200,00"_s);
    EXPECT_EQ(fichas->horizontalHeaderItem(5)->text(), u"Nº Doc. (CHEQN)"_s);

    // Regularização tab: the first row has no linked item, so its columns and the linked grid are empty.
    EXPECT_EQ(coluna(regs, 8), (QStringList{u"SEM VINCULO"_s, u"ENT2 MARCO"_s, u"REG FEV"_s}));
    EXPECT_EQ(regs->item(0, 0)->text(), QString());
    EXPECT_EQ(regs->item(0, 2)->text(), QString());
    EXPECT_EQ(regs->item(0, 6)->text(), u"15/03/2013"_s);
    EXPECT_EQ(vinculada->rowCount(), 0);
    regs->setCurrentCell(1, 0);
    EXPECT_EQ(coluna(vinculada, 10), QStringList{u"CAMARA TARIFA"_s});
    regs->setCurrentCell(2, 0);
    EXPECT_EQ(coluna(vinculada, 10), QStringList{u"DEPOSITO FEV"_s});
    EXPECT_EQ(vinculada->item(0, 2)->text(), u"28/02/2013"_s);

    // A title click sorts; the linked grid follows the row under the cursor, not its old position.
    regs->horizontalHeader()->sectionClicked(8);
    EXPECT_EQ(coluna(regs, 8), (QStringList{u"ENT2 MARCO"_s, u"REG FEV"_s, u"SEM VINCULO"_s}));
    regs->setCurrentCell(1, 0);
    EXPECT_EQ(coluna(vinculada, 10), QStringList{u"DEPOSITO FEV"_s});

    mes->setCurrentIndex(3);
    EXPECT_EQ(coluna(fichas, 10), QStringList{u"ABRIL"_s});
    EXPECT_EQ(coluna(regs, 8), (QStringList{u"ENT2 ABRIL"_s, u"ABRIL"_s}));
    mes->setCurrentIndex(0);
    EXPECT_EQ(fichas->rowCount(), 0);
    EXPECT_EQ(regs->rowCount(), 0);
    EXPECT_TRUE(b.prompter.shown.isEmpty());
}

TEST(JanelaConcilia, SemMesDaGeracaoNadaECarregado)
{
    Banco b;
    TFrmConcilia w(*b.dm, b.prompter);
    w.show();
    EXPECT_EQ(w.findChild<QComboBox *>(u"ComboMES"_s)->currentIndex(), -1);
    EXPECT_EQ(w.findChild<QTableWidget *>(u"DbgFichas"_s)->rowCount(), 0);
}

TEST(JanelaConcilia, Confirmar)
{
    Banco b;
    b.mesDaGeracao(2);
    TFrmConcilia w(*b.dm, b.prompter);
    w.show();
    auto *confirma = w.findChild<QPushButton *>(u"BtnConfirma"_s);

    confirma->click();
    ASSERT_EQ(b.prompter.shown.size(), 1);
    EXPECT_EQ(b.prompter.shown[0].title, QString());
    EXPECT_EQ(b.prompter.shown[0].text, u"Nenhum registro a ser salvo!"_s);
    EXPECT_EQ(b.prompter.shown[0].icon, Prompter::Icon::Warning);

    // A failing regularisation edit takes the reconciliation edit down with it.
    w.navegacao().altera(NavegacaoConciliacao::Tabela::Conciliacao, 0, u"DESCRICAO"_s, u"CHEQUE ALTERADO"_s);
    w.navegacao().altera(NavegacaoConciliacao::Tabela::Regularizacao, 2, u"NOME"_s, QString(150, u'X'));
    confirma->click();
    ASSERT_EQ(b.prompter.shown.size(), 2);
    EXPECT_EQ(b.prompter.shown[1].title, u"Erro"_s);
    EXPECT_EQ(b.prompter.shown[1].text, kFalha);
    EXPECT_EQ(b.descricaoConciliacao(1, 2), u"CHEQUE 12"_s);

    w.navegacao().descarta();
    w.navegacao().altera(NavegacaoConciliacao::Tabela::Conciliacao, 0, u"DESCRICAO"_s, u"CHEQUE ALTERADO"_s);
    w.navegacao().altera(NavegacaoConciliacao::Tabela::Regularizacao, 2, u"NOME"_s, u"REG ALTERADA"_s);
    confirma->click();
    ASSERT_EQ(b.prompter.shown.size(), 3);
    EXPECT_EQ(b.prompter.shown[2].title, QString());
    EXPECT_EQ(b.prompter.shown[2].text, u"Salvo com sucesso!"_s);
    EXPECT_EQ(b.descricaoConciliacao(1, 2), u"CHEQUE ALTERADO"_s);
    EXPECT_EQ(b.regularizacaoPorValor(10.0), u"REG ALTERADA"_s);
    // The grids show what was saved.
    EXPECT_EQ(w.findChild<QTableWidget *>(u"DbgFichas"_s)->item(0, 10)->text(), u"CHEQUE ALTERADO"_s);
}

TEST(JanelaConcilia, FecharDescartaEFechaAJanelaFilha)
{
    Banco b;
    b.mesDaGeracao(2);
    QMainWindow principal;
    auto *area = new QMdiArea(&principal);
    principal.setCentralWidget(area);
    principal.show();
    abreTFrmConcilia(&principal, *b.dm, b.prompter);
    ASSERT_EQ(area->subWindowList().size(), 1);
    QMdiSubWindow *sub = area->subWindowList().first();
    EXPECT_TRUE(sub->isMaximized());
    auto *w = qobject_cast<TFrmConcilia *>(sub->widget());
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->findChild<QComboBox *>(u"ComboMES"_s)->currentIndex(), 2);

    w->navegacao().altera(NavegacaoConciliacao::Tabela::Conciliacao, 0, u"DESCRICAO"_s, u"NAO GRAVAR"_s);
    w->findChild<QPushButton *>(u"BtnFechar"_s)->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area->subWindowList().isEmpty());
    EXPECT_EQ(b.descricaoConciliacao(1, 2), u"CHEQUE 12"_s);
    EXPECT_TRUE(b.prompter.shown.isEmpty());

    // Opening it again replaces nothing and starts clean.
    abreTFrmConcilia(&principal, *b.dm, b.prompter);
    EXPECT_EQ(area->subWindowList().size(), 1);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
