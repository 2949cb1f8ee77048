// The chart-of-accounts relationship window driven as the user does: typing codes in the grid,
// Save, Export and Import.
#include "relationships/window/plano_contas.h"

#include "../chart_fixture.h"
#include "pacote_binario.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using chart_fixture::Banco;

namespace {

int linhaDe(QTableWidget *g, const QString &balco)
{
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->text() == balco)
            return r;
    return -1;
}

void digita(QTableWidget *g, const QString &balco, const QString &codigo)
{
    const int r = linhaDe(g, balco);
    ASSERT_GE(r, 0) << balco.toStdString();
    g->item(r, 1)->setText(codigo);
}

} // namespace

TEST(JanelaPlanoContas, SalvarRespeitaAsRegras)
{
    Banco b;
    b.conta(u"111110000"_s, u"S"_s);
    b.conta(u"111110101"_s, u"A"_s);
    b.conta(u"211110101"_s, u"A"_s, u"211110100"_s);
    b.conta(u"311110101"_s, u"A"_s, u"311110100"_s);
    TFPlanoContas w(*b.dm, b.prompter);
    auto *grade = w.findChild<QTableWidget *>(u"DBGrid1"_s);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->rowCount(), 4);
    EXPECT_EQ(w.findChild<QLabel *>(u"StatusBar1"_s)->text(), u"4 Registro Encontrados..."_s);
    EXPECT_EQ(grade->horizontalHeaderItem(1)->text(), u"TCE - SIGFIS"_s);

    // The synthetic account's code cell cannot be edited; a double click says why.
    const int sintetica = linhaDe(grade, u"111110000"_s);
    EXPECT_FALSE(grade->item(sintetica, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grade->item(linhaDe(grade, u"111110101"_s), 1)->flags() & Qt::ItemIsEditable);
    emit grade->cellDoubleClicked(sintetica, 1);
    EXPECT_EQ(b.textos(), QStringList{u"CONTAS do Tipo \"0\" não podem Receber Lançamento.!"_s});
    // Even with a code in its list row, Save never writes it.
    w.relacionamento().alteraCodigo(sintetica, u"111110100"_s);

    b.prompter.shown.clear();
    digita(grade, u"111110101"_s, u"111110100"_s);
    EXPECT_EQ(w.findChild<QLabel *>(u"lblTitulo"_s)->text(), QString(17, u' ') + u"111110100  Caixa"_s);
    digita(grade, u"211110101"_s, QString());
    digita(grade, u"311110101"_s, u"999999999"_s);
    EXPECT_EQ(b.textos(), QStringList{u"Conta Não Encontrada no Elenco do TCE-RJ!"_s});
    EXPECT_EQ(grade->item(linhaDe(grade, u"311110101"_s), 1)->background().color(), QColor(0xFF, 0x80, 0x80));
    EXPECT_NE(grade->item(linhaDe(grade, u"111110101"_s), 1)->background().color(), QColor(0xFF, 0x80, 0x80));

    w.findChild<QPushButton *>(u"btnOK"_s)->click();
    EXPECT_EQ(b.textos().last(), u"Alteração Salva Com Sucesso!"_s);
    EXPECT_EQ(b.codigoNoBanco(u"111110101"_s), u"111110100"_s);
    EXPECT_EQ(b.codigoNoBanco(u"111110000"_s), u"<NULL>"_s);
    EXPECT_EQ(b.codigoNoBanco(u"211110101"_s), u"211110100"_s);
    EXPECT_EQ(b.codigoNoBanco(u"311110101"_s), u"311110100"_s);
    // The grid still shows the user's work.
    EXPECT_EQ(grade->item(linhaDe(grade, u"311110101"_s), 1)->text(), u"999999999"_s);
    EXPECT_EQ(grade->item(linhaDe(grade, u"211110101"_s), 1)->text(), QString());
}

