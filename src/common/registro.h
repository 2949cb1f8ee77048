// A court record line built field by field in the notation of the court layouts: N, T, D, X, C, B,
// V, DT and M. Each call cuts and fills its field to the width, so the line is always the sum of
// its widths.
#pragma once

#include <QDate>
#include <QString>

class Registro {
public:
    Registro() { m_linha.reserve(600); }

    Registro &N(int w, const QString &v);                   // digits, right-aligned in blanks
    Registro &T(int w, const QString &v);                   // cleaned upper-case text
    Registro &D(int w, const QString &v);                   // digits, left-aligned
    Registro &X(int w, const QString &v);                   // as stored
    Registro &C(int w, const QString &v) { return X(w, v); }  // constant
    Registro &B(int w);                                     // blanks
    Registro &V(double v, int w = 16);                      // amount, two implied decimals
    Registro &DT(const QDate &d);                           // ddmmyyyy or blanks
    Registro &M(const QString &ano, const QString &mes);    // competence yyyymm
    Registro &campo(const QString &formatted) { m_linha += formatted; return *this; }

    const QString &linha() const { return m_linha; }
    int tamanho() const { return int(m_linha.size()); }

private:
    QString m_linha;
};
