// The generation run: input checks, parameter files, ledger pre-check, outcome messages, saved
// settings, cancellation between files, and the writer frame's guarantees on the output files.
#include "common/data_packet.h"
#include "common/sigfis_error.h"
#include "generation_fixture.h"
#include "validation/layouts.h"
#include "../writers/plano_contas_teste.h"
#include "writers/writers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

class Execucao : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '01', 'GABINETE DO PREFEITO')"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '01', '01', '020101', 'GABINETE', 45)"_s,
            u"INSERT INTO DESORC (EMPRESA, PODER, CODLO) VALUES (1, '2', '020101')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, TIPO) VALUES ('111110100', 'CAIXA', '111110100', 'A')"_s,
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, UG, DATAE, DEBIT) VALUES (1, '111110100', 1, '2013-03-10', 10)"_s,
        });
        abre();
        g->entradas.CheckTXT.escolheSomente({u"ORGAO.TXT"_s, u"UNIDORCA.TXT"_s});
    }

    QString ultimaMensagem() const { return prompter.shown.isEmpty() ? QString() : prompter.shown.last().text; }
};

TEST_F(Execucao, VerificacoesDeEntradaEmOrdemComMensagemEFoco)
{
    struct Caso {
        const char *nome;
        std::function<void(EntradasGeracao &)> altera;
        QString mensagem;
        Prompter::Icon icone;
        QString foco;
    };
    const QString cr(u'\r');
    const QString avisoUnidade = u"Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\""_s
                                 + cr + u"Estão Corretos e de Acordo Com os Códigos do S I G F I S!"_s + cr + cr
                                 + u"Para isso Utilize o Menu:"_s + cr + u"   > Relacionamento"_s + cr
                                 + u"   >> Entidades Contábeis (QORM - SIGFIS)"_s;
    using I = Prompter::Icon;
    const std::vector<Caso> casos = {
        {"mes", [](EntradasGeracao &e) { e.cboMes = -1; e.edNome.clear(); }, u"Escolha o Mês de Referência!"_s, I::Information, u"cboMes"_s},
        {"nome", [](EntradasGeracao &e) { e.edNome.clear(); e.edCPF.clear(); }, u"O Campo Nome do Responsável não pode Ficar em Branco!"_s, I::Information, u"edNome"_s},
        {"cpf", [](EntradasGeracao &e) { e.edCPF.clear(); }, u"O Campo CPF do Responsável não pode Ficar em Branco!"_s, I::Information, u"edCPF"_s},
        {"cpf check digits", [](EntradasGeracao &e) { e.edCPF = u"111.444.777-36"_s; },
         u"O CPF do Responsável é Inválido: 111.444.777-36"_s + cr + cr + u"Informe os 11 dígitos de um CPF válido."_s, I::Warning, u"edCPF"_s},
        {"cpf letters", [](EntradasGeracao &e) { e.edCPF = u"1114447773X"_s; },
         u"O CPF do Responsável é Inválido: 1114447773X"_s + cr + cr + u"Informe os 11 dígitos de um CPF válido."_s, I::Warning, u"edCPF"_s},
        {"mandato 99/99/9999", [](EntradasGeracao &e) { e.evDtInicio = u"99/99/9999"_s; },
         u"A Data de Início do Mandato é Inválida: 99/99/9999"_s + cr + cr + u"Informe a data como dd/mm/aaaa."_s, I::Warning, u"evDtInicio"_s},
        {"mandato 31/02", [](EntradasGeracao &e) { e.evDtInicio = u"31/02/2013"_s; },
         u"A Data de Início do Mandato é Inválida: 31/02/2013"_s + cr + cr + u"Informe a data como dd/mm/aaaa."_s, I::Warning, u"evDtInicio"_s},
        {"pasta", [](EntradasGeracao &e) { e.edCaminho = u"   "_s; }, u"Informe o caminho onde os arquivos seräo gerados!"_s, I::Warning, u"btnAbrir"_s},
        {"pasta inexistente", [](EntradasGeracao &e) { e.edCaminho += u"nao_existe/"_s; }, u"Local onde o Arquivo será gerado Inexistente!"_s, I::Warning, u"btnAbrir"_s},
        {"entidade", [](EntradasGeracao &e) { e.edEmpresa.clear(); }, u"Escolha uma Entidade Contábil!"_s, I::Information, u"edEmpresa"_s},
        {"destino", [](EntradasGeracao &e) { e.edEmpresa = u"2"_s; }, u"Escolha uma Unidade de Destino!"_s, I::Information, u"edDestino"_s},
        {"unidade", [](EntradasGeracao &e) { e.edUnidade.clear(); }, avisoUnidade, I::Warning, u"edUnidade"_s},
    };
    for (const Caso &c : casos) {
        abre();
        g->entradas.CheckTXT.escolheSomente({u"ORGAO.TXT"_s});
        prompter.shown.clear();
        c.altera(g->entradas);
        EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::EntradaInvalida) << c.nome;
        ASSERT_EQ(prompter.shown.size(), 1) << c.nome;
        EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s) << c.nome;
        EXPECT_EQ(prompter.shown[0].text, c.mensagem) << c.nome;
        EXPECT_EQ(prompter.shown[0].icon, c.icone) << c.nome;
        EXPECT_EQ(g->focoPedido, c.foco) << c.nome;
    }
    EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
}

