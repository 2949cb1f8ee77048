// The responsible-persons register: the one-time conversions of the entity table and of the DOVOR
// section of QORM.INI (once, all or nothing), the next code, the list search and the offices.
#include "app/database.h"
#include "app/settings.h"
#include "common/ini_file.h"
#include "recording_prompter.h"
#include "registrations/responsible_persons.h"
#include "test_db.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Responsaveis : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco.execAll({
            u"INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1) VALUES (1, '2013', 'MUNICIPIO TESTE')"_s,
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_CONT, CARGO_CONTADOR, CPF_CONT, RG_CONT,"
            " RG_EMISSOR_CONT, END_CONT, BAIRRO_CONT, CIDADE_CONT, UF_CONT, CEP_CONT, FONE_CONT, FILIACAO_CONT,"
            " EMAIL_CONT, CRC_CONT, UF_CRC_CONT, INIMANDATO_CONTADOR, FIMMANDATO_CONTADOR, NOME_TESOU,"
            " CARGO_TESOUREIRO, FONE_TESOU) VALUES (1, 'PREFEITURA', 'Luiz Simões', 'Contador Geral',"
            " '825.146.093-05', '12345', 'IFP', 'Rua das Acácias, 1045', 'Centro', 'Conceição', 'RJ', '27900100',"
            " '(24)99876-5432', 'Maria e José', 'luiz@pm.rj.gov.br', 'RJ-087654/O-3', 'RJ', '2013-01-02',"
            " '2016-12-31', 'Ana Lúcia', 'Tesoureira Municipal', '2425551010')"_s,
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_CONT, CARGO_CONTADOR, NOME_TESOU, CARGO_TESOUREIRO,"
            " NOME_AUTORID, CARGO_AUTORIDADE) VALUES (2, 'CAMARA', 'Paulo Contador', 'Contador da Câmara',"
            " 'Rita Tesoureira', 'Tesoureira da Câmara', '   ', 'Presidente')"_s,
        });
        dm = std::make_unique<Tdm>(prompter);
        ASSERT_TRUE(dm->conectar());
    }
    QList<QVariantList> linhas(const QString &sql)
    {
        QSqlQuery q(banco.db());
        EXPECT_TRUE(q.exec(sql));
        QList<QVariantList> out;
        while (q.next()) {
            QVariantList l;
            for (int i = 0; i < q.record().count(); ++i)
                l << q.value(i);
            out << l;
        }
        return out;
    }
    int quantos() { return linhas(u"SELECT COUNT(*) FROM RESPONSAVEIS"_s)[0][0].toInt(); }
    // The database refuses to insert the person of `codigo`.
    void recusaInclusao(int codigo)
    {
        banco.exec(u"CREATE EXCEPTION E_RECUSA_TESTE 'inclusao recusada pelo banco'"_s);
        banco.exec(u"GRANT USAGE ON EXCEPTION E_RECUSA_TESTE TO PUBLIC"_s);
        banco.exec(u"CREATE TRIGGER T_RECUSA_TESTE FOR RESPONSAVEIS BEFORE INSERT AS BEGIN IF (NEW.CODIGO = %1) THEN "
                   "EXCEPTION E_RECUSA_TESTE; END"_s.arg(codigo));
    }
    void escreveIni(const QByteArray &dovor)
    {
        QFile f(arquivoQormIni());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(dovor);
    }

    TestDb banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
};

const QByteArray kDovor = "[DOVOR]\r\nBLOCO_NOTAS=/usr/bin/gedit\r\nCONT_RESP=Luiz Simões\r\nCONT_CARGO=Contador\r\n"
                          "CONT_MATRI=1234\r\nTESO_NOMECONF=\r\nALMOX_NOMEVISTO=Carlos Almoxarife\r\n"
                          "ALMOX_CARGOVISTO=Secretário\r\nELABORADOR=Bruno Bens\r\nELE_MAT=Chefe de Patrimônio\r\n";

} // namespace

