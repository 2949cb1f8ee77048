// The look-ups of the waiver register: suppliers, products and covenants (a search box that
// rebuilds the list as the user types) and the certificate types (a drop-down list).
#pragma once

#include "generation/window/pesquisa.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;
class Prompter;
class Tdm;

class PesquisaDispensa : public PesquisaGrade {
    Q_OBJECT
public:
    using Consulta = std::function<MemTable(const QString &texto)>;
    // The first list is asked for here: SigfisError when the database refuses it.
    PesquisaDispensa(const QString &titulo, Consulta consulta, const QStringList &colunas, const QStringList &titulos,
                     Prompter &prompter, QWidget *parent = nullptr);

    QLineEdit *PES;
    // The search box changed: the list is asked for again.
    void PESChange();

private:
    Consulta m_consulta;
    Prompter &m_prompter;
};

// "Pesquisa de Fornecedores": DESFOR.
class TFrmPesFornec : public PesquisaDispensa {
    Q_OBJECT
public:
    TFrmPesFornec(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);
};

// "Consulta Produtos": CADEST.
class TFrmPesprod : public PesquisaDispensa {
    Q_OBJECT
public:
    TFrmPesprod(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);
};

// "Consulta Convênios": CADCONV.
class TFrmPesConv : public PesquisaDispensa {
    Q_OBJECT
public:
    TFrmPesConv(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);
};

// "Opções de Certidão": the certificate types.
class TFrmPesCert : public QDialog {
    Q_OBJECT
public:
    explicit TFrmPesCert(QWidget *parent = nullptr);
    QComboBox *ComboBox1;
    QPushButton *Confirmar;
    QPushButton *Fechar;
};
