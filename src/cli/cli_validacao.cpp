#include "cli/cli_validacao.h"

#include "cli/cli_opcoes.h"

#include "app/database.h"
#include "app/prompter.h"
#include "app/platform.h"
#include "app/settings.h"
#include "common/funcoes.h"
#include "common/ini_file.h"
#include "common/sigfis_error.h"
#include "run/folder_manifest.h"
#include "run/package.h"
#include "validation/record_compare.h"

#include <QDir>
#include <QFileInfo>

#include <QCommandLineParser>
#include <QTextStream>

#include "run/window/totals_report.h"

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

void imprimeResumoValidacao(const ResultadoValidacao &r, const IdentidadePasta &id)
{
    saida() << "\nArquivos verificados: " << r.arquivos.size() << "   " << id.descricao();
    saida() << "\nImpeditivos: " << r.impeditivos() << "   Alertas: " << r.alertas() << "\n";
    for (const QString &a : id.avisos)
        saida() << "Atenção: " << a << "\n";
    if (!id.problemas.isEmpty()) {
        saida().flush();
        erro() << "\nATENÇÃO: a pasta não é o conjunto completo de uma geração do mês:\n";
        for (const QString &p : id.problemas)
            erro() << "  - " << p << "\n";
        erro().flush();
    }
}

// Where the program's folder or its settings are missing, the archive cannot be named: a command
// that lists it says so instead of listing nothing.
QString faltaPastaDoPrograma()
{
    const QString home = qEnvironmentVariable("QORM_HOME");
    if (!home.isEmpty() && !QFileInfo(home).isDir())
        return u"A pasta do programa indicada por QORM_HOME não existe: "_s + home;
    if (!QFileInfo::exists(arquivoQormIni()))
        return u"O arquivo de configuração não foi encontrado: "_s + QDir::toNativeSeparators(arquivoQormIni());
    return {};
}

// --mes and --unidade of validar and pacote: yyyymm and the unit's digits; false (with the message
// shown) when either is not valid.
bool leIdentidadeInformada(const QCommandLineParser &p, const QCommandLineOption &mes, const QCommandLineOption &unidade,
                           const QString &pasta, QString *competencia, QString *unidadeGestora)
{
    if (p.isSet(mes)) {
        // A bare month takes the year of the folder's manifest, else the exercise's.
        QString exercicio;
        if (const std::optional<Manifesto> m = leManifestoDaPasta(pasta))
            exercicio = m->exercicio;
        if (exercicio.isEmpty() && faltaPastaDoPrograma().isEmpty())
            exercicio = IniFile::value(arquivoQormIni(), u"QORM"_s, u"ANO"_s).trimmed();
        *competencia = competenciaInformada(p.value(mes), exercicio);
        if (competencia->isEmpty()) {
            erro() << "Mês inválido: " << p.value(mes) << " (use 1 a 12, MM/AAAA ou AAAAMM)\n";
            return false;
        }
    }
    if (p.isSet(unidade)) {
        const QString u = p.value(unidade).trimmed();
        bool ok = false;
        const int n = u.toInt(&ok);
        if (!ok || n <= 0 || u.size() > 4 || SO_NUMEROS(u) != u) {
            erro() << "Unidade gestora inválida: " << p.value(unidade) << " (até 4 dígitos, diferente de zero)\n";
            return false;
        }
        *unidadeGestora = u;
    }
    return true;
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
        saida() << "\n" << c.semComparacao() << "\n";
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
    p.setApplicationDescription(u"Valida os arquivos do SIGFIS de uma pasta contra os leiautes dos registros. A "
                                "competência e a unidade gestora vêm do manifesto da geração que gravou a pasta, de "
                                "--mes e --unidade, ou, sem eles, dos registros (mostradas como inferidas). "
                                "Saída 0: nada impeditivo; 1: há erro impeditivo, ou a pasta não é o conjunto completo "
                                "de uma geração (interrompida, parcial, com arquivos de outra geração ou alterados); "
                                "2: a validação não pôde ser feita."_s);
    p.addPositionalArgument(u"pasta"_s, u"Pasta com os arquivos .txt do mês."_s);
    const QCommandLineOption mes(u"mes"_s, u"Competência dos arquivos: 4, 04/2013 ou 201304."_s, u"mês"_s);
    const QCommandLineOption unidade(u"unidade"_s, u"Unidade gestora dos arquivos (código do TCE)."_s, u"código"_s);
    p.addOptions({mes, unidade});
    if (const int fim = analisaOpcoes(p, args, u"validar"_s, 1, 1); fim >= 0)
        return fim;
    const QString pasta = p.positionalArguments().first();
    QString competencia, unidadeGestora;
    if (!leIdentidadeInformada(p, mes, unidade, pasta, &competencia, &unidadeGestora))
        return 2;
    // The unit and month the folder is known to be for (its manifest, the options) are what every
    // record is checked against; only without them are they taken from the records.
    const IdentidadePasta conhecida = identificaPasta(pasta, competencia, unidadeGestora, QString(), QString());
    Validador v = validadorComHistorico(arquivoDoExercicio());
    v.setReferencia(conhecida.unidadeGestora, conhecida.competencia);
    ResultadoValidacao r = v.validaPasta(pasta);
    if (!r.falha.isEmpty()) {
        erro() << r.falha << "\n";
        // What the folder's manifest tells still counts: a run that stopped before its first file.
        if (QFileInfo(pasta).isDir())
            for (const QString &problema : identificaPasta(pasta, competencia, unidadeGestora, {}, {}).problemas)
                erro() << "  - " << problema << "\n";
        return 2;
    }
    const IdentidadePasta id = identificaPasta(pasta, competencia, unidadeGestora, r.competencia, r.unidadeGestora);
    r.competencia = id.competencia;
    r.unidadeGestora = id.unidadeGestora;
    imprimeAchados(r.achados);
    imprimeResumoValidacao(r, id);
    saida().flush();
    return qMax(r.codigoSaida(), id.problemas.isEmpty() ? 0 : 1);
}

