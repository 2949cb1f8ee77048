// The interrupt handlers of the command line: they only record the signal; the run looks at it
// between records.
#include "cli/cli_interrupcao.h"

#include <csignal>
#include <pthread.h>

namespace {

volatile std::sig_atomic_t g_sinal = 0;

extern "C" void registraSinal(int sinal)
{
    g_sinal = sinal;
}

void instala(int sinal)
{
    struct sigaction sa = {};
    sa.sa_handler = registraSinal;
    sigemptyset(&sa.sa_mask);
    // Interrupted system calls of the database client go on; the handler is used once, so a second
    // signal ends the process.
    sa.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(sinal, &sa, nullptr);
}

} // namespace

void instalaInterrupcao()
{
    instala(SIGINT);
    instala(SIGTERM);
}

namespace {

sigset_t sinaisDeInterrupcao()
{
    sigset_t s;
    sigemptyset(&s);
    sigaddset(&s, SIGINT);
    sigaddset(&s, SIGTERM);
    return s;
}

} // namespace

void seguraInterrupcoes()
{
    // Threads the engine starts meanwhile inherit the mask: none of them takes the signal.
    const sigset_t s = sinaisDeInterrupcao();
    pthread_sigmask(SIG_BLOCK, &s, nullptr);
}

void retomaInterrupcoes()
{
    // Once a handler has run it was reset (a second interrupt ends the program): only the ones not
    // used yet are put back.
    if (g_sinal == 0)
        instalaInterrupcao();
    const sigset_t s = sinaisDeInterrupcao();
    pthread_sigmask(SIG_UNBLOCK, &s, nullptr);
}

int sinalRecebido()
{
    return int(g_sinal);
}

int codigoDeInterrupcao(int sinal)
{
    return 128 + sinal;
}

QString mensagemDeInterrupcao(const QString &detalhe)
{
    const QString sinal = sinalRecebido() == SIGTERM ? QStringLiteral("SIGTERM") : QStringLiteral("Ctrl-C");
    return QStringLiteral("Geração interrompida (%1). ").arg(sinal)
           + (detalhe.isEmpty() ? QStringLiteral("Nenhum arquivo foi gravado: a geração não tinha começado.") : detalhe);
}

QString mensagemDeInterrupcaoTardia()
{
    return QStringLiteral("A interrupção chegou depois do último arquivo: a geração já tinha terminado e foi concluída "
                          "(conferida e arquivada, como mostrado acima).");
}
