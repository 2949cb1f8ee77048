// The two tabs the generation window shows after a run, beside the error log: "Validação" with
// the validator's findings and the comparison with the previous run of the month, and "Totais de
// Controle" with the control totals and the printing of their report.
#pragma once

#include "reports/window/error_reports.h"
#include "run/month_run.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class AbaValidacao : public QWidget {
    Q_OBJECT
public:
    explicit AbaValidacao(QWidget *parent = nullptr);
    void mostra(const ConferenciaExecucao &c);
    void limpa();

    QLabel *lblResumoValidacao;
    QTableWidget *grdValidacao;     // Nível, Regra, Arquivo, Linha, Coluna, Mensagem
    QPlainTextEdit *MemoComparacao;  // the comparison with the previous run and the archive folder

private:
    // A double click on a finding opens the viewer at its record.
    QString m_pasta;
    QVector<Achado> m_achados;
};

class AbaTotais : public QWidget {
    Q_OBJECT
public:
    explicit AbaTotais(QWidget *parent = nullptr);
    void mostra(const ConferenciaExecucao &c, const DadosMunicipio &m);
    void limpa();

    QLabel *lblRelatorio;            // where the PDF of the totals was saved
    QTableWidget *grdTotaisArquivos; // Arquivo, Linhas, Somas dos valores
    QTableWidget *grdTotaisEmpenhos; // Empenho, Empenhado, Estornado, Liquidado, Pago, Observação
    QPushButton *btnImprimirTotais;

private:
    void imprime();

    ConferenciaExecucao m_conferencia;
    DadosMunicipio m_municipio;
};
