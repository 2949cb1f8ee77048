// LICITACA, PUBLIC, ITEMLIC, PARTLIC, CPARTLIC and COTACAO: the biddings of the purchasing module
// (header, publications, items or lots, participants, their certificates and their bids). Every
// file identifies a bidding by its process number CADLIC.PROCLIC, the number commitments carry.
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/writers.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Statement pieces joined in order, with their bound values in the same order.
Sql junta(std::initializer_list<Sql> partes)
{
    Sql s;
    for (const Sql &p : partes) {
        s.text += p.text;
        s.params += p.params;
    }
    return s;
}

// A separate destination unit only reports the biddings whose bid lines belong to its own cost
// centres; entity 1 (the municipality as a whole) reports them all.
void montaFiltroDestino(GeradorSigfis &g, const QString &alias)
{
    g.st.FiltroDestino = Sql();
    if (g.entidade() != u"1")
        g.st.FiltroDestino = {u"  AND "_s + alias + u".destino = ? "_s, {g.entradas.edDestino.trimmed()}};
}

// The writer frame of these files: the claim empties the destination filter, so it is built
// between the claim and the query.
void geraLicitacao(GeradorSigfis &g, const QString &arquivo, const QString &alias,
                   const std::function<Sql()> &consulta, const std::function<void()> &porLinha)
{
    g.st.ArquivoAtual = arquivo;
    if (!g.ESCREVE_ESTATUS(u"0"_s))
        return;
    montaFiltroDestino(g, alias);
    g.ABRE_SQL(consulta());
    if (g.cdsAux.rowCount() == 0) {
        g.SEM_REGISTROS();
    } else {
        g.INICIA_PROGRESSO();
        while (g.linha < g.cdsAux.rowCount()) {
            porLinha();
            g.PROXIMO_REGISTRO();
        }
        g.fechaArquivo();
    }
    g.ESCREVE_ESTATUS(g.st.StatusArquivo);
}

QString codigoModalidade(const QString &modlic)
{
    static const QHash<QString, QString> tabela = {
        {u"CON4"_s, u"1"_s},  {u"CON7"_s, u"2"_s},  {u"CCO2"_s, u"5"_s},  {u"CCO5"_s, u"6"_s},
        {u"TOM3"_s, u"10"_s}, {u"TOM6"_s, u"12"_s}, {u"PP01"_s, u"14"_s}, {u"PE01"_s, u"15"_s},
    };
    return tabela.value(modlic);
}

// Compared as the purchasing module writes them: any other spelling has no court code.
QString codigoCriterio(const QString &discr7)
{
    static const QHash<QString, QString> tabela = {
        {u"Menor Preco Unitario"_s, u"3"_s},
        {u"Menor Preco Global"_s, u"2"_s},
        {u"Melhor Tecnica"_s, u"4"_s},
        {u"Tecnica e Preco"_s, u"7"_s},
    };
    return tabela.value(discr7);
}

QString tipoPessoa(const QString &documento)
{
    return SO_NUMEROS(documento).size() == 14 ? u"2"_s : u"1"_s;
}

} // namespace

void GERA_LICITACA(GeradorSigfis &g)
{
    geraLicitacao(
        g, u"Licitaca.txt"_s, u"c"_s,
        [&] {
            return junta(
                {{u"SELECT DISTINCT   A.PROCLIC AS NUMLIC,   A.MODLIC,   A.DISCR7,   A.DTENC,   A.NROPUBL,"
                  "   A.DISCR,   A.NUMPRO,   EXTRACT(YEAR FROM A.DTENC) AS ANO, EXTRACT(MONTH FROM A.DTENC) AS MES,"
                  "   A.VALOR,   A.DTHOM,   A.DATAE FROM CADPRO B INNER JOIN cadlic A on A.numlic = B.numlic"
                  " INNER JOIN centrocusto C on C.codccusto = B.codccusto WHERE  A.modlic NOT IN ('DIS1','INE9')"
                  "  AND A.DTADJ IS NOT NULL  AND C.EMPRESA = ? "_s,
                  {g.entidade()}},
                 g.st.FiltroDestino,
                 {u"  AND A.DTENC >= ? AND A.DTENC <= ?"_s, {g.st.DataInicio, g.st.DataFim}}});
        },
        [&] {
            const QString modalidade = codigoModalidade(g.str(u"MODLIC"_s));
            const QString criterio = codigoCriterio(g.str(u"DISCR7"_s));
            Registro r;
            r.N(4, g.entradas.edUnidade).X(36, g.str(u"NUMLIC"_s)).DT(g.data(u"DTENC"_s)).B(8);
            r.T(40, g.str(u"NROPUBL"_s)).B(50);
            r.campo(COMPLETA_DIREITA(300, LIMPA_TEXTO(TIRA_QUEBRAS(g.str(u"DISCR"_s))))).B(16);
            r.N(2, modalidade).B(18).T(16, g.str(u"NUMPRO"_s)).M(g.str(u"ANO"_s), g.str(u"MES"_s));
            r.V(g.dec(u"VALOR"_s)).C(1, criterio).C(1, u"9"_s).C(1, u"1"_s).B(16);
            r.DT(g.data(u"DTHOM"_s)).B(50).DT(g.data(u"DATAE"_s));
            g.gravaLinha(r);
        });
}

