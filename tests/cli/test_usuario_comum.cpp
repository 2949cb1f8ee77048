// The command line run by an ordinary account, not root: the embedded engine's default lock folder
// is closed to it, and the program must still open the exercise and write the month's files.
// Run as root, the test makes (or reuses) an unprivileged account and runs the program as it.
#include "test_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString kUsuario = u"sigfisteste"_s;

struct Saida {
    int codigo = -1;
    QString out, err;
};

Saida executa(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(300000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The unprivileged account the test runs the program as; empty when none can be had.
QString usuarioComum()
{
    if (executa(u"id"_s, {u"-u"_s, kUsuario}).codigo == 0)
        return kUsuario;
    const Saida s = executa(u"useradd"_s, {u"--system"_s, u"--no-create-home"_s, u"--home-dir"_s, u"/nonexistent"_s,
                                           u"--shell"_s, u"/usr/sbin/nologin"_s, kUsuario});
    return s.codigo == 0 ? kUsuario : QString();
}

class UsuarioComum : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() == 0) {
            usuario = usuarioComum();
            if (usuario.isEmpty() || QStandardPaths::findExecutable(u"runuser"_s).isEmpty())
                GTEST_SKIP() << "no unprivileged account can be made on this machine";
        }
        banco = std::make_unique<TestDb>(true);
        banco->copiaTabdef();
        saida = banco->root + u"saida/"_s;
        casa = banco->root + u"casa/"_s;
        QDir().mkpath(saida);
        QDir().mkpath(casa);
        programa = QString::fromUtf8(SIGFIS_CLI);
        if (!usuario.isEmpty()) {
            // The build folder may be closed to other accounts: the program is copied beside the
            // exercise, which the account then owns.
            if (executa(u"runuser"_s, {u"-u"_s, usuario, u"--"_s, u"test"_s, u"-x"_s, programa}).codigo != 0) {
                const QString copia = banco->root + u"sigfis"_s;
                ASSERT_TRUE(QFile::copy(programa, copia));
                programa = copia;
            }
            ASSERT_EQ(executa(u"chown"_s, {u"-R"_s, usuario + u':', banco->root}).codigo, 0);
        }
    }

    // Runs `sigfis gerar` as the ordinary account, with its own home and no lock folder set unless
    // `travas` names one.
    Saida gera(const QString &travas = QString())
    {
        QStringList args = {u"-u"_s, u"FIREBIRD_LOCK"_s, u"-u"_s, u"XDG_RUNTIME_DIR"_s, u"-u"_s, u"XDG_CACHE_HOME"_s,
                            u"HOME="_s + casa, u"QORM_HOME="_s + banco->programFolder, u"QT_QPA_PLATFORM=offscreen"_s};
        if (!travas.isEmpty())
            args << u"FIREBIRD_LOCK="_s + travas;
        args << programa << u"gerar"_s << u"--entidade"_s << u"1"_s << u"--mes"_s << u"3"_s << u"--arquivos"_s
             << u"todos"_s << u"--pasta"_s << saida;
        if (usuario.isEmpty())
            return executa(u"env"_s, args);
        return executa(u"runuser"_s, QStringList{u"-u"_s, usuario, u"--"_s, u"env"_s} + args);
    }

    QString usuario;  // empty: the test already runs as an ordinary account
    std::unique_ptr<TestDb> banco;
    QString saida, casa, programa;
};

} // namespace

TEST_F(UsuarioComum, GeraOMesComAPastaDeTravasPropria)
{
    const Saida s = gera();
    // The demo month logs court-rule errors on purpose: 1.
    ASSERT_EQ(s.codigo, 1) << s.out.toStdString() << s.err.toStdString();
    const QStringList arquivos = QDir(saida).entryList({u"*.txt"_s, u"*.TXT"_s}, QDir::Files);
    EXPECT_EQ(arquivos.size(), 43) << arquivos.join(u' ').toStdString();
    EXPECT_TRUE(arquivos.contains(u"Empenho.txt"_s));
    EXPECT_GT(QFileInfo(saida + u"Empenho.txt"_s).size(), 0);
    // The engine's lock files went to the account's cache folder, closed to the others.
    const QString travas = casa + u".cache/sigfis/firebird-lock"_s;
    EXPECT_FALSE(QDir(travas).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(QFile::permissions(travas) & 0x0077, QFileDevice::Permissions());
    if (!usuario.isEmpty()) {
        EXPECT_EQ(QFileInfo(saida + u"Empenho.txt"_s).ownerId(), QFileInfo(casa).ownerId());
    }
}

TEST_F(UsuarioComum, PastaDeTravasSemPermissaoDizPorQue)
{
    // A lock folder the account may not write, as the engine's own folder is to ordinary accounts.
    const QString fechada = banco->root + u"travas_fechadas"_s;
    QDir().mkpath(fechada);
    if (!usuario.isEmpty()) {
        ASSERT_EQ(executa(u"chown"_s, {u"root:root"_s, fechada}).codigo, 0);
    }
    QFile::setPermissions(fechada, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (usuario.isEmpty())
        QFile::setPermissions(fechada, QFileDevice::ReadOwner);  // closed to its own owner, too
    const Saida s = gera(fechada);
    EXPECT_EQ(s.codigo, 2) << s.out.toStdString() << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(u"Sem permissão para abrir a Base de Dados do sistema !!!"_s)) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(fechada)) << s.err.toStdString();
    EXPECT_FALSE(s.err.contains(u"não encontrada"_s));
    QFile::setPermissions(fechada, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
