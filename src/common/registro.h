// A court record line built field by field in the notation of the court layouts: N, T, D, X, C, B,
// V, DT and M. Each call cuts and fills its field to the width, so the line is always the sum of
// its widths. An amount with more digits than its field holds is still written as the field's rule
// writes it (the last digits), and the record keeps note of it so that the run can log it.
#pragma once

#include "common/decimal.h"

#include <QDate>
#include <QString>
#include <QVector>

// An amount that did not fit its field.
struct EstouroCampo {
    int inicio = 1;   // first column of the field, counting from 1
    int largura = 0;
    Decimal valor;    // the amount, rounded to cents
};

// An amount the run wrote cut, where it went: the error log and the validator name it.
struct EstouroNoArquivo {
    QString arquivo;  // as written, "Empenho.txt"
    int linha = 0;    // from 1
    QString chave;    // the record's key
    EstouroCampo campo;
};

class Registro {
public:
    Registro() { m_linha.reserve(600); }

    Registro &N(int w, const QString &v);                   // digits, right-aligned in blanks
    Registro &T(int w, const QString &v);                   // cleaned upper-case text
    Registro &D(int w, const QString &v);                   // digits, left-aligned
    Registro &X(int w, const QString &v);                   // as stored
    Registro &C(int w, const QString &v) { return X(w, v); }  // constant
    Registro &B(int w);                                     // blanks
    Registro &V(const Decimal &v, int w = 16);              // amount, two implied decimals
    Registro &DT(const QDate &d);                           // ddmmyyyy or blanks
    Registro &M(const QString &ano, const QString &mes);    // competence yyyymm
    Registro &campo(const QString &formatted) { m_linha += formatted; return *this; }

    const QString &linha() const { return m_linha; }
    // Characters of the line (one outside the BMP counts once, as it is written as one "?").
    int tamanho() const;
    const QVector<EstouroCampo> &estouros() const { return m_estouros; }

private:
    QString m_linha;
    QVector<EstouroCampo> m_estouros;
};