void GERA_PUBLIC(GeradorSigfis &g)
{
    // The publication sequence runs over the whole file, not per bidding.
    int sequencia = 0;
    geraLicitacao(
        g, u"PubLic.txt"_s, u"c"_s,
        [&] {
            return junta(
                {{u"SELECT DISTINCT   A.PROCLIC AS NUMLIC, A.DTPUB, A.NOMPUBL,   EXTRACT(YEAR FROM A.DTPUB) AS ANO,"
                  " EXTRACT(MONTH FROM A.DTPUB) AS MES FROM   CADLIC A   INNER JOIN CADPRO B on B.numlic = A.numlic"
                  "   INNER JOIN centrocusto C on C.codccusto = B.codccusto WHERE   (A.DTPUB IS NOT NULL)"
                  "   AND C.empresa = ? "_s,
                  {g.entidade()}},
                 g.st.FiltroDestino,
                 {u"  AND (A.DTPUB >= ? AND A.DTPUB <= ?)"_s, {g.st.DataInicio, g.st.DataFim}}});
        },
        [&] {
            ++sequencia;
            Registro r;
            r.X(36, g.str(u"NUMLIC"_s)).N(4, g.entradas.edUnidade).DT(g.data(u"DTPUB"_s));
            r.N(6, QString::number(sequencia)).T(50, g.str(u"NOMPUBL"_s)).M(g.str(u"ANO"_s), g.str(u"MES"_s));
            g.gravaLinha(r);
        });
}

void GERA_ITEMLIC(GeradorSigfis &g)
{
    geraLicitacao(
        g, u"ItemLic.txt"_s, u"C"_s,
        [&] {
            const Sql condicoes = junta(
                {{u"(C.EMPRESA = ? OR C.EMPRESA IS NULL) "_s, {g.entidade()}},
                 g.st.FiltroDestino,
                 {u"  AND (L.DTENC IS NOT NULL)   AND (L.DTENC >= ? AND L.DTENC <= ?)"_s,
                  {g.st.DataInicio, g.st.DataFim}}});
            // Globally judged biddings are reported per lot: its description (or "LOTE n"), no
            // unit, and the quantity of its items. Every bidder repeats the lot's items in its own
            // bid lines, so each item is counted once before the lot is summed; summing the bid
            // lines themselves would multiply the lot by the number of bidders.
            return junta(
                {{u"SELECT   LOTES.EMPRESA,   LOTES.NUMLIC,   LOTES.ITEM,   LOTES.DISC1,   LOTES.DTENC,   LOTES.ANO,"
                  "   LOTES.MES,   LOTES.UNID1,   Sum(LOTES.QUAN1) as QUAN1 FROM (SELECT DISTINCT   D.EMPRESA,"
                  "   L.PROCLIC AS NUMLIC,   CF.ITEMP AS ITEM,   Coalesce(CL.descr, 'LOTE '||CF.ITEMP) as DISC1,"
                  "   L.DTENC,   EXTRACT(YEAR FROM L.DTENC) AS ANO,   EXTRACT(MONTH FROM L.DTENC) AS MES,"
                  "   '' as UNID1,   A.ITEM AS ITEM_LOTE,   A.QUAN1 FROM   CADPRO A"
                  "   left join CADPRO_FINAL CF on CF.NUMLIC = A.NUMLIC AND CF.ULT_SESSAO = A.ULT_SESSAO"
                  " AND CF.CODIF = A.CODIF AND CF.ITEMP = A.ITEMP"
                  "   left JOIN CADLOTELIC CL ON CL.NUMLIC = A.NUMLIC and CL.lotelic = LPAD(CF.itemp, 8, '0')"
                  "   INNER JOIN CADEST E ON E.CADPRO = A.CADPRO   INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC"
                  "   LEFT  JOIN DESDIS D ON D.FICHA  = A.FICHA"
                  "   INNER JOIN centrocusto C on C.codccusto = A.codccusto WHERE   "_s,
                  {}},
                 condicoes,
                 {u"  and TRIM(UPPER(L.DISCR7)) like '%GLOBAL%' ) LOTES group by 1,2,3,4,5,6, 7,8 Union all "
                  "SELECT DISTINCT   D.EMPRESA,   L.PROCLIC AS NUMLIC,   A.ITEM,   E.DISC1,   L.DTENC,"
                  "   EXTRACT(YEAR FROM L.DTENC) AS ANO,   EXTRACT(MONTH FROM L.DTENC) AS MES,   E.UNID1,"
                  "   A.QUAN1 FROM   CADPRO A   INNER JOIN CADEST E ON E.CADPRO = A.CADPRO"
                  "   INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC   LEFT  JOIN DESDIS D ON D.FICHA  = A.FICHA"
                  "   INNER JOIN centrocusto C on C.codccusto = A.codccusto WHERE   "_s,
                  {}},
                 condicoes,
                 {u"  and TRIM(UPPER(L.DISCR7)) not like '%GLOBAL%' "_s, {}}});
        },
        [&] {
            Registro r;
            r.N(4, g.entradas.edUnidade).X(36, g.str(u"NUMLIC"_s)).N(6, g.str(u"ITEM"_s));
            r.T(60, g.str(u"DISC1"_s)).DT(g.data(u"DTENC"_s)).V(g.dec(u"QUAN1"_s));
            r.M(g.str(u"ANO"_s), g.str(u"MES"_s)).T(3, g.str(u"UNID1"_s));
            g.gravaLinha(r);
        });
}

