#include "relationships/chart_relationship.h"

#include "app/database.h"
#include "app/prompter.h"
#include "app/settings.h"
#include "common/busca_texto.h"
#include "common/sigfis_error.h"
#include "relationships/save_transaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kAtencao = u"Atenção"_s;
const QString kTabdefDesatualizado =
    u"Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!\rO seguinte erro ocorreu: Arquivo XML não Encontrado"_s;
const QString kTipoZero = u"CONTAS do Tipo \"0\" não podem Receber Lançamento.!"_s;

const QString kContasLocais =
    u"SELECT DISTINCT   A.BALCO,   A.TITCO,   A.CODIGO_TCE,   A.TIPO FROM   CONPLA_TCE A   LEFT JOIN CONDIA_TCE B ON B.BALCO = A.BALCO   LEFT  JOIN DESCON C ON C.BALCO = A.BALCO "_s;

DataPacket carregaPacote(const QString &path)
{
    try {
        return DataPacket::load(path);
    } catch (const DataPacketError &e) {
        throw SigfisError(e.message());
    }
}

void salvaPacote(const DataPacket &p, const QString &path, DataPacketFormat formato = DataPacketFormat::Xml)
{
    try {
        p.save(path, formato);
    } catch (const DataPacketError &e) {
        throw SigfisError(e.message());
    }
}

} // namespace

// ---- relationship list ----

RelacionamentoPlano::RelacionamentoPlano(Tdm &dm, Prompter &prompter) : m_dm(dm), m_prompter(prompter)
{
}

QString RelacionamentoPlano::arquivoLista() const
{
    return TabelaTribunal::arquivo(m_dm.ArqConfPlanoXML);
}

QString RelacionamentoPlano::arquivoElenco() const
{
    return TabelaTribunal::arquivo(m_dm.ArqPlanoXML);
}

QString RelacionamentoPlano::arquivoModelo() const
{
    return TabelaTribunal::arquivo(m_dm.ArqPlanoPadraoXML);
}

DataPacket RelacionamentoPlano::listaVazia()
{
    return DataPacket({{u"BALCO"_s, u"string"_s, 30, 0, {}},
                       {u"TITCO"_s, u"string"_s, 120, 0, {}},
                       {u"CODIGO_TCE"_s, u"string"_s, 255, 0, {}},
                       {u"TIPO"_s, u"string"_s, 1, 0, {}}});
}

DataPacket RelacionamentoPlano::arquivoTrocaVazio()
{
    return DataPacket({{u"BALCO"_s, u"string"_s, 20, 0, {}},
                       {u"SIGFIS"_s, u"string"_s, 30, 0, {}},
                       {u"SEQTCE"_s, u"string"_s, 10, 0, {}}});
}

void RelacionamentoPlano::abre()
{
    guardaListaIlegivel();
    const MemTable contas = m_dm.abre({kContasLocais, {}});
    // An empty CONPLA_TCE leaves the list of an earlier opening untouched.
    if (contas.rowCount() > 0) {
        DataPacket lista = listaVazia();
        QHash<QString, int> porBalco;
        for (int r = 0; r < contas.rowCount(); ++r) {
            const QString balco = contas.str(r, u"BALCO"_s);
            int linha = porBalco.value(balco, -1);
            if (linha < 0) {
                linha = lista.appendRow();
                porBalco.insert(balco, linha);
            }
            lista.setValue(linha, u"BALCO"_s, balco);
            lista.setValue(linha, u"TITCO"_s, contas.value(r, u"TITCO"_s).isNull() ? QVariant() : QVariant(contas.str(r, u"TITCO"_s)));
            // A NULL code stays NULL: the filter of unrelated accounts tells it from an emptied one.
            const QVariant codigo = contas.value(r, u"CODIGO_TCE"_s);
            lista.setValue(linha, u"CODIGO_TCE"_s, codigo.isNull() ? QVariant() : QVariant(codigo.toString()));
            lista.setValue(linha, u"TIPO"_s, contas.str(r, u"TIPO"_s) == u"S"_s ? u"0"_s : u"1"_s);
        }
        salvaPacote(lista, arquivoLista(), DataPacketFormat::Binary);
    }
    recarregaLista();
    if (!m_elenco.carrega(m_dm.ArqPlanoXML))
        avisaElencoAusente();
}