TEST_F(Execucao, ArquivosDeParametrosFaltandoNaOrdem)
{
    const QString cr(u'\r');
    const QList<QPair<QString, QString>> arquivos = {
        {u"FONTE_RECURSO_RJ_2013.XML"_s, u"FONTE DE RECURSO"_s},
        {u"ESP_DESPESA_RJ_2013.XML"_s, u"ESPECIFICAÇÃO DA DESPESA"_s},
        {u"ESP_RECEITA_RJ_2013.XML"_s, u"ESPECIFICAÇÃO DA RECEITA"_s},
        {u"PLANO_CONTAS_RJ.XML"_s, u"ELENCO DE CONTA CONTÁBIL"_s}};
    for (const auto &[arquivo, nome] : arquivos) {
        const QString path = banco->tabdefFolder + arquivo;
        ASSERT_TRUE(QFile::rename(path, path + u".bak"_s)) << arquivo.toStdString();
        prompter.shown.clear();
        EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::EntradaInvalida);
        EXPECT_EQ(ultimaMensagem(), u"Não Foi Localizado o Arquivo de Parâmetros \""_s + nome + u"\"!"_s + cr
                                        + u"Faça uma Atualização do Módulo \"Arquivos Auxiliares - Tabdef\", antes de Continuar!"_s);
        QFile::rename(path + u".bak"_s, path);
    }
    EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
}

TEST_F(Execucao, SucessoGravaArquivosLogEParametros)
{
    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::Sucesso);
    EXPECT_EQ(ultimaMensagem(), u"Operação Concluida com Sucesso!\r\rArquivos Gerados em: "_s + saida);
    ASSERT_EQ(g->arquivos().size(), 2);
    EXPECT_EQ(g->arquivos()[0].arquivo, u"Orgao.txt"_s);
    EXPECT_EQ(g->arquivos()[0].descricao, u"01. Orçamento/Órgão"_s);
    EXPECT_EQ(g->arquivos()[0].registros, u"1"_s);
    EXPECT_EQ(g->arquivos()[0].tamanho, u"0,09 Kb"_s);  // 91 bytes
    EXPECT_EQ(g->arquivos()[1].estado, u"1"_s);
    EXPECT_TRUE(QFile::exists(banco->programFolder + u"LOG_ERROS.XML"_s));
    EXPECT_EQ(DataPacket::load(banco->programFolder + u"LOG_ERROS.XML"_s).rowCount(), 0);
    ASSERT_FALSE(g->sqlLog().isEmpty());
    EXPECT_TRUE(g->sqlLog()[0].startsWith(u" \n--############ ORGAO.TXT (01. Orçamento/Órgão) ############\n \nSELECT"_s));

    // A new window restores every box and option.
    g->entradas.CheckFazConciliadas = true;
    g->entradas.ChCheio = true;
    g->SALVA_PARAMETROS();
    EXPECT_TRUE(leArquivo(banco->dataFolder + u"TCERJPARAM.INI"_s).contains("CONCILIADAS=-1"));
    GeradorSigfis outro(*dm, prompter);
    outro.FormShow();
    EXPECT_EQ(outro.entradas.cboMes, 2);
    EXPECT_EQ(outro.entradas.edCaminho, saida);
    EXPECT_EQ(outro.entradas.edEmpresa, u"1"_s);
    EXPECT_EQ(outro.entradas.edNome, u"JOSE DA SILVA"_s);
    EXPECT_EQ(outro.entradas.evDtInicio, u"01/01/2013"_s);
    EXPECT_TRUE(outro.entradas.CheckFazConciliadas);
    EXPECT_TRUE(outro.entradas.ChCheio);
    EXPECT_TRUE(outro.entradas.ChRelaciona);
}

