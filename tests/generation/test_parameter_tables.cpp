// Court parameter tables: the nearest-code reduction and the chart-of-accounts check.
#include "common/data_packet.h"
#include "generation/parameter_tables.h"
#include "generation_fixture.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

QString tabelaItens(const QTemporaryDir &dir, const QList<QStringList> &linhas)
{
    DataPacket t({{u"ANO"_s, u"string"_s, 4, 0, {}}, {u"CODIGO"_s, u"string"_s, 8, 0, {}},
                  {u"TIPO"_s, u"string"_s, 1, 0, {}}, {u"DESCRICAO"_s, u"string"_s, 100, 0, {}}});
    for (const QStringList &l : linhas) {
        const int r = t.appendRow();
        for (int i = 0; i < l.size(); ++i)
            t.setValue(r, i, l[i]);
    }
    const QString path = dir.path() + u"/ESP.XML"_s;
    t.save(path);
    return path;
}

} // namespace

TEST(BuscaCodigoTabdef, ReducaoAoCodigoMaisProximo)
{
    QTemporaryDir dir;
    struct Caso {
        const char *nome;
        QList<QStringList> tabela;
        const char *codigo;
        const char *esperado;
    };
    const QList<Caso> casos = {
        {"presente", {{u"2013"_s, u"33903999"_s, u"1"_s}}, "3.3.90.39.99", "33903999"},
        {"generalizado aceito", {{u"2013"_s, u"33903900"_s, u"1"_s}}, "33903999", "33903900"},
        {"generalizado de titulo", {{u"2013"_s, u"33903900"_s, u"0"_s}}, "33903999", "33903999"},
        {"nada ate 33000000", {{u"2013"_s, u"32000000"_s, u"1"_s}}, "33903999", "33903999"},
        {"mais distante", {{u"2013"_s, u"33000000"_s, u"1"_s}}, "33903999", "33000000"},
        {"outro exercicio", {{u"2012"_s, u"33903999"_s, u"1"_s}}, "33903999", "33903999"},
        {"99999900", {{u"2013"_s, u"99999999"_s, u"1"_s}}, "99999900", "99999999"},
        {"curto nao achado", {{u"2013"_s, u"33900000"_s, u"1"_s}}, "339", "339"},
        {"mais de 8 digitos", {{u"2013"_s, u"33903999"_s, u"1"_s}}, "3390399912", "33903999"},
    };
    for (const Caso &c : casos) {
        QTemporaryDir d;
        TabelaParametros t;
        t.carrega(u"ESPDES"_s, tabelaItens(d, c.tabela), false);
        EXPECT_EQ(t.BUSCA_CODIGO_TABDEF(QString::fromLatin1(c.codigo), u"2013"_s).toStdString(), c.esperado) << c.nome;
    }
}

class ChecaPlano : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        DataPacket plano({{u"ANO"_s, u"string"_s, 4, 0, {}}, {u"CODIGO"_s, u"string"_s, 34, 0, {}},
                          {u"TIPO"_s, u"string"_s, 1, 0, {}}, {u"seq"_s, u"i4"_s, 0, 0, {}},
                          {u"foncodigo2"_s, u"string"_s, 4, 0, {}}});
        const QList<QVariantList> linhas = {
            {u"2013"_s, u"111110100"_s, u"1"_s, 10, QVariant()},
            {u"2013"_s, u"111110200"_s, u"1"_s, 20, u"100"_s},
            {u"2013"_s, u"111110200"_s, u"1"_s, 21, u"201"_s},
            {u"2012"_s, u"111110300"_s, u"1"_s, 30, QVariant()},
            {u"2013"_s, u"111110400"_s, u"0"_s, 40, QVariant()},
        };
        for (const QVariantList &l : linhas) {
            const int r = plano.appendRow();
            for (int i = 0; i < l.size(); ++i)
                plano.setValue(r, i, l[i]);
        }
        plano.save(banco->dataFolder + u"PLANO_CONTAS_RJ.XML"_s);
        abre();
        g->st.ArquivoAtual = u"ContaCont.txt"_s;
        g->CARREGA_TABDEF(u"PLANO"_s);
    }
};

