// The XML data-packet form in which the suite saves local tables: court parameter tables, the error
// log, the signature store, the chart-of-accounts lists. A DataPacket is a small in-memory table
// (field list + rows of values) that can be read from and written to that form.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <stdexcept>

struct DataPacketField {
    QString name;      // attrname
    QString type;      // fieldtype: string, string.uni, i2, i4, i8, r8, fixed, boolean, date, dateTime, bin.hex
    int width = 0;     // WIDTH (0 when absent)
    int decimals = 0;  // DECIMALS
    QString subtype;   // SUBTYPE ("Text" for memos)
};

// Failure to read or write a data packet; the message names the file, in Portuguese.
class DataPacketError : public std::runtime_error {
public:
    explicit DataPacketError(const QString &message);
    QString message() const;
};

class DataPacket {
public:
    DataPacket() = default;
    explicit DataPacket(QVector<DataPacketField> fields);

    // Reads a file in UTF-8 or Windows-1252. Throws DataPacketError naming the file.
    static DataPacket load(const QString &path);
    static DataPacket parse(const QByteArray &bytes, const QString &nameForMessages);
    // Writes the file (UTF-8, declared); written to a temporary file then renamed, so a failed save
    // never leaves a half-written file. Throws DataPacketError.
    void save(const QString &path) const;
    QByteArray toXml() const;

    const QVector<DataPacketField> &fields() const { return m_fields; }
    // Field position by name, compared without regard to case; -1 when absent.
    int fieldIndex(const QString &name) const;
    void addField(const DataPacketField &f);

    int rowCount() const { return int(m_rows.size()); }
    // Values: QString for texts and memos, qint64 for integers, double for r8/fixed, bool, QDate,
    // QDateTime; a null QVariant for a missing attribute.
    QVariant value(int row, int field) const { return m_rows[row][field]; }
    QVariant value(int row, const QString &field) const;
    QString text(int row, const QString &field) const;
    void setValue(int row, int field, const QVariant &v);
    void setValue(int row, const QString &field, const QVariant &v);
    int appendRow();  // a row of nulls; returns its index
    void removeRow(int row);
    void clearRows() { m_rows.clear(); }

private:
    QVector<DataPacketField> m_fields;
    QHash<QString, int> m_index;  // upper-cased name -> position
    QVector<QVector<QVariant>> m_rows;
};
