// The "Visualizar Arquivo" window on the demo month generated through the generation window: opened
// from a finding of the "Validação" tab at its record, from an error log entry at the record of its
// key, from the file list and from the main menu;
// one column per field with amounts and dates read, search by a commitment number, the raw line
// with the selected field highlighted, a finding's cell coloured, the filter and the copy; and the
// records a correction changed, in the tab's comparison with the previous run.
#include "app/database.h"
#include "desktop/window/principal.h"
#include "generation/window/gera_arquivo_txt.h"
#include "recording_prompter.h"
#include "test_db.h"
#include "run/window/abas_conferencia.h"
#include "run/window/visualiza_arquivo.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class VisualizaArquivo : public ::testing::Test {
protected:
    // The demo month is generated once, through the window, for every test.
    static void SetUpTestSuite()
    {
        banco = new TestDb(true);
        banco->copiaTabdef();
        saida = banco->root + u"saida/"_s;
        QDir().mkpath(saida);
        prompter = new RecordingPrompter;
        dm = new Tdm(*prompter);
        ASSERT_TRUE(dm->conectar());
        geracao = new TfrmGeraArquivoTXT(*dm, *prompter);
        geracao->show();
        geracao->cboMes->setCurrentIndex(2);
        geracao->edNome->setText(u"JOSE"_s);
        geracao->edCPF->setText(u"11144477735"_s);
        geracao->edCaminho->setText(saida);
        geracao->edEmpresa->setText(u"1"_s);
        geracao->edUnidade->setText(u"4521"_s);
        geracao->btnGeraArq->click();
    }
    static void TearDownTestSuite()
    {
        delete geracao;
        delete dm;
        delete prompter;
        delete banco;
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmVisualizaArquivo *>(w))
                delete w;
    }

    // The one viewer window open.
    static TfrmVisualizaArquivo *visualizador()
    {
        QList<TfrmVisualizaArquivo *> r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<TfrmVisualizaArquivo *>(w); v && v->isVisible())
                r << v;
        EXPECT_EQ(r.size(), 1);
        return r.value(0);
    }

    static QVariant celula(TfrmVisualizaArquivo *v, int linha, int coluna, int papel = Qt::DisplayRole)
    {
        return v->modelo->data(v->modelo->index(linha, coluna), papel);
    }

    // The highlighted part of the raw line: its first column (from 1) and its text.
    static QPair<int, QString> destaque(TfrmVisualizaArquivo *v)
    {
        const QList<QTextEdit::ExtraSelection> s = v->MemoLinha->extraSelections();
        if (s.size() != 1)
            return {0, QString()};
        const QTextBlock linha = v->MemoLinha->document()->findBlockByNumber(1);
        return {s[0].cursor.selectionStart() - linha.position() + 1, s[0].cursor.selectedText()};
    }

    static inline TestDb *banco = nullptr;
    static inline RecordingPrompter *prompter = nullptr;
    static inline Tdm *dm = nullptr;
    static inline TfrmGeraArquivoTXT *geracao = nullptr;
    static inline QString saida;
};

} // namespace

TEST_F(VisualizaArquivo, DuploCliqueNoAchadoAbreNoRegistro)
{
    AbaValidacao *aba = geracao->TabValidacao;
    // The demo month's findings: the payment of a commitment sent nowhere, and the creditor's CNPJ.
    ASSERT_EQ(aba->grdValidacao->rowCount(), 2);
    int linha = 0;
    while (linha < 2 && aba->grdValidacao->item(linha, 1)->text() != u"VINCULO-EMPENHO"_s)
        ++linha;
    ASSERT_LT(linha, 2);
    emit aba->grdValidacao->cellDoubleClicked(linha, 5);
    TfrmVisualizaArquivo *v = visualizador();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), u"Visualizar Arquivo - PagEmp.txt"_s);
    // Line 4, the commitment number (field 3, column 9), coloured as an alert.
    EXPECT_EQ(v->registroAtual(), 3);
    EXPECT_EQ(v->grdRegistros->currentIndex().column(), 2);
    EXPECT_EQ(celula(v, 3, 2).toString(), u"45"_s);
    EXPECT_EQ(celula(v, 3, 2, Qt::BackgroundRole).value<QColor>(), ModeloRegistros::kAlerta);
    EXPECT_TRUE(celula(v, 3, 2, ModeloRegistros::AchadosRole).toString().startsWith(u"alerta VINCULO-EMPENHO: O empenho 45"_s));
    EXPECT_FALSE(celula(v, 3, 5, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(celula(v, 2, 2, Qt::BackgroundRole).isValid());
    EXPECT_TRUE(v->MemoAchados->toPlainText().startsWith(u"Campo 3 (número do empenho): alerta VINCULO-EMPENHO"_s))
        << v->MemoAchados->toPlainText().toStdString();
    EXPECT_EQ(destaque(v), (QPair<int, QString>{9, u"        45"_s}));
}

TEST_F(VisualizaArquivo, DuploCliqueNoLogDeErrosAbreNoRegistroDaChave)
{
    QTableWidget *log = geracao->grdErros;
    auto linhaDoLog = [log](const QString &tipo, const QString &chave) {
        for (int i = 0; i < log->rowCount(); ++i)
            if (log->item(i, 2)->text() == tipo && log->item(i, 3)->text() == chave)
                return i;
        return -1;
    };
    // A revenue item of ESPREC without its court code: its record, at the local code (the key).
    const int item = linhaDoLog(u"EspRec.txt"_s, u"13250000"_s);
    ASSERT_GE(item, 0);
    emit log->cellDoubleClicked(item, 4);
    TfrmVisualizaArquivo *v = visualizador();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), u"Visualizar Arquivo - EspRec.txt"_s);
    ASSERT_GE(v->registroAtual(), 0);
    EXPECT_EQ(v->grdRegistros->currentIndex().column(), 1);
    EXPECT_EQ(celula(v, v->grdRegistros->currentIndex().row(), 1).toString(), u"13250000"_s);
    EXPECT_EQ(v->lblStatus->text(), u"Registro da linha %1, chave \"13250000\"."_s.arg(v->registroAtual() + 1));
    delete v;

    // An entry whose key is no record of the file: the file from its start, and why.
    const int contrato = linhaDoLog(u"Empenho.txt"_s, u"COD. 099/2013 - EMP. 64"_s);
    ASSERT_GE(contrato, 0);
    emit log->cellDoubleClicked(contrato, 4);
    v = visualizador();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->registroAtual(), 0);
    EXPECT_EQ(v->lblStatus->text(), u"Nenhum registro de Empenho.txt com a chave \"COD. 099/2013 - EMP. 64\"."_s);
}

