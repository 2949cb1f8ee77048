// DOTACAO.TXT and ALTORC.TXT: the appropriations of the entity's budgetary allocations and the
// month's budget alterations under their decrees. Which allocations DOTACAO sends is steered by
// their insertion date, which the user adjusts in the appropriation sending window.
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/writers.h"

using namespace Qt::StringLiterals;

namespace {

// Expense nature: its first eight digits, right-aligned.
QString natureza(const QString &catec)
{
    return NUMERO_ESQUERDA(SO_NUMEROS(catec).left(8), 8);
}

// The alteration type from the alteration kind: an allocation the alteration created (no
// appropriation of its own, opened as a special credit) has its own numbering.
QString tipoAlteracao(const QString &ie, const Decimal &valor, const Decimal &dotac, const QString &especial)
{
    const bool criada = dotac.zero() && especial != u"N";
    if (ie == u"1")
        return valor.sinal() > 0 ? (criada ? u"4"_s : u"6"_s) : u"19"_s;
    if (ie == u"2")
        return criada ? u"7"_s : u"9"_s;
    if (ie == u"3")
        return criada ? u"10"_s : u"12"_s;
    if (ie == u"4")
        return criada ? u"13"_s : u"15"_s;
    if (ie == u"5")
        return u"12"_s;
    return QString();
}

// Action kind from the project/activity code: its first character, "3" for operations ("0...").
QString tipoAcao(const QString &projativ)
{
    const QString c = LIMPA_TEXTO(projativ).left(1);
    return c == u"0" ? u"3"_s : c;
}

} // namespace

void GERA_DOTACAO(GeradorSigfis &g)
{
    // January sends the whole budget (allocations without insertion date included); any other
    // month only the allocations inserted in it.
    const bool janeiro = g.st.PeriodoInicio == u"'01.01."_s + g.st.Mexer + u"'"_s;
    Sql sql{u"SELECT   A.EMPRESA,   A.CATEC,   A.CODLO,   A.PROJATIV,   case     when TP.TIPO IN('1','2','3') then TP.TIPO"
            "     else '3'   end as TIPO,   A.FONCODIGO,   A.FUNCAO,   A.SUBFUNCAO,   A.PROGRAMA,"
            "   (A.PODER||A.ORGAO) AS ORGAO,   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
            "   SUM(A.DOTAC) AS DOTAC FROM   DESDIS A   INNER JOIN TABUNIDADE U  ON U.CODLO = A.CODLO"
            "   inner join tabprojativ tp on tp.projativ = a.projativ WHERE   A.EMPRESA = ?  AND A.EXTRA = 'N' "_s,
            {g.entidade()}};
    if (janeiro) {
        sql.text += u" AND ((A.DT_INSERIR <= ?) OR (A.DT_INSERIR IS NULL)) "_s;
        sql.params << g.st.DataFim;
    } else {
        sql.text += u" AND (A.DT_INSERIR >= ? AND A.DT_INSERIR <= ?)"_s;
        sql.params << g.st.DataInicio << g.st.DataFim;
    }
    sql.text += u"GROUP BY     1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11,     COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4))"_s;

    g.geraArquivo(u"Dotacao.txt"_s, sql, [&] {
        Registro r;
        r.N(4, g.st.UnidadeGestora).campo(natureza(g.str(u"CATEC"_s))).N(4, g.str(u"UNIDADE"_s));
        r.X(4, g.st.anoPeriodo()).X(1, g.str(u"TIPO"_s)).N(4, g.str(u"PROJATIV"_s));
        r.N(4, g.str(u"FONCODIGO"_s)).N(2, g.str(u"FUNCAO"_s)).N(4, g.str(u"SUBFUNCAO"_s));
        r.N(4, g.str(u"PROGRAMA"_s)).V(g.dec(u"DOTAC"_s)).C(1, u"1"_s).C(6, u"000000"_s).C(6, u"000000"_s);
        r.N(4, g.str(u"ORGAO"_s));
        g.gravaLinha(r);
    });
}

void GERA_ALTORC(GeradorSigfis &g)
{
    const Sql sql{
        u"SELECT   C.EMPRESA, C.PROJATIV, B.IE, B.DECRETO, C.CATEC, C.FONCODIGO, C.FUNCAO,   C.SUBFUNCAO, C.PROGRAMA,"
        " B.DTLAN AS ALT, D.DTLAN, D.HISTORICO, B.DECRETO AS LEI,   B.DTLAN AS DTLEI, D.DTLAN AS PUBLICACAO,"
        " (C.PODER||C.ORGAO) AS ORGAO,   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
        "   EXTRACT(YEAR FROM B.DTLAN) AS ANO, EXTRACT(MONTH FROM B.DTLAN) AS MES, C.ESPECIAL,"
        "   SUM(B.VALOR) AS VALOR, SUM(C.DOTAC) AS DOTAC FROM   DESDIS C   INNER JOIN DESALD     B ON B.FICHA   = C.FICHA"
        "   INNER JOIN CADDECRETO D ON D.DECRETO = B.DECRETO   INNER JOIN TABUNIDADE U ON U.CODLO   = C.CODLO"
        " WHERE  (C.EMPRESA = ?)   AND (B.DTLAN >= ? AND B.DTLAN <= ?) GROUP BY"
        "   C.EMPRESA, C.PROJATIV, B.IE, B.DECRETO, C.CATEC, C.FONCODIGO, C.FUNCAO,"
        "   C.SUBFUNCAO, C.PROGRAMA, B.DTLAN, D.DTLAN, D.HISTORICO, B.DECRETO,"
        "   B.DTLAN, C.ORGAO, C.PODER,  COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)), C.ESPECIAL"_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"AltOrc.txt"_s, sql, [&] {
        const Decimal valor = g.dec(u"VALOR"_s);
        const QString tipo = tipoAlteracao(g.str(u"IE"_s), valor, g.dec(u"DOTAC"_s), g.str(u"ESPECIAL"_s));
        Registro r;
        r.N(4, g.st.UnidadeGestora).N(4, g.str(u"PROJATIV"_s)).N(1, tipoAcao(g.str(u"PROJATIV"_s))).N(1, u"1"_s);
        r.N(2, tipo).N(16, g.str(u"DECRETO"_s)).N(4, g.str(u"UNIDADE"_s)).campo(natureza(g.str(u"CATEC"_s)));
        r.N(4, g.str(u"FONCODIGO"_s)).N(2, g.str(u"FUNCAO"_s)).N(4, g.str(u"ANO"_s));
        r.N(4, g.str(u"SUBFUNCAO"_s)).N(4, g.str(u"PROGRAMA"_s)).DT(g.data(u"ALT"_s));
        r.V(valor.abs()).M(g.str(u"ANO"_s), g.str(u"MES"_s)).DT(g.data(u"DTLAN"_s));
        r.T(100, TIRA_QUEBRAS(g.str(u"HISTORICO"_s))).T(10, g.str(u"LEI"_s)).DT(g.data(u"DTLEI"_s));
        r.N(4, g.str(u"ORGAO"_s)).DT(g.data(u"PUBLICACAO"_s));
        g.gravaLinha(r);
    });
}
