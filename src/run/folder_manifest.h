// What a folder of court files says about its month. Every run writes its manifest into its output
// folder when it starts (as a run in progress) and again when it ends; `validar` and `pacote` read
// it to name the month and the management unit, and to find a folder that is not one whole month:
// a run that did not end, a partial run, files of another run or altered since.
#pragma once

#include "run/run_archive.h"

#include <QString>
#include <QStringList>
#include <optional>

// The manifest of the last run written into `pasta`; none when the folder has none. A manifest that
// cannot be read sets `defeito`.
std::optional<Manifesto> leManifestoDaPasta(const QString &pasta, QString *defeito = nullptr);
// Writes the run's manifest (short form) into its folder; throws SigfisError.
void gravaManifestoDaPasta(const QString &pasta, const Manifesto &m);
// Name, size, lines and SHA-256 of the named files of a folder (those that can be read).
QVector<ArquivoManifesto> descreveArquivos(const QString &pasta, const QStringList &nomes);

struct IdentidadePasta {
    enum class Origem { Manifesto, Informada, Inferida, Desconhecida };
    std::optional<Manifesto> manifesto;
    QString unidadeGestora;  // the folder's management unit, as used
    QString competencia;     // the folder's month, yyyymm, as used
    Origem origem = Origem::Desconhecida;
    // What makes the folder something else than one whole month of one run: a package is refused
    // and the validation fails (exit status 1) while any is listed.
    QStringList problemas;
    // What the user should know (a month inferred from the records, a manifest-less folder).
    QStringList avisos;

    // "Unidade gestora: 4521   Competência: 04/2013 (do manifesto da geração 20130402-101500-3f2a)"
    QString descricao() const;
};

// The identity of `pasta`: from its manifest, or `competencia` (yyyymm) and `unidade` when given
// (they override the manifest, which is then told as a problem when it disagrees), or what most
// records carry (`inferidaCompetencia`, `inferidaUnidade`), shown as inferred.
IdentidadePasta identificaPasta(const QString &pasta, const QString &competencia, const QString &unidade,
                                const QString &inferidaCompetencia, const QString &inferidaUnidade);

// "4", "04/2013" or "201304" as yyyymm, the year of a bare month from `exercicio`; empty when the
// text is no month.
QString competenciaInformada(const QString &texto, const QString &exercicio);
