// What changed between two versions of a court file, record by record: records are matched by the
// file's key fields from the layout table (a file whose layout names no key by its whole line), and
// a matched record whose line differs lists the fields that changed, old value → new value. A month
// generated again after a correction then shows exactly which commitments, payments or accounts the
// correction touched.
#pragma once

#include "validation/layouts.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct CampoAlterado {
    int numero = 0;    // from 1; 0 when only what lies past the fields changed
    QString nome;
    QString antes, depois;  // values read, or the raw text when it does not fit its kind
};

struct RegistroComparado {
    int linhaAntes = 0, linhaDepois = 0;  // from 1; 0 on the side the record is missing from
    QString chave;      // the record's key; empty in a file without key fields
    QString resumo;     // what the record holds, to recognise it
    QVector<CampoAlterado> campos;  // only for a changed record
};

struct ComparacaoArquivo {
    QString arquivo;             // the layout's file name, "EMPENHO.TXT"
    bool porChave = true;        // false: the layout names no key and whole lines were matched
    QVector<RegistroComparado> incluidos, excluidos, alterados;
    int iguais = 0;

    bool semDiferencas() const { return incluidos.isEmpty() && excluidos.isEmpty() && alterados.isEmpty(); }
    QString texto() const;
};

// The lines of two versions of one file. Records of a repeated key are paired first with an equal
// line of the other version, then in file order; what is left over was added or removed.
ComparacaoArquivo comparaRegistros(const LayoutArquivo &layout, const QStringList &antes, const QStringList &depois);

struct ComparacaoPastas {
    QVector<ComparacaoArquivo> arquivos;  // files with a difference, in the layout table's order
    QStringList iguais;                   // files present in both, with the same records
    QString texto() const;
};

// The court files (those with a layout) of two folders; a file found in one folder only has all
// its records added or removed. Throws SigfisError when a folder or a file cannot be read.
ComparacaoPastas comparaPastas(const QString &pastaAntes, const QString &pastaDepois);
