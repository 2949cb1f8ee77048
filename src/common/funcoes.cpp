#include "common/funcoes.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

inline bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
inline bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}
inline QChar asciiUpper(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
}

// Plain letters for U+00C0..U+00FF; 0 keeps the character (Æ, Ø, ß, ...).
constexpr char kPlainLatin1[64] = {
    'A', 'A', 'A', 'A', 'A', 'A', 0,   'C', 'E', 'E', 'E', 'E', 'I', 'I', 'I', 'I', // C0-CF
    0,   'N', 'O', 'O', 'O', 'O', 'O', 0,   0,   'U', 'U', 'U', 'U', 'Y', 0,   0,   // D0-DF
    'a', 'a', 'a', 'a', 'a', 'a', 0,   'c', 'e', 'e', 'e', 'e', 'i', 'i', 'i', 'i', // E0-EF
    0,   'n', 'o', 'o', 'o', 'o', 'o', 0,   0,   'u', 'u', 'u', 'u', 'y', 0,   'y', // F0-FF
};

inline QChar plainLetter(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 0xC0 && u <= 0xFF && kPlainLatin1[u - 0xC0] != 0)
        return QChar(char16_t(kPlainLatin1[u - 0xC0]));
    return c;
}

inline int twoDigits(QStringView s, qsizetype at)
{
    return (s[at].unicode() - u'0') * 10 + (s[at + 1].unicode() - u'0');
}

// Rounds the decimal digits of |x| to `decimals` places, half away from zero, and writes
// "[-]int[,frac]" into out. Returns the length written.
//
// The double is first read back as the decimal it stands for: 15 significant digits are all a
// double carries for sure, so reading it at that precision drops the binary noise of both a
// NUMERIC column (2.675 arriving as 2.6750000000000003) and of sums of many cents. Only when
// 15 digits would not reach one place past the rounding point (amounts of trillions) is the
// shortest round-trip text used instead.
int formatFixed(char *out, double x, int decimals)
{
    if (decimals < 0)
        decimals = 0;
    if (!std::isfinite(x)) {
        out[0] = '0';
        return 1;
    }
    char sci[64];
    // to_chars does not terminate the text; the exponent is read with atoi, so terminate it.
    auto r = std::to_chars(sci, sci + sizeof sci - 1, x, std::chars_format::scientific, 14);
    *r.ptr = '\0';
    {
        const char *e = static_cast<const char *>(memchr(sci, 'e', r.ptr - sci));
        const int exp10 = std::atoi(e + 1);
        if (14 - exp10 < decimals + 1) {
            r = std::to_chars(sci, sci + sizeof sci - 1, x, std::chars_format::scientific);
            *r.ptr = '\0';
        }
    }
    const char *p = sci;
    const char *end = r.ptr;
    bool negative = false;
    if (*p == '-') {
        negative = true;
        ++p;
    }
    // Mantissa digits and decimal exponent: value = 0.d1d2d3... * 10^(exp10 + 1).
    char mant[32];
    int nMant = 0;
    const char *q = p;
    for (; q < end && *q != 'e'; ++q)
        if (*q >= '0' && *q <= '9')
            mant[nMant++] = *q;
    const int exp10 = std::atoi(q + 1);
    const int intDigits = exp10 + 1; // digits before the decimal point (may be <= 0)

    // Digit at position k of the fixed notation: k counts from the first integer digit.
    const int nInt = intDigits > 0 ? intDigits : 1;
    const int total = nInt + decimals; // digits kept
    // Working buffer of kept digits with a spare slot in front for the carry.
    char digits[400];
    if (total + 1 > int(sizeof digits)) {
        out[0] = '0';
        return 1;
    }
    auto mantissaAt = [&](int fixedPos) -> char {
        // fixedPos 0 is the first digit of the nInt integer digits.
        const int idx = fixedPos - (nInt - intDigits);
        return (idx >= 0 && idx < nMant) ? mant[idx] : '0';
    };
    digits[0] = '0';
    for (int k = 0; k < total; ++k)
        digits[k + 1] = mantissaAt(k);
    if (mantissaAt(total) >= '5') {
        int k = total;
        while (digits[k] == '9') {
            digits[k] = '0';
            --k;
        }
        ++digits[k];
    }
    const char *kept = digits[0] == '0' ? digits + 1 : digits;
    const int keptInt = digits[0] == '0' ? nInt : nInt + 1;
    bool allZero = true;
    for (int k = 0; k <= total; ++k)
        if (digits[k] != '0') {
            allZero = false;
            break;
        }

    int n = 0;
    if (negative && !allZero)
        out[n++] = '-';
    for (int k = 0; k < keptInt; ++k)
        out[n++] = kept[k];
    if (decimals > 0) {
        out[n++] = ',';
        for (int k = 0; k < decimals; ++k)
            out[n++] = kept[keptInt + k];
    }
    return n;
}

