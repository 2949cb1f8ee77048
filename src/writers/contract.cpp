// CONTRATO.TXT and ADCONT.TXT: the contracts whose validity starts in the month and the contract
// amendments entered in it, each with the budget classification of the allocations that the
// contract's commitments draw on (one line per distinct classification). Nothing is checked.
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "generation/generator.h"
#include "writers/writers.h"

using namespace Qt::StringLiterals;

namespace {

// Action type: first character of the project/activity code, "0" (special operations) as "3".
QString tipoAcao(const QString &projativ)
{
    const QString c = LIMPA_TEXTO(projativ).left(1);
    return c == u"0" ? u"3"_s : c;
}

// The court's contract kind for the kind code of the purchasing module.
QString tipoContrato(const QString &tipoco)
{
    static const QHash<QString, QString> codigos = {
        {u"1"_s, u"2"_s}, {u"2"_s, u"14"_s}, {u"3"_s, u"15"_s},
        {u"4"_s, u"9"_s}, {u"6"_s, u"4"_s},  {u"8"_s, u"3"_s},
    };
    return codigos.value(tipoco, u"17"_s);
}

} // namespace

void GERA_CONTRATO(GeradorSigfis &g)
{
    // An allocation without entity would otherwise bring in the contracts of every other entity
    // that draw on it; a contract registered to another entity never belongs in this file. A
    // contract without commitments has no budget unit and never made a line (the unit is joined
    // inner): its commitments are joined inner too, which lets the database read them once
    // instead of once per contract. The lines are distinct classifications, so of the commitments
    // only each contract's allocations count: they are made distinct before the joins.
    const Sql sql{
        u"SELECT DISTINCT   A.EMPRESA,   A.NPROLI,   A.CODIGO,   A.OBJETO,   B.INSMF,   B.NOME,   A.DTASSI,"
        "   A.VIGENF,   A.VEICPUB,   A.DTPUBL,   A.VALCON,   A.VIGENI,   A.TIPOCO,   A.FLEGAL,"
        "   (D.PODER||D.ORGAO) AS ORGAO,   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
        "   D.PROGRAMA,   D.PROJATIV,   D.ELEMENTO,   D.FONCODIGO,   D.FUNCAO,   D.SUBFUNCAO,"
        "   EXTRACT(YEAR FROM A.VIGENI) AS ANO,   EXTRACT(MONTH FROM A.VIGENI) AS MES "
        "FROM   CONTRATOS A   INNER JOIN DESFOR B      ON B.CODIF    = A.CODIF"
        "   INNER JOIN (SELECT DISTINCT X.CONTRATO, X.FICHA FROM DESPES X) C ON C.CONTRATO = A.CODIGO"
        "   LEFT  JOIN DESDIS D      ON D.FICHA    = C.FICHA"
        "   INNER JOIN TABUNIDADE U  ON U.CODLO    = D.CODLO "
        "WHERE   (A.EMPRESA = ? OR D.EMPRESA IS NULL)   AND (A.EMPRESA = ? OR A.EMPRESA IS NULL)"
        "   AND (A.VIGENI >= ? AND A.VIGENI <= ?)"_s,
        {g.entidade(), g.entidade(), g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"Contrato.txt"_s, sql, [&] {
        const QString codigo = g.str(u"CODIGO"_s);
        // A contract without a value cannot be reported: the run stops on it rather than send zero.
        if (g.valor(u"VALCON"_s).isNull())
            throw SigfisError(u"Contrato "_s + codigo + u" sem valor (VALCON) no arquivo "_s + g.st.ArquivoAtual
                              + u". Informe o valor do contrato e gere novamente."_s);
        const QString insmf = g.str(u"INSMF"_s);
        const QString projativ = g.str(u"PROJATIV"_s);
        const QString ano = g.str(u"ANO"_s);

        Registro r;
        r.N(4, g.entradas.edUnidade).T(36, g.str(u"NPROLI"_s)).X(16, codigo).N(2, u"1"_s);
        r.T(400, g.str(u"OBJETO"_s)).T(1, SO_NUMEROS(insmf).size() == 14 ? u"2"_s : u"1"_s);
        r.D(14, insmf).T(50, g.str(u"NOME"_s)).DT(g.data(u"DTASSI"_s)).DT(g.data(u"VIGENF"_s));
        r.T(50, g.str(u"VEICPUB"_s)).DT(g.data(u"DTPUBL"_s)).V(g.dec(u"VALCON"_s));
        r.M(ano, g.str(u"MES"_s)).B(30).DT(g.data(u"VIGENI"_s)).B(16);
        r.N(4, g.str(u"ORGAO"_s)).N(4, g.str(u"UNIDADE"_s)).N(4, g.str(u"PROGRAMA"_s));
        r.N(1, tipoAcao(projativ)).B(1).N(4, projativ).B(1).N(8, g.str(u"ELEMENTO"_s));
        r.N(4, g.str(u"FONCODIGO"_s)).N(4, ano).N(2, g.str(u"FUNCAO"_s)).N(4, g.str(u"SUBFUNCAO"_s));
        r.C(1, u"2"_s).N(2, tipoContrato(g.str(u"TIPOCO"_s))).C(1, u"N"_s).C(1, u"N"_s);
        g.gravaLinha(r);
    });
}

void GERA_ADCONT(GeradorSigfis &g)
{
    // Distinct classifications again: each contract's allocations are taken once before the joins.
    const Sql sql{
        u"SELECT DISTINCT   DD.EMPRESA,   AD.CONTRATO,   AD.TERMO,"
        "   Substring(AD.DESCRICAO from 1 for 50) AS DESCRICAO,   AD.DTLAN,   AD.DATAENCERRAMENTO,   CO.VEICPUB,"
        "   CO.DTPUBL,   COALESCE(AD.VALOR, 0) AS \"VALOR\",   (DD.PODER||DD.ORGAO) AS ORGAO,"
        "   COALESCE(TU.CODAUDESP, SUBSTRING(TU.CODLO FROM 1 FOR 4)) AS UNIDADE,   DD.PROGRAMA,   TP.PROJATIV,"
        "   CO.FLEGAL,   DD.ACAO,   DD.FUNCAO,   DD.CATEC,   DD.SUBFUNCAO,   EXTRACT(YEAR FROM AD.DTLAN) AS ANO,"
        "   EXTRACT(MONTH FROM AD.DTLAN) AS MES "
        "FROM   CONTRATOSADITAMENTO AD   INNER JOIN CONTRATOS      CO ON CO.CODIGO = AD.CONTRATO"
        "   INNER JOIN (SELECT DISTINCT X.CONTRATO, X.FICHA FROM DESPES X) DP ON DP.CONTRATO = CO.CODIGO"
        "   INNER JOIN DESDIS DD      ON DD.FICHA     = DP.FICHA"
        "   INNER JOIN TABUNIDADE TU  ON TU.CODLO     = DD.CODLO   INNER JOIN TABPROJATIV TP ON TP.PROJATIV  = DD.PROJATIV "
        "WHERE   (DD.EMPRESA = ? OR DD.EMPRESA IS NULL)   AND AD.DTLAN >= ? AND AD.DTLAN <= ?"_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"AdCont.txt"_s, sql, [&] {
        const QString ano = g.str(u"ANO"_s);
        const QString projativ = g.str(u"PROJATIV"_s);

        Registro r;
        r.N(4, g.entradas.edUnidade).X(26, g.str(u"CONTRATO"_s)).T(16, g.str(u"TERMO"_s));
        r.T(50, g.str(u"DESCRICAO"_s)).B(50).DT(g.data(u"DTLAN"_s)).DT(g.data(u"DATAENCERRAMENTO"_s));
        r.T(50, g.str(u"VEICPUB"_s)).DT(g.data(u"DTPUBL"_s)).V(g.dec(u"VALOR"_s)).B(120);
        r.campo(COMPLETA_DIREITA(6, ano + ZEROS_ESQUERDA(g.str(u"MES"_s), 2))).DT(g.data(u"DTLAN"_s));
        r.N(4, g.str(u"ORGAO"_s)).N(4, g.str(u"UNIDADE"_s)).T(4, g.str(u"PROGRAMA"_s));
        r.C(1, tipoAcao(projativ)).T(4, projativ).T(50, g.str(u"FLEGAL"_s)).C(1, u"S"_s);
        r.X(4, ano).C(4, u"00"_s).T(2, g.str(u"FUNCAO"_s));
        r.N(8, SO_NUMEROS(g.str(u"CATEC"_s)).left(8)).T(4, g.str(u"SUBFUNCAO"_s));
        g.gravaLinha(r);
    });
}
