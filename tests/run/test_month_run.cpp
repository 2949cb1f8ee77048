// The month's run as one object on the demo exercise: the manifest it leaves in its folder, a
// folder typed without its separator, a folder of another month refused with every file, the
// database and the archive left byte-identical, partial runs archived as such and never taken as
// the month's reference, an empty choice refused, and a cancel that comes after the last file.
#include "app/database.h"
#include "generation/output_paths.h"
#include "recording_prompter.h"
#include "run/folder_manifest.h"
#include "run/month_run.h"
#include "test_db.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// SHA-256 of every file under the folders, by path.
QMap<QString, QByteArray> hashes(const QStringList &pastas)
{
    QMap<QString, QByteArray> r;
    for (const QString &p : pastas) {
        QDirIterator it(p, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            r.insert(f, QCryptographicHash::hash(leArquivo(f), QCryptographicHash::Sha256));
        }
    }
    return r;
}

// Cancels the run when the file named ends (its row turns to "1" or "2").
class CancelaAoFimDe : public GeracaoObserver {
public:
    explicit CancelaAoFimDe(QString arquivo) : m_arquivo(std::move(arquivo)) {}
    GeradorSigfis *g = nullptr;
    void linhaAlterada(int, const LinhaArquivo &l) override
    {
        if (l.arquivo.compare(m_arquivo, Qt::CaseInsensitive) == 0 && (l.estado == u"1" || l.estado == u"2"))
            g->cancela();
    }

private:
    QString m_arquivo;
};

class ExecucaoMensal : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = std::make_unique<TestDb>(true);
        banco->copiaTabdef();
        dm = std::make_unique<Tdm>(prompter);
        ASSERT_TRUE(dm->conectar());
    }

    // Month `mes` of entity 1 into `pasta`, only the files given (all when empty).
    ResultadoDoMes gera(int mes, const QString &pasta, const QStringList &arquivos = {}, GeracaoObserver *obs = nullptr)
    {
        ExecucaoDoMes e(*dm, prompter, obs);
        if (auto *c = dynamic_cast<CancelaAoFimDe *>(obs))
            c->g = &e.gerador();
        GeradorSigfis &g = e.gerador();
        g.FormShow();
        g.entradas.cboMes = mes - 1;
        g.entradas.edEmpresa = u"1"_s;
        EXPECT_TRUE(g.edEmpresaExit());
        g.entradas.edCaminho = pasta;
        g.entradas.CheckTXT.marcarDesmarcarTodos(true);
        if (!arquivos.isEmpty())
            g.entradas.CheckTXT.escolheSomente(arquivos);
        ResultadoDoMes r = e.executa();
        pastaUsada = g.entradas.edCaminho;
        return r;
    }

    std::unique_ptr<TestDb> banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
    QString pastaUsada;
};

} // namespace