inline bool parSubstituto(QStringView s, qsizetype i)
{
    return s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate();
}

// Where the first `n` characters of s end (a UTF-16 index) and how many characters that is (fewer
// than n when s is shorter). A character outside the BMP is two UTF-16 units and one character.
qsizetype fimDosCaracteres(QStringView s, int n, int *contados)
{
    qsizetype i = 0;
    int c = 0;
    while (i < s.size() && c < n) {
        i += parSubstituto(s, i) ? 2 : 1;
        ++c;
    }
    *contados = c;
    return i;
}

bool wildcardMatch(QStringView name, QStringView mask)
{
    // Iterative '*'/'?' matcher, case-insensitive like the file names of the suite's home system.
    qsizetype n = 0, m = 0, starM = -1, starN = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            starM = m++;
            starN = n;
        } else if (m < mask.size()
                   && (mask[m] == u'?' || mask[m].toCaseFolded() == name[n].toCaseFolded())) {
            ++m;
            ++n;
        } else if (starM >= 0) {
            m = starM + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

} // namespace

// ---- Fixed-width fields ----

int TAMANHO_TEXTO(QStringView s)
{
    int c = 0;
    for (qsizetype i = 0; i < s.size(); ++c)
        i += parSubstituto(s, i) ? 2 : 1;
    return c;
}

QString ESQUERDA(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    int contados;
    const qsizetype fim = fimDosCaracteres(s, n, &contados);
    return fim < s.size() ? s.left(fim) : s;
}

namespace {

// `s` cut to n characters, or filled to n with blanks on the side asked.
QString completa(int n, const QString &s, bool brancosADireita)
{
    if (n <= 0)
        return QString();
    int contados;
    const qsizetype fim = fimDosCaracteres(s, n, &contados);
    if (fim < s.size())
        return s.left(fim);
    if (contados == n)
        return s;
    const QString brancos(n - contados, u' ');
    return brancosADireita ? s + brancos : brancos + s;
}

} // namespace

QString COMPLETA_DIREITA(int n, const QString &s)
{
    return completa(n, s, true);
}

void ACRESCENTA_DIREITA(QString &destino, int n, QStringView s)
{
    if (n <= 0)
        return;
    int contados;
    const qsizetype fim = fimDosCaracteres(s, n, &contados);
    destino.append(s.first(fim));
    if (contados < n)
        destino.resize(destino.size() + (n - contados), u' ');
}

QString COMPLETA_ESQUERDA(int n, const QString &s)
{
    return completa(n, s, false);
}

QString NUMERO_ESQUERDA(const QString &s, int n)
{
    return COMPLETA_ESQUERDA(n, SO_NUMEROS(s));
}

QString ZEROS_ESQUERDA(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    QString d = SO_NUMEROS(s);
    if (d.size() >= n)
        return d.right(n);
    QString r(n - d.size(), u'0');
    r.append(d);
    return r;
}

