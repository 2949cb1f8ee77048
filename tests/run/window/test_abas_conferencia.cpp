// The generation window after a run of the demo month: the validator's findings beside the error
// log, the control totals in their tab, the totals report saved as PDF with the archived run, and
// the run's own messages unchanged.
#include "app/database.h"
#include "generation/window/gera_arquivo_txt.h"
#include "recording_prompter.h"
#include "test_db.h"
#include "run/window/abas_conferencia.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(AbasConferencia, ValidacaoETotaisDepoisDaGeracao)
{
    TestDb banco(true);
    banco.copiaTabdef();
    const QString saida = banco.root + u"saida/"_s;
    QDir().mkpath(saida);
    RecordingPrompter prompter;
    Tdm dm(prompter);
    ASSERT_TRUE(dm.conectar());
    TfrmGeraArquivoTXT w(dm, prompter);
    w.show();
    QTabWidget *abas = w.PageControl1;
    EXPECT_FALSE(abas->isTabVisible(abas->indexOf(w.TabValidacao)));
    EXPECT_FALSE(abas->isTabVisible(abas->indexOf(w.TabTotais)));
    // Beside the error log.
    EXPECT_EQ(abas->indexOf(w.TabValidacao), abas->indexOf(w.TabErros) + 1);
    EXPECT_EQ(abas->tabText(abas->indexOf(w.TabValidacao)), u"Validação"_s);
    EXPECT_EQ(abas->tabText(abas->indexOf(w.TabTotais)), u"Totais de Controle"_s);

    w.cboMes->setCurrentIndex(2);
    w.edNome->setText(u"JOSE"_s);
    w.edCPF->setText(u"11144477735"_s);
    w.edCaminho->setText(saida);
    w.edEmpresa->setText(u"1"_s);
    w.edUnidade->setText(u"4521"_s);
    w.btnGeraArq->click();

    // The run's own end stays the last message; the error log keeps its place in front.
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown.last().text, u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
    EXPECT_EQ(abas->currentWidget(), w.TabErros);
    EXPECT_TRUE(abas->isTabVisible(abas->indexOf(w.TabValidacao)));
    EXPECT_TRUE(abas->isTabVisible(abas->indexOf(w.TabTotais)));

    AbaValidacao *v = w.TabValidacao;
    // The creditor whose CNPJ the demo registers wrong, and a payment of February's commitment.
    EXPECT_EQ(v->lblResumoValidacao->text(), u"Validação: 0 impeditivo(s), 2 alerta(s)."_s);
    ASSERT_EQ(v->grdValidacao->rowCount(), 2);
    EXPECT_EQ(v->grdValidacao->item(0, 0)->text(), u"alerta"_s);
    EXPECT_EQ(v->grdValidacao->item(0, 1)->text(), u"REG-DOCUMENTO"_s);
    EXPECT_EQ(v->grdValidacao->item(0, 2)->text(), u"Empenho.txt"_s);
    EXPECT_EQ(v->grdValidacao->item(0, 4)->text(), u"442"_s);
    EXPECT_EQ(v->grdValidacao->item(1, 0)->text(), u"alerta"_s);
    EXPECT_EQ(v->grdValidacao->item(1, 1)->text(), u"VINCULO-EMPENHO"_s);
    EXPECT_EQ(v->grdValidacao->item(1, 2)->text(), u"PagEmp.txt"_s);
    EXPECT_EQ(v->grdValidacao->item(1, 4)->text(), u"9"_s);
    const QString arquivada = w.conferencia().pastaArquivada;
    ASSERT_FALSE(arquivada.isEmpty());
    EXPECT_TRUE(v->MemoComparacao->toPlainText().contains(u"Geração arquivada em: "_s + arquivada));

    AbaTotais *t = w.TabTotais;
    ASSERT_EQ(t->grdTotaisArquivos->rowCount(), 44);  // 43 files and the total
    EXPECT_EQ(t->grdTotaisArquivos->item(43, 0)->text(), u"Total"_s);
    EXPECT_EQ(t->grdTotaisArquivos->item(43, 1)->text(), u"233"_s);
    ASSERT_EQ(t->grdTotaisEmpenhos->rowCount(), 16);
    EXPECT_EQ(t->grdTotaisEmpenhos->item(1, 0)->text(), u"60"_s);
    EXPECT_EQ(t->grdTotaisEmpenhos->item(1, 1)->text(), u"12.500,00"_s);
    EXPECT_EQ(t->grdTotaisEmpenhos->item(1, 3)->text(), u"10.500,00"_s);
    EXPECT_TRUE(t->btnImprimirTotais->isEnabled());
    const QString pdf = arquivada + u"TOTAIS_CONTROLE.PDF"_s;
    EXPECT_EQ(t->lblRelatorio->text(), u"Relatório salvo em: "_s + pdf);
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    const QString texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    EXPECT_TRUE(texto.contains(u"TOTAIS DE CONTROLE - S I G F I S"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"60 12.500,00 0,00 10.500,00 10.500,00"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"alerta: [VINCULO-EMPENHO] PagEmp.txt linha 4"_s)) << texto.toStdString();

    // A second run of the month shows its comparison with the first.
    w.btnGeraArq->click();
    EXPECT_TRUE(v->MemoComparacao->toPlainText().startsWith(u"Comparação com a execução anterior do mês"_s))
        << v->MemoComparacao->toPlainText().toStdString();
    EXPECT_TRUE(v->MemoComparacao->toPlainText().contains(u"Erros ainda pendentes (14)"_s))
        << v->MemoComparacao->toPlainText().toStdString();
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
