#include "common/win1252.h"

namespace win1252 {

namespace {

// 0x80-0x9F. The five bytes the code page leaves undefined decode to the C1 control of the same
// number, as Windows itself does, so any byte string survives decode/encode unchanged.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

char encodeOne(char16_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    if (u <= 0x9F) {
        // Only the undefined positions hold their own C1 control; the others hold specials.
        return kHigh[u - 0x80] == u ? char(u) : '?';
    }
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == u)
            return char(0x80 + i);
    return '?';
}

} // namespace

namespace {

// Appends `s` encoded, a control character written as a blank when asked; returns the bytes written.
qsizetype acrescenta(QByteArray &out, QStringView s, bool controlesEmBranco)
{
    const qsizetype start = out.size();
    out.resize(start + s.size());
    char *d = out.data() + start;
    const QChar *p = s.data();
    const QChar *end = p + s.size();
    while (p < end) {
        const char16_t u = p->unicode();
        if (controlesEmBranco && (u < 0x20 || u == 0x7F)) {
            *d++ = ' ';
        } else if (u < 0x80) {
            *d++ = char(u);
        } else if (QChar::isHighSurrogate(u) && p + 1 < end && QChar::isLowSurrogate(p[1].unicode())) {
            *d++ = '?';
            ++p;
        } else {
            *d++ = QChar::isSurrogate(u) ? '?' : encodeOne(u);
        }
        ++p;
    }
    const qsizetype escritos = d - (out.constData() + start);
    out.truncate(start + escritos);
    return escritos;
}

} // namespace

void appendEncoded(QByteArray &out, const QString &s)
{
    acrescenta(out, s, false);
}

qsizetype appendEncodedLine(QByteArray &out, QStringView s)
{
    return acrescenta(out, s, true);
}

QByteArray encode(const QString &s)
{
    QByteArray out;
    appendEncoded(out, s);
    return out;
}

QString decode(const QByteArray &bytes)
{
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        d[i] = QChar((b >= 0x80 && b <= 0x9F) ? kHigh[b - 0x80] : char16_t(b));
    }
    return out;
}

bool isValidUtf8(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int more;
        unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0)
                lo = 0xA0; // no overlong forms
            else if (b == 0xED)
                hi = 0x9F; // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0)
                lo = 0x90;
            else if (b == 0xF4)
                hi = 0x8F; // nothing past U+10FFFF
        } else {
            return false;
        }
        if (end - p <= more)
            return false;
        if (p[1] < lo || p[1] > hi)
            return false;
        for (int k = 2; k <= more; ++k)
            if ((p[k] & 0xC0) != 0x80)
                return false;
        p += more + 1;
    }
    return true;
}

QString decodeAuto(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (isValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    return decode(bytes);
}

} // namespace win1252
