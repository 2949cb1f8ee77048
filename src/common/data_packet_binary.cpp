// The binary form of the data packets: what the suite's client datasets write when they save a
// file without asking for XML (the chart relationship list and the signature store among them).
// Reading and writing here map it to the same in-memory table as the XML form, so every file the
// program reads may come in either form.
//
// Where each fact of the form comes from (public descriptions; no code was taken from anywhere):
//  [A] D. Alexeev, "Midas/DataSnap packet format" (alexeevd.narod.ru/papers/cds_format.htm, also on
//      the DRKB wiki as "Бинарный формат пакетов TClientDataset"): the header (signature 96 19 E0 BD,
//      three Int32 "usually 1, 18, 3", field count, record count, header size), the field
//      descriptor (name length and name, FieldSize, FieldType, FieldAttrs, property count and
//      properties), the property (name, size, type, data), the dataset properties after the
//      fields, the records (status byte, two status bits per field from the low bits up, 1 = NULL,
//      2 = not changed; only values neither NULL nor unchanged are stored; a varying field's value is
//      prefixed by its length in FieldSize bytes), the type codes (1 signed integer, 2 unsigned,
//      3 boolean, 4 IEEE float, 5 BCD, 6 date 32 bits, 7 time 32 bits, 8 time-stamp 64 bits,
//      9 multi-byte string, 10 Unicode string, 11 bytes, 12..15 ADT, array, nested table,
//      reference), the masks of FieldType (0x3F type, 0x40 varying, 0x80 array), the record
//      statuses (0 unmodified, 1 original, 2 deleted, 4 inserted, 8 modified, 0x20 unused, 0x40
//      detail update) and the WIDTH property of varying fields (the field's size).
//  [B] RAD Studio API documentation, System.SysUtils.TTimeStamp: Date is one plus the number of days
//      since 1/1/0001, Time the milliseconds since midnight.
//  [C] Stack Overflow question 29835287, "Delphi tclientdataset .cds datetime binary timeformat
//      unpack": a date-time value is an 8-byte double holding whole milliseconds counted as TTimeStamp
//      does (00 BC CE 6F EC E7 CC 42 is 2015-04-16 09:25:47).
//  [D] RAD Studio API documentation, Data.FmtBcd.TBcd: Precision (1..64), SignSpecialPlaces (sign
//      1 bit, special 1 bit, places 6 bits), Fraction: 32 bytes of BCD nibbles, high nibble first.
// What none of them settles was chosen as described where it is used and marked "Assumed".
#include "common/data_packet.h"

#include "common/win1252.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTime>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// [A]
const char kSignature[4] = {char(0x96), char(0x19), char(0xE0), char(0xBD)};
enum : int {
    fldINT = 1, fldUINT = 2, fldBOOL = 3, fldFLOATIEEE = 4, fldBCD = 5, fldDATE = 6, fldTIME = 7,
    fldTIMESTAMP = 8, fldZSTRING = 9, fldUNICODE = 10, fldBYTES = 11,
};
constexpr int kTypeMask = 0x3F, kVarying = 0x40, kArray = 0x80;
constexpr int kRecOriginal = 0x01, kRecDeleted = 0x02, kRecUnused = 0x20;
constexpr int kBitNull = 1, kBitNotChanged = 2;
// The header up to the field list: signature, three Int32, field count, record count, header size.
constexpr int kFixedHeader = 4 + 4 + 4 + 2 + 4 + 4 + 2;
// [B] and [C]
constexpr qint64 kMsPerDay = 86400000;
// [D] 1 + 1 + 32 bytes.
constexpr int kBcdSize = 34;

// TTimeStamp.Date of a day [B]: QDate counts the same proleptic calendar.
qint64 timeStampDate(const QDate &d)
{
    return QDate(1, 1, 1).daysTo(d) + 1;
}

QDate dateOfTimeStamp(qint64 days)
{
    return QDate(1, 1, 1).addDays(days - 1);
}

