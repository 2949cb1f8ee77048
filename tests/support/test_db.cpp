#include "test_db.h"
#include "app/firebird_driver.h"

#include "app/schema_builder.h"
#include "common/sigfis_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <stdexcept>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

QString servidorDeTeste()
{
    return qEnvironmentVariable("SIGFIS_TESTE_SERVIDOR").trimmed();
}

void garanteAplicacao()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "sigfis_tests";
        static char *argv[] = {name, nullptr};
        new QCoreApplication(argc, argv);
    }
}

QByteArray leArquivo(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

QString pdfEmTexto(const QString &pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

namespace {

// The schema is built once per test program and copied for each test.
QString modelo(bool comDemo, const QString &charset)
{
    static QTemporaryDir dir;
    static QHash<QString, QString> paths;
    const QString chave = (comDemo ? u"demo_"_s : u"schema_"_s) + charset;
    QString &p = paths[chave];
    if (p.isEmpty()) {
        const QString path = dir.path() + u'/' + chave + u".fdb"_s;
        criaBancoDeDados(path, comDemo ? scriptsDemo() : QStringList(), charset);
        p = path;
    }
    return p;
}

} // namespace

TestDb::TestDb(bool comDemo, const QString &charset)
{
    garanteAplicacao();
    root = m_dir.path() + u'/';
    programFolder = root + u"prog/"_s;
    // The suite's own layout: the TABDEF folder sits beside DADOS under the product root.
    dataFolder = root + u"QORM_8/DADOS/ARQ2013/"_s;
    tabdefFolder = root + u"QORM_8/TABDEF/"_s;
    QDir().mkpath(programFolder);
    QDir().mkpath(dataFolder);
    QDir().mkpath(tabdefFolder);
    dbPath = dataFolder + u"QORM2013.FDB"_s;
    try {
        QFile::copy(modelo(comDemo, charset), dbPath);
    } catch (const SigfisError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    QFile::setPermissions(dbPath, QFile::ReadOwner | QFile::WriteOwner);
    QFile ini(programFolder + u"QORM.INI"_s);
    ini.open(QIODevice::WriteOnly);
    const QByteArray dados = (root + u"QORM_8/DADOS/"_s).toUtf8();
    if (servidorDeTeste().isEmpty()) {
        ini.write("[QORM]\r\nAno=2013\r\nServidor=\r\nCaminho_Base_Dados=" + dados + "\r\n");
    } else {
        // The same folder seen by the server (on this machine) and by the workstation.
        ini.write("[QORM]\r\nAno=2013\r\nServidor=" + servidorDeTeste().toUtf8() + "\r\nSO_Servidor=LINUX\r\n"
                  "Caminho_Base_Dados=" + dados + "\r\nDiretorio_Servidor=" + dados + "\r\nUsuario_Banco="
                  + qgetenv("SIGFIS_TESTE_USUARIO") + "\r\nSenha_Banco=" + qgetenv("SIGFIS_TESTE_SENHA") + "\r\n");
    }
    ini.close();
    qputenv("QORM_HOME", programFolder.toUtf8());
    m_conn = u"testdb_"_s + QUuid::createUuid().toString(QUuid::Id128);
}

TestDb::~TestDb()
{
    if (QSqlDatabase::contains(m_conn)) {
        {
            QSqlDatabase d = QSqlDatabase::database(m_conn, false);
            d.close();
        }
        QSqlDatabase::removeDatabase(m_conn);
    }
}

QSqlDatabase TestDb::db()
{
    if (!QSqlDatabase::contains(m_conn)) {
        QSqlDatabase d = adicionaConexaoFirebird(m_conn);
        if (servidorDeTeste().isEmpty()) {
            d.setDatabaseName(dbPath);
            d.setUserName(u"SYSDBA"_s);
        } else {
            // A database the server has open cannot be opened in-process as well.
            d.setDatabaseName(servidorDeTeste() + u':' + dbPath);
            d.setUserName(qEnvironmentVariable("SIGFIS_TESTE_USUARIO"));
            d.setPassword(qEnvironmentVariable("SIGFIS_TESTE_SENHA"));
        }
        if (!d.open())
            ADD_FAILURE() << d.lastError().text().toStdString();
    }
    return QSqlDatabase::database(m_conn);
}

void TestDb::exec(const QString &sql, const QVariantList &params)
{
    QSqlQuery q(db());
    if (!q.prepare(sql)) {
        ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << sql.toStdString();
        return;
    }
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!q.exec())
        ADD_FAILURE() << q.lastError().text().toStdString() << "\n" << sql.toStdString();
}

void TestDb::execAll(const QStringList &statements)
{
    for (const QString &s : statements)
        exec(s);
}

void TestDb::copiaTabdef()
{
    QDir src(pastaDb() + u"tabdef"_s);
    for (const QString &f : src.entryList(QDir::Files))
        QFile::copy(src.absoluteFilePath(f), tabdefFolder + f);
}

void criaKelto8(const QString &pasta, quint16 build)
{
    QFile f(pasta + u"kelto8.exe"_s);
    if (!f.open(QIODevice::WriteOnly))
        throw std::runtime_error("kelto8.exe: " + f.errorString().toStdString());
    const unsigned char rec[] = {0x4D, 0x5A, 0, 0, 0xBD, 0x04, 0xEF, 0xFE, 0x00, 0x00, 0x01, 0x00,
                                 0x00, 0x00, 0x08, 0x00, quint8(build & 0xFF), quint8(build >> 8), 0x00, 0x00};
    f.write(reinterpret_cast<const char *>(rec), sizeof rec);
}
