// EMPENHO.TXT: the commitments of the month on budgetary allocations, with the creditor's document,
// the contract and the bidding process checked. A failed check is logged; the line is still written.
#include "common/funcoes.h"
#include "generation/generator.h"
#include "generation/ordem_do_grupo.h"
#include "writers/writers.h"

using namespace Qt::StringLiterals;

namespace {

QString tipoAcao(const QString &projativ)
{
    const QString d = SO_NUMEROS(projativ);
    if (d.isEmpty())
        return QString();
    return d[0] == u'0' ? u"3"_s : QString(d[0]);
}

QString tipoEmpenho(const QString &tpem)
{
    if (tpem == u"OR")
        return u"3"_s;
    if (tpem == u"GL")
        return u"2"_s;
    return u"1"_s;
}

} // namespace

void GERA_EMPENHO(GeradorSigfis &g)
{
    // The description is read by key after the sort: sorted along with the rows, its declared width
    // (thousands of bytes per commitment) sent the month's sort to disk. Same value, same order.
    // The allocation and the creditor are hashed (their index turned off by "+ 0" on both sides)
    // instead of searched once per commitment; equal numbers are ordered by the commitment's key
    // and then by the unit (a unit code given to two units writes the commitment twice).
    const Sql sql{
        u"SELECT   B.EMPRESA,   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,   A.NEMPG,"
        "   A.PROCLIC AS NUMLIC,   B.PROJATIV,   B.FONCODIGO,   B.CATEC,   A.VADEM,"
        "   (SELECT CAST(Substring(X.PRODU from 1 for 250) as varchar(250)) FROM DESPES X WHERE X.PKEMP = A.PKEMP) AS PRODU,   A.TPEM,   A.DATAE,   A.CONTRATO,"
        "   C.NOME,   C.INSMF,   C.CODIF,   EXTRACT(YEAR FROM A.DATAE) AS ANO,   EXTRACT(MONTH FROM A.DATAE) AS MES,"
        "   (B.PODER||B.ORGAO) AS ORGAO,   B.FUNCAO,   B.SUBFUNCAO,   B.PROGRAMA,   D.NUMCONV AS NU_CONVENIO,"
        "   '' AS NU_TERMOPARCERIA "
        "FROM   DESPES A   INNER JOIN DESDIS B ON B.FICHA + 0 = A.FICHA + 0   INNER JOIN DESFOR C ON C.CODIF + 0 = A.CODIF + 0"
        "   INNER JOIN TABUNIDADE U ON U.CODLO = B.CODLO   LEFT  JOIN CADCONV D    ON D.CONVENIO = A.CONVENIO "
        "WHERE   (B.EMPRESA = ? OR B.EMPRESA IS NULL)   AND (A.VADEM > 0) AND (B.EXTRA = 'N')"
        "   AND (A.DATAE >= ? AND A.DATAE <= ?)"
        " ORDER BY A.NEMPG, A.PKEMP, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4))"_s,
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};

    // The contracts and biddings are few: their codes are read once per run (at their first use)
    // instead of searched once per line.
    const auto existe = [&g](const QString &codigos, const QString &codigo) {
        return g.chaves(codigos).contains(ordem_do_grupo::semBrancosADireita(codigo));
    };
    const bool semLicitacao = g.entradas.chLicitacao;
    g.geraArquivo(u"Empenho.txt"_s, sql, [&] {
        const QString nempg = g.str(u"NEMPG"_s);
        const QString numlic = g.str(u"NUMLIC"_s);
        const QString contrato = g.str(u"CONTRATO"_s);
        const QString codif = g.str(u"CODIF"_s);
        const QString insmf = g.str(u"INSMF"_s);
        const QString convenio = g.str(u"NU_CONVENIO"_s);
        const QString termo = g.str(u"NU_TERMOPARCERIA"_s);

        if (!VALIDA_CPF_CNPJ(insmf)) {
            g.ESCREVE_ERRO(26, codif, u"CPF/CNPJ INVALIDO (COD. "_s + codif + u")"_s,
                           u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" "_s);
            g.st.StatusArquivo = u"2"_s;
        }
        if (!contrato.isEmpty() && !existe(u"SELECT CONTRATOS.CODIGO FROM CONTRATOS"_s, contrato)) {
            const QString chave = u"COD. "_s + contrato + u" - EMP. "_s + nempg;
            g.ESCREVE_ERRO(26, chave, u"NUMERO DO CONTRATO NAO ENCONTRADO ("_s + chave + u")"_s,
                           u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"CONTRATOS\" "_s);
            g.st.StatusArquivo = u"2"_s;
        }
        if (!semLicitacao && !numlic.isEmpty() && !existe(u"SELECT CADLIC.PROCLIC FROM CADLIC"_s, numlic)
            && !existe(u"SELECT A.PROCLIC FROM CADLICITACAO A"_s, numlic)) {
            const QString chave = u"COD. "_s + numlic + u" - EMP. "_s + nempg;
            g.ESCREVE_ERRO(26, chave, u"NUMERO DA LICITACAO NAO ENCONTRADO ("_s + chave + u")"_s,
                           u"INFORME NO MODULO COMPRAS MENU \"LICITACOES\""_s);
            g.st.StatusArquivo = u"2"_s;
        }

        Registro r;
        r.N(4, g.entradas.edUnidade).N(4, g.str(u"UNIDADE"_s)).N(10, nempg);
        r.X(36, semLicitacao ? QString() : numlic);
        r.N(4, g.str(u"ANO"_s)).C(1, tipoAcao(g.str(u"PROJATIV"_s))).N(4, g.str(u"PROJATIV"_s));
        r.N(4, g.str(u"FONCODIGO"_s)).B(14).N(8, g.str(u"CATEC"_s)).V(g.dec(u"VADEM"_s));
        r.campo(COMPLETA_DIREITA(255, ESQUERDA(LIMPA_TEXTO(TIRA_QUEBRAS(g.str(u"PRODU"_s))), 250)));
        r.C(1, tipoEmpenho(g.str(u"TPEM"_s))).DT(g.data(u"DATAE"_s)).B(16);
        r.T(50, g.str(u"NOME"_s)).M(g.str(u"ANO"_s), g.str(u"MES"_s)).D(14, insmf);
        r.C(1, SO_NUMEROS(insmf).size() == 14 ? u"2"_s : u"1"_s).N(4, g.str(u"ORGAO"_s)).B(16);
        r.C(1, u"0"_s).N(2, g.str(u"FUNCAO"_s)).N(4, g.str(u"SUBFUNCAO"_s)).N(4, g.str(u"PROGRAMA"_s));
        r.C(1, u"N"_s).C(1, !semLicitacao && !numlic.isEmpty() ? u"S"_s : u"N"_s);
        r.T(16, convenio).T(16, termo);
        r.C(1, TEXTO_VAZIO(convenio) ? u"N"_s : u"S"_s).C(1, TEXTO_VAZIO(termo) ? u"N"_s : u"S"_s);
        r.B(16).C(1, u"0"_s);
        g.gravaLinha(r);
    });
}
