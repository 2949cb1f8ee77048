// A court file read for showing, as the court reads it: its lines decoded from Windows-1252, each
// record split into fields by the layout table, and the validator's findings placed on their record
// and field. `sigfis mostrar` and the "Visualizar Arquivo" window both stand on it.
#pragma once

#include "validation/record_fields.h"
#include "validation/validator.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

class RegistrosDoArquivo {
public:
    // Reads the file and validates it together with the other court files of its folder, so that
    // the links between files are checked too; every finding is kept. Throws SigfisError when the
    // file cannot be read or its name has no layout.
    static RegistrosDoArquivo abre(const QString &caminho, Validador validador = Validador());
    // The same from bytes already read, validated alone (no links between files).
    static RegistrosDoArquivo deBytes(const QString &nome, const QByteArray &bytes);

    const QString &caminho() const { return m_caminho; }
    QString nome() const;
    const LayoutArquivo &layout() const { return *m_layout; }
    int registros() const { return int(m_linhas.size()); }
    // Records are numbered from 0 here; the line number the court and the validator give is i + 1.
    const QString &linha(int i) const { return m_linhas.at(i); }
    QVector<CampoDoRegistro> campos(int i) const { return separaRegistro(*m_layout, m_linhas.at(i)); }
    QString chave(int i) const;

    // Findings on record i, in the validator's order.
    QVector<Achado> achados(int i) const { return m_porLinha.value(i + 1); }
    // Findings about the whole file (no line).
    const QVector<Achado> &achadosDoArquivo() const { return m_doArquivo; }
    // Index of the field a finding sits in; -1 when it is about the whole record.
    int campoDoAchado(const Achado &a) const;
    bool temAchado(int i) const { return m_porLinha.contains(i + 1); }
    bool temImpeditivo(int i) const;
    // Records with a finding, in file order.
    QVector<int> comAchados() const;

    // Whether a field holds the text searched: its raw text or value read, without regard to case;
    // numbers and documents also without their punctuation and leading zeros; texts also in part.
    static bool campoContem(const CampoDoRegistro &campo, const QString &procurado);
    // Records where some field holds the text, in file order.
    QVector<int> procura(const QString &texto) const;
    // Records of a key: the whole key ("0123/45/2013") or one of its fields; any field when the
    // layout names no key.
    QVector<int> porChave(const QString &valor) const;

    // Record i field by field, as text: number, name, positions, kind, value read, raw text between
    // brackets and, under each field, the findings on it.
    QString texto(int i) const;

private:
    QString m_caminho;
    const LayoutArquivo *m_layout = nullptr;
    QStringList m_linhas;
    QHash<int, QVector<Achado>> m_porLinha;
    QVector<Achado> m_doArquivo;

    void distribui(const QVector<Achado> &achados);
};

// The lines of a file's bytes as the validator numbers them: split at LF, CR before it dropped,
// a UTF-8 byte-order mark ignored, decoded from Windows-1252.
QStringList linhasDoArquivo(const QByteArray &bytes);
// The validator a viewer of records uses: its link checks read the exercise's archive when the
// settings name one; a file from elsewhere is still shown, with the checks of the file itself.
Validador validadorDoExercicio();
// One finding as a line of text: "impeditivo CAMPO-VALOR: mensagem".
QString textoDoAchado(const Achado &a);
