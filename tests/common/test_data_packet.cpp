#include "common/data_packet.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

using namespace Qt::StringLiterals;

namespace {

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QString loadError(const QString &path)
{
    try {
        DataPacket::load(path);
    } catch (const DataPacketError &e) {
        return e.message();
    }
    return u"(no error)"_s;
}

DataPacket everyType()
{
    return DataPacket({
        {u"ANO"_s, u"string"_s, 4, 0, {}},
        {u"NOME"_s, u"string.uni"_s, 60, 0, {}},
        {u"PEQ"_s, u"i2"_s, 0, 0, {}},
        {u"seq"_s, u"i4"_s, 0, 0, {}},
        {u"GRANDE"_s, u"i8"_s, 0, 0, {}},
        {u"VALOR"_s, u"r8"_s, 0, 0, {}},
        {u"SALDO"_s, u"fixed"_s, 15, 2, {}},
        {u"ATIVO"_s, u"boolean"_s, 0, 0, {}},
        {u"DATA"_s, u"date"_s, 0, 0, {}},
        {u"MOMENTO"_s, u"dateTime"_s, 0, 0, {}},
        {u"SOLUCAO"_s, u"bin.hex"_s, 0, 0, u"Text"_s},
    });
}

}  // namespace

TEST(DataPacket, RoundTripKeepsEveryTypeNullsAndAwkwardText)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"TABELA.XML"_s);

    DataPacket p = everyType();
    const QString awkward = u"Ação \"cotada\" & <tag> 'x'\r\nlinha 2\tcoluna"_s;
    const QString memo = u"Primeira linha do memorando.\r\nSegunda: çãõéÉ ºª §\nTerceira\rQuarta"_s;
    const QDateTime moment(QDate(2013, 1, 15), QTime(10, 20, 30, 123));

    int r = p.appendRow();
    p.setValue(r, u"ANO"_s, u"2013"_s);
    p.setValue(r, u"NOME"_s, awkward);
    p.setValue(r, u"PEQ"_s, qint64(-7));
    p.setValue(r, u"seq"_s, qint64(12));
    p.setValue(r, u"GRANDE"_s, qint64(9007199254740993LL));
    p.setValue(r, u"VALOR"_s, 0.1);
    p.setValue(r, u"SALDO"_s, -1234.56);
    p.setValue(r, u"ATIVO"_s, true);
    p.setValue(r, u"DATA"_s, QDate(2013, 12, 31));
    p.setValue(r, u"MOMENTO"_s, moment);
    p.setValue(r, u"SOLUCAO"_s, memo);

    r = p.appendRow();  // every value null
    r = p.appendRow();  // empty text is not null; false is not null
    p.setValue(r, u"ANO"_s, QString());
    p.setValue(r, u"ATIVO"_s, false);
    p.setValue(r, u"VALOR"_s, 0.0);

    p.save(path);
    EXPECT_FALSE(QFile::exists(path + u".tmp"_s));

    const DataPacket q = DataPacket::load(path);
    ASSERT_EQ(q.fields().size(), p.fields().size());
    for (int i = 0; i < p.fields().size(); ++i) {
        EXPECT_EQ(q.fields()[i].name, p.fields()[i].name);
        EXPECT_EQ(q.fields()[i].type, p.fields()[i].type);
        EXPECT_EQ(q.fields()[i].width, p.fields()[i].width);
        EXPECT_EQ(q.fields()[i].decimals, p.fields()[i].decimals);
        EXPECT_EQ(q.fields()[i].subtype, p.fields()[i].subtype);
    }
    ASSERT_EQ(q.rowCount(), 3);

    EXPECT_EQ(q.value(0, u"ANO"_s), QVariant(u"2013"_s));
    EXPECT_EQ(q.value(0, u"NOME"_s), QVariant(awkward));
    EXPECT_EQ(q.value(0, u"PEQ"_s), QVariant(qint64(-7)));
    EXPECT_EQ(q.value(0, u"seq"_s), QVariant(qint64(12)));
    EXPECT_EQ(q.value(0, u"GRANDE"_s), QVariant(qint64(9007199254740993LL)));
    EXPECT_EQ(q.value(0, u"VALOR"_s).typeId(), QMetaType::Double);
    EXPECT_EQ(q.value(0, u"VALOR"_s).toDouble(), 0.1);
    EXPECT_EQ(q.value(0, u"SALDO"_s).toDouble(), -1234.56);
    EXPECT_EQ(q.value(0, u"ATIVO"_s), QVariant(true));
    EXPECT_EQ(q.value(0, u"DATA"_s), QVariant(QDate(2013, 12, 31)));
    EXPECT_EQ(q.value(0, u"MOMENTO"_s).toDateTime(), moment);
    // Line ends inside a memo survive exactly, CR alone included.
    EXPECT_EQ(q.value(0, u"SOLUCAO"_s), QVariant(memo));

    for (int f = 0; f < q.fields().size(); ++f)
        EXPECT_TRUE(q.value(1, f).isNull()) << q.fields()[f].name.toStdString();

    EXPECT_EQ(q.value(2, u"ANO"_s).typeId(), QMetaType::QString);
    EXPECT_EQ(q.value(2, u"ANO"_s).toString(), u""_s);
    EXPECT_EQ(q.value(2, u"ATIVO"_s), QVariant(false));
    EXPECT_EQ(q.value(2, u"VALOR"_s), QVariant(0.0));
    EXPECT_TRUE(q.value(2, u"seq"_s).isNull());
}

