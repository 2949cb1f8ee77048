// DISPENSA.TXT: purchases made without bidding, from the purchasing module's waiver biddings, the
// waiver register of entities without that module and the commitments marked as waived. And
// PROCESSO.TXT: the payment processes of the month.
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/waiver.h"
#include "writers/writers.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

QString FUNDAMENTO_LEGAL(const QString &codigo)
{
    static const QHash<QString, QString> tabela = {
        {u"01"_s, u"24I"_s},     {u"02"_s, u"24II"_s},    {u"03"_s, u"24III"_s},   {u"04"_s, u"24IV"_s},
        {u"05"_s, u"24V"_s},     {u"06"_s, u"24VI"_s},    {u"07"_s, u"24VII"_s},   {u"08"_s, u"24VIII"_s},
        {u"09"_s, u"24IX"_s},    {u"10"_s, u"24X"_s},     {u"11"_s, u"24XI"_s},    {u"12"_s, u"24XII"_s},
        {u"13"_s, u"24XIII"_s},  {u"14"_s, u"24XIV"_s},   {u"15"_s, u"24XV"_s},    {u"16"_s, u"24XVI"_s},
        {u"17"_s, u"24XVII"_s},  {u"18"_s, u"24XVIII"_s}, {u"19"_s, u"24XIX"_s},   {u"20"_s, u"24XX"_s},
        {u"21"_s, u"24XXI"_s},   {u"22"_s, u"24XXII"_s},  {u"23"_s, u"24XXIII"_s}, {u"24"_s, u"24XXIV"_s},
        {u"28"_s, u"25"_s},      {u"29"_s, u"25I"_s},     {u"30"_s, u"25II"_s},    {u"31"_s, u"25III"_s},
        {u"39"_s, u"24XXV"_s},   {u"40"_s, u"24XXVI"_s},  {u"41"_s, u"24XXVII"_s}, {u"42"_s, u"141"_s},
    };
    return tabela.value(codigo.toUpper());
}

namespace {

// A waiver bidding takes its legal basis from its commitments when they carry one, already in the
// court's form ("24II"); reading its first two characters as a list code would turn every article
// 24 waiver into "24XXIV", so a court code is kept as it is. Otherwise it is the list text chosen
// for the bidding or the register ("02 - DISPENSAVEL, ..."), read by its code.
QString baseLegal(const QString &tb, const QString &base)
{
    if (tb.trimmed() == u"DESPES")
        return base;
    static const QSet<QString> formasDoTribunal = [] {
        QSet<QString> s;
        for (int i = 1; i <= 42; ++i) {
            const QString f = FUNDAMENTO_LEGAL(ZEROS_INTEIRO(i, 2));
            if (!f.isEmpty())
                s.insert(f);
        }
        return s;
    }();
    if (formasDoTribunal.contains(base.trimmed().toUpper()))
        return base.trimmed().toUpper();
    return FUNDAMENTO_LEGAL(base.left(2));
}

const QString solucaoFornecedor = u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES"_s;

} // namespace

