// "DISPENSA / INEXIGIBILIDADE (MÓDULO COMPRAS)": the legal basis of the purchasing module's waivers,
// chosen from the legal-basis list in the grid's first column and written at once. Modal; the
// rules live in registrations/purchasing_waivers.h.
#pragma once

#include "registrations/purchasing_waivers.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class Prompter;
class Tdm;

class TFrmLicitacaoDispensa : public QDialog {
    Q_OBJECT
public:
    TFrmLicitacaoDispensa(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    QLineEdit *EdtLic;
    QComboBox *CbModal;
    QLineEdit *edtnummod;
    QComboBox *CbMes;
    QPushButton *RzBitBtn1;
    QTableWidget *DBGrid1;
    QPlainTextEdit *RzDBMemo1;
    QPushButton *btncancelar;

    // Grid columns, the legal basis first.
    enum Coluna { cInciso, cProclic, cNumlic, cDatae, cNumpro, cAnolic, cModalidade, cComp, cEmpresa };

    void FormShow();
    void RzBitBtn1Click();
    void DBGrid1TitleClick(int coluna);
    void btncancelarClick();
    const LicitacoesDispensa &licitacoes() const { return m_licitacoes; }

protected:
    void showEvent(QShowEvent *e) override;
    void done(int resultado) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void preenche();
    void incisoEscolhido(int linha, int coluna);
    void gravaLinhaAtual();
    void mostraDescricao();
    int indiceDaLinha(int linha) const;

    Tdm &m_dm;
    Prompter &m_prompter;
    LicitacoesDispensa m_licitacoes;
    FiltroLicitacao m_filtro;
    bool m_aberta = false;
    bool m_mostrado = false;
    bool m_preenchendo = false;
};

// Menu entry "Utilitários", "Disp./Inexig. (COMPRAS)".
void abreTFrmLicitacaoDispensa(QWidget *parent, Tdm &dm, Prompter &prompter);