TEST(DataPacket, WritesTheFileForm)
{
    DataPacket p({{u"ANO"_s, u"string"_s, 4, 0, {}},
                  {u"seq"_s, u"i4"_s, 0, 0, {}},
                  {u"VALOR"_s, u"r8"_s, 0, 0, {}},
                  {u"TOTAL"_s, u"fixed"_s, 15, 2, {}},
                  {u"OK"_s, u"boolean"_s, 0, 0, {}},
                  {u"DATA"_s, u"date"_s, 0, 0, {}},
                  {u"MOMENTO"_s, u"dateTime"_s, 0, 0, {}},
                  {u"OBS"_s, u"bin.hex"_s, 0, 0, u"Text"_s}});
    int r = p.appendRow();
    p.setValue(r, u"ANO"_s, u"2013"_s);
    p.setValue(r, u"seq"_s, qint64(12));
    p.setValue(r, u"VALOR"_s, 1.5);
    p.setValue(r, u"TOTAL"_s, 0.1 + 0.2);
    p.setValue(r, u"OK"_s, false);
    p.setValue(r, u"DATA"_s, QDate(2013, 1, 5));
    p.setValue(r, u"MOMENTO"_s, QDateTime(QDate(2013, 1, 5), QTime(8, 9, 7, 45)));
    p.setValue(r, u"OBS"_s, u"a&b<c>d\"e\r\nf\tg"_s);
    r = p.appendRow();
    p.setValue(r, u"ANO"_s, u"Ação"_s);

    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"ANO\" fieldtype=\"string\" WIDTH=\"4\"/>"
        "<FIELD attrname=\"seq\" fieldtype=\"i4\"/>"
        "<FIELD attrname=\"VALOR\" fieldtype=\"r8\"/>"
        "<FIELD attrname=\"TOTAL\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
        "<FIELD attrname=\"OK\" fieldtype=\"boolean\"/>"
        "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
        "<FIELD attrname=\"MOMENTO\" fieldtype=\"dateTime\"/>"
        "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW ANO=\"2013\" seq=\"12\" VALOR=\"1.5\" TOTAL=\"0.30000000000000004\" OK=\"FALSE\""
        " DATA=\"20130105\" MOMENTO=\"20130105T08:09:07045\""
        " OBS=\"a&amp;b&lt;c&gt;d&quot;e&#13;&#10;f&#9;g\"/>"
        "<ROW ANO=\"A\xC3\xA7\xC3\xA3o\"/>"
        "</ROWDATA></DATAPACKET>\r\n";
    EXPECT_EQ(p.toXml(), expected);
}

struct EncodedFile {
    const char *name;
    QByteArray bytes;
};

