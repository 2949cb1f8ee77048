// A court-file record split into its fields by the layout table: for each field its number,
// positions, kind, the raw text at those positions and the value it reads as (an amount
// "1.234,56", a date "31/03/2013", a competence "03/2013"). The record viewer, `sigfis mostrar` and
// the comparison of two runs all show records through this split.
#pragma once

#include "validation/layouts.h"

#include <QString>
#include <QVector>

struct CampoDoRegistro {
    int numero = 0;      // from 1, as the court numbers the fields
    CampoLayout campo;   // the field's entry in the layout table
    QString bruto;       // the text at the field's positions; shorter when the line is short
    QString lido;        // the value read; empty when the field is empty or does not fit its kind
    QString problema;    // why the raw text does not fit the field's kind; empty when it fits

    int fim() const { return campo.inicio + campo.largura - 1; }
    bool legivel() const { return problema.isEmpty(); }
    // What a reader should see: the value read, or the raw text when it does not fit its kind.
    QString exibido() const;
};

// Every field of a line, in layout order.
QVector<CampoDoRegistro> separaRegistro(const LayoutArquivo &layout, const QString &linha);
// One field's raw text read by its kind.
CampoDoRegistro leCampo(const CampoLayout &campo, int numero, const QString &bruto);
// Index (from 0) of the field holding column `coluna` (from 1); -1 past the fields.
int campoNaColuna(const LayoutArquivo &layout, int coluna);
// A record in one line, to recognise it in a list: the values shown of its fields that hold
// something other than a constant, joined by " | " and cut to `limite` characters.
QString resumoDoRegistro(const QVector<CampoDoRegistro> &campos, int limite = 90);
// "90 a 105", or "477" for a field of one position.
QString posicoesDoCampo(const CampoLayout &campo);
