// The sending date of the budgetary expense allocations: one date or all at once, saved together
// or not at all.
#include "relationship_fixture.h"

#include "common/sigfis_error.h"
#include "relationships/allocation_dates.h"

using namespace Qt::StringLiterals;

namespace {

struct Dotacoes : ExercicioRelacionamento {
    Dotacoes()
    {
        banco.execAll({
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, "
            "FONCODIGO, EXTRA, DT_INSERIR) VALUES (10, 1, '02', '001', '02001001', '04', '122', '0001', '2001', "
            "'319011000000', '0001', 'N', '2013-01-02')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, EXTRA, DT_INSERIR) VALUES (11, 2, '01', '001', 'N', NULL)"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, DT_INSERIR) VALUES (12, 1, 'S', '2013-01-02')"_s,
        });
        conecta();
        dotacoes.abre(*dm);
    }
    QDate data(int ficha) { return valor(u"SELECT DT_INSERIR FROM DESDIS WHERE FICHA = ?"_s, {ficha}).toDate(); }
    DatasDotacao dotacoes;
};

} // namespace

TEST(DatasDotacao, ListaAsFichasOrcamentariasDeTodasAsEntidades)
{
    Dotacoes d;
    ASSERT_EQ(d.dotacoes.linhas(), 2);
    EXPECT_EQ(d.dotacoes.localiza(12), -1);
    const LinhaDotacao &l = d.dotacoes.linha(d.dotacoes.localiza(10));
    EXPECT_EQ(l.DT_INSERIR, QDate(2013, 1, 2));
    EXPECT_EQ(l.EMPRESA, 1);
    EXPECT_EQ(l.ORGAO, u"02001"_s);
    EXPECT_EQ(l.CATEC, u"319011000000"_s);
    EXPECT_EQ(l.CODLO, u"02001001"_s);
    EXPECT_EQ(l.PROJATIV, u"2001"_s);
    EXPECT_EQ(l.FONCODIGO, u"0001"_s);
    EXPECT_EQ(l.FUNCAO, u"04"_s);
    EXPECT_EQ(l.SUBFUNCAO, u"122"_s);
    EXPECT_EQ(l.PROGRAMA, u"0001"_s);
    EXPECT_FALSE(d.dotacoes.linha(d.dotacoes.localiza(11)).DT_INSERIR.isValid());
}

TEST(DatasDotacao, AlteraTodasGravaUmaDataLimpaGravaNulo)
{
    Dotacoes d;
    EXPECT_FALSE(d.dotacoes.alteraTodas(QDate()));
    EXPECT_FALSE(d.dotacoes.pendente());

    ASSERT_TRUE(d.dotacoes.alteraTodas(QDate(2013, 3, 15)));
    EXPECT_TRUE(d.dotacoes.salva(d.dm->Conexao()));
    EXPECT_EQ(d.data(10), QDate(2013, 3, 15));
    EXPECT_EQ(d.data(11), QDate(2013, 3, 15));
    EXPECT_EQ(d.data(12), QDate(2013, 1, 2));  // extra-budgetary: not listed, not touched

    d.dotacoes.defineData(d.dotacoes.localiza(10), QDate());
    EXPECT_TRUE(d.dotacoes.salva(d.dm->Conexao()));
    EXPECT_TRUE(d.valor(u"SELECT DT_INSERIR FROM DESDIS WHERE FICHA = 10"_s).isNull());
    EXPECT_FALSE(d.dotacoes.salva(d.dm->Conexao()));
}

TEST(DatasDotacao, DescartarNaoGravaNada)
{
    Dotacoes d;
    d.dotacoes.alteraTodas(QDate(2013, 4, 1));
    d.dotacoes.descarta();
    EXPECT_FALSE(d.dotacoes.pendente());
    EXPECT_FALSE(d.dotacoes.salva(d.dm->Conexao()));
    EXPECT_EQ(d.data(10), QDate(2013, 1, 2));
    EXPECT_FALSE(d.data(11).isValid());
}

TEST(DatasDotacao, FalhaDesfazTodasAsDatas)
{
    Dotacoes d;
    d.recusaAtualizacao(u"DESDIS"_s, u"NEW.FICHA = 11"_s);
    d.dotacoes.alteraTodas(QDate(2013, 3, 15));
    try {
        d.dotacoes.salva(d.dm->Conexao());
        ADD_FAILURE() << "a gravação devia falhar";
    } catch (const SigfisError &e) {
        EXPECT_TRUE(e.message().startsWith(kPrefixoFalha)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"gravacao recusada pelo banco"_s)) << e.message().toStdString();
    }
    EXPECT_EQ(d.data(10), QDate(2013, 1, 2));
    EXPECT_TRUE(d.dotacoes.pendente());
    EXPECT_EQ(d.dotacoes.linha(d.dotacoes.localiza(10)).DT_INSERIR, QDate(2013, 3, 15));
}
