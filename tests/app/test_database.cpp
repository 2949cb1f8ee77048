// The data module against a real embedded database, and the schema itself.
#include "app/database.h"
#include "common/data_packet.h"
#include "common/sigfis_error.h"
#include "recording_prompter.h"
#include "test_db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlError>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Conexao, AbreLeOExercicioENomeiaOsArquivos)
{
    TestDb banco;
    banco.exec(u"INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2013', 'Município de São Gonçalo')"_s);
    RecordingPrompter p;
    Tdm dm(p);
    ASSERT_TRUE(dm.conectar());
    EXPECT_TRUE(p.shown.isEmpty());
    EXPECT_EQ(dm.DMExercicio, u"2013"_s);
    EXPECT_EQ(dm.QrCliente.str(0, u"CLNT1"_s), u"Município de São Gonçalo"_s);
    EXPECT_EQ(dm.ArqPlanoXML, u"PLANO_CONTAS_RJ.XML"_s);
    EXPECT_EQ(dm.ArqConfPlanoXML, u"CONFIG_PLANO_CONTAS_RJ_2013.XML"_s);
    EXPECT_EQ(dm.ArqFontRecXML, u"FONTE_RECURSO_RJ_2013.XML"_s);
    EXPECT_TRUE(dm.EXECUTA_SQL({u"UPDATE CADCLI SET CLNT1 = ?"_s, {u"X"_s}}));
    EXPECT_FALSE(dm.EXECUTA_SQL({u"UPDATE TABELA_QUE_NAO_EXISTE SET A = 1"_s, {}}));
}

TEST(Conexao, BancoInexistenteMostraAMensagemEFalha)
{
    TestDb banco;
    QFile::remove(banco.dbPath);
    RecordingPrompter p;
    Tdm dm(p);
    EXPECT_FALSE(dm.conectar());
    ASSERT_EQ(p.shown.size(), 1);
    EXPECT_EQ(p.shown[0].title, u"Erro na Base de Dados"_s);
    EXPECT_EQ(p.shown[0].text,
              u"Base de Dados do sistema não encontrada !!! O Sistema será finalizado.\r\rArquivo procurado: "_s + banco.dbPath);
    EXPECT_EQ(p.shown[0].icon, Prompter::Icon::Error);
}

// Another program (here the Firebird tool, as another window or a command-line run would) holds
// the local database: the embedded engine of this process cannot open it, and the user is told it
// is in use and how several users work at once, not that it is missing.
TEST(Conexao, BancoEmUsoPorOutroProgramaDizQueEstaEmUso)
{
    if (!servidorDeTeste().isEmpty())
        GTEST_SKIP() << "a base local presa por outro programa é o caso do modo embarcado";
    TestDb banco;
    QProcess outro;
    outro.start(u"isql-fb"_s, {u"-q"_s, u"-user"_s, u"SYSDBA"_s, banco.dbPath});
    ASSERT_TRUE(outro.waitForStarted());
    outro.write("select 'ABERTO' from rdb$database;\n");
    QByteArray lido;
    while (!lido.contains("ABERTO") && outro.waitForReadyRead(30000))
        lido += outro.readAllStandardOutput();
    ASSERT_TRUE(lido.contains("ABERTO")) << outro.readAllStandardError().toStdString();

    {
        RecordingPrompter p;
        Tdm dm(p);
        EXPECT_FALSE(dm.conectar());
        ASSERT_EQ(p.shown.size(), 1);
        EXPECT_EQ(p.shown[0].title, u"Erro na Base de Dados"_s);
        EXPECT_EQ(p.shown[0].icon, Prompter::Icon::Error);
        EXPECT_EQ(p.shown[0].text,
                  u"Base de Dados do sistema em uso por outro programa !!!\r\rO arquivo "_s + banco.dbPath
                      + u" já está aberto em outro programa deste computador (outra janela do sistema ou uma geração "
                        "pela linha de comando). Sem servidor, a base de dados local só pode ser aberta por um "
                        "programa de cada vez.\r\rFeche o outro programa e abra o sistema novamente. Para vários "
                        "usuários trabalharem ao mesmo tempo, instale o servidor Firebird e informe o nome do "
                        "servidor em QORM.INI, seção [QORM], chave Servidor.\r\rO Sistema será finalizado."_s);
    }

    // Once the other program ends, the database opens.
    outro.closeWriteChannel();
    ASSERT_TRUE(outro.waitForFinished(30000));
    RecordingPrompter p;
    Tdm dm(p);
    EXPECT_TRUE(dm.conectar());
    EXPECT_TRUE(p.shown.isEmpty());
}

TEST(Conexao, CopiaOPlanoDoTribunalUmaVezSo)
{
    TestDb banco;
    banco.exec(u"INSERT INTO CADCLI (MEXER) VALUES ('2013')"_s);
    DataPacket plano({{u"ANO"_s, u"string"_s, 4, 0, {}}, {u"CODIGO"_s, u"string"_s, 34, 0, {}}});
    plano.setValue(plano.appendRow(), 0, u"2013"_s);
    plano.save(banco.tabdefFolder + u"PLANO_CONTAS_RJ_2013.XML"_s);
    RecordingPrompter p;
    {
        Tdm dm(p);
        ASSERT_TRUE(dm.conectar());
    }
    const QString copia = banco.dataFolder + u"PLANO_CONTAS_RJ.XML"_s;
    ASSERT_TRUE(QFile::exists(copia));
    EXPECT_EQ(DataPacket::load(copia).rowCount(), 1);
    // A second start leaves the exercise's copy as it is.
    DataPacket alterado = DataPacket::load(copia);
    alterado.appendRow();
    alterado.save(copia);
    Tdm dm(p);
    ASSERT_TRUE(dm.conectar());
    EXPECT_EQ(DataPacket::load(copia).rowCount(), 2);
}

