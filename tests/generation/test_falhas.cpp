// Faults a generation run must survive without losing anything: the database connection lost in
// the middle of the run, an output folder removed or filled up while files are written, damaged
// court tables and settings files. Each test checks what the user was told, what was left in the
// output folder and what was left in the database.
#include "app/database.h"
#include "app/settings.h"
#include "common/data_packet.h"
#include "common/win1252.h"
#include "generation_fixture.h"
#include "writers/writers.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

const QString CR(u'\r');

// Calls `acao` once, when the run claims `arquivo`.
class AoAbrirArquivo : public GeracaoObserver {
public:
    QString arquivo;
    std::function<void()> acao;
    void linhaIncluida(int, const LinhaArquivo &l) override
    {
        if (l.arquivo == arquivo && acao)
            std::exchange(acao, nullptr)();
    }
};

const QString kOrgao1 = u"20130123 101"_s + u"CAMARA MUNICIPAL"_s.leftJustified(50) + u"000000111444777351010120131"_s;
const QString kOrgao2 = u"20130123 205"_s + u"SECRETARIA DE OBRAS"_s.leftJustified(50) + u"000000111444777351010120131"_s;

const QString kConexaoPerdida =
    u"A conexão com o banco de dados foi perdida: o servidor foi parado, a rede caiu ou o banco foi desligado para "
    "manutenção.\r\rA operação foi interrompida; nada mais foi lido nem gravado no banco. Verifique o servidor e a "
    "rede e repita a operação."_s;

class Falhas : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '01', 'Câmara Municipal')"_s,
            u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '05', 'SECRETARIA DE OBRAS')"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '01', '020501', 'Divisão de Vias', 77)"_s,
            u"INSERT INTO DESORC (EMPRESA, PODER, CODLO) VALUES (1, '1', '010101')"_s,
            u"INSERT INTO DESORC (EMPRESA, PODER, CODLO) VALUES (1, '2', '020501')"_s,
            // Three open items of a bank account for the reconciliation.
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO) VALUES ('1111101', 'BANCO', '1.1.1.1.1.01', 'D', 'A')"_s,
            u"INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, FONCODIGO) VALUES ('12345', 1, '001', '1234-5', 'CONTA MOVIMENTO', '1111101', '1111101', '0100')"_s,
            u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-03-10', '000101', 'PAGAMENTO FORNECEDOR', NULL, 150.00, 0)"_s,
            u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-03-12', '000102', 'DEPOSITO', NULL, 0, 80.00)"_s,
            u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-03-14', '000103', 'TARIFA', NULL, 12.34, 0)"_s,
        });
    }

    // Opens the run with only the files given ticked, as a user who unticks the others.
    void preparaExecucao(const QStringList &arquivos, GeracaoObserver *obs = nullptr)
    {
        abre(obs);
        g->entradas.CheckTXT.escolheSomente(arquivos);
    }

    int linhasDe(const QString &tabela)
    {
        QSqlQuery q(banco->db());
        EXPECT_TRUE(q.exec(u"SELECT COUNT(*) FROM "_s + tabela));
        return q.next() ? q.value(0).toInt() : -1;
    }

    // Ends every other attachment of the database, as a server that stops or a network that falls
    // does for the program.
    void derrubaConexoes() { banco->exec(u"DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"_s); }

    QString ultimaMensagem() const { return prompter.shown.isEmpty() ? QString() : prompter.shown.last().text; }
};

} // namespace

TEST_F(Falhas, ConexaoPerdidaParaAExecucaoComMensagemClaraEArquivosConcluidosInteiros)
{
    AoAbrirArquivo obs;
    obs.arquivo = u"UnidOrca.txt"_s;
    obs.acao = [&] { derrubaConexoes(); };
    preparaExecucao({u"ORGAO.TXT"_s, u"UNIDORCA.TXT"_s, u"EMPENHO.TXT"_s}, &obs);

    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::Falhou);
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown.last().title, u"Erro"_s);
    const QString texto = ultimaMensagem();
    EXPECT_TRUE(texto.startsWith(kConexaoPerdida + CR + CR + u"Detalhe: "_s)) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(u"A geração parou em UnidOrca.txt; os arquivos concluídos antes dele estão completos. "
                               "UnidOrca.txt ficou incompleto (só com registros inteiros) e foi renomeado para "
                               "UnidOrca.txt.INCOMPLETO. Gere os arquivos novamente."_s))
        << texto.toStdString();
    EXPECT_EQ(g->mensagemFalha, texto);

    // The file finished before the fall is whole; the one being written is set apart.
    QStringList orgao = linhas(u"Orgao.txt"_s);
    orgao.sort();
    EXPECT_EQ(orgao, (QStringList{kOrgao1, kOrgao2}));
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"UnidOrca.txt"_s)));
    EXPECT_TRUE(QFile::exists(caminhoSaida(u"UnidOrca.txt.INCOMPLETO"_s)));
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Empenho.txt"_s)));
    ASSERT_EQ(g->arquivos().size(), 2);
    EXPECT_EQ(g->arquivos()[0].estado, u"1"_s);
    EXPECT_EQ(g->arquivos()[1].estado, u"0"_s);
    EXPECT_EQ(g->arquivos()[1].status, u"INCOMPLETO!"_s);
    // The reconciliation prepared before the writers was committed whole.
    EXPECT_EQ(linhasDe(u"CONCILIACAO_RJ"_s), 3);
}

