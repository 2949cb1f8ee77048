#include "relationships/court_table.h"

#include "app/platform.h"
#include "app/settings.h"
#include "common/sigfis_error.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString TabelaTribunal::arquivo(const QString &nome)
{
    return platform::fileNoCase(CAMINHO(u"TD"_s), nome);
}

bool TabelaTribunal::carrega(const QString &nome)
{
    m_dados = DataPacket();
    m_porCodigo.clear();
    m_carregada = false;
    const QString path = arquivo(nome);
    if (!QFileInfo::exists(path))
        return false;
    try {
        m_dados = DataPacket::load(path);
    } catch (const DataPacketError &e) {
        throw SigfisError(e.message());
    }
    // The tables repeat a code once per exercise; a look-up by code takes the first row, as the
    // suite's index on CODIGO does.
    for (int i = m_dados.rowCount() - 1; i >= 0; --i)
        m_porCodigo.insert(codigo(i), i);
    m_carregada = true;
    return true;
}

QVector<int> TabelaTribunal::linhasDoAno(const QString &ano) const
{
    const bool temAno = m_dados.fieldIndex(u"ANO"_s) >= 0;
    QVector<int> doAno;
    for (int i = 0; i < linhas(); ++i)
        if (!temAno || this->ano(i).trimmed() == ano.trimmed())
            doAno.append(i);
    return doAno;
}

int TabelaTribunal::localiza(const QString &codigo) const
{
    return m_porCodigo.value(codigo, -1);
}
