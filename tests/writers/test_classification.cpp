// FONTE.TXT, ESPDESP.TXT and ESPREC.TXT against records written out by hand from the court layout,
// with small court item tables: unmapped funding sources, expense natures brought to the nearest
// court item (or kept when only a heading is near), revenue items without or with invalid court code.
#include "generation_fixture.h"
#include "item_tables.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

// Fixture for the funding-source, expense-item and revenue-item writers. Each test inserts its own
// rows after SetUp and then runs only the writer it checks.
class Classificacao : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        // abre is the last step of SetUp, so rows a test inserts afterwards are still read by the
        // writer it runs later.
        abre();
    }
    // Keeps only the logged errors whose TIPO equals the given output file name. Each one is
    // flattened to SEQ|STATUS|ID|ERRO|SOLUCAO, and the list is sorted so the comparison does not
    // depend on logging order.
    QStringList erros(const QString &arquivo) const
    {
        QStringList out;
        for (const ErroRegistrado &e : g->log().erros())
            if (e.TIPO == arquivo)
                out << QString::number(e.SEQ) + u"|"_s + e.STATUS + u"|"_s + e.ID + u"|"_s + e.ERRO + u"|"_s + e.SOLUCAO;
        out.sort();
        return out;
    }
};

// Funding source 0100 has a court code. 0200 has NULL and 0300 has a single space, and both of
// those are treated as unmapped: the court field is written as four spaces and each logs exactly
// one error.
TEST_F(Classificacao, FonteSemRelacionamentoEscritaEmBrancoERegistradaUmaVez)
{
    banco->execAll({
        u"INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('0100', 'Recursos Ordinários', '1')"_s,
        u"INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('0200', 'Saúde - SUS', NULL)"_s,
        u"INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, FONCODIGOTCE) VALUES ('0300', 'Convênios', ' ')"_s,
    });
    // The file is requested as FONTE.TXT but is written, read back and logged as Fonte.txt.
    executaSomente({u"FONTE.TXT"_s}, {GERA_FONTE});
    QStringList l = linhas(u"Fonte.txt"_s);
    // The writer's line order is not asserted, so both sides are sorted. The unmapped lines come
    // first because after "0123" their court field "    " sorts before "   1".
    l.sort();
    // Descriptions are upper-cased without accents and padded to 80 characters. "Saúde - SUS"
    // loses its hyphen and becomes "SAUDE SUS" with a single space.
    EXPECT_EQ(l, QStringList({
                     campos({u"0123"_s, u"    "_s, u"0200"_s, u"SAUDE SUS"_s.leftJustified(80), u"2013"_s}),
                     campos({u"0123"_s, u"    "_s, u"0300"_s, u"CONVENIOS"_s.leftJustified(80), u"2013"_s}),
                     campos({u"0123"_s, u"   1"_s, u"0100"_s, u"RECURSOS ORDINARIOS"_s.leftJustified(80), u"2013"_s}),
                 }));
    // 4 + 4 + 4 + 80 + 4 = 96, so a record is the bare concatenation of its fields with no
    // separators.
    EXPECT_EQ(l[2].size(), 96);
    const QString erro = u"Não existe relacionamento entre os códigos do \"QORM\" com o \"SIGFIS\" (Código: \"%1\")"_s;
    const QString solucao = u"Menu Relacionamento > Fontes de Recursos"_s;
    // Both the ID and the code in the message are the local source code, not the court code.
    EXPECT_EQ(erros(u"Fonte.txt"_s), QStringList({u"32|E|0200|"_s + erro.arg(u"0200"_s) + u"|"_s + solucao,
                                                  u"32|E|0300|"_s + erro.arg(u"0300"_s) + u"|"_s + solucao}));
    // The file's entry in the generation list ends in state 2 here, where errors were logged for
    // it.
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
}

