// The generation window "Gerar Arquivos para o SIGFIS": the boxes and options of a run, the file
// list, the choice of files, the error log and the SQL log. It only binds widgets to
// GeradorSigfis::entradas, runs the month through ExecucaoDoMes and shows what the run reports
// through the observer and its outcome.
#pragma once

#include "generation/generator.h"
#include "reports/window/error_reports.h"
#include "run/month_run.h"

#include <QElapsedTimer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class AbaTotais;
class AbaValidacao;
class Tdm;
class Prompter;

class TfrmGeraArquivoTXT : public QWidget, public GeracaoObserver {
    Q_OBJECT
public:
    TfrmGeraArquivoTXT(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);
    ~TfrmGeraArquivoTXT() override;

    GeradorSigfis &gerador() { return m_gerador; }
    bool executando() const { return m_executando; }
    // What followed the last run: findings, totals, archive and comparison.
    const ConferenciaExecucao &conferencia() const { return m_conferencia; }

    // The folder dialog; tests replace it. Receives the folder to start at, returns the chosen
    // folder or an empty text.
    std::function<QString(const QString &)> escolhePasta;

    // Generation tab
    QComboBox *cboMes;
    QLineEdit *edNome, *edCPF, *evDtInicio, *edCaminho, *edUnidade, *edEmpresa, *edDestino;
    QToolButton *btnAbrir, *btnEntidade, *btnDestino;
    QLabel *lblNome, *LabNomeDestino, *lblStatus, *lblTitulo, *lblLayout;
    QCheckBox *ChRelaciona, *chLicitacao, *ChCheio, *CheckFazFiltroDataDiario, *CheckFazConciliadas;
    QPushButton *btnGeraArq, *BitParar, *BtnImportar;
    QProgressBar *GParte, *GTodos;
    QTreeWidget *lstArqs;
    // Tabs
    QTabWidget *PageControl1;
    QWidget *TabGeracao, *TabErros, *TabEscolha, *TabSQL;
    // After a run: the validator's findings beside the error log, and the control totals.
    AbaValidacao *TabValidacao;
    AbaTotais *TabTotais;
    // Error tab
    QTableWidget *grdErros;
    QPlainTextEdit *MemoErro;
    QPushButton *btnImprimir;
    // Choice tab
    QCheckBox *CheckBoxTXT;
    QListWidget *CheckTXT;
    // SQL tab
    QPlainTextEdit *Memo1;

    // Copies the boxes into the run's inputs and back.
    void paraEntradas();
    void dasEntradas();
    void abrePesquisaEmpresa();
    void abrePesquisaDestino();
    void abrePasta();

    // GeracaoObserver
    void execucaoIniciada() override;
    void linhaIncluida(int linha, const LinhaArquivo &l) override;
    void linhaAlterada(int linha, const LinhaArquivo &l) override;
    void linhaRemovida(int linha) override;
    void statusAlterado(const QString &texto) override;
    void progressoArquivo(int pos, int max) override;
    void progressoTotal(int pos, int max) override;
    void sqlRegistrado(const QString &texto) override;
    void registroEscrito() override;
    void processaEventos() override;
    void execucaoTerminada(bool houveErro) override;
    void execucaoFalhou(const QString &mensagem) override;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void closeEvent(QCloseEvent *ev) override;

private:
    QWidget *criaAbaGeracao();
    QWidget *criaAbaErros();
    QWidget *criaAbaEscolha();
    QWidget *criaAbaSql();
    void FormShow();
    void geraArquivos();
    void paraOuFecha();
    void listaDeArquivos();
    bool escreveuArquivos() const;
    void avisaCancelamento();
    void confere(const ResultadoDoMes &r);
    void imprimeErros();
    DadosMunicipio municipio() const;
    void marcarDesmarcarTodos();
    void mostraEscolha();
    void preencheErros();
    void ordenaErros(int coluna);
    void mostraLinha(QTreeWidget *lista, int linha, const LinhaArquivo &l);
    void moveFoco(QWidget *atual, bool frente);
    void edEmpresaSaida();
    void edDestinoSaida();

    ExecucaoDoMes m_execucao;
    GeradorSigfis &m_gerador;
    Tdm &m_dm;
    Prompter &m_prompter;
    bool m_executando = false;
    ConferenciaExecucao m_conferencia;
    bool m_preenchendoEscolha = false;
    int m_colunaOrdem = -1;
    Qt::SortOrder m_ordem = Qt::AscendingOrder;
    QElapsedTimer m_ultimaPintura;
    QList<QWidget *> m_ordemEntrada;
};
