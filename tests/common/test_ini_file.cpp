#include "common/ini_file.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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

// A settings file as the suite leaves it: Windows-1252, CR LF, comments, a blank line between
// sections.
const QByteArray kQorm =
    "; Configura\xE7\xE3o do QORM 8\r\n"
    "[QORM]\r\n"
    "Ano=2013\r\n"
    ";Servidor=srv01\r\n"
    "Caminho_Base_Dados=C:\\QORM_8\\DADOS\\ \r\n"
    "  SO_Servidor  =LINUX\t\r\n"
    "Usuario_Banco=\"KVT QORM\"\r\n"
    "TERMINAL_SERVICES= S \r\n"
    "Diretorio_Servidor_TABDEF=\r\n"
    "\r\n"
    "[DOVOR]\r\n"
    "BLOCO_NOTAS=C:\\Arquivos de Programas\\Bloco\\notepad.exe\r\n";

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(u"qorm.ini"_s);
    }
    QTemporaryDir dir;
    QString path;
};

}  // namespace

TEST_F(IniFileTest, ReadsValuesAsWrittenIgnoringCase)
{
    writeBytes(path, kQorm);
    const IniFile ini(path);
    EXPECT_TRUE(ini.exists());

    struct Case {
        const char16_t *section, *key, *expected;
    } const cases[] = {
        {u"QORM", u"Ano", u"2013"},
        {u"qorm", u"ANO", u"2013"},
        {u"Qorm", u"caminho_base_dados", u"C:\\QORM_8\\DADOS\\"},
        {u"QORM", u"so_servidor", u"LINUX"},
        {u"QORM", u"TERMINAL_SERVICES", u"S"},  // blanks around a value are dropped, as Windows does
        {u"QORM", u"Usuario_Banco", u"KVT QORM"},  // and one pair of quotes around it
        {u"QORM", u"Diretorio_Servidor_TABDEF", u""},
        {u"QORM", u"Servidor", u"<padrão>"},      // only in a comment
        {u"QORM", u"BLOCO_NOTAS", u"<padrão>"},   // belongs to another section
        {u"dovor", u"bloco_notas", u"C:\\Arquivos de Programas\\Bloco\\notepad.exe"},
        {u"DOVOR", u"Ano", u"<padrão>"},
        {u"OUTRA", u"Ano", u"<padrão>"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.section).toStdString() + "/" + QString::fromUtf16(c.key).toStdString());
        EXPECT_EQ(ini.read(QString::fromUtf16(c.section), QString::fromUtf16(c.key), u"<padrão>"_s),
                  QString::fromUtf16(c.expected));
    }
    EXPECT_EQ(IniFile::value(path, u"qorm"_s, u"caminho_base_dados"_s), u"C:\\QORM_8\\DADOS\\"_s);
    EXPECT_EQ(IniFile::value(path, u"QORM"_s, u"DLL"_s), QString());
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndIsCreatedOnSave)
{
    IniFile ini(path);
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.read(u"QORM"_s, u"Ano"_s), QString());
    EXPECT_EQ(ini.read(u"QORM"_s, u"SO_Servidor"_s, u"WINDOWS"_s), u"WINDOWS"_s);
    EXPECT_EQ(IniFile::value(path, u"QORM"_s, u"TERMINAL_SERVICES"_s, u"N"_s), u"N"_s);

    ini.write(u"DOVOR"_s, u"BLOCO_NOTAS"_s, u"C:\\Editor\\edição.exe"_s);
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(path), QByteArray("[DOVOR]\r\nBLOCO_NOTAS=C:\\Editor\\edi\xE7\xE3o.exe\r\n"));
}

TEST_F(IniFileTest, WritesChangeOnlyTheirOwnLine)
{
    writeBytes(path, kQorm);
    IniFile ini(path);
    ini.write(u"qorm"_s, u"ANO"_s, u"2014"_s);                       // in place, file's spelling kept
    ini.write(u"QORM"_s, u"Servidor"_s, u"srv02"_s);                 // new key, before the blank line
    ini.write(u"DOVOR"_s, u"Fonte"_s, u"Courier New"_s);             // new key at the end of the file
    ini.write(u"TCE"_s, u"Pasta"_s, u"D:\\SIGFIS\\Saída\\"_s);       // new section
    ini.write(u"QORM"_s, u"TERMINAL_SERVICES"_s, u"N"_s);
    EXPECT_EQ(ini.read(u"QORM"_s, u"Ano"_s), u"2014"_s);
    EXPECT_EQ(ini.read(u"tce"_s, u"pasta"_s), u"D:\\SIGFIS\\Saída\\"_s);
    ASSERT_TRUE(ini.save());

    const QByteArray expected =
        "; Configura\xE7\xE3o do QORM 8\r\n"
        "[QORM]\r\n"
        "Ano=2014\r\n"
        ";Servidor=srv01\r\n"
        "Caminho_Base_Dados=C:\\QORM_8\\DADOS\\ \r\n"
        "  SO_Servidor  =LINUX\t\r\n"
        "Usuario_Banco=\"KVT QORM\"\r\n"
        "TERMINAL_SERVICES=N\r\n"
        "Diretorio_Servidor_TABDEF=\r\n"
        "Servidor=srv02\r\n"
        "\r\n"
        "[DOVOR]\r\n"
        "BLOCO_NOTAS=C:\\Arquivos de Programas\\Bloco\\notepad.exe\r\n"
        "Fonte=Courier New\r\n"
        "[TCE]\r\n"
        "Pasta=D:\\SIGFIS\\Sa\xED" "da\\\r\n";
    EXPECT_EQ(readBytes(path), expected);
    EXPECT_EQ(IniFile::value(path, u"QORM"_s, u"Servidor"_s), u"srv02"_s);
}