TEST_F(VisualizaArquivo, EmpenhoDaDemonstracaoPelaListaDeArquivos)
{
    int i = 0;
    while (i < geracao->gerador().arquivos().size() && geracao->gerador().arquivos()[i].arquivo != u"Empenho.txt")
        ++i;
    ASSERT_LT(i, geracao->gerador().arquivos().size());
    geracao->lstArqs->setCurrentItem(geracao->lstArqs->topLevelItem(i));
    auto *acao = geracao->lstArqs->findChild<QAction *>(u"actVisualizarArquivo"_s);
    ASSERT_NE(acao, nullptr);
    EXPECT_EQ(acao->text(), u"Visualizar Arquivo"_s);
    acao->trigger();
    TfrmVisualizaArquivo *v = visualizador();
    ASSERT_NE(v, nullptr);
    ModeloRegistros *m = v->modelo;
    EXPECT_EQ(m->columnCount(), 33);
    EXPECT_EQ(m->rowCount(), 15);
    EXPECT_EQ(m->headerData(10, Qt::Horizontal).toString(), u"valor"_s);
    EXPECT_EQ(m->headerData(10, Qt::Horizontal, Qt::ToolTipRole).toString(), u"Campo 11: posições 90 a 105, valor"_s);
    EXPECT_EQ(m->headerData(13, Qt::Horizontal, Qt::ToolTipRole).toString(), u"Campo 14: posições 362 a 369, data"_s);
    EXPECT_EQ(m->headerData(0, Qt::Vertical).toInt(), 1);
    // Commitment 60 of 12.500,00, its date and competence read.
    EXPECT_EQ(celula(v, 0, 2).toString(), u"60"_s);
    EXPECT_EQ(celula(v, 0, 10).toString(), u"12.500,00"_s);
    EXPECT_TRUE(QRegularExpression(u"^\\d\\d/03/2013$"_s).match(celula(v, 0, 13).toString()).hasMatch())
        << celula(v, 0, 13).toString().toStdString();
    EXPECT_EQ(celula(v, 0, 16).toString(), u"03/2013"_s);
    EXPECT_TRUE(celula(v, 0, 10, Qt::ToolTipRole).toString().startsWith(u"Campo 11 (valor), posições 90 a 105, valor\nConteúdo: [0000000001250000]"_s));
    EXPECT_EQ(v->MemoLinha->document()->findBlockByNumber(0).text().left(20), u"....:....1....:....2"_s);

    // Search by a commitment number: the record and its field, highlighted in the raw line.
    v->edProcura->setText(u"63"_s);
    emit v->edProcura->returnPressed();
    EXPECT_EQ(v->registroAtual(), 3);
    EXPECT_EQ(v->grdRegistros->currentIndex().column(), 2);
    EXPECT_EQ(v->lblStatus->text(), u"\"63\" encontrado no registro da linha 4, campo 3 (número do empenho)."_s);
    EXPECT_EQ(destaque(v), (QPair<int, QString>{9, u"        63"_s}));
    EXPECT_EQ(v->MemoLinha->document()->findBlockByNumber(1).text(), v->modelo->arquivo()->linha(3));
    // Another field of the same record: the highlight follows.
    v->grdRegistros->setCurrentIndex(m->index(3, 10));
    EXPECT_EQ(destaque(v), (QPair<int, QString>{90, u"0000000000450000"_s}));
    EXPECT_EQ(v->lblCampo->text(), u"Linha 4, campo 11 (valor), posições 90 a 105, valor: [0000000000450000] → 4.500,00"_s);

    v->edProcura->setText(u"XYZ987"_s);
    v->btnProcurar->click();
    EXPECT_EQ(v->lblStatus->text(), u"Nenhum registro com \"XYZ987\"."_s);
    EXPECT_EQ(v->registroAtual(), 3);
}