// The third column of the court table marks headings with "0". A nature's code is kept as is, or
// brought to a non-heading court item that is near it, and it is flagged when none fits.
TEST_F(Classificacao, ItensDeDespesaReduzidosAoItemMaisProximoDoTribunal)
{
    gravaTabelaItens(banco->tabdefFolder, u"ESP_DESPESA_RJ_2013.XML"_s,
                     {{u"2013"_s, u"33903900"_s, u"1"_s},
                      {u"2013"_s, u"33903000"_s, u"0"_s},  // heading
                      {u"2013"_s, u"31901100"_s, u"1"_s},
                      {u"2013"_s, u"44905200"_s, u"1"_s}});
    // A case holds the stored CATEC, its name, the expected second and third fields, and whether a
    // CODIGO INVALIDO error is expected.
    struct Caso {
        QString catec, nome, campo2, campo3;
        bool erro;
    };
    // campo2 is the stored code without dots, right-aligned in 8 characters. campo3 is the court
    // item chosen, left-aligned in 8. When no non-heading item fits, the code itself is written
    // and erro is set, as with 33903099, whose only near entry 33903000 is a heading.
    const QList<Caso> casos = {
        {u"3.3.90.39.00"_s, u"SERVICOS DE TERCEIROS"_s, u"33903900"_s, u"33903900"_s, false},  // exact
        {u"3.3.90.39.99"_s, u"OUTROS SERVICOS"_s, u"33903999"_s, u"33903900"_s, false},        // up to its item
        {u"4.4.90.52.77"_s, u"EQUIPAMENTOS"_s, u"44905277"_s, u"44905200"_s, false},            // two levels up
        {u"3.3.90.30.99"_s, u"MATERIAL DIVERSO"_s, u"33903099"_s, u"33903099"_s, true},        // only a heading near
        {u"3.1.90.11.00"_s, u"VENCIMENTOS"_s, u"31901100"_s, u"31901100"_s, false},
        {u"3.1.90.1"_s, u"PESSOAL"_s, u"   31901"_s, u"31901   "_s, true},                        // short code kept
        {u"9.9.99.99.99"_s, u"SEM ITEM"_s, u"99999999"_s, u"99999999"_s, true},                // nothing near
    };
    int ficha = 0;
    for (const Caso &c : casos) {
        banco->exec(u"INSERT INTO TABCATEC (CATEC, NOME) VALUES (?, ?)"_s, {c.catec, c.nome});
        // Allocations 1 to 7, all for entity 1, one per case.
        banco->exec(u"INSERT INTO DESDIS (FICHA, EMPRESA, CATEC) VALUES (?, 1, ?)"_s, {++ficha, c.catec});
    }
    // Used twice: one line. Used only by another entity: none.
    banco->exec(u"INSERT INTO DESDIS (FICHA, EMPRESA, CATEC) VALUES (?, 1, ?)"_s, {++ficha, casos[0].catec});
    // The nature used only by entity 2's allocation 99 must produce no line, since the expected
    // list has none for it.
    banco->execAll({u"INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.36.00', 'PESSOA FISICA')"_s,
                    u"INSERT INTO DESDIS (FICHA, EMPRESA, CATEC) VALUES (99, 2, '3.3.90.36.00')"_s});

    executaSomente({u"ESPDESP.TXT"_s}, {GERA_ESPDESP});
    QStringList esperadas, errosEsperados;
    const QString solucao
        = u"INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"FICHA DA DESPESA\" - \"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"_s;
    for (const Caso &c : casos) {
        // 4 + 8 + 8 + 100 + 4 + 1 = 125, the width checked below.
        esperadas << campos({u"0123"_s, c.campo2, c.campo3, c.nome.leftJustified(100), u"2013"_s, u"1"_s});
        if (c.erro)
            errosEsperados << u"27|E|"_s + c.catec + u"|CODIGO INVALIDO ("_s + c.catec + u")|"_s + solucao;
    }
    esperadas.sort();
    errosEsperados.sort();
    QStringList l = linhas(u"EspDesp.txt"_s);
    l.sort();
    EXPECT_EQ(l, esperadas);
    EXPECT_EQ(l[0].size(), 125);
    EXPECT_EQ(erros(u"EspDesp.txt"_s), errosEsperados);
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
}