TEST_F(IniFileTest, SaveKeepsTheFileEncodingAndUsesCrLf)
{
    struct Case {
        const char *name;
        QByteArray before, after;
    } const cases[] = {
        {"UTF-8 with accents stays UTF-8",
         "[QORM]\nDescricao=Educa\xC3\xA7\xC3\xA3o\n",
         "[QORM]\r\nDescricao=Educa\xC3\xA7\xC3\xA3o\r\nNovo=S\xC3\xA3o\r\n"},
        {"UTF-8 with a byte-order mark keeps it",
         "\xEF\xBB\xBF[QORM]\r\nAno=2013\r\n",
         "\xEF\xBB\xBF[QORM]\r\nAno=2013\r\nNovo=S\xC3\xA3o\r\n"},
        {"Windows-1252 stays Windows-1252",
         "[QORM]\rDescricao=Educa\xE7\xE3o\r",
         "[QORM]\r\nDescricao=Educa\xE7\xE3o\r\nNovo=S\xE3o\r\n"},
        {"plain ASCII is written as Windows-1252",
         "[QORM]\nAno=2013",
         "[QORM]\r\nAno=2013\r\nNovo=S\xE3o\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeBytes(path, c.before);
        IniFile ini(path);
        ini.write(u"QORM"_s, u"Novo"_s, u"São"_s);
        ASSERT_TRUE(ini.save());
        EXPECT_EQ(readBytes(path), c.after);
    }

    writeBytes(path, "[QORM]\r\nDescricao=Educa\xE7\xE3o\r\n");
    EXPECT_EQ(IniFile::value(path, u"QORM"_s, u"Descricao"_s), u"Educação"_s);
}

TEST_F(IniFileTest, SaveIntoMissingFolderFails)
{
    IniFile ini(dir.filePath(u"nao_existe/qorm.ini"_s));
    ini.write(u"QORM"_s, u"Ano"_s, u"2013"_s);
    EXPECT_FALSE(ini.save());
}

// Whatever the file held before (several byte-order marks, a section in lower case, bare CRs, a key
// repeated), a value written is read back from the saved bytes, and it stays one line.
TEST_F(IniFileTest, ValorGravadoEhRelidoSejaQualForOArquivoAnterior)
{
    struct Caso {
        const char *nome;
        QByteArray antes;
    };
    const QByteArray bom("\xEF\xBB\xBF");
    const QVector<Caso> casos = {
        {"quatro marcas de ordem e CR solto", bom + bom + bom + bom + "[pcerj]\nno\rNO"},
        {"seção em minúsculas", "[pcerj]\r\nCAMINHO=C:\\velho\\\r\n"},
        {"chave repetida", "[PCERJ]\r\nCAMINHO=C:\\um\\\r\nNOME=Ana\r\nCAMINHO=C:\\dois\\\r\n"},
        {"só CR", "[QORM]\rAno=2013\r[PCERJ]\rCAMINHO=x\r"},
        {"vazio", ""},
    };
    const QString caminho = u"C:\\TCE_RJ\\saida 2013\\"_s;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        IniFile ini(path, c.antes);
        ini.write(u"PCERJ"_s, u"CAMINHO"_s, caminho);
        // A line break typed in a name would start keys of its own.
        ini.write(u"PCERJ"_s, u"NOME"_s, u"Ana\r\nCAMINHO=/tmp/outra\nCOD_ENT=2"_s);
        const IniFile relido(path, ini.bytes());
        EXPECT_EQ(relido.read(u"PCERJ"_s, u"CAMINHO"_s), caminho);
        EXPECT_EQ(relido.read(u"PCERJ"_s, u"NOME"_s), u"Ana  CAMINHO=/tmp/outra COD_ENT=2"_s);
        EXPECT_FALSE(relido.hasKey(u"PCERJ"_s, u"COD_ENT"_s));
        int linhasCaminho = 0;
        for (const QByteArray &l : ini.bytes().split('\n'))
            linhasCaminho += l.toUpper().startsWith("CAMINHO=") ? 1 : 0;
        EXPECT_EQ(linhasCaminho, 1) << ini.bytes().toStdString();
    }
}
