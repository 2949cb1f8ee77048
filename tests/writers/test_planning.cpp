// PROGRAMAPPA.TXT, INDPROG.TXT, PROGRAMA.TXT and PROJATV.TXT against records written out by hand
// from the court layout.
#include "generation_fixture.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

class Planejamento : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        // Program 0003 has no PPA_ACOES row, so its goal 3 is the one the goal file must drop. The
        // 0001 objective is 19+2+12+110 = 143 characters, with a CR LF inside, which is longer
        // than the 120-wide field. DESORC and DESDIS mix rows of entity 1, entity 2 and NULL, and
        // include one NULL amount.
        banco->execAll({
            u"INSERT INTO PPA_CADASTRO (CODLEI, ANOINI, ANOFIM) VALUES (1, 2010, 2013)"_s,
            u"INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0001', 'Gestão Administrativa',"
            " 'Modernizar a gestão' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'municipal - ' || RPAD('', 110, 'B'))"_s,
            u"INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0002', 'Saúde Básica', 'Atender a população')"_s,
            u"INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0003', 'Sem ações', NULL)"_s,
            u"INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI) VALUES (1, '0001', 1)"_s,
            u"INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI) VALUES (2, '0002', 1)"_s,
            u"INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI) VALUES (3, '0003', 1)"_s,
            u"INSERT INTO PPA_ACOES (CODPROG, ANO1, ANO2, ANO3, ANO4) VALUES (1, 100, 200, 300, 400)"_s,
            u"INSERT INTO PPA_ACOES (CODPROG, ANO1, ANO2, ANO3, ANO4) VALUES (2, 50, NULL, 25.5, 0)"_s,
            u"INSERT INTO PPA_ACOES (CODPROG, ANO1, ANO2, ANO3, ANO4) VALUES (2, 10, 10, 10, 10)"_s,
            u"INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, INDICER, INDICEF) VALUES (1, 1, 'Taxa de atendimento', 12.5, 80)"_s,
            u"INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, INDICER, INDICEF) VALUES (22, 2, 'Cobertura', 0, 100.75)"_s,
            u"INSERT INTO PPA_METAS (CODMETA, CODPROG, DESCRICAO, INDICER, INDICEF) VALUES (3, 3, 'Sem ação', 1, 2)"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('1001', 'Construção de escola', '1')"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2001', 'Manutenção', '2')"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('0001', 'Encargos', '4')"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('9001', 'Outros', '5')"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2002', 'Só em ficha', '2')"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2003', 'Ficha sem entidade', '2')"_s,
            u"INSERT INTO DESORC (EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC) VALUES (1, '12', '361', '0001', '1001', 1000)"_s,
            u"INSERT INTO DESORC (EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC) VALUES (1, '12', '361', '0001', '1001', 500)"_s,
            u"INSERT INTO DESORC (EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC) VALUES (NULL, '28', '843', '0002', '0001', 300)"_s,
            u"INSERT INTO DESORC (EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC) VALUES (2, '04', '999', '0002', '2001', 999)"_s,
            u"INSERT INTO DESORC (EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC) VALUES (1, '04', '122', '0003', '9001', NULL)"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA) VALUES (1, 1, '04', '122', '0001', '2001', 1500, 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA) VALUES (2, 1, '10', '301', '0002', '2002', 100, 'N')"_s,
            // Without entity: sent only with no appropriation and budgetary.
            u"INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA) VALUES (3, NULL, '10', '302', '0002', '2003', 0, 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA) VALUES (4, NULL, '10', '303', '0002', '2003', 0, 'S')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC, EXTRA) VALUES (5, 2, '10', '999', '0002', '2001', 0, 'N')"_s,
        });
        abre();
    }
};

