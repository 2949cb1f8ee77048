// The revenue relationship (court item and export flag of every budgetary revenue allocation) and
// the consultation of the court's item tables.
#include "relationship_fixture.h"

#include "common/sigfis_error.h"
#include "relationships/revenue_items.h"

using namespace Qt::StringLiterals;

namespace {

struct Receitas : ExercicioRelacionamento {
    Receitas()
    {
        banco.execAll({
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL')"_s,
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (12, 'CAMARA MUNICIPAL')"_s,
            u"INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112020000', 'IPTU')"_s,
            u"INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1113050000', 'ISS')"_s,
            u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, BALCO, EXP_TCE, EXTRA) VALUES (3, 12, '1113050000', NULL, '411', 'N', 'N')"_s,
            u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, BALCO, EXP_TCE, EXTRA) VALUES (1, 1, '1112020000', '11120200', '411', 'S', 'N')"_s,
            u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, BALCO, EXP_TCE, EXTRA) VALUES (2, 1, '1113050000', NULL, '412', 'N', 'N')"_s,
            u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, BALCO, EXP_TCE, EXTRA) VALUES (4, 12, '1112020000', NULL, '413', 'N', 'S')"_s,
        });
        conecta();
    }
    QVariant coluna(const QString &col, int ficha)
    {
        return valor(u"SELECT %1 FROM RECDIS WHERE FICHA = ?"_s.arg(col), {ficha});
    }
    QList<int> fichas() const
    {
        QList<int> r;
        for (int i = 0; i < receitas.linhas(); ++i)
            r << receitas.linha(i).FICHA;
        return r;
    }
    RelacaoReceitas receitas;
};

} // namespace

TEST(RelacaoReceitas, EntidadesEFiltroDaEntidadeEscolhida)
{
    Receitas r;
    EXPECT_EQ(RelacaoReceitas::entidades(*r.dm),
              (QStringList{u"<CONSOLIDADO>"_s, u"12 - CAMARA MUNICIPAL"_s, u"1 - PREFEITURA MUNICIPAL"_s}));

    const struct {
        QString item;
        int empresa;
        QList<int> fichas;
    } casos[] = {
        {u"<CONSOLIDADO>"_s, 0, {1, 2, 3}},
        {u"12 - CAMARA MUNICIPAL"_s, 12, {3}},
        {u"1 - PREFEITURA MUNICIPAL"_s, 1, {1, 2}},
        {u"0 - SEM CODIGO"_s, 0, {1, 2, 3}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item.toStdString());
        EXPECT_EQ(RelacaoReceitas::empresaDoItem(c.item), c.empresa);
        r.receitas.abre(*r.dm, RelacaoReceitas::empresaDoItem(c.item));
        EXPECT_EQ(r.fichas(), c.fichas);  // extra-budgetary allocation 4 never listed
    }
    const LinhaReceita &l = r.receitas.linha(r.receitas.localiza(1));
    EXPECT_EQ(l.COD_TCE, u"11120200"_s);
    EXPECT_EQ(l.CODRE, u"1112020000"_s);
    EXPECT_EQ(l.NOMRE, u"IPTU"_s);
    EXPECT_EQ(l.BALCO, u"411"_s);
    EXPECT_EQ(l.EXP_TCE, u"S"_s);
}

TEST(RelacaoReceitas, GravaCodigoEMarcacaoDasFichasListadas)
{
    Receitas r;
    r.receitas.abre(*r.dm, 1);
    r.receitas.defineCodTce(r.receitas.localiza(2), u"1113050012345678901"_s);  // 19 characters
    r.receitas.marcaTodos(true);
    EXPECT_TRUE(r.receitas.salva(r.dm->Conexao()));
    EXPECT_EQ(r.coluna(u"COD_TCE"_s, 2).toString(), u"111305001234567890"_s);
    EXPECT_EQ(r.coluna(u"EXP_TCE"_s, 1).toString(), u"S"_s);
    EXPECT_EQ(r.coluna(u"EXP_TCE"_s, 2).toString(), u"S"_s);
    EXPECT_EQ(r.coluna(u"EXP_TCE"_s, 3).toString(), u"N"_s);  // entity 12 was not listed
    EXPECT_EQ(r.coluna(u"COD_TCE"_s, 1).toString(), u"11120200"_s);
    EXPECT_FALSE(r.receitas.pendente());

    r.receitas.marcaTodos(false);
    r.receitas.defineCodTce(r.receitas.localiza(1), QString());
    EXPECT_TRUE(r.receitas.salva(r.dm->Conexao()));
    EXPECT_EQ(r.coluna(u"EXP_TCE"_s, 1).toString(), u"N"_s);
    EXPECT_TRUE(r.coluna(u"COD_TCE"_s, 1).isNull());
}

