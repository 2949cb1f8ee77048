// Windows of the chart-of-accounts relationship: the relationship itself (TFPlanoContas), the
// court-account look-up it opens with F2 (TFLTCE) and the bank account look-up of the annex
// reports (TFrmpesqconta). The rules live in relationships/chart_relationship.h.
#pragma once

#include "app/mem_table.h"
#include "relationships/chart_relationship.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class Tdm;
class Prompter;

class TFPlanoContas : public QDialog {
    Q_OBJECT
public:
    TFPlanoContas(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    // The opening question (standard model when nothing is related yet); run once when shown.
    void FormShow();
    // Fechar, Esc and the title bar ask before codes not yet saved are dropped.
    void reject() override;
    RelacionamentoPlano &relacionamento() { return m_rel; }

    // Chooses the file of Export (salvar) and Import; a file dialog unless replaced.
    std::function<QString(bool salvar)> escolheArquivo;

    QTableWidget *DBGrid1;
    QPushButton *btnOK, *btncancelar, *spExporta, *spImportar;
    QCheckBox *CheckBox1;
    QLabel *lblTitulo, *StatusBar1, *Label1;

protected:
    void showEvent(QShowEvent *ev) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void preenche();
    void pintaLinha(int linha);
    void mostraTitulo(int linha);
    void abrePesquisa(int linha);
    void btnOKClick();
    void btncancelarClick();
    void CheckBox1Click(bool marcado);
    void spExportaClick();
    void spImportarClick();
    void DBGrid1DblClick(int linha);
    void DBGrid1Changed(QTableWidgetItem *item);
    // Runs a step, showing a failure that the core raised.
    void protege(const std::function<void()> &passo);

    Tdm &m_dm;
    Prompter &m_prompter;
    RelacionamentoPlano m_rel;
    bool m_mostrado = false;
    bool m_preenchendo = false;
};

// The court accounts of the exercise; Enter or a double click accepts only an account that takes
// entries, the OK button any row.
class TFLTCE : public QDialog {
    Q_OBJECT
public:
    TFLTCE(Tdm &dm, Prompter &prompter, const QString &arquivoElenco, QWidget *parent = nullptr);

    QString codigoEscolhido() const;
    QString tipoEscolhido() const;
    bool vazia() const { return m_lista.linhas() == 0; }

    QLineEdit *edPesquisa;
    QCheckBox *CheckAnalitica;
    QTableWidget *DBGrid1;
    QPushButton *btnOK, *btncancelar;
    QLabel *lblTitulo, *StatusBar1;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void filtra();
    void aceitaSeAnalitica();

    Prompter &m_prompter;
    ListaContasTce m_lista;
};

// Bank accounts of DESCON, searched by entity, account and bank.
class TFrmpesqconta : public QDialog {
    Q_OBJECT
public:
    // `empresa`: the current entity code (a filter when not blank); `conta`: the account to show first.
    TFrmpesqconta(Tdm &dm, Prompter &prompter, const QString &empresa, const QString &conta,
                  QWidget *parent = nullptr);

    void btnprocuraClick();
    QString contaEscolhida() const { return m_conta; }
    QString empresaEscolhida() const { return m_empresaEscolhida; }

    QTableWidget *gridpesquisa;
    QLineEdit *EDITCONTA, *editbanco;
    QPushButton *btnprocura, *btnOk, *BitBtn1;

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void btnOkClick();

    Tdm &m_dm;
    Prompter &m_prompter;
    QString m_empresa, m_conta, m_empresaEscolhida;
    MemTable m_contas;
};

// Menu entry: the chart-of-accounts relationship, modal.
void abreTFPlanoContas(QWidget *parent, Tdm &dm, Prompter &prompter);
// The court accounts as a consultation.
void abreTFLTCE(QWidget *parent, Tdm &dm, Prompter &prompter);
// The bank account look-up without an entity filter.
void abreTFrmpesqconta(QWidget *parent, Tdm &dm, Prompter &prompter);
// The look-up as the annex reports use it: true when an account was chosen; `conta` is also the
// account shown first.
bool pesquisaContaBancaria(QWidget *parent, Tdm &dm, Prompter &prompter, const QString &empresa, QString &conta,
                           QString &empresaEscolhida);
