// The patrimonial asset annexes: Model 11 (assets held at 31 December), Model 12 (opening balance,
// entries, exits and closing balance per account of the chart), Model 17 (write-offs of the month,
// with the reasons text kept in TCERJMODELO17.txt) and Model 18 (one card per asset with its
// movements of the exercise).
#pragma once

#include "reports/annex_frame.h"

class Tdm;

struct OpcoesModelo11 {
    int posicao = 0;              // 0: 31/12 of the previous year, 1: of the exercise
    int ComboOrdem = 0;           // "Código de Classificação" ... "Observações"
    bool chPag = false;           // a new page per body/unit
    bool CheckSeparaBens = false; // movable and immovable goods apart, with their totals
};
QStringList ordensModelo11();
QStringList posicoesModelo11(const QString &ano);
DocumentoAnexo GeraModelo11(Tdm &dm, const ContextoAnexo &ctx, const OpcoesModelo11 &op);

struct OpcoesModelo12 {
    int tipo = 0;       // 0 analytic per unit and sector, 1 summary per account
    bool chPag = false; // analytic only
};
DocumentoAnexo GeraModelo12(Tdm &dm, const ContextoAnexo &ctx, const OpcoesModelo12 &op);

// The reasons text of Model 17: "TCERJMODELO17.txt" in the exercise data folder.
QString arquivoModelo17();
QStringList leTextoModelo17();   // empty when the file does not exist
void gravaTextoModelo17(const QStringList &linhas);  // throws SigfisError when it cannot write
DocumentoAnexo GeraModelo17(Tdm &dm, const ContextoAnexo &ctx, const QStringList &tendoEmVista);

struct OpcoesModelo18 {
    bool somenteBaixados = false;  // "Somente os Baixados": write-off movements only
};
DocumentoAnexo GeraModelo18(Tdm &dm, const ContextoAnexo &ctx, const OpcoesModelo18 &op);
