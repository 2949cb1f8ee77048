// "Definições de Assinaturas para os Relatórios": the three signature sides of one entity (print
// it or not, name, post, CPF), each fillable from a role of the entity register, saved in the
// signature store.
#pragma once

#include "reports/signature_store.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Prompter;
class Tdm;

class TFDefineAssina : public QDialog {
    Q_OBJECT
public:
    TFDefineAssina(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    // The entity code, given by the opener before showing.
    QString VarCodEMP;

    struct Painel {
        QGroupBox *caixa;
        QCheckBox *chMostrar;
        QComboBox *cbPapel;
        QLineEdit *edNome, *edCargo, *edCPF;
    };
    Painel paineis[3];
    QLabel *lblEmpresa;
    QPushButton *btnConfirmar, *btnFechar;

    void FormShow();
    void btnConfirmarClick();

protected:
    void showEvent(QShowEvent *ev) override;

private:
    // Opens the signature store; an unreadable one may be replaced by a new store (the old file
    // kept beside it), else confirming is turned off.
    void abreArmazem();
    // From the store; `comPapel` also sets the role list (when all panels are filled on show).
    void preencheDoArmazem(int lado, bool comPapel);
    void papelEscolhido(int lado, int papel);

    Tdm &m_dm;
    Prompter &m_prompter;
    ArmazemAssinaturas m_armazem;
    bool m_mostrado = false;
};
