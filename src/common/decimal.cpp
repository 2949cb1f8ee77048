#include "common/decimal.h"

#include "common/sigfis_error.h"

#include <QDate>
#include <QtNumeric>

#include <charconv>
#include <cmath>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kPot10[19] = {1LL,
                               10LL,
                               100LL,
                               1000LL,
                               10000LL,
                               100000LL,
                               1000000LL,
                               10000000LL,
                               100000000LL,
                               1000000000LL,
                               10000000000LL,
                               100000000000LL,
                               1000000000000LL,
                               10000000000000LL,
                               100000000000000LL,
                               1000000000000000LL,
                               10000000000000000LL,
                               100000000000000000LL,
                               1000000000000000000LL};

[[noreturn]] void foraDoAlcance()
{
    throw SigfisError(u"Valor fora do alcance dos cálculos do sistema (mais de 18 dígitos)."_s);
}

quint64 absoluto(qint64 n)
{
    return n < 0 ? quint64(0) - quint64(n) : quint64(n);
}

// Text without trailing decimal zeros, decimal point: what a double's text looked like, for the
// places that read a number column as text.
QString textoCurto(const Decimal &d)
{
    QString t = d.texto(d.escala());
    if (d.escala() > 0) {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u','))
            t.chop(1);
        t.replace(u',', u'.');
    }
    return t;
}

const bool kConversoes = [] {
    QMetaType::registerConverter<Decimal, double>(&Decimal::toDouble);
    QMetaType::registerConverter<Decimal, QString>(&textoCurto);
    QMetaType::registerConverter<Decimal, qlonglong>([](const Decimal &d) { return qlonglong(d.arredondado(0).unidades()); });
    QMetaType::registerConverter<Decimal, int>([](const Decimal &d) { return int(d.arredondado(0).unidades()); });
    return true;
}();

} // namespace

Decimal::Decimal(qint64 unidades, int escala) : m_unidades(unidades), m_escala(escala)
{
    (void)kConversoes;
    if (escala < 0 || escala > EscalaMaxima)
        foraDoAlcance();
}

Decimal Decimal::deDouble(double x)
{
    if (!std::isfinite(x) || x == 0)
        return Decimal();
    char sci[64];
    auto r = std::to_chars(sci, sci + sizeof sci - 1, x, std::chars_format::scientific, 14);
    *r.ptr = '\0';
    // d.ddddddddddddddde±X: fifteen digits and the exponent of the first one.
    const char *p = sci;
    const bool negativo = *p == '-';
    if (negativo)
        ++p;
    qint64 digitos = 0;
    int n = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') {
            digitos = digitos * 10 + (*p - '0');
            ++n;
        }
    const int expoente = std::atoi(p + 1);
    int escala = (n - 1) - expoente;  // value = digitos * 10^-escala
    if (escala < 0) {
        if (-escala > 18 || qMulOverflow(digitos, kPot10[-escala], &digitos))
            foraDoAlcance();
        escala = 0;
    }
    // Beyond the largest scale: rounded there, half away from zero.
    while (escala > EscalaMaxima) {
        const int corte = qMin(escala - EscalaMaxima, 18);
        const qint64 p10 = kPot10[corte];
        const qint64 resto = digitos % p10;
        digitos = digitos / p10 + (resto * 2 >= p10 ? 1 : 0);
        escala -= corte;
    }
    while (escala > 0 && digitos % 10 == 0) {
        digitos /= 10;
        --escala;
    }
    return Decimal(negativo ? -digitos : digitos, escala);
}

