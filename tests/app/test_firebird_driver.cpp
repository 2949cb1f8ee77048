// The program's Firebird driver: text in every database character set, CHAR padding, parameters,
// and a fetch that fails part-way being reported as an error.
#include "app/firebird_driver.h"
#include "app/mem_table.h"
#include "app/sql.h"
#include "common/sigfis_error.h"
#include "test_db.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

MemTable abre(QSqlDatabase db, const Sql &sql)
{
    QSqlQuery q = executaSql(db, sql);
    MemTable t;
    t.load(q);
    return t;
}

// The bytes isql-fb shows for a column, read without any conversion (connection charset NONE).
QByteArray bytesGravados(const QString &dbPath, const QString &select)
{
    QProcess isql;
    isql.start(u"isql-fb"_s, {u"-q"_s, u"-user"_s, u"SYSDBA"_s, u"-ch"_s, u"NONE"_s, dbPath});
    isql.waitForStarted();
    isql.write(("SET HEADING OFF;\n" + select.toUtf8() + ";\nQUIT;\n"));
    isql.closeWriteChannel();
    isql.waitForFinished();
    return isql.readAllStandardOutput().trimmed();
}

class CharsetDoBanco : public ::testing::TestWithParam<const char *> {};

} // namespace

// The same accented text, whatever the database's default character set: read from the demo data
// (loaded as a Windows client would), written through a parameter, found by a parameter.
TEST_P(CharsetDoBanco, TextoAcentuadoIdaEVolta)
{
    const QString charset = QString::fromLatin1(GetParam());
    TestDb banco(true, charset);
    QSqlDatabase db = banco.db();
    EXPECT_EQ(charsetDaConexao(db), charset == u"NONE" ? u"WIN1252"_s : u"UTF8"_s);

    const MemTable cli = abre(db, {u"SELECT CLNT1, ENDERE FROM CADCLI"_s, {}});
    ASSERT_EQ(cli.rowCount(), 1);
    EXPECT_EQ(cli.str(0, u"CLNT1"_s), u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA CONCEIÇÃO"_s);
    EXPECT_EQ(cli.str(0, u"ENDERE"_s), u"Praça da Matriz, 100 - Centro"_s);

    const QString nome = u"Fundação Ação nº 1 – “Educação” €"_s;
    executaSql(db, {u"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, ?)"_s, {77, nome}});
    const MemTable lido = abre(db, {u"SELECT EMPRESA, NOME, NOME || ' é' AS JUNTO FROM TABEMPRESA WHERE NOME = ?"_s, {nome}});
    ASSERT_EQ(lido.rowCount(), 1);
    EXPECT_EQ(lido.str(0, u"NOME"_s), nome);
    EXPECT_EQ(lido.str(0, u"JUNTO"_s), nome + u" é"_s);
    EXPECT_EQ(lido.value(0, u"EMPRESA"_s).toInt(), 77);

    // A single-byte database holds the Windows-1252 bytes themselves. (Embedded, the file is this
    // process's while the connection is open.)
    db.close();
    const QByteArray bytes = bytesGravados(banco.dbPath, u"SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 77"_s);
    if (charset == u"UTF8")
        EXPECT_TRUE(bytes.startsWith("Funda\xC3\xA7\xC3\xA3o")) << bytes.toHex().toStdString();
    else
        EXPECT_TRUE(bytes.startsWith("Funda\xE7\xE3o A\xE7\xE3o n\xBA 1 \x96 \x93" "Educa\xE7\xE3o\x94 \x80"))
            << bytes.toHex().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Banco, CharsetDoBanco, ::testing::Values("UTF8", "WIN1252", "NONE"));

TEST(DriverFirebird, CharSemBrancosENulosTipados)
{
    TestDb banco;
    QSqlDatabase db = banco.db();
    const MemTable t = abre(db, {u"SELECT CAST('D' AS CHAR(1)) AS DC, CAST('AB' AS CHAR(6)) AS COD,"
                                 " CAST(' X ' AS VARCHAR(6)) AS V, CAST(NULL AS CHAR(3)) AS NADA,"
                                 " CAST(NULL AS DATE) AS DIA, CAST(2.675 AS NUMERIC(15,3)) AS VALOR,"
                                 " CAST('2013-03-31' AS DATE) AS FIM FROM RDB$DATABASE"_s,
                                 {}});
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.str(0, u"DC"_s), u"D"_s);
    EXPECT_EQ(t.str(0, u"COD"_s), u"AB"_s);
    EXPECT_EQ(t.str(0, u"V"_s), u" X "_s);  // VARCHAR keeps its blanks
    EXPECT_TRUE(t.value(0, u"NADA"_s).isNull());
    EXPECT_TRUE(t.value(0, u"DIA"_s).isNull());
    EXPECT_DOUBLE_EQ(t.num(0, u"VALOR"_s), 2.675);
    EXPECT_EQ(t.date(0, u"FIM"_s), QDate(2013, 3, 31));
}

