// Revenue relationship window (the court's item and the export flag of each budgetary revenue
// allocation) and the consultation of the court's revenue and expense items, which the menu opens
// on its own and the relationship opens with F2 to pick an item.
#pragma once

#include "relationships/revenue_items.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class Prompter;
class RelatorioBandas;
class Tdm;

class TFLReceita : public QDialog {
    Q_OBJECT
public:
    // Tag 1: revenue items; any other tag: expense items.
    TFLReceita(Tdm &dm, Prompter &prompter, int tag, QWidget *parent = nullptr);

    QLineEdit *edPesquisa;
    QTableWidget *DBGrid1;
    QPushButton *btnOK;
    QPushButton *btncancelar;
    QPushButton *btnimprime;
    QLabel *lblTitulo;
    QStatusBar *StatusBar1;
    // "SIM" while the window is open to pick an item; otherwise a plain consultation.
    QString Escolha;

    void FormShow();
    void edPesquisaChange();
    void DBGrid1DblClick();
    void btnimprimeClick();
    // The listed items under the heading of the tag.
    void montaRelatorio(RelatorioBandas &r) const;
    // CODIGO of the current row; empty when the list is empty.
    QString codigoEscolhido() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void preenche();

    Tdm &m_dm;
    Prompter &m_prompter;
    int m_tag;
    ConsultaItens m_consulta;
    bool m_mostrado = false;
};

class TFM9 : public QDialog {
    Q_OBJECT
public:
    TFM9(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);
    // Esc, Voltar/Fechar and the title bar ask before edits not yet saved are dropped.
    void reject() override;

    QTabWidget *PageControl1;
    QWidget *TabOrcamentaria;
    QWidget *TConta;
    QWidget *TReceita;
    QWidget *TDespesa;
    QComboBox *cboEnt;
    QPushButton *BitAplicar;
    QTableWidget *DBGrid4;
    QMenu *PopupMenu1;
    QAction *MarcarTodososItens1;
    QAction *DesmarcarTodososItens1;
    QLabel *lblTitulo2;
    QPushButton *btnOK;
    QPushButton *btncancelar;
    QStatusBar *StatusBar1;

    void FormShow();
    void BitAplicarClick();
    void DBGrid4CellChanged();
    void DBGrid4KeyDown();  // F2: pick the court item
    void MarcarTodososItens1Click();
    void DesmarcarTodososItens1Click();
    void btnOKClick();
    void btncancelarClick();
    const RelacaoReceitas &receitas() const { return m_receitas; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void abre(int empresa);
    void preenche();
    void pintaLinha(int linha);
    void celulaEditada(int linha, int coluna);
    void marca(bool exporta);

    Tdm &m_dm;
    Prompter &m_prompter;
    RelacaoReceitas m_receitas;
    TabelaTribunal m_itens;
    bool m_mostrado = false;
    bool m_preenchendo = false;
};

// Opens the revenue relationship modally as the menu shows it: its own caption and only the
// budgetary revenue tab (menu "Relacionamento", "Receitas Orçamentárias").
void abreTFM9(QWidget *parent, Tdm &dm, Prompter &prompter);
// Opens the item consultation modally: tag 1 the revenue items (menu "Consultas", "Receitas"),
// tag 2 the expense items ("Consultas", "Despesas").
void abreTFLReceita(QWidget *parent, Tdm &dm, Prompter &prompter, int tag);