int comandoHistorico(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(u"Lista as gerações arquivadas do exercício e compara uma geração completa com a "
                                "anterior do mesmo mês. Saída 0: listado; 1: listado, mas há manifestos danificados "
                                "no histórico; 2: o histórico não pôde ser lido (pasta do programa ou configuração "
                                "ausente, geração não encontrada)."_s);
    const QCommandLineOption entidade(u"entidade"_s, u"Somente as gerações da entidade."_s, u"código"_s);
    const QCommandLineOption mes(u"mes"_s, u"Somente as gerações do mês (1 a 12)."_s, u"mês"_s);
    const QCommandLineOption comparar(u"comparar"_s, u"Compara a geração (identificador da lista) com a anterior do mesmo mês: erros, arquivos e, registro a registro, o que foi incluído, excluído ou alterado."_s, u"id"_s);
    p.addOptions({entidade, mes, comparar});
    if (const int fim = analisaOpcoes(p, args, u"historico"_s, 0, 0); fim >= 0)
        return fim;
    if (const QString falta = faltaPastaDoPrograma(); !falta.isEmpty()) {
        erro() << falta << "\n";
        return 2;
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
        if (!m->referencia()) {
            saida() << "A geração " << m->id << " não é completa (" << m->resultado
                    << (m->completa() ? u", só os arquivos escolhidos"_s : QString()) << "): não é comparada.\n";
            return 0;
        }
        if (!ant) {
            saida() << "A geração " << m->id << " é a primeira completa arquivada da entidade " << m->entidade << " em "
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
    const QStringList danificados = arq.danificados();
    saida() << "Histórico de gerações em: " << arq.raiz() << "\n";
    auto listaDanificados = [&] {
        if (danificados.isEmpty())
            return 0;
        saida() << "\nGerações com o manifesto danificado (não puderam ser lidas nem comparadas): "
                << danificados.size() << "\n";
        for (const QString &d : danificados)
            saida() << "  DANIFICADO  " << QDir::toNativeSeparators(d) << "\n";
        saida().flush();
        return 1;
    };
    if (lista.isEmpty()) {
        saida() << "Nenhuma geração arquivada" << (danificados.isEmpty() ? "" : " legível") << ".\n";
        return listaDanificados();
    }
    saida() << COMPLETA_DIREITA(18, u"Identificador"_s) << " " << COMPLETA_DIREITA(8, u"Entidade"_s) << " "
            << COMPLETA_DIREITA(11, u"Competência"_s) << " " << COMPLETA_DIREITA(19, u"Data e hora"_s) << " "
            << COMPLETA_DIREITA(12, u"Usuário"_s) << " " << COMPLETA_DIREITA(11, u"Resultado"_s) << " "
            << COMPLETA_DIREITA(10, u"Referência"_s) << " "
            << ALINHA_DIREITA(u"Arquivos"_s, 8) << ALINHA_DIREITA(u"Erros log"_s, 10) << ALINHA_DIREITA(u"Impeditivos"_s, 12)
            << ALINHA_DIREITA(u"Alertas"_s, 8) << "\n"
            << REPETE(120, u'-') << "\n";
    for (const Manifesto &m : lista) {
        const int imp = int(std::count_if(m.achados.begin(), m.achados.end(),
                                          [](const Achado &a) { return a.nivel == Nivel::Impeditivo; }));
        saida() << COMPLETA_DIREITA(18, m.id) << " " << COMPLETA_DIREITA(8, m.entidade) << " "
                << COMPLETA_DIREITA(11, competenciaLegivel(m.competencia())) << " "
                << COMPLETA_DIREITA(19, m.dataHora.toString(u"dd/MM/yyyy HH:mm:ss"_s)) << " "
                << COMPLETA_DIREITA(12, m.usuario) << " " << COMPLETA_DIREITA(11, m.resultado) << " "
                << COMPLETA_DIREITA(10, m.referencia() ? u"sim"_s : m.completa() ? u"parcial"_s : u"não"_s) << " "
                << ALINHA_DIREITA(QString::number(m.arquivos.size()), 8)
                << ALINHA_DIREITA(QString::number(m.erros.size()), 10) << ALINHA_DIREITA(QString::number(imp), 12)
                << ALINHA_DIREITA(QString::number(m.achados.size() - imp), 8) << "\n";
    }
    return listaDanificados();
}

int comandoPacote(const QStringList &args)
{
    QCommandLineParser p;
    p.setApplicationDescription(u"Compacta os arquivos do SIGFIS de uma pasta em SIGFIS_<unidade gestora>_<aaaamm>.zip, com "
                                "manifesto, depois de validá-los. A unidade e a competência vêm do manifesto da geração "
                                "que gravou a pasta ou de --mes e --unidade. Saída 0: pacote gerado; 1: recusado (erro "
                                "impeditivo, pasta que não é o conjunto completo de uma geração, acima do limite de "
                                "envio, ou pacote já existente sem --substituir); 2: não pôde ser feito (pasta sem "
                                "manifesto e sem --mes e --unidade, pasta ilegível)."_s);
    p.addPositionalArgument(u"pasta"_s, u"Pasta com os arquivos .txt do mês."_s);
    const QCommandLineOption destino(u"destino"_s, u"Pasta onde gravar o pacote (padrão: a própria pasta)."_s, u"pasta"_s);
    const QCommandLineOption limite(u"limite-mb"_s, u"Limite de envio em MB (padrão: 20; até %1)."_s.arg(kLimiteMaximoMb), u"MB"_s);
    const QCommandLineOption mes(u"mes"_s, u"Competência do pacote: 4, 04/2013 ou 201304."_s, u"mês"_s);
    const QCommandLineOption unidade(u"unidade"_s, u"Unidade gestora do pacote (código do TCE)."_s, u"código"_s);
    const QCommandLineOption forcar(u"forcar"_s, u"Gera o pacote apesar das recusas (erro impeditivo, pasta incompleta "
                                                 "ou misturada), registrando este motivo nos manifestos."_s, u"motivo"_s);
    const QCommandLineOption substituir(u"substituir"_s, u"Substitui um pacote de mesmo nome que já exista."_s);
    p.addOptions({destino, limite, mes, unidade, forcar, substituir});
    if (const int fim = analisaOpcoes(p, args, u"pacote"_s, 1, 1); fim >= 0)
        return fim;
    OpcoesPacote op;
    op.destino = p.value(destino);
    op.substituir = p.isSet(substituir);
    if (p.isSet(forcar)) {
        op.motivoForcado = p.value(forcar).trimmed();
        if (op.motivoForcado.isEmpty()) {
            erro() << "Informe o motivo em --forcar: ele fica registrado no manifesto do pacote.\n";
            return 2;
        }
    }
    if (!leIdentidadeInformada(p, mes, unidade, p.positionalArguments().first(), &op.competencia, &op.unidade))
        return 2;
    if (p.isSet(limite)) {
        bool ok = false;
        op.limiteMb = QString(p.value(limite)).replace(u',', u'.').toDouble(&ok);
        // Beyond any upload the court takes, and a size in bytes that still fits its integer.
        if (!ok || !(op.limiteMb > 0) || op.limiteMb > kLimiteMaximoMb) {
            erro() << "Limite inválido: " << p.value(limite) << " (informe os MB do limite de envio, mais que 0 e até "
                   << kLimiteMaximoMb << ")\n";
            return 2;
        }
    }
    const ResultadoPacote r = criaPacote(p.positionalArguments().first(), op, validadorComHistorico(arquivoDoExercicio()));
    if (r.validacao.falha.isEmpty()) {
        imprimeAchados(r.validacao.achados);
        imprimeResumoValidacao(r.validacao, r.identidade);
    }
    (r.codigoSaida == 0 ? saida() : erro()) << "\n" << r.mensagem << "\n";
    saida().flush();
    erro().flush();
    return r.codigoSaida;
}