QString displayPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The binary type of a field of the in-memory table.
struct BinaryType {
    int type = fldZSTRING;
    int size = 0;          // FieldSize
    bool varying = false;
};

// A little-endian cursor over the file that fails, naming the offset, instead of reading past the end.
class Reader {
public:
    Reader(const QByteArray &bytes, const QString &name) : m_bytes(bytes), m_name(name) {}

    [[noreturn]] void fail(const QString &reason) const
    {
        throw DataPacketError(u"Arquivo de dados (formato binário) inválido: %1 (posição %2: %3)"_s.arg(
            displayPath(m_name), QString::number(m_pos), reason));
    }
    qsizetype pos() const { return m_pos; }
    qsizetype size() const { return m_bytes.size(); }
    void seek(qsizetype p) { m_pos = p; }
    const char *take(qsizetype n)
    {
        if (n < 0 || n > m_bytes.size() - m_pos)
            fail(u"fim inesperado do arquivo"_s);
        const char *p = m_bytes.constData() + m_pos;
        m_pos += n;
        return p;
    }
    quint64 unsignedOf(int n)
    {
        const uchar *p = reinterpret_cast<const uchar *>(take(n));
        quint64 v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | p[i];
        return v;
    }
    qint64 signedOf(int n)
    {
        const quint64 u = unsignedOf(n);
        if (n >= 8)
            return qint64(u);
        const quint64 sign = quint64(1) << (8 * n - 1);
        return qint64((u ^ sign) - sign);
    }
    quint8 u8() { return quint8(unsignedOf(1)); }
    quint16 u16() { return quint16(unsignedOf(2)); }
    qint32 i32() { return qint32(signedOf(4)); }

private:
    const QByteArray &m_bytes;
    QString m_name;
    qsizetype m_pos = 0;
};

void putUnsigned(QByteArray &out, quint64 v, int n)
{
    for (int i = 0; i < n; ++i) {
        out.append(char(v & 0xFF));
        v >>= 8;
    }
}

void putDouble(QByteArray &out, double d)
{
    quint64 u;
    std::memcpy(&u, &d, sizeof u);
    putUnsigned(out, u, 8);
}

double doubleOf(quint64 u)
{
    double d;
    std::memcpy(&d, &u, sizeof d);
    return d;
}

// ---- BCD [D] ----

// The decimal text of a BCD value ("-1234.56"); empty when the bytes are not a valid TBcd.
QString decodeBcd(const char *p, int size)
{
    if (size < 2)
        return {};
    const int precision = uchar(p[0]);
    const int places = uchar(p[1]) & 0x3F;
    const bool negative = (uchar(p[1]) & 0x80) != 0;
    if (precision > 64 || places > precision || 2 + (precision + 1) / 2 > size)
        return {};
    QString digits;
    for (int i = 0; i < precision; ++i) {
        const int nibble = (i % 2 == 0) ? (uchar(p[2 + i / 2]) >> 4) : (uchar(p[2 + i / 2]) & 0x0F);
        if (nibble > 9)
            return {};
        digits.append(QChar(u'0' + nibble));
    }
    QString whole = digits.left(precision - places);
    while (whole.size() > 1 && whole[0] == u'0')
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = u"0"_s;
    QString text = whole;
    if (places > 0)
        text += u'.' + digits.right(places);
    const bool zero = digits.count(u'0') == digits.size();
    return negative && !zero ? u'-' + text : text;
}

