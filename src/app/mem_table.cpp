#include "app/mem_table.h"

#include "app/firebird_driver.h"
#include "app/sql.h"
#include "common/sigfis_error.h"

#include <QSqlError>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

void MemTable::clear()
{
    m_columns.clear();
    m_index.clear();
    m_values.clear();
    m_rowCount = 0;
}

void MemTable::load(QSqlQuery &q)
{
    clear();
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        m_columns << rec.fieldName(i);
        m_index.insert(rec.fieldName(i).toUpper(), i);
    }
    const int n = rec.count();
    while (q.next()) {
        for (int i = 0; i < n; ++i)
            m_values.append(q.value(i));
        ++m_rowCount;
    }
    verificaLeitura(q);
}

void verificaLeitura(const QSqlQuery &q)
{
    // next() is false both at the end of the rows and when the fetch failed (connection lost, a
    // value the database could not convert): only the error tells them apart.
    if (!q.lastError().isValid())
        return;
    if (erroDeConexaoPerdida(q.lastError()))
        lancaErroBanco(q.lastError());
    throw SigfisError(u"Erro ao ler os dados do banco: "_s + q.lastError().text().trimmed());
}

int MemTable::col(const QString &name) const
{
    return m_index.value(name.toUpper(), -1);
}

QVariant MemTable::value(int row, const QString &column) const
{
    const int c = col(column);
    return c < 0 ? QVariant() : at(row, c);
}

QString textoDe(const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

QDate dataDe(const QVariant &v)
{
    if (v.isNull())
        return QDate();
    QDate d = v.metaType().id() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d == QDate(1899, 12, 30) ? QDate() : d;
}

QString MemTable::str(int row, const QString &column) const
{
    return textoDe(value(row, column));
}

double MemTable::num(int row, const QString &column) const
{
    return value(row, column).toDouble();
}

QDate MemTable::date(int row, const QString &column) const
{
    return dataDe(value(row, column));
}

int MemTable::locate(const QStringList &columns, const QStringList &values) const
{
    QVector<int> cs;
    for (const QString &c : columns)
        cs << col(c);
    for (int r = 0; r < m_rowCount; ++r) {
        bool ok = true;
        for (int i = 0; i < cs.size() && ok; ++i)
            ok = cs[i] >= 0 && textoDe(at(r, cs[i])) == values[i];
        if (ok)
            return r;
    }
    return -1;
}