bool RelacionamentoPlano::semRelacionamento() const
{
    return m_dm.abre({kContasLocais + u"WHERE   A.CODIGO_TCE IS NOT NULL "_s, {}}).rowCount() == 0;
}

void RelacionamentoPlano::ofereceModelo()
{
    if (!semRelacionamento())
        return;
    if (!m_prompter.ask(kAtencao, u"Plano de Contas não Parametrizado\rDeseja parametrizar pelo nosso modelo?"_s, false))
        return;
    if (importaModelo())
        salva();
}

void RelacionamentoPlano::avisaElencoAusente() const
{
    m_prompter.message(kAtencao, kTabdefDesatualizado, Prompter::Icon::Warning);
}

void RelacionamentoPlano::recarregaLista()
{
    m_lista = QFileInfo::exists(arquivoLista()) ? carregaPacote(arquivoLista()) : listaVazia();
    aplicaFiltro();
}

void RelacionamentoPlano::aplicaFiltro()
{
    m_visiveis.clear();
    const int codigo = m_lista.fieldIndex(u"CODIGO_TCE"_s);
    for (int r = 0; r < m_lista.rowCount(); ++r) {
        if (m_somenteSem) {
            const QVariant v = codigo < 0 ? QVariant() : m_lista.value(r, codigo);
            const bool nulo = v.isNull();
            const bool vazio = !nulo && v.toString().isEmpty();
            // " (CODIGO_TCE IS NULL) OR (CODIGO_TCE = '') and TIPO = '1' ": AND binds first.
            if (!(nulo || (vazio && m_lista.text(r, u"TIPO"_s) == u"1"_s)))
                continue;
        }
        m_visiveis.append(r);
    }
    std::stable_sort(m_visiveis.begin(), m_visiveis.end(), [this](int a, int b) {
        return m_lista.text(a, u"BALCO"_s) < m_lista.text(b, u"BALCO"_s);
    });
}

void RelacionamentoPlano::mostraSemRelacionamento(bool somenteSemRelacionamento)
{
    m_somenteSem = somenteSemRelacionamento;
    recarregaLista();
}

QString RelacionamentoPlano::valor(int linha, const QString &campo) const
{
    return m_lista.text(linhaDoArquivo(linha), campo);
}

bool RelacionamentoPlano::sintetica(int linha) const
{
    return valor(linha, u"TIPO"_s) == u"0"_s;
}

bool RelacionamentoPlano::codigoNoElenco(const QString &codigo) const
{
    return m_elenco.carregada() && m_elenco.localiza(codigo) >= 0;
}

QString RelacionamentoPlano::titulo(const QString &codigo) const
{
    const int r = m_elenco.carregada() ? m_elenco.localiza(codigo) : -1;
    if (r < 0)
        return {};
    return QString(17, u' ') + codigo + QString(2, u' ') + m_elenco.descricao(r);
}

QString RelacionamentoPlano::alteraCodigo(int linha, const QString &codigo)
{
    return alteraCodigoDoArquivo(linhaDoArquivo(linha), codigo);
}

QString RelacionamentoPlano::alteraCodigoDoArquivo(int linhaArquivo, const QString &codigo)
{
    m_lista.setValue(linhaArquivo, u"CODIGO_TCE"_s, codigo);
    if (!m_elenco.carregada() || codigo.isEmpty())
        return {};
    const QString t = titulo(codigo);
    if (t.isEmpty())
        m_prompter.message(kAtencao, u"Conta Não Encontrada no Elenco do TCE-RJ!"_s, Prompter::Icon::Warning);
    return t;
}