// Revenue codes are written without dots ("1113.99.99" becomes 11139999). The court field is the
// stored COD_TCE cut to 8 characters, or blank when it is NULL or empty. The last field is "1"
// only where the court code's digits match a non-heading table row.
TEST_F(Classificacao, ItensDeReceitaSemCodigoOuComCodigoInvalido)
{
    gravaTabelaItens(banco->tabdefFolder, u"ESP_RECEITA_RJ_2013.XML"_s,
                     {{u"2013"_s, u"11120200"_s, u"1"_s},
                      {u"2013"_s, u"11120000"_s, u"0"_s},
                      {u"2013"_s, u"17210100"_s, u"1"_s}});
    // Allocations 1 and 2 share item and court code and give one line. Allocation 8 is marked
    // EXTRA and allocation 9 belongs to entity 2, and neither gives a line.
    banco->execAll({
        u"INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('11120200', 'Imposto Predial e Territorial Urbano - IPTU')"_s,
        u"INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('11120000', 'Impostos')"_s,
        u"INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('17210100', 'Cota-parte do FPM')"_s,
        u"INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1113.99.99', 'Outros impostos')"_s,
        u"INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('19229999', 'Multas')"_s,
        u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (1, 1, '11120200', '11120200', 'N')"_s,
        u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (2, 1, '11120200', '11120200', 'N')"_s,
        u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (3, 1, '11120000', '11120000', 'N')"_s,
        u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (4, 1, '17210100', '1.7.2.1.01.00', 'N')"_s,
        // Without court code, twice (NULL and empty are two lines): one warning.
        u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (5, 1, '1113.99.99', NULL, 'N')"_s,
        u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (6, 1, '1113.99.99', '', 'N')"_s,
        u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (7, 1, '19229999', '19229999', 'N')"_s,
        u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (8, 1, '17210100', '99', 'S')"_s,
        u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA) VALUES (9, 2, '17210100', '98', 'N')"_s,
    });
    executaSomente({u"ESPREC.TXT"_s}, {GERA_ESPREC});
    QStringList l = linhas(u"EspRec.txt"_s);
    l.sort();
    // 11120000 is a table heading, and 11139999 and 19229999 are not in the table, so all three
    // get kind "2" while 11120200 and 17210100 get "1".
    EXPECT_EQ(l, QStringList({
                     campos({u"0123"_s, u"11120000"_s, u"IMPOSTOS"_s.leftJustified(50), u"11120000"_s, u"2013"_s, u"2"_s}),
                     campos({u"0123"_s, u"11120200"_s, u"IMPOSTO PREDIAL E TERRITORIAL URBANO IPTU"_s.leftJustified(50),
                             u"11120200"_s, u"2013"_s, u"1"_s}),
                     campos({u"0123"_s, u"11139999"_s, u"OUTROS IMPOSTOS"_s.leftJustified(50), u"        "_s, u"2013"_s, u"2"_s}),
                     campos({u"0123"_s, u"11139999"_s, u"OUTROS IMPOSTOS"_s.leftJustified(50), u"        "_s, u"2013"_s, u"2"_s}),
                     // The kind comes from the digits; the stored text is what the court receives.
                     campos({u"0123"_s, u"17210100"_s, u"COTAPARTE DO FPM"_s.leftJustified(50), u"1.7.2.1."_s, u"2013"_s, u"1"_s}),
                     campos({u"0123"_s, u"19229999"_s, u"MULTAS"_s.leftJustified(50), u"19229999"_s, u"2013"_s, u"2"_s}),
                 }));
    // 4 + 8 + 50 + 8 + 4 + 1 = 75.
    EXPECT_EQ(l[0].size(), 75);
    const QString solucao = u"Menu Relacionamento > Receita Orçamentária"_s;
    // The unset code gives one warning (A) keyed by its local code. The two court codes whose
    // stored text is not a table row as written give errors (E) keyed by that stored text.
    EXPECT_EQ(erros(u"EspRec.txt"_s),
              QStringList({
                  u"28|A|1113.99.99|O Código \"1113.99.99\" não foi parametrizado.|"_s + solucao,
                  u"28|E|1.7.2.1.01.00|Código Inválido (Item da Receita QORM: 17210100)|"_s + solucao,
                  u"28|E|19229999|Código Inválido (Item da Receita QORM: 19229999)|"_s + solucao,
              }));
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
}

// Entity 9 has no rows, so each of the three files ends in state 3, none is left on disk and
// nothing is logged.
TEST_F(Classificacao, SemLinhasNaoDeixaArquivos)
{
    g->entradas.edEmpresa = u"9"_s;
    executaSomente({u"FONTE.TXT"_s, u"ESPDESP.TXT"_s, u"ESPREC.TXT"_s}, {GERA_FONTE, GERA_ESPDESP, GERA_ESPREC});
    // ASSERT rather than EXPECT, so the loop never runs over a list of the wrong size.
    ASSERT_EQ(g->arquivos().size(), 3);
    for (const LinhaArquivo &a : g->arquivos()) {
        EXPECT_EQ(a.estado, u"3"_s) << a.arquivo.toStdString();
        EXPECT_FALSE(QFile::exists(caminhoSaida(a.arquivo)));
    }
    EXPECT_TRUE(g->log().vazio());
}
