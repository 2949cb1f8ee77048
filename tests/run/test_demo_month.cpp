// The demo exercise generated month by month through the same run as the window and the command
// line: every file the writers produce passes the layout table without a blocking finding (so the
// table and the writers cannot drift apart), and each run is archived and compared with the
// previous run of its month.
#include "app/database.h"
#include "app/settings.h"
#include "recording_prompter.h"
#include "test_db.h"
#include "run/month_run.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class MesDemonstracao : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = std::make_unique<TestDb>(true);
        banco->copiaTabdef();
        dm = std::make_unique<Tdm>(prompter);
        ASSERT_TRUE(dm->conectar());
    }

    // Generates month `mes` of entity 1 with every file ticked, as `sigfis gerar --arquivos todos`.
    ConferenciaExecucao gera(int mes, GeradorSigfis::Resultado esperado = GeradorSigfis::Resultado::ComErros)
    {
        const QString pasta = banco->root + u"saida%1/"_s.arg(mes);
        QDir().mkpath(pasta);
        GeradorSigfis g(*dm, prompter);
        g.FormShow();
        g.entradas.cboMes = mes - 1;
        g.entradas.edEmpresa = u"1"_s;
        EXPECT_TRUE(g.edEmpresaExit());
        g.entradas.edCaminho = pasta;
        g.entradas.CheckTXT.marcarDesmarcarTodos(true);
        const GeradorSigfis::Resultado r = g.executa();
        EXPECT_EQ(r, esperado);
        gravados = arquivosGravados(g);
        return confereExecucao(g, r, ArquivoDeExecucoes(ArquivoDeExecucoes::raizPadrao()));
    }

    std::unique_ptr<TestDb> banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
    QStringList gravados;
};

} // namespace

TEST_F(MesDemonstracao, ArquivosGeradosPassamPelosLeiautes)
{
    const ConferenciaExecucao c = gera(3);
    // Every file with records the writers fill is produced by the demo month and has a layout.
    ASSERT_EQ(gravados.size(), 43) << gravados.join(u' ').toStdString();
    for (const QString &a : gravados)
        EXPECT_NE(layoutDoArquivo(a), nullptr) << a.toStdString();
    EXPECT_TRUE(c.validacao.falha.isEmpty());
    EXPECT_EQ(c.validacao.arquivos.size(), 43);
    EXPECT_EQ(c.validacao.impeditivos(), 0);
    EXPECT_EQ(c.validacao.unidadeGestora, u"4521"_s);
    EXPECT_EQ(c.validacao.competencia, u"201303"_s);
    // Two alerts: the creditor whose CNPJ the demo registers wrong (the run logs it too), and a
    // payment of a commitment issued in February, a month not archived here.
    QString lista;
    for (const Achado &x : c.validacao.achados)
        lista += x.regra + u' ' + x.arquivo + u' ' + QString::number(x.linha) + u' ' + x.mensagem + u'\n';
    ASSERT_EQ(c.validacao.achados.size(), 2) << lista.toStdString();
    const Achado &d = c.validacao.achados[0];
    EXPECT_EQ(d.regra, u"REG-DOCUMENTO"_s);
    EXPECT_EQ(d.arquivo, u"Empenho.txt"_s);
    EXPECT_EQ(d.nivel, Nivel::Alerta);
    EXPECT_EQ(d.mensagem, u"Campo 18 (documento do credor, posições 442 a 455): \"32568112000131\" não é um CPF nem um CNPJ "
                          "válido. Corrija o cadastro de origem (CPF com 11 dígitos, CNPJ com 14) e gere de novo."_s);
    const Achado &a = c.validacao.achados[1];
    EXPECT_EQ(a.regra, u"VINCULO-EMPENHO"_s);
    EXPECT_EQ(a.arquivo, u"PagEmp.txt"_s);
    EXPECT_EQ(a.nivel, Nivel::Alerta);
    EXPECT_EQ(a.referencia, u"45"_s);
}

