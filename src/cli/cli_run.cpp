#include "cli/cli_run.h"

#include "cli/cli_interrupcao.h"
#include "cli/cli_opcoes.h"
#include "cli/cli_validacao.h"

#include "app/database.h"
#include "app/instalacao.h"
#include "app/prompter.h"
#include "app/schema_builder.h"
#include "app/settings.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "generation/generator.h"
#include "generation/output_paths.h"
#include "run/month_run.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTextStream>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

QTextStream &out()
{
    return saidaPadrao();
}

// Progress on a terminal: one line rewritten in place. Between records it passes an interrupt
// (Ctrl-C) on to the run as the window's "Cancelar".
class ProgressoTerminal : public GeracaoObserver {
public:
    explicit ProgressoTerminal(bool tty) : m_tty(tty) {}
    GeradorSigfis *gerador = nullptr;
    void registroEscrito() override { olhaInterrupcao(); }
    void processaEventos() override { olhaInterrupcao(); }
    void statusAlterado(const QString &s) override
    {
        m_status = s;
        olhaInterrupcao();
    }
    void progressoTotal(int pos, int max) override
    {
        if (!m_tty)
            return;
        QTextStream err(stderr);
        err << "\r\033[K[" << pos << "/" << max << "] " << m_status << Qt::flush;
    }
    void execucaoTerminada(bool) override
    {
        if (m_tty)
            QTextStream(stderr) << "\r\033[K" << Qt::flush;
    }

private:
    void olhaInterrupcao()
    {
        if (sinalRecebido() != 0 && gerador && !gerador->cancelamentoPedido())
            gerador->cancela();
    }

    bool m_tty;
    QString m_status;
};

bool simNao(const QString &v, bool *ok)
{
    const QString t = v.trimmed().toUpper();
    *ok = true;
    if (t == u"S" || t == u"SIM" || t == u"1" || t == u"TRUE")
        return true;
    if (t == u"N" || t == u"NAO" || t == u"NÃO" || t == u"0" || t == u"FALSE")
        return false;
    *ok = false;
    return false;
}

void imprimeTabela(const GeradorSigfis &g)
{
    out() << "\n" << COMPLETA_DIREITA(18, u"Arquivo"_s) << " " << COMPLETA_DIREITA(60, u"Tipo de Arquivo"_s)
          << " " << ALINHA_DIREITA(u"Registros"_s, 9) << " " << ALINHA_DIREITA(u"Tamanho"_s, 12) << "  Situação\n";
    out() << REPETE(120, u'-') << "\n";
    for (const LinhaArquivo &l : g.arquivos()) {
        const QString situacao = legendaEstado(l.estado) + (l.status.isEmpty() ? QString() : u" - "_s + l.status);
        out() << COMPLETA_DIREITA(18, l.arquivo) << " " << COMPLETA_DIREITA(60, l.descricao) << " "
              << ALINHA_DIREITA(l.registros, 9) << " " << ALINHA_DIREITA(l.tamanho, 12) << "  " << situacao << "\n";
    }
}

void imprimeErros(const GeradorSigfis &g)
{
    if (g.log().vazio())
        return;
    out() << "\nLog de Erros (" << g.log().erros().size() << ")\n";
    QString tipo;
    for (const ErroRegistrado &e : g.log().erros()) {
        if (e.TIPO != tipo) {
            tipo = e.TIPO;
            out() << "\n== " << (tipo.isEmpty() ? u"(geral)"_s : tipo) << "\n";
        }
        out() << "  [" << e.STATUS << " " << e.SEQ << "] CHAVE: " << e.ID << "\n"
              << "      Erro: " << e.ERRO << "\n"
              << "      Solução: " << e.SOLUCAO << "\n";
    }
}