// Files as the suite and the court's updater leave them: Windows-1252 with or without a
// declaration, UTF-8 with a byte-order mark or a declaration.
TEST(DataPacket, ReadsWindows1252AndUtf8Files)
{
    const QByteArray body1252 =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"8\"/>"
        "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"200\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW CODIGO=\"33903900\" DESCRICAO=\"Educa\xE7\xE3o &amp; Sa\xFA" "de \x96 S\xC3O\"/>"
        "</ROWDATA></DATAPACKET>";
    const QByteArray bodyUtf8 =
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"8\"/>"
        "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"200\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW CODIGO=\"33903900\" DESCRICAO=\"Educa\xC3\xA7\xC3\xA3o &amp; Sa\xC3\xBA" "de \xE2\x80\x93 S\xC3\x83O\"/>"
        "</ROWDATA></DATAPACKET>";
    const EncodedFile cases[] = {
        {"1252 without declaration", "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n" + body1252},
        {"1252 without any prolog", body1252},
        {"declared windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n" + body1252},
        {"declared ISO-8859-1", "<?xml version='1.0' encoding='ISO-8859-1' standalone='yes'?>" + body1252},
        {"UTF-8 with BOM", "\xEF\xBB\xBF<?xml version=\"1.0\" standalone=\"yes\"?>\r\n" + bodyUtf8},
        {"UTF-8 with BOM and no prolog", "\xEF\xBB\xBF" + bodyUtf8},
        {"declared UTF-8", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + bodyUtf8},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const EncodedFile &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(u"ESP_DESPESA.XML"_s);
        writeBytes(path, c.bytes);
        const DataPacket p = DataPacket::load(path);
        ASSERT_EQ(p.rowCount(), 1);
        EXPECT_EQ(p.text(0, u"CODIGO"_s), u"33903900"_s);
        EXPECT_EQ(p.text(0, u"DESCRICAO"_s), u"Educação & Saúde – SÃO"_s);
    }

    // The declaration decides even when the bytes would also read as UTF-8.
    const DataPacket declared = DataPacket::parse(
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"T\" fieldtype=\"string\" WIDTH=\"4\"/></FIELDS><PARAMS/></METADATA>"
        "<ROWDATA><ROW T=\"\xC3\xA9\"/></ROWDATA></DATAPACKET>",
        u"memoria"_s);
    EXPECT_EQ(declared.text(0, u"T"_s), u"\u00C3\u00A9"_s);
}

TEST(DataPacket, ReadsHandWrittenValuesLeniently)
{
    const QByteArray xml =
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>\n"
        "<FIELD attrname=\"ANO\" fieldtype=\"string\" WIDTH=\"4\"/>\n"
        "<FIELD attrname=\"seq\" fieldtype=\"i4\" required=\"true\"/>\n"
        "<FIELD attrname=\"foncodigo2\" fieldtype=\"string\" WIDTH=\"10\"/>\n"
        "<FIELD attrname=\"VALOR\" fieldtype=\"r8\"/>\n"
        "<FIELD attrname=\"TOTAL\" fieldtype=\"fixed\" DECIMALS=\"4\" WIDTH=\"18\"/>\n"
        "<FIELD attrname=\"POS\" fieldtype=\"ui2\"/>\n"
        "<FIELD attrname=\"ATIVO\" fieldtype=\"boolean\"/>\n"
        "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>\n"
        "<FIELD attrname=\"MOMENTO\" fieldtype=\"dateTime\"/>\n"
        "<FIELD attrname=\"NOVO\" fieldtype=\"tipo.futuro\" WIDTH=\"3\"/>\n"
        "</FIELDS><PARAMS CHANGE_LOG=\"1 0 4\" LCID=\"1046\"/></METADATA>\n"
        "<ROWDATA>\n"
        "<ROW RowState=\"4\" ANO=\"2013\" seq=\"12\" foncodigo2=\"100\" VALOR=\"-1234.5\" TOTAL=\"10.2500\""
        " POS=\"3\" ATIVO=\"TRUE\" DATA=\"20130228\" MOMENTO=\"20130228T23:59:58999\" NOVO=\"x&#13;y\" EXTRA=\"ignorado\"/>\n"
        "<ROW MOMENTO=\"20130301T07:08:09\" DATA=\"20130301\" seq=\"13\"/>\n"
        "<ROW MOMENTO=\"20130302T07:08:09:010\"/>\n"
        "</ROWDATA></DATAPACKET>\n";
    const DataPacket p = DataPacket::parse(xml, u"PLANO.XML"_s);
    ASSERT_EQ(p.fields().size(), 10);
    EXPECT_EQ(p.fields()[4].width, 18);
    EXPECT_EQ(p.fields()[4].decimals, 4);
    ASSERT_EQ(p.rowCount(), 3);
    EXPECT_EQ(p.value(0, u"ANO"_s), QVariant(u"2013"_s));
    EXPECT_EQ(p.value(0, u"seq"_s), QVariant(qint64(12)));
    EXPECT_EQ(p.value(0, u"VALOR"_s), QVariant(-1234.5));
    EXPECT_EQ(p.value(0, u"TOTAL"_s), QVariant(10.25));
    EXPECT_EQ(p.value(0, u"POS"_s), QVariant(qint64(3)));
    EXPECT_EQ(p.value(0, u"ATIVO"_s), QVariant(true));
    EXPECT_EQ(p.value(0, u"DATA"_s), QVariant(QDate(2013, 2, 28)));
    EXPECT_EQ(p.value(0, u"MOMENTO"_s).toDateTime(),
              QDateTime(QDate(2013, 2, 28), QTime(23, 59, 58, 999)));
    EXPECT_EQ(p.value(0, u"NOVO"_s), QVariant(u"x\ry"_s));
    EXPECT_EQ(p.fieldIndex(u"RowState"_s), -1);
    EXPECT_EQ(p.fieldIndex(u"EXTRA"_s), -1);

    // Attributes in any order; missing ones are nulls.
    EXPECT_EQ(p.value(1, u"seq"_s), QVariant(qint64(13)));
    EXPECT_EQ(p.value(1, u"DATA"_s), QVariant(QDate(2013, 3, 1)));
    EXPECT_EQ(p.value(1, u"MOMENTO"_s).toDateTime(), QDateTime(QDate(2013, 3, 1), QTime(7, 8, 9)));
    EXPECT_TRUE(p.value(1, u"ANO"_s).isNull());
    EXPECT_TRUE(p.value(1, u"ATIVO"_s).isNull());
    EXPECT_EQ(p.value(2, u"MOMENTO"_s).toDateTime(),
              QDateTime(QDate(2013, 3, 2), QTime(7, 8, 9, 10)));
}