QString VALOR_ZEROS(const QString &s, int n)
{
    QString rest;
    rest.reserve(s.size());
    for (QChar c : s)
        if (c != u'.' && c != u',' && c != u' ')
            rest.append(c);
    if (rest.startsWith(u'-'))
        return u'-' + ZEROS_ESQUERDA(rest.mid(1), n - 1);
    return ZEROS_ESQUERDA(rest, n);
}

QString FORMATA_VALOR(int decimals, double x)
{
    char buf[512];
    const int len = formatFixed(buf, x, decimals);
    return QString::fromLatin1(buf, len);
}

QString FORMATA_VALOR(int decimals, const Decimal &x)
{
    return x.texto(qMax(0, decimals));
}

QString ZEROS_INTEIRO(qint64 i, int n)
{
    const QString t = QString::number(i);
    if (t.size() >= n)
        return DIREITA(t, n);
    QString r(n - t.size(), u'0');
    r.append(t);
    return r;
}

QString ALINHA_DIREITA(const QString &s, int n)
{
    const int tamanho = TAMANHO_TEXTO(s);
    if (tamanho >= n)
        return DIREITA(s, n);
    QString r(n - tamanho, u' ');
    r.append(s);
    return r;
}

QString DIREITA(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    // From the end: a low surrogate and the high one before it are one character.
    qsizetype i = s.size();
    for (int c = 0; c < n && i > 0; ++c)
        i -= (i >= 2 && s[i - 1].isLowSurrogate() && s[i - 2].isHighSurrogate()) ? 2 : 1;
    return i > 0 ? s.mid(i) : s;
}

QString REPETE(int n, QChar c)
{
    return n > 0 ? QString(n, c) : QString();
}

QString ESPACOS(int n)
{
    return REPETE(n, u' ');
}

// ---- Text cleaning ----

QString LIMPA_TEXTO(const QString &s)
{
    // One pass does steps 1 to 9: removed characters never reach the blank counter, so blanks
    // that a removal brings together form one run, which then keeps ceil(k/2) of its k blanks.
    QString out;
    out.reserve(s.size());
    int blanks = 0;
    auto flushBlanks = [&] {
        for (int k = 0; k < (blanks + 1) / 2; ++k)
            out.append(u' ');
        blanks = 0;
    };
    for (QChar c : s) {
        switch (c.unicode()) {
        case u'\'':
        case u'"':
        case u'\\':
        case u'/':
        case u'\r':
        case u'-':
            continue;
        case u' ':
            ++blanks;
            continue;
        default:
            break;
        }
        if (blanks)
            flushBlanks();
        out.append(asciiUpper(plainLetter(c)));
    }
    if (blanks)
        flushBlanks();

    qsizetype b = 0, e = out.size();
    while (b < e && out[b].unicode() <= 32)
        ++b;
    while (e > b && out[e - 1].unicode() <= 32)
        --e;
    if (b == 0 && e == out.size())
        return out;
    return out.mid(b, e - b);
}

QString TIRA_ACENTOS(const QString &s)
{
    QString out(s);
    QChar *d = nullptr;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar p = plainLetter(s[i]);
        if (p != s[i]) {
            if (!d)
                d = out.data();
            d[i] = p;
        }
    }
    return out;
}

QString TIRA_QUEBRAS(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (c != u'\r' && c != u'\n')
            out.append(c);
    return out;
}

QString TIRA_ESPACOS(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (c != u' ')
            out.append(c);
    return out;
}

QString MAIUSCULAS(const QString &s)
{
    QString out(s);
    QChar *d = nullptr;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar u = asciiUpper(s[i]);
        if (u != s[i]) {
            if (!d)
                d = out.data();
            d[i] = u;
        }
    }
    return out;
}

QString SO_NUMEROS(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (isDigit(c))
            out.append(c);
    return out;
}

QString FILTRA_NUMEROS(const QString &s)
{
    return SO_NUMEROS(s);
}

QString SO_LETRAS_NUMEROS(const QString &s)
{
    QString out;
    out.reserve(s.size());
    for (QChar c : s)
        if (isDigit(c) || isAsciiLetter(c))
            out.append(c);
    return out;
}

