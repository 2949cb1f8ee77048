#include "app/schema_builder.h"
#include "app/firebird_ambiente.h"
#include "app/instalacao.h"

#include "common/sigfis_error.h"
#include "common/win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>

using namespace Qt::StringLiterals;

QString pastaDb()
{
    const QString env = qEnvironmentVariable("SIGFIS_DB_DIR");
    return env.isEmpty() ? pastaInstalada(u"db"_s, u"db"_s) : QDir(env).absolutePath() + u'/';
}

QStringList scriptsDemo()
{
    QDir dir(pastaDb() + u"demo"_s);
    QStringList out;
    for (const QString &f : dir.entryList({u"*.sql"_s}, QDir::Files, QDir::Name))
        out << dir.absoluteFilePath(f);
    return out;
}

void criaBancoDeDados(const QString &fdbPath, const QStringList &extraScripts, const QString &charset)
{
    const QString target = QFileInfo(fdbPath).absoluteFilePath();
    if (QFileInfo::exists(target))
        throw SigfisError(u"O banco de dados já existe: "_s + target);
    QTemporaryFile script(QDir::tempPath() + u"/sigfis_criabanco_XXXXXX.sql"_s);
    if (!script.open())
        throw SigfisError(u"Não foi possível criar o arquivo temporário do script."_s);
    const QString cs = charset.toUpper();
    if (cs != u"UTF8" && cs != u"WIN1252" && cs != u"NONE")
        throw SigfisError(u"Conjunto de caracteres não suportado: "_s + charset);
    const bool utf8 = cs == u"UTF8";
    auto quoted = [](QString s) { return u"'"_s + s.replace(u"'"_s, u"''"_s) + u"'"_s; };
    // The scripts are UTF-8 files; a single-byte database gets them in Windows-1252, the way the
    // suite's Windows clients sent text.
    QTemporaryDir convertidos;
    auto entrada = [&](const QString &arquivo) {
        if (utf8)
            return QFileInfo(arquivo).absoluteFilePath();
        QFile in(arquivo);
        if (!in.open(QIODevice::ReadOnly))
            throw SigfisError(u"Não foi possível ler o script: "_s + arquivo);
        const QString copia = convertidos.path() + u'/' + QFileInfo(arquivo).fileName();
        QFile out(copia);
        if (!out.open(QIODevice::WriteOnly) || out.write(win1252::encode(QString::fromUtf8(in.readAll()))) < 0)
            throw SigfisError(u"Não foi possível gravar o script convertido: "_s + copia);
        return copia;
    };
    const QString setNames = utf8 ? u"UTF8"_s : u"WIN1252"_s;
    QString text = u"SET NAMES "_s + setNames + u";\nCREATE DATABASE "_s + quoted(target)
                   + u" USER 'SYSDBA' PAGE_SIZE 16384 DEFAULT CHARACTER SET "_s + cs + u";\n"_s;
    text += u"INPUT "_s + quoted(entrada(pastaDb() + u"schema.sql"_s)) + u";\n"_s;
    for (const QString &s : extraScripts)
        text += u"INPUT "_s + quoted(entrada(s)) + u";\n"_s;
    text += u"COMMIT;\nQUIT;\n"_s;
    script.write(text.toUtf8());
    script.flush();

    preparaAmbienteFirebird();
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(u"isql-fb"_s, {u"-q"_s, u"-bail"_s, u"-ch"_s, setNames, u"-i"_s, script.fileName()});
    if (!isql.waitForStarted())
        throw SigfisError(u"Não foi possível executar isql-fb (pacote firebird3.0-utils)."_s);
    isql.waitForFinished(600000);
    const QString out = QString::fromUtf8(isql.readAll());
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0 || !QFileInfo::exists(target))
        throw SigfisError(u"Falha ao criar o banco de dados "_s + target + u":\n"_s + out);
}
