// The order in which the run calls the writers. A writer that does not exist yet stays commented
// out; the numbers keep each file in its place of the court's sequence.
#include "generation/generator.h"
#include "writers/writers.h"

#define W(n, f) {n, #f, &f}

const QVector<EscritorRegistrado> &escritoresDaExecucao()
{
    static const QVector<EscritorRegistrado> lista = {
        W(1, GERA_CARGO),
        W(2, GERA_CONTACONT),
        W(3, GERA_PROGRAMAPPA),
        W(4, GERA_INDPROG),
        W(5, GERA_ORGAO),
        W(6, GERA_UNIDORCA),
        W(7, GERA_PROGRAMA),
        W(8, GERA_PROJATV),
        W(9, GERA_ESPREC),
        W(10, GERA_ESPDESP),
        W(11, GERA_FONTE),
        W(12, GERA_PREVREC),
        W(13, GERA_DOTACAO),
        W(14, GERA_LICITACA),
        W(15, GERA_CONVLICT),
        W(16, GERA_PUBLIC),
        W(17, GERA_ITEMLIC),
        W(18, GERA_PARTLIC),
        W(19, GERA_CPARTLIC),
        W(20, GERA_COTACAO),
        W(21, GERA_DISPENSA),
        W(22, GERA_ALTORC),
        W(23, GERA_RECLANC),
        W(24, GERA_APREVREC),
        W(25, GERA_MOVCONTA),
        W(26, GERA_CONCILIA),
        W(27, GERA_EMPENHO),
        W(28, GERA_ESTOREMP),
        W(29, GERA_LIQEMP),
        W(30, GERA_PAGEMP),
        W(31, GERA_RETENCAO),
        W(32, GERA_NOTAFISCAL),
        W(33, GERA_FOLHAPGT),
        W(34, GERA_DIARIA),
        W(35, GERA_DOCDIVER),
        W(36, GERA_BILHETE),
        W(37, GERA_PROCESSO),
        W(38, GERA_CONTRATO),
        W(39, GERA_MAOOBRA),
        W(40, GERA_ADCONT),
        W(41, GERA_CERTCONT),
        W(42, GERA_CERTADITIVO),
        W(43, GERA_DIVFUNDA),
        W(44, GERA_MOVDIVID),
        W(45, GERA_CONVENIO),
        W(46, GERA_PARTCONV),
        W(47, GERA_ADCONV),
        W(48, GERA_BOLSA),
        W(49, GERA_CONCURSO),
        W(50, GERA_AREA),
        W(51, GERA_RESCONC),
        W(52, GERA_PESSOAL),
        W(53, GERA_BENEFPEN),
        W(54, GERA_PROVAPO),
        W(55, GERA_FISCAL),
        W(56, GERA_OBRA),
        W(57, GERA_OBRAFIS),
        W(58, GERA_OBRAMED),
        W(59, GERA_OBRACONTRATO),
        W(60, GERA_CONTRATAMDO),
        W(61, GERA_REGULARIZA),
        W(62, GERA_TERMOPARC),
        W(63, GERA_TERMOCONT),
        W(64, GERA_PRORROGPARC),
        W(65, GERA_RESTOSAP),
    };
    return lista;
}

// Steps the run takes before the first writer, whatever files are chosen.
const QVector<Escritor> &preparacoesDaExecucao()
{
    static const QVector<Escritor> lista = {
        PREPARA_CONCILIACAO,
    };
    return lista;
}
