// The revenue relationship window and the item consultation driven as the user does: choosing an
// entity, typing or picking an item with F2, marking every allocation, saving, a refused save.
#include "../relationship_fixture.h"
#include "gui_main.h"

#include "relationships/window/revenue_window.h"
#include "reports/window/report_renderer.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

enum { cCodTce, cFicha, cCodre, cNomre, cBalco, cExpTce };
const QColor kVermelho(0xFF, 0x80, 0x80);

struct JanelaReceitas : ExercicioRelacionamento {
    explicit JanelaReceitas(bool comTabela = true)
    {
        banco.execAll({
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL')"_s,
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (12, 'CAMARA MUNICIPAL')"_s,
            u"INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112020000', 'IPTU')"_s,
            u"INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1113050000', 'ISS')"_s,
            u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, BALCO, EXP_TCE, EXTRA) VALUES (1, 1, '1112020000', '11120200', '411', 'N', 'N')"_s,
            u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, BALCO, EXP_TCE, EXTRA) VALUES (2, 1, '1113050000', NULL, '412', 'N', 'N')"_s,
            u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, BALCO, EXP_TCE, EXTRA) VALUES (3, 12, '1113050000', NULL, '413', 'N', 'N')"_s,
        });
        if (comTabela)
            tabelaTribunal(u"ESP_RECEITA_RJ_2013.XML"_s,
                           {{u"2013"_s, u"11000000"_s, u"0"_s, u"RECEITA TRIBUTÁRIA"_s},
                            {u"2013"_s, u"11120200"_s, u"1"_s, u"Imposto Predial e Territorial Urbano"_s},
                            {u"2013"_s, u"11130500"_s, u"1"_s, u"Imposto sobre Serviços"_s},
                            {u"2012"_s, u"11120200"_s, u"1"_s, u"Imposto Predial"_s}});
        tabelaTribunal(u"ESP_DESPESA_RJ_2013.XML"_s, {{u"2013"_s, u"31901100"_s, u"1"_s, u"Vencimentos"_s}});
        conecta();
        janela = std::make_unique<TFM9>(*dm, prompter);
        janela->show();
        grid = janela->findChild<QTableWidget *>(u"DBGrid4"_s);
    }
    QString coluna(const QString &col, int ficha)
    {
        return valor(u"SELECT %1 FROM RECDIS WHERE FICHA = ?"_s.arg(col), {ficha}).toString();
    }
    QTableWidgetItem *celula(int ficha, int col) { return grid->item(linhaCom(grid, cFicha, QString::number(ficha)), col); }
    void clica(const QString &botao) { janela->findChild<QPushButton *>(botao)->click(); }
    std::unique_ptr<TFM9> janela;
    QTableWidget *grid = nullptr;
};

QStringList textos(const QList<RecordingPrompter::Entry> &shown)
{
    QStringList r;
    for (const auto &e : shown)
        r << e.title + u" | "_s + e.text;
    return r;
}

} // namespace

TEST(JanelaTFM9, EntidadeEscolhidaFiltraAsFichas)
{
    JanelaReceitas j;
    auto *cbo = j.janela->findChild<QComboBox *>(u"cboEnt"_s);
    ASSERT_NE(cbo, nullptr);
    EXPECT_EQ(j.grid->rowCount(), 3);  // every entity on opening
    EXPECT_EQ(cbo->currentIndex(), -1);
    j.clica(u"BitAplicar"_s);
    EXPECT_EQ(textos(j.prompter.shown), QStringList{u"ATENÇÃO | Selecione uma Entidade ..."_s});

    cbo->setCurrentIndex(cbo->findText(u"12 - CAMARA MUNICIPAL"_s));
    j.clica(u"BitAplicar"_s);
    ASSERT_EQ(j.grid->rowCount(), 1);
    EXPECT_EQ(j.grid->item(0, cFicha)->text(), u"3"_s);
    EXPECT_EQ(j.grid->item(0, cNomre)->text(), u"ISS"_s);
    EXPECT_EQ(j.janela->findChild<QStatusBar *>(u"StatusBar1"_s)->currentMessage(), u"1 Registro Encontrados..."_s);

    cbo->setCurrentIndex(cbo->findText(u"<CONSOLIDADO>"_s));
    j.clica(u"BitAplicar"_s);
    EXPECT_EQ(j.grid->rowCount(), 3);
}