TEST_F(Execucao, DiarioVazioComEmpenhosNoMesAvisaRegistraENaoGeraNada)
{
    banco->execAll({u"DELETE FROM CONDIA_TCE"_s,
                    u"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (10, 1, '020101', 'N')"_s,
                    u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (1, 1, 10, '2013-03-02', 5)"_s});
    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::ComErros);
    ASSERT_GE(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[0].text, u"Não há lançamentos no Diário!\rNecessário Finalizar o periodo no Sistema "
                                       "\"DIARIO/RAZÃO\"\r\rObs.: Podem ocorrer inconsistências nos arquivos."_s);
    EXPECT_EQ(ultimaMensagem(), u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s);
    ASSERT_EQ(g->log().erros().size(), 1);
    const ErroRegistrado &e = g->log().erros()[0];
    EXPECT_EQ(e.TIPO, u"DIARIO RAZÃO"_s);
    EXPECT_EQ(e.ID, u"VAZIO"_s);
    EXPECT_EQ(e.SEQ, 0);
    EXPECT_EQ(e.ERRO, u"Não há lançamentos no Diário."_s);
    EXPECT_TRUE(g->arquivos().isEmpty());
    EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
    // The saved log holds the row.
    const DataPacket log = DataPacket::load(banco->programFolder + u"LOG_ERROS.XML"_s);
    ASSERT_EQ(log.rowCount(), 1);
    EXPECT_EQ(log.text(0, u"TIPO"_s), u"DIARIO RAZÃO"_s);
}

TEST_F(Execucao, DiarioVazioSemMovimentoSegueNormalmente)
{
    banco->exec(u"DELETE FROM CONDIA_TCE"_s);
    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::Sucesso);
    EXPECT_EQ(g->arquivos().size(), 2);
}

TEST_F(Execucao, NenhumArquivoMarcadoEhRecusado)
{
    g->entradas.CheckTXT.marcarDesmarcarTodos(false);
    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::EntradaInvalida);
    EXPECT_EQ(ultimaMensagem(), u"Nenhum arquivo foi escolhido para gerar: marque ao menos um em \"Escolha os TXTs\"."_s);
    EXPECT_TRUE(g->arquivos().isEmpty());
    EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
}

// The court's tables are read again at every run: the updater may replace them while the window
// stays open.
TEST_F(Execucao, TabelasDoTribunalLidasDeNovoACadaExecucao)
{
    gravaPlanoDeContas(banco->dataFolder, {{u"111110100"_s, u"7"_s, QString()}});
    g->CARREGA_TABDEF(u"PLANO"_s);
    EXPECT_GE(g->CdsXML.localiza(u"2013"_s, u"111110100"_s), 0);
    gravaPlanoDeContas(banco->dataFolder, {{u"111110200"_s, u"8"_s, QString()}});
    ASSERT_EQ(g->executa(), GeradorSigfis::Resultado::Sucesso);
    g->CARREGA_TABDEF(u"PLANO"_s);
    EXPECT_LT(g->CdsXML.localiza(u"2013"_s, u"111110100"_s), 0);
    EXPECT_GE(g->CdsXML.localiza(u"2013"_s, u"111110200"_s), 0);
}

