// Funding source relationship window (the court's code of each of the suite's funding sources) and
// the lookup over the court's funding-source table that it opens with F2.
#pragma once

#include "relationships/court_table.h"
#include "relationships/funding_sources.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStatusBar;
class QTableWidget;
class Prompter;
class Tdm;

class TFLFonte : public QDialog {
    Q_OBJECT
public:
    TFLFonte(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    QTableWidget *DBGrid1;
    QPushButton *btnOK;
    QPushButton *btncancelar;
    QStatusBar *StatusBar1;

    void FormShow();
    // CODIGO of the current row; empty when the list is empty.
    QString codigoEscolhido() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    Tdm &m_dm;
    Prompter &m_prompter;
    TabelaTribunal m_tabela;
    QVector<int> m_linhas;  // the rows of the exercise, as listed
    bool m_mostrado = false;
};

class TFFonte : public QDialog {
    Q_OBJECT
public:
    TFFonte(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);
    // Esc, Voltar/Fechar and the title bar ask before edits not yet saved are dropped.
    void reject() override;

    QTableWidget *DBGrid1;
    QLabel *lblTitulo2;
    QPushButton *btnOK;
    QPushButton *btncancelar;

    void FormShow();
    void DBGrid1CellClick();
    void DBGrid1KeyDown();  // F2: the court-code lookup
    void btnOKClick();
    const RelacaoFontes &fontes() const { return m_fontes; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void preenche();
    void pintaLinha(int linha);
    void codigoEditado(int linha, int coluna);

    Tdm &m_dm;
    Prompter &m_prompter;
    RelacaoFontes m_fontes;
    TabelaTribunal m_tabela;
    bool m_mostrado = false;
    bool m_preenchendo = false;
};

// Opens the funding source relationship modally (menu "Relacionamento", "Fontes de Recursos").
void abreTFFonte(QWidget *parent, Tdm &dm, Prompter &prompter);
