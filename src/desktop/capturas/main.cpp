// sigfis_capturas PASTA: photographs every window of the catalogue on a fresh demo exercise, on the
// offscreen platform with one 1024x768 screen, into PASTA/<imagem>.png (the manual's pictures).
// Exit status 0 when every window was photographed, 1 when one failed, 2 when the demo could not
// be made or opened.
#include "app/database.h"
#include "app/instalacao.h"
#include "app/prompter.h"
#include "app/traducoes.h"
#include "common/sigfis_error.h"
#include "desktop/window/catalogo_janelas.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <memory>

using namespace Qt::StringLiterals;

int main(int argc, char **argv)
{
    QTextStream err(stderr);
    if (argc != 2) {
        err << "Uso: sigfis_capturas PASTA\n";
        return 2;
    }
    const QString pasta = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + u'/';
    // The demo exercise of a new user, in a home of its own, so the pictures never show a real one.
    QTemporaryDir casa;
    const QString tela = casa.path() + u"/tela.json"_s;
    QFile f(tela);
    if (!casa.isValid() || !f.open(QIODevice::WriteOnly))
        return 2;
    f.write(R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false,
                "screens": [{"name": "tela", "x": 0, "y": 0, "width": 1024, "height": 768,
                             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + tela.toLocal8Bit());
    qputenv("HOME", (casa.path() + u"/contabilidade"_s).toLocal8Bit());
    for (const char *v : {"QORM_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "FIREBIRD_LOCK"})
        qunsetenv(v);
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"TCE-RJ [versão 2013]"_s);
    CARREGA_TRADUCOES_QT(app);
    ConsolePrompter prompter;
    const QString saida = casa.path() + u"/contabilidade/SIGFIS/2013-03/"_s;
    QDir().mkpath(saida);
    try {
        criaExercicioDemo();
    } catch (const SigfisError &e) {
        err << e.message() << "\n";
        return 2;
    }
    Tdm dm(prompter);
    if (!dm.conectar())
        return 2;
    QDir().mkpath(pasta);
    AmbienteDasJanelas ambiente{dm, prompter, saida};
    int falhas = 0;
    for (const JanelaDoCatalogo &entrada : catalogoDeJanelas()) {
        std::unique_ptr<QWidget> janela(entrada.cria(ambiente));
        mostraParaFoto(janela.get(), entrada, ambiente);
        const QImage foto = janela->grab().toImage();
        const QString arquivo = pasta + entrada.imagem + u".png"_s;
        if (foto.isNull() || !foto.save(arquivo)) {
            err << "Falhou: " << entrada.imagem << "\n";
            ++falhas;
            continue;
        }
        QTextStream(stdout) << arquivo << "\n";
        janela->close();
    }
    return falhas == 0 ? 0 : 1;
}