// A decimal text ("-1234.56", "7", ".5") as a TBcd; false when it is not one or does not fit.
bool encodeBcd(const QString &text, QByteArray &out)
{
    QString s = text.trimmed();
    bool negative = false;
    if (s.startsWith(u'-') || s.startsWith(u'+')) {
        negative = s[0] == u'-';
        s.remove(0, 1);
    }
    const qsizetype dot = s.indexOf(u'.');
    QString whole = dot < 0 ? s : s.left(dot);
    const QString fraction = dot < 0 ? QString() : s.mid(dot + 1);
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    for (QChar c : whole + fraction)
        if (c < u'0' || c > u'9')
            return false;
    while (!whole.isEmpty() && whole[0] == u'0')
        whole.remove(0, 1);
    QString digits = whole + fraction;
    if (digits.isEmpty())
        digits = u"0"_s;
    if (digits.size() > 64 || fraction.size() > 63)
        return false;
    const bool zero = digits.count(u'0') == digits.size();
    QByteArray bcd(kBcdSize, '\0');
    bcd[0] = char(digits.size());
    bcd[1] = char((negative && !zero ? 0x80 : 0) | fraction.size());
    for (int i = 0; i < digits.size(); ++i) {
        const int nibble = digits[i].unicode() - u'0';
        bcd[2 + i / 2] = char(uchar(bcd[2 + i / 2]) | (i % 2 == 0 ? nibble << 4 : nibble));
    }
    out.append(bcd);
    return true;
}

// A double as a TBcd: its shortest decimal form, or, when that has too many digits, the form
// rounded to the digits a TBcd holds.
bool encodeBcdDouble(double d, QByteArray &out)
{
    if (!std::isfinite(d))
        return false;
    if (encodeBcd(QString::number(d, 'f', QLocale::FloatingPointShortest), out))
        return true;
    const QString whole = QString::number(std::fabs(d), 'f', 0);
    const int wholeDigits = whole == u"0" ? 0 : int(whole.size());
    if (wholeDigits > 64)
        return false;
    return encodeBcd(QString::number(d, 'f', qMin(63, 64 - wholeDigits)), out);
}

// ---- types ----

// The XML form's type name of a binary field; empty for types this table cannot hold.
QString typeName(int type, int size)
{
    switch (type) {
    case fldINT:
        return size == 1 || size == 2 || size == 4 || size == 8 ? u"i"_s + QString::number(size) : QString();
    case fldUINT:
        return size == 1 || size == 2 || size == 4 || size == 8 ? u"ui"_s + QString::number(size) : QString();
    case fldBOOL:
        return size == 1 || size == 2 || size == 4 ? u"boolean"_s : QString();
    case fldFLOATIEEE:
        return size == 8 ? u"r8"_s : size == 4 ? u"r4"_s : QString();
    case fldBCD:
        return size >= 2 ? u"fixed"_s : QString();
    case fldDATE:
        return size == 4 ? u"date"_s : QString();
    case fldTIME:
        return size == 4 ? u"time"_s : QString();
    case fldTIMESTAMP:
        return size == 8 ? u"dateTime"_s : QString();
    case fldZSTRING:
        return u"string"_s;
    case fldUNICODE:
        return u"string.uni"_s;
    case fldBYTES:
        return u"bin.hex"_s;
    }
    return {};
}

// Assumed (no description gives the pairs): the XML form's type names are the binary types of the
// same meaning and size; strings and memos are varying fields whose length prefix is as wide as
// their WIDTH needs (1 byte up to 255, 2 up to 65535, else 4), memos with a 4-byte prefix; a
// boolean takes 2 bytes (a WordBool); a BCD value the whole 34-byte TBcd. A type name this
// program does not know is written as a string.
BinaryType binaryTypeOf(const DataPacketField &f, int width)
{
    const QString t = f.type.toLower();
    auto prefix = [](int w) { return w <= 0xFF ? 1 : w <= 0xFFFF ? 2 : 4; };
    if (t == u"i1" || t == u"i2" || t == u"i4" || t == u"i8")
        return {fldINT, t.mid(1).toInt(), false};
    if (t == u"ui1" || t == u"ui2" || t == u"ui4" || t == u"ui8")
        return {fldUINT, t.mid(2).toInt(), false};
    if (t == u"r8")
        return {fldFLOATIEEE, 8, false};
    if (t == u"r4")
        return {fldFLOATIEEE, 4, false};
    if (t == u"fixed" || t == u"fixedfmt")
        return {fldBCD, kBcdSize, false};
    if (t == u"boolean")
        return {fldBOOL, 2, false};
    if (t == u"date")
        return {fldDATE, 4, false};
    if (t == u"time")
        return {fldTIME, 4, false};
    if (t == u"datetime")
        return {fldTIMESTAMP, 8, false};
    if (t == u"bin.hex")
        return {fldBYTES, 4, true};
    if (t == u"string.uni")
        return {fldUNICODE, prefix(width * 2), true};
    return {fldZSTRING, prefix(width), true};
}

