// The annexes from the command line: the list, a PDF written with exit status 0, and every failure
// with status 2 and a message that says what is wrong.
#include "pacote_binario.h"
#include "test_db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Saida {
    int status;
    QString out, err;
};

Saida sigfis(const QStringList &args)
{
    QProcess p;
    p.start(QString::fromUtf8(SIGFIS_CLI), QStringList{u"anexo"_s} + args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// The suite's signature store as it leaves it: ASSINATURA_RELATORIO.XML in the client dataset's
// binary form, one record for entity 1 with the left and right sides printed.
QByteArray armazemBinarioDaSuite()
{
    using namespace pacote_binario;
    QVector<QByteArray> campos{campoTexto("COD_EMPRESA", 6)};
    for (const QByteArray lado : {QByteArray("_ESQUERDA"), QByteArray("_CENTRO"), QByteArray("_DIREITA")})
        campos << campoLogico("FAZ" + lado) << campoTexto("NOME" + lado, 200) << campoTexto("CARGO" + lado, 200)
               << campoTexto("CPF" + lado, 20);
    for (const QByteArray lado : {QByteArray("_ESQUERDA"), QByteArray("_CENTRO"), QByteArray("_DIREITA")})
        campos << campoInteiro("TIPO" + lado);
    const QVector<QByteArray> registro{
        texto(u"1"_s),
        logico(true), texto(u"LUIZ CLÁUDIO SIMÕES"_s), texto(u"CONTADOR GERAL"_s), texto(u"825.146.093-05"_s),
        logico(false), texto(u"ANA LÚCIA CONCEIÇÃO"_s), texto(u"TESOUREIRA"_s), texto(u"067.318.254-17"_s),
        logico(true), texto(u"JOSÉ ANTÔNIO DE ARAÚJO"_s), texto(u"PREFEITO MUNICIPAL"_s), texto(u"294.017.390-72"_s),
        inteiro(2), inteiro(3), inteiro(1)};
    return pacote(campos, {registro});
}

void grava(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST(ComandoAnexo, ArmazemBinarioDaSuiteImprimeAsAssinaturasNoModelo2)
{
    TestDb banco(true);
    grava(banco.dataFolder + u"ASSINATURA_RELATORIO.XML"_s, armazemBinarioDaSuite());
    const QString pdf = banco.root + u"modelo2.pdf"_s;
    const Saida s = sigfis({u"--modelo"_s, u"2"_s, u"--mes"_s, u"3"_s, u"--entidade"_s, u"1"_s, u"--pdf"_s, pdf});
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    EXPECT_TRUE(s.err.isEmpty()) << s.err.toStdString();
    const QString t = textoDoPdf(pdf);
    for (const QString &trecho : {u"Elaborado por"_s, u"LUIZ CLÁUDIO SIMÕES"_s, u"CONTADOR GERAL"_s, u"CPF: 825.146.093-05"_s,
                                  u"Visto por"_s, u"JOSÉ ANTÔNIO DE ARAÚJO"_s, u"PREFEITO MUNICIPAL"_s,
                                  u"CPF: 294.017.390-72"_s})
        EXPECT_TRUE(t.contains(trecho)) << "falta: " << trecho.toStdString() << "\n" << t.toStdString();
    EXPECT_FALSE(t.contains(u"ANA LÚCIA"_s));
}

// What only decorates a report never stops it: an unreadable signature store (told on the error
// stream, in Portuguese, naming the file), a database without the LOGO table, a logo picture
// that cannot be read.
TEST(ComandoAnexo, ArmazemIlegivelESemLogoOModeloImprimeMesmoAssim)
{
    TestDb banco(true);
    const QString armazem = banco.dataFolder + u"ASSINATURA_RELATORIO.XML"_s;
    grava(armazem, armazemBinarioDaSuite().left(150));
    banco.exec(u"DROP TABLE LOGO"_s);
    banco.db().close();  // the local database opens in one program at a time
    const QString pdf = banco.root + u"modelo2.pdf"_s;
    const QStringList args{u"--modelo"_s, u"2"_s, u"--mes"_s, u"3"_s, u"--entidade"_s, u"1"_s, u"--pdf"_s, pdf};
    Saida s = sigfis(args);
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(u"Não foi possível ler as assinaturas dos relatórios."_s)) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(u"Arquivo de dados (formato binário) inválido: "_s + armazem)) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(u"O relatório será impresso sem as assinaturas."_s)) << s.err.toStdString();
    EXPECT_FALSE(s.err.contains(u"LOGO"_s));
    QString t = textoDoPdf(pdf);
    EXPECT_TRUE(t.contains(u"DEMONSTRATIVO DOS ADIANTAMENTOS CONCEDIDOS"_s)) << t.toStdString();
    EXPECT_FALSE(t.contains(u"LUIZ CLÁUDIO"_s));
    // The unreadable store is left as it was for the signature window to deal with.
    EXPECT_EQ(leArquivo(armazem), armazemBinarioDaSuite().left(150));

    QFile::remove(pdf);
    banco.exec(u"CREATE TABLE LOGO (LOGO BLOB SUB_TYPE BINARY)"_s);
    banco.exec(u"GRANT ALL ON LOGO TO PUBLIC"_s);
    banco.exec(u"INSERT INTO LOGO (LOGO) VALUES (?)"_s, {QByteArray("\x89PNG\r\n\x1A\n estragado", 18)});
    banco.db().close();
    s = sigfis(args);
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    EXPECT_TRUE(textoDoPdf(pdf).contains(u"DEMONSTRATIVO DOS ADIANTAMENTOS CONCEDIDOS"_s));
}

