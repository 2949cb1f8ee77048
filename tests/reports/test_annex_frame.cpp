// What every annex shares: the signature store, the period texts and place-date line, the entity
// lines of the header, the list of annexes and the opening of document models.
#include "app/database.h"
#include "app/platform.h"
#include "recording_prompter.h"
#include "reports/annex_catalog.h"
#include "reports/annex_frame.h"
#include "reports/signature_store.h"
#include "common/data_packet.h"
#include "test_db.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Anexos : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = std::make_unique<TestDb>(true);
        dm = std::make_unique<Tdm>(prompter);
        ASSERT_TRUE(dm->conectar());
    }
    void TearDown() override { defineAbridorDeDocumentos({}); }

    std::unique_ptr<TestDb> banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
};

} // namespace

TEST_F(Anexos, ArmazemDeAssinaturasGravaELeCadaEntidade)
{
    ArmazemAssinaturas a(dm->arquivoAssinatura());
    a.abre();
    EXPECT_TRUE(QFile::exists(banco->dataFolder + u"ASSINATURA_RELATORIO.XML"_s));
    EXPECT_EQ(a.localiza(u"1"_s), -1);
    const AssinaturaEntidade vazio = a.registro(u"1"_s);
    EXPECT_FALSE(vazio.lados[0].faz);
    EXPECT_TRUE(vazio.lados[2].nome.isEmpty());

    AssinaturaEntidade s;
    s.lados[0] = {true, u"LUIZ CLÁUDIO SIMÕES"_s, u"CONTADOR GERAL"_s, u"825.146.093-05"_s, 2};
    s.lados[2] = {true, u"JOSÉ ANTÔNIO DE ARAÚJO"_s, u"PREFEITO MUNICIPAL"_s, u"294.017.390-72"_s, 1};
    a.grava(u"0001"_s, s);
    s.lados[1].faz = true;
    a.grava(u"1"_s, s);  // the same record, edited

    ArmazemAssinaturas b(dm->arquivoAssinatura());
    b.abre();
    EXPECT_EQ(b.localiza(u"01"_s), 0);
    const AssinaturaEntidade lida = b.registro(u"1"_s);
    EXPECT_TRUE(lida.lados[0].faz);
    EXPECT_TRUE(lida.lados[1].faz);
    EXPECT_EQ(lida.lados[0].nome, u"LUIZ CLÁUDIO SIMÕES"_s);
    EXPECT_EQ(lida.lados[2].cargo, u"PREFEITO MUNICIPAL"_s);
    EXPECT_EQ(lida.lados[0].tipo, 2);
    EXPECT_EQ(b.localiza(u"0"_s), -1);
    // The data module's check finds it without asking.
    EXPECT_TRUE(dm->VerificaAssinatura(u"0001"_s));
    EXPECT_TRUE(prompter.shown.isEmpty());
    // Saved in the client dataset's binary form, as the suite keeps it.
    EXPECT_TRUE(DataPacket::isBinary(leArquivo(dm->arquivoAssinatura())));
}

