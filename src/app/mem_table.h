// Rows of a query read wholly into memory: the count is known at once, rows are walked forwards,
// located by key and read by column name (without regard to case). And rows of a query read while
// they are walked, for results too large to hold.
#pragma once

#include "common/decimal.h"

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

// Column positions of a result by name, without regard to case.
class ColunasDoResultado {
public:
    void monta(const QSqlRecord &rec);
    void monta(const QStringList &nomes);
    void clear();
    const QStringList &nomes() const { return m_nomes; }
    int size() const { return int(m_nomes.size()); }
    // Position, -1 when absent. Names are looked up as written first, so a writer that reads the
    // same column on every row upper-cases it only once.
    int posicao(const QString &nome) const;

private:
    QStringList m_nomes;
    QHash<QString, int> m_indice;                // upper-cased name -> position
    mutable QHash<QString, int> m_comoEscritos;  // name as asked -> position
};

class MemTable {
public:
    // Fetches every row of an executed query.
    void load(QSqlQuery &q);
    void clear();

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return m_columns.size(); }
    const QStringList &columns() const { return m_columns.nomes(); }
    // Column position, -1 when absent.
    int col(const QString &name) const { return m_columns.posicao(name); }

    const QVariant &at(int row, int col) const { return m_values[qsizetype(row) * m_columns.size() + col]; }
    QVariant value(int row, const QString &column) const;
    // Text of a value: NULL is empty.
    QString str(int row, const QString &column) const;
    // A number where an integer or a ratio is wanted; amounts are read with dec().
    double num(int row, const QString &column) const;
    // An amount, exactly as the column holds it; NULL is zero.
    Decimal dec(int row, const QString &column) const;
    // NULL and the zero date are the empty (invalid) date.
    QDate date(int row, const QString &column) const;
    // First row whose columns equal the values (compared as text); -1 when none.
    int locate(const QStringList &columns, const QStringList &values) const;
    // Keeps only the rows for which `fica` is true, in their order (a search made in memory).
    void mantemLinhas(const std::function<bool(int row)> &fica);
    // A table of the given rows, in the order given, with the same columns.
    MemTable linhas(const QVector<int> &rows) const;

private:
    friend class CursorLinhas;  // walks a computed table's values without copying them
    ColunasDoResultado m_columns;
    QVector<QVariant> m_values;
    int m_rowCount = 0;
};

// The rows of an executed query walked forwards once, the current row read by column name as in
// MemTable, for results too large to hold: at most a window of rows is held. The first window is
// fetched at once, so the count of a result that fits in it is known from the start; a larger
// result is fetched in batches as it is walked, and its count is known at its end.
class CursorLinhas {
public:
    static constexpr int JanelaInicial = 10000;
    static constexpr int Lote = 1000;

    // Takes an executed query and fetches its first window of rows. Throws when a fetch fails.
    void abre(QSqlQuery q, int janela = JanelaInicial);
    // Walks rows already in memory (computed by the program), all held at once.
    void abre(MemTable t);
    // Releases the query (and the cursor it holds open on the database).
    void clear();

    // Every row fetched so far. Row `linha` is fetched once the cursor is positioned on it, so after
    // posiciona(linha), `linha < rowCount()` tells whether the row exists.
    int rowCount() const { return m_primeira + m_linhasRetidas; }
    // Whether rowCount() is the count of the whole result.
    bool contagemConhecida() const { return m_fim; }
    int columnCount() const { return m_colunas.size(); }
    int col(const QString &name) const { return m_colunas.posicao(name); }
    // Moves forwards to row `linha`; the rows before it may be dropped. Throws when a fetch fails.
    void posiciona(int linha);

    // Values of a held row (the current one, one fetched ahead or one not yet dropped); NULL for any
    // row no longer held.
    QVariant value(int row, const QString &column) const;
    QString str(int row, const QString &column) const;
    double num(int row, const QString &column) const;
    Decimal dec(int row, const QString &column) const;
    QDate date(int row, const QString &column) const;

private:
    void busca(int quantas);

    QSqlQuery m_q;
    ColunasDoResultado m_colunas;
    QVector<QVariant> m_valores;  // held rows, from row m_primeira on
    int m_primeira = 0;
    int m_linhasRetidas = 0;
    bool m_fim = true;
};

// Throws when the query's last fetch failed; every loop over QSqlQuery::next() ends with it.
void verificaLeitura(const QSqlQuery &q);

// Value helpers shared by every reader of database values.
QString textoDe(const QVariant &v);
QDate dataDe(const QVariant &v);
