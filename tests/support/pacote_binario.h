// Binary data-packet files put together by hand, byte by byte, as the suite's client datasets
// save them: the signature, three Int32 (1, 18, 3) around the field and record counts, the header
// size, one descriptor per field (name, size, type, attributes, properties), no dataset
// properties, then per record a status byte, two status bits per field and the values. Written
// apart from the program's own writer so that the tests read a file it did not make.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace pacote_binario {

inline void poe(QByteArray &b, quint64 v, int bytes)
{
    for (int i = 0; i < bytes; ++i, v >>= 8)
        b.append(char(v & 0xFF));
}

// A text field of up to 255 characters: FieldSize 1 (length prefix), type 9 | 0x40 (varying
// multi-byte string), property WIDTH.
inline QByteArray campoTexto(const QByteArray &nome, int largura)
{
    QByteArray b;
    b.append(char(nome.size()));
    b.append(nome);
    poe(b, 1, 2);
    poe(b, 0x49, 2);
    poe(b, 0, 2);
    poe(b, 1, 2);
    b.append(char(5));
    b.append("WIDTH");
    poe(b, 2, 2);
    poe(b, 2, 2);
    poe(b, quint64(largura), 2);
    return b;
}

// A boolean (type 3) of 2 bytes.
inline QByteArray campoLogico(const QByteArray &nome)
{
    QByteArray b;
    b.append(char(nome.size()));
    b.append(nome);
    poe(b, 2, 2);
    poe(b, 3, 2);
    poe(b, 0, 4);
    return b;
}

// A signed integer (type 1) of 4 bytes.
inline QByteArray campoInteiro(const QByteArray &nome)
{
    QByteArray b;
    b.append(char(nome.size()));
    b.append(nome);
    poe(b, 4, 2);
    poe(b, 1, 2);
    poe(b, 0, 4);
    return b;
}

// Values as a record stores them: a text is its length and its Windows-1252 bytes (Latin-1 for
// the Portuguese letters used here).
inline QByteArray texto(const QString &s)
{
    const QByteArray t = s.toLatin1();
    return char(t.size()) + t;
}
inline QByteArray logico(bool v)
{
    return v ? QByteArray("\xFF\xFF", 2) : QByteArray(2, '\0');
}
inline QByteArray inteiro(qint32 v)
{
    QByteArray b;
    poe(b, quint32(v), 4);
    return b;
}

// The whole file: fields (descriptors) and records; each record's values are given in field order
// and a record has no NULL.
inline QByteArray pacote(const QVector<QByteArray> &campos, const QVector<QVector<QByteArray>> &registros)
{
    QByteArray cabecalho("\x96\x19\xE0\xBD", 4);
    poe(cabecalho, 1, 4);
    poe(cabecalho, 18, 4);
    poe(cabecalho, quint64(campos.size()), 2);
    poe(cabecalho, quint64(registros.size()), 4);
    poe(cabecalho, 3, 4);
    QByteArray descritores;
    for (const QByteArray &c : campos)
        descritores += c;
    poe(descritores, 0, 2);  // dataset properties
    poe(cabecalho, quint64(cabecalho.size() + 2 + descritores.size()), 2);
    QByteArray out = cabecalho + descritores;
    const int bitsDeEstado = (int(campos.size()) * 2 + 7) / 8;
    for (const QVector<QByteArray> &r : registros) {
        out.append(char(0));
        out.append(QByteArray(bitsDeEstado, '\0'));
        for (const QByteArray &v : r)
            out += v;
    }
    return out;
}

}  // namespace pacote_binario
