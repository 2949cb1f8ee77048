// The order in which the run calls the writers. A writer that does not exist yet is simply not
// listed; the numbers keep each file in its place of the court's sequence.
#include "generation/generator.h"
#include "writers/writers.h"

#define W(n, f) {n, #f, &f}

const QVector<EscritorRegistrado> &escritoresDaExecucao()
{
    static const QVector<EscritorRegistrado> lista = {
        W(1, GERA_CARGO),
        W(5, GERA_ORGAO),
        W(6, GERA_UNIDORCA),
        W(27, GERA_EMPENHO),
        W(35, GERA_DOCDIVER),
        W(39, GERA_MAOOBRA),
        W(41, GERA_CERTCONT),
        W(42, GERA_CERTADITIVO),
        W(43, GERA_DIVFUNDA),
        W(44, GERA_MOVDIVID),
        W(48, GERA_BOLSA),
        W(49, GERA_CONCURSO),
        W(50, GERA_AREA),
        W(51, GERA_RESCONC),
        W(52, GERA_PESSOAL),
        W(53, GERA_BENEFPEN),
        W(54, GERA_PROVAPO),
        W(56, GERA_OBRA),
        W(57, GERA_OBRAFIS),
        W(58, GERA_OBRAMED),
        W(59, GERA_OBRACONTRATO),
        W(60, GERA_CONTRATAMDO),
        W(63, GERA_TERMOCONT),
    };
    return lista;
}