namespace {
// Presses "Cancelar" while the first file is being written: the press is handled with the
// window's pending input, when that file ends.
class CancelaNoPrimeiro : public GeracaoObserver {
public:
    GeradorSigfis *g = nullptr;
    bool escreveu = false;
    bool terminou = false, falhou = false;
    int total = -1;
    void registroEscrito() override { escreveu = true; }
    void processaEventos() override
    {
        if (escreveu)
            g->cancela();
    }
    void progressoTotal(int pos, int) override { total = pos; }
    void execucaoTerminada(bool) override { terminou = true; }
    void execucaoFalhou(const QString &) override { falhou = true; }
};

// Presses "Cancelar" (or Ctrl-C) after the first record of the first file.
class CancelaNoPrimeiroRegistro : public GeracaoObserver {
public:
    GeradorSigfis *g = nullptr;
    void registroEscrito() override { g->cancela(); }
};
} // namespace

TEST_F(Execucao, CancelarTerminaOArquivoAtualEPulaOsSeguintes)
{
    CancelaNoPrimeiro obs;
    GeradorSigfis gerador(*dm, prompter, &obs);
    obs.g = &gerador;
    gerador.FormShow();
    gerador.entradas = g->entradas;
    EXPECT_EQ(gerador.executa(), GeradorSigfis::Resultado::Cancelada);
    ASSERT_EQ(gerador.arquivos().size(), 1);
    EXPECT_EQ(gerador.arquivos()[0].estado, u"1"_s);
    EXPECT_TRUE(gerador.arquivos()[0].status.isEmpty());
    EXPECT_EQ(linhas(u"Orgao.txt"_s).size(), 1);
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"UnidOrca.txt"_s)));
    // The run says it was cancelled, not that it ended; the total stays where it stopped.
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_EQ(prompter.shown.last().title, u"Atenção"_s);
    EXPECT_EQ(ultimaMensagem(), u"Operação Cancelada!!"_s);
    EXPECT_EQ(prompter.shown.last().icon, Prompter::Icon::Information);
    for (const auto &m : prompter.shown)
        EXPECT_FALSE(m.text.startsWith(u"Operação Concluida com Sucesso!"_s));
    EXPECT_TRUE(obs.falhou);
    EXPECT_FALSE(obs.terminou);
    EXPECT_EQ(obs.total, 5);  // Orgao.txt is the fifth writer
    EXPECT_EQ(gerador.mensagemFalha, u"Operação Cancelada!! Os arquivos gravados em "_s + saida
                                         + u" não formam um conjunto completo; gere o mês novamente antes de enviá-los."_s);
}

TEST_F(Execucao, CancelarNoMeioDoArquivoApagaOArquivoEMarcaALinha)
{
    // Two bodies of power: Orgao.txt has two records; the run stops after the first one.
    banco->execAll({
        u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '02', 'SECRETARIA DE FAZENDA')"_s,
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '02', '01', '020201', 'FAZENDA', 46)"_s,
        u"INSERT INTO DESORC (EMPRESA, PODER, CODLO) VALUES (1, '2', '020201')"_s,
    });
    // A file of an earlier run with the same name goes too: the folder keeps only whole files of
    // this run.
    {
        QFile antigo(caminhoSaida(u"Orgao.txt"_s));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("linha antiga\r\n");
    }
    CancelaNoPrimeiroRegistro obs;
    GeradorSigfis gerador(*dm, prompter, &obs);
    obs.g = &gerador;
    gerador.FormShow();
    gerador.entradas = g->entradas;
    EXPECT_EQ(gerador.executa(), GeradorSigfis::Resultado::Cancelada);
    ASSERT_EQ(gerador.arquivos().size(), 1);
    EXPECT_EQ(gerador.arquivos()[0].arquivo, u"Orgao.txt"_s);
    EXPECT_EQ(gerador.arquivos()[0].estado, u"4"_s);
    EXPECT_EQ(legendaEstado(gerador.arquivos()[0].estado), u"Não Gerado"_s);
    EXPECT_EQ(gerador.arquivos()[0].status, u"CANCELADO!"_s);
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Orgao.txt"_s)));
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"UnidOrca.txt"_s)));
    EXPECT_EQ(ultimaMensagem(), u"Operação Cancelada!!"_s);

    // The next run starts afresh and writes everything.
    GeradorSigfis outro(*dm, prompter);
    outro.FormShow();
    outro.entradas = g->entradas;
    EXPECT_EQ(outro.executa(), GeradorSigfis::Resultado::Sucesso);
    EXPECT_EQ(linhas(u"Orgao.txt"_s).size(), 2);
}

