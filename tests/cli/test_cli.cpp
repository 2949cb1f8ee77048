// The command line as the accountant runs it, on the demo exercise: batch generation over entities
// and months with one summary each and the worst outcome as exit status; validar, historico and
// pacote with their exit statuses; the control-totals PDF kept with each archived run.
#include "test_db.h"
#include "run/run_archive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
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
    // The ORGAO-only run is partial: archived as such, it is neither compared nor compared with.
    s = sigfis({u"historico"_s, u"--comparar"_s, runs[1].id});
    EXPECT_EQ(s.codigo, 0);
    EXPECT_EQ(s.out, u"A geração "_s + runs[1].id + u" é a primeira completa arquivada da entidade 1 em 03/2013: não há "
                                                      "anterior para comparar.\n"_s);
    s = sigfis({u"historico"_s, u"--comparar"_s, runs[0].id});
    EXPECT_EQ(s.out, u"A geração "_s + runs[0].id + u" não é completa (Sucesso, só os arquivos escolhidos): não é comparada.\n"_s);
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
    // The line added by hand also makes the file another than the run wrote.
    s = sigfis({u"pacote"_s, mes});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(u"a validação encontrou 1 erro(s) impeditivo(s)"_s)) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(u"Arquivos alterados depois da geração "_s)) << s.err.toStdString();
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
        // The stopped month's folder says so: validar and pacote refuse it.
        QString parado;
        for (const QString &m : QDir(lote).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (leArquivo(lote + u'/' + m + u"/MANIFESTO.JSON"_s).contains("\"Cancelada\""))
                parado = lote + u'/' + m + u'/';
        ASSERT_FALSE(parado.isEmpty());
        const Saida v = sigfis({u"validar"_s, parado});
        EXPECT_NE(v.codigo, 0) << v.out.toStdString() << v.err.toStdString();
        EXPECT_TRUE(v.err.contains(u" foi cancelada: o conjunto de arquivos está incompleto."_s)) << v.err.toStdString();
        EXPECT_NE(sigfis({u"pacote"_s, parado}).codigo, 0);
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

} // namespace

// Hostile paths and options: each is refused with its reason and exit status 2, and the database,
// the archive and the files of every month already written stay byte-identical. The refusals that
// need no database come before it is opened, so even its pages are untouched.
TEST_F(LinhaDeComando, CaminhosHostisNaoTocamEmNada)
{
    const QString marco = pasta + u"/marco/"_s;
    QDir().mkpath(marco);
    const Saida g = sigfis({u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"3"_s, u"--arquivos"_s,
                            u"ORGAO.TXT,EMPENHO.TXT"_s, u"--pasta"_s, marco});
    ASSERT_EQ(g.codigo, 1) << g.out.toStdString() << g.err.toStdString();
    const QString historico = banco->dataFolder + u"HISTORICO_SIGFIS/"_s;
    const QStringList vigiadas = {marco, historico, banco->dataFolder};
    const QByteArray ini = leArquivo(banco->dataFolder + u"TCERJPARAM.INI"_s);

    struct Caso {
        const char *nome;
        QStringList args;
        QString mensagem;    // what the error stream says
        bool abreOBanco;     // the refusal needs the entity or the month: the database is opened
    };
    const QStringList mes3 = {u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"3"_s, u"--arquivos"_s, u"ORGAO.TXT"_s};
    const QVector<Caso> casos = {
        {"log de SQL sobre a base", mes3 + QStringList{u"--log-sql"_s, banco->dbPath, u"--pasta"_s, marco},
         u"Não é possível gravar "_s + banco->dbPath + u": é a base de dados do exercício."_s, false},
        {"log de SQL sobre um arquivo do SIGFIS", mes3 + QStringList{u"--log-sql"_s, marco + u"Empenho.txt"_s, u"--pasta"_s, marco},
         u"Não é possível gravar "_s + marco + u"Empenho.txt: tem o nome de um arquivo do SIGFIS."_s, false},
        {"log de SQL no histórico", mes3 + QStringList{u"--log-sql"_s, historico + u"log.sql"_s, u"--pasta"_s, marco},
         u"fica no histórico das gerações, que só a própria geração grava."_s, false},
        {"PDF sobre a base", {u"anexo"_s, u"--modelo"_s, u"21"_s, u"--mes"_s, u"3"_s, u"--pdf"_s, banco->dbPath},
         u"Não é possível gravar "_s + banco->dbPath + u": é a base de dados do exercício."_s, false},
        {"PDF sobre o arquivo de parâmetros", {u"anexo"_s, u"--modelo"_s, u"21"_s, u"--mes"_s, u"3"_s, u"--pdf"_s,
                                               banco->dataFolder + u"TCERJPARAM.INI"_s},
         u"o arquivo já existe e não é um PDF; escolha outro nome."_s, false},
        {"pasta em branco", mes3 + QStringList{u"--pasta"_s, QString()},
         u"Informe a pasta em --pasta: ela não pode ficar em branco."_s, false},
        {"escolha vazia", {u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"3"_s, u"--arquivos"_s, QString(), u"--pasta"_s, marco},
         u"Nenhum arquivo escolhido em --arquivos"_s, false},
        {"escolha só de vírgulas", {u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"3"_s, u"--arquivos"_s, u" , "_s,
                                    u"--pasta"_s, marco},
         u"Nenhum arquivo escolhido em --arquivos"_s, false},
        {"pasta dentro do histórico", mes3 + QStringList{u"--pasta"_s, historico},
         u"fica no histórico das gerações, que só a própria geração grava. Escolha outra pasta."_s, true},
        {"outro mês na pasta de março", {u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"4"_s, u"--arquivos"_s,
                                         u"ORGAO.TXT"_s, u"--pasta"_s, marco.chopped(1)},
         u" guarda os arquivos da entidade 1, unidade gestora 4521, competência 03/2013"_s, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QMap<QString, QByteArray> antes = hashes(vigiadas);
        if (c.abreOBanco)
            antes.remove(banco->dbPath);
        const Saida s = sigfis(c.args);
        EXPECT_EQ(s.codigo, 2) << s.out.toStdString() << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(c.mensagem)) << s.err.toStdString();
        QMap<QString, QByteArray> depois = hashes(vigiadas);
        if (c.abreOBanco)
            depois.remove(banco->dbPath);
        EXPECT_EQ(depois, antes);
        EXPECT_EQ(leArquivo(banco->dataFolder + u"TCERJPARAM.INI"_s), ini);
    }
    // The database still opens and is the exercise's.
    EXPECT_EQ(sigfis(mes3 + QStringList{u"--pasta"_s, marco}).codigo, 0);
}

