// The generation window driven as the user drives it: boxes typed, buttons clicked, the scripted
// Prompter answering the message boxes, on a fresh test exercise.
#include "common/ini_file.h"
#include "app/settings.h"
#include "generation/window/gera_arquivo_txt.h"
#include "run/window/abas_conferencia.h"
#include "generation/window/janelas_texto.h"
#include "generation_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QThread>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;
using Icon = Prompter::Icon;

namespace {

const QString CR(u'\r');

// Runs `f` on the next modal dialog that opens, then closes it.
void naProximaJanelaModal(std::function<void(QWidget *)> f)
{
    QTimer::singleShot(0, [f] {
        QWidget *w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        f(w);
    });
}

} // namespace

class JanelaGeracao : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA MUNICIPAL', NULL)"_s,
            u"INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('0201', 'GABINETE DA PRESIDENCIA', 2)"_s,
            u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '05', 'SECRETARIA DE OBRAS')"_s,
            u"INSERT INTO DESORC (EMPRESA, PODER, CODLO) VALUES (1, '2', '020501')"_s,
        });
        dm = std::make_unique<Tdm>(prompter);
        ASSERT_TRUE(dm->conectar());
        abreJanela();
    }
    void TearDown() override
    {
        w.reset();
        GeracaoTeste::TearDown();
    }

    void abreJanela()
    {
        w = std::make_unique<TfrmGeraArquivoTXT>(*dm, prompter);
        w->escolhePasta = [this](const QString &) {
            ++dialogosDePasta;
            return pastaEscolhida;
        };
        w->show();
    }

    // Every box filled as a run needs them.
    void preenche()
    {
        w->cboMes->setCurrentIndex(2);
        w->edNome->setText(u"JOSE DA SILVA"_s);
        w->edCPF->setText(u"11144477735"_s);
        w->evDtInicio->setText(u"01/01/2013"_s);
        w->edCaminho->setText(saida);
        w->edUnidade->setText(u"0123"_s);
        w->edEmpresa->setText(u"1"_s);
        w->edDestino->clear();
    }

    // Unticks every file, then ticks the named items of "Escolha os TXTs".
    void escolhe(const QStringList &itens)
    {
        w->CheckBoxTXT->setChecked(false);
        for (const QString &i : itens) {
            const auto achados = w->CheckTXT->findItems(i, Qt::MatchExactly);
            ASSERT_EQ(achados.size(), 1) << i.toStdString();
            achados[0]->setCheckState(Qt::Checked);
        }
    }

    QStringList linhaDaLista(int i) const
    {
        QTreeWidgetItem *item = w->lstArqs->topLevelItem(i);
        QStringList l;
        for (int c = 0; c < 6; ++c)
            l << item->text(c);
        l << item->data(0, Qt::UserRole).toString();
        return l;
    }

    std::unique_ptr<TfrmGeraArquivoTXT> w;
    int dialogosDePasta = 0;
    QString pastaEscolhida;
};

TEST_F(JanelaGeracao, CadaVerificacaoMostraSuaMensagemEMoveOFoco)
{
    struct Caso {
        const char *nome;
        std::function<void()> estraga;
        QString texto;
        Icon icone;
        QString foco;  // empty: no box; "pasta": the folder dialog
    };
    const QString unidade = u"Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
                            "Estão Corretos e de Acordo Com os Códigos do S I G F I S!\r\rPara isso Utilize o Menu:\r"
                            "   > Relacionamento\r   >> Entidades Contábeis (QORM - SIGFIS)"_s;
    const QList<Caso> casos = {
        {"mês", [&] { w->cboMes->setCurrentIndex(-1); }, u"Escolha o Mês de Referência!"_s, Icon::Information,
         u"cboMes"_s},
        {"nome", [&] { w->edNome->clear(); }, u"O Campo Nome do Responsável não pode Ficar em Branco!"_s,
         Icon::Information, u"edNome"_s},
        {"cpf", [&] { w->edCPF->clear(); }, u"O Campo CPF do Responsável não pode Ficar em Branco!"_s,
         Icon::Information, u"edCPF"_s},
        {"pasta em branco", [&] { w->edCaminho->setText(u"   "_s); },
         u"Informe o caminho onde os arquivos seräo gerados!"_s, Icon::Warning, u"pasta"_s},
        {"pasta inexistente", [&] { w->edCaminho->setText(saida + u"nao_existe/"_s); },
         u"Local onde o Arquivo será gerado Inexistente!"_s, Icon::Warning, u"pasta"_s},
        {"entidade", [&] { w->edEmpresa->clear(); }, u"Escolha uma Entidade Contábil!"_s, Icon::Information,
         u"edEmpresa"_s},
        {"destino de outra entidade", [&] { w->edEmpresa->setText(u"2"_s); },
         u"Escolha uma Unidade de Destino!"_s, Icon::Information, u"edDestino"_s},
        {"unidade gestora", [&] { w->edUnidade->clear(); }, unidade, Icon::Warning, u"edUnidade"_s},
        {"nenhum arquivo escolhido", [&] { w->CheckBoxTXT->setChecked(false); },
         u"Nenhum arquivo foi escolhido para gerar: marque ao menos um em \"Escolha os TXTs\"."_s, Icon::Information,
         QString()},
        {"tabela de fontes", [&] { QFile::remove(banco->tabdefFolder + u"FONTE_RECURSO_RJ_2013.XML"_s); },
         u"Não Foi Localizado o Arquivo de Parâmetros \"FONTE DE RECURSO\"!\r"
         "Faça uma Atualização do Módulo \"Arquivos Auxiliares - Tabdef\", antes de Continuar!"_s,
         Icon::Information, QString()},
    };
    pastaEscolhida = banco->root + u"escolhida"_s;
    QDir().mkpath(pastaEscolhida);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        preenche();
        w->edNome->setFocus();
        c.estraga();
        prompter.shown.clear();
        dialogosDePasta = 0;
        w->btnGeraArq->click();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
        EXPECT_EQ(prompter.shown[0].text, c.texto);
        EXPECT_EQ(prompter.shown[0].icon, c.icone);
        if (c.foco == u"pasta") {
            EXPECT_EQ(dialogosDePasta, 1);
            // The folder dialog's choice always ends with a separator.
            EXPECT_EQ(w->edCaminho->text(), QDir::toNativeSeparators(pastaEscolhida) + QDir::separator());
        } else {
            EXPECT_EQ(dialogosDePasta, 0);
            if (!c.foco.isEmpty()) {
                EXPECT_EQ(w->focusWidget(), w->findChild<QWidget *>(c.foco));
            }
        }
        EXPECT_EQ(w->lstArqs->topLevelItemCount(), 0);
        EXPECT_EQ(w->BitParar->text(), u"Fechar"_s);
        EXPECT_TRUE(w->btnGeraArq->isEnabled());
    }
}

