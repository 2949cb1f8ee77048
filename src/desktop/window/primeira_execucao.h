// The first start of an installed program for a user without settings: asks for the exercise
// database (a file of this machine, a Firebird server, or the demonstration exercise) and writes
// the user's QORM.INI before the data module connects.
#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;
class Prompter;

class TFrmPrimeiraExecucao : public QDialog {
public:
    explicit TFrmPrimeiraExecucao(Prompter &prompter, QWidget *parent = nullptr);
    // Writes the settings of the chosen option (creating the demo when chosen); false, after telling
    // why, when something is missing or fails, and the dialog stays open.
    bool confirma();

    QRadioButton *rbDemo, *rbLocal, *rbServidor;
    QLineEdit *edBanco;
    QLineEdit *edServidor, *edAno, *edCaminhoBase, *edDiretorio;
    QComboBox *cboSO;

private:
    void escolheBanco();
    void habilita();
    Prompter &m_prompter;
};

// Shows the dialog when this is the user's first start; false when the user gave up (the program
// ends). True at once when the settings exist.
bool PRIMEIRA_EXECUCAO(Prompter &prompter);