TEST(RelacaoReceitas, FalhaDesfazTodasAsFichas)
{
    Receitas r;
    r.recusaAtualizacao(u"RECDIS"_s, u"NEW.FICHA = 3"_s);
    r.receitas.abre(*r.dm);
    r.receitas.defineCodTce(r.receitas.localiza(2), u"11130500"_s);
    r.receitas.marcaTodos(true);
    try {
        r.receitas.salva(r.dm->Conexao());
        ADD_FAILURE() << "a gravação devia falhar";
    } catch (const SigfisError &e) {
        EXPECT_TRUE(e.message().startsWith(kPrefixoFalha)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"gravacao recusada pelo banco"_s)) << e.message().toStdString();
    }
    EXPECT_TRUE(r.coluna(u"COD_TCE"_s, 2).isNull());
    EXPECT_EQ(r.coluna(u"EXP_TCE"_s, 2).toString(), u"N"_s);
    EXPECT_TRUE(r.receitas.pendente());
}

TEST(RelacaoReceitas, DescricaoEValidacaoDoItem)
{
    Receitas r;
    r.tabelaTribunal(u"ESP_RECEITA_RJ_2013.XML"_s,
                     {{u"2013"_s, u"11120200"_s, u"1"_s, u"IPTU"_s}, {u"2013"_s, u"11000000"_s, u"0"_s, u"RECEITA TRIBUTARIA"_s}});
    TabelaTribunal t;
    ASSERT_TRUE(t.carrega(u"ESP_RECEITA_RJ_2013.XML"_s));
    const struct {
        QString codigo;
        bool conhecido;
        QString titulo;
    } casos[] = {
        {u"11120200"_s, true, u"                 11120200  IPTU"_s},
        {u"1112.02.00"_s, true, u""_s},  // painted by its digits, described only by the code as stored
        {u""_s, false, u""_s},
        {u"11120201"_s, false, u""_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        EXPECT_EQ(itemTceConhecido(t, c.codigo), c.conhecido);
        EXPECT_EQ(tituloItemTce(t, c.codigo), c.titulo);
    }
}

TEST(ConsultaItens, PesquisaPorCodigoOuDescricaoSoNoExercicio)
{
    Receitas r;
    r.tabelaTribunal(u"ESP_RECEITA_RJ_2013.XML"_s,
                     {{u"2013"_s, u"11000000"_s, u"0"_s, u"RECEITA TRIBUTÁRIA"_s},
                      {u"2013"_s, u"11120200"_s, u"1"_s, u"Imposto Predial e Territorial Urbano"_s},
                      {u"2013"_s, u"11130500"_s, u"1"_s, u"Imposto sobre Serviços"_s},
                      {u"2012"_s, u"11120200"_s, u"1"_s, u"Imposto Predial"_s},
                      {u"2012"_s, u"13250000"_s, u"1"_s, u"Remuneração de Depósitos"_s}});
    r.tabelaTribunal(u"ESP_DESPESA_RJ_2013.XML"_s, {{u"2013"_s, u"31901100"_s, u"1"_s, u"Vencimentos"_s}});

    ConsultaItens c;
    ASSERT_TRUE(c.carrega(1, u"2013"_s));
    EXPECT_EQ(c.listadas(), (QVector<int>{0, 1, 2}));
    const struct {
        QString texto;
        QVector<int> linhas;
    } casos[] = {
        {u"imposto"_s, {1, 2}},  // "Imposto Predial" of 2012 is not offered
        {u"1112"_s, {1}},
        {u"tributária"_s, {0}},
        {u"depósitos"_s, {}},  // only in 2012
        {u""_s, {0, 1, 2}},
        {u"nada assim"_s, {}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        c.pesquisa(caso.texto);
        EXPECT_EQ(c.listadas(), caso.linhas);
    }

    ASSERT_TRUE(c.carrega(2, u"2013"_s));
    ASSERT_EQ(c.listadas().size(), 1);
    EXPECT_EQ(c.tabela().codigo(0), u"31901100"_s);

    QFile::remove(r.banco.tabdefFolder + u"ESP_DESPESA_RJ_2013.XML"_s);
    EXPECT_FALSE(c.carrega(2, u"2013"_s));
    EXPECT_TRUE(c.listadas().isEmpty());
}
