// The month's reconciliation and regularisation rows as the reconciliation window lists them, and
// the save of pending edits in one transaction.
#include "relationships/reconciliation_browse.h"

#include "common/sigfis_error.h"
#include "reconciliation_fixture.h"

using namespace Qt::StringLiterals;
using reconciliation_fixture::Banco;

namespace {

QStringList coluna(const MemTable &t, const QString &c)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << t.str(r, c);
    return out;
}

} // namespace

TEST(NavegacaoConciliacao, MesDaGeracaoEMeses)
{
    Banco b;
    EXPECT_EQ(NavegacaoConciliacao::mesDaGeracao(), -1);
    b.mesDaGeracao(2);
    EXPECT_EQ(NavegacaoConciliacao::mesDaGeracao(), 2);
    const QStringList m = NavegacaoConciliacao::meses();
    ASSERT_EQ(m.size(), 12);
    EXPECT_EQ(m[0], u"01 - Janeiro"_s);
    EXPECT_EQ(m[2], u"03 - Março"_s);
    EXPECT_EQ(m[11], u"12 - Dezembro"_s);
}

TEST(NavegacaoConciliacao, CarregaOMesDeTodasAsEntidades)
{
    Banco b;
    NavegacaoConciliacao n(*b.dm);
    n.carrega(3);
    // Ordered by entity, bank account, dates and sequence.
    EXPECT_EQ(coluna(n.conciliacoes(), u"DESCRICAO"_s),
              (QStringList{u"CHEQUE 12"_s, u"TARIFA"_s, u"CAMARA TARIFA"_s}));
    EXPECT_EQ(n.todasConciliacoes().rowCount(), 5);

    // Regularisations of the month: the later of the item date and the regularisation date falls
    // in March; the one without a linked item is listed too, first (its sequence is NULL).
    const MemTable &g = n.regularizacoes();
    EXPECT_EQ(coluna(g, u"NOME"_s), (QStringList{u"SEM VINCULO"_s, u"ENT2 MARCO"_s, u"REG FEV"_s}));
    EXPECT_TRUE(g.value(0, u"SEQUENCIAL"_s).isNull());
    EXPECT_TRUE(g.value(0, u"DATACONCILIA"_s).isNull());
    EXPECT_EQ(g.str(0, u"COMPETREG"_s), u"15/03/2013"_s);
    EXPECT_EQ(g.date(2, u"DATACONCILIA"_s), QDate(2013, 2, 28));
    EXPECT_EQ(g.str(2, u"CD_CONTACONTABIL"_s), u"111111900"_s);
    EXPECT_EQ(g.date(2, u"DATAREGULARIZA"_s), QDate(2013, 3, 5));

    // The linked grid: nothing for the unlinked row; the entity's own item for the others, though
    // the sequence number repeats in the other entity.
    EXPECT_TRUE(n.vinculadas(0).isEmpty());
    ASSERT_EQ(n.vinculadas(1).size(), 1);
    EXPECT_EQ(n.todasConciliacoes().str(n.vinculadas(1)[0], u"DESCRICAO"_s), u"CAMARA TARIFA"_s);
    ASSERT_EQ(n.vinculadas(2).size(), 1);
    EXPECT_EQ(n.todasConciliacoes().str(n.vinculadas(2)[0], u"DESCRICAO"_s), u"DEPOSITO FEV"_s);

    n.carrega(4);
    EXPECT_EQ(coluna(n.conciliacoes(), u"DESCRICAO"_s), QStringList{u"ABRIL"_s});
    EXPECT_EQ(coluna(n.regularizacoes(), u"NOME"_s), (QStringList{u"ENT2 ABRIL"_s, u"ABRIL"_s}));
    n.carrega(1);
    EXPECT_EQ(n.conciliacoes().rowCount(), 0);
    EXPECT_EQ(n.regularizacoes().rowCount(), 0);
}

TEST(NavegacaoConciliacao, ConfirmarGravaAsDuasTabelasNumaTransacao)
{
    Banco b;
    NavegacaoConciliacao n(*b.dm);
    n.carrega(3);
    EXPECT_EQ(n.confirma(), NavegacaoConciliacao::Resultado::NadaASalvar);
    EXPECT_THROW(n.altera(NavegacaoConciliacao::Tabela::Conciliacao, 0, u"SEQUENCIAL"_s, 9), SigfisError);

    // A failure in the regularisations undoes the reconciliation edit made before it.
    n.altera(NavegacaoConciliacao::Tabela::Conciliacao, 0, u"DESCRICAO"_s, u"CHEQUE ALTERADO"_s);
    n.altera(NavegacaoConciliacao::Tabela::Regularizacao, 2, u"NOME"_s, QString(150, u'X'));
    QString erro;
    EXPECT_EQ(n.confirma(&erro), NavegacaoConciliacao::Resultado::Erro);
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(b.descricaoConciliacao(1, 2), u"CHEQUE 12"_s);
    EXPECT_EQ(b.regularizacaoPorValor(10.0), u"REG FEV"_s);

    n.descarta();
    EXPECT_FALSE(n.temAlteracoes());
    n.altera(NavegacaoConciliacao::Tabela::Conciliacao, 0, u"DESCRICAO"_s, u"CHEQUE ALTERADO"_s);
    n.altera(NavegacaoConciliacao::Tabela::Regularizacao, 2, u"NOME"_s, u"REG ALTERADA"_s);
    n.altera(NavegacaoConciliacao::Tabela::Regularizacao, 2, u"VALOR"_s, 11.5);
    EXPECT_EQ(n.confirma(), NavegacaoConciliacao::Resultado::Salvo);
    EXPECT_FALSE(n.temAlteracoes());
    EXPECT_EQ(b.descricaoConciliacao(1, 2), u"CHEQUE ALTERADO"_s);
    EXPECT_EQ(b.descricaoConciliacao(2, 1), u"CAMARA TARIFA"_s);
    EXPECT_EQ(b.regularizacaoPorValor(11.5), u"REG ALTERADA"_s);
    EXPECT_EQ(b.regularizacaoPorValor(50.0), u"ENT2 MARCO"_s);
}
