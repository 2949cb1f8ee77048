// The funding-source relationship: codes kept as typed, saved all together or not at all, and the
// court's table describing the codes by their digits.
#include "relationship_fixture.h"

#include "common/sigfis_error.h"
#include "relationships/court_table.h"
#include "relationships/funding_sources.h"

using namespace Qt::StringLiterals;

namespace {

struct Fontes : ExercicioRelacionamento {
    Fontes()
    {
        banco.exec(u"INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('0001', 'ORDINARIOS', '1', '100')"_s);
        banco.exec(u"INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('0002', 'EDUCACAO', '1', NULL)"_s);
        banco.exec(u"INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE) VALUES ('0003', 'SAUDE', '1', '102')"_s);
        conecta();
        fontes.abre(*dm);
    }
    QVariant codigoTce(const QString &fonte)
    {
        return valor(u"SELECT FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGO = ?"_s, {fonte});
    }
    RelacaoFontes fontes;
};

} // namespace

TEST(RelacaoFontes, LeEGravaOsCodigosComoDigitados)
{
    Fontes f;
    ASSERT_EQ(f.fontes.linhas(), 3);
    const int educacao = f.fontes.localiza(u"0002"_s);
    ASSERT_GE(educacao, 0);
    EXPECT_EQ(f.fontes.linha(educacao).FONCODIGODESC, u"EDUCACAO"_s);
    EXPECT_TRUE(f.fontes.linha(educacao).FONCODIGOTCE.isEmpty());
    EXPECT_FALSE(f.fontes.pendente());
    EXPECT_FALSE(f.fontes.salva(f.dm->Conexao()));

    // Another workstation changes a row this one leaves alone: the save must not touch it.
    f.banco.exec(u"UPDATE FONCODIGO SET FONCODIGOTCE = '130' WHERE FONCODIGO = '0003'"_s);
    f.fontes.defineCodigoTce(educacao, u"1.01"_s);
    f.fontes.defineCodigoTce(f.fontes.localiza(u"0001"_s), u"11890"_s);  // cut to the column's 4
    EXPECT_TRUE(f.fontes.pendente());
    EXPECT_TRUE(f.fontes.salva(f.dm->Conexao()));

    EXPECT_EQ(f.codigoTce(u"0002"_s).toString(), u"1.01"_s);
    EXPECT_EQ(f.codigoTce(u"0001"_s).toString(), u"1189"_s);
    EXPECT_EQ(f.codigoTce(u"0003"_s).toString(), u"130"_s);
    EXPECT_TRUE(f.prompter.shown.isEmpty());
    EXPECT_FALSE(f.fontes.pendente());

    // Emptying a code writes NULL.
    f.fontes.defineCodigoTce(educacao, QString());
    EXPECT_TRUE(f.fontes.salva(f.dm->Conexao()));
    EXPECT_TRUE(f.codigoTce(u"0002"_s).isNull());
}

TEST(RelacaoFontes, FalhaEmUmaLinhaDesfazTudoEMantemAsAlteracoes)
{
    struct Caso {
        const char *nome;
        void (*prepara)(Fontes &);
        QString razao;
    };
    const Caso casos[] = {
        {"banco recusa", [](Fontes &f) { f.recusaAtualizacao(u"FONCODIGO"_s, u"NEW.FONCODIGO = '0003'"_s); },
         u"gravacao recusada pelo banco"_s},
        {"alterada por outro usuario",
         [](Fontes &f) { f.banco.exec(u"UPDATE FONCODIGO SET FONCODIGOTCE = '999' WHERE FONCODIGO = '0003'"_s); },
         u"O registro da fonte de recurso \"0003\" foi alterado ou excluído por outro usuário depois que esta janela "
         "o leu."_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Fontes f;
        f.fontes.defineCodigoTce(f.fontes.localiza(u"0001"_s), u"118"_s);
        f.fontes.defineCodigoTce(f.fontes.localiza(u"0002"_s), u"101"_s);
        f.fontes.defineCodigoTce(f.fontes.localiza(u"0003"_s), u"124"_s);
        c.prepara(f);
        try {
            f.fontes.salva(f.dm->Conexao());
            ADD_FAILURE() << "a gravação devia falhar";
        } catch (const SigfisError &e) {
            EXPECT_TRUE(e.message().startsWith(kPrefixoFalha)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.razao)) << e.message().toStdString();
            EXPECT_FALSE(e.message().contains(u"UPDATE"_s)) << "a instrução não interessa ao usuário";
        }
        EXPECT_EQ(f.codigoTce(u"0001"_s).toString(), u"100"_s);
        EXPECT_TRUE(f.codigoTce(u"0002"_s).isNull());
        EXPECT_TRUE(f.fontes.pendente());
        EXPECT_EQ(f.fontes.linha(f.fontes.localiza(u"0002"_s)).FONCODIGOTCE, u"101"_s);
        // The connection is usable again: nothing is left open.
        EXPECT_TRUE(f.dm->Conexao().transaction());
        f.dm->Conexao().rollback();
    }
}

TEST(RelacaoFontes, CodigoDoTribunalPelosDigitos)
{
    Fontes f;
    f.tabelaTribunal(u"FONTE_RECURSO_RJ_2013.XML"_s,
                     {{u"2013"_s, u"100"_s, u"1"_s, u"Recursos Ordinários"_s},
                      {u"2013"_s, u"118"_s, u"1"_s, u"FUNDEB Magistério"_s},
                      {u"2012"_s, u"118"_s, u"1"_s, u"FUNDEB 60%"_s}});
    TabelaTribunal t;
    // Before loading, nothing is known.
    EXPECT_FALSE(fonteTceConhecida(t, u"100"_s));
    ASSERT_TRUE(t.carrega(u"fonte_recurso_rj_2013.xml"_s));

    const struct {
        QString codigo;
        bool conhecido;
        QString titulo;
    } casos[] = {
        {u"100"_s, true, u"                 Recursos Ordinários"_s},
        {u"1.00"_s, true, u"                 Recursos Ordinários"_s},
        {u"118"_s, true, u"                 FUNDEB Magistério"_s},  // first row of the code
        {u""_s, false, u""_s},
        {u"999"_s, false, u""_s},
        {u"10"_s, false, u""_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        EXPECT_EQ(fonteTceConhecida(t, c.codigo), c.conhecido);
        EXPECT_EQ(tituloFonteTce(t, c.codigo), c.titulo);
    }

    TabelaTribunal ausente;
    EXPECT_FALSE(ausente.carrega(u"NAO_EXISTE.XML"_s));
    EXPECT_FALSE(ausente.carregada());
    EXPECT_EQ(ausente.linhas(), 0);
}