// A folder typed without its separator is the same folder: the files go inside it (never beside it
// as "saidaOrgao.txt"), and they are validated and archived.
TEST_F(JanelaGeracao, PastaDigitadaSemSeparadorRecebeOsArquivos)
{
    preenche();
    const QString semBarra = saida.chopped(1);
    w->edCaminho->setText(semBarra);
    escolhe({u"ORGAO.TXT"_s});
    w->btnGeraArq->click();
    EXPECT_TRUE(QFile::exists(saida + u"Orgao.txt"_s));
    EXPECT_FALSE(QFile::exists(semBarra + u"Orgao.txt"_s));
    EXPECT_EQ(w->edCaminho->text(), QDir::toNativeSeparators(saida));
    EXPECT_EQ(prompter.shown.last().text, u"Operação Concluida com Sucesso!\r\rArquivos Gerados em: "_s + QDir::toNativeSeparators(saida));
    EXPECT_EQ(w->conferencia().validacao.arquivos, QStringList{u"Orgao.txt"_s});
    EXPECT_FALSE(w->conferencia().pastaArquivada.isEmpty());
    EXPECT_TRUE(QFile::exists(saida + u"MANIFESTO.JSON"_s));
}

TEST_F(JanelaGeracao, ExecucaoPreencheListaEStatusEListaOsArquivos)
{
    preenche();
    escolhe({u"ORGAO.TXT"_s, u"UNIDORCA.TXT"_s});
    w->btnGeraArq->click();

    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown.last().text, u"Operação Concluida com Sucesso!\r\rArquivos Gerados em: "_s + saida);
    ASSERT_EQ(w->lstArqs->topLevelItemCount(), 2);
    const QString hoje = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    // One body of power with a budget: one line of 89 characters and CR LF = 91 bytes.
    EXPECT_EQ(linhaDaLista(0), (QStringList{u"Orgao.txt"_s, u"01. Orçamento/Órgão"_s, u"1"_s, hoje, u"0,09 Kb"_s,
                                            QString(), u"1"_s}));
    EXPECT_EQ(linhaDaLista(1), (QStringList{u"UnidOrca.txt"_s, u"02. Orçamento/Unidade Orçamentária"_s, QString(),
                                            QString(), QString(), QString(), u"3"_s}));
    EXPECT_EQ(w->BitParar->text(), u"Fechar"_s);
    EXPECT_TRUE(w->btnGeraArq->isEnabled());
    EXPECT_TRUE(w->BtnImportar->isEnabled());
    EXPECT_EQ(w->GTodos->value(), 65);
    EXPECT_EQ(w->GTodos->maximum(), 65);
    EXPECT_FALSE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabErros)));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->TabGeracao);

    QString lista, titulo;
    naProximaJanelaModal([&](QWidget *d) {
        titulo = d->windowTitle();
        lista = d->findChild<QPlainTextEdit *>(u"Memo1"_s)->toPlainText();
        d->close();
    });
    w->BtnImportar->click();
    EXPECT_EQ(titulo, u"Relação de Arquivos para Importar"_s);
    const QString tracos(98, u'-');
    EXPECT_EQ(lista, u"====================== ARQUIVOS ENCONTRADOS NO DIRETORIO  ========================================\n"
                     "=> Local da Geração: "_s
                         + saida + u"\n"_s + QString(98, u'=') + u"\n\n           Orgao.txt|01. Orçamento/Órgão\n"_s
                         + tracos);
}