std::optional<Decimal> Decimal::deTexto(QStringView s)
{
    s = s.trimmed();
    bool negativo = false;
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        negativo = s.front() == u'-';
        s = s.mid(1).trimmed();
    }
    if (s.isEmpty())
        return std::nullopt;
    // The decimal separator is the last "," or, without a comma, a single ".".
    qsizetype separador = s.lastIndexOf(u',');
    if (separador < 0 && s.count(u'.') == 1)
        separador = s.indexOf(u'.');
    qint64 unidades = 0;
    int escala = 0;
    bool algum = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (i == separador)
            continue;
        if (c == u'.' && (separador < 0 || i < separador))
            continue;  // thousands
        if (c < u'0' || c > u'9')
            return std::nullopt;
        algum = true;
        if (separador >= 0 && i > separador) {
            if (escala == EscalaMaxima)
                return std::nullopt;
            ++escala;
        }
        if (qMulOverflow(unidades, qint64(10), &unidades) || qAddOverflow(unidades, qint64(c.unicode() - u'0'), &unidades))
            return std::nullopt;
    }
    if (!algum)
        return std::nullopt;
    return Decimal(negativo ? -unidades : unidades, escala);
}

Decimal Decimal::naEscala(int escala) const
{
    if (escala <= m_escala)
        return *this;
    qint64 u;
    if (escala > EscalaMaxima || qMulOverflow(m_unidades, kPot10[escala - m_escala], &u))
        foraDoAlcance();
    return Decimal(u, escala);
}

Decimal Decimal::arredondado(int casas) const
{
    casas = qBound(0, casas, EscalaMaxima);
    if (casas >= m_escala)
        return naEscala(casas);
    const qint64 p10 = kPot10[m_escala - casas];
    const qint64 q = m_unidades / p10;
    const quint64 resto = absoluto(m_unidades % p10);
    const bool sobe = resto >= quint64(p10) - resto;  // resto * 2 >= p10, without overflow
    return Decimal(sobe ? q + sinal() : q, casas);
}

QString Decimal::texto(int casas) const
{
    const Decimal r = arredondado(casas);
    const quint64 a = absoluto(r.m_unidades);
    const quint64 p10 = quint64(kPot10[r.m_escala]);
    QString out;
    if (r.m_unidades < 0)
        out += u'-';
    out += QString::number(a / p10);
    if (r.m_escala > 0)
        out += u',' + QString::number(a % p10).rightJustified(r.m_escala, u'0');
    return out;
}

int Decimal::digitosInteiros() const
{
    quint64 inteiro = absoluto(m_unidades) / quint64(kPot10[m_escala]);
    int n = 1;
    while (inteiro >= 10) {
        inteiro /= 10;
        ++n;
    }
    return n;
}

double Decimal::toDouble() const
{
    // Through the text, so the double is the nearest one to the decimal value.
    const QByteArray t = QByteArray::number(m_unidades) + "e-" + QByteArray::number(m_escala);
    return t.toDouble();
}

Decimal Decimal::operator-() const
{
    qint64 u;
    if (qSubOverflow(qint64(0), m_unidades, &u))
        foraDoAlcance();
    return Decimal(u, m_escala);
}

Decimal &Decimal::operator+=(const Decimal &o)
{
    const int escala = qMax(m_escala, o.m_escala);
    const Decimal a = naEscala(escala), b = o.naEscala(escala);
    qint64 u;
    if (qAddOverflow(a.m_unidades, b.m_unidades, &u))
        foraDoAlcance();
    m_unidades = u;
    m_escala = escala;
    return *this;
}

int Decimal::compara(const Decimal &a, const Decimal &b)
{
    // Integer parts first, then the fractions at the common scale (both below 10^18, so no overflow).
    const qint64 ia = a.m_unidades / kPot10[a.m_escala], ib = b.m_unidades / kPot10[b.m_escala];
    if (ia != ib)
        return ia < ib ? -1 : 1;
    const int escala = qMax(a.m_escala, b.m_escala);
    const qint64 fa = (a.m_unidades % kPot10[a.m_escala]) * kPot10[escala - a.m_escala];
    const qint64 fb = (b.m_unidades % kPot10[b.m_escala]) * kPot10[escala - b.m_escala];
    return fa < fb ? -1 : (fa > fb ? 1 : 0);
}

Decimal decimalDe(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Decimal();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::UShort:
        return Decimal::deInteiro(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return Decimal::deDouble(v.toDouble());
    case QMetaType::QString:
        return Decimal::deTexto(v.toString()).value_or(Decimal());
    default:
        break;
    }
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>();
    return Decimal();
}