// PARTLIC and CPARTLIC: the bid lines and their cost centres only decide whether a bidding belongs to
// the entity (and destination), so they are asked once per bidding (EXISTS) instead of being joined:
// joined, every bidder's line was repeated for every bid line before the distinct removed the copies.
void GERA_PARTLIC(GeradorSigfis &g)
{
    geraLicitacao(
        g, u"PartLic.txt"_s, u"c"_s,
        [&] {
            return junta(
                {{u"SELECT DISTINCT   CADLIC.PROCLIC AS NUMLIC,   DESFOR.INSMF,   CAST('3' AS VARCHAR(1)) AS PARTC,"
                  "   PROLIC.NOME,   EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO,   EXTRACT(MONTH FROM CADLIC.DATAE) AS MES,"
                  "   PROLIC.STATUS,   DESFOR.CODIF FROM    PROLIC   INNER JOIN CADLIC ON CADLIC.NUMLIC = PROLIC.NUMLIC"
                  "   INNER JOIN DESFOR ON DESFOR.CODIF= PROLIC.CODIF WHERE   (CADLIC.DTENC IS NOT NULL)"
                  "   AND EXISTS (SELECT 1 FROM CADPRO D INNER JOIN centrocusto C on C.codccusto = D.codccusto"
                  "   WHERE D.NUMLIC = CADLIC.NUMLIC   AND c.empresa = ? "_s,
                  {g.entidade()}},
                 g.st.FiltroDestino,
                 {u")  AND (CADLIC.DTENC >= ?  AND CADLIC.DTENC <= ?) ORDER BY CADLIC.PROCLIC, DESFOR.CODIF"_s,
                  {g.st.DataInicio, g.st.DataFim}}});
        },
        [&] {
            const QString insmf = g.str(u"INSMF"_s);
            const QString codif = g.str(u"CODIF"_s);
            const QString vencedor = g.str(u"STATUS"_s) == u"A" ? u"S"_s : u"N"_s;
            // Reported for correction only: the participant's line is written and the file's status
            // stays as it is.
            if (!VALIDA_CPF_CNPJ(insmf))
                g.ESCREVE_ERRO(45, codif, u"CPF/CNPJ INVALIDO (COD. "_s + codif + u")"_s,
                               u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" "_s);
            Registro r;
            r.X(36, g.str(u"NUMLIC"_s)).N(4, g.entradas.edUnidade).N(1, tipoPessoa(insmf)).D(14, insmf);
            r.N(1, g.str(u"PARTC"_s)).T(50, g.str(u"NOME"_s)).B(14).M(g.str(u"ANO"_s), g.str(u"MES"_s));
            r.C(1, vencedor);
            g.gravaLinha(r);
        });
}

