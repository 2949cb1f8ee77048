// libFuzzer target: the reader of the XML data-packet form (court tables, error log, signature
// store). Any bytes either read or fail with DataPacketError; whatever was read is written back
// in a form that reads again to the same table.
#include "common/data_packet.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    DataPacket p;
    try {
        p = DataPacket::parse(bytes, QStringLiteral("entrada.xml"));
    } catch (const DataPacketError &) {
        return 0;
    }
    const QByteArray escrito = p.toXml();
    DataPacket relido;
    try {
        relido = DataPacket::parse(escrito, QStringLiteral("escrito.xml"));
    } catch (const DataPacketError &) {
        std::abort();  // a table that was read must be saved in a form that reads again
    }
    if (relido.fields().size() != p.fields().size() || relido.rowCount() != p.rowCount())
        std::abort();
    // Written once, the form is stable.
    if (relido.toXml() != escrito)
        std::abort();
    return 0;
}
