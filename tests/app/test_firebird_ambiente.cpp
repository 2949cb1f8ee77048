// The lock folder the program gives the embedded Firebird engine: the user's runtime folder first,
// then the cache folder, then the temporary folder; each only as a real folder of the user's own,
// closed to the others.
#include "app/firebird_ambiente.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

bool fechadaAosOutros(const QString &pasta)
{
    return (QFile::permissions(pasta) & 0x0077) == QFileDevice::Permissions();
}

} // namespace

TEST(PastaDeTravas, RuntimeDepoisCacheDepoisTemporaria)
{
    QTemporaryDir d;
    const QString runtime = d.filePath(u"runtime"_s), cache = d.filePath(u"cache"_s), tmp = d.filePath(u"tmp"_s);
    QDir().mkpath(runtime);
    QDir().mkpath(tmp);

    const QString r = pastaDeTravasDoUsuario(runtime, cache, tmp);
    EXPECT_EQ(r, runtime + u"/sigfis-firebird"_s);
    EXPECT_TRUE(QDir(r).exists());
    EXPECT_TRUE(fechadaAosOutros(r));

    // No runtime folder (or one that does not exist): the cache folder, created with its parents.
    for (const QString &semRuntime : {QString(), d.filePath(u"nao_existe"_s)}) {
        const QString c = pastaDeTravasDoUsuario(semRuntime, cache, tmp);
        EXPECT_EQ(c, cache + u"/sigfis/firebird-lock"_s);
        EXPECT_TRUE(fechadaAosOutros(c));
    }

    // Neither: the temporary folder, named with the user's id.
    const QString t = pastaDeTravasDoUsuario(QString(), QString(), tmp);
    EXPECT_EQ(t, tmp + u"/sigfis-firebird-"_s + QString::number(::geteuid()));
    EXPECT_TRUE(fechadaAosOutros(t));
    EXPECT_TRUE(pastaDeTravasDoUsuario(QString(), QString(), QString()).isEmpty());
}

TEST(PastaDeTravas, LinkRecusadoEPastaAbertaFechada)
{
    QTemporaryDir d;
    const QString runtime = d.filePath(u"runtime"_s), cache = d.filePath(u"cache"_s), alvo = d.filePath(u"alheia"_s);
    QDir().mkpath(runtime);
    QDir().mkpath(alvo);
    // A link in the runtime folder could lead the engine into someone else's folder: refused.
    ASSERT_TRUE(QFile::link(alvo, runtime + u"/sigfis-firebird"_s));
    EXPECT_EQ(pastaDeTravasDoUsuario(runtime, cache, QString()), cache + u"/sigfis/firebird-lock"_s);

    // The user's own folder left open to others is closed before use.
    const QString aberta = d.filePath(u"tmp/sigfis-firebird-"_s) + QString::number(::geteuid());
    QDir().mkpath(aberta);
    QFile::setPermissions(aberta, QFileDevice::Permissions(0x7755));
    EXPECT_EQ(pastaDeTravasDoUsuario(QString(), QString(), d.filePath(u"tmp"_s)), aberta);
    EXPECT_TRUE(fechadaAosOutros(aberta));
}