void GERA_DISPENSA(GeradorSigfis &g)
{
    const QString anoMes = u"EXTRACT(YEAR FROM A.DATAE)||LPAD(EXTRACT(MONTH FROM A.DATAE), 2, '0') AS ANOMES "_s;
    // The bidding's first publication is its earliest dated one (undated ones last); equal dates
    // are taken in the vehicle's order, so the date and the vehicle always come from the same row.
    const QString primeiraPublicacao =
        u"FROM PUBLICLIC P WHERE P.NUMLIC = A.NUMLIC ORDER BY P.DTPUB NULLS LAST, P.TIPOPUBL NULLS LAST)"_s;
    // The waiver biddings closed in the month, for the table alias given.
    const QString licitacaoDoMes = u" %1.MODLIC IN ('DIS1', 'INE9')   AND %1.DTADJ IS NOT NULL   AND %1.EMPRESA = ?"
                                   "   AND %1.DTENC >= ? AND %1.DTENC <= ? "_s;
    // The legal basis of each of those biddings: the one of its first commitment (the lowest key),
    // else the bidding's own. The commitments have no index by bidding, so they are read once and
    // ranked here instead of searched once per supplier line; each bidding's own row, ranked last,
    // keeps in the result the biddings without commitments.
    const QString baseDaLicitacao =
        u"INNER JOIN (SELECT W.NUMLIC, W.BASE_LEGAL FROM (SELECT V.NUMLIC, V.BASE_LEGAL,"
        "   ROW_NUMBER() OVER (PARTITION BY V.NUMLIC ORDER BY V.ORDEM NULLS LAST) AS N FROM ("
        "   SELECT L.NUMLIC, COALESCE(Z.INCISO, L.INCISO_TCE) AS BASE_LEGAL, Z.PKEMP AS ORDEM"
        "   FROM CADLIC L INNER JOIN DESPES Z ON Z.NUMLIC = L.NUMLIC WHERE"_s
        + licitacaoDoMes.arg(u"L"_s)
        + u"UNION ALL SELECT L.NUMLIC, L.INCISO_TCE, NULL FROM CADLIC L WHERE"_s + licitacaoDoMes.arg(u"L"_s)
        + u") V) W WHERE W.N = 1) X ON X.NUMLIC = A.NUMLIC "_s;
    const Sql sql{
        // The purchasing module's waivers and non-enforceabilities, one row per supplier of a bid line.
        u"SELECT   'CADLIC' AS TB,   A.PROCLIC AS NUMDISP,   B.CODIF,   (SELECT FIRST 1 P.DTPUB "_s
            + primeiraPublicacao
            + u" AS DT_PUBL,"
              "   X.BASE_LEGAL,   D.INSMF,   D.NOME,   (SELECT FIRST 1 P.TIPOPUBL "_s
            + primeiraPublicacao
            + u" AS VEIC_PUBL,"
              "   (SELECT T.CPF_AUTORID FROM TABEMPRESA T WHERE T.EMPRESA = A.EMPRESA) AS CPF_RESP,"
              "   CASE WHEN A.MODLIC = 'DIS1' THEN '5' ELSE '6' END AS MODALIDADE,   A.DISCR AS OBJETO,   A.VALOR,"
              "   CAST(A.dtreal AS DATE) AS DT_RETIF,   "_s
            + anoMes
            + u"FROM CADPRO B INNER JOIN CADLIC A ON A.NUMLIC = B.NUMLIC INNER JOIN DESFOR D ON D.CODIF = B.CODIF "_s
            + baseDaLicitacao + u"WHERE"_s + licitacaoDoMes.arg(u"A"_s)
            + u"UNION "
              // The register kept by entities without the purchasing module.
              "SELECT   'DISPINEX' AS TB,   A.NUMDISP,   P.CODIF,   A.DT_PUBL,   A.BALSE_LEGAL AS BASE_LEGAL,"
              "   D.INSMF,   D.NOME,   A.VEIC_PUBL,   A.CPF_RESP,   A.MODALIDADE,   A.OBJETO,   A.VALOR,"
              "   A.DT_RETIF,   EXTRACT(YEAR FROM A.DT_INICIO)||LPAD(EXTRACT(MONTH FROM A.DT_INICIO), 2, '0') AS ANOMES "
              "FROM DISPINEX A INNER JOIN PARTDISP P ON P.CODIGO = A.CODIGO INNER JOIN DESFOR D ON D.CODIF = P.CODIF "
              "WHERE   (A.EMPRESA = ?)   AND (A.DT_INICIO >= ? AND A.DT_INICIO <= ?) "
              "UNION "
              // Commitments resting on a waiver without a bidding behind them.
              "SELECT   'DESPES' AS TB,   A.proc||'/'||EXTRACT(YEAR FROM A.DATAE) AS NUMDISP,   A.CODIF,"
              "   CASE WHEN A.INCISO IN ('24I', '24II') THEN A.DATAE ELSE NULL END AS DT_PUBL,"
              "   A.INCISO AS BASE_LEGAL,   D.INSMF,   D.NOME,   '' AS VEIC_PUBL,"
              "   (SELECT T.CPF_AUTORID FROM TABEMPRESA T WHERE T.EMPRESA = B.EMPRESA) AS CPF_RESP,"
              "   CASE WHEN A.LICIT LIKE '%INEXIG%' THEN '6' ELSE '5' END AS MODALIDADE,"
              "   CAST(SUBSTRING(A.produ FROM 1 FOR 1080) AS VARCHAR(1080)) AS OBJETO,   A.VADEM AS VALOR,"
              "   A.DATAE AS DT_RETIF,   "_s
            + anoMes
            + u"FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR D ON D.CODIF = A.CODIF "
              "WHERE  A.LICIT IN ('INEXIGIB','DISPENSA')  AND B.EXTRA = 'N'  AND A.NUMLIC IS NULL  AND A.VADEM > 0"
              "  AND B.EMPRESA = ? AND A.DATAE >= ? AND A.DATAE <= ?"_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim, g.entidade(), g.st.DataInicio, g.st.DataFim,
         g.entidade(), g.st.DataInicio, g.st.DataFim, g.entidade(), g.st.DataInicio, g.st.DataFim,
         g.entidade(), g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"Dispensa.TXT"_s, sql, [&] {
        const QString numdisp = g.str(u"NUMDISP"_s);
        const QString codif = g.str(u"CODIF"_s);
        const QString insmf = g.str(u"INSMF"_s);
        const QString cpfResp = g.str(u"CPF_RESP"_s);
        const QString modalidade = QString::number(ZEROS_ESQUERDA(g.str(u"MODALIDADE"_s), 1).toInt());

        Registro r;
        r.N(4, g.entradas.edUnidade).X(16, numdisp).DT(g.data(u"DT_PUBL"_s)).D(14, insmf);
        r.X(120, g.str(u"VEIC_PUBL"_s)).D(14, cpfResp).D(8, g.entradas.evDtInicio).C(2, u"1 "_s);
        r.B(14).B(8).B(2).B(2).X(100, g.str(u"OBJETO"_s)).V(g.dec(u"VALOR"_s));
        r.X(16, baseLegal(g.str(u"TB"_s), g.str(u"BASE_LEGAL"_s))).B(30).X(6, g.str(u"ANOMES"_s));
        r.C(1, modalidade).B(1).X(50, g.str(u"NOME"_s)).C(1, u"5"_s);
        r.DT(g.data(u"DT_RETIF"_s)).DT(g.data(u"DT_RETIF"_s)).C(1, FILTRA_NUMEROS(insmf).size() == 14 ? u"2"_s : u"1"_s);
        g.gravaLinha(r);

        const QString invalido = u"CPF/CNPJ INVALIDO (COD. "_s + codif + u")"_s;
        const QString docFornecedor = SO_NUMEROS(insmf).trimmed();
        if (docFornecedor.isEmpty()) {
            g.ESCREVE_ERRO(19, numdisp,
                           u"CPF/CNPJ VAZIO OU FORNECEDOR NÃO INFORMADO NA LICITAÇÃO (COD. "_s + codif + u")"_s,
                           u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES OU INFORME FORNECEDOR PARA A LICITAÇÃO."_s);
            g.st.StatusArquivo = u"2"_s;
        } else if (!VALIDA_CPF_CNPJ(docFornecedor)) {
            g.ESCREVE_ERRO(19, numdisp, invalido, solucaoFornecedor);
            g.st.StatusArquivo = u"2"_s;
        }
        const QString docResponsavel = SO_NUMEROS(cpfResp).trimmed();
        if (docResponsavel.isEmpty()) {
            g.ESCREVE_ERRO(19, numdisp,
                           u"CPF/CNPJ VAZIO OU PARECER NÃO INFORMADO NA LICITAÇÃO (COD. "_s + codif + u")"_s,
                           u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES OU INFORME O CPF DO PARECER PARA A LICITAÇÃO."_s);
            g.st.StatusArquivo = u"2"_s;
        } else if (!VALIDA_CPF_CNPJ(docResponsavel)) {
            g.ESCREVE_ERRO(19, numdisp, invalido, solucaoFornecedor);
            g.st.StatusArquivo = u"2"_s;
        }
    });
}

void GERA_PROCESSO(GeradorSigfis &g)
{
    // The month's split rows are first summed per payment and the entity of the paying account
    // (a narrow sort), so the joins and the group by the creditor's texts work on half the rows; the
    // small tables are hashed instead of searched once per row (their index turned off by "+ 0" and
    // "|| ''"). Summing twice gives the same sums: every column grouped outside is fixed by the
    // commitment, or is one of the inner keys. Equal commitment numbers are ordered by the rest of
    // the group, so equal data gives an equal file.
    const QString grupo = u"X.NEMPG, C.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)), B.DATAE,"
                          " X.ORDPG, D.INSMF, D.NOME, X.NUMSUB, X.DTLAN, B.TPEM, (C.PODER||C.ORGAO)"_s;
    const Sql sql{
        u"SELECT C.EMPRESA, X.NEMPG, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE, B.DATAE,"
        " X.ORDPG, D.INSMF, D.NOME, EXTRACT(YEAR FROM X.DTLAN) AS ANO, EXTRACT(MONTH FROM X.DTLAN) AS MES,"
        " X.NUMSUB, X.DTLAN, B.TPEM, (C.PODER||C.ORGAO) AS ORGAO, SUM(X.VALOR) AS VALOR "
        "FROM (SELECT A.PKEMP, A.NEMPG, A.ORDPG, A.NUMSUB, A.DTLAN, E.EMPRESA, SUM(A.VALOR) AS VALOR"
        " FROM RATEIO_PAGAMENTO A INNER JOIN DESCON E ON E.CONTA || '' = A.CONTA"
        " WHERE A.DTLAN >= ? AND A.DTLAN <= ? GROUP BY 1, 2, 3, 4, 5, 6) X"
        " INNER JOIN DESPES B ON B.PKEMP = X.PKEMP INNER JOIN DESFOR D ON D.CODIF + 0 = B.CODIF"
        " INNER JOIN DESDIS C ON C.FICHA + 0 = B.FICHA AND C.EMPRESA = X.EMPRESA"
        " INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO "
        "WHERE (C.EMPRESA = ? OR C.EMPRESA IS NULL) AND (C.EXTRA = 'N') AND (B.VADEM > 0) "
        "GROUP BY "_s
            + grupo + u" ORDER BY "_s + grupo,
        {g.st.DataInicio, g.st.DataFim, g.entidade()}};

    g.geraArquivo(u"Processo.txt"_s, sql, [&] {
        const QString insmf = g.str(u"INSMF"_s);
        const QString ano = g.str(u"ANO"_s);
        Registro r;
        r.N(4, g.entradas.edUnidade).N(4, g.str(u"UNIDADE"_s)).N(10, g.str(u"NEMPG"_s)).DT(g.data(u"DTLAN"_s));
        r.T(20, g.str(u"ORDPG"_s)).N(4, ano).C(1, SO_NUMEROS(insmf).size() == 14 ? u"2"_s : u"1"_s);
        r.D(20, insmf).T(50, g.str(u"NOME"_s)).B(50).DT(g.data(u"DTLAN"_s)).V(g.dec(u"VALOR"_s));
        r.campo(COMPLETA_DIREITA(6, ano + ZEROS_ESQUERDA(g.str(u"MES"_s), 2))).N(4, g.str(u"ORGAO"_s));
        r.B(9).C(1, u"0"_s);
        g.gravaLinha(r);
    });
}