bool TEXTO_VAZIO(const QString &s)
{
    for (QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

// ---- Dates ----

bool DATA_VAZIA(const QDate &d)
{
    return !d.isValid() || d == QDate(1899, 12, 30);
}

QString DATA_DDMMAAAA(const QDate &d)
{
    if (DATA_VAZIA(d))
        return QString();
    const int day = d.day(), month = d.month(), year = d.year();
    if (year < 0 || year > 9999)
        return QString::asprintf("%02d%02d%d", day, month, year);
    const char16_t txt[8] = {
        char16_t(u'0' + day / 10),          char16_t(u'0' + day % 10),
        char16_t(u'0' + month / 10),        char16_t(u'0' + month % 10),
        char16_t(u'0' + year / 1000),       char16_t(u'0' + year / 100 % 10),
        char16_t(u'0' + year / 10 % 10),    char16_t(u'0' + year % 10),
    };
    return QString(reinterpret_cast<const QChar *>(txt), 8);
}

bool DATA_VALIDA(const QDate &d)
{
    return !DATA_VAZIA(d);
}

int ULTIMO_DIA(int month, int year)
{
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        return 31;
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return ((year % 4 == 0 && year % 100 != 0) || year % 400 == 0) ? 29 : 28;
    default:
        return 0;
    }
}

QString NOME_MES(const QString &month)
{
    static const char16_t *const names[12] = {
        u"Janeiro", u"Fevereiro", u"Março",    u"Abril",   u"Maio",     u"Junho",
        u"Julho",   u"Agosto",    u"Setembro", u"Outubro", u"Novembro", u"Dezembro",
    };
    const QString t = month.trimmed();
    if (t.isEmpty() || t.size() > 4)
        return QString();
    int m = 0;
    for (QChar c : t) {
        if (!isDigit(c))
            return QString();
        m = m * 10 + (c.unicode() - u'0');
    }
    if (m < 1 || m > 12)
        return QString();
    return QString::fromUtf16(names[m - 1]);
}

int DIAS_MES(const QString &dateText)
{
    QString t = dateText;
    if (t.count(u'/') == 1)
        t.prepend(u"01/"_s);
    const qsizetype slash = t.indexOf(u'/');
    const QStringView month = QStringView(t).mid(slash + 1, 2);
    if (month == u"02") {
        const QStringView yy = QStringView(t).right(2);
        if (yy.size() == 2 && isDigit(yy[0]) && isDigit(yy[1]) && twoDigits(yy, 0) % 4 == 0)
            return 29;
        return 28;
    }
    if (month == u"04" || month == u"06" || month == u"09" || month == u"11")
        return 30;
    return 31;
}

bool VALIDA_ANO(const QString &year)
{
    // Two digits are read as 19yy above 50 and 20yy otherwise; either way they are a year.
    int digits = 0;
    for (QChar c : year) {
        if (c == u' ')
            continue;
        if (!isDigit(c))
            return false;
        ++digits;
    }
    return digits == 4 || digits == 2;
}

bool VALIDA_DATA_TEXTO(const QString &s)
{
    if (s == u"  /  /    " || s == u"__/__/____")
        return true;
    const QString d = SO_NUMEROS(s);
    if (d.size() != 8)
        return false;
    const int day = twoDigits(d, 0);
    const int month = twoDigits(d, 2);
    const int year = twoDigits(d, 4) * 100 + twoDigits(d, 6);
    int last;
    switch (month) {
    case 1: case 3: case 5: case 7: case 8: case 10: case 12:
        last = 31;
        break;
    case 4: case 6: case 9: case 11:
        last = 30;
        break;
    case 2:
        last = year % 4 == 0 ? 29 : 28;
        break;
    default:
        return false;
    }
    return day >= 1 && day <= last;
}

QString NORMALIZA_DATA_TEXTO(const QString &s)
{
    const QString d = SO_NUMEROS(s);
    auto century = [](QStringView yy) { return twoDigits(yy, 0) < 30 ? u"20"_s : u"19"_s; };
    switch (d.size()) {
    case 4:
        return d.left(2) + u'/' + century(QStringView(d).mid(2, 2)) + d.mid(2, 2);
    case 6:
        return d.left(2) + u'/' + d.mid(2, 2) + u'/' + century(QStringView(d).mid(4, 2))
            + d.mid(4, 2);
    case 8:
        return d.left(2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4);
    default:
        if (s.startsWith(u"__/__") || s.startsWith(u"  /  "))
            return s;
        return QString();
    }
}

// ---- Documents ----

namespace {

bool allDigits(const QString &s, qsizetype n)
{
    if (s.size() != n)
        return false;
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

int checkDigit(int sum)
{
    const int c = 11 - sum % 11;
    return c >= 10 ? 0 : c;
}

int countDigits(const QString &s)
{
    int n = 0;
    for (QChar c : s)
        if (isDigit(c))
            ++n;
    return n;
}

} // namespace

bool VALIDA_CPF(const QString &digits11)
{
    if (!allDigits(digits11, 11))
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i)
        d[i] = digits11[i].unicode() - u'0';
    int s1 = 0;
    for (int i = 0; i < 9; ++i)
        s1 += (10 - i) * d[i];
    const int c1 = checkDigit(s1);
    int s2 = 2 * c1;
    for (int i = 0; i < 9; ++i)
        s2 += (11 - i) * d[i];
    const int c2 = checkDigit(s2);
    return c1 == d[9] && c2 == d[10];
}

bool VALIDA_CNPJ(const QString &digits14)
{
    if (!allDigits(digits14, 14))
        return false;
    static constexpr int w1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static constexpr int w2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int d[14];
    for (int i = 0; i < 14; ++i)
        d[i] = digits14[i].unicode() - u'0';
    int s1 = 0;
    for (int i = 0; i < 12; ++i)
        s1 += w1[i] * d[i];
    const int c1 = checkDigit(s1);
    int s2 = w2[12] * c1;
    for (int i = 0; i < 12; ++i)
        s2 += w2[i] * d[i];
    const int c2 = checkDigit(s2);
    return c1 == d[12] && c2 == d[13];
}

bool VALIDA_CPF_CNPJ(const QString &s)
{
    const QString d = SO_NUMEROS(s);
    if (d.size() == 11)
        return VALIDA_CPF(d);
    if (d.size() == 14)
        return VALIDA_CNPJ(d);
    return false;
}

bool documentoValido(const QString &s)
{
    const QString d = SO_NUMEROS(s);
    return VALIDA_CPF_CNPJ(d) && d.count(d.front()) != d.size();
}

QString ESCOLHE_POR_DOCUMENTO(const QString &document, const QString &a, const QString &b)
{
    return countDigits(document) == 14 ? b : a;
}

// ---- Accounts ----

QString CLASSE_CONTA(const QString &account)
{
    // Codes may come with or without the dots of the chart's mask; only the digits count.
    char lead[5] = {};
    int n = 0;
    for (QChar c : account) {
        if (!isDigit(c))
            continue;
        lead[n++] = char(c.unicode());
        if (n == 4)
            break;
    }
    const std::string_view v(lead, n);
    auto starts = [&](std::string_view p) { return v.substr(0, p.size()) == p; };
    if (starts("311") || starts("3121"))
        return u"1"_s;
    for (std::string_view p : {"1111", "1112", "153", "1411", "1412", "2211", "2212", "4111",
                               "4112", "162"})
        if (starts(p))
            return u"3"_s;
    for (std::string_view p : {"121", "163", "151", "152"})
        if (starts(p))
            return u"2"_s;
    return u"9"_s;
}

// ---- Numbers shown to people ----

namespace {

int decimaisDaMascara(const QString &mask)
{
    const qsizetype comma = mask.indexOf(u',');
    return comma < 0 ? 0 : int(mask.size() - comma - 1);
}

// `value` is the number already rounded to the mask's decimals, as FORMATA_VALOR writes it.
QString aplicaMascara(const QString &mask, const QString &value)
{
    const qsizetype comma = mask.indexOf(u',');
    const QStringView maskInt = comma < 0 ? QStringView(mask) : QStringView(mask).left(comma);

    const qsizetype vComma = value.indexOf(u',');
    const QStringView valueInt = vComma < 0 ? QStringView(value) : QStringView(value).left(vComma);

    // The sign is grouped like a digit, so a full leading group leaves "-." behind; that pair
    // becomes " -" below.
    QString grouped;
    grouped.reserve(valueInt.size() + maskInt.size());
    qsizetype m = maskInt.size() - 1;
    for (qsizetype i = valueInt.size() - 1; i >= 0; --i) {
        if (m >= 0 && maskInt[m] == u'.') {
            grouped.append(u'.');
            --m;
        }
        grouped.append(valueInt[i]);
        --m;
    }
    std::reverse(grouped.begin(), grouped.end());
    if (grouped.startsWith(u"-."))
        grouped.replace(0, 2, u" -"_s);
    if (vComma >= 0)
        grouped.append(QStringView(value).mid(vComma));
    if (grouped.size() < mask.size())
        grouped.prepend(QString(mask.size() - grouped.size(), u' '));
    return grouped;
}

} // namespace

QString FORMATA_MASCARA(const QString &mask, double x)
{
    return aplicaMascara(mask, FORMATA_VALOR(decimaisDaMascara(mask), x));
}

QString FORMATA_MASCARA(const QString &mask, const Decimal &x)
{
    return aplicaMascara(mask, FORMATA_VALOR(decimaisDaMascara(mask), x));
}

// ---- SQL and files ----

namespace {

// The patterns of a search box: one per ";"-separated piece, upper case, the first matching at the
// start and the others anywhere.
QStringList padroesLike(const QString &words)
{
    const QStringList pieces = words.split(u';');
    QStringList out;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        QStringView piece = pieces[i];
        if (i + 1 < pieces.size()) {
            while (!piece.isEmpty() && piece.front() == u' ')
                piece = piece.mid(1);
            while (!piece.isEmpty() && piece.back() == u' ')
                piece.chop(1);
        }
        out << (i > 0 ? u"%"_s : QString()) + piece.toString().toUpper() + u'%';
    }
    return out;
}

} // namespace

