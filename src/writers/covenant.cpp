// CONVENIO.TXT, PARTCONV.TXT and ADCONV.TXT: covenants signed in the month (with the classification
// of the commitments on their resource link), their counterparts and the covenant amendments of the
// month. CONVLICT.TXT: the suppliers invited to the biddings closed in the month, with their
// document checked. TERMOPARC.TXT and PRORROGPARC.TXT have no source here.
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "generation/generator.h"
#include "writers/writers.h"

using namespace Qt::StringLiterals;

namespace {

QString tipoAcao(const QString &projativ)
{
    const QString c = LIMPA_TEXTO(projativ).left(1);
    return c == u"0" ? u"3"_s : c;
}

QString tipoPessoa(const QString &insmf)
{
    return SO_NUMEROS(insmf).size() == 14 ? u"2"_s : u"1"_s;
}

// The covenant value is mandatory: a covenant without it stops the run instead of going out as zero.
Decimal valorObrigatorio(GeradorSigfis &g, const QString &coluna, const QString &chave)
{
    if (g.valor(coluna).isNull())
        throw SigfisError(chave + u" sem valor ("_s + coluna + u") no arquivo "_s + g.st.ArquivoAtual
                          + u". Informe o valor e gere novamente."_s);
    return g.dec(coluna);
}

} // namespace

void GERA_CONVENIO(GeradorSigfis &g)
{
    // One line per commitment of the covenant's link. The commitments are joined inner (the
    // allocation joined inner after them drops a covenant without one all the same), so the engine
    // matches the unindexed link by hashing instead of reading every commitment once per covenant;
    // the order by covenant and commitment keeps the file the same from one plan to the next. The
    // allocation is matched by value ("+ 0"), so it is hashed too rather than looked up by key for
    // every commitment of the exercise before the link narrows them to the month's covenants.
    const Sql sql{
        u"SELECT   D.EMPRESA,   A.NUMCONV,   A.ESPECIF,   A.DATA,   A.DTVENC,   A.LEGISLACAONUM,   A.VALOR,"
        "   A.DTPUB,   EXTRACT(YEAR FROM A.DATA) AS ANO,   EXTRACT(MONTH FROM A.DATA) AS MES,"
        "   (D.PODER||D.ORGAO) AS ORGAO,   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
        "   D.PROGRAMA,   D.PROJATIV,   D.CATEC,   D.FONCODIGO,   D.FUNCAO,   D.SUBFUNCAO "
        "FROM   CADCONV A   INNER JOIN DESFOR B      ON B.CODIF    = A.CODIF"
        "   INNER JOIN DESPES C      ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO"
        "   INNER JOIN DESDIS D      ON D.FICHA + 0 = C.FICHA + 0   INNER JOIN TABUNIDADE U  ON U.CODLO    = D.CODLO "
        "WHERE   (D.EMPRESA = ? OR D.EMPRESA IS NULL)   AND (A.DATA >= ? AND A.DATA <= ?) "
        "ORDER BY A.CONVENIO, C.PKEMP"_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"Convenio.txt"_s, sql, [&] {
        const QString numconv = g.str(u"NUMCONV"_s);
        const Decimal valor = valorObrigatorio(g, u"VALOR"_s, u"Convênio "_s + numconv);
        const QString ano = g.str(u"ANO"_s);
        const QString projativ = g.str(u"PROJATIV"_s);

        Registro r;
        r.N(4, g.entradas.edUnidade).T(16, numconv).B(16).T(60, TIRA_QUEBRAS(g.str(u"ESPECIF"_s))).B(50);
        r.DT(g.data(u"DATA"_s)).DT(g.data(u"DTVENC"_s)).T(26, g.str(u"LEGISLACAONUM"_s)).B(8).B(50);
        r.DT(g.data(u"DTPUB"_s)).V(valor).C(2, u"1"_s).B(30).M(ano, g.str(u"MES"_s)).DT(g.data(u"DATA"_s));
        r.N(4, g.str(u"ORGAO"_s)).N(4, g.str(u"UNIDADE"_s)).N(4, g.str(u"PROGRAMA"_s));
        r.N(1, tipoAcao(projativ)).N(4, projativ).N(8, g.str(u"CATEC"_s)).N(4, g.str(u"FONCODIGO"_s));
        r.N(2, ano).N(2, g.str(u"FUNCAO"_s)).N(4, g.str(u"SUBFUNCAO"_s)).B(1);
        g.gravaLinha(r);
    });
}

