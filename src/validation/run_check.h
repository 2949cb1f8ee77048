// What follows every generation run, in the window and on the command line: the validator checks
// the files the run wrote, the control totals are computed, the run is archived with its manifest
// and the totals report, and it is compared with the previous run of the same month.
#pragma once

#include "generation/generator.h"
#include "validation/run_archive.h"

#include <functional>
#include <optional>

struct ConferenciaExecucao {
    ResultadoValidacao validacao;
    TotaisControle totais;
    Manifesto manifesto;
    QString pastaArquivada;                        // empty when the run could not be archived
    QStringList avisos;                            // archive or report failures, in Portuguese
    std::optional<ComparacaoExecucoes> comparacao; // empty for the first run of the month

    // Validation summary: "Validação: 2 impeditivo(s), 1 alerta(s)."
    QString resumoValidacao() const;
};

// Renders the control-totals report into the PDF file given; throws SigfisError on failure.
using RelatorioTotais = std::function<void(const QString &pdf, const ConferenciaExecucao &)>;

// The name of the control-totals report in a run's archive folder.
inline const char *const kRelatorioTotais = "TOTAIS_CONTROLE.PDF";

// After `g.executa()` returned `r` (anything but EntradaInvalida).
ConferenciaExecucao confereExecucao(const GeradorSigfis &g, GeradorSigfis::Resultado r, const ArquivoDeExecucoes &arquivo,
                                    const RelatorioTotais &relatorio = {});

// A validator whose link checks read the archive.
Validador validadorComHistorico(const ArquivoDeExecucoes &arquivo);
// The files of a run that are on disk (state "1" or "2" in the file list).
QStringList arquivosGravados(const GeradorSigfis &g);
