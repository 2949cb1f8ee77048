// The command line as the accountant runs it, on the demo exercise: batch generation over entities
// and months with one summary each and the worst outcome as exit status; validar, historico and
// pacote with their exit statuses; the control-totals PDF kept with each archived run.
#include "test_db.h"
#include "validation/run_archive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <csignal>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Saida {
    int codigo = -1;
    QString out, err;
};

class LinhaDeComando : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = std::make_unique<TestDb>(true);
        banco->copiaTabdef();
        pasta = banco->root + u"lote"_s;
        QDir().mkpath(pasta);
    }

    Saida sigfis(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QORM_HOME"_s, banco->programFolder);
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(SIGFIS_CLI), args);
        EXPECT_TRUE(p.waitForFinished(180000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    std::unique_ptr<TestDb> banco;
    QString pasta;
};

// The court files found under `pasta`, at any depth.
QStringList arquivosTxt(const QString &pasta)
{
    QStringList r;
    QDirIterator it(pasta, {u"*.txt"_s, u"*.TXT"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        r << it.next();
    return r;
}

QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

TEST_F(LinhaDeComando, LoteDeEntidadesEMesesTemOPiorResultado)
{
    // Entity 99 does not exist: its runs cannot start (2); entity 1 writes ORGAO.TXT without errors (0).
    Saida s = sigfis({u"gerar"_s, u"--entidade"_s, u"1,99"_s, u"--mes"_s, u"3"_s, u"--arquivos"_s, u"ORGAO.TXT"_s,
                      u"--pasta"_s, pasta});
    EXPECT_EQ(s.codigo, 2) << s.out.toStdString() << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(u"=== Entidade 1 - 03/2013 ==="_s));
    EXPECT_TRUE(s.out.contains(u"=== Entidade 99 - 03/2013 ==="_s));
    EXPECT_TRUE(s.out.contains(u"[0] Entidade 1 - 03/2013: 1 arquivo(s), 0 erro(s) no log; Validação: 0 impeditivo(s), 0 alerta(s)."_s))
        << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(u"[2] Entidade 99 - 03/2013: Entidade não encontrada: 99"_s)) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(u"Situação final: 2"_s));
    EXPECT_TRUE(QFile::exists(pasta + u"/1_201303/Orgao.txt"_s));

    // Two months of every file: the demo logs court-rule errors in both (1 each, 1 in the end).
    s = sigfis({u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"2-3"_s, u"--arquivos"_s, u"todos"_s, u"--pasta"_s, pasta});
    EXPECT_EQ(s.codigo, 1) << s.out.toStdString() << s.err.toStdString();
    EXPECT_EQ(s.out.count(u"\n[1] Entidade 1 - 0"_s), 2) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(u"Situação final: 1"_s));
    EXPECT_TRUE(QFile::exists(pasta + u"/1_201302/Empenho.txt"_s));
    EXPECT_TRUE(QFile::exists(pasta + u"/1_201303/Empenho.txt"_s));

    // Each run is archived with its control-totals report.
    const ArquivoDeExecucoes arq(banco->dataFolder + u"HISTORICO_SIGFIS/"_s);
    const QVector<Manifesto> runs = arq.execucoes(u"1"_s, 3);
    ASSERT_EQ(runs.size(), 2);
    EXPECT_EQ(runs[1].relatorio, u"TOTAIS_CONTROLE.PDF"_s);
    const QString pdf = textoDoPdf(arq.pastaDa(runs[1]) + runs[1].relatorio);
    for (const QString &t : {u"TOTAIS DE CONTROLE - S I G F I S"_s, u"Competência: 03/2013"_s,
                             u"Empenho.txt 15 valor: 468.780,00"_s, u"LiqEmp.txt 15 valor liquidado: 271.080,00"_s,
                             u"62 3.200,00 700,00 2.500,00 2.500,00"_s, u"Validação: 0 impeditivo(s), 1 alerta(s)."_s})
        EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();

    // The history lists them; a run is compared with the previous one of its month.
    s = sigfis({u"historico"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"3"_s});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_TRUE(s.out.contains(runs[0].id) && s.out.contains(runs[1].id)) << s.out.toStdString();
    EXPECT_FALSE(s.out.contains(u"02/2013"_s));
    s = sigfis({u"historico"_s, u"--comparar"_s, runs[1].id});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_TRUE(s.out.startsWith(u"Comparação com a execução anterior do mês ("_s + runs[0].id + u" → "_s + runs[1].id + u")"_s))
        << s.out.toStdString();
    // The ORGAO-only run had none: 12 logged and the creditor's wrong CNPJ found by the validator.
    EXPECT_TRUE(s.out.contains(u"Erros novos (13)"_s)) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(u"Arquivos novos (42)"_s));
    EXPECT_EQ(sigfis({u"historico"_s, u"--comparar"_s, u"20000101-000000"_s}).codigo, 2);

    EXPECT_EQ(sigfis({u"gerar"_s, u"--mes"_s, u"13"_s}).codigo, 2);
    EXPECT_EQ(sigfis({u"gerar"_s, u"--mes"_s, u"3-1"_s}).codigo, 2);
}

