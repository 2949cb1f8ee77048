// Sending date of the budgetary expense allocations: the user moves an allocation to the month in
// which DOTACAO.TXT should send it, one at a time in the grid or all at once.
#pragma once

#include "relationships/allocation_dates.h"

#include <QDialog>
#include <QSet>

class QLineEdit;
class QPushButton;
class QTableWidget;
class Prompter;
class Tdm;

class TfrmDateDesdis : public QDialog {
    Q_OBJECT
public:
    TfrmDateDesdis(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    QTableWidget *DBGrid1;
    QLineEdit *EvDateEdit1;  // dd/mm/yyyy
    QPushButton *BitAlterar;
    QPushButton *btnOK;
    QPushButton *btncancelar;

    void FormShow();
    void BitAlterarClick();
    void btnOKClick();
    void btncancelarClick();
    // Esc and the title bar close the window the way Voltar does.
    void reject() override;
    const DatasDotacao &dotacoes() const { return m_dotacoes; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void preenche();
    void pintaLinha(int linha);
    void celulaEditada(int linha, int coluna);

    Tdm &m_dm;
    Prompter &m_prompter;
    DatasDotacao m_dotacoes;
    // Rows whose date cell holds a text that is not a date: kept as typed, refused on Salvar.
    QSet<int> m_datasInvalidas;
    bool m_mostrado = false;
    bool m_preenchendo = false;
};

// Opens the appropriation sending adjustment modally (menu "Utilitários", "Acertar Envio Dotação Orçam.").
void abreTfrmDateDesdis(QWidget *parent, Tdm &dm, Prompter &prompter);
