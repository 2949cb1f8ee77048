// The financial annexes: Model 2 (advances granted and their accountability), Model 5 (remaining
// payables, processed or not) and Model 6 (bank reconciliation of each account with its four
// lists). Each builds its statements with bound values and returns what the report prints.
#pragma once

#include "app/mem_table.h"
#include "reports/annex_frame.h"

#include <QDate>

class Tdm;

DocumentoAnexo GeraModelo2(Tdm &dm, const ContextoAnexo &ctx);

struct OpcoesModelo5 {
    bool processados = true;    // "SIM"; "NÃO" lists the unprocessed payables
    QString ExercAno;           // year of the closing date 31/12
    bool CheckExercicio = false; // only commitments of that year
};
// The message that stops a print for the typed year; empty when it is valid.
QString validaExercicioModelo5(const QString &ExercAno);
// Leaving the year edit: two digits become four (below 30: 20xx, otherwise 19xx).
QString exercicioQuatroDigitos(const QString &ExercAno);
DocumentoAnexo GeraModelo5(Tdm &dm, const ContextoAnexo &ctx, const OpcoesModelo5 &op);

struct OpcoesModelo6 {
    QString conta;           // edConta
    QString empresa;         // the model's own entity code (label lblEmpresa)
    QDate DataFIM;           // "Conciliação até a data"
    bool CheckTodas = false; // every bank account of the entity
};
// Throws AvisoAnexo for a missing account or date and when the entity has no account.
DocumentoAnexo GeraModelo6(Tdm &dm, const ContextoAnexo &ctx, const OpcoesModelo6 &op);

// The figures of one account's reconciliation block.
struct ConciliacaoConta {
    MemTable anexo1, anexo2, anexo3, anexo4;  // L1 to L4
    Decimal T1, T2, T3, T4;
    Decimal V1, V2, V3, V4, V5;
};
ConciliacaoConta calculaConciliacao(Tdm &dm, const ContextoAnexo &ctx, const QString &conta, const QDate &DataFIM);
