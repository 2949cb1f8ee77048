#include "app/schema_builder.h"

#include "common/sigfis_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

QString pastaDb()
{
    const QString env = qEnvironmentVariable("SIGFIS_DB_DIR");
    return QDir(env.isEmpty() ? QStringLiteral(SIGFIS_SOURCE_DIR "/db") : env).absolutePath() + u'/';
}

QStringList scriptsDemo()
{
    QDir dir(pastaDb() + u"demo"_s);
    QStringList out;
    for (const QString &f : dir.entryList({u"*.sql"_s}, QDir::Files, QDir::Name))
        out << dir.absoluteFilePath(f);
    return out;
}

void criaBancoDeDados(const QString &fdbPath, const QStringList &extraScripts)
{
    const QString target = QFileInfo(fdbPath).absoluteFilePath();
    if (QFileInfo::exists(target))
        throw SigfisError(u"O banco de dados já existe: "_s + target);
    QTemporaryFile script(QDir::tempPath() + u"/sigfis_criabanco_XXXXXX.sql"_s);
    if (!script.open())
        throw SigfisError(u"Não foi possível criar o arquivo temporário do script."_s);
    auto quoted = [](QString s) { return u"'"_s + s.replace(u"'"_s, u"''"_s) + u"'"_s; };
    QString text = u"SET NAMES UTF8;\nCREATE DATABASE "_s + quoted(target)
                   + u" USER 'SYSDBA' PAGE_SIZE 16384 DEFAULT CHARACTER SET UTF8;\n"_s;
    text += u"INPUT "_s + quoted(pastaDb() + u"schema.sql"_s) + u";\n"_s;
    for (const QString &s : extraScripts)
        text += u"INPUT "_s + quoted(QFileInfo(s).absoluteFilePath()) + u";\n"_s;
    text += u"COMMIT;\nQUIT;\n"_s;
    script.write(text.toUtf8());
    script.flush();

    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(u"isql-fb"_s, {u"-q"_s, u"-bail"_s, u"-ch"_s, u"UTF8"_s, u"-i"_s, script.fileName()});
    if (!isql.waitForStarted())
        throw SigfisError(u"Não foi possível executar isql-fb (pacote firebird3.0-utils)."_s);
    isql.waitForFinished(600000);
    const QString out = QString::fromUtf8(isql.readAll());
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0 || !QFileInfo::exists(target))
        throw SigfisError(u"Falha ao criar o banco de dados "_s + target + u":\n"_s + out);
}