// A store that cannot be read never stops a report: the data module's check tells the user which
// file and why and lets the report go on without signatures; the store can then be started anew,
// the unreadable file kept beside it.
TEST_F(Anexos, ArmazemIlegivelNaoImpedeORelatorioEPodeSerRecomecado)
{
    const QString arquivo = dm->arquivoAssinatura();
    auto estraga = [&] {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("\x96\x19\xE0\xBD\x01");
    };
    estraga();
    EXPECT_TRUE(dm->VerificaAssinatura(u"1"_s));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(prompter.shown[0].text,
              u"Não foi possível ler as assinaturas dos relatórios.\r\r"
              u"Arquivo de dados (formato binário) inválido: "_s + QDir::toNativeSeparators(arquivo)
                  + u" (posição 4: fim inesperado do arquivo)\r\r"
                    u"O relatório será impresso sem as assinaturas. Para refazê-las, use o botão \"Assinaturas\"."_s);
    const ContextoAnexo ctx = contextoSemJanela(*dm, 3, 1);
    EXPECT_FALSE(ctx.RegiaoESQ || ctx.RegiaoCEN || ctx.RegiaoDIR);
    EXPECT_EQ(prompter.shown.size(), 2);

    ArmazemAssinaturas a(arquivo);
    QString erro;
    EXPECT_FALSE(a.abreSeLegivel(&erro));
    EXPECT_TRUE(erro.contains(u"fim inesperado do arquivo"_s));
    EXPECT_EQ(a.localiza(u"1"_s), -1);
    const QString hoje = QDate::currentDate().toString(u"yyyyMMdd");
    EXPECT_EQ(a.recomeca(), arquivo + u".ilegivel-"_s + hoje);
    EXPECT_EQ(leArquivo(arquivo + u".ilegivel-"_s + hoje), QByteArray("\x96\x19\xE0\xBD\x01"));
    AssinaturaEntidade s;
    s.lados[1] = {true, u"ANA LÚCIA CONCEIÇÃO"_s, u"TESOUREIRA"_s, u"067.318.254-17"_s, 3};
    a.grava(u"1"_s, s);
    ArmazemAssinaturas b(arquivo);
    b.abre();
    EXPECT_EQ(b.registro(u"1"_s).lados[1].nome, u"ANA LÚCIA CONCEIÇÃO"_s);

    // A second unreadable store on the same day does not take the first one's place.
    estraga();
    EXPECT_EQ(b.recomeca(), arquivo + u".ilegivel-"_s + hoje + u"-2"_s);
    EXPECT_TRUE(QFile::exists(arquivo + u".ilegivel-"_s + hoje));
}

// A store of another shape is no signature store; an older one without the role fields gets them.
TEST_F(Anexos, ArmazemDeOutroFormatoEArmazemAntigo)
{
    const QString arquivo = dm->arquivoAssinatura();
    DataPacket outro({{u"CODIGO"_s, u"string"_s, 6, 0, {}}});
    outro.save(arquivo);
    ArmazemAssinaturas a(arquivo);
    QString erro;
    EXPECT_FALSE(a.abreSeLegivel(&erro));
    EXPECT_EQ(erro, u"O arquivo não é um arquivo de assinaturas (falta o campo COD_EMPRESA): "_s
                        + QDir::toNativeSeparators(arquivo));

    DataPacket antigo({{u"COD_EMPRESA"_s, u"string"_s, 6, 0, {}}, {u"FAZ_ESQUERDA"_s, u"boolean"_s, 0, 0, {}},
                       {u"NOME_ESQUERDA"_s, u"string"_s, 200, 0, {}}});
    const int r = antigo.appendRow();
    antigo.setValue(r, 0, u"1"_s);
    antigo.setValue(r, 1, true);
    antigo.setValue(r, 2, u"LUIZ CLÁUDIO SIMÕES"_s);
    antigo.save(arquivo);
    ArmazemAssinaturas b(arquivo);
    b.abre();
    EXPECT_EQ(b.registro(u"1"_s).lados[0].nome, u"LUIZ CLÁUDIO SIMÕES"_s);
    AssinaturaEntidade s = b.registro(u"1"_s);
    s.lados[2] = {true, u"JOSÉ ANTÔNIO DE ARAÚJO"_s, u"PREFEITO MUNICIPAL"_s, u"294.017.390-72"_s, 1};
    b.grava(u"1"_s, s);
    ArmazemAssinaturas c(arquivo);
    c.abre();
    EXPECT_EQ(c.registro(u"1"_s).lados[2].tipo, 1);
    EXPECT_EQ(c.registro(u"1"_s).lados[0].nome, u"LUIZ CLÁUDIO SIMÕES"_s);
}