// Assumed: a field name is a name the XML form can carry as an attribute (a letter or '_' first,
// then letters, digits, '_', '-' or '.'); anything else is a damaged file.
bool nomeDeCampoValido(const QString &nome)
{
    if (nome.isEmpty() || !(nome[0].isLetter() || nome[0] == u'_'))
        return false;
    for (QChar c : nome)
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.'))
            return false;
    return true;
}

// ---- properties [A] ----

struct Property {
    QString name;
    int type = 0;
    QByteArray data;
};

Property readProperty(Reader &in)
{
    Property p;
    const int nameLength = in.u8();
    p.name = QString::fromLatin1(in.take(nameLength), nameLength);
    const int size = in.u16();
    p.type = in.u16();
    p.data = QByteArray(in.take(size), size);
    return p;
}

quint64 propertyNumber(const Property &p)
{
    quint64 v = 0;
    for (qsizetype i = qMin<qsizetype>(p.data.size(), 8) - 1; i >= 0; --i)
        v = (v << 8) | uchar(p.data[i]);
    return v;
}

// Assumed: a text property holds its bytes without a length prefix, possibly ending in NULs.
QString propertyText(const Property &p)
{
    QByteArray b = p.data;
    const qsizetype nul = b.indexOf('\0');
    if (nul >= 0)
        b.truncate(nul);
    return win1252::decode(b);
}

void writeProperty(QByteArray &out, const QByteArray &name, int type, const QByteArray &data)
{
    out.append(char(name.size()));
    out.append(name);
    putUnsigned(out, quint64(data.size()), 2);
    putUnsigned(out, quint64(type), 2);
    out.append(data);
}

void writeNumberProperty(QByteArray &out, const QByteArray &name, quint64 value)
{
    QByteArray data;
    // Assumed: WIDTH and DECIMALS are unsigned integers of 2 bytes, 4 when the value needs them.
    const int size = value <= 0xFFFF ? 2 : 4;
    putUnsigned(data, value, size);
    writeProperty(out, name, fldUINT, data);
}

// ---- values ----

// Assumed: multi-byte strings and memos hold Windows-1252 text (the suite's code page) and end at
// the first NUL, as a zero-terminated string does; Unicode strings are UTF-16LE, their length
// counted in bytes.
QString decodeText(int type, const char *p, qsizetype n)
{
    if (type == fldUNICODE) {
        QString s(n / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < n / 2; ++i)
            s[i] = QChar(char16_t(uchar(p[2 * i]) | (uchar(p[2 * i + 1]) << 8)));
        return s;
    }
    QByteArray b(p, n);
    const qsizetype nul = b.indexOf('\0');
    if (nul >= 0)
        b.truncate(nul);
    return win1252::decode(b);
}

QByteArray encodeText(int type, const QString &s)
{
    if (type == fldUNICODE) {
        QByteArray b;
        for (QChar c : s)
            putUnsigned(b, c.unicode(), 2);
        return b;
    }
    return win1252::encode(s);
}

