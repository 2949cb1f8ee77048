// The payment and budget alteration annexes: Annex IX (payments of a period, optionally of one
// resource link, one bank account and one kind of allocation), the education payments list and
// Quadro A (budget alteration decrees by funding source, and the final budget). Also the rows of
// the resource link look-up of Annex IX.
#pragma once

#include "app/mem_table.h"
#include "reports/annex_frame.h"

class Tdm;

struct OpcoesAnexoIX {
    QString grupo, codigo;  // resource link group and code
    QString conta;          // the paying account (first cheque-order account)
    QString inicial, final; // "Data Inicial:", "Data Final:" as typed (dd/mm/yyyy)
    bool orcamentaria = false, extra = false;
};
// "Data Inicial:" and "Data Final:" start with the first and last day of the annex month.
OpcoesAnexoIX opcoesIniciaisAnexoIX(const ContextoAnexo &ctx);
// The description (RECUR) of a bank account; empty when there is no such account.
QString recursoDaConta(Tdm &dm, const QString &conta);
// Throws AvisoAnexo when either date is missing.
DocumentoAnexo GeraAnexoIX(Tdm &dm, const ContextoAnexo &ctx, const OpcoesAnexoIX &op);

struct OpcoesPagamentosEducacao {
    QString inicial, final;
    bool funcao12 = true;  // "FUNÇÃO 12 - EDUCAÇÃO"
    bool fundeb = false;   // "SOMENTE FUNDEB"
    bool orcamentaria = false, extra = false;
};
OpcoesPagamentosEducacao opcoesIniciaisPagamentos(const ContextoAnexo &ctx);
DocumentoAnexo GeraPagamentosEducacao(Tdm &dm, const ContextoAnexo &ctx, const OpcoesPagamentosEducacao &op);

struct OpcoesQuadroA {
    QString inicio, fim;  // " Por Período ": both filled replace the month
    int mes = 0;          // " Por Referência ": 1 to 12, 0 when none is chosen
};
// Throws AvisoAnexo when there is neither a period nor a month.
DocumentoAnexo GeraQuadroA(Tdm &dm, const ContextoAnexo &ctx, const OpcoesQuadroA &op);

// Rows of the resource link look-up: VINGRUPO, VINCODIGO, VINCODIGONOME, VINGRUPONOME.
MemTable carregaVinculos(Tdm &dm, const QString &pesquisa, bool somenteComFichaOuConta);