// Entity codes "1,2" (blanks allowed around the commas).
QStringList listaEntidades(const QString &v)
{
    QStringList r;
    for (const QString &p : v.split(u',', Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            r << p.trimmed();
    return r;
}

// Months "3", "1-3", "1,3,5" or "1-3,7"; empty when any part is not a month from 1 to 12.
QVector<int> listaMeses(const QString &v)
{
    QVector<int> r;
    for (const QString &p : v.split(u',', Qt::SkipEmptyParts)) {
        const QStringList ab = p.trimmed().split(u'-');
        bool ok1 = false, ok2 = false;
        const int a = ab.value(0).trimmed().toInt(&ok1);
        const int b = ab.size() == 2 ? ab[1].trimmed().toInt(&ok2) : a;
        if (!ok1 || (ab.size() == 2 && !ok2) || ab.size() > 2 || a < 1 || b > 12 || a > b)
            return {};
        for (int m = a; m <= b; ++m)
            if (!r.contains(m))
                r << m;
    }
    return r;
}

// The SQL log of a run (of the first run of a batch: a new file; of the others: added to it). The
// path rule is asked again: a run may have written a file there since.
bool gravaLogSql(const QString &arquivo, const QStringList &log, bool novo)
{
    if (!motivoSaidaRecusada(arquivo, TipoSaida::LogSql).isEmpty())
        return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | (novo ? QIODevice::Truncate : QIODevice::Append)))
        return false;
    const QByteArray bytes = (log.join(u'\n') + u'\n').toUtf8();
    return f.write(bytes) == bytes.size() && f.flush();
}

QString situacaoDoCodigo(int codigo)
{
    return codigo == 0 ? u"sem erros"_s : codigo == 1 ? u"com erros"_s : u"não executada"_s;
}

} // namespace