TEST_F(Falhas, ConexaoPerdidaNaPreparacaoDaConciliacaoNaoDeixaMeiaTabela)
{
    // The connection falls while the second item is being stored, inside the preparation's
    // transaction: the trigger asks the database, through an attachment of its own, to end the
    // program's attachment.
    const QString servidor = servidorDeTeste();
    const QString fonte = servidor.isEmpty() ? banco->dbPath : servidor + u':' + banco->dbPath;
    const QString usuario = servidor.isEmpty() ? u"SYSDBA"_s : qEnvironmentVariable("SIGFIS_TESTE_USUARIO");
    const QString senha = servidor.isEmpty() ? QString() : qEnvironmentVariable("SIGFIS_TESTE_SENHA");
    banco->exec(u"CREATE TRIGGER TESTE_QUEDA FOR CONCILIACAO_RJ AFTER INSERT AS BEGIN "
                "IF (NEW.SEQUENCIAL = 2) THEN EXECUTE STATEMENT 'DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ' "
                "|| CURRENT_CONNECTION ON EXTERNAL DATA SOURCE '%1' AS USER '%2' PASSWORD '%3'; END"_s.arg(fonte, usuario, senha));
    preparaExecucao({u"ORGAO.TXT"_s});

    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::Falhou);
    EXPECT_TRUE(ultimaMensagem().startsWith(kConexaoPerdida)) << ultimaMensagem().toStdString();
    // Not the preparations' own message: the run did not go on as if only the save had failed.
    for (const auto &m : prompter.shown)
        EXPECT_FALSE(m.text.contains(u"Erro ao Gravar os Dados da Conciliação"_s)) << g->mensagemFalha.toStdString();
    EXPECT_EQ(linhasDe(u"CONCILIACAO_RJ"_s), 0);
    EXPECT_TRUE(g->arquivos().isEmpty());
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Orgao.txt"_s)));
}

TEST_F(Falhas, OutraGeracaoPreparandoAConciliacaoEhAvisadaENadaEhGravado)
{
    // Another workstation's preparation holds the reconciliation: its transaction took the lock.
    QSqlDatabase outra = banco->db();
    ASSERT_TRUE(outra.transaction());
    QSqlQuery trava(outra);
    ASSERT_TRUE(trava.exec(u"SELECT MEXER FROM CADCLI WITH LOCK"_s));
    ASSERT_TRUE(trava.next());

    preparaExecucao({u"ORGAO.TXT"_s});
    g->esperaBloqueioSegundos = 1;
    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::Falhou);
    EXPECT_EQ(prompter.shown.last().title, u"Erro"_s);
    EXPECT_EQ(ultimaMensagem(),
              u"Outra geração dos arquivos do SIGFIS está atualizando a conciliação bancária deste banco de dados "
              "(outro usuário ou computador).\r\rAguarde o término dela e gere os arquivos novamente. Esta geração "
              "não gravou nada nas tabelas de conciliação e regularização."_s);
    trava.finish();
    outra.rollback();
    EXPECT_EQ(linhasDe(u"CONCILIACAO_RJ"_s), 0);

    // Once the other one is done, the same month runs through and keeps each item once.
    prompter.shown.clear();
    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::Sucesso) << ultimaMensagem().toStdString();
    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::Sucesso);
    EXPECT_EQ(linhasDe(u"CONCILIACAO_RJ"_s), 3);
}

