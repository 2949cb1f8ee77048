// The database password of QORM.INI never leaves that file: not in the SQL log, the messages, the
// error log LOG_ERROS.XML, the run archive, the settings the window saves, nor any other file the
// program writes, whether the run succeeds, fails, or the database cannot be opened.
#include "app/database.h"
#include "app/sql.h"
#include "generation/generator.h"
#include "recording_prompter.h"
#include "test_db.h"
#include "run/month_run.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Against a server the password is the one the server knows (SIGFIS_TESTE_SENHA).
QString senha()
{
    return servidorDeTeste().isEmpty() ? u"Segr3d0-Banco#2013"_s : qEnvironmentVariable("SIGFIS_TESTE_SENHA");
}

// The files under `raiz` (but the settings file itself) that hold the password in any of the
// encodings the program writes.
QStringList arquivosComASenha(const QString &raiz, const QString &qormIni)
{
    QStringList r;
    const QString s = senha();
    const QList<QByteArray> formas = {s.toUtf8(), QByteArray(reinterpret_cast<const char *>(s.utf16()), s.size() * 2)};
    QDirIterator it(raiz, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        if (QFileInfo(f) == QFileInfo(qormIni))
            continue;
        const QByteArray bytes = leArquivo(f);
        for (const QByteArray &forma : formas)
            if (bytes.contains(forma))
                r << f;
    }
    return r;
}

} // namespace

TEST(Segredos, ASenhaDoBancoNaoApareceEmNadaQueOProgramaMostraOuGrava)
{
    TestDb banco(true);
    banco.copiaTabdef();
    const QString ini = banco.programFolder + u"QORM.INI"_s;
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::Append));
        // Embedded databases take any password; a server checks it.
        if (servidorDeTeste().isEmpty())
            f.write("Usuario_Banco=KVTQORM8\r\nSenha_Banco=" + senha().toUtf8() + "\r\n");
    }
    QStringList mostrado;
    QStringList sql;
    observaSql([&](const QString &t) { sql << t; });

    RecordingPrompter prompter;
    {
        Tdm dm(prompter);
        ASSERT_TRUE(dm.conectar());
        const QString saida = banco.root + u"saida/"_s;
        QDir().mkpath(saida);
        // A whole month, then a run that fails in the middle (the folder goes away).
        GeradorSigfis g(dm, prompter);
        g.FormShow();
        g.entradas.cboMes = 2;
        g.entradas.edEmpresa = u"1"_s;
        ASSERT_TRUE(g.edEmpresaExit());
        g.entradas.edCaminho = saida;
        g.entradas.CheckTXT.marcarDesmarcarTodos(true);
        const GeradorSigfis::Resultado r = g.executa();
        EXPECT_NE(r, GeradorSigfis::Resultado::Falhou);
        confereExecucao(g, r, ArquivoDeExecucoes(ArquivoDeExecucoes::raizPadrao()));
        sql << g.sqlLog();
        class RemovePasta : public GeracaoObserver {
        public:
            QString pasta;
            void registroEscrito() override
            {
                if (!pasta.isEmpty())
                    QDir(std::exchange(pasta, QString())).removeRecursively();
            }
        } obs;
        obs.pasta = saida;
        GeradorSigfis falha(dm, prompter, &obs);
        falha.FormShow();
        EXPECT_EQ(falha.executa(), GeradorSigfis::Resultado::Falhou);
        sql << falha.sqlLog();
    }
    // A database that cannot be opened.
    {
        QFile::rename(banco.dbPath, banco.dbPath + u".fora"_s);
        Tdm dm(prompter);
        EXPECT_FALSE(dm.conectar());
        QFile::rename(banco.dbPath + u".fora"_s, banco.dbPath);
    }
    observaSql({});

    ASSERT_GE(senha().size(), 8);
    for (const RecordingPrompter::Entry &e : prompter.shown)
        EXPECT_FALSE(e.text.contains(senha()) || e.title.contains(senha())) << e.text.toStdString();
    for (const QString &s : sql)
        EXPECT_FALSE(s.contains(senha())) << s.toStdString();
    EXPECT_TRUE(QFile::exists(banco.programFolder + u"LOG_ERROS.XML"_s));
    EXPECT_EQ(arquivosComASenha(banco.root, ini), QStringList());
}
