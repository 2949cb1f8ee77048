// The court-file writers. Each is a query, a record layout and its checks over the frame of
// GeradorSigfis; the run calls them in the order of escritoresDaExecucao().
#pragma once

class GeradorSigfis;

// Government structure.
void GERA_ORGAO(GeradorSigfis &g);
void GERA_UNIDORCA(GeradorSigfis &g);
// Commitments.
void GERA_EMPENHO(GeradorSigfis &g);
// Ledger, reconciliation and regularisation.
// (ledger writers)
void GERA_CONTACONT(GeradorSigfis &g);
void GERA_MOVCONTA(GeradorSigfis &g);
void GERA_CONCILIA(GeradorSigfis &g);
void GERA_REGULARIZA(GeradorSigfis &g);
// Bring CONCILIACAO_RJ (before the first writer, and again for CONCILIA.TXT) and REGULARIZACAO_RJ
// (for REGULARIZA.TXT) up to date for the month, all or nothing.
void PREPARA_CONCILIACAO(GeradorSigfis &g);
void PREPARA_REGULARIZACAO(GeradorSigfis &g);
// Reconciliation item type from the source ('1' ledger, '2' bank statement), the description and
// the summed credit and debit.
class QString;
class Decimal;
QString TIPO_CONCILIACAO(const QString &ramo, const QString &descricao, const Decimal &credito, const Decimal &debito);
// Planning, classification, appropriation, revenue and debt.
// (budget writers)
void GERA_PROGRAMAPPA(GeradorSigfis &g);
void GERA_INDPROG(GeradorSigfis &g);
void GERA_PROGRAMA(GeradorSigfis &g);
void GERA_PROJATV(GeradorSigfis &g);
void GERA_FONTE(GeradorSigfis &g);
void GERA_ESPDESP(GeradorSigfis &g);
void GERA_ESPREC(GeradorSigfis &g);
void GERA_DOTACAO(GeradorSigfis &g);
void GERA_ALTORC(GeradorSigfis &g);
void GERA_PREVREC(GeradorSigfis &g);
void GERA_APREVREC(GeradorSigfis &g);
void GERA_RECLANC(GeradorSigfis &g);
void GERA_RESTOSAP(GeradorSigfis &g);
// Liquidation, payment, reversal, withholding, invoices and travel.
// (execution writers)
void GERA_ESTOREMP(GeradorSigfis &g);
void GERA_LIQEMP(GeradorSigfis &g);
void GERA_PAGEMP(GeradorSigfis &g);
void GERA_RETENCAO(GeradorSigfis &g);
void GERA_NOTAFISCAL(GeradorSigfis &g);
void GERA_FISCAL(GeradorSigfis &g);
void GERA_DIARIA(GeradorSigfis &g);
void GERA_BILHETE(GeradorSigfis &g);
// Biddings, waivers and payment processes.
// (procurement writers)
void GERA_LICITACA(GeradorSigfis &g);
void GERA_PUBLIC(GeradorSigfis &g);
void GERA_ITEMLIC(GeradorSigfis &g);
void GERA_PARTLIC(GeradorSigfis &g);
void GERA_CPARTLIC(GeradorSigfis &g);
void GERA_COTACAO(GeradorSigfis &g);
void GERA_DISPENSA(GeradorSigfis &g);
void GERA_PROCESSO(GeradorSigfis &g);
// Contracts, covenants and payroll.
// (contract writers)
void GERA_CONTRATO(GeradorSigfis &g);
void GERA_ADCONT(GeradorSigfis &g);
void GERA_CONVENIO(GeradorSigfis &g);
void GERA_PARTCONV(GeradorSigfis &g);
void GERA_ADCONV(GeradorSigfis &g);
void GERA_CONVLICT(GeradorSigfis &g);
void GERA_TERMOPARC(GeradorSigfis &g);
void GERA_PRORROGPARC(GeradorSigfis &g);
void GERA_FOLHAPGT(GeradorSigfis &g);
// Files this system never fills: they claim the file (when chosen) and report it without rows.
void GERA_CARGO(GeradorSigfis &g);
void GERA_MAOOBRA(GeradorSigfis &g);
void GERA_BOLSA(GeradorSigfis &g);
void GERA_CONCURSO(GeradorSigfis &g);
void GERA_AREA(GeradorSigfis &g);
void GERA_RESCONC(GeradorSigfis &g);
void GERA_PESSOAL(GeradorSigfis &g);
void GERA_BENEFPEN(GeradorSigfis &g);
void GERA_PROVAPO(GeradorSigfis &g);
void GERA_OBRA(GeradorSigfis &g);
void GERA_OBRAFIS(GeradorSigfis &g);
void GERA_OBRAMED(GeradorSigfis &g);
void GERA_OBRACONTRATO(GeradorSigfis &g);
void GERA_TERMOCONT(GeradorSigfis &g);
void GERA_CERTCONT(GeradorSigfis &g);
void GERA_CERTADITIVO(GeradorSigfis &g);
void GERA_CONTRATAMDO(GeradorSigfis &g);
void GERA_DOCDIVER(GeradorSigfis &g);
void GERA_DIVFUNDA(GeradorSigfis &g);
void GERA_MOVDIVID(GeradorSigfis &g);