QVariant readValue(Reader &in, int type, int size, bool varying)
{
    if (varying) {
        if (size != 1 && size != 2 && size != 4)
            in.fail(u"tamanho de prefixo inválido"_s);
        const quint64 n = in.unsignedOf(size);
        if (n > quint64(in.size() - in.pos()))
            in.fail(u"fim inesperado do arquivo"_s);
        const char *p = in.take(qsizetype(n));
        return decodeText(type, p, qsizetype(n));
    }
    switch (type) {
    case fldINT:
        return QVariant(in.signedOf(size));
    case fldUINT: {
        const quint64 u = in.unsignedOf(size);
        if (u > quint64(std::numeric_limits<qint64>::max()))
            return QVariant(QString::number(u));
        return QVariant(qint64(u));
    }
    case fldBOOL:
        return QVariant(in.unsignedOf(size) != 0);
    case fldFLOATIEEE: {
        if (size == 4) {
            const quint32 u = quint32(in.unsignedOf(4));
            float f;
            std::memcpy(&f, &u, sizeof f);
            return QVariant(double(f));
        }
        return QVariant(doubleOf(in.unsignedOf(8)));
    }
    case fldBCD: {
        const char *p = in.take(size);
        const QString text = decodeBcd(p, size);
        if (text.isEmpty())
            in.fail(u"valor BCD inválido"_s);
        // As the XML form, a number. One that no double written back as BCD can hold (some 64
        // digits long) is no value of these tables.
        const double d = text.toDouble();
        QByteArray check;
        if (!encodeBcdDouble(d, check))
            in.fail(u"valor BCD fora do alcance"_s);
        return QVariant(d);
    }
    case fldDATE: {
        const QDate d = dateOfTimeStamp(in.signedOf(4));
        if (d.year() < 1 || d.year() > 9999)
            in.fail(u"data inválida"_s);
        return QVariant(d);
    }
    case fldTIME: {
        const qint64 ms = in.signedOf(4);
        if (ms < 0 || ms >= kMsPerDay)
            in.fail(u"hora inválida"_s);
        return QVariant(QTime::fromMSecsSinceStartOfDay(int(ms)).toString(u"HH:mm:ss.zzz"));
    }
    case fldTIMESTAMP: {
        const double ms = doubleOf(in.unsignedOf(8));
        // Beyond the years 1 to 9999 the value is no date a dataset could have written.
        if (!std::isfinite(ms) || ms < 0 || ms > 3.2e14)
            in.fail(u"data e hora inválidas"_s);
        const qint64 whole = qint64(std::llround(ms));
        const QDate d = dateOfTimeStamp(whole / kMsPerDay);
        if (d.year() < 1 || d.year() > 9999)
            in.fail(u"data e hora inválidas"_s);
        return QVariant(QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(whole % kMsPerDay))));
    }
    case fldZSTRING:
    case fldUNICODE:
    case fldBYTES: {
        const char *p = in.take(size);
        return decodeText(type, p, size);
    }
    }
    in.fail(u"tipo de campo não suportado"_s);
}

[[noreturn]] void valueDoesNotFit(const DataPacketField &f, const QVariant &v)
{
    throw DataPacketError(u"O valor \"%1\" não cabe no campo %2 (%3)."_s.arg(v.toString(), f.name, f.type));
}