TEST_F(MesDemonstracao, HistoricoDeGeracoesEComparacao)
{
    const QString raiz = banco->dataFolder + u"HISTORICO_SIGFIS/"_s;
    EXPECT_EQ(ArquivoDeExecucoes::raizPadrao(), raiz);

    const ConferenciaExecucao fev = gera(2);
    ASSERT_FALSE(fev.pastaArquivada.isEmpty()) << fev.avisos.join(u' ').toStdString();
    EXPECT_FALSE(fev.comparacao.has_value());
    EXPECT_TRUE(fev.pastaArquivada.startsWith(raiz + u"ENT1/201302/"_s));

    // With February archived, the payment of its commitment 45 in March finds its commitment; the
    // creditor's wrong CNPJ is left.
    const ConferenciaExecucao mar1 = gera(3);
    ASSERT_EQ(mar1.validacao.achados.size(), 1);
    EXPECT_EQ(mar1.validacao.achados[0].regra, u"REG-DOCUMENTO"_s);
    const Manifesto &m = mar1.manifesto;
    EXPECT_EQ(m.entidade, u"1"_s);
    EXPECT_EQ(m.unidadeGestora, u"4521"_s);
    EXPECT_EQ(m.competencia(), u"201303"_s);
    EXPECT_EQ(m.resultado, u"ComErros"_s);
    EXPECT_EQ(m.usuario, usuarioDoSistema());
    EXPECT_EQ(m.parametros[u"COD_ENT"_s].toString(), u"1"_s);
    EXPECT_TRUE(m.arquivosEscolhidos.contains(u"EMPENHO.TXT"_s));
    EXPECT_EQ(m.erros.size(), 12);
    ASSERT_EQ(m.arquivos.size(), 43);
    // Each archived copy is the file the run wrote, with its hash.
    for (const ArquivoManifesto &a : m.arquivos) {
        const QByteArray original = leArquivo(m.pastaOrigem + a.nome);
        EXPECT_EQ(leArquivo(mar1.pastaArquivada + a.nome), original) << a.nome.toStdString();
        EXPECT_EQ(a.sha256, QString::fromLatin1(QCryptographicHash::hash(original, QCryptographicHash::Sha256).toHex()));
    }
    EXPECT_TRUE(QFile::exists(mar1.pastaArquivada + u"MANIFESTO.JSON"_s));
    EXPECT_TRUE(QFile::exists(mar1.pastaArquivada + u"LOG_ERROS.XML"_s));

    // The same month again, nothing changed: every error (12 logged, 1 finding) is still open, no
    // file changed.
    const ConferenciaExecucao mar2 = gera(3);
    ASSERT_TRUE(mar2.comparacao.has_value());
    EXPECT_EQ(mar2.comparacao->anterior, mar1.manifesto.id);
    EXPECT_TRUE(mar2.comparacao->novos.isEmpty());
    EXPECT_TRUE(mar2.comparacao->corrigidos.isEmpty());
    EXPECT_EQ(mar2.comparacao->pendentes.size(), 13);
    EXPECT_TRUE(mar2.comparacao->alterados.isEmpty());

    // The supplier's document is corrected in the suite: its errors are fixed, its files changed.
    banco->exec(u"UPDATE DESFOR SET INSMF = '29138369000147' WHERE CODIF = 10"_s);
    const ConferenciaExecucao mar3 = gera(3);
    ASSERT_TRUE(mar3.comparacao.has_value());
    EXPECT_EQ(mar3.comparacao->anterior, mar2.manifesto.id);
    EXPECT_TRUE(mar3.comparacao->novos.isEmpty()) << mar3.comparacao->texto().toStdString();
    EXPECT_TRUE(mar3.comparacao->corrigidos.contains(u"Empenho.txt: CPF/CNPJ INVALIDO (COD. 10) [chave 10]"_s))
        << mar3.comparacao->texto().toStdString();
    EXPECT_TRUE(mar3.comparacao->corrigidos.contains(u"PartLic.txt: CPF/CNPJ INVALIDO (COD. 10) [chave 10]"_s));
    EXPECT_EQ(mar3.comparacao->pendentes.size() + mar3.comparacao->corrigidos.size(), 13);
    EXPECT_TRUE(mar3.comparacao->alterados.contains(u"Empenho.txt"_s));
    EXPECT_FALSE(mar3.comparacao->alterados.contains(u"Orgao.txt"_s));
    EXPECT_TRUE(mar3.comparacao->incluidos.isEmpty());
    EXPECT_TRUE(mar3.comparacao->excluidos.isEmpty());

    // The archive lists the runs oldest first, by entity and month.
    const ArquivoDeExecucoes arq(raiz);
    QStringList ids;
    for (const Manifesto &x : arq.execucoes())
        ids << x.id;
    EXPECT_EQ(ids, (QStringList{fev.manifesto.id, mar1.manifesto.id, mar2.manifesto.id, mar3.manifesto.id}));
    EXPECT_EQ(arq.execucoes(u"1"_s, 2).size(), 1);
    EXPECT_EQ(arq.execucoes(u"2"_s).size(), 0);

    // The history of earlier months for the link checks: January is missing.
    HistoricoVinculos h = arq.historico(u"4521"_s, u"201303"_s);
    EXPECT_FALSE(h.completo);
    EXPECT_EQ(h.descricao, u"meses arquivados: 02; sem geração completa arquivada: 01"_s);
    EXPECT_TRUE(h.empenhos.contains(u"45"_s));
    gera(1);
    h = arq.historico(u"4521"_s, u"201303"_s);
    EXPECT_TRUE(h.completo);
    EXPECT_EQ(h.descricao, u"meses arquivados: 01, 02"_s);
}
