// The Debian package made by scripts/deb from the build: what it holds (nothing outside /usr, every
// file the program reads), the packages it declares (each shared library the programs load comes
// from one of them), and the programs unpacked into a scratch root run by an ordinary account: the
// demo exercise from the installed files and the month's 43 files, nothing written under /usr.
// Also: every option of every command is in the man page.
#include "app/platform.h"
#include "test_db.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Saida {
    int codigo = -1;
    QString out, err;
};

Saida executa(const QString &programa, const QStringList &args, const QString &pasta = QString())
{
    QProcess p;
    if (!pasta.isEmpty())
        p.setWorkingDirectory(pasta);
    p.start(programa, args);
    if (!p.waitForFinished(600000))
        p.kill();
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString fonte(const QString &caminho)
{
    return QStringLiteral(SIGFIS_SOURCE_DIR) + u'/' + caminho;
}

QStringList arquivosDaFonte(const QString &pasta, const QStringList &filtros)
{
    return QDir(fonte(pasta)).entryList(filtros, QDir::Files, QDir::Name);
}

// The package that owns an installed file of this machine; empty when none.
QString pacoteDoArquivo(const QString &arquivo)
{
    QString caminho = QFileInfo(arquivo).canonicalFilePath();
    for (const QString &c : {caminho, caminho.startsWith(u"/usr/"_s) ? caminho.mid(4) : caminho}) {
        const Saida s = executa(u"dpkg"_s, {u"-S"_s, c});
        if (s.codigo == 0)
            return s.out.section(u':', 0, 0).trimmed();
    }
    return QString();
}

QStringList bibliotecasNecessarias(const QString &programa)
{
    QStringList libs;
    const Saida s = executa(u"objdump"_s, {u"-p"_s, programa});
    static const QRegularExpression needed(u"^\\s*NEEDED\\s+(\\S+)"_s, QRegularExpression::MultilineOption);
    for (auto it = needed.globalMatch(s.out); it.hasNext();)
        libs << it.next().captured(1);
    return libs;
}

// The unprivileged account that runs the installed programs when the test runs as root; empty when
// the test runs as an ordinary account already.
QString contaComum()
{
    if (::geteuid() != 0)
        return QString();
    const QString conta = u"sigfisteste"_s;
    if (executa(u"id"_s, {u"-u"_s, conta}).codigo != 0)
        executa(u"useradd"_s, {u"--system"_s, u"--no-create-home"_s, u"--home-dir"_s, u"/nonexistent"_s,
                                u"--shell"_s, u"/usr/sbin/nologin"_s, conta});
    return executa(u"id"_s, {u"-u"_s, conta}).codigo == 0 ? conta : QString();
}

} // namespace

