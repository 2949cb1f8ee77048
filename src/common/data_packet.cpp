#include "common/data_packet.h"

#include "common/decimal.h"
#include "common/win1252.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTime>
#include <QXmlStreamReader>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

enum class Kind { Text, Integer, Real, Boolean, Date, DateTime };

Kind kindOf(const QString &type)
{
    const QString t = type.toLower();
    if (t == u"i1" || t == u"i2" || t == u"i4" || t == u"i8" || t == u"ui1" || t == u"ui2"
        || t == u"ui4" || t == u"ui8")
        return Kind::Integer;
    if (t == u"r8" || t == u"r4" || t == u"fixed" || t == u"fixedfmt")
        return Kind::Real;
    if (t == u"boolean")
        return Kind::Boolean;
    if (t == u"date")
        return Kind::Date;
    if (t == u"datetime")
        return Kind::DateTime;
    // string, string.uni, bin.hex and whatever type a newer table brings: kept as text.
    return Kind::Text;
}

QString displayPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Reads n decimal digits at s[pos]; -1 when any of them is not a digit.
int digits(QStringView s, qsizetype pos, int n)
{
    if (pos + n > s.size())
        return -1;
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = s[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        v = v * 10 + (c - u'0');
    }
    return v;
}

QDate parseDate(QStringView s)
{
    if (s.size() < 8)
        return {};
    const int y = digits(s, 0, 4), m = digits(s, 4, 2), d = digits(s, 6, 2);
    if (y < 0 || m < 0 || d < 0)
        return {};
    return QDate(y, m, d);
}

// yyyymmddThh:nn:sszzz; also accepted without the colons, without the milliseconds, or with the
// milliseconds set off by ':' or '.'.
QDateTime parseDateTime(QStringView s)
{
    const QDate date = parseDate(s);
    if (!date.isValid())
        return {};
    QString t;
    if (s.size() > 8) {
        if (s[8] != u'T' && s[8] != u't' && s[8] != u' ')
            return {};
        for (QChar c : s.mid(9)) {
            if (c.isDigit())
                t.append(c);
            else if (c != u':' && c != u'.')
                return {};
        }
    }
    if (t.isEmpty())
        return QDateTime(date, QTime(0, 0));
    if (t.size() < 6)
        return {};
    const int h = digits(t, 0, 2), mi = digits(t, 2, 2), se = digits(t, 4, 2);
    int ms = 0;
    if (t.size() > 6) {
        const QString z = t.mid(6, 3).leftJustified(3, u'0');
        ms = z.toInt();
    }
    const QTime time(h, mi, se, ms);
    if (!time.isValid())
        return {};
    return QDateTime(date, time);
}

QVariant readValue(Kind kind, QStringView s)
{
    switch (kind) {
    case Kind::Text:
        return s.toString();
    case Kind::Integer: {
        if (s.isEmpty())
            return {};
        bool ok = false;
        const qint64 v = s.trimmed().toLongLong(&ok);
        return ok ? QVariant(v) : QVariant(s.toString());
    }
    case Kind::Real: {
        if (s.isEmpty())
            return {};
        bool ok = false;
        const double v = s.trimmed().toDouble(&ok);
        return ok ? QVariant(v) : QVariant(s.toString());
    }
    case Kind::Boolean:
        if (s.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(u"FALSE", Qt::CaseInsensitive) == 0)
            return false;
        return s.isEmpty() ? QVariant() : QVariant(s.toString());
    case Kind::Date: {
        if (s.isEmpty())
            return {};
        const QDate d = parseDate(s);
        return d.isValid() && s.size() == 8 ? QVariant(d) : QVariant(s.toString());
    }
    case Kind::DateTime: {
        if (s.isEmpty())
            return {};
        const QDateTime dt = parseDateTime(s);
        return dt.isValid() ? QVariant(dt) : QVariant(s.toString());
    }
    }
    return s.toString();
}