TEST_F(JanelaGeracao, SomentePreenchidosTiraArquivosSemRegistros)
{
    preenche();
    w->ChCheio->setChecked(true);
    escolhe({u"ORGAO.TXT"_s, u"UNIDORCA.TXT"_s});
    w->btnGeraArq->click();
    ASSERT_EQ(w->lstArqs->topLevelItemCount(), 1);
    EXPECT_EQ(w->lstArqs->topLevelItem(0)->text(0), u"Orgao.txt"_s);
}

TEST_F(JanelaGeracao, ExecucaoComErroMostraALogDeErros)
{
    // A commitment in March with no journal entry: the ledger check logs its problem.
    banco->execAll({
        u"INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (10, 1)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (1, 1, 10, '2013-03-10', 100)"_s,
    });
    preenche();
    escolhe({u"ORGAO.TXT"_s});
    w->btnGeraArq->click();

    ASSERT_GE(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown.first().text, u"Não há lançamentos no Diário!\rNecessário Finalizar o periodo no Sistema "
                                           "\"DIARIO/RAZÃO\"\r\rObs.: Podem ocorrer inconsistências nos arquivos."_s);
    EXPECT_EQ(prompter.shown.last().text, u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
    EXPECT_EQ(prompter.shown.last().icon, Icon::Warning);
    EXPECT_EQ(w->lstArqs->topLevelItemCount(), 0);  // no file is written after the ledger check
    EXPECT_TRUE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabErros)));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->TabErros);
    EXPECT_FALSE(w->BtnImportar->isEnabled());
    EXPECT_TRUE(w->btnImprimir->isVisible());
    EXPECT_TRUE(w->btnImprimir->isEnabled());

    QTableWidget *g = w->grdErros;
    QStringList titulos;
    for (int c = 0; c < g->columnCount(); ++c)
        titulos << g->horizontalHeaderItem(c)->text();
    EXPECT_EQ(titulos, (QStringList{u"..."_s, u"SEQ"_s, u"TIPO"_s, u"CHAVE"_s, u"ERRO"_s, u"SOLUÇÃO"_s}));
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_TRUE(g->item(0, 0)->text().isEmpty());
    EXPECT_FALSE(g->item(0, 0)->icon().isNull());
    EXPECT_EQ(g->item(0, 0)->data(Qt::UserRole).toString(), u"E"_s);
    EXPECT_EQ(g->item(0, 1)->text(), u"0"_s);
    EXPECT_EQ(g->item(0, 2)->text(), u"DIARIO RAZÃO"_s);
    EXPECT_EQ(g->item(0, 3)->text(), u"VAZIO"_s);
    EXPECT_EQ(g->item(0, 4)->text(), u"Não há lançamentos no Diário."_s);
    const QString solucao =
        u"Necessário Finalizar o diario no periodo para poder gerar alguns arquivos. Sistema \"DIARIO/RAZÃO\""_s;
    EXPECT_EQ(g->item(0, 5)->text(), solucao);
    g->setCurrentCell(0, 5);
    EXPECT_EQ(w->MemoErro->toPlainText(), solucao);
    g->setCurrentCell(0, 2);
    EXPECT_EQ(w->MemoErro->toPlainText(), u"DIARIO RAZÃO"_s);
}

// A writer that fails ends the run: the failure is shown, the window is idle again, the file it was
// writing is marked, and no empty error tab is brought forward.
TEST_F(JanelaGeracao, FalhaDeUmEscritorMostraAFalhaENaoUmaAbaVazia)
{
    banco->exec(u"ALTER TABLE TABORGAO DROP NOME"_s);
    preenche();
    escolhe({u"ORGAO.TXT"_s, u"UNIDORCA.TXT"_s});
    w->btnGeraArq->click();

    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown.last().title, u"Erro"_s);
    EXPECT_TRUE(prompter.shown.last().text.contains(u"NOME"_s)) << prompter.shown.last().text.toStdString();
    EXPECT_FALSE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabErros)));
    EXPECT_EQ(w->PageControl1->currentWidget(), w->TabGeracao);
    EXPECT_TRUE(w->lblStatus->text().startsWith(u"Geração interrompida: "_s));
    ASSERT_EQ(w->lstArqs->topLevelItemCount(), 1);
    EXPECT_EQ(w->lstArqs->topLevelItem(0)->text(5), u"INCOMPLETO!"_s);
    EXPECT_TRUE(w->btnGeraArq->isEnabled());
    EXPECT_EQ(w->BitParar->text(), u"Fechar"_s);
    EXPECT_FALSE(w->BtnImportar->isEnabled());
}