// The suite's relationship list in the client dataset's binary form, made here byte by byte,
// opens with its rows (CONPLA_TCE is empty, so the opening leaves the list as it was).
TEST(JanelaPlanoContas, ListaBinariaDaSuiteAbreComSuasLinhas)
{
    using namespace pacote_binario;
    Banco b;
    const QVector<QByteArray> campos{campoTexto("BALCO", 30), campoTexto("TITCO", 120), campoTexto("CODIGO_TCE", 255),
                                     campoTexto("TIPO", 1)};
    const QByteArray lista = pacote(campos, {{texto(u"111110000"_s), texto(u"DISPONÍVEL"_s), texto(QString()), texto(u"0"_s)},
                                             {texto(u"111110101"_s), texto(u"CAIXA DA TESOURARIA"_s),
                                              texto(u"111110100"_s), texto(u"1"_s)}});
    QFile f(b.banco.tabdefFolder + u"CONFIG_PLANO_CONTAS_RJ_2013.XML"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lista);
    f.close();

    TFPlanoContas w(*b.dm, b.prompter);
    auto *grade = w.findChild<QTableWidget *>(u"DBGrid1"_s);
    ASSERT_NE(grade, nullptr);
    ASSERT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(w.findChild<QLabel *>(u"StatusBar1"_s)->text(), u"2 Registro Encontrados..."_s);
    const int caixa = linhaDe(grade, u"111110101"_s);
    ASSERT_GE(caixa, 0);
    EXPECT_EQ(grade->item(caixa, 1)->text(), u"111110100"_s);
    EXPECT_EQ(grade->item(caixa, 2)->text(), u"CAIXA DA TESOURARIA"_s);
    EXPECT_EQ(grade->item(caixa, 3)->text(), u"1"_s);
    EXPECT_EQ(grade->item(linhaDe(grade, u"111110000"_s), 2)->text(), u"DISPONÍVEL"_s);
    EXPECT_FALSE(grade->item(linhaDe(grade, u"111110000"_s), 1)->flags() & Qt::ItemIsEditable);
}

TEST(JanelaPlanoContas, FecharComCodigoNaoSalvoPergunta)
{
    Banco b;
    b.conta(u"111110101"_s, u"A"_s);
    b.conta(u"211110101"_s, u"A"_s, u"211110100"_s);
    TFPlanoContas w(*b.dm, b.prompter);
    w.show();
    auto *grade = w.findChild<QTableWidget *>(u"DBGrid1"_s);
    // Nothing typed: Fechar closes without a question.
    w.findChild<QPushButton *>(u"btncancelar"_s)->click();
    EXPECT_TRUE(b.prompter.shown.isEmpty());
    EXPECT_FALSE(w.isVisible());

    w.show();
    digita(grade, u"111110101"_s, u"111110100"_s);
    b.prompter.answers = {false};
    w.findChild<QPushButton *>(u"btncancelar"_s)->click();
    ASSERT_EQ(b.prompter.shown.size(), 1);
    EXPECT_EQ(b.prompter.shown[0].text, u"Existem alterações que ainda não foram salvas.\r\rDeseja sair e descartá-las?"_s);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(b.codigoNoBanco(u"111110101"_s), u"<NULL>"_s);
}

TEST(JanelaPlanoContas, MostrarItensSemRelacionamentoPerguntaESalva)
{
    Banco b;
    b.conta(u"111110101"_s, u"A"_s);
    b.conta(u"211110101"_s, u"A"_s, u"211110100"_s);
    TFPlanoContas w(*b.dm, b.prompter);
    auto *grade = w.findChild<QTableWidget *>(u"DBGrid1"_s);
    digita(grade, u"111110101"_s, u"111110100"_s);
    b.prompter.answers = {true};
    w.findChild<QCheckBox *>(u"CheckBox1"_s)->click();
    ASSERT_FALSE(b.prompter.shown.isEmpty());
    EXPECT_EQ(b.prompter.shown[0].text, u"Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?"_s);
    EXPECT_EQ(b.codigoNoBanco(u"111110101"_s), u"111110100"_s);
    // Both accounts now have a code: nothing left to show.
    EXPECT_EQ(grade->rowCount(), 0);
    w.findChild<QCheckBox *>(u"CheckBox1"_s)->click();
    EXPECT_EQ(grade->rowCount(), 2);
}