TEST_F(Falhas, PastaRemovidaDuranteAExecucaoEhAvisadaSemQuebrar)
{
    // The folder goes away after the first record of the first file.
    class RemovePasta : public GeracaoObserver {
    public:
        QString pasta;
        void registroEscrito() override
        {
            if (!pasta.isEmpty())
                QDir(std::exchange(pasta, QString())).removeRecursively();
        }
    } obs;
    obs.pasta = saida;
    preparaExecucao({u"ORGAO.TXT"_s, u"UNIDORCA.TXT"_s}, &obs);

    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::Falhou);
    const QString pasta = QDir::toNativeSeparators(QDir(saida).absolutePath());
    EXPECT_EQ(ultimaMensagem(), u"Não foi possível gravar o arquivo Orgao.txt: a pasta "_s + pasta
                                    + u" não existe mais (foi removida ou desconectada).\r\rA geração parou em Orgao.txt; "
                                      "os arquivos concluídos antes dele estão completos. Orgao.txt não ficou na pasta. "
                                      "Gere os arquivos novamente."_s);
    ASSERT_EQ(g->arquivos().size(), 1);
    EXPECT_EQ(g->arquivos()[0].status, u"INCOMPLETO!"_s);

    // Removed before the run: the run does not start.
    prompter.shown.clear();
    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::EntradaInvalida);
    EXPECT_EQ(ultimaMensagem(), u"Local onde o Arquivo será gerado Inexistente!"_s);
}

TEST_F(Falhas, DiscoCheioNoMeioDeUmRegistroDeixaSoRegistrosInteiros)
{
    // Records of 89 characters and CR LF. After the first record the disk has room for `limite`
    // bytes in all, which ends in the middle of a record: the file keeps every whole record that
    // fits and nothing of the one cut. (A file-size limit of the process plays the full disk.) The
    // large case fills the disk past the first hundreds of kilobytes, where earlier records were
    // already on disk.
    const struct {
        const char *caso;
        int orgaos;  // bodies added to the fixture's two, a thousand per power
        rlim_t limite;
        qint64 bytesEsperados;
    } casos[] = {
        {"poucos registros", 20, 5 * 91 + 50, 5 * 91},
        {"arquivo grande", 4000, 300000, 3296 * 91},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        banco->execAll({u"DELETE FROM TABORGAO WHERE PODER > '2'"_s, u"DELETE FROM DESORC WHERE PODER > '2'"_s});
        for (int p = 3; p < 3 + (c.orgaos + 999) / 1000; ++p) {
            banco->exec(u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) WITH RECURSIVE N (I) AS (SELECT 0 FROM RDB$DATABASE "
                        "UNION ALL SELECT I + 1 FROM N WHERE I + 1 < %2) SELECT '%1', LPAD(I, 3, '0'), 'SECRETARIA' FROM N"_s
                            .arg(p)
                            .arg(qMin(c.orgaos, 1000)));
            banco->exec(u"INSERT INTO DESORC (EMPRESA, PODER, CODLO) VALUES (1, ?, '000000')"_s, {QString::number(p)});
        }
        class DiscoEnche : public GeracaoObserver {
        public:
            rlim_t limite = 0;
            struct rlimit antes {};
            void registroEscrito() override
            {
                const rlim_t bytes = std::exchange(limite, 0);
                if (bytes == 0)
                    return;
                getrlimit(RLIMIT_FSIZE, &antes);
                struct rlimit novo = antes;
                novo.rlim_cur = bytes;
                setrlimit(RLIMIT_FSIZE, &novo);
            }
            void execucaoFalhou(const QString &) override { setrlimit(RLIMIT_FSIZE, &antes); }
        } obs;
        obs.limite = c.limite;
        auto sinal = std::signal(SIGXFSZ, SIG_IGN);
        preparaExecucao({u"ORGAO.TXT"_s}, &obs);
        const GeradorSigfis::Resultado r = g->executa();
        std::signal(SIGXFSZ, sinal);

        EXPECT_EQ(r, GeradorSigfis::Resultado::Falhou);
        EXPECT_TRUE(ultimaMensagem().startsWith(u"Não foi possível gravar o arquivo: "_s + saida + u"Orgao.txt\r"_s))
            << ultimaMensagem().toStdString();
        EXPECT_TRUE(ultimaMensagem().endsWith(u"Orgao.txt ficou incompleto (só com registros inteiros) e foi renomeado para "
                                              "Orgao.txt.INCOMPLETO. Gere os arquivos novamente."_s));
        const QByteArray bytes = leArquivo(caminhoSaida(u"Orgao.txt.INCOMPLETO"_s));
        EXPECT_EQ(bytes.size(), c.bytesEsperados);
        const QList<QByteArray> registros = bytes.split('\n');
        for (qsizetype i = 0; i + 1 < registros.size(); ++i)
            ASSERT_TRUE(registros[i].size() == 90 && registros[i].endsWith('\r')) << i;
        EXPECT_TRUE(registros.last().isEmpty());
    }
}