bool RelacionamentoPlano::aplicaEscolha(int linha, const QString &codigo, const QString &tipoTce)
{
    if (tipoTce == u"0"_s) {
        m_prompter.message(kAtencao, kTipoZero, Prompter::Icon::Warning);
        return false;
    }
    alteraCodigo(linha, codigo);
    salvaLista();
    return true;
}

void RelacionamentoPlano::salvaLista() const
{
    // The suite keeps this list in the client dataset's binary form; its other programs read it so.
    salvaPacote(m_lista, arquivoLista(), DataPacketFormat::Binary);
}

void RelacionamentoPlano::guardaListaIlegivel()
{
    const QString arquivo = arquivoLista();
    if (!QFileInfo::exists(arquivo))
        return;
    try {
        DataPacket::load(arquivo);
        return;
    } catch (const DataPacketError &e) {
        // The relationship already saved lives in CONPLA_TCE.CODIGO_TCE, from which the opening
        // rebuilds the list; the unreadable file is kept aside rather than written over.
        QString guardado;
        try {
            guardado = DataPacket::setAsideUnreadable(arquivo);
        } catch (const DataPacketError &r) {
            throw SigfisError(e.message() + u"\r\r"_s + r.message());
        }
        m_prompter.message(kAtencao,
                           u"Não foi possível ler a lista de relacionamento do Plano de Contas.\r\r"_s + e.message()
                               + u"\r\rA lista será refeita a partir do relacionamento já salvo no banco de dados."
                                 u" O arquivo ilegível foi guardado como:\r"_s
                               + QDir::toNativeSeparators(guardado),
                           Prompter::Icon::Warning);
    }
}

bool RelacionamentoPlano::pendente() const
{
    return !alteracoesPendentes().isEmpty();
}

int RelacionamentoPlano::salva()
{
    salvaLista();
    const QVector<AlteracaoLinha> alteracoes = alteracoesPendentes();
    int gravadas = int(alteracoes.size());
    try {
        if (!alteracoes.isEmpty())
            gravaLinhas(m_dm.Conexao(), u"UPDATE CONPLA_TCE SET CODIGO_TCE = ? WHERE BALCO = ?"_s, alteracoes);
    } catch (const SigfisError &e) {
        m_prompter.message(tituloFalhaGravacao(), e.message(), Prompter::Icon::Error);
        gravadas = -1;
    }
    aplicaFiltro();
    if (gravadas >= 0)
        m_prompter.message(kAtencao, u"Alteração Salva Com Sucesso!"_s, Prompter::Icon::Information);
    return gravadas;
}

QVector<AlteracaoLinha> RelacionamentoPlano::alteracoesPendentes() const
{
    const MemTable banco = m_dm.abre({u"SELECT BALCO, CODIGO_TCE FROM CONPLA_TCE"_s, {}});
    QHash<QString, int> porBalco;
    for (int r = 0; r < banco.rowCount(); ++r)
        porBalco.insert(banco.str(r, u"BALCO"_s), r);

    QVector<AlteracaoLinha> alteracoes;
    for (int r = 0; r < m_lista.rowCount(); ++r) {
        // Synthetic accounts never take a court code.
        if (m_lista.text(r, u"TIPO"_s) != u"1"_s)
            continue;
        const QString codigo = m_lista.text(r, u"CODIGO_TCE"_s);
        if (codigo.trimmed().isEmpty())
            continue;  // an emptied code keeps the database value
        const QString balco = m_lista.text(r, u"BALCO"_s);
        const int b = porBalco.value(balco, -1);
        if (b < 0 || !codigoNoElenco(codigo))
            continue;
        if (banco.str(b, u"CODIGO_TCE"_s) == codigo && !banco.value(b, u"CODIGO_TCE"_s).isNull())
            continue;
        alteracoes.append({{codigo, balco}, u"da conta "_s + balco});
    }
    return alteracoes;
}

