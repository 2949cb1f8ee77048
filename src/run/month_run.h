// The month's run, from the inputs to the archive: the generation of the court files, then the
// validation of what it wrote, the control totals, the manifest of the output folder, the archive
// of the run and its comparison with the month's previous reference run. The window and the
// command line drive this one object and only present its outcome.
#pragma once

#include "generation/generator.h"
#include "run/run_archive.h"

#include <functional>
#include <optional>

struct ConferenciaExecucao {
    ResultadoValidacao validacao;
    TotaisControle totais;
    Manifesto manifesto;
    QString pastaArquivada;                        // empty when the run could not be archived
    QStringList avisos;                            // archive or report failures, in Portuguese
    std::optional<ComparacaoExecucoes> comparacao; // empty for the first reference run of the month

    // Validation summary: "Validação: 2 impeditivo(s), 1 alerta(s)."
    QString resumoValidacao() const;
    // What the comparison section says when there is none: a partial run is not compared.
    QString semComparacao() const;
};

// Renders the control-totals report into the PDF file given; throws SigfisError on failure.
using RelatorioTotais = std::function<void(const QString &pdf, const ConferenciaExecucao &)>;

// The name of the control-totals report in a run's archive folder.
inline const char *const kRelatorioTotais = "TOTAIS_CONTROLE.PDF";

// After `g.executa()` returned `r` (anything but EntradaInvalida): validates, totals, archives and
// compares. `execucao` is the run's id (a new one when empty).
ConferenciaExecucao confereExecucao(const GeradorSigfis &g, GeradorSigfis::Resultado r, const ArquivoDeExecucoes &arquivo,
                                    const RelatorioTotais &relatorio = {}, const QString &execucao = QString());

// A validator whose link checks read the archive.
Validador validadorComHistorico(const ArquivoDeExecucoes &arquivo);
// The validator a viewer of records uses: its link checks read the exercise's archive when the
// settings name one; a file from elsewhere is still shown, with the checks of the file itself.
Validador validadorDoExercicio();
// The files of a run that are on disk (state "1" or "2" in the file list).
QStringList arquivosGravados(const GeradorSigfis &g);
// A new run id: "20130402-101500-3f2a".
QString novoIdDeExecucao();

struct ResultadoDoMes {
    GeradorSigfis::Resultado resultado = GeradorSigfis::Resultado::EntradaInvalida;
    // Validation, totals, archive and comparison; only after a run that ended (not EntradaInvalida
    // nor Cancelada).
    std::optional<ConferenciaExecucao> conferencia;
    QString execucao;        // the run's id (empty when it did not start)
    // A cancel asked after the last chosen file had ended: too late, the run finished.
    bool cancelamentoTardio = false;
    QStringList avisos;      // the folder manifest that could not be written, ...

    // 0 no errors, 1 court-rule errors or blocking findings, 2 could not start or failed, -1
    // cancelled (the caller gives its own status).
    int codigoSaida() const;
};

class ExecucaoDoMes {
public:
    ExecucaoDoMes(Tdm &dm, Prompter &prompter, GeracaoObserver *observer = nullptr);

    // The inputs and the engine: the window binds its boxes to gerador().entradas.
    GeradorSigfis &gerador() { return m_g; }
    const GeradorSigfis &gerador() const { return m_g; }

    // The archive of runs (raizDoHistorico() unless set) and the PDF of the control totals.
    QString raizHistorico;
    RelatorioTotais relatorio;

    // A folder whose manifest names another entity, unit or month is refused before anything is
    // written, so that a run never replaces another month's files.
    ResultadoDoMes executa();

private:
    QString confereAPasta();

    GeradorSigfis m_g;
    Manifesto m_inicio;  // what the folder manifest said while the run was in progress
};
