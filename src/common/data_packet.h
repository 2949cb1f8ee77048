// The data packets in which the suite saves local tables: court parameter tables, the error log,
// the signature store, the chart-of-accounts lists. A DataPacket is a small in-memory table (field
// list + rows of values) read from either form the suite's client datasets write, the XML form or
// the binary form (told apart by the file's content, never by its name), and written in the form
// its caller asks for.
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

enum class DataPacketFormat { Xml, Binary };

class DataPacket {
public:
    DataPacket() = default;
    explicit DataPacket(QVector<DataPacketField> fields);

    // Reads a file of either form (XML in UTF-8 or Windows-1252, or binary). Throws
    // DataPacketError naming the file.
    static DataPacket load(const QString &path);
    static DataPacket parse(const QByteArray &bytes, const QString &nameForMessages);
    static DataPacket parseXml(const QByteArray &bytes, const QString &nameForMessages);
    static DataPacket parseBinary(const QByteArray &bytes, const QString &nameForMessages);
    // True when the bytes open with the binary form's signature.
    static bool isBinary(const QByteArray &bytes);
    // Writes the file in the form asked (XML: UTF-8, declared); written to a temporary file then
    // renamed, so a failed save never leaves a half-written file. Throws DataPacketError.
    void save(const QString &path, DataPacketFormat format = DataPacketFormat::Xml) const;
    QByteArray toXml() const;
    // Throws DataPacketError when a value cannot be held by its field's binary type.
    QByteArray toBinary() const;
    // The form the packet was read from (XML for a packet built in memory).
    DataPacketFormat format() const { return m_format; }
    // Keeps a file that could not be read beside its place as "<name>.ilegivel-<yyyymmdd>" (a
    // counter added when that name is taken), so that a new file never replaces it. Returns the
    // new name; throws DataPacketError when the file cannot be renamed.
    static QString setAsideUnreadable(const QString &path);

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
    DataPacketFormat m_format = DataPacketFormat::Xml;
};