TEST(JanelaTFM9, DigitaEMarcaTodosESalva)
{
    JanelaReceitas j;
    EXPECT_EQ(j.celula(2, cCodTce)->background().color(), kVermelho);
    EXPECT_NE(j.celula(1, cCodTce)->background().color(), kVermelho);
    j.grid->setCurrentCell(linhaCom(j.grid, cFicha, u"2"_s), cCodTce);
    j.celula(2, cCodTce)->setText(u"11130500"_s);
    EXPECT_NE(j.celula(2, cCodTce)->background().color(), kVermelho);
    EXPECT_EQ(j.janela->findChild<QLabel *>(u"lblTitulo2"_s)->text(),
              u"                 11130500  Imposto sobre Serviços"_s);
    j.celula(2, cExpTce)->setText(u"x"_s);  // only S or N
    EXPECT_EQ(j.celula(2, cExpTce)->text(), u"N"_s);
    j.clica(u"btnOK"_s);
    EXPECT_EQ(textos(j.prompter.shown), QStringList{u"Atenção | Informações Salvas Com Sucesso!"_s});
    EXPECT_EQ(j.coluna(u"COD_TCE"_s, 2), u"11130500"_s);

    // Marking saves at once, for the listed allocations only.
    auto *cbo = j.janela->findChild<QComboBox *>(u"cboEnt"_s);
    cbo->setCurrentIndex(cbo->findText(u"1 - PREFEITURA MUNICIPAL"_s));
    j.clica(u"BitAplicar"_s);
    j.janela->findChild<QAction *>(u"MarcarTodososItens1"_s)->trigger();
    EXPECT_EQ(j.prompter.shown.size(), 2);
    EXPECT_EQ(j.coluna(u"EXP_TCE"_s, 1), u"S"_s);
    EXPECT_EQ(j.coluna(u"EXP_TCE"_s, 2), u"S"_s);
    EXPECT_EQ(j.coluna(u"EXP_TCE"_s, 3), u"N"_s);
    EXPECT_EQ(j.celula(1, cExpTce)->text(), u"S"_s);
    j.janela->findChild<QAction *>(u"DesmarcarTodososItens1"_s)->trigger();
    EXPECT_EQ(j.coluna(u"EXP_TCE"_s, 1), u"N"_s);
}

TEST(JanelaTFM9, CodigoForaDaTabelaNaoESalvoEEnterNaGradeNaoSalva)
{
    JanelaReceitas j;
    j.janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(j.janela.get()));
    j.grid->setFocus();
    j.grid->setCurrentCell(linhaCom(j.grid, cFicha, u"2"_s), cCodTce);
    // The cell opens as it becomes current and takes the keys typed.
    ASSERT_NE(QApplication::focusWidget(), j.grid);
    QTest::keyClicks(QApplication::focusWidget(), u"99999999"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the editor hands its text over from the event queue
    EXPECT_EQ(j.celula(2, cCodTce)->text(), u"99999999"_s);
    EXPECT_EQ(j.celula(2, cCodTce)->background().color(), kVermelho);
    QTest::keyClick(j.grid, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(j.prompter.shown.isEmpty());  // Enter is not Salvar

    j.clica(u"btnOK"_s);
    EXPECT_EQ(textos(j.prompter.shown),
              QStringList{u"Atenção | O código \"99999999\" da coluna Plano TCE da ficha 2 não existe na tabela de "
                          "receitas do TCE-RJ.\r\rInforme um código da tabela (F2 - para Relacionar Receitas do TCE). "
                          "Nenhuma alteração foi salva."_s});
    EXPECT_TRUE(j.coluna(u"COD_TCE"_s, 2).isEmpty());
    EXPECT_EQ(j.grid->currentRow(), linhaCom(j.grid, cFicha, u"2"_s));
}

TEST(JanelaTFM9, BancoRecusaNadaEGravado)
{
    JanelaReceitas j;
    j.recusaAtualizacao(u"RECDIS"_s, u"NEW.FICHA = 3"_s);
    j.celula(2, cCodTce)->setText(u"11130500"_s);
    j.celula(3, cCodTce)->setText(u"11130500"_s);
    j.clica(u"btnOK"_s);
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"Erro"_s);
    EXPECT_TRUE(j.prompter.shown[0].text.startsWith(kPrefixoFalha)) << j.prompter.shown[0].text.toStdString();
    EXPECT_TRUE(j.coluna(u"COD_TCE"_s, 2).isEmpty());
    EXPECT_TRUE(j.coluna(u"COD_TCE"_s, 3).isEmpty());
}

TEST(JanelaTFM9, SemTabelaDeItensAvisa)
{
    JanelaReceitas j(false);
    EXPECT_EQ(textos(j.prompter.shown),
              QStringList{u"Atenção | Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!\rO seguinte "
                          "erro ocorreu: Arquivo XML não Encontrado"_s});
    EXPECT_EQ(j.grid->rowCount(), 3);
}

