// The windows of the report models opened by the annex window: each one holds the model's inputs
// and, on "OK"/"&Imprimir", builds the report in core code and shows its preview. An input the
// report cannot print with is shown as "Atenção" and the window stays as it was.
#pragma once

#include "reports/annex_frame.h"
#include "reports/stock_annexes.h"

#include <QDialog>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class CampoValor;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;
class Prompter;
class Tdm;

class JanelaAnexo : public QDialog {
    Q_OBJECT
public:
    JanelaAnexo(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, const QString &objeto, const QString &titulo,
                QWidget *parent = nullptr);

    // Builds the report and shows its preview; false when an input or the database stopped it.
    bool imprime();

    QPushButton *btnImprimir, *btnVoltar;

protected:
    virtual DocumentoAnexo gera() = 0;
    // Where the focus goes after the warning `mensagem`.
    virtual void focaAviso(const QString &mensagem) { Q_UNUSED(mensagem); }
    // A group box of radio buttons, the first one checked.
    QGroupBox *grupoDeOpcoes(const QString &nome, const QString &titulo, const QStringList &opcoes, QButtonGroup *&grupo);

    Tdm &m_dm;
    Prompter &m_prompter;
    ContextoAnexo m_ctx;
    QVBoxLayout *m_corpo;
    bool m_aguarde = false;  // the wait window is shown while the report is built
};

class TFRelD200_Modelo5 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo5(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent = nullptr);
    QButtonGroup *rgProcessados;
    QLineEdit *ExercAno;
    QCheckBox *CheckExercicio;
    void ExercAnoExit();

protected:
    DocumentoAnexo gera() override;
    void focaAviso(const QString &) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;
};

class TFRelD200_Modelo6 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo6(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent = nullptr);
    QLineEdit *edConta, *DataFIM;
    QPushButton *btnPesquisaConta;
    QLabel *lblEmpresa;
    QCheckBox *CheckTodas;
    // The model's own entity: CODEMP, replaced by the entity of an account chosen in the look-up.
    QString empresa;
    void defineConta(const QString &conta, const QString &entidade);

protected:
    DocumentoAnexo gera() override;
    void focaAviso(const QString &mensagem) override;

private:
    void pesquisaConta();
};

class TFRelD200_Modelo11 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo11(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent = nullptr);
    QButtonGroup *rgPosicao;
    QComboBox *ComboOrdem;
    QCheckBox *chPag, *CheckSeparaBens;

protected:
    DocumentoAnexo gera() override;
};

class TFRelD200_Modelo12 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo12(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent = nullptr);
    QButtonGroup *rgTipo;
    QCheckBox *chPag;

protected:
    DocumentoAnexo gera() override;
};

class TFRelD200_Modelo17 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo17(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent = nullptr);
    QPlainTextEdit *MemoTendoEmVista;
    QPushButton *btnSalvar;
    void btnSalvarClick();

protected:
    DocumentoAnexo gera() override;
};

class TFRelD200_Modelo18 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo18(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent = nullptr);
    QButtonGroup *rgTipo;

protected:
    DocumentoAnexo gera() override;
};

class TFRelD200_Modelo20 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo20(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent = nullptr);
    QButtonGroup *rgArrolamento;

protected:
    DocumentoAnexo gera() override;
};

class TFRelD200_Modelo21 : public JanelaAnexo {
    Q_OBJECT
public:
    TFRelD200_Modelo21(Tdm &dm, Prompter &prompter, const ContextoAnexo &ctx, QWidget *parent = nullptr);
    ~TFRelD200_Modelo21() override;
    QComboBox *ComboTipo;
    QLabel *lblData, *lblConsumo, *lblPermanente;
    CampoValor *edSALDO_ANTERIOR, *edCOMPRAS, *edDOACOES, *edTRANSFERENCIAS, *edDEVOLUCOES, *edREQUISICAO_USO,
        *edBAIXAS, *edSaldoEntradas, *edSaldoSaidas, *edValoresEstoque;
    QPushButton *btnSalvar;
    Modelo21 &modelo() { return *m_modelo; }
    void ComboTipoChange(int tipo);
    // "Salvar": false when the file could not be written (the message was shown).
    bool btnSalvarClick();

protected:
    DocumentoAnexo gera() override;
    void focaAviso(const QString &) override;

private:
    void mostraRegistro();
    void editado();

    std::unique_ptr<Modelo21> m_modelo;
    bool m_mostrando = false;
};