void writeValue(QByteArray &out, const DataPacketField &f, const BinaryType &b, const QVariant &v)
{
    if (b.varying) {
        const QByteArray bytes = encodeText(b.type, v.toString());
        putUnsigned(out, quint64(bytes.size()), b.size);
        out.append(bytes);
        return;
    }
    switch (b.type) {
    case fldINT: {
        bool ok = false;
        const qint64 i = v.typeId() == QMetaType::QString ? v.toString().trimmed().toLongLong(&ok) : v.toLongLong(&ok);
        const int bits = 8 * b.size;
        if (!ok || (bits < 64 && (i < -(qint64(1) << (bits - 1)) || i >= (qint64(1) << (bits - 1)))))
            valueDoesNotFit(f, v);
        putUnsigned(out, quint64(i), b.size);
        return;
    }
    case fldUINT: {
        bool ok = false;
        quint64 u = 0;
        if (v.typeId() == QMetaType::QString) {
            u = v.toString().trimmed().toULongLong(&ok);
        } else {
            const qint64 i = v.toLongLong(&ok);
            ok = ok && i >= 0;
            u = quint64(i);
        }
        const int bits = 8 * b.size;
        if (!ok || (bits < 64 && u >= (quint64(1) << bits)))
            valueDoesNotFit(f, v);
        putUnsigned(out, u, b.size);
        return;
    }
    case fldBOOL: {
        bool value = v.toBool();
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString();
            if (s.compare(u"TRUE", Qt::CaseInsensitive) != 0 && s.compare(u"FALSE", Qt::CaseInsensitive) != 0)
                valueDoesNotFit(f, v);
            value = s.compare(u"TRUE", Qt::CaseInsensitive) == 0;
        }
        // Assumed: true is written as a WordBool's true, all bits set.
        putUnsigned(out, value ? 0xFFFF : 0, 2);
        return;
    }
    case fldFLOATIEEE: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok)
            valueDoesNotFit(f, v);
        if (b.size == 4) {
            const float x = float(d);
            quint32 u;
            std::memcpy(&u, &x, sizeof u);
            putUnsigned(out, u, 4);
        } else {
            putDouble(out, d);
        }
        return;
    }
    case fldBCD: {
        if (v.typeId() == QMetaType::QString) {
            if (!encodeBcd(v.toString(), out))
                valueDoesNotFit(f, v);
            return;
        }
        bool ok = false;
        const double d = v.toDouble(&ok);
        if (!ok || !encodeBcdDouble(d, out))
            valueDoesNotFit(f, v);
        return;
    }
    case fldDATE:
    case fldTIMESTAMP: {
        QDateTime dt;
        if (v.typeId() == QMetaType::QDate)
            dt = QDateTime(v.toDate(), QTime(0, 0));
        else if (v.typeId() == QMetaType::QDateTime)
            dt = v.toDateTime();
        if (!dt.isValid() || dt.date().year() < 1)
            valueDoesNotFit(f, v);
        if (b.type == fldDATE) {
            putUnsigned(out, quint64(timeStampDate(dt.date())), 4);
        } else {
            const qint64 ms = timeStampDate(dt.date()) * kMsPerDay + dt.time().msecsSinceStartOfDay();
            putDouble(out, double(ms));
        }
        return;
    }
    case fldTIME: {
        QTime t;
        for (const QString &fmt : {u"HH:mm:ss.zzz"_s, u"HH:mm:ss"_s, u"HH:mm:sszzz"_s, u"HHmmsszzz"_s, u"HHmmss"_s}) {
            t = QTime::fromString(v.toString(), fmt);
            if (t.isValid())
                break;
        }
        if (!t.isValid())
            valueDoesNotFit(f, v);
        putUnsigned(out, quint64(t.msecsSinceStartOfDay()), 4);
        return;
    }
    }
    valueDoesNotFit(f, v);
}

}  // namespace

bool DataPacket::isBinary(const QByteArray &bytes)
{
    return bytes.size() >= 4 && std::memcmp(bytes.constData(), kSignature, 4) == 0;
}