TEST_F(JanelaGeracao, ParametrosSalvosVoltamNaProximaAbertura)
{
    preenche();
    w->edNome->setText(u"MARIA DE SOUZA"_s);
    w->edEmpresa->setText(u"2"_s);
    w->lblNome->setText(u"CAMARA MUNICIPAL"_s);
    w->edDestino->setText(u"0201"_s);
    w->LabNomeDestino->setText(u"GABINETE DA PRESIDENCIA"_s);
    w->cboMes->setCurrentIndex(10);
    w->ChCheio->setChecked(true);
    w->ChRelaciona->setChecked(false);
    w->CheckFazFiltroDataDiario->setChecked(false);
    w->CheckFazConciliadas->setChecked(true);
    w->close();
    w.reset();

    const QString ini = banco->dataFolder + u"TCERJPARAM.INI"_s;
    EXPECT_EQ(IniFile::value(ini, u"PCERJ"_s, u"CONCILIADAS"_s), u"-1"_s);
    EXPECT_EQ(IniFile::value(ini, u"PCERJ"_s, u"COMBOMES"_s), u"10"_s);
    EXPECT_EQ(IniFile::value(ini, u"PCERJ"_s, u"CHEIO"_s), u"True"_s);

    abreJanela();
    EXPECT_EQ(w->cboMes->currentIndex(), 10);
    EXPECT_EQ(w->edNome->text(), u"MARIA DE SOUZA"_s);
    EXPECT_EQ(w->edCPF->text(), u"11144477735"_s);
    EXPECT_EQ(w->evDtInicio->text(), u"01/01/2013"_s);
    EXPECT_EQ(w->edCaminho->text(), saida);
    EXPECT_EQ(w->edUnidade->text(), u"0123"_s);
    EXPECT_EQ(w->edEmpresa->text(), u"2"_s);
    EXPECT_EQ(w->lblNome->text(), u"CAMARA MUNICIPAL"_s);
    EXPECT_EQ(w->edDestino->text(), u"0201"_s);
    EXPECT_EQ(w->LabNomeDestino->text(), u"GABINETE DA PRESIDENCIA"_s);
    EXPECT_TRUE(w->ChCheio->isChecked());
    EXPECT_FALSE(w->ChRelaciona->isChecked());
    EXPECT_FALSE(w->CheckFazFiltroDataDiario->isChecked());
    EXPECT_TRUE(w->CheckFazConciliadas->isChecked());
    EXPECT_EQ(w->lblTitulo->text(), u"S I G F I S  -  2013"_s);
    // Tabs of a fresh opening: the SQL and error tabs stay hidden outside debug mode.
    EXPECT_FALSE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabSQL)));
    EXPECT_FALSE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabErros)));
}

TEST_F(JanelaGeracao, ModoDepuracaoMostraSqlEPastaFixa)
{
    w.reset();
    QFile f(banco->programFolder + u"tce_debug.config"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    abreJanela();
    EXPECT_EQ(w->edCaminho->text(), u"C:\\TCE_RJ\\"_s);
    EXPECT_TRUE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabSQL)));
    preenche();
    escolhe({u"ORGAO.TXT"_s});
    w->btnGeraArq->click();
    EXPECT_TRUE(w->Memo1->toPlainText().contains(u"--############ ORGAO.TXT (01. Orçamento/Órgão) ############"_s));
}