TEST_F(Execucao, SomentePreenchidosRemoveALinhaDoArquivoVazio)
{
    banco->exec(u"DELETE FROM DESORC"_s);
    g->entradas.ChCheio = false;
    g->executa();
    ASSERT_EQ(g->arquivos().size(), 2);
    EXPECT_EQ(g->arquivos()[0].estado, u"3"_s);
    g->entradas.ChCheio = true;
    g->executa();
    EXPECT_TRUE(g->arquivos().isEmpty());
}

// ---- the frame's guarantees on the output file ----------------------------------------------

namespace {

void escritorDeTeste(GeradorSigfis &g)
{
    g.geraArquivo(u"Teste.txt"_s, {u"SELECT NOME FROM TABORGAO ORDER BY ORGAO"_s, {}}, [&] {
        if (g.str(u"NOME"_s) == u"FALHA")
            throw SigfisError(u"falha simulada"_s);
        Registro r;
        r.X(10, g.str(u"NOME"_s));
        g.gravaLinha(r);
    });
}

} // namespace

TEST_F(Execucao, SaidaEmWindows1252ComCrLfEFalhaMantemRegistrosCompletos)
{
    banco->execAll({u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '02', 'Ação€')"_s,
                    u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '03', 'Ωmega')"_s});
    g->entradas.CheckTXT = ListaEscolha();
    // A file name outside the choice list is never chosen: add it through a chosen item's name.
    auto escolhe = [&] {
        g->entradas.CheckTXT.escolheSomente({u"ORGAO.TXT"_s});
    };
    escolhe();
    g->st.ArquivoAtual = u"Orgao.txt"_s;
    g->st.PastaDestino = saida;
    ASSERT_TRUE(g->ESCREVE_ESTATUS(u"0"_s));
    const int largura = layoutDoArquivo(u"ORGAO.TXT"_s)->largura;
    g->gravaLinha(u"Ação€Ωç"_s.leftJustified(largura));
    g->fechaArquivo();
    EXPECT_EQ(leArquivo(saida + u"Orgao.txt"_s), QByteArray("A\xE7\xE3o\x80?\xE7") + QByteArray(largura - 7, ' ') + "\r\n");

    // A failure in the middle of a file leaves the lines already written whole.
    banco->exec(u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '04', 'FALHA')"_s);
    g->entradas.CheckTXT.escolheSomente({u"ORGAO.TXT"_s});
    auto renomeado = [largura](GeradorSigfis &gg) {
        gg.geraArquivo(u"Orgao.txt"_s, {u"SELECT NOME FROM TABORGAO ORDER BY ORGAO"_s, {}}, [&] {
            if (gg.str(u"NOME"_s) == u"FALHA")
                throw SigfisError(u"falha simulada"_s);
            gg.gravaLinha(Registro().X(largura, gg.str(u"NOME"_s)));
        });
    };
    EXPECT_THROW(renomeado(*g), SigfisError);
    g->fechaArquivo();
    EXPECT_EQ(linhas(u"Orgao.txt"_s),
              QStringList({u"GABINETE DO PREFEITO"_s.leftJustified(largura), u"Ação€"_s.leftJustified(largura),
                           u"?mega"_s.leftJustified(largura)}));
    EXPECT_EQ(g->arquivos().last().estado, u"0"_s);
    (void)escritorDeTeste;
}