TEST(JanelaTFM9, F2EscolheOItemNaConsulta)
{
    JanelaReceitas j;
    j.grid->setCurrentCell(linhaCom(j.grid, cFicha, u"2"_s), cCodTce);
    QTimer::singleShot(0, j.janela.get(), [&j] {
        TFLReceita *c = j.janela->findChild<TFLReceita *>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->windowTitle(), u"SIGFIS - Especificação Receita"_s);
        EXPECT_EQ(c->lblTitulo->text(), u"1113050000  -  ISS"_s);
        EXPECT_EQ(c->edPesquisa->text(), u"1113"_s);
        ASSERT_EQ(c->DBGrid1->rowCount(), 1);  // the search was run on opening
        emit c->DBGrid1->cellDoubleClicked(0, 0);
        if (c->isVisible())
            c->reject();
    });
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(j.grid, &f2);
    EXPECT_EQ(j.celula(2, cCodTce)->text(), u"11130500"_s);
    EXPECT_TRUE(j.coluna(u"COD_TCE"_s, 2).isEmpty());  // written only on Salvar
}

TEST(JanelaTFLReceita, ConsultaPesquisaENaoFechaNoDuploClique)
{
    JanelaReceitas j;
    TFLReceita receitas(*j.dm, j.prompter, 1);
    receitas.show();
    EXPECT_EQ(receitas.StatusBar1->currentMessage(), u"3 Registro Encontrados"_s);
    EXPECT_EQ(receitas.DBGrid1->item(0, 1)->background().color(), QColor(0x00, 0x80, 0x80));  // TIPO "0"
    receitas.edPesquisa->setText(u"imposto"_s);
    EXPECT_EQ(receitas.DBGrid1->rowCount(), 2);  // descriptions of the exercise only
    receitas.edPesquisa->setText(u"1112"_s);
    ASSERT_EQ(receitas.DBGrid1->rowCount(), 1);  // codes of the exercise only
    EXPECT_EQ(receitas.StatusBar1->currentMessage(), u"1 Registro Encontrados"_s);
    emit receitas.DBGrid1->cellDoubleClicked(0, 0);
    EXPECT_TRUE(receitas.isVisible());

    TFLReceita despesas(*j.dm, j.prompter, 2);
    despesas.show();
    ASSERT_EQ(despesas.DBGrid1->rowCount(), 1);
    EXPECT_EQ(despesas.DBGrid1->item(0, 0)->text(), u"31901100"_s);
    EXPECT_TRUE(j.prompter.shown.isEmpty());
}

TEST(JanelaTFLReceita, ImprimeOsItensListadosESemArquivoAvisa)
{
    JanelaReceitas j;
    TFLReceita receitas(*j.dm, j.prompter, 1);
    receitas.edPesquisa->setText(u"imposto"_s);  // before showing: the show runs the search
    receitas.show();
    ASSERT_EQ(receitas.DBGrid1->rowCount(), 2);  // the exercise's rows only
    QTemporaryDir dir;
    const QString pdf = dir.path() + u"/itens.pdf"_s;
    RelatorioBandas r;
    receitas.montaRelatorio(r);
    r.salvaPdf(pdf);
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const QString &s : {u"TABELA DA ESPECIFICAÇÃO DA RECEITA - TCE - RJ"_s, u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"LANÇ."_s,
                             u"11130500"_s, u"Imposto sobre Serviços"_s, u"Imposto Predial"_s})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString();
    EXPECT_FALSE(texto.contains(u"RECEITA TRIBUTÁRIA"_s));  // not listed by the search

    QFile::remove(j.banco.tabdefFolder + u"ESP_DESPESA_RJ_2013.XML"_s);
    TFLReceita despesas(*j.dm, j.prompter, 2);
    despesas.show();
    EXPECT_EQ(despesas.DBGrid1->rowCount(), 0);
    EXPECT_EQ(textos(j.prompter.shown),
              QStringList{u"ATENÇÃO | Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares "
                          "(Tabdef)\r\rInstale a Atualização "_s});
    RelatorioBandas vazio;
    despesas.montaRelatorio(vazio);
    vazio.salvaPdf(dir.path() + u"/vazio.pdf"_s);
    p.start(u"pdftotext"_s, {u"-layout"_s, dir.path() + u"/vazio.pdf"_s, u"-"_s});
    p.waitForFinished(60000);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).simplified().contains(
        u"TABELA DA ESPECIFICAÇÃO DA DESPESA - TCE - RJ"_s));
}

SIGFIS_GUI_TEST_MAIN