TEST(DataPacket, FieldNamesIgnoreCase)
{
    const DataPacket p = DataPacket::parse(
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"seq\" fieldtype=\"i4\"/><FIELD attrname=\"foncodigo2\" fieldtype=\"string\" WIDTH=\"10\"/>"
        "<FIELD attrname=\"Codigo\" fieldtype=\"string\" WIDTH=\"34\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>"
        "<ROW seq=\"7\" FONCODIGO2=\"100\" codigo=\"111110100\"/></ROWDATA></DATAPACKET>",
        u"memoria"_s);
    EXPECT_EQ(p.fieldIndex(u"SEQ"_s), 0);
    EXPECT_EQ(p.fieldIndex(u"Seq"_s), 0);
    EXPECT_EQ(p.fieldIndex(u"FonCodigo2"_s), 1);
    EXPECT_EQ(p.fieldIndex(u"CODIGO"_s), 2);
    EXPECT_EQ(p.fieldIndex(u"SEQ2"_s), -1);
    EXPECT_EQ(p.value(0, u"SEQ"_s), QVariant(qint64(7)));
    EXPECT_EQ(p.text(0, u"FONCODIGO2"_s), u"100"_s);
    EXPECT_EQ(p.text(0, u"codigo"_s), u"111110100"_s);
    EXPECT_TRUE(p.value(0, u"AUSENTE"_s).isNull());
}

TEST(DataPacket, BadFilesFailNamingTheFile)
{
    const QByteArray good =
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n"
        "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"ANO\" fieldtype=\"string\" WIDTH=\"4\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW ANO=\"2013\"/><ROW ANO=\"2014\"/></ROWDATA></DATAPACKET>";
    const EncodedFile cases[] = {
        {"truncated", good.left(good.size() - 40)},
        {"cut inside an attribute", good.left(good.indexOf("2014"))},
        {"not XML", "ANO;CODIGO;DESCRICAO\r\n2013;33903900;Servi\xE7os\r\n"},
        {"empty", ""},
        {"XML of another kind", "<?xml version=\"1.0\"?><CONFIG><ITEM/></CONFIG>"},
        {"garbage after the packet", good + "<ROW/>"},
        {"a field twice", QByteArray(good).replace("</FIELDS>", "<FIELD attrname=\"ano\" fieldtype=\"i4\"/></FIELDS>")},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const EncodedFile &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(u"FONTE_RECURSO_RJ_2013.XML"_s);
        writeBytes(path, c.bytes);
        const QString msg = loadError(path);
        EXPECT_TRUE(msg.startsWith(u"Arquivo XML inválido: "_s + QDir::toNativeSeparators(path) + u" (linha "_s))
            << msg.toStdString();
    }

    const QString missing = dir.filePath(u"NAO_EXISTE.XML"_s);
    EXPECT_EQ(loadError(missing), u"Não foi possível abrir o arquivo: "_s + QDir::toNativeSeparators(missing));
}