TEST_F(JanelaGeracao, EscolhaMarcarDesmarcarTodos)
{
    auto item = [&](const QString &t) { return w->CheckTXT->findItems(t, Qt::MatchExactly).value(0); };
    ASSERT_EQ(w->CheckTXT->count(), 64);
    EXPECT_EQ(item(u"ORGAO.TXT"_s)->checkState(), Qt::Checked);
    EXPECT_FALSE(item(u"CARGO.TXT (FOLHA PAGTO)"_s)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(item(u"OBRA.TXT (VETADO)"_s)->checkState(), Qt::Unchecked);
    w->CheckBoxTXT->setChecked(false);
    EXPECT_EQ(item(u"ORGAO.TXT"_s)->checkState(), Qt::Unchecked);
    // Nothing ticked: the run is refused (it would be archived as the month's success).
    preenche();
    w->btnGeraArq->click();
    EXPECT_EQ(w->lstArqs->topLevelItemCount(), 0);
    EXPECT_EQ(prompter.shown.last().text,
              u"Nenhum arquivo foi escolhido para gerar: marque ao menos um em \"Escolha os TXTs\"."_s);
    EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
}

TEST_F(JanelaGeracao, CancelarTerminaOArquivoEmCursoEPulaOsSeguintes)
{
    preenche();
    escolhe({u"ORGAO.TXT"_s, u"UNIDORCA.TXT"_s});
    // "Cancelar" is pressed while Orgao.txt is being finished; the click waits in the event queue
    // until the run handles pending input at the end of that file.
    bool clicado = false;
    QObject::connect(w->lstArqs->model(), &QAbstractItemModel::dataChanged, w.get(), [&] {
        QTreeWidgetItem *it = w->lstArqs->topLevelItem(0);
        if (!clicado && it && it->data(0, Qt::UserRole).toString() == u"1") {
            clicado = true;
            EXPECT_EQ(w->BitParar->text(), u"Cancelar"_s);
            QTimer::singleShot(0, w->BitParar, &QPushButton::click);
        }
    });
    w->btnGeraArq->click();
    ASSERT_TRUE(clicado);
    ASSERT_EQ(w->lstArqs->topLevelItemCount(), 1);
    EXPECT_EQ(linhaDaLista(0).last(), u"1"_s);
    EXPECT_TRUE(QFile::exists(saida + u"Orgao.txt"_s));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(prompter.shown[0].text, u"Operação Cancelada!!"_s);
    EXPECT_EQ(prompter.shown[0].icon, Icon::Information);
    EXPECT_EQ(w->BitParar->text(), u"Fechar"_s);
    EXPECT_TRUE(w->btnGeraArq->isEnabled());
    // The bar stays where the run stopped: Orgao.txt is the fifth of the 65 writers.
    EXPECT_EQ(w->GTodos->value(), 5);
    EXPECT_EQ(w->lblStatus->text(), u"Geração interrompida: Operação Cancelada!! Os arquivos gravados em "_s + saida
                                         + u" não formam um conjunto completo; gere o mês novamente antes de enviá-los. "
                                           "Os arquivos não foram validados nem totalizados."_s);
    EXPECT_TRUE(w->BtnImportar->isEnabled());  // Orgao.txt was written
    // The window is still open: "Cancelar" does not close it.
    EXPECT_TRUE(w->isVisible());
}

TEST_F(JanelaGeracao, CancelarComOArquivoAbertoApagaOArquivoEMarcaALinha)
{
    preenche();
    escolhe({u"ORGAO.TXT"_s, u"UNIDORCA.TXT"_s});
    // Orgao.txt of an earlier run is in the folder.
    {
        QFile antigo(saida + u"Orgao.txt"_s);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("linha antiga\r\n");
    }
    // "Cancelar" is pressed as Orgao.txt is claimed: the run notices it before the first record.
    bool clicado = false;
    int parte = -1;
    QObject::connect(w->lstArqs->model(), &QAbstractItemModel::dataChanged, w.get(), [&] {
        QTreeWidgetItem *it = w->lstArqs->topLevelItem(0);
        if (!clicado && it && it->data(0, Qt::UserRole).toString() == u"0") {
            clicado = true;
            parte = w->GParte->value();
            QTimer::singleShot(0, w->BitParar, &QPushButton::click);
        }
    });
    w->btnGeraArq->click();
    ASSERT_TRUE(clicado);
    ASSERT_EQ(w->lstArqs->topLevelItemCount(), 1);
    // The row says the file was not made, and no file of that name is left.
    EXPECT_EQ(linhaDaLista(0), (QStringList{u"Orgao.txt"_s, u"01. Orçamento/Órgão"_s, QString(), QString(), QString(),
                                            u"CANCELADO!"_s, u"4"_s}));
    EXPECT_EQ(w->lstArqs->topLevelItem(0)->toolTip(0), u"Não Gerado"_s);
    EXPECT_FALSE(QFile::exists(saida + u"Orgao.txt"_s));
    EXPECT_FALSE(QFile::exists(saida + u"UnidOrca.txt"_s));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Operação Cancelada!!"_s);
    EXPECT_EQ(w->GTodos->value(), 4);
    EXPECT_EQ(w->GParte->value(), parte);
    EXPECT_TRUE(w->lblStatus->text().contains(u"não formam um conjunto completo"_s));
    EXPECT_FALSE(w->BtnImportar->isEnabled());
    EXPECT_EQ(w->BitParar->text(), u"Fechar"_s);
    // The legend explains the state.
    bool legenda = false;
    for (QLabel *l : w->TabGeracao->findChildren<QLabel *>())
        legenda |= l->text() == u"Não Gerado"_s;
    EXPECT_TRUE(legenda);
}

TEST_F(JanelaGeracao, CancelarDepoisDeUmaGeracaoEscondeAConferenciaEApontaOsArquivosAntigos)
{
    preenche();
    escolhe({u"ORGAO.TXT"_s});
    w->btnGeraArq->click();
    ASSERT_TRUE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabValidacao)));
    // A file of an earlier run of this folder that the cancelled run will not reach.
    {
        QFile antigo(saida + u"Empenho.txt"_s);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("linha antiga\r\n");
    }
    escolhe({u"ORGAO.TXT"_s, u"UNIDORCA.TXT"_s, u"EMPENHO.TXT"_s});
    bool clicado = false;
    QObject::connect(w->lstArqs->model(), &QAbstractItemModel::dataChanged, w.get(), [&] {
        QTreeWidgetItem *it = w->lstArqs->topLevelItem(0);
        if (!clicado && it && it->data(0, Qt::UserRole).toString() == u"1") {
            clicado = true;
            QTimer::singleShot(0, w->BitParar, &QPushButton::click);
        }
    });
    prompter.shown.clear();
    w->btnGeraArq->click();
    ASSERT_TRUE(clicado);
    EXPECT_FALSE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabValidacao)));
    EXPECT_FALSE(w->PageControl1->isTabVisible(w->PageControl1->indexOf(w->TabTotais)));
    EXPECT_TRUE(w->lblStatus->text().endsWith(u"Os arquivos não foram validados nem totalizados."_s));
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[1].text, u"A geração foi cancelada. Estes arquivos, de uma geração anterior, continuam "
                                      "na pasta "_s + saida
                                          + u" ao lado dos gerados agora e não devem ser enviados com eles:\r\r"
                                            "Empenho.txt"_s);
    EXPECT_TRUE(w->BtnImportar->isEnabled());
}

