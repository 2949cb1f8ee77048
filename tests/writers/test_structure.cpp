// ORGAO.TXT and UNIDORCA.TXT against records written out by hand from the court layout.
#include "generation_fixture.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

// Three organs, one per power; two units of organ 205 that share court code 77 under different
// names; and budget rows tying entity 1 to powers 1 and 2 and entity 2 to power 3.
class Estrutura : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('1', '01', 'Câmara \"Municipal\" - Sede/Centro  de   São João')"_s,
            u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('2', '05', 'SECRETARIA DE OBRAS')"_s,
            u"INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('3', '01', 'ORGAO SEM ORCAMENTO')"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '01', '020501', 'Divisão de Vias', 77)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '02', '020502', 'Divisão de Praças', 77)"_s,
            u"INSERT INTO DESORC (EMPRESA, PODER, CODLO) VALUES (1, '1', '010101')"_s,
            u"INSERT INTO DESORC (EMPRESA, PODER, CODLO) VALUES (1, '2', '020501')"_s,
            u"INSERT INTO DESORC (EMPRESA, PODER, CODLO) VALUES (1, '2', '020502')"_s,
            u"INSERT INTO DESORC (EMPRESA, PODER, CODLO) VALUES (2, '3', '030101')"_s,
        });
        abre();
    }
};

TEST_F(Estrutura, OrgaoUmaLinhaPorOrgaoDoPoderComOrcamento)
{
    g->entradas.evDtInicio = u"00/00/0000"_s;
    executaSomente({u"ORGAO.TXT"_s}, {GERA_ORGAO});
    QStringList l = linhas(u"Orgao.txt"_s);
    l.sort();
    // The name is upper-cased and stripped of accents, quotes, dash and slash. The three spaces
    // before SAO come out as two and the two before DE as one. Organ 3/01 is budgeted only for
    // entity 2 and has no line.
    const QString nome1 = u"CAMARA MUNICIPAL SEDECENTRO DE  SAO JOAO"_s.leftJustified(50);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0], u"20130123 101"_s + nome1 + u"000000111444777351000000001"_s);
    EXPECT_EQ(l[1], u"20130123 205"_s + u"SECRETARIA DE OBRAS"_s.leftJustified(50) + u"000000111444777351000000001"_s);
    // 89 is the twelve-character start, fifty for the name and the twenty-seven closing
    // characters.
    EXPECT_EQ(l[0].size(), 89);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

// Both units share code 77 and organ 205, yet each name gives its own line. The width of 72 is
// twelve, fifty and ten.
TEST_F(Estrutura, UnidadesComMesmoCodigoEOutrosNomesAparecemAmbas)
{
    executaSomente({u"UNIDORCA.TXT"_s}, {GERA_UNIDORCA});
    QStringList l = linhas(u"UnidOrca.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0], u"20130123  77"_s + u"DIVISAO DE PRACAS"_s.leftJustified(50) + u"000000 205"_s);
    EXPECT_EQ(l[1], u"20130123  77"_s + u"DIVISAO DE VIAS"_s.leftJustified(50) + u"000000 205"_s);
    EXPECT_EQ(l[0].size(), 72);
}

// Entity 9 has no budget rows: the stale Orgao.txt is removed, both files end in state 3 and the
// first keeps no records.
TEST_F(Estrutura, EntidadeSemOrcamentoNaoDeixaArquivosEFicaSemInformacao)
{
    // A file left by an earlier run is deleted too.
    QFile old(caminhoSaida(u"Orgao.txt"_s));
    old.open(QIODevice::WriteOnly);
    old.write("antigo\r\n");
    old.close();
    g->entradas.edEmpresa = u"9"_s;
    executaSomente({u"ORGAO.TXT"_s, u"UNIDORCA.TXT"_s}, {GERA_ORGAO, GERA_UNIDORCA});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Orgao.txt"_s)));
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"UnidOrca.txt"_s)));
    ASSERT_EQ(g->arquivos().size(), 2);
    EXPECT_EQ(g->arquivos()[0].estado, u"3"_s);
    EXPECT_EQ(g->arquivos()[1].estado, u"3"_s);
    EXPECT_TRUE(g->arquivos()[0].registros.isEmpty());
}