TEST_F(Responsaveis, EntidadesViramLinhasNumeradasEntidadePorEntidadeUmaSoVez)
{
    const ResultadoConversao r = converteResponsaveisDeEmpresas(*dm);
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, 4);
    const auto l = linhas(u"SELECT EMPRESA, CODIGO, NOME, TIPO_RELAT, CARGO, TIPO_RESP FROM RESPONSAVEIS ORDER BY CODIGO"_s);
    ASSERT_EQ(l.size(), 4);
    const QList<QStringList> esperado = {
        {u"1"_s, u"1"_s, u"Luiz Simões"_s, u"CONTADOR"_s, u"Contador Geral"_s},
        {u"1"_s, u"2"_s, u"Ana Lúcia"_s, u"TESOUREIRO"_s, u"Tesoureira Municipal"_s},
        {u"2"_s, u"3"_s, u"Paulo Contador"_s, u"CONTADOR"_s, u"Contador da Câmara"_s},
        {u"2"_s, u"4"_s, u"Rita Tesoureira"_s, u"TESOUREIRO"_s, u"Tesoureira da Câmara"_s},
    };
    for (int i = 0; i < 4; ++i) {
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(l[i][c].toString(), esperado[i][c]) << i << "," << c;
        EXPECT_TRUE(l[i][5].isNull());  // no office is given to converted rows
    }
    // The accountant's other columns: house number from the address, phone split, registration.
    const auto c = linhas(u"SELECT RG, ORGAO_EXP, CPF, ENDERECO, NUMERO, BAIRRO, MUNICIPIO, ESTADO, CEP, DDDFONE, FONE,"
                          " FILIACAO, DATA_INICIO, DATA_FIM, EMAIL, CRC, UF_CRC FROM RESPONSAVEIS WHERE CODIGO = 1"_s)[0];
    const QStringList contador = {u"12345"_s, u"IFP"_s, u"825.146.093-05"_s, u"Rua das Acácias, 1045"_s, u"1045"_s,
                                  u"Centro"_s, u"Conceição"_s, u"RJ"_s, u"27900100"_s, u"24"_s, u"99876543"_s,
                                  u"Maria e José"_s, u"02/01/2013"_s, u"31/12/2016"_s, u"luiz@pm.rj.gov.br"_s,
                                  u"RJ-087654/O-3"_s, u"RJ"_s};
    for (int i = 0; i < contador.size(); ++i) {
        const QString v = c[i].metaType().id() == QMetaType::QDate ? c[i].toDate().toString(u"dd/MM/yyyy"_s)
                                                                     : c[i].toString();
        EXPECT_EQ(v, contador[i]) << i;
    }
    const auto t = linhas(u"SELECT DDDFONE, FONE, CRC FROM RESPONSAVEIS WHERE CODIGO = 2"_s)[0];
    EXPECT_EQ(t[0].toString(), u"24"_s);
    EXPECT_EQ(t[1].toString(), u"25551010"_s);
    EXPECT_TRUE(t[2].isNull());  // the registration is the accountant's only

    EXPECT_EQ(converteResponsaveisDeEmpresas(*dm).linhas, 0);
    EXPECT_EQ(quantos(), 4);
}

TEST_F(Responsaveis, ConversaoDasEntidadesTudoOuNada)
{
    recusaInclusao(3);
    const ResultadoConversao r = converteResponsaveisDeEmpresas(*dm);
    EXPECT_EQ(r.linhas, 0);
    EXPECT_TRUE(r.erro.contains(u"inclusao recusada pelo banco"_s)) << r.erro.toStdString();
    EXPECT_EQ(quantos(), 0);  // the two rows before the refused one are gone too

    banco.exec(u"DROP TRIGGER T_RECUSA_TESTE"_s);
    EXPECT_EQ(converteResponsaveisDeEmpresas(*dm).linhas, 4);
}

TEST_F(Responsaveis, SecaoDovorViraLinhasUmaSoVezEGuardaOEditorDeTexto)
{
    escreveIni(kDovor);
    banco.exec(u"INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 7, 'Já cadastrado')"_s);
    const ResultadoConversao r = converteResponsaveisDoIni(*dm, arquivoQormIni());
    EXPECT_TRUE(r.erro.isEmpty()) << r.erro.toStdString();
    EXPECT_EQ(r.linhas, 3);
    const auto l = linhas(u"SELECT EMPRESA, CODIGO, NOME, CARGO, MATRICULA, TIPO_RELAT, TIPO_RESP FROM RESPONSAVEIS "
                          "WHERE CODIGO > 7 ORDER BY CODIGO"_s);
    const QList<QStringList> esperado = {
        {u"1"_s, u"8"_s, u"Luiz Simões"_s, u"Contador"_s, u"1234"_s, u"ELABORADO"_s, u"CONTADOR"_s},
        {u"1"_s, u"9"_s, u"Carlos Almoxarife"_s, u"Secretário"_s, QString(), u"VISTO"_s,
         u"SECRETÁRIO DE ADMINISTRAÇÃO"_s},
        {u"1"_s, u"10"_s, u"Bruno Bens"_s, u"Chefe de Patrimônio"_s, QString(), u"ELABORADO"_s,
         u"RESPONSÁVEL PELOS BENS"_s},
    };
    ASSERT_EQ(l.size(), 3);
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(l[i][c].toString(), esperado[i][c]) << i << "," << c;

    // The persons left the section; the text editor of the generated files stayed.
    IniFile ini(arquivoQormIni());
    EXPECT_EQ(ini.read(u"DOVOR"_s, u"BLOCO_NOTAS"_s), u"/usr/bin/gedit"_s);
    for (const QString &k : {u"CONT_RESP"_s, u"CONT_CARGO"_s, u"CONT_MATRI"_s, u"TESO_NOMECONF"_s, u"ELABORADOR"_s})
        EXPECT_FALSE(ini.hasKey(u"DOVOR"_s, k)) << k.toStdString();
    EXPECT_EQ(ini.read(u"QORM"_s, u"Ano"_s), u"2013"_s);

    EXPECT_EQ(converteResponsaveisDoIni(*dm, arquivoQormIni()).linhas, 0);
    EXPECT_EQ(quantos(), 4);
}

