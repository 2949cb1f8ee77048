#include "cli/cli_opcoes.h"

#include <QCoreApplication>
#include <QHash>
#include <QTextStream>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace {

// Qt's parser asks its texts through the translation system; the catalogue of the system's Qt
// package may be missing or incomplete, so the few texts the command line shows are kept here.
class TextosDoAnalisador : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *contexto, const char *texto, const char *, int) const override
    {
        if (qstrcmp(contexto, "QCommandLineParser") != 0)
            return QString();
        static const QHash<QByteArray, QString> textos = {
            {"Displays version information.", u"Mostra a versão."_s},
            {"Displays help on commandline options.", u"Mostra esta ajuda."_s},
            {"Displays help including Qt specific options.", u"Mostra esta ajuda."_s},
            {"Unknown option '%1'.", u"Opção desconhecida: %1."_s},
            {"Unknown options: %1.", u"Opções desconhecidas: %1."_s},
            {"Missing value after '%1'.", u"Falta o valor da opção %1."_s},
            {"Unexpected value after '%1'.", u"A opção %1 não aceita valor."_s},
            {"[options]", u"[opções]"_s},
            {"Usage: %1", u"Uso: %1"_s},
            {"Options:", u"Opções:"_s},
            {"Arguments:", u"Argumentos:"_s},
        };
        return textos.value(QByteArray(texto));
    }
};

QTextStream &erro()
{
    static QTextStream s(stderr);
    return s;
}

// An option as the user types it: "--mes", "-h".
QString comTracos(const QString &nome)
{
    return (nome.size() == 1 ? u"-"_s : u"--"_s) + nome;
}

// The first line of Qt's help, "Uso: sigfis [opções] pasta", with the command after the program.
QString textoDeAjuda(const QCommandLineParser &p, const QString &comando)
{
    QString t = p.helpText();
    const qsizetype fim = t.indexOf(u'\n');
    const QString uso = t.left(fim);
    const qsizetype colchete = uso.indexOf(u" ["_s);
    if (uso.startsWith(u"Uso: "_s) && colchete > 0)
        t.replace(0, fim, u"Uso: sigfis "_s + comando + uso.mid(colchete));
    return t;
}

void mensagemDeUso(const QCommandLineParser &p, const QString &comando, const QString &motivo)
{
    const QString ajuda = textoDeAjuda(p, comando);
    erro() << motivo << "\n" << ajuda.left(ajuda.indexOf(u'\n')) << "\n"
           << "sigfis " << comando << " --help mostra as opções.\n";
    erro().flush();
}

void semAvisos(QtMsgType tipo, const QMessageLogContext &, const QString &mensagem)
{
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg)
        QTextStream(stderr) << mensagem << "\n";
}

} // namespace

void instalaTextosDoAnalisador(QCoreApplication &app)
{
    QCoreApplication::installTranslator(new TextosDoAnalisador(&app));
}

void silenciaAvisosDoQt()
{
    qInstallMessageHandler(semAvisos);
}

int analisaOpcoes(QCommandLineParser &p, const QStringList &args, const QString &comando, int minimo, int maximo)
{
    p.addHelpOption();
    if (!p.parse(args)) {
        // Qt names an unknown option without its dashes; the user typed them.
        const QStringList desconhecidas = p.unknownOptionNames();
        QString motivo = p.errorText();
        if (desconhecidas.size() == 1)
            motivo = u"Opção desconhecida: "_s + comTracos(desconhecidas.first()) + u'.';
        else if (desconhecidas.size() > 1) {
            QStringList nomes;
            for (const QString &n : desconhecidas)
                nomes << comTracos(n);
            motivo = u"Opções desconhecidas: "_s + nomes.join(u", "_s) + u'.';
        }
        mensagemDeUso(p, comando, motivo);
        return 2;
    }
    if (p.isSet(u"help"_s) || p.isSet(u"help-all"_s)) {
        QTextStream out(stdout);
        out << textoDeAjuda(p, comando);
        return 0;
    }
    // An option of one value given twice: which one was meant cannot be told.
    QStringList vistas;
    for (const QString &nome : p.optionNames()) {
        if (vistas.contains(nome))
            continue;
        vistas << nome;
        const QStringList valores = p.values(nome);
        if (valores.size() > 1) {
            mensagemDeUso(p, comando,
                          u"A opção %1 foi informada %2 vezes (%3); informe-a uma vez só."_s.arg(comTracos(nome))
                              .arg(valores.size())
                              .arg(valores.join(u", "_s)));
            return 2;
        }
    }
    const qsizetype n = p.positionalArguments().size();
    if (n < minimo || n > maximo) {
        QString motivo;
        if (n > maximo)
            motivo = maximo == 0 ? u"Argumento a mais: %1."_s.arg(p.positionalArguments().first())
                                 : u"Argumentos a mais: %1."_s.arg(p.positionalArguments().mid(maximo).join(u' '));
        else
            motivo = u"Falta um argumento."_s;
        mensagemDeUso(p, comando, motivo);
        return 2;
    }
    return -1;
}