TEST(ComandoAnexo, ListaEPdfDeUmModelo)
{
    TestDb banco(true);
    const Saida lista = sigfis({u"--lista"_s});
    EXPECT_EQ(lista.status, 0);
    EXPECT_TRUE(lista.out.contains(u"MODELO 21"_s));
    EXPECT_TRUE(lista.out.contains(u"QUADRO-A"_s));
    EXPECT_TRUE(lista.out.contains(u"[Modelo.07.doc]"_s));

    const QString pdf = banco.root + u"modelo20.pdf"_s;
    const Saida s = sigfis({u"--modelo"_s, u"20"_s, u"--mes"_s, u"3"_s, u"--entidade"_s, u"1"_s, u"--pdf"_s, pdf});
    EXPECT_EQ(s.status, 0) << s.err.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString t = textoDoPdf(pdf);
    EXPECT_TRUE(t.contains(u"ARROLAMENTO DAS EXISTÊNCIAS EM São João da Conceição/RJ, 31 de março de 2013."_s));
    EXPECT_TRUE(t.contains(u"A TRANSPORTAR/TOTAL 20.850,00"_s)) << t.toStdString();
    // Without a screen nobody defines signatures: the store is read, never created.
    EXPECT_FALSE(QFile::exists(banco.dataFolder + u"ASSINATURA_RELATORIO.XML"_s));

    // A model's label works as well as its key; the consolidated view is the default entity.
    // The PDF exists now: it is replaced only when asked.
    const Saida recusado = sigfis({u"--modelo"_s, u"anexo ix"_s, u"--mes"_s, u"3"_s, u"--pdf"_s, pdf});
    EXPECT_EQ(recusado.status, 2);
    EXPECT_TRUE(recusado.err.contains(u"o arquivo já existe. Para substituí-lo, use --substituir"_s)) << recusado.err.toStdString();
    const Saida ix = sigfis({u"--modelo"_s, u"anexo ix"_s, u"--mes"_s, u"3"_s, u"--pdf"_s, pdf, u"--substituir"_s});
    EXPECT_EQ(ix.status, 0) << ix.err.toStdString();
    EXPECT_TRUE(textoDoPdf(pdf).contains(u"Total Geral 307.280,00 17.000,00"_s));
}

TEST(ComandoAnexo, FalhasSaemComStatusDoisEUmaMensagem)
{
    TestDb banco(true);
    const QString pdf = banco.root + u"x.pdf"_s;
    struct Caso {
        QStringList args;
        QString mensagem;
    };
    const QList<Caso> casos = {
        {{u"--mes"_s, u"3"_s, u"--pdf"_s, pdf}, u"Informe o modelo (--modelo)"_s},
        {{u"--modelo"_s, u"99"_s, u"--mes"_s, u"3"_s, u"--pdf"_s, pdf}, u"Modelo desconhecido: 99"_s},
        {{u"--modelo"_s, u"7"_s, u"--mes"_s, u"3"_s, u"--pdf"_s, pdf}, u"(Modelo.07.doc)"_s},
        {{u"--modelo"_s, u"2"_s, u"--mes"_s, u"13"_s, u"--pdf"_s, pdf}, u"Mês inválido: 13 (use 1 a 12)."_s},
        {{u"--modelo"_s, u"2"_s, u"--pdf"_s, pdf}, u"Mês inválido"_s},
        {{u"--modelo"_s, u"2"_s, u"--mes"_s, u"3"_s, u"--entidade"_s, u"9"_s, u"--pdf"_s, pdf},
         u"Entidade não encontrada: 9."_s},
        {{u"--modelo"_s, u"2"_s, u"--mes"_s, u"3"_s, u"--entidade"_s, u"x"_s, u"--pdf"_s, pdf}, u"Entidade inválida: x."_s},
        {{u"--modelo"_s, u"2"_s, u"--mes"_s, u"3"_s}, u"Informe o arquivo PDF a gravar (--pdf)."_s},
        {{u"--modelo"_s, u"6"_s, u"--mes"_s, u"3"_s, u"--pdf"_s, pdf}, u"Nenhuma Conta Encontrada para Essa Entidade!"_s},
        {{u"--modelo"_s, u"2"_s, u"--mes"_s, u"3"_s, u"--pdf"_s, banco.root + u"nao/existe/x.pdf"_s},
         u"A pasta do arquivo PDF não existe: "_s + banco.root + u"nao/existe. Crie a pasta ou informe outro caminho em --pdf."_s},
        // The PDF's own failure says why, in Portuguese.
        {{u"--modelo"_s, u"2"_s, u"--mes"_s, u"3"_s, u"--pdf"_s, banco.root},
         u"Não é possível gravar "_s + QDir(banco.root).absolutePath() + u": é uma pasta."_s},
        {{u"--opcao-errada"_s}, u"opcao-errada"_s},
    };
    for (const Caso &c : casos) {
        const Saida s = sigfis(c.args);
        EXPECT_EQ(s.status, 2) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(s.err.contains(c.mensagem)) << s.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(pdf));
}
