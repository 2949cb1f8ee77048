// The interrupt handlers of the command line: they only record the signal; the run looks at it
// between records.
#include "cli/cli_interrupcao.h"

#include <csignal>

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

int sinalRecebido()
{
    return int(g_sinal);
}

int codigoDeInterrupcao(int sinal)
{
    return 128 + sinal;
}