TEST(Assinatura, CriaOArquivoEPerguntaQuandoNaoHaAssinatura)
{
    TestDb banco;
    banco.exec(u"INSERT INTO CADCLI (MEXER) VALUES ('2013')"_s);
    RecordingPrompter p;
    Tdm dm(p);
    ASSERT_TRUE(dm.conectar());

    p.answers = {true};
    EXPECT_FALSE(dm.VerificaAssinatura(u"0007"_s));
    EXPECT_TRUE(QFile::exists(banco.dataFolder + u"ASSINATURA_RELATORIO.XML"_s));
    ASSERT_EQ(p.shown.size(), 1);
    EXPECT_EQ(p.shown[0].title, u"Definir Assinaturas?"_s);
    EXPECT_EQ(p.shown[0].text, u"Relatório sem Assinatura definida para a Entidade: \"7\" \rDeseja definir as assinaturas "
                                "agora?\r\rObs.: Caso escolha \"NÃO\" o relatório será apresentado sem as assinaturas."_s);
    p.answers = {false};
    EXPECT_TRUE(dm.VerificaAssinatura(u"7"_s));

    DataPacket t = DataPacket::load(dm.arquivoAssinatura());
    t.setValue(t.appendRow(), u"COD_EMPRESA"_s, u"7"_s);
    t.save(dm.arquivoAssinatura());
    p.shown.clear();
    EXPECT_TRUE(dm.VerificaAssinatura(u"0007"_s));
    EXPECT_TRUE(dm.VerificaAssinatura(u"7"_s));
    EXPECT_TRUE(p.shown.isEmpty());
}

TEST(Esquema, TodasAsVisoesEProcedimentosRespondem)
{
    TestDb banco(true);
    QSqlQuery q(banco.db());
    ASSERT_TRUE(q.exec(u"SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NOT NULL"_s));
    QStringList visoes;
    while (q.next())
        visoes << q.value(0).toString();
    EXPECT_TRUE(visoes.contains(u"VIEWLIQ"_s));
    EXPECT_TRUE(visoes.contains(u"VIEWVAPAG"_s));
    for (const QString &v : visoes) {
        QSqlQuery s(banco.db());
        EXPECT_TRUE(s.exec(u"SELECT * FROM "_s + v)) << v.toStdString();
    }

    // Selectable procedures, called with arguments of their declared types.
    ASSERT_TRUE(q.exec(u"SELECT TRIM(P.RDB$PROCEDURE_NAME), P.RDB$PROCEDURE_TYPE FROM RDB$PROCEDURES P WHERE P.RDB$SYSTEM_FLAG = 0"_s));
    QStringList procs;
    while (q.next())
        if (q.value(1).toInt() == 1)
            procs << q.value(0).toString();
    for (const QString &nome : {u"PROCEDURE_ORDCAIBANCO_RJ"_s, u"VIEWVAPAG_ORDPG"_s, u"CALCULA_APAGAR"_s, u"RECEITA_NIVEL"_s})
        EXPECT_TRUE(procs.contains(nome)) << nome.toStdString();
    for (const QString &nome : procs) {
        QSqlQuery a(banco.db());
        ASSERT_TRUE(a.exec(u"SELECT F.RDB$FIELD_TYPE FROM RDB$PROCEDURE_PARAMETERS P JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                            "WHERE P.RDB$PROCEDURE_NAME = '"_s + nome + u"' AND P.RDB$PARAMETER_TYPE = 0 ORDER BY P.RDB$PARAMETER_NUMBER"_s));
        QStringList args;
        while (a.next()) {
            const int tipo = a.value(0).toInt();
            args << (tipo == 12 || tipo == 35 ? u"'2013-03-01'"_s : (tipo == 37 || tipo == 14) ? u"'1'"_s : u"1"_s);
        }
        QSqlQuery s(banco.db());
        const QString sql = u"SELECT * FROM "_s + nome + (args.isEmpty() ? QString() : u"("_s + args.join(u", "_s) + u")"_s);
        EXPECT_TRUE(s.exec(sql)) << sql.toStdString() << " " << s.lastError().text().toStdString();
    }
}

// The first-start copy of the court's chart failing (a damaged file in TABDEF) is reported with the
// file's name, as an error the program shows before it ends; no half-written copy is left behind.
TEST(Conexao, CopiaDoPlanoQueFalhaDizPorQue)
{
    TestDb banco;
    banco.exec(u"INSERT INTO CADCLI (MEXER) VALUES ('2013')"_s);
    QFile f(banco.tabdefFolder + u"PLANO_CONTAS_RJ_2013.XML"_s);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    f.close();
    RecordingPrompter p;
    Tdm dm(p);
    try {
        dm.conectar();
        FAIL() << "a cópia de um plano danificado passou";
    } catch (const SigfisError &e) {
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível copiar o Plano de Contas do Tribunal"_s));
        EXPECT_TRUE(e.message().contains(u"PLANO_CONTAS_RJ_2013.XML"_s)) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(banco.dataFolder + u"PLANO_CONTAS_RJ.XML"_s));
}