// A batch writes each entity and month into a folder of its own and leaves the saved folder alone:
// a plain run afterwards goes to the folder the user had, never over the batch's.
TEST_F(LinhaDeComando, LoteNaoMudaAPastaPadrao)
{
    const QString padrao = pasta + u"/padrao"_s;  // typed without "/"
    QDir().mkpath(padrao);
    ASSERT_EQ(sigfis({u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"3"_s, u"--arquivos"_s, u"ORGAO.TXT"_s,
                      u"--pasta"_s, padrao}).codigo, 0);
    EXPECT_TRUE(QFile::exists(padrao + u"/Orgao.txt"_s));
    EXPECT_FALSE(QFile::exists(pasta + u"/padraoOrgao.txt"_s));
    const QString lote = pasta + u"/lote2"_s;
    Saida s = sigfis({u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"1-2"_s, u"--arquivos"_s, u"ORGAO.TXT"_s,
                      u"--pasta"_s, lote});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    const QMap<QString, QByteArray> doLote = hashes({lote});
    s = sigfis({u"gerar"_s, u"--mes"_s, u"4"_s, u"--entidade"_s, u"1"_s, u"--arquivos"_s, u"ORGAO.TXT"_s});
    // The saved folder holds March: April is refused there, and the batch's folders are untouched.
    EXPECT_EQ(s.codigo, 2) << s.out.toStdString() << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(u"A pasta "_s + QDir::toNativeSeparators(padrao) + u"/ guarda os arquivos da entidade 1"_s))
        << s.err.toStdString();
    EXPECT_EQ(hashes({lote}), doLote);
    // A line break in a name stays in its one line of TCERJPARAM.INI.
    s = sigfis({u"gerar"_s, u"--mes"_s, u"3"_s, u"--entidade"_s, u"1"_s, u"--arquivos"_s, u"ORGAO.TXT"_s, u"--nome"_s,
                u"Ana\nCAMINHO=/tmp"_s});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    const QByteArray ini = leArquivo(banco->dataFolder + u"TCERJPARAM.INI"_s);
    EXPECT_EQ(ini.count("\nCAMINHO="), 1) << ini.toStdString();
    EXPECT_TRUE(ini.contains("CAMINHO=" + QDir::toNativeSeparators(padrao).toUtf8() + "/\r\n")) << ini.toStdString();
}

