// The record layouts of the court files that carry records, held as data in this one place: for
// each file its line width and, for every field, where it starts, how wide it is and what kind of
// value it holds. The validator, the control totals and the tests all read this table.
#pragma once

#include <QString>
#include <QVector>

enum class TipoCampo {
    Numerico,      // digits right-aligned in blanks (all blanks when there is no value)
    Digitos,       // digits left-aligned, blanks after
    Texto,         // text and codes: any printable characters
    Brancos,       // blanks only
    Constante,     // a fixed value
    Data,          // ddmmyyyy, or eight blanks when there is no date
    Valor,         // amount with two implied decimals, zero-filled, a leading minus when negative
    ValorOuVazio,  // an amount, or "0" followed by blanks when the amount is missing
    Competencia,   // yyyymm (blanks when there is no date to take it from)
};

// What some fields stand for, so that the checks between files find them in any layout.
enum class Papel { Nenhum, UnidadeGestora, Empenho, AnoEmpenho, Licitacao };

struct CampoLayout {
    CampoLayout() = default;
    CampoLayout(int i, int w, TipoCampo t, QString n, QString k = QString(), Papel p = Papel::Nenhum)
        : inicio(i), largura(w), tipo(t), nome(std::move(n)), constante(std::move(k)), papel(p) {}

    int inicio = 1;   // first column, counting from 1
    int largura = 0;
    TipoCampo tipo = TipoCampo::Texto;
    QString nome;
    QString constante;  // the value of a Constante field
    Papel papel = Papel::Nenhum;
};

struct LayoutArquivo {
    QString arquivo;  // upper-case file name, "EMPENHO.TXT"
    int largura = 0;  // characters of a line, without the CR LF
    QVector<CampoLayout> campos;
    QVector<int> chave;        // numbers (from 1) of the fields that identify a record
    bool chaveUnica = false;   // a repeated key is blocking; otherwise it is an alert

    // Index of the first field with that role, or -1.
    int campo(Papel papel) const;
    // The text of field `i` (index from 0) in a line; what the line holds when it is short.
    QString valor(const QString &linha, int i) const;
    // The key of a line as the file shows it: its key fields, trimmed, joined by "/".
    QString chaveDaLinha(const QString &linha) const;
    // The key by which two lines are the same record: numbers compared as numbers ("0068" is 68).
    QString chaveComparavel(const QString &linha) const;
};

// What a field must hold beyond its kind, where the file's statement makes it so: the records of a
// month's file carry that month, its management unit and documents the court can accept.
enum class Exigencia {
    Obrigatorio,       // never blank
    DataDoMes,         // a date inside the folder's month: the file selects its rows by it
    CompetenciaDoMes,  // the folder's yyyymm
    AnoDoMes,          // the folder's year
    AnoAteOMes,        // a year from 1900 up to the folder's year (a commitment of this or an earlier exercise)
    DocumentoInformado,  // a valid CPF or CNPJ that the run took from the user and checked
    Documento,         // a valid CPF (11 digits) or CNPJ (14 digits) from the suite's registers, which the
                       // file's statement writes as it finds it (and logs when invalid)
};

struct ExigenciaCampo {
    int campo;  // field number, from 1
    Exigencia exigencia;
};

const QVector<LayoutArquivo> &layoutsSigfis();
// The demands on the fields of a file (upper-case name, "LIQEMP.TXT"); empty when it has none.
QVector<ExigenciaCampo> exigenciasDoArquivo(const QString &arquivo);
// A number field's value as a number: blanks and leading zeros dropped ("0000000068" and "68" are
// one commitment). Text that is not only digits comes back trimmed.
QString numeroNormalizado(const QString &valor);
// The layout of a file name without regard to case or folder; nullptr when the file has none.
const LayoutArquivo *layoutDoArquivo(const QString &nomeArquivo);
QString nomeTipoCampo(TipoCampo t);
