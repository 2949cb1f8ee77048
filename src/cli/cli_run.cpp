#include "cli/cli_run.h"

#include "app/database.h"
#include "app/prompter.h"
#include "app/schema_builder.h"
#include "app/settings.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "generation/generator.h"

#include <QCommandLineParser>
#include <QDir>
#include <QMap>
#include <QTextStream>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

// Progress on a terminal: one line rewritten in place.
class ProgressoTerminal : public GeracaoObserver {
public:
    explicit ProgressoTerminal(bool tty) : m_tty(tty) {}
    void statusAlterado(const QString &s) override { m_status = s; }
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

} // namespace

int comandoGerar(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(u"Gera os arquivos do SIGFIS (TCE-RJ) de um mês. Sem uma opção, vale o que "
                                "a última geração gravou em TCERJPARAM.INI."_s);
    p.addHelpOption();
    const QCommandLineOption mes(u"mes"_s, u"Mês de referência (1 a 12)."_s, u"mês"_s);
    const QCommandLineOption entidade(u"entidade"_s, u"Código da entidade contábil."_s, u"código"_s);
    const QCommandLineOption destino(u"destino"_s, u"Unidade de destino (compras)."_s, u"código"_s);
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
    p.addOptions({mes, entidade, destino, unidade, pasta, nome, cpf, mandato, relaciona, licitacao, cheio,
                  contacont, conciliadas, arquivos});
    if (!p.parse(args)) {
        QTextStream(stderr) << p.errorText() << "\n";
        return 2;
    }
    if (p.isSet(u"help"_s)) {
        out() << p.helpText();
        return 0;
    }

    ConsolePrompter prompter;
    try {
        Tdm dm(prompter);
        if (!dm.conectar())
            return 2;
        ProgressoTerminal progresso(isatty(STDERR_FILENO));
        GeradorSigfis g(dm, prompter, &progresso);
        g.FormShow();
        EntradasGeracao &e = g.entradas;
        if (p.isSet(mes)) {
            bool ok = false;
            const int m = p.value(mes).toInt(&ok);
            if (!ok || m < 1 || m > 12) {
                QTextStream(stderr) << "Mês inválido: " << p.value(mes) << " (use 1 a 12)\n";
                return 2;
            }
            e.cboMes = m - 1;
        }
        if (p.isSet(entidade)) {
            e.edEmpresa = p.value(entidade).trimmed();
            if (!g.edEmpresaExit()) {
                QTextStream(stderr) << "Entidade não encontrada: " << e.edEmpresa << "\n";
                return 2;
            }
        }
        if (p.isSet(destino)) {
            e.edDestino = p.value(destino).trimmed();
            if (!g.edDestinoExit()) {
                QTextStream(stderr) << "Unidade de destino não encontrada para a entidade: " << e.edDestino << "\n";
                return 2;
            }
        }
        if (p.isSet(unidade))
            e.edUnidade = p.value(unidade);
        if (p.isSet(pasta)) {
            // Like the folder dialog, a chosen folder always ends with a separator.
            QString d = QDir::toNativeSeparators(QDir(p.value(pasta)).absolutePath());
            if (!d.endsWith(QDir::separator()))
                d += QDir::separator();
            e.edCaminho = d;
        }
        if (p.isSet(nome))
            e.edNome = p.value(nome);
        if (p.isSet(cpf))
            e.edCPF = p.value(cpf);
        if (p.isSet(mandato))
            e.evDtInicio = p.value(mandato);
        const QList<QPair<QCommandLineOption, bool *>> opcoes = {
            {relaciona, &e.ChRelaciona}, {licitacao, &e.chLicitacao}, {cheio, &e.ChCheio},
            {contacont, &e.CheckFazFiltroDataDiario}, {conciliadas, &e.CheckFazConciliadas}};
        for (const auto &[opt, alvo] : opcoes) {
            if (!p.isSet(opt))
                continue;
            bool ok = false;
            *alvo = simNao(p.value(opt), &ok);
            if (!ok) {
                QTextStream(stderr) << "Valor inválido para --" << opt.names().first() << ": use S ou N\n";
                return 2;
            }
        }
        if (p.isSet(arquivos) && p.value(arquivos).trimmed().compare(u"todos"_s, Qt::CaseInsensitive) != 0) {
            const QStringList desconhecidos = e.CheckTXT.escolheSomente(p.value(arquivos).split(u',', Qt::SkipEmptyParts));
            if (!desconhecidos.isEmpty()) {
                QTextStream(stderr) << "Arquivos desconhecidos ou não geráveis: " << desconhecidos.join(u", "_s) << "\n";
                return 2;
            }
        }

        const GeradorSigfis::Resultado r = g.executa();
        if (r == GeradorSigfis::Resultado::EntradaInvalida)
            return 2;
        imprimeTabela(g);
        imprimeErros(g);
        out() << "\nLog de erros gravado em: " << g.arquivoLog() << "\n";
        out().flush();
        if (r == GeradorSigfis::Resultado::Falhou)
            return 2;
        return r == GeradorSigfis::Resultado::ComErros ? 1 : 0;
    } catch (const SigfisError &err) {
        QTextStream(stderr) << err.message() << "\n";
        return 2;
    }
}

int comandoCriarBase(const QStringList &args)
{
    QCommandLineParser p;
    p.addPositionalArgument(u"arquivo"_s, u"Banco de dados a criar (.FDB)."_s);
    const QCommandLineOption demo(u"demo"_s, u"Carrega também os dados de demonstração."_s);
    p.addOption(demo);
    p.process(args);
    if (p.positionalArguments().size() != 1) {
        QTextStream(stderr) << "Uso: sigfis criar-base ARQUIVO.FDB [--demo]\n";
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
    if (args.size() != 2) {
        QTextStream(stderr) << "Uso: sigfis caminho CÓDIGO\n";
        return 2;
    }
    try {
        out() << CAMINHO(args.at(1)) << "\n";
    } catch (const SigfisError &e) {
        QTextStream(stderr) << e.message() << "\n";
        return 2;
    }
    return 0;
}
