// The look-up dialogs of the generation window: entities and the entity's destination units.
// Both show a read-only grid in the suite's striped colours; "&Ok" or a double click chooses.
#pragma once

#include "app/mem_table.h"

#include <QDialog>

class QTableWidget;
class QPushButton;
class Tdm;

class PesquisaGrade : public QDialog {
    Q_OBJECT
public:
    // Shows the listed columns of `tabela` under their names, or under `titulos` when given.
    PesquisaGrade(const QString &titulo, const MemTable &tabela, const QStringList &colunas,
                  QWidget *parent = nullptr, const QStringList &titulos = QStringList());
    // Shows other rows of the same columns (the answer to a search typed), the first one chosen.
    void mostraTabela(const MemTable &tabela);
    // Row chosen, -1 when none.
    int linhaEscolhida() const;
    QString valor(const QString &coluna) const;
    const MemTable &tabela() const { return m_tabela; }
    QTableWidget *grade() const { return m_grade; }

    // The suite's colours of look-up grids.
    static QString estiloGrade();

protected:
    MemTable m_tabela;
    QStringList m_colunas;
    QTableWidget *m_grade;
    QPushButton *m_ok;
    QPushButton *m_voltar;
};

// "Pesquisa de Entidades": every row of TABEMPRESA, ordered by name.
class TFrmPesquisaEmpresa : public PesquisaGrade {
    Q_OBJECT
public:
    TFrmPesquisaEmpresa(const MemTable &empresas, QWidget *parent = nullptr);
    static MemTable consulta(Tdm &dm);
};

// "Pesquisa de Destinos da Entidade": the destination units of one entity.
class TFrmPesquisaDestino : public PesquisaGrade {
    Q_OBJECT
public:
    TFrmPesquisaDestino(const MemTable &destinos, QWidget *parent = nullptr);
    static MemTable consulta(Tdm &dm, const QString &empresa);
};