void GERA_CPARTLIC(GeradorSigfis &g)
{
    geraLicitacao(
        g, u"CpartLic.txt"_s, u"F"_s,
        [&] {
            return junta(
                {{u"SELECT DISTINCT   B.PROCLIC AS NUMLIC,   C.INSMF,   D.tipocert_tce AS CODCERT,"
                  "   D.dataemicrc AS DATAEMI,   D.DOCNUMCRC AS NUMCERT,   D.datafim AS DATAVALID,"
                  "   D.DESCCERTIDAO AS DESCRICAO,   EXTRACT(YEAR FROM B.DATAE) AS ANO,"
                  "   EXTRACT(MONTH FROM B.DATAE) AS MES FROM   PROLIC A   INNER JOIN CADLIC B ON B.NUMLIC = A.NUMLIC"
                  "   INNER JOIN DESFOR C ON C.CODIF = A.CODIF   INNER JOIN DESFORCRC D ON D.CODIF = C.CODIF"
                  " WHERE   (B.DTENC IS NOT NULL)"
                  "   AND EXISTS (SELECT 1 FROM CADPRO E INNER JOIN CENTROCUSTO F ON F.CODCCUSTO = E.CODCCUSTO"
                  "   WHERE E.NUMLIC = B.NUMLIC   AND F.EMPRESA = ? "_s,
                  {g.entidade()}},
                 g.st.FiltroDestino,
                 {u")  AND (B.DTENC >= ?  AND B.DTENC <= ?) ORDER BY  B.PROCLIC, C.CODIF, D.tipocert_tce, D.dataemicrc"_s,
                  {g.st.DataInicio, g.st.DataFim}}});
        },
        [&] {
            Registro r;
            r.X(36, g.str(u"NUMLIC"_s)).N(4, g.entradas.edUnidade).D(14, g.str(u"INSMF"_s));
            r.X(2, g.str(u"CODCERT"_s)).DT(g.data(u"DATAEMI"_s)).X(36, g.str(u"NUMCERT"_s));
            r.DT(g.data(u"DATAVALID"_s)).M(g.str(u"ANO"_s), g.str(u"MES"_s)).X(36, g.str(u"DESCRICAO"_s));
            g.gravaLinha(r);
        });
}

void GERA_COTACAO(GeradorSigfis &g)
{
    geraLicitacao(
        g, u"Cotacao.txt"_s, u"C"_s,
        [&] {
            // In a globally judged bidding a bid is a lot: its number and its final total stand for
            // the item and the unit price.
            return junta(
                {{u"SELECT DISTINCT   CADLIC.PROCLIC AS NUMLIC,   DESDIS.EMPRESA,   DESFOR.INSMF,"
                  "   COALESCE(case when TRIM(UPPER(CADLIC.DISCR7)) like '%GLOBAL%' then"
                  " (SELECT FIRST 1 cf.itemp FROM CADPRO_FINAL cf WHERE cf.numlic = cadpro.numlic"
                  " and cf.ult_sessao = cadpro.ult_sessao and cf.codif = cadpro.codif and cf.itemp = cadpro.itemp)"
                  " else CADPRO.ITEM   end ,0) AS ITEM,   COALESCE(CADPRO.SUBEM, 0) AS SUBEM,"
                  "   EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO,   EXTRACT(MONTH FROM CADLIC.DATAE) AS MES,"
                  "   COALESCE(case when TRIM(UPPER(CADLIC.DISCR7)) like '%GLOBAL%' then"
                  " (SELECT SUM(COALESCE(cf.vatof, 0)) FROM CADPRO_FINAL cf WHERE cf.numlic = cadpro.numlic"
                  " and cf.ult_sessao = cadpro.ult_sessao and cf.codif = cadpro.codif and cf.itemp = cadpro.itemp)"
                  " else COALESCE(CADPRO.VAUN1, 0) end, 0) AS VAUN1"
                  " FROM   CADPRO   INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC"
                  "   INNER JOIN CADEST ON CADPRO.CADPRO = CADEST.CADPRO   INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF"
                  "   LEFT JOIN DESDIS ON DESDIS.FICHA = CADPRO.FICHA"
                  "   INNER JOIN CENTROCUSTO C ON C.CODCCUSTO = CADPRO.CODCCUSTO WHERE   (C.EMPRESA = ? OR C.EMPRESA IS NULL) "_s,
                  {g.entidade()}},
                 g.st.FiltroDestino,
                 {u"  AND (CADLIC.DTADJ IS NOT NULL)   AND (CADLIC.DTENC >= ? AND CADLIC.DTENC <= ?) "
                  "ORDER BY   CADLIC.PROCLIC, DESFOR.CODIF, CADPRO.ITEM"_s,
                  {g.st.DataInicio, g.st.DataFim}}});
        },
        [&] {
            const Decimal preco = g.dec(u"VAUN1"_s);
            QString situacao = u"2"_s;
            if (g.num(u"SUBEM"_s) == 1)
                situacao = u"1"_s;
            else if (preco.zero())
                situacao = u"6"_s;
            Registro r;
            r.X(36, g.str(u"NUMLIC"_s)).N(4, g.entradas.edUnidade).D(14, g.str(u"INSMF"_s));
            r.N(6, g.str(u"ITEM"_s)).B(32).C(1, situacao).M(g.str(u"ANO"_s), g.str(u"MES"_s)).V(preco);
            g.gravaLinha(r);
        });
}