TEST(DriverFirebird, ParametrosDeCadaTipo)
{
    TestDb banco;
    QSqlDatabase db = banco.db();
    const MemTable t = abre(db, {u"SELECT CAST(? AS INTEGER) AS I, CAST(? AS NUMERIC(15,2)) AS N,"
                                 " CAST(? AS DATE) AS D, CAST(? AS VARCHAR(10)) AS S,"
                                 " CAST(? AS INTEGER) AS NULO, CAST(? AS NUMERIC(15,2)) AS TEXTO_NUM FROM RDB$DATABASE"_s,
                                 {QVariant(42), QVariant(1234.565), QVariant(QDate(2013, 2, 28)), QVariant(u"ação"_s),
                                  QVariant(QString()), QVariant(u"12.34"_s)}});
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.value(0, u"I"_s).toInt(), 42);
    EXPECT_DOUBLE_EQ(t.num(0, u"N"_s), 1234.57);
    EXPECT_EQ(t.date(0, u"D"_s), QDate(2013, 2, 28));
    EXPECT_EQ(t.str(0, u"S"_s), u"ação"_s);
    EXPECT_TRUE(t.value(0, u"NULO"_s).isNull());
    EXPECT_DOUBLE_EQ(t.num(0, u"TEXTO_NUM"_s), 12.34);
}

// next() is false both at the end and when the fetch fails; the failure must not pass for the end.
TEST(DriverFirebird, LeituraInterrompidaEhErroNaoFimDasLinhas)
{
    TestDb banco;
    QSqlDatabase db = banco.db();
    const Sql sql{u"SELECT 10 / (N - 2) AS R FROM (SELECT 1 AS N FROM RDB$DATABASE UNION ALL"
                  " SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM RDB$DATABASE)"_s,
                  {}};
    try {
        abre(db, sql);
        FAIL() << "a leitura interrompida passou por fim das linhas";
    } catch (const SigfisError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Erro ao ler os dados do banco: "_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"divide by zero"_s, Qt::CaseInsensitive)) << e.message().toStdString();
    }
    // The connection stays usable.
    EXPECT_EQ(abre(db, {u"SELECT 1 AS UM FROM RDB$DATABASE"_s, {}}).rowCount(), 1);
}

TEST(DriverFirebird, TransacaoDesfeitaNaoGrava)
{
    TestDb banco;
    QSqlDatabase db = banco.db();
    ASSERT_TRUE(db.transaction());
    executaSql(db, {u"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (?, ?)"_s, {5, u"A"_s}});
    EXPECT_EQ(abre(db, {u"SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = 5"_s, {}}).rowCount(), 1);
    ASSERT_TRUE(db.rollback());
    EXPECT_EQ(abre(db, {u"SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = 5"_s, {}}).rowCount(), 0);
    QSqlQuery q = executaSql(db, {u"UPDATE TABEMPRESA SET NOME = ? WHERE EMPRESA = ?"_s, {u"B"_s, 5}});
    EXPECT_EQ(q.numRowsAffected(), 0);
}