void GERA_PARTCONV(GeradorSigfis &g)
{
    const Sql sql{
        u"SELECT   A.NUMCONV,   C.EMPRESA,   B.INSMF,   B.NOME,   A.VALOR,   A.DATA,"
        "   EXTRACT(YEAR FROM A.DATA) AS ANO,   EXTRACT(MONTH FROM A.DATA) AS MES,   A.DTVENC,   A.NOME AS FUNCAO "
        "FROM   CADCONV A   INNER JOIN DESFOR B ON A.CODIF = B.CODIF"
        "   INNER JOIN RECDIS C ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO "
        "WHERE   (C.EMPRESA = ?)  AND (A.DATA >= ? And A.DATA <= ?) "_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"PartConv.txt"_s, sql, [&] {
        const QString numconv = g.str(u"NUMCONV"_s);
        const Decimal valor = valorObrigatorio(g, u"VALOR"_s, u"Convênio "_s + numconv);
        const QString insmf = g.str(u"INSMF"_s);

        Registro r;
        r.T(16, numconv).N(4, g.entradas.edUnidade).N(1, tipoPessoa(insmf)).T(14, insmf);
        r.T(50, g.str(u"NOME"_s)).V(valor).B(112).M(g.str(u"ANO"_s), g.str(u"MES"_s));
        r.T(40, g.str(u"FUNCAO"_s)).DT(g.data(u"DATA"_s)).DT(g.data(u"DTVENC"_s));
        g.gravaLinha(r);
    });
}

void GERA_ADCONV(GeradorSigfis &g)
{
    // The lines are distinct classifications: of the link's commitments only their allocations count,
    // so each allocation of a link is taken once before the joins, instead of every commitment of
    // the exercise being joined to its allocation and then made distinct.
    const Sql sql{
        u"SELECT DISTINCT   DD.EMPRESA,   AD.CONVENIO,   AD.TERMO,   AD.DESCRICAO,   AD.DTLAN,   AD.DATAENCERRAMENTO,"
        "   CO.LEGISLACAONUM,   CO.DTPUB,   AD.VALOR,   (DD.PODER||DD.ORGAO) AS ORGAO,"
        "   COALESCE(TU.CODAUDESP, SUBSTRING(TU.CODLO FROM 1 FOR 4)) AS UNIDADE,   DD.PROGRAMA,   TP.PROJATIV,"
        "   CO.FONCODIGO,   DD.FUNCAO,   DD.CATEC,   DD.SUBFUNCAO,   EXTRACT(YEAR FROM AD.DTLAN) AS ANO,"
        "   EXTRACT(MONTH FROM AD.DTLAN) AS MES "
        "FROM   CADCONVADITAMENTO AD   INNER JOIN CADCONV CO     ON CO.CONVENIO = AD.CONVENIO"
        "   INNER JOIN (SELECT DISTINCT X.VINGRUPO, X.VINCODIGO, X.FICHA FROM DESPES X) DP"
        "     ON DP.VINGRUPO = CO.VINGRUPO AND DP.VINCODIGO = CO.VINCODIGO"
        "   INNER JOIN DESDIS DD      ON DD.FICHA    = DP.FICHA   INNER JOIN TABUNIDADE TU  ON TU.CODLO    = DD.CODLO"
        "   INNER JOIN TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV "
        "WHERE   (DD.EMPRESA = ? OR DD.EMPRESA IS NULL)   AND AD.DTLAN >= ? AND AD.DTLAN <= ?"_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"AdConv.txt"_s, sql, [&] {
        const QString convenio = g.str(u"CONVENIO"_s);
        const QString termo = g.str(u"TERMO"_s);
        const Decimal valor =
            valorObrigatorio(g, u"VALOR"_s, u"Aditamento "_s + termo + u" do convênio "_s + convenio);
        const QString ano = g.str(u"ANO"_s);
        const QString projativ = g.str(u"PROJATIV"_s);
        // The court takes the closing day and month with the exercise year, whatever year was stored.
        const QDate encerramento = g.data(u"DATAENCERRAMENTO"_s);
        const QString diaMes = DATA_VAZIA(encerramento) ? QString() : encerramento.toString(u"dd/MM/yyyy"_s);

        Registro r;
        r.N(4, g.entradas.edUnidade).T(16, convenio).T(16, termo).B(16).T(300, g.str(u"DESCRICAO"_s)).B(50);
        r.DT(g.data(u"DTLAN"_s)).campo(COMPLETA_DIREITA(8, NUMERO_ESQUERDA(diaMes, 4) + g.st.Mexer));
        r.T(100, g.str(u"LEGISLACAONUM"_s)).B(8).B(50).DT(g.data(u"DTPUB"_s)).V(valor).C(2, u"1"_s).B(30);
        r.M(ano, g.str(u"MES"_s)).DT(g.data(u"DTLAN"_s)).B(120);
        r.N(4, g.str(u"ORGAO"_s)).N(4, g.str(u"UNIDADE"_s)).N(4, g.str(u"PROGRAMA"_s));
        r.C(1, tipoAcao(projativ)).N(4, projativ).N(8, SO_NUMEROS(g.str(u"CATEC"_s)).left(8));
        r.N(4, g.str(u"FONCODIGO"_s)).N(4, ano).N(2, g.str(u"FUNCAO"_s)).N(4, g.str(u"SUBFUNCAO"_s));
        g.gravaLinha(r);
    });
}