int comandoGerar(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(u"Gera os arquivos do SIGFIS (TCE-RJ) de um mês. Sem uma opção, vale o que "
                                "a última geração gravou em TCERJPARAM.INI. Várias entidades e meses geram um "
                                "lote: cada entidade e mês em uma subpasta ENTIDADE_AAAAMM da pasta.\n"
                                "Situação de saída: 0 sem erros; 1 erros de regra do TCE no log; 2 a geração não "
                                "pôde começar ou falhou (também: pasta, arquivos ou log de SQL recusados); 130 (Ctrl-C) "
                                "ou 143 (SIGTERM) interrompida: o arquivo em gravação é apagado e os meses seguintes "
                                "do lote não são gerados. Uma interrupção depois do último arquivo chega tarde: a "
                                "geração termina e diz isso."_s);
    const QCommandLineOption mes(u"mes"_s, u"Mês ou meses de referência: 3, 1-3 ou 1,2,5."_s, u"mês"_s);
    const QCommandLineOption entidade(u"entidade"_s, u"Código ou códigos da entidade contábil: 1 ou 1,2."_s, u"código"_s);
    const QCommandLineOption destino(u"destino"_s, u"Unidade de destino (compras); uma por entidade, na mesma ordem, ou uma para todas."_s, u"código"_s);
    const QCommandLineOption unidade(u"unidade"_s, u"Unidade gestora (código do TCE)."_s, u"código"_s);
    const QCommandLineOption pasta(u"pasta"_s, u"Pasta onde os arquivos serão gravados."_s, u"pasta"_s);
    const QCommandLineOption nome(u"nome"_s, u"Nome do responsável."_s, u"nome"_s);
    const QCommandLineOption cpf(u"cpf"_s, u"CPF do responsável."_s, u"cpf"_s);
    const QCommandLineOption mandato(u"inicio-mandato"_s, u"Início do mandato (dd/mm/aaaa)."_s, u"data"_s);
    const QCommandLineOption relaciona(u"sem-relacionamento"_s, u"S/N: não exportar contas sem relacionamento."_s, u"S|N"_s);
    const QCommandLineOption licitacao(u"sem-licitacao"_s, u"S/N: não exportar nº de licitação nos empenhos."_s, u"S|N"_s);
    const QCommandLineOption cheio(u"so-preenchidos"_s, u"S/N: mostrar somente os arquivos preenchidos."_s, u"S|N"_s);
    const QCommandLineOption contacont(u"contacont-mes"_s, u"S/N: gerar somente registros do mês (ContaCont)."_s, u"S|N"_s);
    const QCommandLineOption conciliadas(u"conciliadas"_s, u"S/N: considerar conciliações já conciliadas."_s, u"S|N"_s);
    const QCommandLineOption arquivos(u"arquivos"_s, u"Arquivos a gerar, separados por vírgula (ex.: ORGAO.TXT,EMPENHO.TXT); padrão: todos."_s, u"lista"_s);
    const QCommandLineOption logSql(u"log-sql"_s, u"Grava neste arquivo o log de SQL da geração (as instruções e os valores de seus parâmetros, como a aba \"SQL dos Arquivos\")."_s, u"arquivo"_s);
    p.addOptions({mes, entidade, destino, unidade, pasta, nome, cpf, mandato, relaciona, licitacao, cheio,
                  contacont, conciliadas, arquivos, logSql});
    if (const int fim = analisaOpcoes(p, args, u"gerar"_s, 0, 0); fim >= 0)
        return fim;

    // An empty text names no folder and no file: it is refused rather than read as "here" or "none".
    if (p.isSet(pasta) && p.value(pasta).trimmed().isEmpty()) {
        QTextStream(stderr) << "Informe a pasta em --pasta: ela não pode ficar em branco.\n";
        return 2;
    }
    if (p.isSet(arquivos) && p.value(arquivos).split(u',', Qt::SkipEmptyParts).join(QString()).trimmed().isEmpty()) {
        QTextStream(stderr) << "Nenhum arquivo escolhido em --arquivos: informe ao menos um (ex.: ORGAO.TXT) ou \"todos\".\n";
        return 2;
    }
    if (p.isSet(logSql)) {
        if (const QString motivo = motivoSaidaRecusada(p.value(logSql), TipoSaida::LogSql); !motivo.isEmpty()) {
            QTextStream(stderr) << motivo << "\n";
            return 2;
        }
    }
    QVector<int> meses;
    if (p.isSet(mes)) {
        meses = listaMeses(p.value(mes));
        if (meses.isEmpty()) {
            QTextStream(stderr) << "Mês inválido: " << p.value(mes) << " (use 1 a 12, 1-3 ou 1,2,5)\n";
            return 2;
        }
    }
    const QStringList entidades = p.isSet(entidade) ? listaEntidades(p.value(entidade)) : QStringList();
    if (p.isSet(entidade) && entidades.isEmpty()) {
        QTextStream(stderr) << "Entidade inválida: " << p.value(entidade) << "\n";
        return 2;
    }
    const QStringList destinos = p.isSet(destino) ? p.value(destino).split(u',') : QStringList();
    if (destinos.size() > 1 && destinos.size() != entidades.size()) {
        QTextStream(stderr) << "Informe uma unidade de destino por entidade, na mesma ordem, ou uma só para todas.\n";
        return 2;
    }
    QList<QPair<QCommandLineOption, bool EntradasGeracao::*>> opcoes = {
        {relaciona, &EntradasGeracao::ChRelaciona}, {licitacao, &EntradasGeracao::chLicitacao},
        {cheio, &EntradasGeracao::ChCheio}, {contacont, &EntradasGeracao::CheckFazFiltroDataDiario},
        {conciliadas, &EntradasGeracao::CheckFazConciliadas}};
    QList<QPair<bool EntradasGeracao::*, bool>> valoresOpcoes;
    for (const auto &[opt, alvo] : opcoes) {
        if (!p.isSet(opt))
            continue;
        bool ok = false;
        valoresOpcoes.append({alvo, simNao(p.value(opt), &ok)});
        if (!ok) {
            QTextStream(stderr) << "Valor inválido para --" << opt.names().first() << ": use S ou N\n";
            return 2;
        }
    }

    ConsolePrompter prompter;
    // Interrupts are held while the database is opened (main held them) and only recorded from then
    // on: the program ends by its own way, with the engine detached, never inside it.
    try {
        Tdm dm(prompter);
        const bool conectou = dm.conectar();
        retomaInterrupcoes();
        if (sinalRecebido() != 0) {
            QTextStream(stderr) << mensagemDeInterrupcao(QString()) << "\n";
            return codigoDeInterrupcao(sinalRecebido());
        }
        if (!conectou)
            return 2;
        // Options left out take the values the last run saved; a list names every combination.
        QStringList ents = entidades.isEmpty() ? QStringList{QString()} : entidades;
        QVector<int> mss = meses.isEmpty() ? QVector<int>{0} : meses;
        const bool lote = ents.size() * mss.size() > 1;
        struct Resumo {
            QString texto;
            int codigo;
        };
        QVector<Resumo> resumos;
        int pior = 0;
        bool cancelada = false;
        bool primeiroLogSql = true;
        for (int ie = 0; ie < ents.size() && sinalRecebido() == 0; ++ie) {
            for (int m : mss) {
                if (sinalRecebido() != 0)
                    break;
                ProgressoTerminal progresso(isatty(STDERR_FILENO));
                ExecucaoDoMes execucao(dm, prompter, &progresso);
                execucao.relatorio = relatorioTotaisPdf(dm);
                GeradorSigfis &g = execucao.gerador();
                progresso.gerador = &g;
                // Each entity and month of a batch has a folder of its own; the saved one stays.
                g.salvaPasta = !lote;
                g.FormShow();
                EntradasGeracao &e = g.entradas;
                if (m > 0)
                    e.cboMes = m - 1;
                const QString ent = ents[ie];
                const QString rotulo = u"Entidade %1 - %2/%3"_s.arg(ent.isEmpty() ? e.edEmpresa : ent)
                                           .arg(ZEROS_INTEIRO(e.cboMes + 1, 2), dm.DMExercicio);
                if (lote)
                    out() << "\n=== " << rotulo << " ===\n" << Qt::flush;
                auto falhaEntrada = [&](const QString &msg) {
                    QTextStream(stderr) << msg << "\n";
                    resumos.append({rotulo + u": "_s + msg, 2});
                    pior = 2;
                };
                if (!ent.isEmpty()) {
                    e.edEmpresa = ent;
                    if (!g.edEmpresaExit()) {
                        falhaEntrada(u"Entidade não encontrada: "_s + ent);
                        continue;
                    }
                }
                if (!destinos.isEmpty()) {
                    e.edDestino = (destinos.size() == 1 ? destinos[0] : destinos[ie]).trimmed();
                    if (!g.edDestinoExit()) {
                        falhaEntrada(u"Unidade de destino não encontrada para a entidade: "_s + e.edDestino);
                        continue;
                    }
                }
                if (p.isSet(unidade))
                    e.edUnidade = p.value(unidade);
                QString base = p.isSet(pasta) ? p.value(pasta) : e.edCaminho;
                if (lote && !base.trimmed().isEmpty()) {
                    // Each entity and month of a batch in its own folder, so no run overwrites another.
                    base = QDir(base).filePath(e.edEmpresa.trimmed() + u'_' + dm.DMExercicio + ZEROS_INTEIRO(e.cboMes + 1, 2));
                    QDir().mkpath(base);
                }
                if (p.isSet(pasta) || lote)
                    e.edCaminho = pastaNormalizada(base);
                if (p.isSet(nome))
                    e.edNome = p.value(nome);
                if (p.isSet(cpf))
                    e.edCPF = p.value(cpf);
                if (p.isSet(mandato))
                    e.evDtInicio = p.value(mandato);
                for (const auto &[alvo, valor] : valoresOpcoes)
                    e.*alvo = valor;
                if (p.isSet(arquivos) && p.value(arquivos).trimmed().compare(u"todos"_s, Qt::CaseInsensitive) != 0) {
                    const QStringList desconhecidos = e.CheckTXT.escolheSomente(p.value(arquivos).split(u',', Qt::SkipEmptyParts));
                    if (!desconhecidos.isEmpty()) {
                        QTextStream(stderr) << "Arquivos desconhecidos ou não geráveis: " << desconhecidos.join(u", "_s) << "\n";
                        return 2;
                    }
                }

                if (sinalRecebido() != 0) {
                    QTextStream(stderr) << mensagemDeInterrupcao(QString()) << "\n";
                    resumos.append({rotulo + u": cancelada antes de começar."_s, codigoDeInterrupcao(sinalRecebido())});
                    cancelada = true;
                    break;
                }
                const ResultadoDoMes res = execucao.executa();
                const GeradorSigfis::Resultado r = res.resultado;
                int codigo = res.codigoSaida() < 0 ? codigoDeInterrupcao(sinalRecebido()) : res.codigoSaida();
                if (p.isSet(logSql) && !gravaLogSql(p.value(logSql), g.sqlLog(), std::exchange(primeiroLogSql, false))) {
                    QTextStream(stderr) << "Não foi possível gravar o log de SQL em " << p.value(logSql) << "\n";
                    codigo = 2;
                    pior = 2;
                }
                if (r == GeradorSigfis::Resultado::EntradaInvalida) {
                    resumos.append({rotulo + u": entrada inválida (veja a mensagem acima)"_s, 2});
                    pior = 2;
                    continue;
                }
                if (r == GeradorSigfis::Resultado::Cancelada) {
                    // Interrupted: what was written is listed; the incomplete set is not archived.
                    imprimeTabela(g);
                    QTextStream(stderr) << mensagemDeInterrupcao(g.mensagemFalha) << "\n";
                    for (const QString &a : res.avisos)
                        QTextStream(stderr) << a << "\n";
                    resumos.append({rotulo + u": cancelada."_s, codigo});
                    pior = qMax(pior, codigo);
                    cancelada = true;
                    break;
                }
                for (const QString &a : res.avisos)
                    QTextStream(stderr) << a << "\n";
                if (!res.conferencia) {
                    resumos.append({rotulo + u": não conferida (veja a mensagem acima)."_s, 2});
                    pior = 2;
                    continue;
                }
                const ConferenciaExecucao &c = *res.conferencia;
                if (!lote) {
                    imprimeTabela(g);
                    imprimeErros(g);
                    out() << "\nLog de erros gravado em: " << g.arquivoLog() << "\n";
                    imprimeConferencia(c);
                }
                const QString resumo = rotulo + u": %1 arquivo(s), %2 erro(s) no log; %3 %4 Situação: %5."_s
                                                    .arg(arquivosGravados(g).size())
                                                    .arg(g.log().erros().size())
                                                    .arg(c.resumoValidacao(),
                                                         c.pastaArquivada.isEmpty() ? QString()
                                                                                    : u"Arquivada em "_s + c.pastaArquivada + u'.',
                                                         situacaoDoCodigo(codigo));
                if (lote)
                    out() << resumo << "\n" << Qt::flush;
                resumos.append({resumo, codigo});
                pior = qMax(pior, codigo);
                if (res.cancelamentoTardio || sinalRecebido() != 0) {
                    out().flush();
                    QTextStream(stderr) << mensagemDeInterrupcaoTardia() << "\n";
                }
            }
        }
        // An interrupt ends the batch with its own status when it stopped something: a run, or the
        // entities and months after the one it came too late for.
        if (sinalRecebido() != 0 && (cancelada || resumos.size() < ents.size() * mss.size()))
            pior = codigoDeInterrupcao(sinalRecebido());
        if (lote) {
            out() << "\nResumo do lote\n" << REPETE(100, u'-') << "\n";
            for (const Resumo &r : resumos)
                out() << "[" << r.codigo << "] " << r.texto << "\n";
            out() << "Situação final: " << pior << "\n";
        }
        out().flush();
        return pior;
    } catch (const SigfisError &err) {
        QTextStream(stderr) << err.message() << "\n";
        return 2;
    }
}

