#include "generation/parameter_tables.h"

#include "app/platform.h"
#include "app/settings.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

QString chave(const QString &a, const QString &b, const QString &c = QString())
{
    return a + QChar(0) + b + QChar(0) + c;
}

} // namespace

QString TabelaParametros::arquivoDoTipo(const QString &tipo)
{
    if (tipo == u"ESPDES")
        return platform::fileNoCase(CAMINHO(u"TD"_s), u"ESP_DESPESA_RJ_2013.XML"_s);
    if (tipo == u"ESPREC")
        return platform::fileNoCase(CAMINHO(u"TD"_s), u"ESP_RECEITA_RJ_2013.XML"_s);
    if (tipo == u"FONTREC")
        return platform::fileNoCase(CAMINHO(u"TD"_s), u"FONTE_RECURSO_RJ_2013.XML"_s);
    if (tipo == u"PLANO")
        return platform::fileNoCase(CAMINHO(u"D"_s), u"PLANO_CONTAS_RJ.XML"_s);
    throw std::logic_error("tipo de tabela de parâmetros desconhecido");
}

TabelaParametros::Carga TabelaParametros::indexa(std::shared_ptr<DataPacket> dados, bool soTipo1)
{
    Carga c;
    c.dados = std::move(dados);
    const DataPacket &t = *c.dados;
    const int fAno = t.fieldIndex(u"ANO"_s), fCod = t.fieldIndex(u"CODIGO"_s);
    const int fTipo = t.fieldIndex(u"TIPO"_s), fFonte = t.fieldIndex(u"foncodigo2"_s);
    auto texto = [&](int r, int f) { return f < 0 ? QString() : t.value(r, f).toString(); };
    for (int r = 0; r < t.rowCount(); ++r) {
        if (soTipo1 && texto(r, fTipo) != u"1")
            continue;
        c.visiveis.append(r);
        const QString ano = texto(r, fAno), cod = texto(r, fCod);
        c.porCodigo.insert(chave(ano, cod), r);  // insert keeps the last; emplace below keeps the first
        if (fFonte >= 0)
            c.porCodigoFonte.insert(chave(ano, cod, texto(r, fFonte)), r);
    }
    // A locate finds the first matching row: rebuild so the first occurrence wins.
    c.porCodigo.clear();
    c.porCodigoFonte.clear();
    for (auto it = c.visiveis.crbegin(); it != c.visiveis.crend(); ++it) {
        const int r = *it;
        const QString ano = texto(r, fAno), cod = texto(r, fCod);
        c.porCodigo.insert(chave(ano, cod), r);
        if (fFonte >= 0)
            c.porCodigoFonte.insert(chave(ano, cod, texto(r, fFonte)), r);
    }
    return c;
}

void TabelaParametros::carrega(const QString &tipo, const QString &path, bool soTipo1)
{
    auto it = m_cache.find(path);
    if (it == m_cache.end()) {
        if (!QFileInfo::exists(path))
            throw SigfisError(u"Arquivo de parâmetros não encontrado: "_s + path);
        std::shared_ptr<DataPacket> dados;
        try {
            dados = std::make_shared<DataPacket>(DataPacket::load(path));
        } catch (const DataPacketError &e) {
            throw SigfisError(e.message());
        }
        // Every look-up goes by year and code: a table without them would flag every code as wrong.
        for (const QString &campo : {u"ANO"_s, u"CODIGO"_s}) {
            const int f = dados->fieldIndex(campo);
            bool algum = dados->rowCount() == 0;
            for (int r = 0; f >= 0 && r < dados->rowCount() && !algum; ++r)
                algum = !dados->value(r, f).toString().isEmpty();
            if (f < 0 || !algum)
                throw SigfisError(u"O arquivo "_s + QDir::toNativeSeparators(path) + (f < 0 ? u" não tem o campo "_s : u" não tem valores no campo "_s)
                                  + campo + u": não é uma tabela de parâmetros do TCE ou está danificado."_s);
        }
        it = m_cache.insert(path, indexa(std::move(dados), soTipo1));
    }
    m_tipo = tipo;
    m_dados = it->dados;
    m_visiveis = it->visiveis;
    m_porCodigo = it->porCodigo;
    m_porCodigoFonte = it->porCodigoFonte;
}

QString TabelaParametros::carregaTodas()
{
    const QList<QPair<QString, QString>> tipos = {{u"FONTREC"_s, u"FONTE DE RECURSO"_s},
                                                  {u"ESPDES"_s, u"ESPECIFICAÇÃO DA DESPESA"_s},
                                                  {u"ESPREC"_s, u"ESPECIFICAÇÃO DA RECEITA"_s},
                                                  {u"PLANO"_s, u"ELENCO DE CONTA CONTÁBIL"_s}};
    for (const auto &[tipo, nome] : tipos) {
        try {
            const QString path = arquivoDoTipo(tipo);
            if (QFileInfo::exists(path))
                carrega(tipo, path, tipo == u"PLANO");
        } catch (const SigfisError &e) {
            return u"O Arquivo de Parâmetros \""_s + nome + u"\" não pôde ser lido:"_s + QString(u'\r') + e.message();
        }
    }
    // Read and kept for the run; no table is the loaded one until a writer asks for it.
    m_tipo.clear();
    m_dados = std::make_shared<DataPacket>();
    m_visiveis.clear();
    m_porCodigo.clear();
    m_porCodigoFonte.clear();
    return QString();
}

void TabelaParametros::CARREGA_TABDEF(const QString &tipo)
{
    carrega(tipo, arquivoDoTipo(tipo), tipo == u"PLANO");
}

int TabelaParametros::localiza(const QString &ano, const QString &codigo, const QString &fonte) const
{
    if (fonte.isNull())
        return m_porCodigo.value(chave(ano, codigo), -1);
    return m_porCodigoFonte.value(chave(ano, codigo, fonte), -1);
}

QString TabelaParametros::BUSCA_CODIGO_TABDEF(const QString &codigo, const QString &ano) const
{
    const QString original = SO_NUMEROS(codigo).left(8);
    QString k = original;
    if (k == u"99999900")
        k = u"99999999"_s;
    if (localiza(ano, k) >= 0)
        return k;
    const int fTipo = m_dados->fieldIndex(u"TIPO"_s);
    for (int p = 8; p >= 3; --p) {
        if (k.size() < p)
            continue;
        k[p - 1] = u'0';
        const int r = localiza(ano, k);
        if (r >= 0) {
            const QString tipo = fTipo < 0 ? QString() : m_dados->value(r, fTipo).toString();
            return tipo != u"0" ? k : original;
        }
    }
    return original;
}
