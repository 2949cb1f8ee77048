#include "app/mem_table.h"

#include "app/firebird_driver.h"
#include "app/sql.h"
#include "common/sigfis_error.h"

#include <QSqlError>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

void ColunasDoResultado::monta(const QSqlRecord &rec)
{
    clear();
    for (int i = 0; i < rec.count(); ++i) {
        m_nomes << rec.fieldName(i);
        m_indice.insert(rec.fieldName(i).toUpper(), i);
    }
}

void ColunasDoResultado::monta(const QStringList &nomes)
{
    clear();
    for (int i = 0; i < nomes.size(); ++i) {
        m_nomes << nomes[i];
        m_indice.insert(nomes[i].toUpper(), i);
    }
}

void ColunasDoResultado::clear()
{
    m_nomes.clear();
    m_indice.clear();
    m_comoEscritos.clear();
}

int ColunasDoResultado::posicao(const QString &nome) const
{
    auto it = m_comoEscritos.constFind(nome);
    if (it != m_comoEscritos.constEnd())
        return *it;
    const int p = m_indice.value(nome.toUpper(), -1);
    m_comoEscritos.insert(nome, p);
    return p;
}

void MemTable::clear()
{
    m_columns.clear();
    m_values.clear();
    m_rowCount = 0;
}

void MemTable::mantemLinhas(const std::function<bool(int row)> &fica)
{
    const int colunas = m_columns.size();
    int mantidas = 0;
    for (int r = 0; r < m_rowCount; ++r) {
        if (!fica(r))
            continue;
        if (mantidas != r)
            for (int c = 0; c < colunas; ++c)
                m_values[qsizetype(mantidas) * colunas + c] = m_values[qsizetype(r) * colunas + c];
        ++mantidas;
    }
    m_rowCount = mantidas;
    m_values.resize(qsizetype(mantidas) * colunas);
}

MemTable MemTable::linhas(const QVector<int> &rows) const
{
    MemTable t;
    t.m_columns.monta(m_columns.nomes());
    const int colunas = m_columns.size();
    t.m_values.reserve(qsizetype(rows.size()) * colunas);
    for (int r : rows)
        for (int c = 0; c < colunas; ++c)
            t.m_values.append(at(r, c));
    t.m_rowCount = int(rows.size());
    return t;
}

void MemTable::load(QSqlQuery &q)
{
    clear();
    m_columns.monta(q.record());
    const int n = m_columns.size();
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

Decimal MemTable::dec(int row, const QString &column) const
{
    return decimalDe(value(row, column));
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

void CursorLinhas::clear()
{
    m_q = QSqlQuery();
    m_colunas.clear();
    m_valores.clear();
    m_primeira = 0;
    m_linhasRetidas = 0;
    m_fim = true;
}

void CursorLinhas::abre(QSqlQuery q, int janela)
{
    clear();
    m_q = std::move(q);
    m_colunas.monta(m_q.record());
    m_fim = false;
    busca(qMax(1, janela));
}

void CursorLinhas::abre(MemTable t)
{
    clear();
    m_colunas.monta(t.columns());
    m_valores = std::move(t.m_values);
    m_linhasRetidas = t.rowCount();
}

void CursorLinhas::busca(int quantas)
{
    const int n = m_colunas.size();
    for (int i = 0; i < quantas && !m_fim; ++i) {
        if (!m_q.next()) {
            m_fim = true;
            verificaLeitura(m_q);
            // The cursor is closed on the database; nothing more is read from this query.
            m_q = QSqlQuery();
            break;
        }
        for (int c = 0; c < n; ++c)
            m_valores.append(m_q.value(c));
        ++m_linhasRetidas;
    }
}

void CursorLinhas::posiciona(int linha)
{
    if (linha < rowCount())
        return;
    // Every held row is behind: they make room for the next batch.
    m_primeira = rowCount();
    m_valores.clear();
    m_linhasRetidas = 0;
    while (!m_fim && linha >= rowCount())
        busca(Lote);
}

QVariant CursorLinhas::value(int row, const QString &column) const
{
    const int c = col(column);
    if (c < 0 || row < m_primeira || row >= rowCount())
        return QVariant();
    return m_valores[qsizetype(row - m_primeira) * m_colunas.size() + c];
}

QString CursorLinhas::str(int row, const QString &column) const
{
    return textoDe(value(row, column));
}

double CursorLinhas::num(int row, const QString &column) const
{
    return value(row, column).toDouble();
}

Decimal CursorLinhas::dec(int row, const QString &column) const
{
    return decimalDe(value(row, column));
}

QDate CursorLinhas::date(int row, const QString &column) const
{
    return dataDe(value(row, column));
}