// The month's identity is the manifest's: validar and pacote name April although most competence
// fields say March; a folder that is not one whole run is refused unless forced with a reason; an
// existing package is replaced only when asked.
TEST_F(LinhaDeComando, ManifestoDaPastaNomeiaOMes)
{
    const QString abril = pasta + u"/abril/"_s;
    QDir().mkpath(abril);
    const Saida g = sigfis({u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"4"_s, u"--arquivos"_s, u"todos"_s,
                            u"--pasta"_s, abril});
    ASSERT_LE(g.codigo, 1) << g.err.toStdString();
    // Records of March put into April's folder by hand outvote April's.
    for (const QString &f : {u"Orgao.txt"_s, u"UnidOrca.txt"_s})
        QFile::remove(abril + f);
    Saida s = sigfis({u"validar"_s, abril});
    EXPECT_TRUE(s.out.contains(u"Competência: 04/2013 (do manifesto da geração "_s)) << s.out.toStdString();
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(u"Arquivos da geração "_s) && s.err.contains(u" que não estão na pasta: Orgao.txt, UnidOrca.txt."_s))
        << s.err.toStdString();
    s = sigfis({u"pacote"_s, abril});
    EXPECT_EQ(s.codigo, 1) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(u"Pacote não gerado: a pasta não é o conjunto completo de uma geração do mês."_s));
    EXPECT_TRUE(QDir(abril).entryList({u"*.zip"_s}).isEmpty());

    s = sigfis({u"pacote"_s, abril, u"--forcar"_s, u"ORGAO enviado em separado"_s});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString() << s.out.toStdString();
    EXPECT_TRUE(QFile::exists(abril + u"SIGFIS_4521_201304.zip"_s));
    EXPECT_TRUE(s.out.contains(u"Envio forçado: ORGAO enviado em separado (por "_s)) << s.out.toStdString();
    const QByteArray manifesto = leArquivo(abril + u"MANIFESTO.JSON"_s);
    EXPECT_TRUE(manifesto.contains("ORGAO enviado em separado")) << manifesto.toStdString();
    s = sigfis({u"pacote"_s, abril, u"--forcar"_s, u"de novo"_s});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(u"o arquivo já existe. Para substituí-lo, use --substituir"_s)) << s.err.toStdString();
    EXPECT_EQ(sigfis({u"pacote"_s, abril, u"--forcar"_s, u"de novo"_s, u"--substituir"_s}).codigo, 0);
    EXPECT_EQ(sigfis({u"pacote"_s, abril, u"--forcar"_s, u"  "_s}).codigo, 2);

    // Without a manifest: validated with the month inferred and said so; packed only with it given.
    QFile::remove(abril + u"MANIFESTO.JSON"_s);
    QFile::remove(abril + u"SIGFIS_4521_201304.zip"_s);
    s = sigfis({u"validar"_s, abril});
    EXPECT_TRUE(s.out.contains(u"(inferidas dos registros: a pasta não tem manifesto de geração)"_s)) << s.out.toStdString();
    s = sigfis({u"pacote"_s, abril});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.err.contains(u"Informe a competência e a unidade gestora do pacote (--mes e --unidade)."_s)) << s.err.toStdString();
    s = sigfis({u"pacote"_s, abril, u"--mes"_s, u"4"_s, u"--unidade"_s, u"4521"_s});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(QFile::exists(abril + u"SIGFIS_4521_201304.zip"_s));
    EXPECT_EQ(sigfis({u"validar"_s, abril, u"--mes"_s, u"13"_s}).codigo, 2);
    EXPECT_EQ(sigfis({u"validar"_s, abril, u"--unidade"_s, u"0"_s}).codigo, 2);
}

TEST_F(LinhaDeComando, HistoricoSemPastaDoProgramaOuComManifestoDanificado)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QORM_HOME"_s, banco->root + u"nao_existe"_s);
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(SIGFIS_CLI), {u"historico"_s});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(u"A pasta do programa indicada por QORM_HOME não existe: "_s));

    ASSERT_EQ(sigfis({u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"3"_s, u"--arquivos"_s, u"ORGAO.TXT"_s,
                      u"--pasta"_s, pasta}).codigo, 0);
    const QString danificado = banco->dataFolder + u"HISTORICO_SIGFIS/ENT1/201303/20130101-000000/MANIFESTO.JSON"_s;
    QDir().mkpath(QFileInfo(danificado).absolutePath());
    QFile f(danificado);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"id\": ");
    f.close();
    const Saida s = sigfis({u"historico"_s});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.out.contains(u"Gerações com o manifesto danificado (não puderam ser lidas nem comparadas): 1"_s));
    EXPECT_TRUE(s.out.contains(u"DANIFICADO  "_s + danificado)) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(u" parcial "_s)) << s.out.toStdString();  // the ORGAO-only run is listed as partial
}

// Ctrl-C while the database is being opened (the engine's lock folder has just been made): the
// program ends by its own way, with 130 and the same message as an interrupt during the run, never
// a crash, a hang or "não encontrada".
TEST_F(LinhaDeComando, InterrupcaoAoAbrirABase)
{
    for (int vez = 0; vez < 3; ++vez) {
        SCOPED_TRACE(vez);
        const QString runtime = banco->root + u"runtime"_s + QString::number(vez);
        QDir().mkpath(runtime);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QORM_HOME"_s, banco->programFolder);
        env.insert(u"XDG_RUNTIME_DIR"_s, runtime);
        env.remove(u"FIREBIRD_LOCK"_s);
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(SIGFIS_CLI), {u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"1-12"_s,
                                                u"--arquivos"_s, u"todos"_s, u"--pasta"_s, pasta});
        ASSERT_TRUE(p.waitForStarted());
        while (!QFileInfo::exists(runtime + u"/sigfis-firebird"_s) && p.state() == QProcess::Running)
            p.waitForFinished(1);
        ASSERT_EQ(p.state(), QProcess::Running);
        ::kill(pid_t(p.processId()), SIGINT);
        ASSERT_TRUE(p.waitForFinished(120000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 130) << err.toStdString();
        EXPECT_TRUE(err.contains(u"Geração interrompida (Ctrl-C). "_s)) << err.toStdString();
        EXPECT_FALSE(err.contains(u"não encontrada"_s)) << err.toStdString();
    }
}