TEST_F(Planejamento, ProgramasDoPpaComValorPlanejadoEObjetivoLimpo)
{
    // Runs only the PROGRAMAPPA writer. Output order is not part of the check, hence the sort
    // below.
    executaSomente({u"PROGRAMAPPA.TXT"_s}, {GERA_PROGRAMAPPA});
    QStringList l = linhas(u"Programappa.txt"_s);
    l.sort();
    // Cut to 120 by the query, line break removed, the dash and one of the blanks it leaves dropped.
    const QString objetivo = u"MODERNIZAR A GESTAOMUNICIPAL "_s + QString(87, u'B');
    // The planned value is the sum of ANO1..ANO4 over all of a program's action rows, in cents
    // over 16 digits. For 0001 that is 100+200+300+400 = 1000,00. For 0002 it is 50+0+25.5+0 plus
    // 4×10 = 115,50, with the NULL counting as zero. Names lose their accents and are upper-cased.
    EXPECT_EQ(l, QStringList({
                     campos({u"0001"_s, u"  "_s, u"GESTAO ADMINISTRATIVA"_s.leftJustified(50), u"0123"_s, u"    "_s,
                             objetivo.leftJustified(120), u"0000000000100000"_s, u"2010"_s, u"2013"_s}),
                     campos({u"0002"_s, u"  "_s, u"SAUDE BASICA"_s.leftJustified(50), u"0123"_s, u"    "_s,
                             u"ATENDER A POPULACAO"_s.leftJustified(120), u"0000000000011550"_s, u"2010"_s, u"2013"_s}),
                 }));
    // Fields are joined without separators: 4+2+50+4+4+120+16+4+4 = 208.
    EXPECT_EQ(l[0].size(), 208);
    // The file just written is the last entry of arquivos(). A file with lines gets "1" here,
    // against "3" for one with none in SemLinhasNaoDeixaArquivos.
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

TEST_F(Planejamento, IndicadoresSoDeProgramasComAcoes)
{
    executaSomente({u"INDPROG.TXT"_s}, {GERA_INDPROG});
    QStringList l = linhas(u"IndProg.txt"_s);
    l.sort();
    // Goal 3 belongs to program 0003, which has no actions, so only goals 1 and 22 appear. The
    // goal code is right-justified in 6, and both indices go in cents: 12.5 gives 1250 and 100.75
    // gives 10075.
    EXPECT_EQ(l, QStringList({
                     campos({u"     1"_s, u"0123"_s, u"0001"_s, u"TAXA DE ATENDIMENTO"_s.leftJustified(120),
                             u"0000000000001250"_s, u"0000000000008000"_s, u"2010"_s, u"2013"_s}),
                     campos({u"    22"_s, u"0123"_s, u"0002"_s, u"COBERTURA"_s.leftJustified(120),
                             u"0000000000000000"_s, u"0000000000010075"_s, u"2010"_s, u"2013"_s}),
                 }));
    // Widths are 6+4+4+120+16+16+4+4 = 174.
    EXPECT_EQ(l[0].size(), 174);
}

TEST_F(Planejamento, ProgramasDoOrcamentoUmaLinhaPorSomaDistinta)
{
    executaSomente({u"PROGRAMA.TXT"_s}, {GERA_PROGRAMA});
    QStringList l = linhas(u"Programa.txt"_s);
    l.sort();
    // Lines differ only by program, name and value. The rest is fixed: two zero flags, unit 0123,
    // the year 2013 and a 120-wide blank field.
    auto linha = [](const QString &prog, const QString &nome, const QString &valor) {
        return campos({prog, u"0"_s, u"0"_s, nome.leftJustified(50), u"0123"_s, u"2013"_s, QString(120, u' '), valor});
    };
    // 0001: budget and allocations both 1 500,00, one line. 0002: 300,00 budgeted (no entity) and
    // 100,00 allocated, two lines. 0003: budget row without amount.
    EXPECT_EQ(l, QStringList({
                     linha(u"0001"_s, u"GESTAO ADMINISTRATIVA"_s, u"0000000000150000"_s),
                     linha(u"0002"_s, u"SAUDE BASICA"_s, u"0000000000010000"_s),
                     linha(u"0002"_s, u"SAUDE BASICA"_s, u"0000000000030000"_s),
                     linha(u"0003"_s, u"SEM ACOES"_s, u"0000000000000000"_s),
                 }));
    // Widths are 4+1+1+50+4+4+120+16 = 200. Entity 2's 999,00 budget row leaves no trace in the
    // two 0002 lines.
    EXPECT_EQ(l[0].size(), 200);
}

TEST_F(Planejamento, ProjetosAtividadesComTipoDeAcao)
{
    executaSomente({u"PROJATV.TXT"_s}, {GERA_PROJATV});
    QStringList l = linhas(u"ProjAtv.txt"_s);
    l.sort();
    // The subfunction is right-justified in 4, as in " 122". Function, subfunction and program
    // come from the budget or allocation row that brings the project/activity in.
    auto linha = [](const QString &tipo, const QString &pa, const QString &nome, const QString &f, const QString &sf,
                    const QString &p) {
        return campos({u"2013"_s, u"0123"_s, tipo, pa, nome.leftJustified(255), QString(120, u' '), u"000000"_s, f, sf, p,
                       QString(240, u' ')});
    };
    // TIPO maps '1' to "1", '2' to "2", '4' to "3" and '5' to a blank. 2001 comes from ficha 1 of
    // entity 1, since entity 2's budget row and ficha 5 are left out. 2003 comes from ficha 3
    // (budgetary, no entity, no amount), while ficha 4, marked EXTRA 'S', brings no 303 line.
    EXPECT_EQ(l, QStringList({
                     linha(u" "_s, u"9001"_s, u"OUTROS"_s, u"04"_s, u" 122"_s, u"0003"_s),  // type 5
                     linha(u"1"_s, u"1001"_s, u"CONSTRUCAO DE ESCOLA"_s, u"12"_s, u" 361"_s, u"0001"_s),
                     linha(u"2"_s, u"2001"_s, u"MANUTENCAO"_s, u"04"_s, u" 122"_s, u"0001"_s),
                     linha(u"2"_s, u"2002"_s, u"SO EM FICHA"_s, u"10"_s, u" 301"_s, u"0002"_s),
                     linha(u"2"_s, u"2003"_s, u"FICHA SEM ENTIDADE"_s, u"10"_s, u" 302"_s, u"0002"_s),
                     linha(u"3"_s, u"0001"_s, u"ENCARGOS"_s, u"28"_s, u" 843"_s, u"0002"_s),  // type 4
                 }));
    // Widths are 4+4+1+4+255+120+6+2+4+4+240 = 644.
    EXPECT_EQ(l[0].size(), 644);
}

TEST_F(Planejamento, SemLinhasNaoDeixaArquivos)
{
    // With actions, budget and allocations deleted, every writer has no lines, even though
    // TABPROGRAMA, PPA_METAS and TABPROJATIV still hold rows. This is because goals need actions,
    // and projects/activities need a budget or allocation row.
    banco->execAll({u"DELETE FROM PPA_ACOES"_s, u"DELETE FROM DESORC"_s, u"DELETE FROM DESDIS"_s});
    executaSomente({u"PROGRAMAPPA.TXT"_s, u"INDPROG.TXT"_s, u"PROGRAMA.TXT"_s, u"PROJATV.TXT"_s},
                   {GERA_PROGRAMAPPA, GERA_INDPROG, GERA_PROGRAMA, GERA_PROJATV});
    // There is one entry per requested file. The count is asserted so the loop below really checks
    // all four.
    ASSERT_EQ(g->arquivos().size(), 4);
    for (const LinhaArquivo &a : g->arquivos()) {
        EXPECT_EQ(a.estado, u"3"_s) << a.arquivo.toStdString();
        EXPECT_FALSE(QFile::exists(caminhoSaida(a.arquivo)));
    }
}