// Without the LOGO table (some bodies never had it) the header has no logo and no error.
TEST_F(Anexos, SemTabelaLogoOCabecalhoFicaSemLogo)
{
    banco->exec(u"DROP TABLE LOGO"_s);
    EXPECT_EQ(logoDosRelatorios(*dm), QByteArray());
    EXPECT_TRUE(cabecalhoAnexo(*dm, 1, u"2013"_s, {}).logo.isEmpty());
}

TEST_F(Anexos, PapeisDoCadastroDaEntidade)
{
    LadoAssinatura l;
    ASSERT_TRUE(ladoDoCadastro(*dm, u"1"_s, 2, l));
    EXPECT_EQ(l.nome, u"Luiz Cláudio Simões"_s);
    EXPECT_EQ(l.cargo, u"Contador Geral"_s);  // the accountant's post column of its own
    EXPECT_EQ(l.cpf, u"825.146.093-05"_s);
    ASSERT_TRUE(ladoDoCadastro(*dm, u"1"_s, 5, l));
    EXPECT_EQ(l.nome, u"Sérgio Açucena Leite"_s);
    EXPECT_EQ(l.cargo, u"Secretário de Fazenda"_s);
    ASSERT_TRUE(ladoDoCadastro(*dm, u"2"_s, 1, l));
    EXPECT_EQ(l.cargo, u"Presidente da Câmara"_s);
    EXPECT_FALSE(ladoDoCadastro(*dm, u"0"_s, 1, l));   // no register row
    EXPECT_FALSE(ladoDoCadastro(*dm, u"1"_s, 0, l));   // the empty role
}

TEST_F(Anexos, PeriodoELinhaDeLocalEData)
{
    ContextoAnexo ctx;
    ctx.AnoATUAL = u"2013"_s;
    preparaPeriodo(*dm, ctx, 3);
    EXPECT_EQ(ctx.MesRef, u"03"_s);
    EXPECT_EQ(ctx.DataInicialSQL, u"01.03.2013"_s);
    EXPECT_EQ(ctx.DataFinalSQL, u"31.03.2013"_s);
    EXPECT_EQ(ctx.DataInicial, u"01/03/2013"_s);
    EXPECT_EQ(ctx.DataFinal, u"31/03/2013"_s);
    EXPECT_EQ(ctx.DataJan, u"01.01.2013"_s);
    EXPECT_EQ(ctx.DataDez, u"31.12.2013"_s);
    EXPECT_EQ(ctx.DataRef, u"São João da Conceição/RJ, 31 de março de 2013."_s);

    // February of a leap exercise ends on the 29th.
    ctx.AnoATUAL = u"2012"_s;
    preparaPeriodo(*dm, ctx, 2);
    EXPECT_EQ(ctx.DataFinal, u"29/02/2012"_s);
    EXPECT_EQ(ctx.DataFinalSQL, u"29.02.2012"_s);
    EXPECT_EQ(ctx.DataRef, u"São João da Conceição/RJ, 29 de fevereiro de 2012."_s);
    preparaPeriodo(*dm, ctx, 4);
    EXPECT_EQ(ctx.DataFinal, u"30/04/2012"_s);
}