TEST(JanelaPlanoContas, ExportarEImportarIdaEVolta)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + u"/relacionamento.xml"_s;
    const QStringList contas = {u"111110101"_s, u"111110102"_s, u"211110101"_s};
    {
        Banco origem;
        origem.conta(contas[0], u"A"_s, u"111110100"_s);
        origem.conta(contas[1], u"A"_s, u"111111900"_s);
        origem.conta(contas[2], u"A"_s);
        TFPlanoContas w(*origem.dm, origem.prompter);
        w.escolheArquivo = [&](bool salvar) {
            EXPECT_TRUE(salvar);
            return arquivo;
        };
        w.findChild<QPushButton *>(u"spExporta"_s)->click();
        EXPECT_EQ(origem.textos().last(), u"Arquivo:\r\n\r\n"_s + arquivo + u"\r\n\r\nSalvo com Sucesso!"_s);
    }
    Banco destino;
    destino.conta(contas[0], u"A"_s);
    destino.conta(contas[1], u"A"_s, u"311110100"_s);
    destino.conta(contas[2], u"A"_s, u"211110100"_s);
    TFPlanoContas w(*destino.dm, destino.prompter);
    w.escolheArquivo = [&](bool salvar) {
        EXPECT_FALSE(salvar);
        return arquivo;
    };
    w.findChild<QPushButton *>(u"spImportar"_s)->click();
    EXPECT_EQ(destino.textos().last(), u"Operação Concluída com Sucesso!\r\rOs códigos foram carregados na lista: "
                                       "clique em \"Salvar\" para gravá-los no banco de dados."_s);
    auto *grade = w.findChild<QTableWidget *>(u"DBGrid1"_s);
    EXPECT_EQ(grade->item(linhaDe(grade, contas[0]), 1)->text(), u"111110100"_s);
    EXPECT_EQ(grade->item(linhaDe(grade, contas[1]), 1)->text(), u"111111900"_s);
    // Import alone writes nothing to the database.
    EXPECT_EQ(destino.codigoNoBanco(contas[0]), u"<NULL>"_s);

    w.findChild<QPushButton *>(u"btnOK"_s)->click();
    EXPECT_EQ(destino.codigoNoBanco(contas[0]), u"111110100"_s);
    EXPECT_EQ(destino.codigoNoBanco(contas[1]), u"111111900"_s);
    // The account without a code in the file keeps its own.
    EXPECT_EQ(destino.codigoNoBanco(contas[2]), u"211110100"_s);
}

TEST(JanelaPlanoContas, ModeloPadraoAoAbrirSemRelacionamento)
{
    Banco b;
    b.conta(u"111110101"_s, u"A"_s);
    chart_fixture::gravaTroca(b.banco.tabdefFolder + u"PLANO_PADRAO_RJ.XML"_s, {{u"111110101"_s, u"111110100"_s}});
    TFPlanoContas w(*b.dm, b.prompter);
    b.prompter.answers = {true};
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(b.prompter.shown.first().text, u"Plano de Contas não Parametrizado\rDeseja parametrizar pelo nosso modelo?"_s);
    EXPECT_EQ(b.codigoNoBanco(u"111110101"_s), u"111110100"_s);
    EXPECT_EQ(w.findChild<QTableWidget *>(u"DBGrid1"_s)->item(0, 1)->text(), u"111110100"_s);
}