TEST_F(JanelaGeracao, ListaDeArquivosGeradosHabilitadaSeAExecucaoGravouArquivos)
{
    preenche();
    escolhe({u"ORGAO.TXT"_s});
    EXPECT_FALSE(w->BtnImportar->isEnabled());  // no run yet
    w->btnGeraArq->click();
    EXPECT_TRUE(w->BtnImportar->isEnabled());

    // The button is disabled while a run goes on, and stays so after a run that wrote no file.
    bool desabilitadoNaExecucao = false;
    QObject::connect(w->lstArqs->model(), &QAbstractItemModel::rowsInserted, w.get(),
                     [&] { desabilitadoNaExecucao = !w->BtnImportar->isEnabled(); });
    banco->execAll({
        u"INSERT INTO DESDIS (FICHA, EMPRESA) VALUES (10, 1)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (1, 1, 10, '2013-04-10', 100)"_s,
    });
    w->cboMes->setCurrentIndex(3);  // April: commitments without journal entries
    // April's files go to a folder of their own: the one of March is refused.
    const QString abril = banco->root + u"abril/"_s;
    QDir().mkpath(abril);
    w->edCaminho->setText(abril);
    w->btnGeraArq->click();
    EXPECT_EQ(prompter.shown.last().text, u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
    EXPECT_FALSE(w->BtnImportar->isEnabled());

    // A run without errors enables it again.
    w->cboMes->setCurrentIndex(2);
    w->edCaminho->setText(saida);
    w->btnGeraArq->click();
    EXPECT_TRUE(prompter.shown.last().text.startsWith(u"Operação Concluida com Sucesso!"_s));
    EXPECT_TRUE(desabilitadoNaExecucao);
    EXPECT_TRUE(w->BtnImportar->isEnabled());

    // So does a run that wrote its files and logged errors: a funding source without court code.
    banco->exec(u"INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('0001', 'ORDINARIOS', '1', NULL)"_s);
    escolhe({u"ORGAO.TXT"_s, u"FONTE.TXT"_s});
    w->btnGeraArq->click();
    EXPECT_EQ(prompter.shown.last().text, u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
    EXPECT_TRUE(w->BtnImportar->isEnabled());
}

TEST_F(JanelaGeracao, EntidadeSoTrocaOResponsavelDigitadoSeOUsuarioConcordaESempreNomeComCpf)
{
    banco->exec(u"UPDATE TABEMPRESA SET NOME_AUTORID = 'MARIA SEM CPF', CPF_AUTORID = NULL WHERE EMPRESA = 2"_s);
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    w->edNome->setText(u"ANA PEREIRA"_s);
    w->edCPF->setText(u"74206591849"_s);
    w->edEmpresa->setText(u"1"_s);
    prompter.answers = {false};
    QApplication::sendEvent(w->edEmpresa, &saida);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"A Entidade PREFEITURA tem como responsável JOSE DA SILVA (CPF: 11144477735).\r\r"
                                      "Substituir o responsável informado, ANA PEREIRA (CPF: 74206591849), por ele?"_s);
    EXPECT_EQ(w->edNome->text(), u"ANA PEREIRA"_s);
    EXPECT_EQ(w->edCPF->text(), u"74206591849"_s);

    // Agreeing takes the entity's person whole: a name without CPF leaves no other person's CPF.
    prompter.shown.clear();
    prompter.answers = {true};
    w->edEmpresa->setText(u"2"_s);
    QApplication::sendEvent(w->edEmpresa, &saida);
    EXPECT_EQ(w->edNome->text(), u"MARIA SEM CPF"_s);
    EXPECT_TRUE(w->edCPF->text().isEmpty());

    // The same person already typed: nothing to ask.
    prompter.shown.clear();
    w->edNome->setText(u"JOSE DA SILVA"_s);
    w->edCPF->setText(u"111.444.777-35"_s);
    w->edEmpresa->setText(u"1"_s);
    QApplication::sendEvent(w->edEmpresa, &saida);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(w->edCPF->text(), u"11144477735"_s);
}

TEST_F(JanelaGeracao, EntidadeDesconhecidaDizQueNaoExisteELimpaONome)
{
    w->edEmpresa->setText(u"1"_s);
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w->edEmpresa, &saida);
    ASSERT_EQ(w->lblNome->text(), u"PREFEITURA"_s);

    prompter.shown.clear();
    w->edEmpresa->setText(u"77"_s);
    QString titulo;
    naProximaJanelaModal([&](QWidget *d) {
        titulo = d->windowTitle();
        d->close();  // the user leaves the look-up without choosing
    });
    QApplication::sendEvent(w->edEmpresa, &saida);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(prompter.shown[0].text, u"Entidade Contábil não encontrada: 77"_s);
    EXPECT_EQ(titulo, u"Pesquisa de Entidades"_s);
    EXPECT_EQ(w->edEmpresa->text(), u"77"_s);
    EXPECT_TRUE(w->lblNome->text().isEmpty());

    // The same for a destination unit the entity does not have.
    w->edEmpresa->setText(u"2"_s);
    QApplication::sendEvent(w->edEmpresa, &saida);
    w->edDestino->setText(u"0201"_s);
    QApplication::sendEvent(w->edDestino, &saida);
    ASSERT_EQ(w->LabNomeDestino->text(), u"GABINETE DA PRESIDENCIA"_s);
    prompter.shown.clear();
    w->edDestino->setText(u"9999"_s);
    naProximaJanelaModal([&](QWidget *d) { d->close(); });
    QApplication::sendEvent(w->edDestino, &saida);
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown[0].text, u"Unidade de Destino não encontrada para a Entidade: 9999"_s);
    EXPECT_TRUE(w->LabNomeDestino->text().isEmpty());
}

