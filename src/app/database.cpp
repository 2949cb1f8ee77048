#include "app/database.h"
#include "app/firebird_driver.h"

#include "app/platform.h"
#include "app/prompter.h"
#include "app/settings.h"
#include "common/data_packet.h"
#include "common/funcoes.h"
#include "common/ini_file.h"
#include "common/sigfis_error.h"
#include "reports/signature_store.h"

#include <QFileInfo>
#include <QSqlError>

using namespace Qt::StringLiterals;

Tdm *Tdm::s_instance = nullptr;

namespace {

const QString kConnection = u"FBConnection"_s;

bool abreConexao(QSqlDatabase &db, const DadosConexao &d)
{
    db.setDatabaseName(d.database);
    db.setUserName(d.usuario);
    db.setPassword(d.senha);
    return db.open();
}

// What the user is told when the exercise database cannot be opened: a database that another
// program holds, or that the system does not let this user open, is not a missing one.
QString mensagemDeConexao(const QSqlError &erro, const QString &banco)
{
    const QString CR(u'\r');
    if (erroDeBancoEmUso(erro))
        return u"Base de Dados do sistema em uso por outro programa !!!"_s + CR + CR + u"O arquivo "_s + banco
               + u" já está aberto em outro programa deste computador (outra janela do sistema ou uma geração "
                 "pela linha de comando). Sem servidor, a base de dados local só pode ser aberta por um programa "
                 "de cada vez."_s
               + CR + CR
               + u"Feche o outro programa e abra o sistema novamente. Para vários usuários trabalharem ao mesmo "
                 "tempo, instale o servidor Firebird e informe o nome do servidor em QORM.INI, seção [QORM], "
                 "chave Servidor."_s
               + CR + CR + u"O Sistema será finalizado."_s;
    // The local file's own state tells a missing, empty, read-only or foreign file apart.
    const bool local = IniFile::value(arquivoQormIni(), u"QORM"_s, u"Servidor"_s).trimmed().isEmpty();
    const QFileInfo arquivo(banco);
    if (local && !arquivo.exists())
        return u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado."_s;
    if (local && arquivo.isDir())
        return u"A Base de Dados do sistema não é um arquivo !!!"_s + CR + CR + banco + u" é uma pasta."_s + CR + CR
               + u"O Sistema será finalizado."_s;
    if (local && arquivo.size() == 0)
        return u"A Base de Dados do sistema está vazia !!!"_s + CR + CR + u"O arquivo "_s + banco
               + u" tem 0 bytes: não é uma base de dados. Restaure a cópia de segurança da base do exercício."_s + CR + CR
               + u"O Sistema será finalizado."_s;
    if (local && !(arquivo.permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup
                                            | QFileDevice::WriteOther)))
        return u"A Base de Dados do sistema é somente leitura !!!"_s + CR + CR + u"O arquivo "_s + banco
               + u" está marcado como somente leitura, e o sistema grava na base de dados. Retire a marca de somente "
                 "leitura do arquivo (ou copie-o para um disco gravável)."_s
               + CR + CR + u"O Sistema será finalizado."_s;
    if (erroDeArquivoQueNaoEBanco(erro))
        return u"O arquivo da Base de Dados do sistema não é uma base de dados !!!"_s + CR + CR + u"O arquivo "_s + banco
               + u" não é uma base de dados do Firebird ou está danificado. Restaure a cópia de segurança da base do "
                 "exercício."_s
               + CR + CR + u"O Sistema será finalizado."_s;
    if (erroDeAcessoNegado(erro))
        return u"Sem permissão para abrir a Base de Dados do sistema !!!"_s + CR + CR + u"O usuário não pode ler e "
               "gravar o arquivo "_s + banco + u" ou a pasta de travas do Firebird ("_s
               + qEnvironmentVariable("FIREBIRD_LOCK", u"/tmp/firebird"_s) + u")."_s + CR + CR
               + u"O Sistema será finalizado."_s;
    return u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado."_s;
}

} // namespace

Tdm::Tdm(Prompter &prompter) : m_prompter(prompter), m_connectionName(kConnection)
{
    s_instance = this;
}

