// libFuzzer target: the reader of the binary data-packet form (the chart relationship list, the
// signature store, any court table the suite saved without XML). Any bytes either read or fail
// with DataPacketError; whatever was read is written back in binary form, which reads again to
// the same table and, written once, is stable; the XML form of it is written too.
#include "common/data_packet.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    DataPacket p;
    try {
        p = DataPacket::parseBinary(bytes, QStringLiteral("entrada.cds"));
    } catch (const DataPacketError &) {
        return 0;
    }
    QByteArray escrito;
    DataPacket relido;
    try {
        escrito = p.toBinary();
        relido = DataPacket::parse(escrito, QStringLiteral("escrito.cds"));
    } catch (const DataPacketError &) {
        std::abort();  // a table that was read must be saved in a form that reads again
    }
    if (relido.fields().size() != p.fields().size() || relido.rowCount() != p.rowCount())
        std::abort();
    if (relido.toBinary() != escrito)
        std::abort();
    (void)p.toXml();
    return 0;
}
