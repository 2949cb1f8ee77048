// The month's package for the court's upload: the court files of a folder in one zip named
// SIGFIS_<management unit, 4 digits>_<yyyymm>.zip, named after the folder's manifest (never after
// what most records carry), with a manifest (lines, amount sums and SHA-256 of each file); refused
// when the validator finds a blocking error, the folder is not one whole month of one run, or the
// zip exceeds the upload limit. The first two may be forced with a reason.
#pragma once

#include "run/folder_manifest.h"
#include "validation/validator.h"

// The largest upload limit accepted, in megabytes (far above what the court's upload takes).
inline constexpr int kLimiteMaximoMb = 100000;

struct OpcoesPacote {
    QString destino;          // folder of the zip; the files' folder when empty
    double limiteMb = 20.0;   // upload limit in megabytes (1 MB = 1 048 576 bytes)
    // The month (yyyymm) and management unit given by the user: they name a folder without a
    // manifest, and override the manifest's.
    QString competencia, unidade;
    // A month sent although the folder or its files were refused: the accountant's reason, recorded
    // in the package's manifest and in the folder's.
    QString motivoForcado;
    bool substituir = false;  // an existing zip of the same name may be replaced
};

struct ResultadoPacote {
    int codigoSaida = 2;      // 0 created, 1 refused (blocking finding or too large), 2 could not run
    QString mensagem;         // what happened, in Portuguese
    QString arquivoZip;       // path of the zip when created
    qint64 tamanho = 0;       // bytes of the zip (also when refused for its size)
    QStringList arquivos;     // files put in the zip
    ResultadoValidacao validacao;
    IdentidadePasta identidade;
};

inline constexpr const char *kManifestoPacote = "MANIFESTO.JSON";

QString nomeDoPacote(const QString &unidadeGestora, const QString &competencia);
ResultadoPacote criaPacote(const QString &pasta, const OpcoesPacote &opcoes, const Validador &validador);
