/*
 * Sorts a copy of the log by file and then by key. The sort is stable, so the rows of one key keep
 * log order. It then cuts the list into runs that share file and key.
 */
#include "generation/error_report.h"

#include <algorithm>

QVector<GrupoDeErros> agrupaErros(const LogErros &log)
{
    QVector<ErroRegistrado> linhas = log.erros();
    std::stable_sort(linhas.begin(), linhas.end(), [](const ErroRegistrado &a, const ErroRegistrado &b) {
        if (a.TIPO != b.TIPO)
            return a.TIPO < b.TIPO;
        return a.ID < b.ID;
    });
    QVector<GrupoDeErros> grupos;
    for (const ErroRegistrado &e : linhas) {
        if (grupos.isEmpty() || grupos.last().tipo != e.TIPO || grupos.last().id != e.ID)
            grupos.append({e.TIPO, e.ID, {}});
        grupos.last().erros.append(e);
    }
    return grupos;
}