Tdm::~Tdm()
{
    QrCliente.clear();
    if (QSqlDatabase::contains(m_connectionName)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    if (s_instance == this)
        s_instance = nullptr;
}

DadosConexao Tdm::dadosConexao(const QString &pathCode)
{
    const IniFile ini(arquivoQormIni());
    DadosConexao d;
    d.database = CAMINHO(pathCode) + u"QORM"_s + ini.read(u"QORM"_s, u"ANO"_s) + u".FDB"_s;
    d.usuario = ini.read(u"QORM"_s, u"Usuario_Banco"_s, u"KVTQORM8"_s);
    d.senha = ini.read(u"QORM"_s, u"Senha_Banco"_s, u"vexa"_s);
    return d;
}

bool Tdm::TESTA_CONEXAO(const QString &arquivo, const QString &codigo, QSqlError *erro)
{
    QString code = codigo;
    const qsizetype d = code.indexOf(u'D', 0, Qt::CaseInsensitive);
    if (d >= 0)
        code[d] = u'B';
    const QString name = u"TESTA_CONEXAO"_s;
    bool ok = false;
    try {
        DadosConexao dados = dadosConexao(code);
        dados.database = CAMINHO(code) + arquivo;
        QSqlDatabase db = adicionaConexaoFirebird(name);
        ok = abreConexao(db, dados);
        if (!ok && erro)
            *erro = db.lastError();
        db.close();
    } catch (const SigfisError &) {
        ok = false;
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

bool Tdm::conectar()
{
    // A database that cannot be reached because another program holds it or the system refuses it
    // is told as such; otherwise a settings file that cannot name it is the likely cause: its fault
    // is told with the file's name after the suite's own message.
    auto naoAbriu = [&](const QSqlError &erro) {
        QString texto = mensagemDeConexao(erro, dadosConexao().database);
        if (!erroDeBancoEmUso(erro) && !erroDeAcessoNegado(erro)) {
            QString problema;
            try {
                problema = problemaQormIni();
            } catch (const SigfisError &) {
            }
            if (!problema.isEmpty())
                texto += u"\r\r"_s + problema;
            else if (!QFileInfo::exists(dadosConexao().database))
                texto += u"\r\rArquivo procurado: "_s + dadosConexao().database;
        }
        m_prompter.message(u"Erro na Base de Dados"_s, texto, Prompter::Icon::Error);
        return false;
    };
    const QString ano = IniFile::value(arquivoQormIni(), u"QORM"_s, u"ANO"_s);
    QSqlError erro;
    if (!TESTA_CONEXAO(u"QORM"_s + ano + u".FDB"_s, u"D"_s, &erro))
        return naoAbriu(erro);
    QSqlDatabase db = adicionaConexaoFirebird(m_connectionName);
    if (!abreConexao(db, dadosConexao()))
        return naoAbriu(db.lastError());

    QrCliente = abre({u"SELECT * FROM CADCLI"_s, {}});
    DMExercicio = QrCliente.rowCount() > 0 ? QrCliente.str(0, u"MEXER"_s).trimmed() : QString();

    ArqConfPlanoXML = u"CONFIG_PLANO_CONTAS_RJ_2013.XML"_s;
    ArqEspRecXML = u"ESP_RECEITA_RJ_2013.XML"_s;
    ArqEspDesXML = u"ESP_DESPESA_RJ_2013.XML"_s;
    ArqFontRecXML = u"FONTE_RECURSO_RJ_2013.XML"_s;
    ArqPlanoPadraoXML = u"PLANO_PADRAO_RJ.XML"_s;
    ArqPlanoXML = u"PLANO_CONTAS_RJ.XML"_s;

    copiaPlanoDeContas();
    return true;
}

void Tdm::copiaPlanoDeContas()
{
    const QString copia = CAMINHO(u"D"_s) + ArqPlanoXML;
    if (QFileInfo::exists(copia))
        return;
    const QString origem = platform::fileNoCase(CAMINHO(u"TD"_s), u"PLANO_CONTAS_RJ_2013.XML"_s);
    // Without the court's chart in TABDEF there is nothing to copy yet; the generation run reports
    // the missing parameter files itself.
    if (!QFileInfo::exists(origem))
        return;
    try {
        // The copy keeps the form the court's updater wrote.
        const DataPacket plano = DataPacket::load(origem);
        plano.save(copia, plano.format());
    } catch (const DataPacketError &e) {
        throw SigfisError(u"Não foi possível copiar o Plano de Contas do Tribunal para a pasta do exercício."_s
                          + QString(u'\r') + QString(u'\r') + e.message());
    }
}

QSqlDatabase Tdm::Conexao() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool Tdm::EXECUTA_SQL(const Sql &sql)
{
    try {
        executaSql(Conexao(), sql);
        return true;
    } catch (const SigfisError &) {
        return false;
    }
}

MemTable Tdm::abre(const Sql &sql) const
{
    QSqlQuery q = executaSql(Conexao(), sql);
    MemTable t;
    t.load(q);
    return t;
}

MemTable Tdm::abreBusca(const Sql &sql) const
{
    MemTable t;
    std::optional<QSqlQuery> q = executaBusca(Conexao(), sql);
    if (!q)
        return t;
    try {
        t.load(*q);
    } catch (const SigfisError &) {
        // Through a server the statement runs with the first fetch: a typed text longer than the
        // column is reported there.
        if (!erroDeTextoLongo(q->lastError()))
            throw;
        return MemTable();
    }
    return t;
}

QString Tdm::arquivoAssinatura() const
{
    return CAMINHO(u"D"_s) + u"ASSINATURA_RELATORIO.XML"_s;
}


bool Tdm::VerificaAssinatura(const QString &CodEMP)
{
    ArmazemAssinaturas armazem(arquivoAssinatura());
    QString erro;
    // A store that cannot be read only decorates the report: it prints without signatures.
    if (!armazem.abreSeLegivel(&erro)) {
        m_prompter.message(u"Atenção"_s, avisoAssinaturaIlegivel(erro), Prompter::Icon::Warning);
        return true;
    }
    if (armazem.localiza(CodEMP) >= 0)
        return true;
    const QString n = codigoAssinatura(CodEMP);
    const QString cr(u'\r');
    const bool sim = m_prompter.ask(
        u"Definir Assinaturas?"_s,
        u"Relatório sem Assinatura definida para a Entidade: \""_s + n + u"\" "_s + cr
            + u"Deseja definir as assinaturas agora?"_s + cr + cr
            + u"Obs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas."_s,
        false);
    return !sim;
}
