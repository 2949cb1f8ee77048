#include "reports/signature_store.h"

#include "app/database.h"
#include "common/funcoes.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString sufixoLado(int lado)
{
    static const QString sufixos[3] = {u"_ESQUERDA"_s, u"_CENTRO"_s, u"_DIREITA"_s};
    return sufixos[lado];
}

QString codigoAssinatura(const QString &codEmp)
{
    return QString::number(ZEROS_ESQUERDA(codEmp, 4).toInt());
}

ArmazemAssinaturas::ArmazemAssinaturas(const QString &arquivo) : m_arquivo(arquivo) {}

DataPacket ArmazemAssinaturas::tabelaVazia()
{
    QVector<DataPacketField> f;
    f.append({u"COD_EMPRESA"_s, u"string"_s, 6, 0, {}});
    for (int lado = 0; lado < 3; ++lado) {
        const QString s = sufixoLado(lado);
        f.append({u"FAZ"_s + s, u"boolean"_s, 0, 0, {}});
        f.append({u"NOME"_s + s, u"string"_s, 200, 0, {}});
        f.append({u"CARGO"_s + s, u"string"_s, 200, 0, {}});
        f.append({u"CPF"_s + s, u"string"_s, 20, 0, {}});
        f.append({u"TIPO"_s + s, u"i4"_s, 0, 0, {}});
    }
    return DataPacket(f);
}

void ArmazemAssinaturas::abre()
{
    m_tabela = DataPacket();
    if (!QFileInfo::exists(m_arquivo)) {
        DataPacket vazia = tabelaVazia();
        vazia.save(m_arquivo, DataPacketFormat::Binary);
        m_tabela = vazia;
        return;
    }
    DataPacket lida = DataPacket::load(m_arquivo);
    if (lida.fieldIndex(u"COD_EMPRESA"_s) < 0)
        throw DataPacketError(u"O arquivo não é um arquivo de assinaturas (falta o campo COD_EMPRESA): "_s
                              + QDir::toNativeSeparators(m_arquivo));
    const DataPacket vazia = tabelaVazia();
    for (const DataPacketField &f : vazia.fields())
        if (lida.fieldIndex(f.name) < 0)
            lida.addField(f);
    m_tabela = lida;
}

bool ArmazemAssinaturas::abreSeLegivel(QString *erro)
{
    try {
        abre();
        return true;
    } catch (const DataPacketError &e) {
        m_tabela = DataPacket();
        if (erro)
            *erro = e.message();
        return false;
    }
}

QString ArmazemAssinaturas::recomeca()
{
    QString guardado;
    if (QFileInfo::exists(m_arquivo))
        guardado = DataPacket::setAsideUnreadable(m_arquivo);
    abre();
    return guardado;
}

QString avisoAssinaturaIlegivel(const QString &erro)
{
    return u"Não foi possível ler as assinaturas dos relatórios.\r\r"_s + erro
        + u"\r\rO relatório será impresso sem as assinaturas. Para refazê-las, use o botão \"Assinaturas\"."_s;
}

int ArmazemAssinaturas::localiza(const QString &codEmp) const
{
    const QString n = codigoAssinatura(codEmp);
    for (int r = 0; r < m_tabela.rowCount(); ++r)
        if (m_tabela.text(r, u"COD_EMPRESA"_s).trimmed() == n)
            return r;
    return -1;
}

AssinaturaEntidade ArmazemAssinaturas::registro(const QString &codEmp) const
{
    AssinaturaEntidade a;
    const int r = localiza(codEmp);
    if (r < 0)
        return a;
    for (int lado = 0; lado < 3; ++lado) {
        const QString s = sufixoLado(lado);
        LadoAssinatura &l = a.lados[lado];
        l.faz = m_tabela.value(r, u"FAZ"_s + s).toBool();
        l.nome = m_tabela.text(r, u"NOME"_s + s);
        l.cargo = m_tabela.text(r, u"CARGO"_s + s);
        l.cpf = m_tabela.text(r, u"CPF"_s + s);
        l.tipo = m_tabela.value(r, u"TIPO"_s + s).toInt();
    }
    return a;
}

void ArmazemAssinaturas::grava(const QString &codEmp, const AssinaturaEntidade &a)
{
    int r = localiza(codEmp);
    if (r < 0) {
        r = m_tabela.appendRow();
        m_tabela.setValue(r, u"COD_EMPRESA"_s, codigoAssinatura(codEmp));
    }
    for (int lado = 0; lado < 3; ++lado) {
        const QString s = sufixoLado(lado);
        const LadoAssinatura &l = a.lados[lado];
        m_tabela.setValue(r, u"FAZ"_s + s, l.faz);
        m_tabela.setValue(r, u"NOME"_s + s, l.nome);
        m_tabela.setValue(r, u"CARGO"_s + s, l.cargo);
        m_tabela.setValue(r, u"CPF"_s + s, l.cpf);
        m_tabela.setValue(r, u"TIPO"_s + s, qint64(l.tipo));
    }
    m_tabela.save(m_arquivo, DataPacketFormat::Binary);
}

QStringList papeisAssinatura()
{
    return {QString(), u"AUTORIDADE"_s, u"CONTADOR"_s, u"TESOUREIRO"_s, u"AUTORIZADOR DE DESPESA"_s,
            u"SECRETÁRIO DE FINANÇAS"_s};
}

bool ladoDoCadastro(Tdm &dm, const QString &codEmp, int papel, LadoAssinatura &lado)
{
    // Column prefix of each role; the accountant's post has a column of its own.
    static const QString prefixos[] = {QString(), u"AUTORID"_s, u"CONT"_s, u"TESOU"_s, u"ORDENA"_s, u"FINAN"_s};
    if (papel < 1 || papel > 5)
        return false;
    const MemTable t = dm.abre({u"SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"_s, {codigoAssinatura(codEmp).toInt()}});
    if (t.rowCount() == 0)
        return false;
    const QString &p = prefixos[papel];
    lado.nome = t.str(0, u"NOME_"_s + p);
    lado.cpf = t.str(0, u"CPF_"_s + p);
    lado.cargo = t.str(0, papel == 2 ? u"CARGO_CONTADOR"_s : u"CARGO_"_s + p);
    return true;
}
