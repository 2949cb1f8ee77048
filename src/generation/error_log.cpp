/*
 * Keeps a run's problems in arrival order, plus a set of case-folded keys that lets each file, key
 * and text triple in only once. salva writes the rows to a DataPacket table, and carrega rebuilds
 * a log by passing each saved row through adiciona, so a file holding duplicates loses them on
 * load. DataPacket failures come out as SigfisError.
 */
#include "generation/error_log.h"

#include "common/data_packet.h"
#include "common/sigfis_error.h"

using namespace Qt::StringLiterals;

bool LogErros::adiciona(int seq, bool aviso, const QString &tipo, const QString &id, const QString &erro,
                        const QString &solucao)
{
    // Fields are fixed-width in the saved table: compare what will be kept.
    ErroRegistrado e{seq, aviso ? u"A"_s : u"E"_s, tipo.left(60), id.left(60), erro.left(256), solucao};
    // The QChar(0) separators keep "AB"+"C" and "A"+"BC" apart, and upper-casing makes "erro" and
    // "ERRO" one problem. The solution text and the sequence are not part of the key.
    const QString chave = (e.TIPO + QChar(0) + e.ID + QChar(0) + e.ERRO).toUpper();
    if (m_chaves.contains(chave))
        return false;
    m_chaves.insert(chave);
    m_erros.append(e);
    return true;
}

void LogErros::limpa()
{
    m_erros.clear();
    m_chaves.clear();
}

void LogErros::salva(const QString &path) const
{
    // The column order here is the order of the setValue indices below, from 0 for SEQ to 6 for
    // CORRIGIR.
    DataPacket t({{u"SEQ"_s, u"i4"_s, 0, 0, {}},
                  {u"STATUS"_s, u"string"_s, 1, 0, {}},
                  {u"TIPO"_s, u"string"_s, 60, 0, {}},
                  {u"ID"_s, u"string"_s, 60, 0, {}},
                  {u"ERRO"_s, u"string"_s, 256, 0, {}},
                  {u"SOLUCAO"_s, u"bin.hex"_s, 0, 0, u"Text"_s},
                  {u"CORRIGIR"_s, u"string"_s, 250, 0, {}}});
    for (const ErroRegistrado &e : m_erros) {
        const int r = t.appendRow();
        t.setValue(r, 0, qint64(e.SEQ));
        t.setValue(r, 1, e.STATUS);
        t.setValue(r, 2, e.TIPO);
        t.setValue(r, 3, e.ID);
        t.setValue(r, 4, e.ERRO);
        t.setValue(r, 5, e.SOLUCAO);
        t.setValue(r, 6, e.CORRIGIR());
    }
    try {
        t.save(path);
    } catch (const DataPacketError &err) {
        throw SigfisError(err.message());
    }
}

LogErros LogErros::carrega(const QString &path)
{
    LogErros log;
    DataPacket t;
    try {
        t = DataPacket::load(path);
    } catch (const DataPacketError &err) {
        throw SigfisError(err.message());
    }
    // A STATUS of "A" reads back as a warning; any other value reads back as an error.
    for (int r = 0; r < t.rowCount(); ++r)
        log.adiciona(int(t.value(r, u"SEQ"_s).toLongLong()), t.text(r, u"STATUS"_s) == u"A",
                     t.text(r, u"TIPO"_s), t.text(r, u"ID"_s), t.text(r, u"ERRO"_s), t.text(r, u"SOLUCAO"_s));
    return log;
}
