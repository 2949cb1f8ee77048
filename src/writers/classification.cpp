// FONTE.TXT, ESPDESP.TXT and ESPREC.TXT: the funding sources, expense items and revenue items the
// other files refer to, each local code sent with the court code its relationship maintains. Codes
// without relationship, or whose court code the court's table lacks, are logged; lines are always
// written.
#include "common/funcoes.h"
#include "generation/generator.h"
#include "writers/item_index.h"
#include "writers/writers.h"

#include <optional>

using namespace Qt::StringLiterals;

// Reads every row of FONCODIGO with no entity filter; a blank court code marks the file status
// "2", but the line is still written, with that field left empty.
void GERA_FONTE(GeradorSigfis &g)
{
    g.geraArquivo(u"Fonte.txt"_s, {u"SELECT * FROM FONCODIGO"_s, {}}, [&] {
        const QString fonte = g.str(u"FONCODIGO"_s);
        const QString fonteTce = g.str(u"FONCODIGOTCE"_s);
        if (TEXTO_VAZIO(fonteTce)) {
            g.ESCREVE_ERRO(32, fonte,
                           u"Não existe relacionamento entre os códigos do \"QORM\" com o \"SIGFIS\" (Código: \""_s + fonte
                               + u"\")"_s,
                           u"Menu Relacionamento > Fontes de Recursos"_s);
            g.st.StatusArquivo = u"2"_s;
        }
        Registro r;
        // Each line holds the unit, the court code, the local code, the description fitted to 80
        // characters and then the period year.
        r.N(4, g.st.UnidadeGestora).N(4, fonteTce).N(4, fonte).T(80, g.str(u"FONCODIGODESC"_s));
        r.N(4, g.st.anoPeriodo());
        g.gravaLinha(r);
    });
}

void GERA_ESPDESP(GeradorSigfis &g)
{
    const Sql sql{u"SELECT DISTINCT   A.CATEC, B.NOME FROM   DESDIS A   INNER JOIN TABCATEC B ON A.CATEC = B.CATEC WHERE"
                  "   A.EMPRESA =?"_s,
                  {g.entidade()}};
    // The item index is built on the first row, so the ESPDESP table is loaded only once a row
    // arrives, and the optional keeps the index alive across the rows of this call.
    std::optional<IndiceItens> itens;
    g.geraArquivo(u"EspDesp.txt"_s, sql, [&] {
        if (!itens) {
            g.CARREGA_TABDEF(u"ESPDES"_s);
            // The index is built from g.CdsXML, so it must come after CARREGA_TABDEF has filled
            // it.
            itens.emplace(g.CdsXML);
        }
        const QString catec = g.str(u"CATEC"_s);
        const QString codigoTce = g.BUSCA_CODIGO_TABDEF(catec);
        // Only the code's first eight digits are tested, e.g. "3.3.90.30.01.99" becomes
        // "33903001".
        if (!itens->contem(SO_NUMEROS(codigoTce.left(8)))) {
            g.ESCREVE_ERRO(27, catec, u"CODIGO INVALIDO ("_s + catec + u")"_s,
                           u"INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\" - \"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"_s);
            g.st.StatusArquivo = u"2"_s;
        }
        Registro r;
        // The local code goes out as digits cut to eight, while the court code is written as it
        // was looked up, without stripping.
        r.N(4, g.st.UnidadeGestora).N(8, SO_NUMEROS(catec).left(8)).X(8, codigoTce).T(100, g.str(u"NOME"_s));
        r.N(4, g.st.anoPeriodo()).C(1, u"1"_s);
        g.gravaLinha(r);
    });
}

void GERA_ESPREC(GeradorSigfis &g)
{
    const Sql sql{u"SELECT DISTINCT   A.CODRE, B.NOMRE, A.COD_TCE FROM   RECDIS A   INNER JOIN RECTAB B ON B.CODRE = A.CODRE"
                  " WHERE   A.EXTRA='N'   AND A.EMPRESA = ?"_s,
                  {g.entidade()}};
    const QString solucao = u"Menu Relacionamento > Receita Orçamentária"_s;
    std::optional<IndiceItens> itens;
    g.geraArquivo(u"EspRec.txt"_s, sql, [&] {
        if (!itens) {
            g.CARREGA_TABDEF(u"ESPREC"_s);
            itens.emplace(g.CdsXML);
        }
        const QString codre = g.str(u"CODRE"_s);
        const QString codTce = g.str(u"COD_TCE"_s);
        // The kind stays "2" unless the court code's eight digits are in the index with kind "1";
        // an empty court code always keeps "2".
        QString tipo = u"2"_s;
        if (TEXTO_VAZIO(codTce)) {
            // Only the missing-relationship case sets ErroEhAviso; the invalid-code case below
            // leaves it as it is.
            g.st.ErroEhAviso = true;
            g.ESCREVE_ERRO(28, codre, u"O Código \""_s + codre + u"\" não foi parametrizado."_s, solucao);
            g.st.StatusArquivo = u"2"_s;
        } else {
            // The kind comes from the code's digits; the validity check takes the code as stored,
            // so a court code kept with punctuation is reported.
            const QString digitos = SO_NUMEROS(codTce).left(8);
            if (itens->contem(digitos) && itens->tipo(digitos) == u"1")
                tipo = u"1"_s;
            if (!itens->contem(codTce)) {
                g.ESCREVE_ERRO(28, codTce, u"Código Inválido (Item da Receita QORM: "_s + codre + u")"_s, solucao);
                g.st.StatusArquivo = u"2"_s;
            }
        }
        Registro r;
        // Here the local code is reduced to digits but not cut, unlike the expense file's
        // eight-digit cut.
        r.N(4, g.st.UnidadeGestora).N(8, SO_NUMEROS(codre)).T(50, g.str(u"NOMRE"_s)).X(8, codTce);
        r.N(4, g.st.anoPeriodo()).X(1, tipo);
        g.gravaLinha(r);
    });
}
