// Where the program may write. Every file it writes (court files, the SQL log, PDFs, the upload
// package, the run's manifest) passes this one rule first: never over the exercise database or the
// engine's lock and journal files, never inside the archive of runs (only the archive writes there),
// never over a file of another kind, and an existing package or PDF only when the user asked for it.
#pragma once

#include <QString>

enum class TipoSaida { Tribunal, LogSql, Pdf, Pacote, Manifesto };

// A folder typed or chosen by the user, absolute and clean, ending with the separator: "saida" and
// "saida/" are the same folder. Empty for an empty or blank text.
QString pastaNormalizada(const QString &pasta);

// The archive of generation runs of the exercise: CAMINHO("D") + "HISTORICO_SIGFIS" + separator.
QString raizDoHistorico();

// Why `arquivo` may not be written as a file of kind `tipo`, in Portuguese (empty when it may).
// An existing file of the same kind is replaced only when `substituir` (court files, the SQL log and
// the manifest are the run's own and are always replaced).
QString motivoSaidaRecusada(const QString &arquivo, TipoSaida tipo, bool substituir = false);

// Why a folder may not receive the court files of a run (empty when it may).
QString motivoPastaRecusada(const QString &pasta);

// `arquivo` when it does not exist, else the first free "nome (2).ext", "nome (3).ext", ...
QString nomeLivre(const QString &arquivo);
