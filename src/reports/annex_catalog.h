// The 27 annexes of the annex window in their fixed order (text models opened as documents,
// report models with their windows), the opening of a document model from the TABDEF folder, and
// the report models by the short key the command line and the demo use.
#pragma once

#include "reports/annex_frame.h"

#include <QVector>

class Prompter;
class Tdm;

struct EntradaAnexo {
    QString MODELO, DESCRICAO;
    QString documento;  // "Modelo.01.doc" for a text model; empty for a report
    QString janela;     // the report's window, "TFRelD200_Modelo5"; empty for a document
    QString chave;      // the report's key for the command line ("2", "IX", "QUADRO-A"); empty for a document
};

// The entries of `lstMunicipal`, index 0 to 26.
const QVector<EntradaAnexo> &entradasAnexos();
// The report entries, whose click checks the signatures first.
bool entradaDeRelatorio(int indice);
// The report entries that show the wait window while they open.
bool entradaComAguarde(int indice);
// Index of the report of key `chave` (without regard to case); -1 when there is none.
int indiceDaChave(const QString &chave);

// Copies the document model from CAMINHO("TD") + "rj" to CAMINHO("D") + "rj" (an existing copy is
// kept, so the user's edited copy stays) and opens the copy with the desktop's application. A
// missing model gets the message of the TABDEF update, naming the file; false then.
bool AbrirWord(const QString &NomeDoArquivo, Prompter &prompter);

// The annex context of month `mes` (1 to 12) and entity `entidade` without a window: the year of
// CADCLI, the period texts and the entity's signatures from the store (none when it has none; a
// missing store is not created; an unreadable one is reported through the data module's prompter
// and the report prints without signatures).
ContextoAnexo contextoSemJanela(Tdm &dm, int mes, int entidade);
// A report model with the options its window starts with (Model 21: both kinds of material).
DocumentoAnexo geraAnexoPadrao(Tdm &dm, const ContextoAnexo &ctx, const QString &chave);