// A record is always one line of its layout's width: a line break that came with a value of any
// field kind becomes a blank, and a record of another width is refused before anything is written.
TEST_F(Execucao, RegistroNuncaQuebraALinhaENemMudaDeLargura)
{
    g->entradas.CheckTXT.escolheSomente({u"ORGAO.TXT"_s});
    g->st.ArquivoAtual = u"Orgao.txt"_s;
    g->st.PastaDestino = saida;
    ASSERT_TRUE(g->ESCREVE_ESTATUS(u"0"_s));
    const int largura = layoutDoArquivo(u"ORGAO.TXT"_s)->largura;
    Registro r;
    r.N(6, u"12\r\n3"_s).T(10, u"a\r\nb"_s).D(6, u"4\n5"_s).X(12, u"linha 1\r\n2"_s).B(largura - 34);
    g->gravaLinha(r);
    EXPECT_THROW(g->gravaLinha(u"CURTA"_s), SigfisError);
    EXPECT_THROW(g->gravaLinha(QString(largura - 2, u'X') + u"\r\n"_s + u"Y"_s), SigfisError);
    g->fechaArquivo();
    const QByteArray esperado = QByteArray("   123A B       45    linha 1  2  ") + QByteArray(largura - 34, ' ') + "\r\n";
    EXPECT_EQ(leArquivo(saida + u"Orgao.txt"_s), esperado);
}

TEST_F(Execucao, ArquivoQueNaoPodeSerSubstituidoDaErroClaro)
{
    // A folder where the file should be: it can be neither deleted nor created, even as root.
    QDir().mkpath(saida + u"Orgao.txt"_s);
    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::Falhou);
    // The folder in the way is left as it was; the message says where the run stopped.
    EXPECT_TRUE(g->mensagemFalha.startsWith(u"Não foi possível excluir o arquivo: "_s + saida + u"Orgao.txt\r"_s));
    EXPECT_TRUE(g->mensagemFalha.endsWith(u"\r\rA geração parou em Orgao.txt; os arquivos concluídos antes dele estão completos."_s));
    EXPECT_TRUE(QFileInfo(saida + u"Orgao.txt"_s).isDir());
    EXPECT_EQ(ultimaMensagem(), g->mensagemFalha);
    EXPECT_EQ(prompter.shown.last().title, u"Erro"_s);
}

// Codes that cannot name an entity or a destination are refused before any file is touched, and
// never reach the database as a statement it would reject.
TEST_F(Execucao, EntidadeEDestinoInexistentesSaoRecusados)
{
    banco->execAll({u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', '0456')"_s,
                    u"INSERT INTO DESTINO (COD, DESTI, EMPRESA) VALUES ('01', 'SECRETARIA', 2)"_s});
    struct Caso {
        QString empresa, destino, mensagem, foco;
    };
    const std::vector<Caso> casos = {
        {u"1) OR (1=1"_s, u"01"_s, u"Entidade Contábil não encontrada: 1) OR (1=1"_s, u"edEmpresa"_s},
        {u"9"_s, u"01"_s, u"Entidade Contábil não encontrada: 9"_s, u"edEmpresa"_s},
        {u"12345678901234567890"_s, u"01"_s, u"Entidade Contábil não encontrada: 12345678901234567890"_s, u"edEmpresa"_s},
        {u"2"_s, u"02"_s, u"Unidade de Destino não encontrada para a Entidade: 02"_s, u"edDestino"_s},
        {u"2"_s, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s, u"Unidade de Destino não encontrada para a Entidade: ABCDEFGHIJKLMNOPQRSTUVWXYZ"_s, u"edDestino"_s},
        {u"2"_s, u"01234567890123"_s, u"Unidade de Destino não encontrada para a Entidade: 01234567890123"_s, u"edDestino"_s},
        {u"2"_s, u"' OR ''='"_s, u"Unidade de Destino não encontrada para a Entidade: ' OR ''='"_s, u"edDestino"_s},
    };
    for (const Caso &c : casos) {
        prompter.shown.clear();
        g->entradas.edEmpresa = c.empresa;
        g->entradas.edDestino = c.destino;
        EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::EntradaInvalida) << c.empresa.toStdString();
        ASSERT_EQ(prompter.shown.size(), 1) << c.empresa.toStdString();
        EXPECT_EQ(prompter.shown[0].text, c.mensagem);
        EXPECT_EQ(g->focoPedido, c.foco);
    }
    EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());

    // "01" is entity 1.
    prompter.shown.clear();
    g->entradas.edEmpresa = u"01"_s;
    g->entradas.edDestino.clear();
    EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::Sucesso);
    EXPECT_EQ(leArquivo(saida + u"Orgao.txt"_s).size() > 0, true);
}
