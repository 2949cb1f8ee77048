// "Dispensas / Inexigibilidades de Licitações": the waiver register of entities without the
// purchasing module, with the waiver's items and participants and their certificates. Browse and
// edit modes; one confirmation writes the waiver and its rows in one transaction. Modal; the rules
// live in registrations/waivers.h.
#pragma once

#include "app/mem_table.h"
#include "registrations/waivers.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class Prompter;
class Tdm;

class TFrmDispensaInexig : public QDialog {
    Q_OBJECT
public:
    TFrmDispensaInexig(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);
    // Esc, Voltar/Fechar and the title bar ask before edits not yet saved are dropped.
    void reject() override;

    QPushButton *BTNINCLUIR, *btnAlterar, *Btnexcluir, *Confirmar, *Fechar;
    QTabWidget *page;
    QLineEdit *DBEdit1;   // CODIGO
    QLineEdit *DBEdit2;   // NUMDISP
    QWidget *PanelMOD, *PanelFUN, *PanelBAS;
    QComboBox *DBComboBox1;  // MODALIDADE
    QComboBox *DBComboBox2;  // TIPO_FUNDAM
    QComboBox *DBComboBox3;  // BALSE_LEGAL
    QLineEdit *DBEdit3;   // NUM_COMISSAO
    QLineEdit *EvDBDateEdit4;  // DT_INICIO
    QLineEdit *DBEdit4;   // OBJETO
    QLineEdit *DBEdit5;   // VALOR
    QLineEdit *EvDBDateEdit2;  // DT_PUBL
    QLineEdit *DBEdit6;   // VEIC_PUBL
    QLineEdit *DBEdit7;   // NUMCONV
    QToolButton *SpeedButton2;
    QLineEdit *DBEdit8, *DBEdit9, *DBEdit10, *DBEdit11;  // CPF, name, position, background of the person responsible
    QCheckBox *DBCheckBox1;  // CANCELADO
    QLineEdit *DBEdit12;  // MOT_CANC
    QLineEdit *EvDBDateEdit3;  // DT_PUBL_CANC
    QLineEdit *EvDBDateEdit1;  // DT_RETIF
    QComboBox *DBLookupComboBox1;  // EMPRESA
    QTableWidget *DBGrid1;  // the waivers
    QTableWidget *DBGrid2;  // items and participants
    QTableWidget *DBGrid3;  // certificates

    void FormShow();
    void BTNINCLUIRClick();
    void BtnAlterarClick();
    void ConfirmarClick();
    void FecharClick();
    void BtnexcluirClick();
    void DBGrid1CellClick();
    void DBGrid1DblClick();
    void DBGrid2KeyDown(int tecla);
    void DBGrid3KeyDown(int tecla);
    void SpeedButton2Click();
    void DBEdit7Exit();

    bool editando() const { return m_editando; }
    // What the window holds now (typed or shown).
    Dispensa digitada() const;
    QVector<ItemDispensa> itensDigitados() const;
    QVector<CertidaoDispensa> certidoesDigitadas() const;

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void carregaLista(const QString &codigo);
    void mostra(const Dispensa &d);
    void mostraLinhas(const QVector<ItemDispensa> &itens, const QVector<CertidaoDispensa> &certidoes);
    void basesDaModalidade();
    void modoConsulta();
    void modoEdicao();
    void linhaEditada(QTableWidget *grade);
    void garanteLinhaNova(QTableWidget *grade);
    int linhaAlvo(QTableWidget *grade);
    QString codigoAtual() const;

    Tdm &m_dm;
    Prompter &m_prompter;
    MemTable m_lista;
    QString m_codigoEditado;  // empty while inserting
    bool m_editando = false;
    bool m_mostrado = false;
    bool m_preenchendo = false;
    bool m_pesquisando = false;
};

// Menu entry "Utilitários", "Licitações (Disp./Inexig.)".
void abreTFrmDispensaInexig(QWidget *parent, Tdm &dm, Prompter &prompter);
