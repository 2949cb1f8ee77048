#include "app/platform.h"
#include "app/prompter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QHash>
#include <QStandardPaths>
#include <QTextStream>
#include <cstdint>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kFixedSignature = 0xFEEF04BDu;
constexpr int kVersion[4] = {1, 0, 0, 1};

// The program's own fixed file-version record, in the layout Windows tools read from executables,
// so that VERSAO_EXE finds it in the bytes of the running program on any platform.
[[gnu::used]] const quint32 kOwnVersionRecord[13] = {
    kFixedSignature, 0x00010000u,
    quint32(kVersion[0]) << 16 | quint32(kVersion[1]), quint32(kVersion[2]) << 16 | quint32(kVersion[3]),
    quint32(kVersion[0]) << 16 | quint32(kVersion[1]), quint32(kVersion[2]) << 16 | quint32(kVersion[3]),
    0x3Fu, 0, 0x40004u, 1, 0, 0, 0};

} // namespace

namespace platform {

QString programFolder()
{
    QString folder = qEnvironmentVariable("QORM_HOME");
    if (folder.isEmpty()) {
        folder = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                              : QDir::currentPath();
        if (!QFileInfo::exists(fileNoCase(folder + u'/', u"QORM.INI"_s))) {
            folder = pastaDoUsuario();
            QDir().mkpath(folder);
        }
    }
    folder = QDir::toNativeSeparators(folder);
    if (!folder.endsWith(separator()))
        folder += separator();
    return folder;
}

QString pastaDoUsuario()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir::toNativeSeparators(base + u"/sigfis/"_s);
}

QChar separator()
{
    return QDir::separator();
}

QString fileNoCase(const QString &folder, const QString &name)
{
    const QString exact = folder + name;
    if (QFileInfo::exists(exact))
        return exact;
    const QDir dir(folder.isEmpty() ? u"."_s : folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return folder + e;
    return exact;
}

} // namespace platform

bool lerVersaoFixa(const QString &path, int parts[4])
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    const char sig[4] = {char(0xBD), char(0x04), char(0xEF), char(0xFE)};
    qsizetype at = bytes.indexOf(QByteArrayView(sig, 4));
    while (at >= 0 && at + 16 <= bytes.size()) {
        quint32 w[4];
        std::memcpy(w, bytes.constData() + at, sizeof w);
        // The structure version word is 0x00010000 in every real record.
        if (w[1] == 0x00010000u) {
            parts[0] = int(w[2] >> 16);
            parts[1] = int(w[2] & 0xFFFF);
            parts[2] = int(w[3] >> 16);
            parts[3] = int(w[3] & 0xFFFF);
            return true;
        }
        at = bytes.indexOf(QByteArrayView(sig, 4), at + 1);
    }
    return false;
}

QString VERSAO_EXE()
{
    int p[4];
    const QString exe = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    if (exe.isEmpty() || !lerVersaoFixa(exe, p))
        std::copy(std::begin(kVersion), std::end(kVersion), p);
    return u"%1.%2.%3.%4"_s.arg(p[0]).arg(p[1]).arg(p[2]).arg(p[3]);
}

QString VERSAO_ARQUIVO(const QString &path)
{
    int p[4];
    if (!lerVersaoFixa(path, p))
        return u"0"_s;
    return QString::number(p[0]) + QString::number(p[1]) + QString::number(p[2]) + QString::number(p[3]);
}

bool EXECUTA(const QString &commandLine)
{
    QStringList args = QProcess::splitCommand(commandLine);
    if (args.isEmpty())
        return false;
    const QString program = args.takeFirst();
    return QProcess::startDetached(program, args);
}

namespace {

std::function<bool(const QString &)> &abridorDeDocumentos()
{
    static std::function<bool(const QString &)> abridor;
    return abridor;
}

} // namespace

bool ABRE_DOCUMENTO(const QString &path)
{
    if (abridorDeDocumentos())
        return abridorDeDocumentos()(path);
#if defined(Q_OS_WIN)
    return QProcess::startDetached(u"cmd"_s, {u"/c"_s, u"start"_s, u""_s, QDir::toNativeSeparators(path)});
#elif defined(Q_OS_MACOS)
    return QProcess::startDetached(u"open"_s, {path});
#else
    return QProcess::startDetached(u"xdg-open"_s, {path});
#endif
}

void defineAbridorDeDocumentos(std::function<bool(const QString &)> abridor)
{
    abridorDeDocumentos() = std::move(abridor);
}

namespace {

// Messages the run shares with the window that name one of its buttons; at the terminal there is
// no button, so the message says where to look instead.
QString textoDoTerminal(const QString &texto)
{
    static const QHash<QString, QString> trocas = {
        {u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s,
         u"Arquivos Gerados Com Erro! Confira o Log de Erros (LOG_ERROS.XML)."_s},
    };
    return trocas.value(texto, texto);
}

} // namespace

void ConsolePrompter::message(const QString &title, const QString &text, Icon)
{
    QTextStream err(stderr);
    QString t = textoDoTerminal(text);
    t.replace(u'\r', u'\n');
    err << "[" << title << "] " << t << Qt::endl;
}

bool ConsolePrompter::ask(const QString &title, const QString &text, bool defaultYes)
{
    message(title, text, Icon::Question);
    QTextStream err(stderr);
    err << (defaultYes ? "-> Sim" : "-> Não") << Qt::endl;
    return defaultYes;
}
