#include "validation/zip_writer.h"

#include <QIODevice>
#include <QtEndian>
#include <array>

namespace {

const std::array<quint32, 256> &tabelaCrc()
{
    static const std::array<quint32, 256> t = [] {
        std::array<quint32, 256> r{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            r[i] = c;
        }
        return r;
    }();
    return t;
}

void poe16(QByteArray &b, quint16 v)
{
    char x[2];
    qToLittleEndian(v, x);
    b.append(x, 2);
}

void poe32(QByteArray &b, quint32 v)
{
    char x[4];
    qToLittleEndian(v, x);
    b.append(x, 4);
}

} // namespace

// The fields the local header and the central directory share, from "version needed" to the
// length of the extra field.
void ZipWriter::poeCamposComuns(QByteArray &b, const Entrada &e)
{
    poe16(b, 20);      // version needed: 2.0 (deflate)
    poe16(b, 0x0800);  // names in UTF-8
    poe16(b, e.metodo);
    poe16(b, e.hora);
    poe16(b, e.data);
    poe32(b, e.crc);
    poe32(b, e.comprimido);
    poe32(b, e.original);
    poe16(b, quint16(e.nome.size()));
    poe16(b, 0);
}

quint32 crc32(const QByteArray &dados)
{
    const auto &t = tabelaCrc();
    quint32 c = 0xFFFFFFFFu;
    for (char ch : dados)
        c = t[(c ^ uchar(ch)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

bool ZipWriter::grava(const QByteArray &b)
{
    if (m_saida.write(b) != b.size())
        return false;
    m_posicao += quint32(b.size());
    return true;
}

bool ZipWriter::adiciona(const QString &nome, const QByteArray &dados, const QDateTime &quando)
{
    // Without ZIP64 every size and offset must fit in 32 bits.
    if (quint64(dados.size()) >= 0xFFFFFFFFull || quint64(m_posicao) + quint64(dados.size()) * 2 >= 0xFFFFFFFFull)
        return false;
    Entrada e;
    e.nome = nome.toUtf8();
    e.crc = crc32(dados);
    e.original = quint32(dados.size());
    e.deslocamento = m_posicao;
    // qCompress gives a 4-byte length, then a zlib stream: 2 header bytes, the raw deflate data and
    // a 4-byte Adler-32. ZIP wants the raw deflate data alone.
    QByteArray corpo;
    const QByteArray z = qCompress(dados, 9);
    if (z.size() > 10 && z.size() - 10 < dados.size()) {
        corpo = z.mid(6, z.size() - 10);
        e.metodo = 8;
    } else {
        corpo = dados;
        e.metodo = 0;
    }
    e.comprimido = quint32(corpo.size());
    const QDate d = quando.date().year() >= 1980 ? quando.date() : QDate(1980, 1, 1);
    const QTime h = quando.time();
    e.hora = quint16((h.hour() << 11) | (h.minute() << 5) | (h.second() / 2));
    e.data = quint16(((d.year() - 1980) << 9) | (d.month() << 5) | d.day());

    QByteArray cab;
    poe32(cab, 0x04034b50u);
    poeCamposComuns(cab, e);
    cab.append(e.nome);
    if (!grava(cab) || !grava(corpo))
        return false;
    m_entradas.append(e);
    return true;
}

bool ZipWriter::fecha()
{
    const quint32 inicio = m_posicao;
    QByteArray cd;
    for (const Entrada &e : m_entradas) {
        poe32(cd, 0x02014b50u);
        // Made by Unix, version 2.0: tools then read the names as UTF-8 (bit 11) and not as an
        // MS-DOS code page, and give the files ordinary read/write permissions.
        poe16(cd, quint16((3 << 8) | 20));
        poeCamposComuns(cd, e);
        poe16(cd, 0);  // comment
        poe16(cd, 0);  // disk
        poe16(cd, 0);  // internal attributes
        poe32(cd, quint32(0100644) << 16);  // external attributes: a regular file, rw-r--r--
        poe32(cd, e.deslocamento);
        cd.append(e.nome);
    }
    QByteArray fim;
    poe32(fim, 0x06054b50u);
    poe16(fim, 0);
    poe16(fim, 0);
    poe16(fim, quint16(m_entradas.size()));
    poe16(fim, quint16(m_entradas.size()));
    poe32(fim, quint32(cd.size()));
    poe32(fim, inicio);
    poe16(fim, 0);
    return grava(cd) && grava(fim);
}