TEST(PacoteDebian, ConteudoDependenciasEUsoPorUmaContaComum)
{
    garanteAplicacao();
    if (QStandardPaths::findExecutable(u"dpkg-deb"_s).isEmpty())
        GTEST_SKIP() << "dpkg-deb is not on this machine";
    const QString build = QFileInfo(QStringLiteral(SIGFIS_CLI)).absolutePath();
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const Saida deb = executa(fonte(u"scripts/deb"_s), {u"--sem-compilar"_s, u"--build"_s, build, u"--saida"_s, tmp.path()});
    ASSERT_EQ(deb.codigo, 0) << deb.err.toStdString();
    const QString pacote = deb.out.trimmed();
    EXPECT_TRUE(QFileInfo(pacote).fileName().startsWith(u"sigfis_"_s)) << pacote.toStdString();
    EXPECT_TRUE(pacote.endsWith(u"_amd64.deb"_s)) << pacote.toStdString();

    // Control fields and the packages the programs need on a fresh Debian 12.
    const Saida info = executa(u"dpkg-deb"_s, {u"-f"_s, pacote, u"Package"_s, u"Architecture"_s, u"Depends"_s});
    ASSERT_EQ(info.codigo, 0) << info.err.toStdString();
    EXPECT_TRUE(info.out.contains(u"Package: sigfis\n"_s)) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains(u"Architecture: amd64\n"_s));
    const QString depends = info.out.section(u"Depends: "_s, 1).trimmed();
    QStringList declarados;
    for (const QString &d : depends.split(u',', Qt::SkipEmptyParts))
        declarados << d.trimmed().section(u' ', 0, 0);
    for (const QString &p : {u"libfbclient2"_s, u"firebird3.0-server-core"_s, u"firebird3.0-utils"_s,
                             u"qt6-qpa-plugins"_s, u"qt6-translations-l10n"_s, u"libqt6widgets6"_s,
                             u"libqt6printsupport6"_s, u"fonts-dejavu-core"_s})
        EXPECT_TRUE(declarados.contains(p)) << p.toStdString() << " missing from Depends: " << depends.toStdString();
    EXPECT_EQ(executa(u"dpkg-deb"_s, {u"-I"_s, pacote}).codigo, 0);

    // Contents: nothing outside /usr; the programs and every file they read.
    const Saida lista = executa(u"dpkg-deb"_s, {u"-c"_s, pacote});
    ASSERT_EQ(lista.codigo, 0);
    QStringList caminhos;
    for (const QString &linha : lista.out.split(u'\n', Qt::SkipEmptyParts)) {
        const QString c = linha.section(u' ', 5, 5, QString::SectionSkipEmpty);
        caminhos << c;
        EXPECT_TRUE(c == u"./"_s || c.startsWith(u"./usr/"_s)) << linha.toStdString();
    }
    QStringList esperados = {u"./usr/bin/sigfis"_s, u"./usr/bin/sigfis_desktop"_s,
                             u"./usr/share/applications/sigfis.desktop"_s,
                             u"./usr/share/icons/hicolor/scalable/apps/sigfis.svg"_s,
                             u"./usr/share/man/man1/sigfis.1.gz"_s, u"./usr/share/sigfis/db/schema.sql"_s};
    for (const QString &f : arquivosDaFonte(u"db/demo"_s, {u"*.sql"_s}))
        esperados << u"./usr/share/sigfis/db/demo/"_s + f;
    for (const QString &f : arquivosDaFonte(u"db/tabdef"_s, {u"*.XML"_s}))
        esperados << u"./usr/share/sigfis/db/tabdef/"_s + f;
    for (const QString &f : arquivosDaFonte(u"docs/manual"_s, {u"*.md"_s}))
        esperados << u"./usr/share/sigfis/manual/"_s + f;
    for (const QString &f : arquivosDaFonte(u"docs/manual/imagens"_s, {u"*.png"_s}))
        esperados << u"./usr/share/sigfis/manual/imagens/"_s + f;
    for (const QString &e : esperados)
        EXPECT_TRUE(caminhos.contains(e)) << e.toStdString();

    // Unpacked into a scratch root that an ordinary account may read.
    const QString raiz = tmp.path() + u"/raiz"_s;
    ASSERT_EQ(executa(u"dpkg-deb"_s, {u"-x"_s, pacote, raiz}).codigo, 0);
    const QString bin = raiz + u"/usr/bin/"_s;

    // Every shared library of the programs resolves, from a package the control file declares.
    for (const QString &programa : {bin + u"sigfis"_s, bin + u"sigfis_desktop"_s}) {
        const Saida ldd = executa(u"ldd"_s, {programa});
        EXPECT_FALSE(ldd.out.contains(u"not found"_s)) << ldd.out.toStdString();
        for (const QString &lib : bibliotecasNecessarias(programa)) {
            if (lib.startsWith(u"ld-linux"_s))
                continue;
            static const QRegularExpression linha(u"^\\s*(\\S+)\\s+=>\\s+(\\S+)"_s, QRegularExpression::MultilineOption);
            QString caminho;
            for (auto it = linha.globalMatch(ldd.out); it.hasNext();) {
                const auto m = it.next();
                if (m.captured(1) == lib)
                    caminho = m.captured(2);
            }
            const QString dono = pacoteDoArquivo(caminho);
            EXPECT_TRUE(declarados.contains(dono))
                << lib.toStdString() << " comes from " << dono.toStdString() << ", not declared";
        }
    }

    // The installed programs carry one file-version record, their own (1.0.0.1): the demo's
    // stand-in of the suite's updater must not be found in them by VERSAO_EXE.
    EXPECT_EQ(VERSAO_ARQUIVO(bin + u"sigfis"_s), u"1001"_s);
    EXPECT_EQ(VERSAO_ARQUIVO(bin + u"sigfis_desktop"_s), u"1001"_s);

    // The desktop entry: the freedesktop keys an office menu needs.
    const QString entrada = QString::fromUtf8(leArquivo(raiz + u"/usr/share/applications/sigfis.desktop"_s));
    for (const QString &chave : {u"Type=Application"_s, u"Exec=sigfis_desktop"_s, u"Icon=sigfis"_s,
                                 u"Categories=Office;Finance;"_s, u"Terminal=false"_s})
        EXPECT_TRUE(entrada.contains(chave + u'\n')) << chave.toStdString();

    const QString conta = contaComum();
    if (::geteuid() == 0 && conta.isEmpty())
        GTEST_SKIP() << "no unprivileged account can be made on this machine";
    const QString casa = tmp.path() + u"/casa"_s;
    const QString saida = casa + u"/saida"_s;
    QDir().mkpath(saida);
    QFile::setPermissions(tmp.path(), QFile::permissions(tmp.path()) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (!conta.isEmpty()) {
        ASSERT_EQ(executa(u"chown"_s, {u"-R"_s, conta + u':', casa}).codigo, 0);
    }
    // A mark to find anything written under the scratch root after the unpacking.
    const QString marca = tmp.path() + u"/marca"_s;
    QFile(marca).open(QIODevice::WriteOnly);
    auto comoConta = [&](const QStringList &args) {
        QStringList env = {u"-u"_s, u"QORM_HOME"_s, u"-u"_s, u"FIREBIRD_LOCK"_s, u"-u"_s, u"XDG_RUNTIME_DIR"_s,
                           u"-u"_s, u"XDG_CONFIG_HOME"_s, u"-u"_s, u"XDG_DATA_HOME"_s, u"-u"_s, u"XDG_CACHE_HOME"_s,
                           u"-u"_s, u"SIGFIS_DB_DIR"_s, u"HOME="_s + casa, u"QT_QPA_PLATFORM=offscreen"_s};
        if (conta.isEmpty())
            return executa(u"env"_s, env + args, casa);
        return executa(u"runuser"_s, QStringList{u"-u"_s, conta, u"--"_s, u"env"_s} + env + args, casa);
    };

    const Saida demo = comoConta({bin + u"sigfis"_s, u"criar-base"_s, u"--demo"_s});
    ASSERT_EQ(demo.codigo, 0) << demo.out.toStdString() << demo.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(casa + u"/.config/sigfis/QORM.INI"_s));
    EXPECT_TRUE(QFileInfo::exists(casa + u"/.local/share/sigfis/demo/QORM_8/DADOS/ARQ2013/QORM2013.FDB"_s));
    EXPECT_EQ(QDir(casa + u"/.local/share/sigfis/demo/QORM_8/TABDEF"_s).entryList(QDir::Files),
              arquivosDaFonte(u"db/tabdef"_s, {u"*.XML"_s}));

    const Saida gera = comoConta({bin + u"sigfis"_s, u"gerar"_s, u"--mes"_s, u"3"_s, u"--entidade"_s, u"1"_s,
                                  u"--arquivos"_s, u"todos"_s, u"--pasta"_s, saida});
    // The demo month logs court-rule errors on purpose: 1.
    EXPECT_EQ(gera.codigo, 1) << gera.out.toStdString() << gera.err.toStdString();
    EXPECT_EQ(QDir(saida).entryList({u"*.txt"_s, u"*.TXT"_s}, QDir::Files).size(), 43);
    EXPECT_TRUE(QFileInfo::exists(casa + u"/.config/sigfis/LOG_ERROS.XML"_s));

    // A second demo is refused with the reason, and leaves the first one alone.
    const Saida outra = comoConta({bin + u"sigfis"_s, u"criar-base"_s, u"--demo"_s});
    EXPECT_EQ(outra.codigo, 2);
    EXPECT_TRUE(outra.err.contains(u"O exercício de demonstração já existe em "_s)) << outra.err.toStdString();

    const Saida novos = executa(u"find"_s, {raiz, u"-newer"_s, marca});
    EXPECT_EQ(novos.out, QString()) << "written under the installed tree";
}