TEST(DataPacket, SaveReplacesTheFileOrFailsNamingIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"LOG_ERROS.XML"_s);
    writeBytes(path, "conteúdo antigo");

    DataPacket p({{u"ID"_s, u"string"_s, 10, 0, {}}});
    p.setValue(p.appendRow(), 0, u"VAZIO"_s);
    p.save(path);
    EXPECT_EQ(readBytes(path), p.toXml());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{u"LOG_ERROS.XML"_s});

    const QString bad = dir.filePath(u"sem_pasta/LOG_ERROS.XML"_s);
    try {
        p.save(bad);
        ADD_FAILURE() << "save into a missing folder did not fail";
    } catch (const DataPacketError &e) {
        EXPECT_EQ(e.message(), u"Não foi possível gravar o arquivo: "_s + QDir::toNativeSeparators(bad));
    }
}

TEST(DataPacket, EditingRowsAndFields)
{
    DataPacket p({{u"A"_s, u"string"_s, 1, 0, {}}});
    const int r0 = p.appendRow();
    const int r1 = p.appendRow();
    EXPECT_EQ(r0, 0);
    EXPECT_EQ(r1, 1);
    p.setValue(r0, 0, u"x"_s);
    p.setValue(r1, u"a"_s, u"y"_s);
    EXPECT_THROW(p.setValue(r1, u"B"_s, u"z"_s), DataPacketError);

    p.addField({u"B"_s, u"i4"_s, 0, 0, {}});
    EXPECT_TRUE(p.value(0, 1).isNull());
    p.setValue(1, u"b"_s, qint64(5));
    p.removeRow(0);
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.text(0, u"A"_s), u"y"_s);
    EXPECT_EQ(p.value(0, u"B"_s), QVariant(qint64(5)));
    p.clearRows();
    EXPECT_EQ(p.rowCount(), 0);
}

// A chart of accounts of tens of thousands of rows comes back intact from a save.
TEST(DataPacket, LargeTableRoundTrip)
{
    DataPacket p({{u"ANO"_s, u"string"_s, 4, 0, {}},
                  {u"CODIGO"_s, u"string"_s, 34, 0, {}},
                  {u"DESCRICAO"_s, u"string"_s, 200, 0, {}},
                  {u"TIPO"_s, u"string"_s, 1, 0, {}},
                  {u"seq"_s, u"i4"_s, 0, 0, {}},
                  {u"foncodigo2"_s, u"string"_s, 10, 0, {}}});
    for (int i = 0; i < 20000; ++i) {
        const int r = p.appendRow();
        p.setValue(r, 0, u"2013"_s);
        p.setValue(r, 1, QString::number(111110100 + i));
        p.setValue(r, 2, u"Conta de movimentação nº "_s + QString::number(i));
        p.setValue(r, 3, i % 3 ? u"1"_s : u"0"_s);
        p.setValue(r, 4, qint64(i));
        if (i % 2)
            p.setValue(r, 5, u"100"_s);
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"PLANO_CONTAS_RJ.XML"_s);
    p.save(path);
    const DataPacket q = DataPacket::load(path);
    ASSERT_EQ(q.rowCount(), 20000);
    EXPECT_EQ(q.text(19999, u"CODIGO"_s), u"111130099"_s);
    EXPECT_EQ(q.text(19999, u"DESCRICAO"_s), u"Conta de movimentação nº 19999"_s);
    EXPECT_EQ(q.value(12345, u"seq"_s), QVariant(qint64(12345)));
    EXPECT_TRUE(q.value(12344, u"foncodigo2"_s).isNull());
    EXPECT_EQ(q.text(12345, u"foncodigo2"_s), u"100"_s);
}

