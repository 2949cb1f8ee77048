// A small ZIP writer (PKWARE application note, no ZIP64): each entry is deflated through the zlib
// stream of qCompress, or stored when deflating does not make it smaller, with its CRC-32.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVector>

class QIODevice;

quint32 crc32(const QByteArray &dados);

class ZipWriter {
public:
    explicit ZipWriter(QIODevice &saida) : m_saida(saida) {}
    // Appends one file; false when the device refused the bytes or the entry is too large.
    bool adiciona(const QString &nome, const QByteArray &dados, const QDateTime &quando);
    // Writes the central directory; the archive is complete after it.
    bool fecha();

private:
    struct Entrada {
        QByteArray nome;
        quint16 metodo, hora, data;
        quint32 crc, comprimido, original, deslocamento;
    };
    bool grava(const QByteArray &b);
    static void poeCamposComuns(QByteArray &b, const Entrada &e);

    QIODevice &m_saida;
    QVector<Entrada> m_entradas;
    quint32 m_posicao = 0;
};
