// sigfis: the SIGFIS generator without a screen.
//   sigfis gerar [opções]          generates the court files of a month, or of several entities and
//                                  months in one batch (see --help)
//   sigfis validar PASTA           checks the court files of a folder against the record layouts
//   sigfis mostrar ARQUIVO         shows a court file's records field by field, with their findings
//   sigfis historico [opções]      lists the archived runs and compares one with the previous
//   sigfis pacote PASTA            packs a validated month in the zip for the court's upload
//   sigfis criar-base ARQ [--demo] creates an exercise database from the project's schema
//   sigfis caminho CÓDIGO          prints the folder of a path code
//   sigfis anexo [opções]          prints an annex report as PDF (see --lista)
#include "cli/cli_anexo.h"
#include "cli/cli_interrupcao.h"
#include "cli/cli_opcoes.h"
#include "cli/cli_mostrar.h"
#include "cli/cli_run.h"
#include "cli/cli_validacao.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstring>
#include <memory>

int main(int argc, char **argv)
{
    // The annexes paint their PDF with QtGui, which needs an application of its own.
    if (argc > 1 && qstrcmp(argv[1], "anexo") == 0)
        return principalAnexo(argc, argv);
    silenciaAvisosDoQt();
    // An interrupt of a generation is recorded from the first moment, so that the program always
    // ends by its own way, whatever it was doing (opening the database included).
    if (argc > 1 && std::strcmp(argv[1], "gerar") == 0) {
        instalaInterrupcao();
        // Held until the database is open (comandoGerar lets them in).
        seguraInterrupcoes();
    }
    std::unique_ptr<QCoreApplication> app;
    // The generation paints the control-totals report (PDF); it never opens a window, so it needs
    // no display.
    if (argc > 1 && std::strcmp(argv[1], "gerar") == 0) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    }
    if (!app)
        app = std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TCE-RJ [versão 2013]"));
    instalaTextosDoAnalisador(*app);
    QStringList args = app->arguments();
    const QString cmd = args.size() > 1 ? args.at(1) : QString();
    args.removeAt(1 < args.size() ? 1 : 0);
    if (cmd == QLatin1String("gerar"))
        return comandoGerar(args);
    if (cmd == QLatin1String("validar"))
        return comandoValidar(args);
    if (cmd == QLatin1String("mostrar"))
        return comandoMostrar(args);
    if (cmd == QLatin1String("historico"))
        return comandoHistorico(args);
    if (cmd == QLatin1String("pacote"))
        return comandoPacote(args);
    if (cmd == QLatin1String("criar-base"))
        return comandoCriarBase(args);
    if (cmd == QLatin1String("caminho"))
        return comandoCaminho(args);
    const bool ajuda = cmd == QLatin1String("--help") || cmd == QLatin1String("-h") || cmd == QLatin1String("ajuda");
    QTextStream uso(ajuda ? stdout : stderr);
    if (!ajuda && !cmd.isEmpty())
        uso << "Comando desconhecido: " << cmd << "\n";
    uso << "Uso: sigfis gerar [opções] | sigfis validar PASTA | sigfis mostrar ARQUIVO [opções] | sigfis historico [opções] | "
           "sigfis pacote PASTA [opções] | sigfis criar-base ARQUIVO.FDB [--demo] | sigfis caminho CÓDIGO |\n"
           "     sigfis anexo --lista | sigfis anexo --modelo N --mes M [--entidade E] --pdf ARQUIVO\n"
           "     sigfis COMANDO --help mostra as opções de cada comando.\n";
    return ajuda ? 0 : 2;
}
