// The desktop program: the data module with real message boxes, then the main window until it
// closes.
#include "app/database.h"
#include "app/traducoes.h"
#include "app/window/ajuda.h"
#include "desktop/window/message_box_prompter.h"
#include "desktop/window/primeira_execucao.h"
#include "desktop/window/principal.h"
#include "common/sigfis_error.h"

#include <QApplication>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

// An error that no window caught shows its own text in an error box and ends only the operation in
// progress (the event that raised it), never the program without a word.
class AplicacaoSigfis : public QApplication {
public:
    AplicacaoSigfis(int &argc, char **argv, Prompter &prompter) : QApplication(argc, argv), m_prompter(prompter) {}

    bool notify(QObject *alvo, QEvent *evento) override
    {
        try {
            return QApplication::notify(alvo, evento);
        } catch (const SigfisError &e) {
            m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        } catch (const std::exception &e) {
            m_prompter.message(u"Erro"_s, QString::fromLocal8Bit(e.what()), Prompter::Icon::Error);
        }
        return false;
    }

private:
    Prompter &m_prompter;
};

} // namespace

int main(int argc, char *argv[])
{
    QMessageBoxPrompter prompter;
    AplicacaoSigfis app(argc, argv, prompter);
    QApplication::setApplicationName(u"TCE-RJ [versão 2013]"_s);
    CARREGA_TRADUCOES_QT(app);
    instalaAjudaF1(&app);
    if (!PRIMEIRA_EXECUCAO(prompter))
        return 1;

    Tdm dm(prompter);
    try {
        if (!dm.conectar())
            return 1;
    } catch (const SigfisError &e) {
        // The first-start copy of the court's chart, or the exercise's first reading, failed.
        prompter.message(u"Erro na Base de Dados"_s, e.message(), Prompter::Icon::Error);
        return 1;
    }

    TFrmPrincipalRJ principal(dm, prompter);
    principal.showMaximized();
    return app.exec();
}