// ---- the binary form ----

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// A small packet written out by hand, byte by byte: COD string of width 6, ATIVO boolean, QTD i4;
// the rows ("7", true, 12) and (NULL, false, NULL).
QByteArray handWrittenPacket()
{
    return hex("9619E0BD" "01000000" "12000000" "0300" "02000000" "03000000" "4C00"
               // COD: name, FieldSize 1 (length prefix), type 9 | varying 0x40, no attributes,
               // one property WIDTH (UINT of 2 bytes) = 6
               "03434F44" "0100" "4900" "0000" "0100" "055749445448" "0200" "0200" "0600"
               // ATIVO: boolean of 2 bytes
               "05415449564F" "0200" "0300" "0000" "0000"
               // QTD: signed integer of 4 bytes
               "03515444" "0400" "0100" "0000" "0000"
               // no dataset properties; the header ends at 0x4C
               "0000"
               // row 1: unmodified, no null, "7", true, 12
               "00" "00" "0137" "FFFF" "0C000000"
               // row 2: unmodified, COD (bits 0-1) and QTD (bits 4-5) null, false
               "00" "11" "0000");
}

DataPacket handWrittenTable()
{
    DataPacket p({{u"COD"_s, u"string"_s, 6, 0, {}}, {u"ATIVO"_s, u"boolean"_s, 0, 0, {}}, {u"QTD"_s, u"i4"_s, 0, 0, {}}});
    int r = p.appendRow();
    p.setValue(r, u"COD"_s, u"7"_s);
    p.setValue(r, u"ATIVO"_s, true);
    p.setValue(r, u"QTD"_s, qint64(12));
    r = p.appendRow();
    p.setValue(r, u"ATIVO"_s, false);
    return p;
}

QString parseError(const QByteArray &bytes, const QString &name)
{
    try {
        DataPacket::parse(bytes, name);
    } catch (const DataPacketError &e) {
        return e.message();
    }
    return u"(no error)"_s;
}

}  // namespace

TEST(DataPacketBinary, HandWrittenPacketReadsAndIsWrittenByteForByte)
{
    const QByteArray bytes = handWrittenPacket();
    ASSERT_EQ(bytes.size(), 0x4C + 10 + 4);
    EXPECT_EQ(handWrittenTable().toBinary().toHex(' ').toStdString(), bytes.toHex(' ').toStdString());

    const DataPacket p = DataPacket::parse(bytes, u"ASSINATURA_RELATORIO.XML"_s);
    EXPECT_EQ(p.format(), DataPacketFormat::Binary);
    ASSERT_EQ(p.fields().size(), 3);
    EXPECT_EQ(p.fields()[0].name, u"COD"_s);
    EXPECT_EQ(p.fields()[0].type, u"string"_s);
    EXPECT_EQ(p.fields()[0].width, 6);
    EXPECT_EQ(p.fields()[1].type, u"boolean"_s);
    EXPECT_EQ(p.fields()[2].type, u"i4"_s);
    ASSERT_EQ(p.rowCount(), 2);
    EXPECT_EQ(p.value(0, u"COD"_s), QVariant(u"7"_s));
    EXPECT_EQ(p.value(0, u"ATIVO"_s), QVariant(true));
    EXPECT_EQ(p.value(0, u"QTD"_s), QVariant(qint64(12)));
    EXPECT_TRUE(p.value(1, u"COD"_s).isNull());
    EXPECT_EQ(p.value(1, u"ATIVO"_s), QVariant(false));
    EXPECT_TRUE(p.value(1, u"QTD"_s).isNull());
}