DataPacket DataPacket::parseBinary(const QByteArray &bytes, const QString &nameForMessages)
{
    Reader in(bytes, nameForMessages);
    if (!isBinary(bytes))
        in.fail(u"assinatura do formato binário ausente"_s);
    in.take(4);
    in.i32();  // "usually 1" [A]
    in.i32();  // "usually 18" [A]
    const int fieldCount = in.u16();
    const qint32 recordCount = in.i32();
    in.i32();  // "usually 3" [A]
    const int headerSize = in.u16();
    if (recordCount < 0)
        in.fail(u"número de registros negativo"_s);

    DataPacket packet;
    packet.m_format = DataPacketFormat::Binary;
    QVector<BinaryType> types;
    for (int i = 0; i < fieldCount; ++i) {
        DataPacketField f;
        const int nameLength = in.u8();
        // Assumed: field names are Windows-1252, as the suite's texts.
        f.name = win1252::decode(QByteArray(in.take(nameLength), nameLength));
        const int size = in.u16();
        const int rawType = in.u16();
        in.u16();  // attributes (hidden, read-only, required, link) [A]: nothing here depends on them
        const int propertyCount = in.u16();
        BinaryType b{rawType & kTypeMask, size, (rawType & kVarying) != 0};
        if (!nomeDeCampoValido(f.name))
            in.fail(u"nome de campo inválido"_s);
        if ((rawType & kArray) != 0)
            in.fail(u"campo do tipo vetor (%1) não suportado"_s.arg(f.name));
        f.type = typeName(b.type, size);
        if (f.type.isEmpty())
            in.fail(u"tipo %1 do campo %2 não suportado"_s.arg(QString::number(rawType), f.name));
        const bool texto = b.type == fldZSTRING || b.type == fldUNICODE || b.type == fldBYTES;
        if (b.varying && !texto)
            in.fail(u"tipo %1 do campo %2 não suportado"_s.arg(QString::number(rawType), f.name));
        if (b.varying ? (size != 1 && size != 2 && size != 4) : (size <= 0 || (b.type == fldBCD && size > kBcdSize)))
            in.fail(u"tamanho %1 do campo %2 inválido"_s.arg(QString::number(size), f.name));
        if (!b.varying && texto)
            f.width = size;
        for (int k = 0; k < propertyCount; ++k) {
            const Property p = readProperty(in);
            if (p.name.compare(u"WIDTH", Qt::CaseInsensitive) == 0)
                f.width = int(qMin<quint64>(propertyNumber(p), quint64(std::numeric_limits<int>::max())));
            else if (p.name.compare(u"DECIMALS", Qt::CaseInsensitive) == 0)
                f.decimals = int(qMin<quint64>(propertyNumber(p), 64));
            else if (p.name.compare(u"SUBTYPE", Qt::CaseInsensitive) == 0)
                f.subtype = propertyText(p);
        }
        if (b.type == fldUNICODE && f.width > 0 && b.varying)
            f.width /= 2;  // the XML form counts characters
        for (const DataPacketField &anterior : std::as_const(packet.m_fields))
            if (anterior.name.compare(f.name, Qt::CaseInsensitive) == 0)
                in.fail(u"campo repetido (%1)"_s.arg(f.name));
        packet.addField(f);
        types.append(b);
    }
    const int datasetProperties = in.u16();
    for (int k = 0; k < datasetProperties; ++k)
        readProperty(in);  // change log, delta mark, locale: a saved table needs none of them
    // Assumed: the header size is the offset of the first record; extra header bytes are skipped.
    if (headerSize > in.pos() && headerSize <= in.size())
        in.seek(headerSize);

    const int statusBytes = (fieldCount * 2 + 7) / 8;
    QVector<QVariant> original;  // the last "original" record of a changed one
    for (qint32 r = 0; r < recordCount; ++r) {
        const int status = in.u8();
        const uchar *bits = reinterpret_cast<const uchar *>(in.take(statusBytes));
        QVector<QVariant> row(fieldCount);
        for (int i = 0; i < fieldCount; ++i) {
            const int flag = (bits[i / 4] >> (2 * (i % 4))) & 3;
            if (flag == 0)
                row[i] = readValue(in, types[i].type, types[i].size, types[i].varying);
            // Assumed: an unchanged value of a changed record is its original record's value.
            else if (flag == kBitNotChanged && i < original.size())
                row[i] = original[i];
        }
        // Assumed: a change log keeps the original of a changed record before it, and deleted
        // records and holes, which the dataset does not show; only what it shows is kept.
        if ((status & kRecOriginal) != 0) {
            original = row;
            continue;
        }
        if ((status & (kRecDeleted | kRecUnused)) != 0)
            continue;
        original.clear();
        packet.m_rows.append(std::move(row));
    }
    // Assumed: bytes after the last record (none in the files seen described) are not part of the table.
    return packet;
}