TEST(PaginaDeManual, TodaOpcaoDeCadaComandoEstaNaPagina)
{
    garanteAplicacao();
    const QString pagina = QString::fromUtf8(leArquivo(fonte(u"packaging/sigfis.1"_s))).replace(u"\\-"_s, u"-"_s);
    static const QRegularExpression opcao(u"(--[a-z][a-z-]+)"_s);
    for (const QString &comando : {u"gerar"_s, u"validar"_s, u"mostrar"_s, u"historico"_s, u"pacote"_s, u"criar-base"_s, u"anexo"_s}) {
        SCOPED_TRACE(comando.toStdString());
        EXPECT_TRUE(pagina.contains(u".B "_s + comando) || pagina.contains(u".BI "_s + comando)
                    || pagina.contains(u".B sigfis "_s + comando));
        const Saida ajuda = executa(QStringLiteral(SIGFIS_CLI), {comando, u"--help"_s});
        ASSERT_EQ(ajuda.codigo, 0) << ajuda.err.toStdString();
        for (auto it = opcao.globalMatch(ajuda.out); it.hasNext();) {
            const QString o = it.next().captured(1);
            if (o == u"--help"_s || o == u"--help-all"_s)
                continue;
            EXPECT_TRUE(pagina.contains(o)) << o.toStdString() << " is not in the man page";
        }
    }
    // The exit statuses the program uses are each explained.
    for (const QString &s : {u"\\fB0\\fR"_s, u"\\fB1\\fR"_s, u"\\fB2\\fR"_s, u"\\fB130\\fR"_s, u"\\fB143\\fR"_s})
        EXPECT_TRUE(pagina.contains(s)) << s.toStdString();
    if (!QStandardPaths::findExecutable(u"man"_s).isEmpty()) {
        const Saida man = executa(u"man"_s, {u"-l"_s, fonte(u"packaging/sigfis.1"_s)});
        EXPECT_EQ(man.codigo, 0);
        EXPECT_TRUE(man.out.contains(u"SITUAÇÃO DE SAÍDA"_s)) << man.err.toStdString();
    }
}
