// Rows of a query read wholly into memory: the count is known at once, rows are walked forwards,
// located by key and read by column name (without regard to case).
#pragma once

#include <QDate>
#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class MemTable {
public:
    // Fetches every row of an executed query.
    void load(QSqlQuery &q);
    void clear();

    int rowCount() const { return m_rowCount; }
    int columnCount() const { return int(m_columns.size()); }
    const QStringList &columns() const { return m_columns; }
    // Column position, -1 when absent.
    int col(const QString &name) const;

    const QVariant &at(int row, int col) const { return m_values[qsizetype(row) * m_columns.size() + col]; }
    QVariant value(int row, const QString &column) const;
    // Text of a value: NULL is empty.
    QString str(int row, const QString &column) const;
    double num(int row, const QString &column) const;
    // NULL and the zero date are the empty (invalid) date.
    QDate date(int row, const QString &column) const;
    // First row whose columns equal the values (compared as text); -1 when none.
    int locate(const QStringList &columns, const QStringList &values) const;

private:
    QStringList m_columns;
    QHash<QString, int> m_index;  // upper-cased name -> position
    QVector<QVariant> m_values;
    int m_rowCount = 0;
};

// Throws when the query's last fetch failed; every loop over QSqlQuery::next() ends with it.
void verificaLeitura(const QSqlQuery &q);

// Value helpers shared by every reader of database values.
QString textoDe(const QVariant &v);
QDate dataDe(const QVariant &v);