QByteArray DataPacket::toBinary() const
{
    if (m_fields.size() > 0xFFFF)
        throw DataPacketError(u"Campos demais para o formato binário: "_s + QString::number(m_fields.size()));
    if (m_rows.size() > std::numeric_limits<qint32>::max())
        throw DataPacketError(u"Registros demais para o formato binário."_s);
    QVector<BinaryType> types;
    QByteArray out;
    out.append(kSignature, 4);
    putUnsigned(out, 1, 4);   // [A] "usually 1"
    putUnsigned(out, 18, 4);  // [A] "usually 18"
    putUnsigned(out, quint64(m_fields.size()), 2);
    putUnsigned(out, quint64(m_rows.size()), 4);
    putUnsigned(out, 3, 4);  // [A] "usually 3"
    const qsizetype headerSizeAt = out.size();
    putUnsigned(out, 0, 2);  // header size, filled in below
    Q_ASSERT(out.size() == kFixedHeader);
    for (qsizetype i = 0; i < m_fields.size(); ++i) {
        const DataPacketField &f = m_fields[i];
        // A text longer than its declared width widens the field rather than being cut.
        int width = f.width;
        const QString t = f.type.toLower();
        const bool text = binaryTypeOf(f, 0).varying && t != u"bin.hex";
        if (text) {
            for (const auto &row : m_rows)
                if (!row[i].isNull())
                    width = qMax(width, int(qMin<qsizetype>(row[i].toString().size(), std::numeric_limits<int>::max() / 2)));
        }
        const BinaryType b = binaryTypeOf(f, width);
        types.append(b);
        const QByteArray name = win1252::encode(f.name);
        if (name.isEmpty() || name.size() > 0xFF)
            throw DataPacketError(u"Nome de campo inválido para o formato binário: "_s + f.name);
        out.append(char(name.size()));
        out.append(name);
        putUnsigned(out, quint64(b.size), 2);
        putUnsigned(out, quint64(b.type | (b.varying ? kVarying : 0)), 2);
        putUnsigned(out, 0, 2);  // attributes
        int properties = 0;
        QByteArray props;
        if (text && width > 0) {
            writeNumberProperty(props, "WIDTH", quint64(b.type == fldUNICODE ? width * 2 : width));
            ++properties;
        }
        if (b.type == fldBCD) {
            if (f.width > 0) {
                writeNumberProperty(props, "WIDTH", quint64(f.width));
                ++properties;
            }
            if (f.decimals > 0) {
                writeNumberProperty(props, "DECIMALS", quint64(f.decimals));
                ++properties;
            }
        }
        if (!f.subtype.isEmpty()) {
            writeProperty(props, "SUBTYPE", fldZSTRING, win1252::encode(f.subtype));
            ++properties;
        }
        putUnsigned(out, quint64(properties), 2);
        out.append(props);
    }
    putUnsigned(out, 0, 2);  // no dataset properties: a saved table has no change log
    if (out.size() > 0xFFFF)
        throw DataPacketError(u"Cabeçalho grande demais para o formato binário."_s);
    qToLittleEndian<quint16>(quint16(out.size()), out.data() + headerSizeAt);

    const int fieldCount = int(m_fields.size());
    const int statusBytes = (fieldCount * 2 + 7) / 8;
    for (const auto &row : m_rows) {
        out.append(char(0));  // unmodified
        const qsizetype bitsAt = out.size();
        out.append(QByteArray(statusBytes, '\0'));
        for (int i = 0; i < fieldCount; ++i) {
            const QVariant &v = row[i];
            // A date-time field with an invalid date is a NULL, as the XML form leaves it out.
            const bool invalidDate = (v.typeId() == QMetaType::QDate && !v.toDate().isValid())
                || (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid());
            if (!v.isValid() || v.isNull() || invalidDate) {
                out[bitsAt + i / 4] = char(uchar(out[bitsAt + i / 4]) | (kBitNull << (2 * (i % 4))));
                continue;
            }
            writeValue(out, m_fields[i], types[i], v);
        }
    }
    return out;
}
