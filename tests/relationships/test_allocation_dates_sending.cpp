// The sending date set through the appropriation adjustment decides the month of DOTACAO.TXT that
// sends each allocation: a date for all moves every allocation to that month and out of the others.
#include "generation_fixture.h"
#include "relationships/allocation_dates.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

class EnvioDotacao : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '01', '020501', 'VIAS', 77)"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO) VALUES ('2005', 'MANUTENCAO', '2')"_s,
            // Inserted in February, and without date: neither is a March allocation before the change.
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, "
            "FONCODIGO, DOTAC, EXTRA, DT_INSERIR, ESPECIAL) VALUES (1, 1, '2', '05', '020501', '04', '122', '0001', "
            "'2005', '3.3.90.39.00', '0100', 100, 'N', '2013-02-15', 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, "
            "FONCODIGO, DOTAC, EXTRA, DT_INSERIR, ESPECIAL) VALUES (2, 1, '2', '05', '020501', '04', '122', '0001', "
            "'2005', '3.3.90.30.00', '0100', 200, 'N', NULL, 'N')"_s,
        });
        abre();
        DatasDotacao datas;
        datas.abre(*dm);
        ASSERT_TRUE(datas.alteraTodas(QDate(2013, 3, 15)));
        ASSERT_TRUE(datas.salva(dm->Conexao()));
    }
};

TEST_F(EnvioDotacao, MarcoEnviaTodasAsFichas)
{
    executaSomente({u"DOTACAO.TXT"_s}, {GERA_DOTACAO});  // the fixture's month is March
    QStringList l = linhas(u"Dotacao.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].startsWith(u"012333903000"_s)) << l[0].toStdString();
    EXPECT_TRUE(l[1].startsWith(u"012333903900"_s)) << l[1].toStdString();
}

TEST_F(EnvioDotacao, AbrilNaoEnviaNenhuma)
{
    g->entradas.cboMes = 3;  // April
    executaSomente({u"DOTACAO.TXT"_s}, {GERA_DOTACAO});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Dotacao.txt"_s)));
}