// The text of a value in the file; nullopt when the attribute is left out (a null value).
std::optional<QString> writeValue(Kind kind, const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (kind) {
    case Kind::Text:
        break;
    case Kind::Integer: {
        bool ok = false;
        const qint64 i = v.toLongLong(&ok);
        if (ok)
            return QString::number(i);
        break;
    }
    case Kind::Real: {
        // An exact amount keeps its digits: "12230.5", not what the nearest double prints.
        if (v.typeId() == qMetaTypeId<Decimal>())
            return v.toString();
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (ok)
            return QString::number(d, 'g', QLocale::FloatingPointShortest);
        break;
    }
    case Kind::Boolean:
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            if (s.compare(u"TRUE", Qt::CaseInsensitive) == 0)
                return u"TRUE"_s;
            if (s.compare(u"FALSE", Qt::CaseInsensitive) == 0)
                return u"FALSE"_s;
            break;
        }
        return v.toBool() ? u"TRUE"_s : u"FALSE"_s;
    case Kind::Date:
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
            const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
            if (!d.isValid())
                return std::nullopt;
            return d.toString(u"yyyyMMdd");
        }
        break;
    case Kind::DateTime:
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime) {
            const QDateTime dt = v.typeId() == QMetaType::QDate
                ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
            if (!dt.isValid())
                return std::nullopt;
            return dt.toString(u"yyyyMMdd'T'HH:mm:sszzz");
        }
        break;
    }
    // Texts, and values a table kept as text because they did not fit their field's type.
    return v.toString();
}

void appendEscaped(QString &out, const QString &s)
{
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\r': out += u"&#13;"; break;
        case u'\n': out += u"&#10;"; break;
        case u'\t': out += u"&#9;"; break;
        default:
            // Other control characters cannot be written in XML 1.0, not even as references.
            if (c.unicode() >= 0x20)
                out += c;
        }
    }
}

bool isUtf8Bom(const QByteArray &b)
{
    return b.size() >= 3 && uchar(b[0]) == 0xEF && uchar(b[1]) == 0xBB && uchar(b[2]) == 0xBF;
}

// The encoding named by the XML declaration, lower-cased; empty when there is none.
QString declaredEncoding(const QByteArray &bytes)
{
    qsizetype start = isUtf8Bom(bytes) ? 3 : 0;
    if (!bytes.mid(start, 5).startsWith("<?xml"))
        return {};
    const qsizetype end = bytes.indexOf("?>", start);
    if (end < 0)
        return {};
    const QByteArray decl = bytes.mid(start, end - start);
    const qsizetype at = decl.indexOf("encoding");
    if (at < 0)
        return {};
    qsizetype p = at + 8;
    while (p < decl.size() && (decl[p] == ' ' || decl[p] == '=' || decl[p] == '\t'))
        ++p;
    if (p >= decl.size() || (decl[p] != '"' && decl[p] != '\''))
        return {};
    const char quote = decl[p];
    const qsizetype close = decl.indexOf(quote, p + 1);
    if (close < 0)
        return {};
    return QString::fromLatin1(decl.mid(p + 1, close - p - 1)).trimmed().toLower();
}

QString decodeBytes(const QByteArray &bytes)
{
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xFE)
        return QStringDecoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless)(bytes.mid(2));
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xFE && uchar(bytes[1]) == 0xFF)
        return QStringDecoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless)(bytes.mid(2));
    const QString enc = declaredEncoding(bytes);
    const bool singleByte = !isUtf8Bom(bytes)
        && (enc == u"windows-1252" || enc == u"cp1252" || enc == u"iso-8859-1"
            || enc == u"iso8859-1" || enc == u"latin1" || enc == u"latin-1");
    return singleByte ? win1252::decode(bytes) : win1252::decodeAuto(bytes);
}

// The text is already decoded: the declaration's encoding must not make the reader decode it again.
void dropEncodingDeclaration(QString &text)
{
    if (!text.isEmpty() && text[0] == QChar(0xFEFF))
        text.remove(0, 1);
    if (!text.startsWith(u"<?xml"))
        return;
    const qsizetype end = text.indexOf(u"?>");
    if (end < 0)
        return;
    const qsizetype at = text.indexOf(u"encoding", 5);
    if (at < 0 || at > end)
        return;
    qsizetype p = at + 8;
    while (p < end && (text[p] == u' ' || text[p] == u'=' || text[p] == u'\t'))
        ++p;
    if (p >= end || (text[p] != u'"' && text[p] != u'\''))
        return;
    const qsizetype close = text.indexOf(text[p], p + 1);
    if (close < 0 || close > end)
        return;
    qsizetype from = at;
    while (from > 5 && text[from - 1].isSpace())
        --from;
    text.remove(from, close + 1 - from);
}

bool nameIs(QStringView name, QStringView expected)
{
    return name.compare(expected, Qt::CaseInsensitive) == 0;
}

}  // namespace