// --- Damaged court tables: the run does not start --------------------------------------------

namespace {

struct TabelaDanificada {
    const char *caso;
    QByteArray conteudo;
    QString defeito;  // what the message says after the file name
};

QByteArray fonteValida()
{
    return "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
           "<FIELD attrname=\"ANO\" fieldtype=\"string\" WIDTH=\"4\"/><FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"10\"/>"
           "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"60\"/></FIELDS><PARAMS/></METADATA><ROWDATA>"
           "<ROW ANO=\"2013\" CODIGO=\"100\" DESCRICAO=\"ORDINÁRIO\"/><ROW ANO=\"2013\" CODIGO=\"101\" DESCRICAO=\"EDUCAÇÃO\"/>"
           "</ROWDATA></DATAPACKET>";
}

} // namespace

TEST_F(Falhas, TabelasDoTribunalDanificadasImpedemOInicioDaExecucao)
{
    const QByteArray valida = fonteValida();
    QByteArray utf16("\x00", 0);
    for (char c : valida) {
        utf16.append(c);
        utf16.append('\0');
    }
    const QString arquivo = QDir::toNativeSeparators(banco->tabdefFolder + u"FONTE_RECURSO_RJ_2013.XML"_s);
    const QList<TabelaDanificada> casos = {
        {"cortada no meio", valida.left(valida.size() / 2),
         u"Arquivo XML inválido: "_s + arquivo + u" (linha 1: fim inesperado do documento)"_s},
        {"lixo", QByteArray("\x89PNG\r\n\x1a\n\x00\x00\x00\rIHDR", 16),
         u"Arquivo XML inválido: "_s + arquivo + u" (linha 1: XML mal formado: marcação ou caractere inválido)"_s},
        {"UTF-16 sem marca", utf16, u"Arquivo XML inválido: "_s + arquivo},
        {"sem o campo CODIGO", QByteArray(valida).replace("CODIGO", "CODIG0"),
         u"O arquivo "_s + arquivo + u" não tem o campo CODIGO: não é uma tabela de parâmetros do TCE ou está danificado."_s},
        {"vazia", QByteArray(), u"Arquivo XML inválido: "_s + arquivo + u" (linha 1: fim inesperado do documento)"_s},
    };
    preparaExecucao({u"ORGAO.TXT"_s});
    for (const TabelaDanificada &c : casos) {
        SCOPED_TRACE(c.caso);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.conteudo);
        f.close();
        prompter.shown.clear();
        EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::EntradaInvalida);
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
        const QString texto = prompter.shown[0].text;
        const QString inicio = u"O Arquivo de Parâmetros \"FONTE DE RECURSO\" não pôde ser lido:\r"_s + c.defeito;
        EXPECT_TRUE(texto.startsWith(inicio)) << texto.toStdString();
        EXPECT_TRUE(texto.endsWith(u"\r\rFaça uma Atualização do Módulo \"Arquivos Auxiliares - Tabdef\", antes de Continuar!"_s));
        EXPECT_FALSE(QFile::exists(caminhoSaida(u"Orgao.txt"_s)));
        EXPECT_EQ(linhasDe(u"CONCILIACAO_RJ"_s), 0);
    }
    // Windows-1252 bytes under a UTF-8 declaration are read as the suite's tools wrote them.
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(valida).replace("standalone", "encoding=\"UTF-8\" standalone").replace("ORDINÁRIO", win1252::encode(u"ORDINÁRIO"_s)));
    f.close();
    prompter.shown.clear();
    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::Sucesso);
    EXPECT_EQ(g->CdsXML.carregaTodas(), QString());
}

// --- Damaged settings files ----------------------------------------------------------------------

