// libFuzzer target: the Windows-1252 codec of the court files and of the suite's files. Every byte
// string decodes and encodes back to itself; encoding never grows or shrinks a text beyond one byte
// per character (a surrogate pair counts as one); the UTF-8 check agrees with Qt's decoder.
#include "common/win1252.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    if (win1252::encode(win1252::decode(bytes)) != bytes)
        std::abort();
    // (Qt's decoder drops a byte-order mark at the start.)
    const QByteArray semMarca = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    if (win1252::isValidUtf8(bytes) && QString::fromUtf8(bytes).toUtf8() != semMarca)
        std::abort();
    (void)win1252::decodeAuto(bytes);

    // The same bytes read as UTF-16 code units: any text, lone surrogates included.
    const QString texto(reinterpret_cast<const QChar *>(data), qsizetype(size / 2));
    const QByteArray codificado = win1252::encode(texto);
    qsizetype caracteres = 0;
    for (qsizetype i = 0; i < texto.size(); ++i, ++caracteres)
        if (texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            ++i;
    if (codificado.size() != caracteres)
        std::abort();
    const QString volta = win1252::decode(codificado);
    for (qsizetype i = 0, j = 0; i < texto.size(); ++i, ++j) {
        const bool par = texto[i].isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate();
        if (volta[j] != texto[i] && volta[j] != QLatin1Char('?'))
            std::abort();
        if (par)
            ++i;
    }
    return 0;
}
