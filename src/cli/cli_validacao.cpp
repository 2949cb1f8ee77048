#include "cli/cli_validacao.h"

#include "app/database.h"
#include "app/prompter.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "validation/package.h"
#include "validation/record_compare.h"

#include <QCommandLineParser>
#include <QTextStream>

#include "validation/window/totals_report.h"

using namespace Qt::StringLiterals;

QTextStream &saidaPadrao()
{
    static QTextStream s(stdout);
    return s;
}

namespace {

QTextStream &saida()
{
    return saidaPadrao();
}

QTextStream &erro()
{
    static QTextStream s(stderr);
    return s;
}

// The archive of the exercise named by the settings; an empty root when they name none.
ArquivoDeExecucoes arquivoDoExercicio()
{
    try {
        return ArquivoDeExecucoes(ArquivoDeExecucoes::raizPadrao());
    } catch (const SigfisError &) {
        return ArquivoDeExecucoes(QString());
    }
}

void imprimeResumoValidacao(const ResultadoValidacao &r)
{
    saida() << "\nArquivos verificados: " << r.arquivos.size();
    if (!r.unidadeGestora.isEmpty())
        saida() << "   Unidade gestora: " << r.unidadeGestora;
    if (!r.competencia.isEmpty())
        saida() << "   Competência: " << competenciaLegivel(r.competencia);
    saida() << "\nImpeditivos: " << r.impeditivos() << "   Alertas: " << r.alertas() << "\n";
}

} // namespace

void imprimeAchados(const QVector<Achado> &achados)
{
    if (achados.isEmpty()) {
        saida() << "Nenhum problema encontrado.\n";
        return;
    }
    saida() << COMPLETA_DIREITA(20, u"Regra"_s) << " " << COMPLETA_DIREITA(16, u"Arquivo"_s) << " "
            << ALINHA_DIREITA(u"Linha"_s, 6) << " " << ALINHA_DIREITA(u"Coluna"_s, 6) << "  "
            << COMPLETA_DIREITA(10, u"Nível"_s) << " Mensagem\n"
            << REPETE(120, u'-') << "\n";
    for (const Achado &a : achados)
        saida() << COMPLETA_DIREITA(20, a.regra) << " " << COMPLETA_DIREITA(16, a.arquivo) << " "
                << ALINHA_DIREITA(a.linha > 0 ? QString::number(a.linha) : u"-"_s, 6) << " "
                << ALINHA_DIREITA(a.coluna > 0 ? QString::number(a.coluna) : u"-"_s, 6) << "  "
                << COMPLETA_DIREITA(10, nomeNivel(a.nivel)) << " " << a.mensagem << "\n";
}

void imprimeConferencia(const ConferenciaExecucao &c)
{
    saida() << "\nValidação dos arquivos gerados\n";
    if (c.validacao.falha.isEmpty())
        imprimeAchados(c.validacao.achados);
    saida() << c.resumoValidacao() << "\n";
    saida() << "\nTotais de controle\n" << textoTotais(c.totais) << "\n";
    if (c.comparacao)
        saida() << "\n" << c.comparacao->texto() << "\n";
    else if (!c.pastaArquivada.isEmpty())
        saida() << "\nPrimeira execução arquivada deste mês: não há execução anterior para comparar.\n";
    if (!c.pastaArquivada.isEmpty())
        saida() << "\nExecução arquivada em: " << c.pastaArquivada << "\n";
    for (const QString &a : c.avisos)
        erro() << a << "\n";
    saida().flush();
    erro().flush();
}

RelatorioTotais relatorioTotaisPdf(Tdm &dm)
{
    const DadosMunicipio m = dadosMunicipio(dm);
    return [m](const QString &pdf, const ConferenciaExecucao &c) { salvaRelatorioTotais(pdf, c, m); };
}

int comandoValidar(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(u"Valida os arquivos do SIGFIS de uma pasta contra os leiautes dos registros. "
                                "Saída 0: nada impeditivo; 1: há erro impeditivo; 2: a validação não pôde ser feita."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"pasta"_s, u"Pasta com os arquivos .txt do mês."_s);
    if (!p.parse(args) || p.positionalArguments().size() != 1) {
        erro() << (p.errorText().isEmpty() ? u"Uso: sigfis validar PASTA"_s : p.errorText()) << "\n";
        return 2;
    }
    if (p.isSet(u"help"_s)) {
        saida() << p.helpText();
        return 0;
    }
    const ResultadoValidacao r = validadorComHistorico(arquivoDoExercicio()).validaPasta(p.positionalArguments().first());
    if (!r.falha.isEmpty()) {
        erro() << r.falha << "\n";
        return 2;
    }
    imprimeAchados(r.achados);
    imprimeResumoValidacao(r);
    saida().flush();
    return r.codigoSaida();
}