TEST(JanelaPesquisaTce, PesquisaEEscolhaSomenteDeContasAnaliticas)
{
    Banco b;
    TFLTCE w(*b.dm, b.prompter, b.banco.tabdefFolder + u"PLANO_CONTAS_RJ.XML"_s);
    EXPECT_EQ(w.windowTitle(), u"SIGFIS - Elenco de Contas TCE - RJ"_s);
    auto *grade = w.findChild<QTableWidget *>(u"DBGrid1"_s);
    auto *status = w.findChild<QLabel *>(u"StatusBar1"_s);
    EXPECT_EQ(grade->rowCount(), 6);  // the 2013 codes, each once
    EXPECT_EQ(status->text(), u"6 Registro Encontrados"_s);

    auto *busca = w.findChild<QLineEdit *>(u"edPesquisa"_s);
    busca->setText(u"caixa"_s);
    emit busca->textEdited(u"caixa"_s);
    EXPECT_EQ(busca->text(), u"CAIXA"_s);
    EXPECT_EQ(grade->rowCount(), 1);
    busca->setText(QString());
    emit busca->textEdited(QString());
    w.findChild<QCheckBox *>(u"CheckAnalitica"_s)->setChecked(true);
    EXPECT_EQ(grade->rowCount(), 5);
    w.findChild<QCheckBox *>(u"CheckAnalitica"_s)->setChecked(false);

    // Enter on a heading account is refused; on an account that takes entries it chooses it.
    auto enter = [&] {
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(grade, &tecla);
    };
    grade->setCurrentCell(0, 0);
    enter();
    EXPECT_EQ(b.textos(), QStringList{u"CONTAS do Tipo \"0\" não podem Receber Lançamento.!"_s});
    EXPECT_NE(w.result(), int(QDialog::Accepted));
    grade->setCurrentCell(1, 0);
    enter();
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(w.codigoEscolhido(), u"111110100"_s);
    EXPECT_EQ(w.tipoEscolhido(), u"1"_s);
}

TEST(JanelaPesquisaConta, MostraAContaEscolhidaEDevolveContaEEntidade)
{
    Banco b;
    const char *contas[][4] = {{"0001", "1", "001", "CAIXA B"}, {"0002", "1", "104", "CAIXA A"},
                               {"1001", "10", "001", "FUNDO"}, {"0003", "2", "001", "CAMARA"}};
    for (const auto &c : contas)
        b.banco.exec(u"INSERT INTO DESCON (CONTA, EMPRESA, BANCO, RECUR) VALUES (?, ?, ?, ?)"_s,
                     {QString::fromUtf8(c[0]), QString::fromUtf8(c[1]).toInt(), QString::fromUtf8(c[2]),
                      QString::fromUtf8(c[3])});
    TFrmpesqconta w(*b.dm, b.prompter, u"1"_s, u"0001"_s);
    EXPECT_EQ(w.windowTitle(), u"Pesquisa de contas"_s);
    auto *grade = w.findChild<QTableWidget *>(u"gridpesquisa"_s);
    ASSERT_EQ(grade->rowCount(), 3);
    EXPECT_EQ(grade->item(0, 1)->text(), u"0002"_s);  // ordered by RECUR
    EXPECT_EQ(grade->item(grade->currentRow(), 1)->text(), u"0001"_s);

    // A title click orders by that column; Ok takes the row under the cursor.
    grade->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(grade->item(0, 1)->text(), u"0001"_s);
    grade->setCurrentCell(2, 0);
    w.findChild<QPushButton *>(u"btnOk"_s)->click();
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(w.contaEscolhida(), u"1001"_s);
    EXPECT_EQ(w.empresaEscolhida(), u"10"_s);

    w.findChild<QLineEdit *>(u"EDITCONTA"_s)->setText(u"000"_s);
    w.findChild<QLineEdit *>(u"editbanco"_s)->setText(u"104"_s);
    w.findChild<QPushButton *>(u"btnprocura"_s)->click();
    ASSERT_EQ(grade->rowCount(), 1);
    EXPECT_EQ(grade->item(0, 1)->text(), u"0002"_s);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