bool RelacionamentoPlano::exporta(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).absoluteDir().exists())
        return false;
    if (QFileInfo::exists(path))
        QFile::remove(path);
    DataPacket troca = arquivoTrocaVazio();
    for (int r = 0; r < m_lista.rowCount(); ++r) {
        const QString codigo = m_lista.text(r, u"CODIGO_TCE"_s);
        if (codigo.trimmed().isEmpty())
            continue;
        const int n = troca.appendRow();
        troca.setValue(n, u"BALCO"_s, m_lista.text(r, u"BALCO"_s));
        troca.setValue(n, u"SIGFIS"_s, codigo);
    }
    salvaPacote(troca, path);
    m_prompter.message(kAtencao, u"Arquivo:\r\n\r\n"_s + path + u"\r\n\r\n"_s + u"Salvo com Sucesso!"_s,
                       Prompter::Icon::Information);
    return true;
}

bool RelacionamentoPlano::importa(const QString &path)
{
    if (path.isEmpty() || !QFileInfo::exists(path) || m_lista.rowCount() == 0)
        return false;
    const DataPacket troca = carregaPacote(path);
    if (troca.rowCount() == 0)
        return false;
    QHash<QString, int> porBalco;
    for (int r = 0; r < m_lista.rowCount(); ++r)
        porBalco.insert(m_lista.text(r, u"BALCO"_s), r);

    // One message at the end names every row that was refused or needs a look, rather than one
    // box per row that says nothing of which account it was.
    QStringList recusadas, desconhecidas;
    for (int r = 0; r < troca.rowCount(); ++r) {
        const QString balco = troca.text(r, u"BALCO"_s);
        const int linha = porBalco.value(balco, -1);
        if (linha < 0) {
            recusadas.append(balco);  // an account this database does not have
            continue;
        }
        // A later row of the same account wins; a code the court chart lacks is kept, as when typed.
        const QString codigo = troca.text(r, u"SIGFIS"_s);
        m_lista.setValue(linha, u"CODIGO_TCE"_s, codigo);
        if (m_elenco.carregada() && !codigo.isEmpty() && titulo(codigo).isEmpty())
            desconhecidas.append(balco + u" ("_s + codigo + u")"_s);
    }
    auto relacao = [](const QStringList &contas) {
        constexpr int kMostradas = 20;
        QString texto = contas.mid(0, kMostradas).join(u", "_s);
        if (contas.size() > kMostradas)
            texto += u" e mais %1"_s.arg(contas.size() - kMostradas);
        return texto;
    };
    QString texto = u"Operação Concluída com Sucesso!\r\rOs códigos foram carregados na lista: clique em \"Salvar\" "
                    "para gravá-los no banco de dados."_s;
    if (!recusadas.isEmpty())
        texto += u"\r\rContas do arquivo que não existem neste banco de dados (não importadas): "_s + relacao(recusadas);
    if (!desconhecidas.isEmpty())
        texto += u"\r\rContas com código não encontrado no Elenco do TCE-RJ: "_s + relacao(desconhecidas);
    m_prompter.message(kAtencao, texto,
                       recusadas.isEmpty() && desconhecidas.isEmpty() ? Prompter::Icon::Information
                                                                      : Prompter::Icon::Warning);
    return true;
}

bool RelacionamentoPlano::importaModelo()
{
    if (!QFileInfo::exists(arquivoElenco())) {
        m_prompter.message(kAtencao,
                           u"Arquivos Auxiliares do Tabdef faltantes.\rAtualize com o auxiliar do Tabdef (Kelto8.exe)!"_s,
                           Prompter::Icon::Warning);
        return false;
    }
    return importa(arquivoModelo());
}

// ---- court account look-up ----

QString ListaContasTce::arquivoLista()
{
    return CAMINHO(u"D"_s) + u"PESQUISA_PLANO_CONTAS_RJ.XML"_s;
}

