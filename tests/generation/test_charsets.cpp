// The demo month generated from the same data held in databases of each default character set:
// UTF8, WIN1252 and NONE (text stored as the Windows-1252 bytes that old Windows clients wrote).
// Every court file must come out byte for byte the same.
#include "app/database.h"
#include "generation/generator.h"
#include "recording_prompter.h"
#include "test_db.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// file name -> bytes, of every file the month's run wrote
QMap<QString, QByteArray> geraDemo(const QString &charset)
{
    TestDb banco(true, charset);
    banco.copiaTabdef();
    RecordingPrompter prompter;
    Tdm dm(prompter);
    EXPECT_TRUE(dm.conectar());
    const QString pasta = banco.root + u"saida/"_s;
    QDir().mkpath(pasta);
    GeradorSigfis g(dm, prompter);
    g.FormShow();
    g.entradas.cboMes = 2;
    g.entradas.edEmpresa = u"1"_s;
    EXPECT_TRUE(g.edEmpresaExit());
    g.entradas.edCaminho = pasta;
    g.entradas.CheckTXT.marcarDesmarcarTodos(true);
    EXPECT_EQ(g.executa(), GeradorSigfis::Resultado::ComErros) << g.mensagemFalha.toStdString();
    QMap<QString, QByteArray> arquivos;
    for (const QString &f : QDir(pasta).entryList({u"*.txt"_s, u"*.TXT"_s}, QDir::Files))
        arquivos.insert(f, leArquivo(pasta + f));
    return arquivos;
}

} // namespace

TEST(CharsetDoBancoNaGeracao, MesmosBytesEmTodosOsArquivos)
{
    const QMap<QString, QByteArray> utf8 = geraDemo(u"UTF8"_s);
    ASSERT_EQ(utf8.size(), 43);
    // Accented names of the demo reach the files (as Windows-1252 bytes).
    bool acentuado = false;
    for (const QByteArray &b : utf8)
        acentuado = acentuado || b.contains("\xC3") || b.contains("\xE7") || b.contains("\xE3");
    EXPECT_TRUE(acentuado);
    for (const QString &cs : {u"WIN1252"_s, u"NONE"_s}) {
        const QMap<QString, QByteArray> outro = geraDemo(cs);
        EXPECT_EQ(outro.keys(), utf8.keys()) << cs.toStdString();
        for (auto it = utf8.constBegin(); it != utf8.constEnd(); ++it)
            EXPECT_TRUE(outro.value(it.key()) == it.value()) << cs.toStdString() << " " << it.key().toStdString();
    }
}
