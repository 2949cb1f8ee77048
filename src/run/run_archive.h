// The archive of generation runs, kept under the exercise folder: every run keeps a copy of the
// files it wrote, its error log and a manifest (parameters, user, time, a SHA-256 per file, control
// totals, validator findings). Runs are listed, compared with the previous run of the same month,
// and give the link checks the commitments and biddings sent in earlier months.
#pragma once

#include "generation/error_log.h"
#include "validation/control_totals.h"
#include "validation/validator.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

struct ArquivoManifesto {
    QString nome;
    int linhas = 0;
    qint64 bytes = 0;
    QString sha256;
    QVector<SomaCampo> somas;
};

struct Manifesto {
    QString id;               // "20130402-101500", unique in the archive (empty: not archived)
    QString execucao;         // the run's own id, given when it starts ("20130402-101500-3f2a")
    QString entidade;         // TABEMPRESA.EMPRESA
    QString unidadeGestora;   // court management unit
    QString exercicio;        // "2013"
    int mes = 0;              // 1..12
    QString usuario;
    QDateTime dataHora;
    QString pastaOrigem;      // where the run wrote its files
    QString resultado;        // "EmAndamento", "Sucesso", "ComErros", "Falhou", "Cancelada"
    QJsonObject parametros;   // the boxes and options of the run
    QStringList arquivosEscolhidos;  // upper-case names ticked for the run
    QVector<ArquivoManifesto> arquivos;
    QVector<ErroRegistrado> erros;   // the run's error log
    QVector<Achado> achados;         // the validator's findings
    TotaisControle totais;
    QString relatorio;        // file name of the control-totals report in the run's folder, if any
    // Why the month was packed although the folder or its files were refused (pacote --forcar), who
    // and when; empty when it was not forced.
    QString motivoForcado;

    QString competencia() const;  // "201303"
    // The run reached its end: every chosen file was written or found without rows.
    bool completa() const;
    // Every file of the default choice was chosen.
    bool conjuntoPadrao() const;
    // A complete run of the default files: the month's reference, compared with and read by the
    // link checks of later months. A partial, failed or cancelled run never is.
    bool referencia() const { return completa() && conjuntoPadrao(); }
    QJsonObject paraJson() const;
    // The short form written into the run's output folder: without the error log, the findings and
    // the totals (they stay in the archive).
    QJsonObject paraJsonDaPasta() const;
    static Manifesto deJson(const QJsonObject &o);
};

// What changed between two runs of the same month.
struct ComparacaoExecucoes {
    QString anterior, atual;   // run ids
    QStringList novos;         // problems of the current run that the previous one did not have
    QStringList corrigidos;    // problems of the previous run gone now
    QStringList pendentes;     // problems in both
    QStringList alterados, incluidos, excluidos;  // files whose bytes changed, new files, files gone
    QString texto() const;
};
ComparacaoExecucoes comparaExecucoes(const Manifesto &anterior, const Manifesto &atual);

// The name of a run's manifest, in the run's output folder and in its archive folder.
inline const char *const kManifestoExecucao = "MANIFESTO.JSON";

class ArquivoDeExecucoes {
public:
    // `raiz` ends with a separator.
    explicit ArquivoDeExecucoes(const QString &raiz) : m_raiz(raiz) {}
    // CAMINHO("D") + "HISTORICO_SIGFIS" + separator.
    static QString raizPadrao();
    const QString &raiz() const { return m_raiz; }

    // A new run: gives it its id and folder, copies the files (from `pasta`) and the error log,
    // computes the hashes and saves the manifest. Returns the run's folder; throws SigfisError.
    QString arquiva(Manifesto &m, const QString &pasta, const QStringList &arquivos, const QString &arquivoLog) const;
    // Saves the manifest of a run already archived again (after its report was added).
    void regravaManifesto(const Manifesto &m) const;
    QString pastaDa(const Manifesto &m) const;

    // Every run, oldest first; only those of the entity and month when given.
    QVector<Manifesto> execucoes(const QString &entidade = QString(), int mes = 0) const;
    // Manifests of the archive that cannot be read (damaged JSON, unreadable file), by path.
    QStringList danificados() const;
    std::optional<Manifesto> busca(const QString &id) const;
    // The reference run of the same entity, exercise and month archived just before `m`; none when
    // `m` itself is not a reference run (a partial run is never compared).
    std::optional<Manifesto> anterior(const Manifesto &m) const;
    // Commitments and biddings sent by the management unit in the earlier months of the exercise, as
    // their reference runs tell.
    HistoricoVinculos historico(const QString &unidadeGestora, const QString &competencia) const;

private:
    QString m_raiz;
};

QJsonObject arquivoManifestoJson(const ArquivoManifesto &a);
QJsonObject totaisJson(const TotaisControle &totais);

// The user logged on to the workstation.
QString usuarioDoSistema();
// SHA-256 of bytes, in lower-case hexadecimal.
QString sha256Hex(const QByteArray &dados);