TEST_F(JanelaGeracao, SaidaDaEntidadePreencheOuAbrePesquisa)
{
    w->edEmpresa->setText(u"2"_s);
    w->edDestino->setText(u"0201"_s);
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w->edEmpresa, &saida);
    EXPECT_EQ(w->lblNome->text(), u"CAMARA MUNICIPAL"_s);
    EXPECT_TRUE(w->edDestino->text().isEmpty());
    ASSERT_EQ(prompter.shown.size(), 1);  // entity without a court unit
    EXPECT_TRUE(prompter.shown[0].text.startsWith(u"Antes de Gerar os Arquivos"_s));

    // An unknown code opens the look-up; choosing a row fills the entity.
    w->edEmpresa->setText(u"77"_s);
    QString titulo;
    naProximaJanelaModal([&](QWidget *d) {
        titulo = d->windowTitle();
        auto *grade = d->findChild<QTableWidget *>(u"DBGrid1"_s);
        ASSERT_EQ(grade->rowCount(), 2);
        EXPECT_EQ(grade->item(0, 1)->text(), u"CAMARA MUNICIPAL"_s);  // ordered by name
        grade->setCurrentCell(1, 0);
        d->findChild<QPushButton *>(u"btnOk"_s)->click();
    });
    QApplication::sendEvent(w->edEmpresa, &saida);
    EXPECT_EQ(titulo, u"Pesquisa de Entidades"_s);
    EXPECT_EQ(w->edEmpresa->text(), u"1"_s);
    EXPECT_EQ(w->lblNome->text(), u"PREFEITURA"_s);
    EXPECT_EQ(w->edUnidade->text(), u"123"_s);

    // Entity 1 has no destination units.
    prompter.shown.clear();
    w->btnDestino->click();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Entidade não contêm Unidade Destino cadastrada.\r\rVá até o Compras > "
                                      "05.Cadastro Auxiliares > 0504.Cadastro de Unidades e Setores e insira uma "
                                      "UNIDADE para esta Empresa!!"_s);
}

