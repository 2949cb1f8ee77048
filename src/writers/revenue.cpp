// PREVREC.TXT, APREVREC.TXT and RECLANC.TXT: the revenue forecast per court code, the month's
// forecast updates and the revenue collected in the month. The forecast goes under the court code
// kept on the revenue allocation, updates and collection under the local code; codes the court's
// revenue items table marks as not receiving entries are logged, and still written.
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/item_index.h"
#include "writers/writers.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Revenue code: its first eight digits, left-aligned.
QString codigoReceita(const QString &codre)
{
    return COMPLETA_DIREITA(8, SO_NUMEROS(codre).left(8));
}

// Whether the code, brought to the nearest court item, names an item that takes no entries. A code
// the table does not hold at all passes.
bool naoRecebeLancamentos(GeradorSigfis &g, const IndiceItens &itens, const QString &codre)
{
    const QString k = SO_NUMEROS(g.BUSCA_CODIGO_TABDEF(codre).left(8));
    return itens.contem(k) && itens.tipo(k) != u"1";
}

} // namespace

void GERA_PREVREC(GeradorSigfis &g)
{
    const Sql sql{u"SELECT   B.EMPRESA,   SUBSTRING(B.COD_TCE FROM 1 FOR 10) as codre,   SUM(B.TOTOR) AS TOTOR FROM"
                  "   RECDIS B WHERE   B.EMPRESA = ?  AND B.EXTRA = 'N' GROUP BY   1, 2 HAVING SUM(B.TOTOR) > 0  UNION "
                  " SELECT   B.EMPRESA,   SUBSTRING(B.COD_TCE FROM 1 FOR 10) as codre,   (SUM(B.TOTOR)*-1) AS TOTOR FROM"
                  "   RECDIS B WHERE   B.EMPRESA = ? AND B.EXTRA = 'N' GROUP BY   1, 2 HAVING SUM(B.TOTOR) < 0"_s,
                  {g.entidade(), g.entidade()}};
    std::optional<IndiceItens> itens;
    g.geraArquivo(u"PrevRec.txt"_s, sql, [&] {
        if (!itens) {
            g.CARREGA_TABDEF(u"ESPREC"_s);
            itens.emplace(g.CdsXML);
        }
        const QString codre = g.str(u"CODRE"_s);
        if (naoRecebeLancamentos(g, *itens, codre)) {
            g.ESCREVE_ERRO(47, codre, u"O Código ("_s + codre + u") não pode receber lançamentos."_s,
                           u"Informe no Módulo Contas > Menu \"RECEITA\" > \"FICHA DA RECEITA\" > \"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"_s);
            g.st.StatusArquivo = u"2"_s;
        }
        Registro r;
        r.N(4, g.st.anoPeriodo()).N(4, g.st.UnidadeGestora).campo(codigoReceita(codre)).V(g.dec(u"TOTOR"_s));
        g.gravaLinha(r);
    });
}

void GERA_APREVREC(GeradorSigfis &g)
{
    const Sql sql{u"SELECT   A.DTLAN,   A.VALOR,   B.EMPRESA,   SUBSTRING(B.CODRE FROM 1 FOR 10) as codre,"
                  "   EXTRACT(YEAR FROM A.DTLAN) AS ANO,   EXTRACT(MONTH FROM A.DTLAN) AS MES FROM   RECALP A"
                  "   INNER JOIN RECDIS B ON A.FICHA = B.FICHA WHERE   (B.EMPRESA = ?  OR B.EMPRESA IS NULL)"
                  "   AND A.DTLAN >= ?  AND A.DTLAN <= ?"_s,
                  {g.entidade(), g.st.DataInicio, g.st.DataFim}};
    g.geraArquivo(u"APrevRec.txt"_s, sql, [&] {
        const Decimal valor = g.dec(u"VALOR"_s);
        Registro r;
        r.N(4, g.st.anoPeriodo()).N(4, g.st.UnidadeGestora).campo(codigoReceita(g.str(u"CODRE"_s)));
        r.C(1, valor.sinal() > 0 ? u"1"_s : u"2"_s).V(valor).M(g.str(u"ANO"_s), g.str(u"MES"_s));
        g.gravaLinha(r);
    });
}

void GERA_RECLANC(GeradorSigfis &g)
{
    const Sql sql{u"SELECT   SUBSTRING(RECDIS.CODRE FROM 1 FOR 10) AS CODRE,   SUM(RECEITA_NIVEL.MES) AS DOTAC FROM"
                  "   RECEITA_NIVEL(?,?)   INNER JOIN RECDIS ON RECEITA_NIVEL.FICHA = RECDIS.FICHA WHERE"
                  "   RECDIS.EMPRESA = ?  AND SUBSTRING(RECDIS.CODRE FROM 1 FOR 1) <> '9' GROUP BY"
                  "   SUBSTRING(RECDIS.CODRE FROM 1 FOR 10)   HAVING SUM(RECEITA_NIVEL.MES) <> 0  UNION "
                  " SELECT   SUBSTRING(RECDIS.CODRE FROM 1 FOR 10) AS CODRE,   (SUM(RECEITA_NIVEL.MES)*-1) AS DOTAC FROM"
                  "   RECEITA_NIVEL(?,?)   INNER JOIN RECDIS ON RECEITA_NIVEL.FICHA = RECDIS.FICHA WHERE"
                  "   RECDIS.EMPRESA = ?  AND SUBSTRING(RECDIS.CODRE FROM 1 FOR 1) = '9' GROUP BY"
                  "   SUBSTRING(RECDIS.CODRE FROM 1 FOR 10)   HAVING SUM(RECEITA_NIVEL.MES) <> 0"_s,
                  {g.st.DataInicio, g.st.DataFim, g.entidade(), g.st.DataInicio, g.st.DataFim, g.entidade()}};
    std::optional<IndiceItens> itens;
    g.geraArquivo(u"RecLanc.txt"_s, sql, [&] {
        if (!itens) {
            g.CARREGA_TABDEF(u"ESPREC"_s);
            itens.emplace(g.CdsXML);
        }
        const QString codre = g.str(u"CODRE"_s);
        const Decimal dotac = g.dec(u"DOTAC"_s);
        if (naoRecebeLancamentos(g, *itens, codre)) {
            g.ESCREVE_ERRO(56, codre, u"CODIGO INVALIDO ("_s + codre + u")"_s,
                           u"INFORME NO MODULO CONTAS MENU \"RECEITA\" - \"FICHA DA RECEITA\" - \"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"_s);
            g.st.StatusArquivo = u"2"_s;
        }
        Registro r;
        r.N(4, g.st.UnidadeGestora).C(1, dotac.sinal() > 0 ? u"1"_s : u"2"_s).campo(codigoReceita(codre));
        r.N(6, g.st.anoPeriodo() + g.st.mesPeriodo()).V(dotac.abs());
        g.gravaLinha(r);
    });
}