TEST(ConfiguracaoDanificada, QormIniDanificadoEhNomeadoNaMensagem)
{
    TestDb banco;
    banco.exec(u"INSERT INTO CADCLI (MEXER) VALUES ('2013')"_s);
    const QString ini = banco.programFolder + u"QORM.INI"_s;
    const QByteArray original = leArquivo(ini);
    const QString nome = u"O arquivo de configuração "_s + QDir::toNativeSeparators(ini) + u' ';
    QByteArray utf16;
    for (char c : original) {
        utf16.append(c);
        utf16.append('\0');
    }
    const QList<QPair<QByteArray, QString>> casos = {
        {utf16, u"está danificado: não é um arquivo de texto (tem bytes nulos: foi gravado em UTF-16 ou está danificado)."_s},
        {QByteArray(original).replace("Ano=2013", "Ano=2O13"), u"tem Ano=\"2O13\", que não é um ano de quatro dígitos."_s},
        {QByteArray(original).replace("Ano=2013\r\n", ""), u"não informa o ano do exercício (Ano=AAAA na seção [QORM])."_s},
        {QByteArray(original).replace("[QORM]", "[QROM]"),
         u"não tem a seção [QORM] com Ano e Caminho_Base_Dados (está vazio, cortado ou não é o arquivo do sistema)."_s},
        {QByteArray(original).replace("Ano=2013", "{\\rtf1 ansi"),
         u"está danificado: a linha 2 (\"{\\rtf1 ansi\") não é uma seção, um valor nem um comentário."_s},
        {original.left(original.indexOf("Caminho_Base_Dados") + 19),
         u"não informa a pasta dos bancos de dados (Caminho_Base_Dados na seção [QORM])."_s},
    };
    for (const auto &[conteudo, defeito] : casos) {
        SCOPED_TRACE(defeito.toStdString());
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        RecordingPrompter p;
        Tdm dm(p);
        EXPECT_FALSE(dm.conectar());
        ASSERT_EQ(p.shown.size(), 1);
        EXPECT_EQ(p.shown[0].title, u"Erro na Base de Dados"_s);
        EXPECT_EQ(p.shown[0].text, u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r"_s + nome + defeito);
    }
    QFile::remove(ini);
    RecordingPrompter p;
    Tdm dm(p);
    EXPECT_FALSE(dm.conectar());
    ASSERT_EQ(p.shown.size(), 1);
    // Looked for as the suite spells it, without regard to case.
    EXPECT_EQ(p.shown[0].text, u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\r"
                               "O arquivo de configuração "_s
                                   + QDir::toNativeSeparators(banco.programFolder + u"qorm.ini"_s) + u" não foi encontrado."_s);
}

TEST_F(Falhas, TcerjparamDanificadoEhAvisadoESeusValoresNaoSaoUsados)
{
    abre();
    g->entradas.edCaminho = saida;
    g->entradas.cboMes = 2;
    g->SALVA_PARAMETROS();
    const QString arquivo = g->arquivoParametros();
    const QByteArray salvo = leArquivo(arquivo);
    const QString nome = u"O arquivo de parâmetros da geração "_s + QDir::toNativeSeparators(arquivo);
    auto grava = [&](const QByteArray &b) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(b);
    };
    auto abreJanela = [&] {
        prompter.shown.clear();
        g = std::make_unique<GeradorSigfis>(*dm, prompter);
        g->FormShow();
    };

    // Not text at all: nothing of it is used.
    grava(QByteArray(salvo).replace("=", QByteArray("=\0", 2)));
    abreJanela();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(prompter.shown[0].text, nome + u" está danificado: não é um arquivo de texto (tem bytes nulos: foi gravado em UTF-16 "
                                             "ou está danificado).\r\rNenhum valor dele foi usado: preencha os campos antes de "
                                             "gerar os arquivos."_s);
    EXPECT_EQ(g->entradas.cboMes, -1);
    EXPECT_TRUE(g->entradas.edCaminho.isEmpty());

    // Cut while being saved: the cut line is not used, the whole lines are.
    grava(salvo.left(salvo.indexOf("CONCILIADAS=") + 13));
    abreJanela();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, nome + u" tem valores que não puderam ser lidos: a última linha (\"CONCILIADAS=0\") foi "
                                             "cortada ao ser gravada.\r\rEsses valores não foram usados: confira os campos "
                                             "antes de gerar os arquivos."_s);
    EXPECT_EQ(g->entradas.cboMes, 2);
    EXPECT_EQ(g->entradas.edCaminho, saida);

    // Values that mean nothing are named.
    grava(QByteArray(salvo).replace("COMBOMES=2", "COMBOMES=março").replace("CHEIO=False", "CHEIO=talvez"));
    abreJanela();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, nome + u" tem valores que não puderam ser lidos: COMBOMES=\"março\" não é um mês (0 a 11); "
                                             "CHEIO=\"talvez\" não é True nem False.\r\rEsses valores não foram usados: confira "
                                             "os campos antes de gerar os arquivos."_s);
    EXPECT_EQ(g->entradas.cboMes, -1);
    EXPECT_EQ(g->entradas.edCaminho, saida);

    // The file as this window writes it is read without a word.
    grava(salvo);
    abreJanela();
    EXPECT_TRUE(prompter.shown.isEmpty());
}
