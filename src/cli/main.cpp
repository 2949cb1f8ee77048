// sigfis: the SIGFIS generator without a screen.
//   sigfis gerar [opções]          generates the court files of a month (see --help)
//   sigfis criar-base ARQ [--demo] creates an exercise database from the project's schema
//   sigfis caminho CÓDIGO          prints the folder of a path code
//   sigfis anexo [opções]          prints an annex report as PDF (see --lista)
#include "cli/cli_anexo.h"
#include "cli/cli_run.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    // The annexes paint their PDF with QtGui, which needs an application of its own.
    if (argc > 1 && qstrcmp(argv[1], "anexo") == 0)
        return principalAnexo(argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TCE-RJ [versão 2013]"));
    QStringList args = app.arguments();
    const QString cmd = args.size() > 1 ? args.at(1) : QString();
    args.removeAt(1 < args.size() ? 1 : 0);
    if (cmd == QLatin1String("gerar"))
        return comandoGerar(args);
    if (cmd == QLatin1String("criar-base"))
        return comandoCriarBase(args);
    if (cmd == QLatin1String("caminho"))
        return comandoCaminho(args);
    QTextStream(stderr) << "Uso: sigfis gerar [opções] | sigfis criar-base ARQUIVO.FDB [--demo] | "
                           "sigfis caminho CÓDIGO | sigfis anexo --lista | "
                           "sigfis anexo --modelo N --mes M [--entidade E] --pdf ARQUIVO\n"
                           "     sigfis gerar --help mostra as opções da geração.\n";
    return 2;
}