void GERA_CONVLICT(GeradorSigfis &g)
{
    g.st.ArquivoAtual = u"ConvLict.txt"_s;
    if (!g.ESCREVE_ESTATUS(u"0"_s))
        return;
    // Built only after the claim, which empties the destination filter of the previous file.
    if (g.entidade() != u"1")
        g.st.FiltroDestino = {u"  AND c.destino = ? "_s, {g.entradas.edDestino.trimmed()}};

    // The biddings closed in the month lead, their bid lines found by bidding ("+ 0" keeps the engine
    // from reading every bid line of the exercise and looking its bidding up, which it chose once the
    // exercise held a few thousand).
    Sql sql{u"SELECT DISTINCT   CADLIC.PROCLIC AS NUMLIC,   DESFOR.INSMF,   DESFOR.NOME,   CADLIC.DTPUB,"
            "   DESDIS.EMPRESA,   EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO,   EXTRACT(MONTH FROM CADLIC.DATAE) AS MES,"
            "   DESFOR.CODIF "
            "FROM   CADPRO   INNER JOIN CADEST ON CADPRO.CADPRO = CADEST.CADPRO"
            "   INNER JOIN DESFOR ON DESFOR.CODIF  = CADPRO.CODIF   INNER JOIN CADLIC ON CADLIC.NUMLIC + 0 = CADPRO.NUMLIC"
            "   LEFT  JOIN DESDIS ON DESDIS.FICHA  = CADPRO.FICHA"
            "   INNER JOIN centrocusto C on C.codccusto = CADPRO.codccusto "
            "WHERE   (C.EMPRESA = ? OR C.EMPRESA IS NULL) "_s,
            {g.entidade()}};
    sql.text += g.st.FiltroDestino.text;
    sql.params += g.st.FiltroDestino.params;
    sql.text += u"  AND (CADLIC.DTADJ IS NOT NULL)   AND (CADLIC.DTENC >= ? AND CADLIC.DTENC <= ?) "
                "ORDER BY CADLIC.PROCLIC, DESFOR.CODIF"_s;
    sql.params << g.st.DataInicio << g.st.DataFim;

    g.ABRE_SQL(sql);
    if (g.cdsAux.rowCount() == 0) {
        g.SEM_REGISTROS();
    } else {
        g.INICIA_PROGRESSO();
        while (g.linha < g.cdsAux.rowCount()) {
            const QString codif = g.str(u"CODIF"_s);
            const QString insmf = g.str(u"INSMF"_s);
            if (!VALIDA_CPF_CNPJ(insmf)) {
                g.ESCREVE_ERRO(19, codif, u"CPF/CNPJ INVALIDO (COD. "_s + codif + u")"_s,
                               u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES"_s);
                g.st.StatusArquivo = u"2"_s;
            }
            Registro r;
            r.X(36, g.str(u"NUMLIC"_s)).N(4, g.entradas.edUnidade).N(1, tipoPessoa(insmf)).D(14, insmf);
            r.T(50, g.str(u"NOME"_s)).DT(g.data(u"DTPUB"_s)).M(g.str(u"ANO"_s), g.str(u"MES"_s));
            g.gravaLinha(r);
            g.PROXIMO_REGISTRO();
        }
        g.fechaArquivo();
    }
    g.ESCREVE_ESTATUS(g.st.StatusArquivo);
}

void GERA_TERMOPARC(GeradorSigfis &g) { g.geraArquivoVazio(u"Termoparc.txt"_s); }
void GERA_PRORROGPARC(GeradorSigfis &g) { g.geraArquivoVazio(u"Prorrogparc.txt"_s); }