TEST_F(ChecaPlano, AchaPelaFonteOuPeloCodigo)
{
    g->CHECA_PLANO(u"1.1.1.1.1.01"_s, u"111110100"_s, u"Banco X"_s, u"001-1234/5"_s, QString());
    EXPECT_EQ(g->st.ContaDigitos, u"1111101"_s);
    EXPECT_EQ(g->st.SeqPlano, u"10"_s);
    EXPECT_EQ(g->st.SeqPlano2, u"10"_s);
    EXPECT_EQ(g->st.ContaCorrenteTCE, u"00112345"_s);
    EXPECT_EQ(g->st.DescricaoCorrenteTCE, u"Banco X"_s);

    g->CHECA_PLANO(u"1"_s, u"111110200"_s, QString(), QString(), u"201"_s);
    EXPECT_EQ(g->st.SeqPlano, u"21"_s);
    g->CHECA_PLANO(u"1"_s, u"111110200"_s, QString(), QString(), u"999"_s);
    EXPECT_EQ(g->st.SeqPlano, u"20"_s);  // no row of that source: the code's first row
    EXPECT_TRUE(g->log().vazio());
}

TEST_F(ChecaPlano, OutroExercicioEOutroTipoSaoInvisiveis)
{
    for (const QString &codigo : {u"111110300"_s, u"111110400"_s, u"111110999"_s}) {
        g->CHECA_PLANO(u"123"_s, codigo, u"D"_s, u"T"_s, QString());
        EXPECT_EQ(g->st.ContaDigitos, u"123"_s);
        EXPECT_TRUE(g->st.SeqPlano.isEmpty()) << codigo.toStdString();
        EXPECT_TRUE(g->st.ContaCorrenteTCE.isEmpty());
    }
    EXPECT_TRUE(g->log().vazio());
}

TEST_F(ChecaPlano, CodigoSemDigitosERegistradoComoVazio)
{
    g->st.StatusArquivo = u"1"_s;
    g->CHECA_PLANO(u"123"_s, u" .-. "_s, u"D"_s, u"T"_s, QString());
    g->CHECA_PLANO(u"456"_s, QString(), u"D"_s, u"T"_s, QString());
    EXPECT_TRUE(g->st.ContaDigitos.isEmpty());
    EXPECT_EQ(g->st.StatusArquivo, u"2"_s);
    ASSERT_EQ(g->log().erros().size(), 1);
    const ErroRegistrado &e = g->log().erros()[0];
    EXPECT_EQ(e.SEQ, 3);
    EXPECT_EQ(e.ID, u"VAZIO"_s);
    EXPECT_EQ(e.ERRO, u"Código do Plano não foi Parametrizado, Verifique! "_s);
    EXPECT_EQ(e.SOLUCAO, u"Menu Relacionamento > Plano de Contas"_s);
}

TEST(LogErros, UmaLinhaPorArquivoChaveETextoSemDiferencaDeCaixa)
{
    LogErros log;
    EXPECT_TRUE(log.adiciona(26, false, u"Empenho.txt"_s, u"10"_s, u"CPF INVALIDO"_s, u"x"_s));
    EXPECT_FALSE(log.adiciona(26, false, u"EMPENHO.TXT"_s, u"10"_s, u"cpf invalido"_s, u"y"_s));
    EXPECT_TRUE(log.adiciona(26, false, u"Empenho.txt"_s, u"11"_s, u"CPF INVALIDO"_s, u"x"_s));
    EXPECT_TRUE(log.adiciona(26, true, u"LiqEmp.txt"_s, u"10"_s, u"CPF INVALIDO"_s, QString(300, u's')));
    ASSERT_EQ(log.erros().size(), 3);
    EXPECT_EQ(log.erros()[2].STATUS, u"A"_s);
    EXPECT_EQ(log.erros()[2].CORRIGIR().size(), 250);

    QTemporaryDir dir;
    log.salva(dir.path() + u"/LOG_ERROS.XML"_s);
    const LogErros lido = LogErros::carrega(dir.path() + u"/LOG_ERROS.XML"_s);
    ASSERT_EQ(lido.erros().size(), 3);
    EXPECT_EQ(lido.erros()[2].SOLUCAO.size(), 300);
    EXPECT_EQ(lido.erros()[2].STATUS, u"A"_s);
}

TEST_F(ChecaPlano, AvisoValeSoParaOProximoRegistro)
{
    g->st.ErroEhAviso = true;
    g->ESCREVE_ERRO(1, u"A"_s, u"aviso"_s, u"s"_s);
    g->ESCREVE_ERRO(1, u"B"_s, u"erro"_s, u"s"_s);
    ASSERT_EQ(g->log().erros().size(), 2);
    EXPECT_EQ(g->log().erros()[0].STATUS, u"A"_s);
    EXPECT_EQ(g->log().erros()[1].STATUS, u"E"_s);
    EXPECT_TRUE(g->st.HouveErro);
    EXPECT_FALSE(g->st.ErroEhAviso);
}