DataPacketError::DataPacketError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

QString DataPacketError::message() const
{
    return QString::fromUtf8(what());
}

DataPacket::DataPacket(QVector<DataPacketField> fields)
{
    for (const DataPacketField &f : fields)
        addField(f);
}

void DataPacket::addField(const DataPacketField &f)
{
    const QString key = f.name.toUpper();
    if (!m_index.contains(key))
        m_index.insert(key, int(m_fields.size()));
    m_fields.append(f);
    for (auto &row : m_rows)
        row.append(QVariant());
}

int DataPacket::fieldIndex(const QString &name) const
{
    return m_index.value(name.toUpper(), -1);
}

QVariant DataPacket::value(int row, const QString &field) const
{
    const int f = fieldIndex(field);
    return f < 0 ? QVariant() : m_rows[row][f];
}

QString DataPacket::text(int row, const QString &field) const
{
    return value(row, field).toString();
}

void DataPacket::setValue(int row, int field, const QVariant &v)
{
    m_rows[row][field] = v;
}

void DataPacket::setValue(int row, const QString &field, const QVariant &v)
{
    const int f = fieldIndex(field);
    if (f < 0)
        throw DataPacketError(u"Campo inexistente: "_s + field);
    m_rows[row][f] = v;
}

int DataPacket::appendRow()
{
    m_rows.append(QVector<QVariant>(m_fields.size()));
    return int(m_rows.size() - 1);
}

void DataPacket::removeRow(int row)
{
    m_rows.removeAt(row);
}

DataPacket DataPacket::load(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw DataPacketError(u"Não foi possível abrir o arquivo: "_s + displayPath(path));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw DataPacketError(u"Não foi possível abrir o arquivo: "_s + displayPath(path));
    return parse(bytes, path);
}

DataPacket DataPacket::parse(const QByteArray &bytes, const QString &nameForMessages)
{
    return isBinary(bytes) ? parseBinary(bytes, nameForMessages) : parseXml(bytes, nameForMessages);
}