TEST_F(Anexos, LinhasDaEntidadeNoCabecalho)
{
    EXPECT_EQ(Retorna_Entidade(*dm, u"NOME"_s, 2), u"CÂMARA MUNICIPAL DE SÃO JOÃO DA CONCEIÇÃO"_s);
    EXPECT_EQ(Retorna_Entidade(*dm, u"ENDERECO"_s, 2), u"Rua Barão do Açúcar, 12"_s);
    EXPECT_EQ(Retorna_Entidade(*dm, u"CNPJ"_s, 2), u"12.904.873/0001-08"_s);
    // The consolidated code has no register row: the municipality, without CNPJ.
    EXPECT_EQ(Retorna_Entidade(*dm, u"NOME"_s, 0), u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA CONCEIÇÃO"_s);
    EXPECT_EQ(Retorna_Entidade(*dm, u"ENDERECO"_s, 0), u"Praça da Matriz, 100 - Centro"_s);
    EXPECT_EQ(Retorna_Entidade(*dm, u"CNPJ"_s, 0), QString());
    EXPECT_EQ(Retorna_Entidade(*dm, u"CIDADE"_s, 2), u"São João da Conceição"_s);
    EXPECT_EQ(Retorna_Entidade(*dm, u"FONE"_s, 2), QString());
    // An entity that does not ask for its own name shows the municipality's.
    banco->exec(u"UPDATE TABEMPRESA SET MNOME = 'F' WHERE EMPRESA = 2"_s);
    EXPECT_EQ(Retorna_Entidade(*dm, u"NOME"_s, 2), u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA CONCEIÇÃO"_s);
    EXPECT_EQ(Retorna_Entidade(*dm, u"CNPJ"_s, 2), QString());
}

TEST_F(Anexos, ListaDosVinteESeteAnexos)
{
    const QVector<EntradaAnexo> &e = entradasAnexos();
    ASSERT_EQ(e.size(), 27);
    EXPECT_EQ(e[0].MODELO, u"MODELO 1"_s);
    EXPECT_EQ(e[0].documento, u"Modelo.01.doc"_s);
    EXPECT_EQ(e[4].documento, u"Modelo.07.doc"_s);
    EXPECT_EQ(e[19].documento, u"Modelo.22.doc"_s);
    EXPECT_EQ(e[23].documento, u"Modelo.26.doc"_s);
    EXPECT_EQ(e[2].janela, u"TFRelD200_Modelo5"_s);
    EXPECT_EQ(e[24].MODELO, u"ANEXO IX"_s);
    EXPECT_EQ(e[26].DESCRICAO, u"Consolidado"_s);
    int relatorios = 0;
    for (int i = 0; i < e.size(); ++i) {
        // Exactly the report entries check the signatures.
        EXPECT_EQ(entradaDeRelatorio(i), e[i].documento.isEmpty()) << i;
        relatorios += e[i].documento.isEmpty() ? 1 : 0;
    }
    EXPECT_EQ(relatorios, 12);
    EXPECT_EQ(indiceDaChave(u"ix"_s), 24);
    EXPECT_EQ(indiceDaChave(u"21"_s), 18);
    EXPECT_EQ(indiceDaChave(u"7"_s), -1);
}

TEST_F(Anexos, DocumentoDoTabdefCopiadoUmaVezEAberto)
{
    QStringList abertos;
    defineAbridorDeDocumentos([&](const QString &p) {
        abertos << p;
        return true;
    });
    const QString origem = banco->tabdefFolder + u"rj/Modelo.07.doc"_s;
    const QString copia = banco->dataFolder + u"rj/Modelo.07.doc"_s;

    // Missing model: the message names the file; nothing is copied or opened.
    EXPECT_FALSE(AbrirWord(u"Modelo.07.doc"_s, prompter));
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"ATENÇÃO"_s);
    EXPECT_EQ(prompter.shown[0].text, u"Arquivo Não encontrado, Efetue uma Atualização do Módulo: \"QORM - Auxiliares "
                                      "(Tabdef)\"!\r\r"_s + origem);
    EXPECT_TRUE(abertos.isEmpty());
    EXPECT_FALSE(QFile::exists(copia));

    QDir().mkpath(banco->tabdefFolder + u"rj"_s);
    QFile f(origem);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("modelo original");
    f.close();
    EXPECT_TRUE(AbrirWord(u"Modelo.07.doc"_s, prompter));
    EXPECT_EQ(abertos, QStringList{copia});
    EXPECT_EQ(leArquivo(copia), QByteArray("modelo original"));

    // The user's edited copy is kept even when a newer model arrives.
    QFile c(copia);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write("copia editada");
    c.close();
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("modelo novo");
    f.close();
    EXPECT_TRUE(AbrirWord(u"Modelo.07.doc"_s, prompter));
    EXPECT_EQ(leArquivo(copia), QByteArray("copia editada"));
    EXPECT_EQ(abertos.size(), 2);
}
