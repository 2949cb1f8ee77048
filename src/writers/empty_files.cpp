// Court files whose data this system does not hold (payroll registers, vetoed works files, debt and
// a few contract registers): when chosen, the file is claimed and reported without records.
#include "generation/generator.h"
#include "writers/writers.h"

using namespace Qt::StringLiterals;

void GERA_CARGO(GeradorSigfis &g) { g.geraArquivoVazio(u"Cargo.txt"_s); }
void GERA_MAOOBRA(GeradorSigfis &g) { g.geraArquivoVazio(u"MaoObra.txt"_s); }
void GERA_BOLSA(GeradorSigfis &g) { g.geraArquivoVazio(u"Bolsa.txt"_s); }
void GERA_CONCURSO(GeradorSigfis &g) { g.geraArquivoVazio(u"Concurso.txt"_s); }
void GERA_AREA(GeradorSigfis &g) { g.geraArquivoVazio(u"Area.txt"_s); }
void GERA_RESCONC(GeradorSigfis &g) { g.geraArquivoVazio(u"ResConc.txt"_s); }
void GERA_PESSOAL(GeradorSigfis &g) { g.geraArquivoVazio(u"Pessoal.txt"_s); }
void GERA_BENEFPEN(GeradorSigfis &g) { g.geraArquivoVazio(u"BenefPen.txt"_s); }
void GERA_PROVAPO(GeradorSigfis &g) { g.geraArquivoVazio(u"ProvApo.txt"_s); }
// Vetoed: never chosen, so the claim answers false and nothing happens.
void GERA_OBRA(GeradorSigfis &g) { g.geraArquivoVazio(u"Obra.txt"_s); }
void GERA_OBRAFIS(GeradorSigfis &g) { g.geraArquivoVazio(u"ObraFis.txt"_s); }
void GERA_OBRAMED(GeradorSigfis &g) { g.geraArquivoVazio(u"ObraMed.txt"_s); }
void GERA_OBRACONTRATO(GeradorSigfis &g) { g.geraArquivoVazio(u"ObraContrato.txt"_s); }
// Not in the choice list: never chosen.
void GERA_TERMOCONT(GeradorSigfis &g) { g.geraArquivoVazio(u"TermoCont.txt"_s); }
void GERA_CERTCONT(GeradorSigfis &g) { g.geraArquivoVazio(u"CertCont.txt"_s); }
void GERA_CERTADITIVO(GeradorSigfis &g) { g.geraArquivoVazio(u"CertAditivo.txt"_s); }
void GERA_CONTRATAMDO(GeradorSigfis &g) { g.geraArquivoVazio(u"Contratamdo.txt"_s); }
void GERA_DOCDIVER(GeradorSigfis &g) { g.geraArquivoVazio(u"DocDiver.txt"_s); }
void GERA_DIVFUNDA(GeradorSigfis &g) { g.geraArquivoVazio(u"DivFunda.txt"_s); }
void GERA_MOVDIVID(GeradorSigfis &g) { g.geraArquivoVazio(u"MovDivid.txt"_s); }
