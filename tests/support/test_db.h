// A fresh exercise for one test: program folder with QORM.INI (local mode, year 2013), the data
// folder with an embedded database created from the project's schema, and an empty TABDEF folder.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

class TestDb {
public:
    // With `comDemo`, the demo data scripts are loaded too. `charset` is the database's default
    // character set ("UTF8", "WIN1252" or "NONE").
    explicit TestDb(bool comDemo = false, const QString &charset = QStringLiteral("UTF8"));
    ~TestDb();

    QString root;           // temporary folder, ending with '/'
    QString programFolder;  // QORM_HOME, holds QORM.INI
    QString dataFolder;     // CAMINHO("D")
    QString tabdefFolder;   // CAMINHO("TD")
    QString dbPath;

    // Runs statements on the test database (its own connection), committing each one.
    void exec(const QString &sql, const QVariantList &params = {});
    void execAll(const QStringList &statements);
    QSqlDatabase db();
    // Copies the sample court parameter files of the project into the TABDEF folder.
    void copiaTabdef();

private:
    QTemporaryDir m_dir;
    QString m_conn;
};

// The tests run against embedded databases; with SIGFIS_TESTE_SERVIDOR set (host or host/port of a
// Firebird server on this machine, user and password in SIGFIS_TESTE_USUARIO / SIGFIS_TESTE_SENHA),
// the same databases are reached through that server: QORM.INI is written in server mode.
QString servidorDeTeste();

// Creates the Qt application object the SQL drivers need, once per test program.
void garanteAplicacao();
// A stand-in for the suite's updater (kelto8.exe) in `pasta`, carrying only its fixed
// file-version record 8.0.0.`build`, so the main window's start-up checks pass.
void criaKelto8(const QString &pasta, quint16 build);
// Reads a whole file as bytes.
QByteArray leArquivo(const QString &path);
// The text of a PDF file as pdftotext lays it out.
QString pdfEmTexto(const QString &pdf);

#include <ostream>
// Shows QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