DataPacket DataPacket::parseXml(const QByteArray &bytes, const QString &nameForMessages)
{
    QString text = decodeBytes(bytes);
    dropEncodingDeclaration(text);

    DataPacket packet;
    QXmlStreamReader xml(text);
    QVector<Kind> kinds;

    auto fail = [&](const QString &reason) {
        throw DataPacketError(u"Arquivo XML inválido: %1 (linha %2: %3)"_s.arg(
            displayPath(nameForMessages), QString::number(xml.lineNumber()), reason));
    };

    auto readFields = [&] {
        while (xml.readNextStartElement()) {
            if (!nameIs(xml.name(), u"FIELD")) {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            DataPacketField f;
            for (const QXmlStreamAttribute &at : a) {
                const QStringView n = at.name();
                if (nameIs(n, u"attrname"))
                    f.name = at.value().toString();
                else if (nameIs(n, u"fieldtype"))
                    f.type = at.value().toString();
                else if (nameIs(n, u"WIDTH"))
                    f.width = at.value().toInt();
                else if (nameIs(n, u"DECIMALS"))
                    f.decimals = at.value().toInt();
                else if (nameIs(n, u"SUBTYPE"))
                    f.subtype = at.value().toString();
            }
            if (f.name.isEmpty())
                fail(u"campo sem nome (attrname)"_s);
            // Values are found by field name: a second field of the same name could never hold one.
            for (const DataPacketField &anterior : std::as_const(packet.m_fields))
                if (nameIs(anterior.name, f.name))
                    fail(u"campo repetido (%1)"_s.arg(f.name));
            packet.addField(f);
            kinds.append(kindOf(f.type));
            // Nested packets carry their own field list inside the FIELD element.
            xml.skipCurrentElement();
        }
    };

    auto readRows = [&] {
        const int nFields = int(packet.m_fields.size());
        while (xml.readNextStartElement()) {
            if (!nameIs(xml.name(), u"ROW")) {
                xml.skipCurrentElement();
                continue;
            }
            QVector<QVariant> row(nFields);
            const QXmlStreamAttributes attrs = xml.attributes();
            for (qsizetype i = 0; i < attrs.size(); ++i) {
                const QXmlStreamAttribute &at = attrs[i];
                const QStringView n = at.name();
                // Attributes normally come in field order; otherwise search the list.
                int f = -1;
                if (i < nFields && nameIs(n, packet.m_fields[i].name)) {
                    f = int(i);
                } else {
                    for (int k = 0; k < nFields; ++k) {
                        if (nameIs(n, packet.m_fields[k].name)) {
                            f = k;
                            break;
                        }
                    }
                }
                if (f < 0)
                    continue;  // RowState and attributes that are not fields
                row[f] = readValue(kinds[f], at.value());
            }
            packet.m_rows.append(std::move(row));
            xml.skipCurrentElement();
        }
    };

    // Qt's reasons are in English: the user reads the kind of fault, in Portuguese, and its line.
    auto xmlProblem = [&]() -> QString {
        switch (xml.error()) {
        case QXmlStreamReader::PrematureEndOfDocumentError:
            return u"fim inesperado do documento"_s;
        case QXmlStreamReader::NotWellFormedError:
            return u"XML mal formado: marcação ou caractere inválido"_s;
        case QXmlStreamReader::CustomError:
            return xml.errorString();
        default:
            return u"XML inválido"_s;
        }
    };

    if (!xml.readNextStartElement()) {
        if (xml.hasError())
            fail(xmlProblem());
        fail(u"documento vazio"_s);
    }
    if (!nameIs(xml.name(), u"DATAPACKET"))
        fail(u"o elemento raiz não é DATAPACKET"_s);
    while (xml.readNextStartElement()) {
        if (nameIs(xml.name(), u"METADATA")) {
            while (xml.readNextStartElement()) {
                if (nameIs(xml.name(), u"FIELDS"))
                    readFields();
                else
                    xml.skipCurrentElement();  // PARAMS, indexes
            }
        } else if (nameIs(xml.name(), u"ROWDATA")) {
            readRows();
        } else {
            xml.skipCurrentElement();
        }
    }
    // Reach the end of the document so that truncation or trailing garbage is noticed.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        fail(xmlProblem());
    return packet;
}

QByteArray DataPacket::toXml() const
{
    QVector<Kind> kinds;
    kinds.reserve(m_fields.size());
    for (const DataPacketField &f : m_fields)
        kinds.append(kindOf(f.type));

    QString out;
    out.reserve(256 + m_rows.size() * (32 + 24 * m_fields.size()));
    out += u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
           u"<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const DataPacketField &f : m_fields) {
        out += u"<FIELD attrname=\"";
        appendEscaped(out, f.name);
        out += u"\" fieldtype=\"";
        appendEscaped(out, f.type);
        out += u'"';
        if (f.decimals > 0)
            out += u" DECIMALS=\"%1\""_s.arg(f.decimals);
        if (f.width > 0)
            out += u" WIDTH=\"%1\""_s.arg(f.width);
        if (!f.subtype.isEmpty()) {
            out += u" SUBTYPE=\"";
            appendEscaped(out, f.subtype);
            out += u'"';
        }
        out += u"/>";
    }
    out += u"</FIELDS><PARAMS/></METADATA><ROWDATA>";
    for (const auto &row : m_rows) {
        out += u"<ROW";
        for (qsizetype i = 0; i < m_fields.size(); ++i) {
            const std::optional<QString> v = writeValue(kinds[i], row[i]);
            if (!v)
                continue;
            out += u' ';
            out += m_fields[i].name;
            out += u"=\"";
            appendEscaped(out, *v);
            out += u'"';
        }
        out += u"/>";
    }
    out += u"</ROWDATA></DATAPACKET>\r\n";
    return out.toUtf8();
}

QString DataPacket::setAsideUnreadable(const QString &path)
{
    const QString base = path + u".ilegivel-"_s + QDate::currentDate().toString(u"yyyyMMdd");
    QString kept = base;
    for (int n = 2; QFileInfo::exists(kept); ++n)
        kept = base + u'-' + QString::number(n);
    if (!QFile::rename(path, kept))
        throw DataPacketError(u"Não foi possível renomear o arquivo %1 para %2"_s.arg(displayPath(path), displayPath(kept)));
    return kept;
}

void DataPacket::save(const QString &path, DataPacketFormat format) const
{
    QByteArray bytes;
    try {
        bytes = format == DataPacketFormat::Binary ? toBinary() : toXml();
    } catch (const DataPacketError &e) {
        throw DataPacketError(u"Não foi possível gravar o arquivo: %1 (%2)"_s.arg(displayPath(path), e.message()));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw DataPacketError(u"Não foi possível gravar o arquivo: "_s + displayPath(path));
}