bool ListaContasTce::carrega(const QString &arquivoElenco, const QString &ano)
{
    m_lista = DataPacket({{u"CODIGO"_s, u"string"_s, 30, 0, {}},
                          {u"DESCRICAO"_s, u"string"_s, 255, 0, {}},
                          {u"TIPO"_s, u"string"_s, 1, 0, {}}});
    m_visiveis.clear();
    if (!QFileInfo::exists(arquivoElenco))
        return false;
    const DataPacket elenco = carregaPacote(arquivoElenco);
    QHash<QString, bool> vistos;
    QVector<int> linhas;
    for (int r = 0; r < elenco.rowCount(); ++r) {
        if (elenco.text(r, u"ANO"_s) != ano)
            continue;
        const QString codigo = elenco.text(r, u"CODIGO"_s);
        if (vistos.contains(codigo))
            continue;  // the first row of each code
        vistos.insert(codigo, true);
        linhas.append(r);
    }
    std::stable_sort(linhas.begin(), linhas.end(), [&elenco](int a, int b) {
        return elenco.text(a, u"CODIGO"_s) < elenco.text(b, u"CODIGO"_s);
    });
    for (int r : linhas) {
        const int n = m_lista.appendRow();
        m_lista.setValue(n, u"CODIGO"_s, elenco.text(r, u"CODIGO"_s));
        m_lista.setValue(n, u"DESCRICAO"_s, elenco.text(r, u"DESCRICAO"_s));
        m_lista.setValue(n, u"TIPO"_s, elenco.text(r, u"TIPO"_s));
    }
    salvaPacote(m_lista, arquivoLista());
    filtra({}, false);
    return true;
}

void ListaContasTce::filtra(const QString &texto, bool somenteAnaliticas)
{
    m_visiveis.clear();
    const QString t = texto.toUpper();
    for (int r = 0; r < m_lista.rowCount(); ++r) {
        if (somenteAnaliticas && m_lista.text(r, u"TIPO"_s) != u"1"_s)
            continue;
        if (!t.isEmpty() && !CONTEM_BUSCA(m_lista.text(r, u"DESCRICAO"_s), t)
            && !m_lista.text(r, u"CODIGO"_s).contains(t))
            continue;
        m_visiveis.append(r);
    }
}

QString ListaContasTce::codigo(int linha) const
{
    return m_lista.text(m_visiveis[linha], u"CODIGO"_s);
}

QString ListaContasTce::descricao(int linha) const
{
    return m_lista.text(m_visiveis[linha], u"DESCRICAO"_s);
}

QString ListaContasTce::tipo(int linha) const
{
    return m_lista.text(m_visiveis[linha], u"TIPO"_s);
}

// ---- bank account look-up ----

namespace {

// The search-box condition with the words bound: the first word at the start, every later word
// anywhere; words are split at ";" and all but the last trimmed.
QString condicaoLike(const QString &coluna, const QString &palavras, QVariantList &params)
{
    const QStringList pecas = palavras.split(u';');
    QString out;
    for (qsizetype i = 0; i < pecas.size(); ++i) {
        const QString peca = (i + 1 < pecas.size() ? pecas[i].trimmed() : pecas[i]).toUpper();
        if (i > 0)
            out += u" AND "_s;
        out += u" (Upper("_s + coluna + u") like ?)"_s;
        params.append((i > 0 ? u"%"_s : QString()) + peca + u"%"_s);
    }
    return out;
}

} // namespace

Sql consultaContasBancarias(const QString &empresa, const QString &conta, const QString &banco)
{
    QStringList condicoes;
    QVariantList params;
    if (!empresa.trimmed().isEmpty())
        condicoes.append(condicaoLike(u"CAST(DESCON.EMPRESA AS VARCHAR(11))"_s, empresa, params));
    if (!conta.trimmed().isEmpty())
        condicoes.append(condicaoLike(u"DESCON.CONTA"_s, conta, params));
    if (!banco.trimmed().isEmpty()) {
        condicoes.append(u"DESCON.BANCO=?"_s);
        params.append(banco);
    }
    QString texto = u"SELECT * FROM DESCON "_s;
    if (!condicoes.isEmpty())
        texto += u" WHERE "_s + condicoes.join(u" AND "_s);
    texto += u" ORDER BY DESCON.RECUR"_s;
    return {texto, params};
}
