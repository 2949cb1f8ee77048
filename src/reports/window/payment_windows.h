// The windows of the payment lists and of Quadro A, and the resource link look-up that Annex IX
// opens from its link edits.
#pragma once

#include "app/mem_table.h"
#include "reports/window/annex_windows.h"

class QTreeWidget;
class QTreeWidgetItem;

class TFAnexo_IX : public JanelaAnexo {
    Q_OBJECT
public:
    TFAnexo_IX(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent = nullptr);
    QLineEdit *edVinGrupo, *edVinCodigo, *edConta, *edDataInicial, *edDataFinal;
    QPushButton *btnPesquisaVinculo, *btnPesquisaConta;
    QLabel *lblRecurso;
    QCheckBox *chOrcamentaria, *chExtra;
    void edContaExit();

protected:
    DocumentoAnexo gera() override;
    void focaAviso(const QString &) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;
};

class TFAnexo_Pagamentos : public JanelaAnexo {
    Q_OBJECT
public:
    TFAnexo_Pagamentos(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent = nullptr);
    QLineEdit *edDataInicial, *edDataFinal;
    QCheckBox *chFuncao12, *chFundeb, *chOrcamentaria, *chExtra;

protected:
    DocumentoAnexo gera() override;
    void focaAviso(const QString &) override;
};

class TFRelD200_QuadroA : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_QuadroA(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent = nullptr);
    QLineEdit *edInicio, *edFim;
    QComboBox *cbMes;

protected:
    DocumentoAnexo gera() override;
    void focaAviso(const QString &) override;
};

// "Pesquisa de Vínculos": the resource links as a tree of groups; on "&Confirmar" the caller
// reads the chosen group and code.
class TFrmPesquisaVinculo : public QDialog {
    Q_OBJECT
public:
    TFrmPesquisaVinculo(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    void carrega();
    QString VINGRUPO() const { return m_grupo; }
    QString VINCODIGO() const { return m_codigo; }
    // Confirms the selected link; false (with the message) when nothing is selected.
    bool confirma();

    QLineEdit *edPesquisa;
    QCheckBox *chSomenteComFicha;
    QPushButton *btnPesquisar, *btnConfirmar, *btnCancelar;
    QTreeWidget *tvVinculos;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void showEvent(QShowEvent *ev) override;

private:
    void seleciona(QTreeWidgetItem *item);

    Tdm &m_dm;
    Prompter &m_prompter;
    MemTable m_vinculos;
    QString m_grupo, m_codigo;
};
