// The one rule for every path the program writes: a table of hostile paths (the open database and
// its companions, the lock folder, the archive, files of another kind, court file names) against
// each kind of output, and the folder written with or without its final separator.
#include "generation/output_paths.h"
#include "test_db.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void grava(const QString &caminho, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class CaminhosDeSaida : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = std::make_unique<TestDb>(false);
        travas = banco->root + u"travas/"_s;
        QDir().mkpath(travas);
        travasAntes = qgetenv("FIREBIRD_LOCK");
        qputenv("FIREBIRD_LOCK", travas.toUtf8());
        saida = banco->root + u"saida/"_s;
        grava(saida + u"Empenho.txt"_s, "0123 linha\r\n");
        grava(saida + u"log.sql"_s, " \n--############ ORGAO.TXT (01. Orçamento/Órgão) ############\n");
        grava(saida + u"anexo.pdf"_s, "%PDF-1.4\n");
        grava(saida + u"SIGFIS_4521_201303.zip"_s, QByteArray("PK\x03\x04", 4));
        grava(saida + u"notas.doc"_s, "texto do contador");
        grava(banco->dataFolder + u"HISTORICO_SIGFIS/ENT1/201303/x/Empenho.txt"_s, "0123\r\n");
    }
    void TearDown() override { qputenv("FIREBIRD_LOCK", travasAntes); }

    std::unique_ptr<TestDb> banco;
    QString travas, saida;
    QByteArray travasAntes;
};

} // namespace

TEST_F(CaminhosDeSaida, CaminhosHostisSaoRecusadosParaCadaTipo)
{
    struct Caso {
        const char *nome;
        QString caminho;
        TipoSaida tipo;
        bool substituir;
        QString motivo;  // the end of the refusal; empty when the path may be written
    };
    const QString fdb = banco->dbPath;
    const QVector<Caso> casos = {
        {"banco aberto como log", fdb, TipoSaida::LogSql, false, u"é a base de dados do exercício."_s},
        {"banco aberto como PDF substituindo", fdb, TipoSaida::Pdf, true, u"é a base de dados do exercício."_s},
        {"banco por outro caminho", banco->dataFolder + u"./QORM2013.FDB"_s, TipoSaida::Pacote, true,
         u"é a base de dados do exercício."_s},
        {"diário do banco", fdb + u"-journal"_s, TipoSaida::LogSql, false,
         u"é um arquivo de controle da base de dados do exercício."_s},
        {"delta do banco", fdb + u".delta"_s, TipoSaida::Pdf, false, u"é um arquivo de controle da base de dados do exercício."_s},
        {"outro banco", saida + u"OUTRO.fdb"_s, TipoSaida::LogSql, false, u"é um arquivo de base de dados Firebird."_s},
        {"pasta de travas", travas + u"fb_lock_x"_s, TipoSaida::LogSql, false, u"fica na pasta de travas do Firebird."_s},
        {"histórico", banco->dataFolder + u"HISTORICO_SIGFIS/ENT1/201303/x/Empenho.txt"_s, TipoSaida::Tribunal, true,
         u"fica no histórico das gerações, que só a própria geração grava."_s},
        {"log sobre arquivo do SIGFIS", saida + u"Empenho.txt"_s, TipoSaida::LogSql, false,
         u"tem o nome de um arquivo do SIGFIS."_s},
        {"log com nome de arquivo do SIGFIS", saida + u"LIQEMP.TXT"_s, TipoSaida::LogSql, false,
         u"tem o nome de um arquivo do SIGFIS."_s},
        {"PDF sobre documento", saida + u"notas.doc"_s, TipoSaida::Pdf, true,
         u"o arquivo já existe e não é um PDF; escolha outro nome."_s},
        {"log sobre PDF", saida + u"anexo.pdf"_s, TipoSaida::LogSql, false,
         u"o arquivo já existe e não é um log de SQL; escolha outro nome."_s},
        {"pacote sobre PDF", saida + u"anexo.pdf"_s, TipoSaida::Pacote, true,
         u"o arquivo já existe e não é um pacote zip; escolha outro nome."_s},
        {"PDF existente sem substituir", saida + u"anexo.pdf"_s, TipoSaida::Pdf, false,
         u"o arquivo já existe. Para substituí-lo, use --substituir; ou escolha outro nome."_s},
        {"pacote existente sem substituir", saida + u"SIGFIS_4521_201303.zip"_s, TipoSaida::Pacote, false,
         u"o arquivo já existe. Para substituí-lo, use --substituir; ou escolha outro nome."_s},
        {"manifesto como log", saida + u"manifesto.json"_s, TipoSaida::LogSql, false, u"tem o nome do manifesto da geração."_s},
        {"pasta como arquivo", saida, TipoSaida::Pdf, true, u"é uma pasta."_s},
        // What may be written.
        {"PDF existente substituindo", saida + u"anexo.pdf"_s, TipoSaida::Pdf, true, QString()},
        {"pacote existente substituindo", saida + u"SIGFIS_4521_201303.zip"_s, TipoSaida::Pacote, true, QString()},
        {"log anterior", saida + u"log.sql"_s, TipoSaida::LogSql, false, QString()},
        {"log novo", saida + u"novo.sql"_s, TipoSaida::LogSql, false, QString()},
        {"arquivo do SIGFIS da geração", saida + u"Empenho.txt"_s, TipoSaida::Tribunal, false, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString motivo = motivoSaidaRecusada(c.caminho, c.tipo, c.substituir);
        if (c.motivo.isEmpty())
            EXPECT_EQ(motivo, QString());
        else
            EXPECT_EQ(motivo, u"Não é possível gravar "_s + QDir::toNativeSeparators(c.caminho) + u": "_s + c.motivo);
    }
    EXPECT_EQ(motivoSaidaRecusada(u"  "_s, TipoSaida::LogSql), u"Informe o nome do arquivo a gravar."_s);
}

TEST_F(CaminhosDeSaida, PastaComOuSemSeparadorEhAMesma)
{
    const QString sep = QString(QDir::separator());
    const QString esperada = QDir::toNativeSeparators(banco->root + u"saida"_s) + sep;
    for (const QString &digitada : {banco->root + u"saida"_s, banco->root + u"saida/"_s, banco->root + u"saida//"_s,
                                    banco->root + u"outra/../saida"_s})
        EXPECT_EQ(pastaNormalizada(digitada), esperada) << digitada.toStdString();
    EXPECT_EQ(pastaNormalizada(QString()), QString());
    EXPECT_EQ(pastaNormalizada(u"   "_s), QString());
    EXPECT_EQ(pastaNormalizada(u"rel"_s), QDir::toNativeSeparators(QDir::current().absoluteFilePath(u"rel"_s)) + sep);

    EXPECT_EQ(motivoPastaRecusada(banco->dataFolder + u"HISTORICO_SIGFIS/ENT1"_s),
              u"A pasta "_s + QDir::toNativeSeparators(banco->dataFolder + u"HISTORICO_SIGFIS/ENT1"_s)
                  + u" fica no histórico das gerações, que só a própria geração grava. Escolha outra pasta."_s);
    EXPECT_EQ(motivoPastaRecusada(saida), QString());
    EXPECT_EQ(nomeLivre(saida + u"anexo.pdf"_s), saida + u"anexo (2).pdf"_s);
    EXPECT_EQ(nomeLivre(saida + u"novo.pdf"_s), saida + u"novo.pdf"_s);
}
