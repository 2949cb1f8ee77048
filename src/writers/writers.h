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
// Planning, classification, appropriation, revenue and debt.
// (budget writers)
// Liquidation, payment, reversal, withholding, invoices and travel.
// (execution writers)
// Biddings, waivers and payment processes.
// (procurement writers)
// Contracts, covenants and payroll.
// (contract writers)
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