namespace {

// The demo exercise of an installed program: made from the installed files, with the settings that
// point to it when the user has none yet.
int criaDemoDoUsuario()
{
    try {
        const ExercicioDemo demo = criaExercicioDemo();
        out() << "Exercício de demonstração criado em: " << QDir::toNativeSeparators(demo.pasta) << "\n";
        if (demo.qormIniGravado)
            out() << "Configuração gravada em: " << arquivoQormIni() << "\n"
                  << "Para gerar os arquivos de março de 2013 da prefeitura:\n"
                  << "  mkdir -p ~/sigfis-demonstracao\n"
                  << "  sigfis gerar --mes 3 --entidade 1 --pasta ~/sigfis-demonstracao\n";
        else
            out() << "O arquivo " << arquivoQormIni() << " já existia e foi mantido; para usar a demonstração, "
                  << "informe nele Ano=2013 e Caminho_Base_Dados=" << QDir::toNativeSeparators(demo.pasta + u"DADOS/"_s)
                  << "\n";
    } catch (const SigfisError &e) {
        QTextStream(stderr) << e.message() << "\n";
        return 2;
    }
    return 0;
}

} // namespace

int comandoCriarBase(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(u"Cria um banco de dados do exercício com o esquema do projeto. Saída 0: criado; "
                                "2: não pôde ser criado."_s);
    p.addPositionalArgument(u"arquivo"_s, u"Banco de dados a criar (.FDB). Sem ele, --demo cria o exercício de "
                                          "demonstração na pasta de dados do usuário."_s);
    const QCommandLineOption demo(u"demo"_s, u"Carrega também os dados de demonstração."_s);
    p.addOption(demo);
    if (const int fim = analisaOpcoes(p, args, u"criar-base"_s, 0, 1); fim >= 0)
        return fim;
    if (p.positionalArguments().isEmpty() && p.isSet(demo))
        return criaDemoDoUsuario();
    if (p.positionalArguments().size() != 1) {
        QTextStream(stderr) << "Uso: sigfis criar-base ARQUIVO.FDB [--demo] | sigfis criar-base --demo\n";
        return 2;
    }
    try {
        criaBancoDeDados(p.positionalArguments().first(), p.isSet(demo) ? scriptsDemo() : QStringList());
    } catch (const SigfisError &e) {
        QTextStream(stderr) << e.message() << "\n";
        return 2;
    }
    return 0;
}

int comandoCaminho(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(u"Mostra a pasta de um código de caminho do QORM.INI. Saída 0: mostrada; 2: código "
                                "desconhecido ou configuração inválida."_s);
    p.addPositionalArgument(u"código"_s, u"Código do caminho: "_s + codigosDeCaminho().join(u", "_s)
                                             + u" (DA e BA seguidos ou não do número de anos)."_s);
    if (const int fim = analisaOpcoes(p, args, u"caminho"_s, 1, 1); fim >= 0)
        return fim;
    const QString codigo = p.positionalArguments().first();
    // CAMINHO answers any code (an unknown one with the TABDEF folder); the user asked for a known one.
    if (!codigoDeCaminhoConhecido(codigo)) {
        QTextStream(stderr) << "Código de caminho desconhecido: \"" << codigo << "\". Use um destes: "
                            << codigosDeCaminho().join(u", "_s) << ".\n";
        return 2;
    }
    try {
        out() << CAMINHO(codigo) << "\n";
    } catch (const SigfisError &e) {
        QTextStream(stderr) << e.message() << "\n";
        return 2;
    }
    return 0;
}