int comandoHistorico(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(u"Lista as gerações arquivadas do exercício e compara uma geração com a anterior do mesmo mês."_s);
    p.addHelpOption();
    const QCommandLineOption entidade(u"entidade"_s, u"Somente as gerações da entidade."_s, u"código"_s);
    const QCommandLineOption mes(u"mes"_s, u"Somente as gerações do mês (1 a 12)."_s, u"mês"_s);
    const QCommandLineOption comparar(u"comparar"_s, u"Compara a geração (identificador da lista) com a anterior do mesmo mês: erros, arquivos e, registro a registro, o que foi incluído, excluído ou alterado."_s, u"id"_s);
    p.addOptions({entidade, mes, comparar});
    if (!p.parse(args)) {
        erro() << p.errorText() << "\n";
        return 2;
    }
    if (p.isSet(u"help"_s)) {
        saida() << p.helpText();
        return 0;
    }
    ArquivoDeExecucoes arq{QString()};
    try {
        arq = ArquivoDeExecucoes(ArquivoDeExecucoes::raizPadrao());
    } catch (const SigfisError &e) {
        erro() << e.message() << "\n";
        return 2;
    }
    if (p.isSet(comparar)) {
        const std::optional<Manifesto> m = arq.busca(p.value(comparar));
        if (!m) {
            erro() << "Geração não encontrada no histórico: " << p.value(comparar) << "\n";
            return 2;
        }
        const std::optional<Manifesto> ant = arq.anterior(*m);
        if (!ant) {
            saida() << "A geração " << m->id << " é a primeira arquivada da entidade " << m->entidade << " em "
                    << competenciaLegivel(m->competencia()) << ": não há anterior para comparar.\n";
            return 0;
        }
        saida() << comparaExecucoes(*ant, *m).texto() << "\n";
        try {
            saida() << "\n" << comparaPastas(arq.pastaDa(*ant), arq.pastaDa(*m)).texto() << "\n";
        } catch (const SigfisError &e) {
            erro() << "Registros não comparados: " << e.message() << "\n";
        }
        return 0;
    }
    int filtroMes = 0;
    if (p.isSet(mes)) {
        bool ok = false;
        filtroMes = p.value(mes).toInt(&ok);
        if (!ok || filtroMes < 1 || filtroMes > 12) {
            erro() << "Mês inválido: " << p.value(mes) << " (use 1 a 12)\n";
            return 2;
        }
    }
    const QVector<Manifesto> lista = arq.execucoes(p.value(entidade).trimmed(), filtroMes);
    saida() << "Histórico de gerações em: " << arq.raiz() << "\n";
    if (lista.isEmpty()) {
        saida() << "Nenhuma geração arquivada.\n";
        return 0;
    }
    saida() << COMPLETA_DIREITA(18, u"Identificador"_s) << " " << COMPLETA_DIREITA(8, u"Entidade"_s) << " "
            << COMPLETA_DIREITA(11, u"Competência"_s) << " " << COMPLETA_DIREITA(19, u"Data e hora"_s) << " "
            << COMPLETA_DIREITA(12, u"Usuário"_s) << " " << COMPLETA_DIREITA(9, u"Resultado"_s) << " "
            << ALINHA_DIREITA(u"Arquivos"_s, 8) << ALINHA_DIREITA(u"Erros log"_s, 10) << ALINHA_DIREITA(u"Impeditivos"_s, 12)
            << ALINHA_DIREITA(u"Alertas"_s, 8) << "\n"
            << REPETE(120, u'-') << "\n";
    for (const Manifesto &m : lista) {
        const int imp = int(std::count_if(m.achados.begin(), m.achados.end(),
                                          [](const Achado &a) { return a.nivel == Nivel::Impeditivo; }));
        saida() << COMPLETA_DIREITA(18, m.id) << " " << COMPLETA_DIREITA(8, m.entidade) << " "
                << COMPLETA_DIREITA(11, competenciaLegivel(m.competencia())) << " "
                << COMPLETA_DIREITA(19, m.dataHora.toString(u"dd/MM/yyyy HH:mm:ss"_s)) << " "
                << COMPLETA_DIREITA(12, m.usuario) << " " << COMPLETA_DIREITA(9, m.resultado) << " "
                << ALINHA_DIREITA(QString::number(m.arquivos.size()), 8)
                << ALINHA_DIREITA(QString::number(m.erros.size()), 10) << ALINHA_DIREITA(QString::number(imp), 12)
                << ALINHA_DIREITA(QString::number(m.achados.size() - imp), 8) << "\n";
    }
    return 0;
}

int comandoPacote(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(u"Compacta os arquivos do SIGFIS de uma pasta em SIGFIS_<unidade gestora>_<aaaamm>.zip, com "
                                "manifesto, depois de validá-los. Saída 0: pacote gerado; 1: recusado (erro impeditivo "
                                "ou acima do limite de envio); 2: não pôde ser feito."_s);
    p.addHelpOption();
    p.addPositionalArgument(u"pasta"_s, u"Pasta com os arquivos .txt do mês."_s);
    const QCommandLineOption destino(u"destino"_s, u"Pasta onde gravar o pacote (padrão: a própria pasta)."_s, u"pasta"_s);
    const QCommandLineOption limite(u"limite-mb"_s, u"Limite de envio em MB (padrão: 20)."_s, u"MB"_s);
    p.addOptions({destino, limite});
    if (!p.parse(args) || p.positionalArguments().size() != 1) {
        erro() << (p.errorText().isEmpty() ? u"Uso: sigfis pacote PASTA [--destino PASTA] [--limite-mb MB]"_s : p.errorText())
               << "\n";
        return 2;
    }
    if (p.isSet(u"help"_s)) {
        saida() << p.helpText();
        return 0;
    }
    OpcoesPacote op;
    op.destino = p.value(destino);
    if (p.isSet(limite)) {
        bool ok = false;
        op.limiteMb = p.value(limite).replace(u',', u'.').toDouble(&ok);
        if (!ok || op.limiteMb <= 0) {
            erro() << "Limite inválido: " << p.value(limite) << "\n";
            return 2;
        }
    }
    const ResultadoPacote r = criaPacote(p.positionalArguments().first(), op, validadorComHistorico(arquivoDoExercicio()));
    if (r.validacao.falha.isEmpty()) {
        imprimeAchados(r.validacao.achados);
        imprimeResumoValidacao(r.validacao);
    }
    (r.codigoSaida == 0 ? saida() : erro()) << "\n" << r.mensagem << "\n";
    saida().flush();
    erro().flush();
    return r.codigoSaida;
}
