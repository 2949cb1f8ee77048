// What the generation stored in CONCILIACAO_RJ and REGULARIZACAO_RJ for one month of the exercise,
// as the reconciliation window shows it: the month's reconciliation items of every entity, the
// regularisations that belong to the month with their linked item, and the save of pending edits
// of both tables in one transaction.
#pragma once

#include "app/mem_table.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class Tdm;

class NavegacaoConciliacao {
public:
    enum class Tabela { Conciliacao, Regularizacao };
    enum class Resultado { NadaASalvar, Salvo, Erro };

    explicit NavegacaoConciliacao(Tdm &dm);

    // "01 - Janeiro" ... "12 - Dezembro".
    static QStringList meses();
    // The month index (0 to 11) the generation window saved in TCERJPARAM.INI of the data folder;
    // -1 when there is none.
    static int mesDaGeracao();

    // Loads the month (1 to 12) of the exercise; pending edits are dropped.
    void carrega(int mes);
    int mes() const { return m_mes; }

    const MemTable &conciliacoes() const { return m_conciliacoes; }
    const MemTable &regularizacoes() const { return m_regularizacoes; }
    // Every reconciliation row, of any month, for the linked grid.
    const MemTable &todasConciliacoes() const { return m_todas; }
    // Rows of todasConciliacoes() linked to regularisation row `r`: same entity and sequence;
    // none when the regularisation has no linked item.
    QVector<int> vinculadas(int r) const;

    // A pending edit of a shown cell (column named as the query names it).
    void altera(Tabela tabela, int linha, const QString &coluna, const QVariant &valor);
    bool temAlteracoes() const { return !m_alteracoes.isEmpty(); }
    // Applies the reconciliation edits, then the regularisation edits, in one transaction.
    // `erro` receives the database's reason of a rolled-back failure.
    Resultado confirma(QString *erro = nullptr);
    // Drops the pending edits.
    void descarta() { m_alteracoes.clear(); }

private:
    struct Alteracao {
        Tabela tabela;
        int linha;
        QString coluna;
        QVariant valor;
    };

    Tdm &m_dm;
    int m_mes = 0;
    MemTable m_conciliacoes, m_regularizacoes, m_todas;
    QVector<Alteracao> m_alteracoes;
};
