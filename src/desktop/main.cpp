// The desktop program: the data module with real message boxes, then the main window until it
// closes.
#include "app/database.h"
#include "desktop/window/message_box_prompter.h"
#include "desktop/window/principal.h"
#include "common/sigfis_error.h"

#include <QApplication>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"TCE-RJ [versão 2013]"_s);

    QMessageBoxPrompter prompter;
    Tdm dm(prompter);
    try {
        if (!dm.conectar())
            return 1;
    } catch (const SigfisError &e) {
        prompter.message(u"Erro na Base de Dados"_s, e.message(), Prompter::Icon::Error);
        return 1;
    }

    TFrmPrincipalRJ principal(dm, prompter);
    principal.showMaximized();
    return app.exec();
}
