// libFuzzer target: the reader of the suite's INI files (QORM.INI, TCERJPARAM.INI). Any bytes are
// read without a crash; a value written into what was read is read back from the saved bytes.
#include "common/ini_file.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    IniFile ini(u"entrada.ini"_s, bytes);
    (void)ini.defeito();
    (void)ini.linhaCortada();
    (void)ini.read(u"QORM"_s, u"Ano"_s);
    (void)ini.read(u"PCERJ"_s, u"CAMINHO"_s, u"padrão"_s);
    const QString valor = u"C:\\TCE_RJ\\saida 2013\\"_s;
    ini.write(u"PCERJ"_s, u"CAMINHO"_s, valor);
    ini.write(u"Nova Seção"_s, u"Chave"_s, u"1"_s);
    const IniFile relido(u"relido.ini"_s, ini.bytes());
    if (relido.read(u"PCERJ"_s, u"CAMINHO"_s) != valor)
        std::abort();
    return 0;
}