TEST_F(VisualizaArquivo, AchadoColoridoFiltroECopia)
{
    // The demo's EMPENHO with a letter in the amount of its second record.
    QFile f(saida + u"Empenho.txt"_s);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> linhas = f.readAll().split('\n');
    linhas[1].replace(89, 16, "00000000012A0000");
    QTemporaryDir tmp;
    const QString caminho = tmp.path() + u"/EMPENHO.TXT"_s;
    QFile g(caminho);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(linhas.join('\n'));
    g.close();

    TfrmVisualizaArquivo *v = abreVisualizacao(nullptr, caminho, 2, 95);
    EXPECT_EQ(v->registroAtual(), 1);
    EXPECT_EQ(v->grdRegistros->currentIndex().column(), 10);
    EXPECT_EQ(celula(v, 1, 10).toString(), u"00000000012A0000"_s);
    EXPECT_EQ(celula(v, 1, 10, Qt::BackgroundRole).value<QColor>(), ModeloRegistros::kImpeditivo);
    EXPECT_EQ(v->modelo->headerData(1, Qt::Vertical, Qt::BackgroundRole).value<QColor>(), ModeloRegistros::kImpeditivo);
    EXPECT_FALSE(celula(v, 0, 10, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(celula(v, 1, 9, Qt::BackgroundRole).isValid());
    // Record 4 keeps the demo's invalid creditor CNPJ (an alert).
    EXPECT_TRUE(v->lblArquivo->text().endsWith(u"15 registro(s), 2 com achados"_s)) << v->lblArquivo->text().toStdString();

    v->chSoComAchados->setChecked(true);
    ASSERT_EQ(v->modelo->rowCount(), 2);
    EXPECT_EQ(v->modelo->registro(0), 1);
    EXPECT_EQ(v->modelo->registro(1), 3);
    EXPECT_EQ(v->registroAtual(), 1);
    v->btnCopiar->click();
    const QString copia = QApplication::clipboard()->text();
    EXPECT_TRUE(copia.startsWith(u"Registro 2 de EMPENHO.TXT (linha 2 de 15)"_s)) << copia.toStdString();
    EXPECT_TRUE(copia.endsWith(u"\n"_s + QString::fromLatin1(linhas[1]).chopped(1))) << copia.toStdString();
    // Going to a record the filter hides lifts the filter.
    EXPECT_TRUE(v->vaiPara(5));
    EXPECT_FALSE(v->chSoComAchados->isChecked());
    EXPECT_EQ(v->registroAtual(), 4);

    delete v;
    v = abreVisualizacao(nullptr, tmp.path() + u"/LIQEMP.TXT"_s);
    EXPECT_EQ(v->modelo->rowCount(), 0);
    EXPECT_EQ(v->lblStatus->text(), u"Não foi possível ler o arquivo: "_s + tmp.path() + u"/LIQEMP.TXT (arquivo não encontrado)"_s);
}

TEST_F(VisualizaArquivo, MenuPrincipalEscolheOArquivo)
{
    TFrmPrincipalRJ principal(*dm, *prompter);
    auto *botao = principal.findChild<QPushButton *>(u"btnVisualizarArquivo"_s);
    ASSERT_NE(botao, nullptr);
    EXPECT_EQ(botao->text(), u"Visualizar Arquivo"_s);
    QTimer::singleShot(0, &principal, [this] {
        if (auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            d->selectFile(saida + u"LiqEmp.txt"_s);
            static_cast<QDialog *>(d)->accept();
        }
    });
    botao->click();
    TfrmVisualizaArquivo *v = visualizador();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), u"Visualizar Arquivo - LiqEmp.txt"_s);
    EXPECT_EQ(v->modelo->columnCount(), 9);
}

TEST_F(VisualizaArquivo, GeracaoSeguinteMostraOsRegistrosAlterados)
{
    // The supplier of commitment 63 gets a valid CNPJ in the suite; the month is generated again.
    banco->exec(u"UPDATE DESFOR SET INSMF = '29138369000147' WHERE CODIF = 10"_s);
    geracao->btnGeraArq->click();
    const QString texto = geracao->TabValidacao->MemoComparacao->toPlainText();
    EXPECT_TRUE(texto.contains(u"\nRegistros alterados entre as duas gerações\n"
                               "EMPENHO.TXT: 0 incluído(s), 0 excluído(s), 1 alterado(s), 14 igual(is)\n"
                               "  ~ linha 4 → 4: chave 4521/63/2013 — "_s))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"\n      campo 18 documento do credor: \"32568112000131\" → \"29138369000147\"\n"_s))
        << texto.toStdString();
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
