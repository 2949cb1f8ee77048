// The register of responsible persons ("Cadastro de Responsáveis"): a browse list, one person
// loaded at a time, browse and edit modes, and on opening the one-time conversions of the older
// stores. Modal; the rules live in registrations/responsible_persons.h.
#pragma once

#include "app/mem_table.h"
#include "registrations/responsible_persons.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;
class QToolButton;
class Prompter;
class Tdm;

class TFrmCadResponsaveis : public QDialog {
    Q_OBJECT
public:
    TFrmCadResponsaveis(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);
    // Esc, Voltar/Fechar and the title bar ask before edits not yet saved are dropped.
    void reject() override;

    QPushButton *BitInserir, *BitAlterar, *BitExcluir, *BTNOk, *btnFechar;
    QToolButton *spFirst, *spPrior, *spNext, *spLast;
    QTabWidget *PageControl1;
    QWidget *TabCadastro, *TabVisualizar;
    QWidget *Panel2;
    QLineEdit *DBEdit17;  // EMPRESA
    QToolButton *LocEmpresa;
    QLabel *LabEmpresa;
    QLineEdit *CodResp;  // CODIGO
    QLineEdit *DBEdit2;  // NOME
    QLineEdit *DBEdit15; // MATRICULA
    QComboBox *ComboAssina;
    QComboBox *ComboResp;
    QLineEdit *DBEdit1;  // CARGO
    QLabel *LabAnexos;
    QLineEdit *edPesquisar;
    QTableWidget *DBGrid1;
    QStatusBar *StatusBar1;

    void FormShow();
    void BitInserirClick();
    void BitAlterarClick();
    void BitExcluirClick();
    void BTNOkClick();
    void btnFecharClick();
    void DBEdit17Exit();
    void LocEmpresaClick();
    void DBGrid1DblClick();
    void spFirstClick();
    void spPriorClick();
    void spNextClick();
    void spLastClick();
    void edPesquisarChange();
    void DBGrid1TitleClick(int coluna);
    void ComboAssinaChange();
    void ComboRespChange();

    bool editando() const { return m_editando; }
    // The row loaded (as stored), when there is one.
    bool carregado() const { return m_carregado; }
    const Responsavel &responsavel() const { return m_gravado; }

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carregaLista();
    void carrega(const QString &empresa, const QString &codigo);
    void mostra(const Responsavel &r);
    Responsavel digitado() const;
    void modoConsulta();
    void entraEmEdicao(bool novo, const Responsavel &r);
    enum Destino { Primeiro, Ultimo, Anterior, Proximo };
    void navega(Destino para);
    void escolheNoCombo(QComboBox *combo, const QString &valor);

    Tdm &m_dm;
    Prompter &m_prompter;
    MemTable m_lista;
    Responsavel m_gravado;
    bool m_carregado = false;
    bool m_editando = false;
    bool m_novo = false;
    bool m_mostrado = false;
    bool m_pesquisando = false;
};

// Menu entry "Utilitários", "Responsáveis".
void abreTFrmCadResponsaveis(QWidget *parent, Tdm &dm, Prompter &prompter);