// Value encodings, each checked against bytes worked out by hand from the format's description.
TEST(DataPacketBinary, ValueEncodings)
{
    struct Case {
        const char *name;
        DataPacketField field;
        QVariant value;
        const char *bytes;  // the value as stored in the record
    };
    const Case cases[] = {
        // TTimeStamp.Date: 2013-12-31 is day 735233 counting 0001-01-01 as day 1.
        {"date", {u"D"_s, u"date"_s, 0, 0, {}}, QDate(2013, 12, 31), "01380B00"},
        // milliseconds as a double: (735704 days * 86400000) + 09:25:47 = 63564859547000.
        {"date-time", {u"M"_s, u"dateTime"_s, 0, 0, {}}, QDateTime(QDate(2015, 4, 16), QTime(9, 25, 47)),
         "00BCCE6FECE7CC42"},
        // TBcd: precision 6, sign and 2 places, nibbles 12 34 56, then zeros up to 34 bytes.
        {"BCD", {u"V"_s, u"fixed"_s, 15, 2, {}}, -1234.56,
         "06821234560000000000000000000000000000000000000000000000000000000000"},
        {"double", {u"R"_s, u"r8"_s, 0, 0, {}}, 1.5, "000000000000F83F"},
        {"small integer", {u"S"_s, u"i2"_s, 0, 0, {}}, qint64(-2), "FEFF"},
        {"large integer", {u"G"_s, u"i8"_s, 0, 0, {}}, qint64(9007199254740993LL), "0100000000002000"},
        {"accented text in Windows-1252", {u"T"_s, u"string"_s, 20, 0, {}}, u"Ação"_s, "0441E7E36F"},
        {"Unicode text", {u"U"_s, u"string.uni"_s, 10, 0, {}}, u"Aç"_s, "044100E700"},
        {"memo", {u"O"_s, u"bin.hex"_s, 0, 0, u"Text"_s}, u"a\r\nb"_s, "04000000610D0A62"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataPacket p({c.field});
        p.setValue(p.appendRow(), 0, c.value);
        const QByteArray bytes = p.toBinary();
        // The record is the last part of the file: status byte, status bits, value.
        const QByteArray value = hex(c.bytes);
        EXPECT_EQ(bytes.right(value.size() + 2).toHex(' ').toStdString(), (QByteArray("\0\0", 2) + value).toHex(' ').toStdString());
        const DataPacket q = DataPacket::parse(bytes, u"memoria"_s);
        ASSERT_EQ(q.rowCount(), 1);
        EXPECT_EQ(q.value(0, 0), c.value);
    }
}

// XML -> binary -> XML: the table comes back the same, field by field and value by value.
TEST(DataPacketBinary, RoundTripFromXmlKeepsEveryKindNullsAndAccents)
{
    DataPacket p = everyType();
    int r = p.appendRow();
    p.setValue(r, u"ANO"_s, u"2013"_s);
    p.setValue(r, u"NOME"_s, u"Ação \"cotada\" & <tag> — São João d'El-Rei"_s);
    p.setValue(r, u"PEQ"_s, qint64(-7));
    p.setValue(r, u"seq"_s, qint64(12));
    p.setValue(r, u"GRANDE"_s, qint64(9007199254740993LL));
    p.setValue(r, u"VALOR"_s, 0.1);
    p.setValue(r, u"SALDO"_s, -1234.56);
    p.setValue(r, u"ATIVO"_s, true);
    p.setValue(r, u"DATA"_s, QDate(2013, 12, 31));
    p.setValue(r, u"MOMENTO"_s, QDateTime(QDate(2013, 1, 15), QTime(10, 20, 30, 123)));
    p.setValue(r, u"SOLUCAO"_s, u"Primeira linha: çãõéÉ ºª §\r\nSegunda\rTerceira"_s);
    p.appendRow();  // every value null
    r = p.appendRow();  // empty text and false are values, not nulls
    p.setValue(r, u"ANO"_s, QString());
    p.setValue(r, u"ATIVO"_s, false);
    p.setValue(r, u"SALDO"_s, 0.0);

    const QByteArray xml = DataPacket::parse(p.toXml(), u"a.xml"_s).toXml();
    const DataPacket viaBinary = DataPacket::parse(DataPacket::parse(xml, u"a.xml"_s).toBinary(), u"a.cds"_s);
    EXPECT_EQ(viaBinary.toXml(), xml);
    EXPECT_EQ(viaBinary.value(2, u"ANO"_s).typeId(), QMetaType::QString);
    EXPECT_TRUE(viaBinary.value(1, u"SOLUCAO"_s).isNull());
}

TEST(DataPacketBinary, TenThousandRowsRoundTripThroughAFile)
{
    DataPacket p({{u"BALCO"_s, u"string"_s, 30, 0, {}},
                  {u"TITCO"_s, u"string"_s, 120, 0, {}},
                  {u"CODIGO_TCE"_s, u"string"_s, 255, 0, {}},
                  {u"TIPO"_s, u"string"_s, 1, 0, {}}});
    for (int i = 0; i < 10000; ++i) {
        const int r = p.appendRow();
        p.setValue(r, 0, QString::number(111110100 + i));
        p.setValue(r, 1, u"Conta de movimentação nº "_s + QString::number(i));
        if (i % 3)
            p.setValue(r, 2, u"1.1.1.1."_s + QString::number(i));
        p.setValue(r, 3, i % 7 ? u"1"_s : u"0"_s);
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"CONFIG_PLANO_CONTAS_RJ_2013.XML"_s);
    p.save(path, DataPacketFormat::Binary);
    EXPECT_TRUE(DataPacket::isBinary(readBytes(path)));
    const DataPacket q = DataPacket::load(path);
    EXPECT_EQ(q.format(), DataPacketFormat::Binary);
    EXPECT_EQ(q.toXml(), p.toXml());
}

// A change log saved with the table: what the dataset shows is kept; an original record gives the
// values a changed one left unchanged; deleted records are gone.
TEST(DataPacketBinary, ChangeLogRecordsShowWhatTheDatasetShows)
{
    const QByteArray header = hex("9619E0BD" "01000000" "12000000" "0200" "04000000" "03000000" "3A00"
                                  "0141" "0100" "4900" "0000" "0100" "055749445448" "0200" "0200" "0A00"
                                  "0142" "0400" "0100" "0000" "0000"
                                  "0000");
    ASSERT_EQ(header.size(), 0x3A);
    const QByteArray records = hex(
        "01" "00" "0178" "01000000"  // original of a changed record: "x", 1
        "08" "02" "05000000"         // the changed record: A unchanged, B = 5
        "02" "00" "0179" "02000000"  // deleted
        "04" "04" "017A");           // inserted: "z", B null
    const DataPacket p = DataPacket::parse(header + records, u"memoria"_s);
    ASSERT_EQ(p.rowCount(), 2);
    EXPECT_EQ(p.value(0, u"A"_s), QVariant(u"x"_s));
    EXPECT_EQ(p.value(0, u"B"_s), QVariant(qint64(5)));
    EXPECT_EQ(p.value(1, u"A"_s), QVariant(u"z"_s));
    EXPECT_TRUE(p.value(1, u"B"_s).isNull());
}

// The form is told by the content: a binary file named .XML and an XML file read through the same
// call; damaged binary files fail naming the file and the problem in Portuguese.
TEST(DataPacketBinary, FormIsToldByContentAndDamageIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"ASSINATURA_RELATORIO.XML"_s);
    writeBytes(path, handWrittenPacket());
    EXPECT_EQ(DataPacket::load(path).rowCount(), 2);
    writeBytes(path, handWrittenTable().toXml());
    EXPECT_EQ(DataPacket::load(path).format(), DataPacketFormat::Xml);
    EXPECT_EQ(DataPacket::load(path).rowCount(), 2);

    const QByteArray good = handWrittenPacket();
    QByteArray nested = good;
    nested[0x18 + 4 + 2] = char(14);  // COD declared as a nested table
    QByteArray varyingInteger = good;
    varyingInteger[0x18 + 24 + 14 + 4 + 2] = char(0x41);  // QTD as an integer of varying length
    QByteArray controlInName = good;
    controlInName[0x18 + 2] = char(0x01);  // "C\x01D"
    const EncodedFile cases[] = {
        {"header only", good.left(10)},
        {"cut inside the field list", good.left(40)},
        {"cut inside a record", good.left(good.size() - 3)},
        {"more records announced than stored", QByteArray(good).replace(14, 1, "\x03")},
        {"a type this table cannot hold", nested},
        {"a number of varying length", varyingInteger},
        {"a field name no table could have", controlInName},
    };
    for (const EncodedFile &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.bytes);
        const QString msg = loadError(path);
        EXPECT_TRUE(msg.startsWith(u"Arquivo de dados (formato binário) inválido: "_s + QDir::toNativeSeparators(path)
                                   + u" (posição "_s))
            << msg.toStdString();
    }
    // Without the signature the bytes are taken for the XML form and fail as such.
    EXPECT_TRUE(parseError(good.mid(1), u"x"_s).startsWith(u"Arquivo XML inválido: x"_s));
}

TEST(DataPacketBinary, ValueThatDoesNotFitItsFieldFailsTheSaveNamingTheFile)
{
    DataPacket p({{u"QTD"_s, u"i2"_s, 0, 0, {}}});
    p.setValue(p.appendRow(), 0, qint64(70000));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"T.XML"_s);
    try {
        p.save(path, DataPacketFormat::Binary);
        ADD_FAILURE() << "no error";
    } catch (const DataPacketError &e) {
        EXPECT_EQ(e.message(), u"Não foi possível gravar o arquivo: "_s + QDir::toNativeSeparators(path)
                                   + u" (O valor \"70000\" não cabe no campo QTD (i2).)"_s);
    }
    EXPECT_FALSE(QFile::exists(path));
}