TEST_F(LinhaDeComando, ValidarEEmpacotar)
{
    const Saida g = sigfis({u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"3"_s, u"--arquivos"_s, u"todos"_s,
                            u"--pasta"_s, pasta});
    ASSERT_EQ(g.codigo, 1) << g.err.toStdString();
    const QString mes = pasta + u'/';

    Saida s = sigfis({u"validar"_s, mes});
    EXPECT_EQ(s.codigo, 0) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(u"Arquivos verificados: 43   Unidade gestora: 4521   Competência: 03/2013"_s)) << s.out.toStdString();
    // February is not archived; the demo registers a creditor's CNPJ wrong.
    EXPECT_TRUE(s.out.contains(u"Impeditivos: 0   Alertas: 2"_s)) << s.out.toStdString();

    s = sigfis({u"pacote"_s, mes});
    EXPECT_EQ(s.codigo, 0) << s.out.toStdString() << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(u"Pacote gerado: "_s + QDir(mes).filePath(u"SIGFIS_4521_201303.zip"_s)));
    QProcess unzip;
    unzip.start(u"unzip"_s, {u"-t"_s, mes + u"SIGFIS_4521_201303.zip"_s});
    unzip.waitForFinished(60000);
    EXPECT_EQ(unzip.exitCode(), 0);
    QFile::remove(mes + u"SIGFIS_4521_201303.zip"_s);

    // A line cut short blocks both.
    QFile f(mes + u"LiqEmp.txt"_s);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("0123 curta\r\n");
    f.close();
    s = sigfis({u"validar"_s, mes});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.out.contains(u"LIN-LARGURA          LiqEmp.txt           16     11  impeditivo A linha tem 10 caracteres; o leiaute de LIQEMP.TXT tem 66."_s))
        << s.out.toStdString();
    s = sigfis({u"pacote"_s, mes});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(u"Pacote não gerado: a validação encontrou 1 erro(s) impeditivo(s)"_s)) << s.err.toStdString();
    EXPECT_FALSE(QFile::exists(mes + u"SIGFIS_4521_201303.zip"_s));

    s = sigfis({u"validar"_s, pasta + u"/nao_existe"_s});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.contains(u"Pasta não encontrada: "_s + pasta + u"/nao_existe"_s));
}

// Ctrl-C (or SIGTERM) during a batch: the run stops at a record boundary, removes the file it was
// writing, says the set is incomplete and ends with 128 + the signal; the later months are not run.
TEST_F(LinhaDeComando, InterrupcaoParaALoteComSuaSituacao)
{
    struct Caso {
        int sinal;
        int codigo;
    };
    for (const Caso c : {Caso{SIGINT, 130}, Caso{SIGTERM, 143}}) {
        SCOPED_TRACE(c.sinal);
        const QString lote = pasta + u"/sinal"_s + QString::number(c.sinal);
        QDir().mkpath(lote);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QORM_HOME"_s, banco->programFolder);
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(SIGFIS_CLI), {u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"1-12"_s,
                                                u"--arquivos"_s, u"todos"_s, u"--pasta"_s, lote});
        ASSERT_TRUE(p.waitForStarted());
        // Once the first court file exists the run is under way.
        while (arquivosTxt(lote).isEmpty() && p.state() == QProcess::Running)
            p.waitForFinished(10);
        ASSERT_EQ(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), c.sinal);
        ASSERT_TRUE(p.waitForFinished(180000));
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), c.codigo) << out.toStdString() << err.toStdString();
        EXPECT_TRUE(err.contains(u"Operação Cancelada!!"_s)) << err.toStdString();
        EXPECT_TRUE(err.contains(u"não formam um conjunto completo"_s)) << err.toStdString();
        EXPECT_TRUE(out.contains(u": cancelada."_s)) << out.toStdString();
        EXPECT_TRUE(out.contains(u"Situação final: "_s + QString::number(c.codigo))) << out.toStdString();
        EXPECT_FALSE(QDir(lote + u"/1_201312"_s).exists());
        EXPECT_FALSE(out.contains(u"Sendo Preenchido"_s)) << out.toStdString();
        // Every file left holds whole records only: lines of one width, each ended by CR LF.
        for (const QString &f : arquivosTxt(lote)) {
            const QByteArray b = leArquivo(f);
            ASSERT_TRUE(b.endsWith("\r\n")) << f.toStdString();
            QList<QByteArray> linhas = b.split('\n');
            linhas.removeLast();
            for (const QByteArray &l : linhas)
                EXPECT_EQ(l.size(), linhas.first().size()) << f.toStdString();
        }
    }
}

// Without FIREBIRD_LOCK the embedded engine keeps its lock files in a folder of the user's own
// (here under XDG_RUNTIME_DIR); a folder the user set is kept.
TEST_F(LinhaDeComando, PastaDeTravasDoFirebirdDoUsuario)
{
    const QString runtime = banco->root + u"runtime"_s;
    const QString propria = banco->root + u"travas"_s;
    QDir().mkpath(runtime);
    QDir().mkpath(propria);
    for (const bool definida : {false, true}) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QORM_HOME"_s, banco->programFolder);
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
        env.remove(u"FIREBIRD_LOCK"_s);
        if (definida)
            env.insert(u"FIREBIRD_LOCK"_s, propria);
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(SIGFIS_CLI), {u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"3"_s,
                                                u"--arquivos"_s, u"ORGAO.TXT"_s, u"--pasta"_s, pasta});
        ASSERT_TRUE(p.waitForFinished(180000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const QString usada = definida ? propria : runtime + u"/sigfis-firebird"_s;
        EXPECT_FALSE(QDir(usada).entryList(QDir::Files).isEmpty()) << usada.toStdString();
        if (!definida) {
            EXPECT_EQ(QFile::permissions(usada) & 0x0077, QFileDevice::Permissions());
            EXPECT_TRUE(QFile::permissions(usada).testFlag(QFileDevice::WriteOwner));
        }
    }
}