TEST_F(ExecucaoMensal, ManifestoDaPastaEReferenciaDoMes)
{
    const QString pasta = banco->root + u"marco/"_s;
    QDir().mkpath(pasta);
    const ResultadoDoMes r = gera(3, pasta);
    ASSERT_EQ(r.resultado, GeradorSigfis::Resultado::ComErros);
    ASSERT_TRUE(r.conferencia.has_value());
    EXPECT_EQ(r.codigoSaida(), 1);
    EXPECT_FALSE(r.execucao.isEmpty());
    QString defeito;
    const std::optional<Manifesto> m = leManifestoDaPasta(pasta, &defeito);
    ASSERT_TRUE(m.has_value()) << defeito.toStdString();
    EXPECT_EQ(m->execucao, r.execucao);
    EXPECT_EQ(m->id, r.conferencia->manifesto.id);  // the archive's id of the run
    EXPECT_EQ(m->entidade, u"1"_s);
    EXPECT_EQ(m->unidadeGestora, u"4521"_s);
    EXPECT_EQ(m->competencia(), u"201303"_s);
    EXPECT_EQ(m->resultado, u"ComErros"_s);
    EXPECT_TRUE(m->referencia());
    EXPECT_EQ(m->arquivos.size(), 43);
    const IdentidadePasta id = identificaPasta(pasta, {}, {}, {}, {});
    EXPECT_TRUE(id.problemas.isEmpty()) << id.problemas.join(u'\n').toStdString();
    EXPECT_EQ(id.origem, IdentidadePasta::Origem::Manifesto);

    // A partial rerun of the month: archived as such, not compared, and the folder is now mixed.
    const ResultadoDoMes parcial = gera(3, pasta, {u"ORGAO.TXT"_s});
    ASSERT_TRUE(parcial.conferencia.has_value());
    EXPECT_FALSE(parcial.conferencia->manifesto.referencia());
    EXPECT_FALSE(parcial.conferencia->comparacao.has_value());
    EXPECT_EQ(parcial.conferencia->semComparacao(),
              u"Execução parcial (só os arquivos escolhidos): arquivada como tal, não é a referência do mês e não é comparada."_s);
    const ArquivoDeExecucoes arq(raizDoHistorico());
    EXPECT_EQ(arq.execucoes(u"1"_s, 3).size(), 2);
    const IdentidadePasta mista = identificaPasta(pasta, {}, {}, {}, {});
    EXPECT_EQ(mista.problemas.size(), 2) << mista.problemas.join(u'\n').toStdString();  // partial, other run's files

    // The next complete run of March is compared with the first one, never with the partial one.
    const ResultadoDoMes outra = gera(3, pasta);
    ASSERT_TRUE(outra.conferencia && outra.conferencia->comparacao);
    EXPECT_EQ(outra.conferencia->comparacao->anterior, r.conferencia->manifesto.id);
    EXPECT_TRUE(outra.conferencia->comparacao->corrigidos.isEmpty());
    EXPECT_TRUE(identificaPasta(pasta, {}, {}, {}, {}).problemas.isEmpty());
}

TEST_F(ExecucaoMensal, PartialRunIsNeverTheMonthsHistory)
{
    const QString fev = banco->root + u"fev/"_s;
    QDir().mkpath(fev);
    // February generated without EMPENHO.TXT: the link check of March must not take it as sent.
    const ResultadoDoMes parcial = gera(2, fev, {u"ORGAO.TXT"_s, u"LIQEMP.TXT"_s});
    ASSERT_TRUE(parcial.conferencia.has_value());
    const HistoricoVinculos h = ArquivoDeExecucoes(raizDoHistorico()).historico(u"4521"_s, u"201303"_s);
    EXPECT_FALSE(h.completo);
    EXPECT_EQ(h.descricao, u"sem geração completa arquivada: 01, 02"_s);
}

TEST_F(ExecucaoMensal, PastaSemSeparadorRecebeOsArquivosDentroDela)
{
    const QString pasta = banco->root + u"abril"_s;  // typed without "/"
    QDir().mkpath(pasta);
    const ResultadoDoMes r = gera(3, pasta, {u"ORGAO.TXT"_s, u"EMPENHO.TXT"_s});
    ASSERT_EQ(r.resultado, GeradorSigfis::Resultado::ComErros);
    EXPECT_EQ(pastaUsada, QDir::toNativeSeparators(pasta) + QDir::separator());
    EXPECT_TRUE(QFile::exists(pasta + u"/Orgao.txt"_s));
    EXPECT_TRUE(QFile::exists(pasta + u"/Empenho.txt"_s));
    EXPECT_FALSE(QFile::exists(banco->root + u"abrilOrgao.txt"_s));
    EXPECT_FALSE(QFile::exists(banco->root + u"abrilEmpenho.txt"_s));
    ASSERT_TRUE(r.conferencia.has_value());
    EXPECT_EQ(r.conferencia->validacao.arquivos.size(), 2);
    EXPECT_FALSE(r.conferencia->pastaArquivada.isEmpty());
}