TEST_F(JanelaGeracao, DuploCliqueAbreOArquivoNoEditorEscolhido)
{
    preenche();
    escolhe({u"ORGAO.TXT"_s, u"UNIDORCA.TXT"_s});
    w->btnGeraArq->click();
    ASSERT_EQ(w->lstArqs->topLevelItemCount(), 2);
    auto duploClique = [&](int linha) { emit w->lstArqs->itemDoubleClicked(w->lstArqs->topLevelItem(linha), 0); };

    prompter.shown.clear();
    duploClique(0);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Aplicativo para abrir o Arquivo ainda não foi definido.\r\rObs.: Para Defini-lo "
                                      "entre no menu \"Utilitários\" e escolha a opção \r\"Caminho do Editor de Textos\"."_s);

    // The editor: a script that records the file it was asked to open.
    const QString editor = banco->root + u"editor.sh"_s;
    const QString registro = banco->root + u"aberto.txt"_s;
    {
        QFile f(editor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\necho \"$1\" > '" + registro.toUtf8() + "'\n"));
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    {
        // A program that is not there is not saved.
        TfrmCaminhoNotas notas(prompter);
        EXPECT_FALSE(notas.findChild<QLabel *>()->text().contains(u"notepad"_s));
        notas.edCaminhoNotas->setText(editor + u".nao"_s);
        prompter.shown.clear();
        notas.findChild<QPushButton *>(u"btnSalvar"_s)->click();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].text, u"O programa informado não foi encontrado ou não pode ser executado:\r\r"_s
                                              + editor + u".nao\r\rEscolha um editor de texto instalado (botão "
                                                         "\"...\"). O parâmetro não foi salvo."_s);
        EXPECT_TRUE(IniFile::value(banco->programFolder + u"QORM.INI"_s, u"DOVOR"_s, u"BLOCO_NOTAS"_s).isEmpty());
        notas.edCaminhoNotas->setText(editor);
        prompter.shown.clear();
        notas.findChild<QPushButton *>(u"btnSalvar"_s)->click();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].text, u"Parâmetro Salvo Com Sucesso!"_s);
    }
    EXPECT_EQ(IniFile::value(banco->programFolder + u"QORM.INI"_s, u"DOVOR"_s, u"BLOCO_NOTAS"_s), editor);
    EXPECT_EQ(TfrmCaminhoNotas(prompter).edCaminhoNotas->text(), editor);

    prompter.shown.clear();
    duploClique(1);  // UnidOrca.txt: nothing found, nothing to open
    duploClique(0);
    EXPECT_TRUE(prompter.shown.isEmpty());
    for (int i = 0; i < 100 && leArquivo(registro).isEmpty(); ++i)
        QThread::msleep(50);
    EXPECT_EQ(QString::fromUtf8(leArquivo(registro)).trimmed(), saida + u"Orgao.txt"_s);

    // The editor removed since: the double click says so.
    QFile::remove(editor);
    duploClique(0);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Não foi possível abrir o arquivo com o editor de texto definido:\r\r"_s + editor
                                          + u"\r\rDefina-o novamente no menu \"Utilitários\", opção \"Caminho do "
                                            "Editor de Texto\"."_s);
}

TEST_F(JanelaGeracao, EnterEBaixoAvancamCimaVolta)
{
    struct Caso {
        QWidget *de;
        int tecla;
        QWidget *para;
    };
    const QList<Caso> casos = {
        {w->edNome, Qt::Key_Return, w->edCPF},
        {w->edCPF, Qt::Key_Down, w->evDtInicio},
        {w->evDtInicio, Qt::Key_Up, w->edCPF},
        {w->cboMes, Qt::Key_Enter, w->edNome},
        {w->edCaminho, Qt::Key_Return, w->btnAbrir},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.de->objectName().toStdString());
        c.de->setFocus();
        QKeyEvent tecla(QEvent::KeyPress, c.tecla, Qt::NoModifier);
        QApplication::sendEvent(c.de, &tecla);
        EXPECT_EQ(w->focusWidget(), c.para);
    }
    // Up and Down keep choosing the month in the month box.
    w->cboMes->setCurrentIndex(2);
    w->cboMes->setFocus();
    QKeyEvent baixo(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(w->cboMes, &baixo);
    EXPECT_EQ(w->cboMes->currentIndex(), 3);
}

// The demo exercise logs problems of several files, rules and kinds.
TEST(JanelaGeracaoDemo, GradeDeErrosOrdenaPelaColunaClicada)
{
    TestDb banco(true);
    banco.copiaTabdef();
    QDir().mkpath(banco.root + u"saida"_s);
    RecordingPrompter prompter;
    Tdm dm(prompter);
    ASSERT_TRUE(dm.conectar());
    TfrmGeraArquivoTXT w(dm, prompter);
    w.show();
    w.cboMes->setCurrentIndex(2);
    w.edNome->setText(u"JOSE"_s);
    w.edCPF->setText(u"11144477735"_s);
    w.edCaminho->setText(banco.root + u"saida/"_s);
    w.edEmpresa->setText(u"1"_s);
    w.edUnidade->setText(u"1"_s);
    w.btnGeraArq->click();
    QTableWidget *g = w.grdErros;
    ASSERT_GE(g->rowCount(), 3);
    auto coluna = [&](int c) {
        QStringList l;
        for (int r = 0; r < g->rowCount(); ++r)
            l << g->item(r, c)->data(Qt::UserRole).toString();
        return l;
    };
    auto clica = [&](int c) { emit g->horizontalHeader()->sectionClicked(c); };

    clica(1);
    QList<int> seq;
    for (const QString &v : coluna(1))
        seq << v.toInt();
    EXPECT_TRUE(std::is_sorted(seq.begin(), seq.end())) << coluna(1).join(u' ').toStdString();
    EXPECT_EQ(g->currentRow(), 0);
    clica(1);  // the same title again: descending
    seq.clear();
    for (const QString &v : coluna(1))
        seq << v.toInt();
    EXPECT_TRUE(std::is_sorted(seq.rbegin(), seq.rend())) << coluna(1).join(u' ').toStdString();

    clica(2);
    const QStringList tipos = coluna(2);
    EXPECT_TRUE(std::is_sorted(tipos.begin(), tipos.end()));
    clica(0);  // the icon column sorts by status letter
    const QStringList status = coluna(0);
    EXPECT_TRUE(std::is_sorted(status.begin(), status.end()));
    EXPECT_EQ(w.MemoErro->toPlainText(), status.first());
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