TEST_F(Responsaveis, ConversaoDoIniRecusadaNaoMudaNemORegistroNemOIni)
{
    escreveIni(kDovor);
    const QByteArray antes = leArquivo(arquivoQormIni());
    recusaInclusao(2);
    const ResultadoConversao r = converteResponsaveisDoIni(*dm, arquivoQormIni());
    EXPECT_EQ(r.linhas, 0);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_EQ(quantos(), 0);
    EXPECT_EQ(leArquivo(arquivoQormIni()), antes);

    banco.exec(u"DROP TRIGGER T_RECUSA_TESTE"_s);
    EXPECT_EQ(converteResponsaveisDoIni(*dm, arquivoQormIni()).linhas, 3);
}

TEST_F(Responsaveis, SecaoSemNomesSoPerdeAsChavesDasPessoas)
{
    escreveIni("[DOVOR]\r\nBLOCO_NOTAS=/usr/bin/kate\r\nCONT_RESP=  \r\nCONT_CARGO=Contador\r\n");
    EXPECT_EQ(converteResponsaveisDoIni(*dm, arquivoQormIni()).linhas, 0);
    EXPECT_EQ(quantos(), 0);
    IniFile ini(arquivoQormIni());
    EXPECT_FALSE(ini.hasKey(u"DOVOR"_s, u"CONT_CARGO"_s));
    EXPECT_EQ(ini.read(u"DOVOR"_s, u"BLOCO_NOTAS"_s), u"/usr/bin/kate"_s);
}

TEST_F(Responsaveis, ProximoCodigoEPesquisaDaLista)
{
    EXPECT_EQ(proximoCodigoResponsavel(*dm), 1);
    banco.execAll({u"INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (2, 15, 'Paulo Souza')"_s,
                   u"INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 3, 'Ana Paula')"_s,
                   u"INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 21, 'Bruno')"_s});
    // The highest code plus one, whatever order the rows are stored in.
    EXPECT_EQ(proximoCodigoResponsavel(*dm), 22);
    auto codigos = [&](const QString &pesquisa) {
        const MemTable t = listaResponsaveis(*dm, pesquisa);
        QStringList l;
        for (int i = 0; i < t.rowCount(); ++i)
            l << t.str(i, u"CODIGO"_s);
        return l;
    };
    EXPECT_EQ(codigos(QString()), (QStringList{u"3"_s, u"21"_s, u"15"_s}));  // by entity, then code
    EXPECT_EQ(codigos(u"paul"_s), (QStringList{u"3"_s, u"15"_s}));
    EXPECT_EQ(codigos(u"1"_s), (QStringList{u"21"_s, u"15"_s}));
}

TEST(TiposDeResponsavel, CadaAssinaturaOfereceSeusCargosECadaCargoSeusAnexos)
{
    EXPECT_EQ(tiposResponsabilidade(u"ELABORADO"_s),
              (QStringList{u"CONTADOR"_s, u"RESPONSÁVEL PELOS BENS"_s, u"RESP. PELOS BENS ALMOXARIFADO"_s}));
    EXPECT_EQ(tiposResponsabilidade(u"VISTO"_s), (QStringList{u"PREFEITO MUNICIPAL"_s, u"SECRETÁRIO DE ADMINISTRAÇÃO"_s}));
    EXPECT_EQ(tiposResponsabilidade(u"CONFERIDO"_s).size(), 4);
    EXPECT_TRUE(tiposResponsabilidade(QString()).isEmpty());
    const QList<QPair<QString, QString>> anexos = {
        {u"CONTADOR"_s, u"Aplica-se aos Anexos 2,5,6 e IX"_s},
        {u"RESPONSÁVEL PELOS BENS"_s, u"Aplica-se aos Anexos 11,12 e 17"_s},
        {u"COORDENADOR GERAL PATRIMÔNIO"_s, u"Aplica-se aos Anexos 11,12 e 17"_s},
        {u"RESP. PELOS BENS ALMOXARIFADO"_s, u"Aplica-se aos Anexos 20 e 21"_s},
        {u"COORD. GERAL ALMOXARIFADO"_s, u"Aplica-se aos Anexos 20 e 21"_s},
        {u"SECRETÁRIO DE FINANÇAS"_s, u"Aplica-se aos Anexos 2,5 e IX"_s},
        {u"PREFEITO MUNICIPAL"_s, u"Aplica-se aos Anexos 2,5 e IX"_s},
        {u"SECRETÁRIO DE ADMINISTRAÇÃO"_s, u"Aplica-se aos Anexos 11,12,17,20 e 21"_s},
        {u"RESPONSÁVEL PELOS CHEQUES"_s, u"Aplica-se ao Anexo 6"_s},
        {u"TESOUREIRO"_s, QString()},
        {QString(), QString()},
    };
    for (const auto &[cargo, texto] : anexos)
        EXPECT_EQ(anexosDoResponsavel(cargo), texto) << cargo.toStdString();
}
