// Exact decimal amounts: an integer count of units of 10^-escala, the form a NUMERIC column holds in
// the database. Amounts travel in this form from the driver to the files, totals and reports, so
// rounding, sums and formatting work on the decimal value itself and never on a binary fraction.
#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <optional>

class Decimal {
public:
    // The largest scale held: NUMERIC columns carry at most 18 digits.
    static constexpr int EscalaMaxima = 18;

    constexpr Decimal() = default;
    // `unidades` counts 10^-escala (12345 with escala 2 is 123,45). A scale outside 0 to 18 throws.
    Decimal(qint64 unidades, int escala);
    static Decimal deInteiro(qint64 n) { return Decimal(n, 0); }
    // The decimal a double stands for, read at the 15 significant digits a double carries for sure
    // (2.6750000000000003 is 2,675). For values that did not come from an exact source: typed
    // numbers, parameter files. Not finite: zero.
    static Decimal deDouble(double x);
    // "1234.5", "-0,005", "1.234,56" (a point followed by a comma later is a thousands separator),
    // blanks around allowed; nothing when the text is not a number.
    static std::optional<Decimal> deTexto(QStringView s);

    qint64 unidades() const { return m_unidades; }
    int escala() const { return m_escala; }
    bool zero() const { return m_unidades == 0; }
    bool negativo() const { return m_unidades < 0; }
    int sinal() const { return m_unidades < 0 ? -1 : (m_unidades > 0 ? 1 : 0); }

    // Rounded to `casas` decimals, half away from zero (0,005 -> 0,01; -0,005 -> -0,01).
    Decimal arredondado(int casas) const;
    // Rounded to `casas` decimals and written "[-]inteiro[,fração]", no grouping: what FORMATA_VALOR
    // gives. A value that rounds to zero has no sign.
    QString texto(int casas) const;
    // Digits of the integer part of the absolute value (0 has one).
    int digitosInteiros() const;
    // Only where a ratio is computed: the nearest double.
    double toDouble() const;

    Decimal operator-() const;
    Decimal &operator+=(const Decimal &o);
    Decimal &operator-=(const Decimal &o) { return *this += -o; }
    friend Decimal operator+(Decimal a, const Decimal &b) { return a += b; }
    friend Decimal operator-(Decimal a, const Decimal &b) { return a -= b; }
    Decimal abs() const { return negativo() ? -*this : *this; }

    // Equal values compare equal whatever their scales (1,5 == 1,50).
    friend bool operator==(const Decimal &a, const Decimal &b) { return compara(a, b) == 0; }
    friend bool operator!=(const Decimal &a, const Decimal &b) { return compara(a, b) != 0; }
    friend bool operator<(const Decimal &a, const Decimal &b) { return compara(a, b) < 0; }
    friend bool operator>(const Decimal &a, const Decimal &b) { return compara(a, b) > 0; }
    friend bool operator<=(const Decimal &a, const Decimal &b) { return compara(a, b) <= 0; }
    friend bool operator>=(const Decimal &a, const Decimal &b) { return compara(a, b) >= 0; }

private:
    static int compara(const Decimal &a, const Decimal &b);
    // The same value at a larger scale; throws when it does not fit.
    Decimal naEscala(int escala) const;

    qint64 m_unidades = 0;
    int m_escala = 0;
};

Q_DECLARE_METATYPE(Decimal)

// The amount a database value holds: a Decimal as it is, integers exactly, a double as the decimal it
// stands for, a text when it is a number; NULL and anything else are zero.
Decimal decimalDe(const QVariant &v);
