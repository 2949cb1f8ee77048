// The windows that give the court's codes to the suite's accounting entities (TFSIGFISEntidade)
// and budget units (TFSigfisUnidade, with its check of remaining payables whose former unit no
// longer exists). Both are modal; the rules live in relationships/entity_units.h.
#pragma once

#include "app/mem_table.h"
#include "relationships/entity_units.h"

#include <QDialog>
#include <functional>

class QPushButton;
class QTableWidget;
class Prompter;
class RelatorioBandas;
class Tdm;

class TFSIGFISEntidade : public QDialog {
    Q_OBJECT
public:
    TFSIGFISEntidade(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);
    // Esc, Voltar/Fechar and the title bar ask before edits not yet saved are dropped.
    void reject() override;

    QTableWidget *DBGrid1;
    QPushButton *btnOK;
    QPushButton *btncancelar;

    void FormShow();
    void btnOKClick();
    const RelacaoEntidades &entidades() const { return m_entidades; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void preenche();
    void DBGrid1DrawColumnCell(int linha);
    void codigoEditado(int linha, int coluna);

    Tdm &m_dm;
    Prompter &m_prompter;
    RelacaoEntidades m_entidades;
    bool m_mostrado = false;
    bool m_preenchendo = false;
};

class TFSigfisUnidade : public QDialog {
    Q_OBJECT
public:
    TFSigfisUnidade(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);
    // Esc, Voltar/Fechar and the title bar ask before edits not yet saved are dropped.
    void reject() override;

    QTableWidget *DBGrid1;
    QPushButton *btnOK;
    QPushButton *btncancelar;
    QPushButton *BitVerificacao;

    void FormShow();
    void btnOKClick();
    void BitVerificacaoClick();
    const RelacaoUnidades &unidades() const { return m_unidades; }

    // Lays out the check report of the given rows (columns of verificaUnidadesRestos).
    void montaRelatorio(RelatorioBandas &r, const MemTable &erros) const;
    // Shows a laid-out report; the print preview unless a test puts something else here.
    std::function<void(const std::function<void(RelatorioBandas &)> &)> mostraRelatorio;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void preenche();
    void celulaEditada(int linha, int coluna);

    Tdm &m_dm;
    Prompter &m_prompter;
    RelacaoUnidades m_unidades;
    bool m_mostrado = false;
    bool m_preenchendo = false;
};

// Menu entries ("Relacionamento", "Entidades Contabeis" and "Unidades Orçamentárias").
void abreTFSIGFISEntidade(QWidget *parent, Tdm &dm, Prompter &prompter);
void abreTFSigfisUnidade(QWidget *parent, Tdm &dm, Prompter &prompter);
