// ORGAO.TXT and UNIDORCA.TXT: the bodies and budget units in which the entity has budget rows.
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/writers.h"

using namespace Qt::StringLiterals;

void GERA_ORGAO(GeradorSigfis &g)
{
    const EntradasGeracao &e = g.entradas;
    g.geraArquivo(u"Orgao.txt"_s,
                  {u"SELECT DISTINCT   (A.PODER||A.ORGAO) AS ORGAO, A.NOME FROM   TABORGAO A"
                   "   INNER JOIN DESORC B ON B.PODER = A.PODER WHERE   (B.EMPRESA = ?) "_s,
                   {g.entidade()}},
                  [&] {
                      Registro r;
                      r.N(4, g.st.anoPeriodo()).N(4, g.st.UnidadeGestora).N(4, g.str(u"ORGAO"_s));
                      r.T(50, g.str(u"NOME"_s)).C(6, u"000000"_s).D(11, e.edCPF).C(1, u"1"_s);
                      r.D(8, e.evDtInicio).C(1, u"1"_s);
                      g.gravaLinha(r);
                  });
}

void GERA_UNIDORCA(GeradorSigfis &g)
{
    g.geraArquivo(u"UnidOrca.txt"_s,
                  {u"SELECT DISTINCT   A.CODAUDESP AS UNIDADE, A.NOME, (A.PODER||A.ORGAO) AS ORGAO FROM   TABUNIDADE A"
                   "   INNER JOIN DESORC B ON B.CODLO = A.CODLO WHERE   (B.EMPRESA = ?) "_s,
                   {g.entidade()}},
                  [&] {
                      Registro r;
                      r.N(4, g.st.anoPeriodo()).N(4, g.st.UnidadeGestora).N(4, g.str(u"UNIDADE"_s));
                      r.T(50, g.str(u"NOME"_s)).campo(COMPLETA_DIREITA(6, ZEROS_ESQUERDA(u"0"_s, 6)));
                      r.N(4, g.str(u"ORGAO"_s));
                      g.gravaLinha(r);
                  });
}
