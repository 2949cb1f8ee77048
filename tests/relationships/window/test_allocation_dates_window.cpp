// The appropriation sending adjustment window driven as the user does: a date for every allocation,
// a cleared date, Voltar, and a save the database refuses.
#include "../relationship_fixture.h"
#include "gui_main.h"

#include "relationships/window/allocation_dates_window.h"

#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

const QColor kVermelho(0xFF, 0x80, 0x80);

struct JanelaDotacoes : ExercicioRelacionamento {
    JanelaDotacoes()
    {
        banco.execAll({
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, EXTRA, DT_INSERIR) VALUES (10, 1, '02', '001', 'N', '2013-01-02')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, EXTRA, DT_INSERIR) VALUES (11, 2, '01', '001', 'N', NULL)"_s,
        });
        conecta();
    }
    void abre()
    {
        janela = std::make_unique<TfrmDateDesdis>(*dm, prompter);
        janela->show();
        grid = janela->findChild<QTableWidget *>(u"DBGrid1"_s);
    }
    QVariant data(int ficha) { return valor(u"SELECT DT_INSERIR FROM DESDIS WHERE FICHA = ?"_s, {ficha}); }
    QTableWidgetItem *celulaData(int ficha) { return grid->item(linhaCom(grid, 0, QString::number(ficha)), 1); }
    void clica(const QString &botao) { janela->findChild<QPushButton *>(botao)->click(); }
    void alteraTodas(const QString &texto)
    {
        janela->findChild<QLineEdit *>(u"EvDateEdit1"_s)->setText(texto);
        clica(u"BitAlterar"_s);
    }
    std::unique_ptr<TfrmDateDesdis> janela;
    QTableWidget *grid = nullptr;
};

} // namespace

TEST(JanelaTfrmDateDesdis, AlterarTodasESalvar)
{
    JanelaDotacoes j;
    j.abre();
    ASSERT_EQ(j.grid->rowCount(), 2);
    EXPECT_EQ(j.celulaData(10)->text(), u"02/01/2013"_s);
    EXPECT_EQ(j.celulaData(11)->background().color(), kVermelho);
    EXPECT_EQ(j.grid->item(linhaCom(j.grid, 0, u"10"_s), 10)->text(), u"02001"_s);

    for (const QString &invalida : {u""_s, u"31/02/2013"_s, u"15-03-2013"_s}) {
        SCOPED_TRACE(invalida.toStdString());
        j.prompter.shown.clear();
        j.alteraTodas(invalida);
        ASSERT_EQ(j.prompter.shown.size(), 1);
        EXPECT_EQ(j.prompter.shown[0].text, u"Data Inválida!"_s);
        EXPECT_EQ(j.prompter.shown[0].title, u"Atenção"_s);
        EXPECT_EQ(j.celulaData(10)->text(), u"02/01/2013"_s);
    }
    j.prompter.shown.clear();
    j.alteraTodas(u"15/03/2013"_s);
    EXPECT_EQ(j.celulaData(11)->text(), u"15/03/2013"_s);
    EXPECT_NE(j.celulaData(11)->background().color(), kVermelho);
    EXPECT_TRUE(j.data(11).isNull());  // nothing written before Salvar
    j.clica(u"btnOK"_s);
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(j.prompter.shown[0].text, u"Informações Salvas Com Sucesso!"_s);
    EXPECT_EQ(j.data(10).toDate(), QDate(2013, 3, 15));
    EXPECT_EQ(j.data(11).toDate(), QDate(2013, 3, 15));
}

const QString kPerguntaDescarte = u"Existem alterações que ainda não foram salvas.\r\rDeseja sair e descartá-las?"_s;

TEST(JanelaTfrmDateDesdis, DataDaCelulaLimpaOuInvalida)
{
    JanelaDotacoes j;
    j.abre();
    // Not a date: kept as typed and painted, and Salvar refuses the whole save with the cell focused.
    j.celulaData(10)->setText(u"31/02/2013"_s);
    EXPECT_EQ(j.celulaData(10)->text(), u"31/02/2013"_s);
    EXPECT_EQ(j.celulaData(10)->background().color(), kVermelho);
    j.celulaData(11)->setText(u"01/06/2013"_s);
    j.clica(u"btnOK"_s);
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(j.prompter.shown[0].text,
              u"Data Inválida na Ficha 10: 31/02/2013\r\rInforme a data como dd/mm/aaaa. Nada foi salvo."_s);
    EXPECT_EQ(j.grid->currentItem(), j.celulaData(10));
    EXPECT_EQ(j.data(10).toDate(), QDate(2013, 1, 2));
    EXPECT_TRUE(j.data(11).isNull());
    EXPECT_EQ(j.celulaData(11)->text(), u"01/06/2013"_s);  // nothing typed is lost

    // Cleared instead: saved as no date.
    j.prompter.shown.clear();
    j.celulaData(10)->setText(QString());
    EXPECT_EQ(j.celulaData(10)->background().color(), kVermelho);
    j.clica(u"btnOK"_s);
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].text, u"Informações Salvas Com Sucesso!"_s);
    EXPECT_TRUE(j.data(10).isNull());
    EXPECT_EQ(j.data(11).toDate(), QDate(2013, 6, 1));
}

TEST(JanelaTfrmDateDesdis, VoltarDepoisDeAlterarTodasNaoGrava)
{
    JanelaDotacoes j;
    j.abre();
    j.alteraTodas(u"01/04/2013"_s);
    // Asked first; No (the default) keeps the window and the edits.
    j.clica(u"btncancelar"_s);
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(j.prompter.shown[0].text, kPerguntaDescarte);
    EXPECT_TRUE(j.janela->isVisible());
    EXPECT_TRUE(j.janela->dotacoes().pendente());
    // Yes drops them.
    j.prompter.answers = {true};
    j.clica(u"btncancelar"_s);
    EXPECT_EQ(j.janela->result(), QDialog::Rejected);
    EXPECT_FALSE(j.janela->isVisible());
    EXPECT_FALSE(j.janela->dotacoes().pendente());
    EXPECT_EQ(j.data(10).toDate(), QDate(2013, 1, 2));
    EXPECT_TRUE(j.data(11).isNull());
}

TEST(JanelaTfrmDateDesdis, VoltarSemAlteracoesNaoPergunta)
{
    JanelaDotacoes j;
    j.abre();
    j.clica(u"btncancelar"_s);
    EXPECT_EQ(j.janela->result(), QDialog::Rejected);
    EXPECT_TRUE(j.prompter.shown.isEmpty());
}

TEST(JanelaTfrmDateDesdis, BancoRecusaNadaEGravado)
{
    JanelaDotacoes j;
    j.recusaAtualizacao(u"DESDIS"_s, u"NEW.FICHA = 11"_s);
    j.abre();
    j.alteraTodas(u"15/03/2013"_s);
    j.clica(u"btnOK"_s);
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"Erro"_s);
    EXPECT_TRUE(j.prompter.shown[0].text.startsWith(kPrefixoFalha)) << j.prompter.shown[0].text.toStdString();
    EXPECT_TRUE(j.prompter.shown[0].text.contains(u"gravacao recusada pelo banco"_s));
    EXPECT_EQ(j.data(10).toDate(), QDate(2013, 1, 2));
    EXPECT_EQ(j.celulaData(10)->text(), u"15/03/2013"_s);  // kept in the grid
}

SIGFIS_GUI_TEST_MAIN
