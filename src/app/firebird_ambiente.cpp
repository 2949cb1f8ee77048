// Chooses and creates the user's own lock folder for the embedded engine and sets FIREBIRD_LOCK
// once per process, before the client library first reaches the engine.
#include "app/firebird_ambiente.h"

#include <QDir>
#include <QFile>
#include <mutex>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;

namespace {

#ifdef Q_OS_UNIX
// Creates `pasta` (its parent must exist) and accepts it only as a folder, not a link, owned by
// this user and closed to the others: a folder under /tmp named by another account is refused.
bool pastaPropria(const QString &pasta)
{
    const QByteArray p = QFile::encodeName(pasta);
    ::mkdir(p.constData(), 0700);
    struct stat st = {};
    if (::lstat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 0077) != 0 && ::chmod(p.constData(), 0700) != 0)
        return false;
    return ::access(p.constData(), R_OK | W_OK | X_OK) == 0;
}
#endif

} // namespace

QString pastaDeTravasDoUsuario(const QString &runtime, const QString &cache, const QString &temporaria)
{
#ifdef Q_OS_UNIX
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QDir(runtime).exists()) {
        const QString p = QDir(runtime).filePath(u"sigfis-firebird"_s);
        if (pastaPropria(p))
            return p;
    }
    if (!cache.isEmpty() && QDir::isAbsolutePath(cache) && QDir().mkpath(QDir(cache).filePath(u"sigfis"_s))) {
        const QString p = QDir(cache).filePath(u"sigfis/firebird-lock"_s);
        if (pastaPropria(p))
            return p;
    }
    if (!temporaria.isEmpty()) {
        const QString p = QDir(temporaria).filePath(u"sigfis-firebird-"_s + QString::number(::geteuid()));
        if (pastaPropria(p))
            return p;
    }
#else
    Q_UNUSED(runtime);
    Q_UNUSED(cache);
    Q_UNUSED(temporaria);
#endif
    return QString();
}

void preparaAmbienteFirebird()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        if (!qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
            return;
        QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
        if (cache.isEmpty() && !qEnvironmentVariableIsEmpty("HOME"))
            cache = qEnvironmentVariable("HOME") + u"/.cache"_s;
        const QString pasta =
            pastaDeTravasDoUsuario(qEnvironmentVariable("XDG_RUNTIME_DIR"), cache, QDir::tempPath());
        // Without a folder of its own the engine keeps its default one.
        if (!pasta.isEmpty())
            qputenv("FIREBIRD_LOCK", QFile::encodeName(pasta));
    });
}
