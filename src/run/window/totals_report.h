// The control-totals report of a generation run ("TOTAIS DE CONTROLE - S I G F I S") on the report
// renderer: lines and amount sums per file, committed, reversed, liquidated and paid per
// commitment, and the validator's summary. Saved as PDF in the run's archive folder.
#pragma once

#include "reports/window/error_reports.h"
#include "run/month_run.h"

class Tdm;

// The municipality lines of the report headers, from the data module's CADCLI row.
DadosMunicipio dadosMunicipio(const Tdm &dm);
void montaRelatorioTotais(RelatorioBandas &r, const ConferenciaExecucao &c, const DadosMunicipio &m);
// Throws SigfisError when the file cannot be written.
void salvaRelatorioTotais(const QString &pdf, const ConferenciaExecucao &c, const DadosMunicipio &m);