QString FILTRO_LIKE(const QString &column, const QString &words)
{
    QString out;
    const QStringList padroes = padroesLike(words);
    for (qsizetype i = 0; i < padroes.size(); ++i) {
        QString pattern = padroes[i];
        pattern.replace(u'\'', u"''"_s);
        if (i > 0)
            out += u" AND "_s;
        out += u" (Upper("_s + column + u") like '"_s + pattern + u"')"_s;
    }
    return out;
}

QString FILTRO_LIKE_PARAMETROS(const QString &column, const QString &words, QVariantList &params)
{
    QString out;
    const QStringList padroes = padroesLike(words);
    for (qsizetype i = 0; i < padroes.size(); ++i) {
        if (i > 0)
            out += u" AND "_s;
        // Typed apart from the column: a pattern may be longer than the column's width.
        out += u" (Upper("_s + column + u") like CAST(? AS VARCHAR(1024)))"_s;
        params << padroes[i];
    }
    return out;
}

void APAGA_ARQUIVOS(const QString &pathWithMask)
{
    qsizetype sep = pathWithMask.lastIndexOf(u'/');
    sep = std::max(sep, pathWithMask.lastIndexOf(u'\\'));
    const QString folder = sep < 0 ? u"."_s : pathWithMask.left(sep == 0 ? 1 : sep);
    const QString mask = pathWithMask.mid(sep + 1);
    QDir dir(folder);
    const QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString &name : names)
        if (wildcardMatch(name, mask))
            QFile::remove(dir.filePath(name));
}