TEST_F(ExecucaoMensal, PastaDeOutroMesEhRecusadaSemTocarEmNada)
{
    const QString pasta = banco->root + u"fev/"_s;
    QDir().mkpath(pasta);
    ASSERT_TRUE(gera(2, pasta, {u"ORGAO.TXT"_s, u"EMPENHO.TXT"_s}).conferencia.has_value());
    // The database's pages change with every transaction, reads included: it is watched by the path
    // rule's own tests and here by still answering.
    const QStringList vigiadas = {pasta, raizDoHistorico(), banco->dataFolder};
    QMap<QString, QByteArray> antes = hashes(vigiadas);
    antes.remove(banco->dbPath);
    prompter.shown.clear();

    const ResultadoDoMes r = gera(3, pasta, {u"ORGAO.TXT"_s, u"UNIDORCA.TXT"_s});
    EXPECT_EQ(r.resultado, GeradorSigfis::Resultado::EntradaInvalida);
    EXPECT_EQ(r.codigoSaida(), 2);
    ASSERT_FALSE(prompter.shown.isEmpty());
    EXPECT_TRUE(prompter.shown.last().text.startsWith(u"A pasta "_s + pastaUsada
                                                          + u" guarda os arquivos da entidade 1, unidade gestora 4521, competência 02/2013"_s))
        << prompter.shown.last().text.toStdString();
    QMap<QString, QByteArray> depois = hashes(vigiadas);
    depois.remove(banco->dbPath);
    EXPECT_EQ(depois, antes);
    EXPECT_EQ(dm->abre({u"select count(*) from TABEMPRESA"_s, {}}).rowCount(), 1);
}

TEST_F(ExecucaoMensal, EscolhaVaziaEhRecusada)
{
    const QString pasta = banco->root + u"vazia/"_s;
    QDir().mkpath(pasta);
    ExecucaoDoMes e(*dm, prompter);
    GeradorSigfis &g = e.gerador();
    g.FormShow();
    g.entradas.cboMes = 2;
    g.entradas.edEmpresa = u"1"_s;
    ASSERT_TRUE(g.edEmpresaExit());
    g.entradas.edCaminho = pasta;
    g.entradas.CheckTXT.marcarDesmarcarTodos(false);
    const ResultadoDoMes r = e.executa();
    EXPECT_EQ(r.resultado, GeradorSigfis::Resultado::EntradaInvalida);
    EXPECT_EQ(r.codigoSaida(), 2);
    EXPECT_FALSE(r.conferencia.has_value());
    EXPECT_EQ(prompter.shown.last().text,
              u"Nenhum arquivo foi escolhido para gerar: marque ao menos um em \"Escolha os TXTs\"."_s);
    EXPECT_TRUE(QDir(pasta).isEmpty());
    EXPECT_TRUE(ArquivoDeExecucoes(raizDoHistorico()).execucoes().isEmpty());
}

TEST_F(ExecucaoMensal, CancelamentoDepoisDoUltimoArquivoChegaTarde)
{
    const QString pasta = banco->root + u"tarde/"_s;
    QDir().mkpath(pasta);
    CancelaAoFimDe ultimo(u"EMPENHO.TXT"_s);
    const ResultadoDoMes r = gera(3, pasta, {u"ORGAO.TXT"_s, u"EMPENHO.TXT"_s}, &ultimo);
    EXPECT_EQ(r.resultado, GeradorSigfis::Resultado::ComErros);
    EXPECT_TRUE(r.cancelamentoTardio);
    ASSERT_TRUE(r.conferencia.has_value());
    EXPECT_FALSE(r.conferencia->pastaArquivada.isEmpty());

    // A cancel at the end of the first file stops the run before the second: the folder says so.
    const QString outra = banco->root + u"cedo/"_s;
    QDir().mkpath(outra);
    CancelaAoFimDe primeiro(u"ORGAO.TXT"_s);
    const ResultadoDoMes c = gera(3, outra, {u"ORGAO.TXT"_s, u"EMPENHO.TXT"_s}, &primeiro);
    EXPECT_EQ(c.resultado, GeradorSigfis::Resultado::Cancelada);
    EXPECT_EQ(c.codigoSaida(), -1);
    EXPECT_FALSE(c.conferencia.has_value());
    EXPECT_FALSE(QFile::exists(outra + u"Empenho.txt"_s));
    const std::optional<Manifesto> m = leManifestoDaPasta(outra);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->resultado, u"Cancelada"_s);
    const IdentidadePasta id = identificaPasta(outra, {}, {}, {}, {});
    ASSERT_FALSE(id.problemas.isEmpty());
    EXPECT_TRUE(id.problemas[0].contains(u"foi cancelada"_s));
}
