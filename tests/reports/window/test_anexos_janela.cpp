// The annex window and the windows it opens: each of the 27 entries opens what it names (a
// document model, a report window, Model 2's report at once), the signature check before a
// report, the signature window, and the inputs of the model windows.
#include "app/database.h"
#include "app/platform.h"
#include "app/window/campo_valor.h"
#include "common/data_packet.h"
#include "recording_prompter.h"
#include "reports/annex_catalog.h"
#include "reports/asset_annexes.h"
#include "reports/stock_annexes.h"
#include "reports/window/annex_print.h"
#include "reports/window/annex_windows.h"
#include "reports/window/anexos.h"
#include "reports/window/define_assina.h"
#include "reports/window/payment_windows.h"
#include "test_db.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class JanelaAnexos : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = std::make_unique<TestDb>(true);
        dm = std::make_unique<Tdm>(prompter);
        ASSERT_TRUE(dm->conectar());
        defineImpressaoDeAnexos([this](const DocumentoAnexo &d) { impressos << d; });
        defineAbridorDeDocumentos([this](const QString &p) {
            documentos << p;
            return true;
        });
    }
    void TearDown() override
    {
        defineImpressaoDeAnexos({});
        defineAbridorDeDocumentos({});
    }

    void defineAssinaturas(const QString &entidade)
    {
        AssinaturaEntidade a;
        a.lados[0] = {true, u"LUIZ CLÁUDIO SIMÕES"_s, u"CONTADOR GERAL"_s, u"825.146.093-05"_s, 2};
        a.lados[1] = {false, QString(), QString(), QString(), 0};
        a.lados[2] = {true, u"JOSÉ ANTÔNIO DE ARAÚJO"_s, u"PREFEITO MUNICIPAL"_s, u"294.017.390-72"_s, 1};
        ArmazemAssinaturas armazem(dm->arquivoAssinatura());
        armazem.abre();
        armazem.grava(entidade, a);
    }

    ContextoAnexo contextoDeMarco()
    {
        ContextoAnexo c = contextoSemJanela(*dm, 3, 1);
        return c;
    }

    std::unique_ptr<TestDb> banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
    QList<DocumentoAnexo> impressos;
    QStringList documentos;
};

} // namespace

TEST_F(JanelaAnexos, MesesEntidadesEAListaDosAnexos)
{
    TfrmRJ_ANEXOS w(*dm, prompter);
    w.show();
    EXPECT_EQ(w.windowTitle(), u"Anexos - Deliberação TCE-RJ Nº 200/96"_s);
    EXPECT_EQ(TfrmRJ_ANEXOS::instancia(), &w);
    EXPECT_EQ(w.cbMesMun->count(), 12);
    EXPECT_EQ(w.cbMesMun->itemText(0), u"01 - Janeiro"_s);
    EXPECT_EQ(w.cbMesMun->currentIndex(), QDate::currentDate().month() - 1);
    ASSERT_EQ(w.cboEnt->count(), 4);
    EXPECT_EQ(w.cboEnt->itemText(0), u"00 - CONSOLIDADO"_s);
    EXPECT_EQ(w.cboEnt->itemText(2), u"02 - CÂMARA MUNICIPAL DE SÃO JOÃO DA CONCEIÇÃO"_s);
    EXPECT_EQ(w.CODEMP(), 0);
    w.cboEnt->setCurrentIndex(2);
    EXPECT_EQ(w.CODEMP(), 2);
    EXPECT_EQ(w.btnAssinaturas->toolTip(),
              u"As definições de Assinaturas somente funcionarão em documentos que não sejam do WORD."_s);

    ASSERT_EQ(w.lstMunicipal->topLevelItemCount(), 27);
    EXPECT_EQ(w.lstMunicipal->topLevelItem(0)->text(0), u"MODELO 1"_s);
    EXPECT_EQ(w.lstMunicipal->topLevelItem(0)->text(1), u"Relação dos Responsáveis - *doc"_s);
    EXPECT_EQ(w.lstMunicipal->topLevelItem(17)->text(1), u"Bens em Almoxarifado (Arrolamento das Existências)"_s);
    EXPECT_EQ(w.lstMunicipal->topLevelItem(26)->text(0), u"Quadro A"_s);
    EXPECT_TRUE(w.lstMunicipal->isHeaderHidden());
    // Rows alternate light green and white.
    EXPECT_EQ(w.lstMunicipal->topLevelItem(0)->background(0).color(), QColor(233, 243, 233));
    EXPECT_EQ(w.lstMunicipal->topLevelItem(1)->background(0).color(), QColor(Qt::white));
}

TEST_F(JanelaAnexos, CadaEntradaAbreOQueNomeia)
{
    defineAssinaturas(u"1"_s);
    // Two document models exist in the TABDEF folder; the others are missing.
    QDir().mkpath(banco->tabdefFolder + u"rj"_s);
    for (const QString &f : {u"Modelo.01.doc"_s, u"Modelo.22.doc"_s}) {
        QFile d(banco->tabdefFolder + u"rj/"_s + f);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("doc");
    }
    TfrmRJ_ANEXOS w(*dm, prompter);
    w.show();
    w.cbMesMun->setCurrentIndex(2);
    w.cboEnt->setCurrentIndex(1);
    QStringList janelas;
    ContextoAnexo visto;
    w.exibeJanela = [&](QDialog *d) {
        janelas << d->objectName();
        if (auto *q = qobject_cast<TFRelD200_QuadroA *>(d)) {
            EXPECT_EQ(q->cbMes->currentIndex(), 2);  // the month chosen in the annex window
        }
        visto = w.contexto();
    };

    const QStringList esperadas = {u"TFRelD200_Modelo5"_s,  u"TFRelD200_Modelo6"_s,  u"TFRelD200_Modelo11"_s,
                                   u"TFRelD200_Modelo12"_s, u"TFRelD200_Modelo17"_s, u"TFRelD200_Modelo18"_s,
                                   u"TFRelD200_Modelo20"_s, u"TFRelD200_Modelo21"_s, u"TFAnexo_IX"_s,
                                   u"TFAnexo_Pagamentos"_s, u"TFRelD200_QuadroA"_s};
    for (int i = 0; i < 27; ++i) {
        w.lstMunicipal->itemClicked(w.lstMunicipal->topLevelItem(i), 0);
        EXPECT_EQ(w.lstMunicipal->topLevelItem(i)->data(0, Qt::UserRole + 1).toInt(), 0) << i;
    }
    EXPECT_EQ(janelas, esperadas);
    // Model 2 printed at once, with the entity's signatures on.
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].nome, u"Modelo 2"_s);
    EXPECT_TRUE(visto.RegiaoESQ && !visto.RegiaoCEN && visto.RegiaoDIR);
    EXPECT_EQ(visto.CODEMP, 1);
    EXPECT_EQ(visto.DataFinal, u"31/03/2013"_s);
    EXPECT_EQ(visto.DataRef, u"São João da Conceição/RJ, 31 de março de 2013."_s);
    EXPECT_TRUE(QDir(banco->dataFolder + u"XLS"_s).exists());

    // The two documents found were copied to the data folder and opened; each missing one was named.
    EXPECT_EQ(documentos, (QStringList{banco->dataFolder + u"rj/Modelo.01.doc"_s, banco->dataFolder + u"rj/Modelo.22.doc"_s}));
    QStringList faltando;
    for (const auto &m : prompter.shown) {
        if (m.title == u"ATENÇÃO")
            faltando << m.text.mid(m.text.lastIndexOf(u'/') + 1);
    }
    EXPECT_EQ(faltando, (QStringList{u"Modelo.07.doc"_s, u"Modelo.08.doc"_s, u"Modelo.09.doc"_s, u"Modelo.10.doc"_s,
                                     u"Modelo.13.doc"_s, u"Modelo.14.doc"_s, u"Modelo.15.doc"_s, u"Modelo.16.doc"_s,
                                     u"Modelo.19.doc"_s, u"Modelo.23.doc"_s, u"Modelo.24.doc"_s, u"Modelo.25.doc"_s,
                                     u"Modelo.26.doc"_s}));
}

TEST_F(JanelaAnexos, SemAssinaturasPerguntaAntesDoRelatorio)
{
    TfrmRJ_ANEXOS w(*dm, prompter);
    w.show();
    w.cbMesMun->setCurrentIndex(2);
    QStringList janelas;
    w.exibeJanela = [&](QDialog *d) { janelas << d->objectName(); };

    // "Sim": the signature window opens and nothing prints.
    prompter.answers = {true};
    w.lstMunicipal->itemClicked(w.lstMunicipal->topLevelItem(1), 0);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"Definir Assinaturas?"_s);
    EXPECT_EQ(janelas, QStringList{u"TFDefineAssina"_s});
    EXPECT_TRUE(impressos.isEmpty());
    EXPECT_EQ(w.lstMunicipal->topLevelItem(1)->data(0, Qt::UserRole + 1).toInt(), 1);

    // "Não": the report prints without signature regions.
    prompter.answers = {false};
    w.lstMunicipal->itemClicked(w.lstMunicipal->topLevelItem(1), 0);
    ASSERT_EQ(impressos.size(), 1);
    for (const BandaAnexo &b : impressos[0].bandas)
        EXPECT_NE(b.tipo, BandaAnexo::Assinaturas);

    // No month chosen.
    prompter.shown.clear();
    w.cbMesMun->setCurrentIndex(-1);
    w.lstMunicipal->itemClicked(w.lstMunicipal->topLevelItem(2), 0);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(prompter.shown[0].text, u"Escolha o Mês de Referência !"_s);
}

TEST_F(JanelaAnexos, JanelaDeAssinaturasPreencheDoCadastroEGrava)
{
    TFDefineAssina dlg(*dm, prompter);
    dlg.VarCodEMP = u"0001"_s;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), u"Definições de Assinaturas para os Relatórios"_s);
    EXPECT_EQ(dlg.VarCodEMP, u"1"_s);
    EXPECT_EQ(dlg.lblEmpresa->text(), u" Empresa: 1 - PREFEITURA MUNICIPAL DE SÃO JOÃO DA CONCEIÇÃO"_s);
    // No record yet: every side on and empty.
    for (const auto &p : dlg.paineis) {
        EXPECT_TRUE(p.chMostrar->isChecked());
        EXPECT_TRUE(p.edNome->text().isEmpty());
        EXPECT_EQ(p.cbPapel->currentIndex(), 0);
    }
    EXPECT_EQ(dlg.paineis[0].cbPapel->itemText(5), u"SECRETÁRIO DE FINANÇAS"_s);
    dlg.paineis[0].cbPapel->setCurrentIndex(2);
    dlg.paineis[0].cbPapel->activated(2);
    EXPECT_EQ(dlg.paineis[0].edNome->text(), u"LUIZ CLÁUDIO SIMÕES"_s);
    EXPECT_EQ(dlg.paineis[0].edCargo->text(), u"CONTADOR GERAL"_s);
    EXPECT_EQ(dlg.paineis[0].edCPF->text(), u"825.146.093-05"_s);
    dlg.paineis[2].cbPapel->setCurrentIndex(1);
    dlg.paineis[2].cbPapel->activated(1);
    dlg.paineis[1].chMostrar->setChecked(false);
    dlg.btnConfirmar->click();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Salvo com Sucesso!"_s);

    const AssinaturaEntidade a = [&] {
        ArmazemAssinaturas armazem(dm->arquivoAssinatura());
        armazem.abre();
        return armazem.registro(u"1"_s);
    }();
    EXPECT_TRUE(a.lados[0].faz);
    EXPECT_FALSE(a.lados[1].faz);
    EXPECT_EQ(a.lados[0].tipo, 2);
    EXPECT_EQ(a.lados[2].nome, u"JOSÉ ANTÔNIO DE ARAÚJO"_s);
    EXPECT_EQ(a.lados[2].cargo, u"PREFEITO MUNICIPAL"_s);

    // Reopened: the panels and the role lists come from the store; the empty role refills from it.
    TFDefineAssina outra(*dm, prompter);
    outra.VarCodEMP = u"1"_s;
    outra.show();
    EXPECT_EQ(outra.paineis[0].cbPapel->currentIndex(), 2);
    EXPECT_FALSE(outra.paineis[1].chMostrar->isChecked());
    outra.paineis[2].edNome->setText(u"OUTRO"_s);
    outra.paineis[2].cbPapel->setCurrentIndex(0);
    outra.paineis[2].cbPapel->activated(0);
    EXPECT_EQ(outra.paineis[2].edNome->text(), u"JOSÉ ANTÔNIO DE ARAÚJO"_s);

    // The consolidated view has no register row.
    TFDefineAssina consolidado(*dm, prompter);
    consolidado.VarCodEMP = u"0"_s;
    consolidado.show();
    EXPECT_EQ(consolidado.lblEmpresa->text(), u" Empresa: 0 - Consolidado. "_s);
}

// A signature store that cannot be read: the report prints without signatures after a message;
// the signature window offers a new store, keeping the unreadable file beside it, or, refused,
// leaves the file alone and saves nothing.
TEST_F(JanelaAnexos, ArmazemIlegivelNaoImpedeORelatorioEAJanelaRecomeca)
{
    const QString arquivo = dm->arquivoAssinatura();
    const QByteArray estragado("\x96\x19\xE0\xBD estragado");
    auto estraga = [&] {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(estragado);
    };
    estraga();
    {
        TfrmRJ_ANEXOS w(*dm, prompter);
        w.show();
        w.cbMesMun->setCurrentIndex(2);
        w.lstMunicipal->itemClicked(w.lstMunicipal->topLevelItem(1), 0);
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
        EXPECT_TRUE(prompter.shown[0].text.startsWith(u"Não foi possível ler as assinaturas dos relatórios.\r\r"
                                                      u"Arquivo de dados (formato binário) inválido: "_s
                                                      + QDir::toNativeSeparators(arquivo)))
            << prompter.shown[0].text.toStdString();
        ASSERT_EQ(impressos.size(), 1);
        for (const BandaAnexo &b : impressos[0].bandas)
            EXPECT_NE(b.tipo, BandaAnexo::Assinaturas);
    }

    // Refused: nothing is replaced and nothing can be confirmed.
    prompter.shown.clear();
    prompter.answers = {false};
    {
        TFDefineAssina dlg(*dm, prompter);
        dlg.VarCodEMP = u"1"_s;
        dlg.show();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_TRUE(prompter.shown[0].text.contains(u"Deseja começar um novo arquivo de assinaturas? O arquivo atual "
                                                    u"será guardado ao lado, como ASSINATURA_RELATORIO.XML.ilegivel-<data>."_s))
            << prompter.shown[0].text.toStdString();
        EXPECT_FALSE(dlg.btnConfirmar->isEnabled());
    }
    EXPECT_EQ(leArquivo(arquivo), estragado);

    // Accepted: a new store; the unreadable one kept beside it.
    prompter.shown.clear();
    prompter.answers = {true};
    TFDefineAssina dlg(*dm, prompter);
    dlg.VarCodEMP = u"1"_s;
    dlg.show();
    const QString guardado = arquivo + u".ilegivel-"_s + QDate::currentDate().toString(u"yyyyMMdd");
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[1].text, u"Um novo arquivo de assinaturas foi criado. O arquivo ilegível foi guardado como:\r"_s
                                          + QDir::toNativeSeparators(guardado));
    EXPECT_EQ(leArquivo(guardado), estragado);
    EXPECT_TRUE(dlg.btnConfirmar->isEnabled());
    dlg.paineis[0].edNome->setText(u"LUIZ CLÁUDIO SIMÕES"_s);
    dlg.btnConfirmar->click();
    EXPECT_EQ(prompter.shown.last().text, u"Salvo com Sucesso!"_s);
    EXPECT_TRUE(DataPacket::isBinary(leArquivo(arquivo)));
    ArmazemAssinaturas armazem(arquivo);
    armazem.abre();
    EXPECT_EQ(armazem.registro(u"1"_s).lados[0].nome, u"LUIZ CLÁUDIO SIMÕES"_s);
}

TEST_F(JanelaAnexos, JanelaDeAssinaturasRecusaCpfImpossivel)
{
    TFDefineAssina dlg(*dm, prompter);
    dlg.VarCodEMP = u"1"_s;
    dlg.show();
    dlg.paineis[0].edNome->setText(u"MARIA DA PENHA"_s);
    auto gravado = [&] {
        ArmazemAssinaturas armazem(dm->arquivoAssinatura());
        armazem.abre();
        return armazem.localiza(u"1"_s) >= 0 ? armazem.registro(u"1"_s).lados[0].nome : QString();
    };
    const QString antes = gravado();
    for (const QString &cpf : {u"12345678900"_s, u"111.111.111-11"_s, u"1234"_s}) {
        SCOPED_TRACE(cpf.toStdString());
        dlg.paineis[1].edCPF->setText(cpf);
        prompter.shown.clear();
        dlg.btnConfirmar->click();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
        EXPECT_EQ(prompter.shown[0].text, u"CPF inválido na Assinatura do Centro: "_s + cpf
                                              + u"\r\rInforme os 11 dígitos de um CPF válido ou deixe o campo vazio. "
                                                "Nada foi salvo."_s);
        EXPECT_EQ(dlg.focusWidget(), dlg.paineis[1].edCPF);
        EXPECT_EQ(gravado(), antes);  // nothing saved
    }
    dlg.paineis[1].edCPF->clear();
    prompter.shown.clear();
    dlg.btnConfirmar->click();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Salvo com Sucesso!"_s);
    EXPECT_EQ(gravado(), u"MARIA DA PENHA"_s);
}

TEST_F(JanelaAnexos, Modelo5AnoDoExercicioNaJanela)
{
    TFRelD200_Modelo5 w(*dm, prompter, contextoDeMarco());
    w.show();
    EXPECT_EQ(w.ExercAno->text(), u"2013"_s);
    EXPECT_FALSE(w.ExercAno->isEnabled());
    w.CheckExercicio->setChecked(true);
    EXPECT_TRUE(w.ExercAno->isEnabled());
    w.ExercAno->setText(u"16"_s);
    w.ExercAnoExit();
    EXPECT_EQ(w.ExercAno->text(), u"2016"_s);
    w.CheckExercicio->setChecked(false);
    EXPECT_EQ(w.ExercAno->text(), u"2013"_s);

    w.ExercAno->setText(u""_s);
    EXPECT_FALSE(w.imprime());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Informe um Ano de Exercicio antes de Prosseguir!"_s);
    w.ExercAno->setText(u"2013"_s);
    w.rgProcessados->button(1)->setChecked(true);
    EXPECT_TRUE(w.imprime());
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].nome, u"Modelo 5"_s);
    EXPECT_TRUE(impressos[0].paisagem);
}

TEST_F(JanelaAnexos, Modelo6ContaDataETodasAsContas)
{
    ContextoAnexo c = contextoDeMarco();
    TFRelD200_Modelo6 w(*dm, prompter, c);
    w.show();
    EXPECT_EQ(w.DataFIM->text(), u"31/03/2013"_s);
    EXPECT_EQ(w.lblEmpresa->text(), u"Cód. Entidade: 1"_s);
    EXPECT_FALSE(w.imprime());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Conta precisa ser Informada. Pesquise uma Conta!"_s);
    w.defineConta(u"2020-1"_s, u"1"_s);
    EXPECT_TRUE(w.imprime());
    w.CheckTodas->setChecked(true);
    EXPECT_TRUE(w.imprime());
    ASSERT_EQ(impressos.size(), 2);
    int quebras = 0;
    for (const BandaAnexo &b : impressos[1].bandas)
        quebras += b.tipo == BandaAnexo::QuebraPagina ? 1 : 0;
    EXPECT_EQ(quebras, 6);  // seven accounts, one page each
}

TEST_F(JanelaAnexos, Modelo17GuardaOTextoDosMotivos)
{
    TFRelD200_Modelo17 w(*dm, prompter, contextoDeMarco());
    w.show();
    EXPECT_TRUE(w.MemoTendoEmVista->toPlainText().isEmpty());
    w.MemoTendoEmVista->setPlainText(u"o laudo da comissão\nde inventário"_s);
    w.btnSalvar->click();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"ATENÇÃO"_s);
    EXPECT_EQ(prompter.shown[0].text, u"Arquivo Salvo Com Sucesso!"_s);
    EXPECT_EQ(leArquivo(banco->dataFolder + u"TCERJMODELO17.txt"_s), QByteArray("o laudo da comiss\xe3o\r\nde invent\xe1rio\r\n"));
    TFRelD200_Modelo17 outra(*dm, prompter, contextoDeMarco());
    EXPECT_EQ(outra.MemoTendoEmVista->toPlainText(), u"o laudo da comissão\nde inventário"_s);
}

TEST_F(JanelaAnexos, Modelo20SegueOParametroDeCompras)
{
    {
        TFRelD200_Modelo20 w(*dm, prompter, contextoDeMarco());
        EXPECT_EQ(w.rgArrolamento->checkedId(), 0);
        EXPECT_FALSE(w.findChild<QGroupBox *>(u"rgArrolamento"_s)->isEnabled());
    }
    banco->exec(u"UPDATE CADCLI SET ESTOQUE_SETOR = '0'"_s);
    TFRelD200_Modelo20 w(*dm, prompter, contextoDeMarco());
    EXPECT_EQ(w.rgArrolamento->checkedId(), 1);
}

TEST_F(JanelaAnexos, Modelo21EdicaoSalvarEImpressao)
{
    TFRelD200_Modelo21 w(*dm, prompter, contextoDeMarco());
    w.show();
    EXPECT_EQ(w.ComboTipo->currentIndex(), -1);
    EXPECT_FALSE(w.btnSalvar->isEnabled());
    EXPECT_FALSE(w.imprime());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Escolha um Tipo antes de Prosseguir!"_s);

    w.ComboTipo->setCurrentIndex(0);
    w.ComboTipoChange(0);
    EXPECT_EQ(w.lblData->text(), u"EM 31/03/2013"_s);
    EXPECT_EQ(w.lblConsumo->text(), u"x"_s);
    EXPECT_TRUE(w.lblPermanente->text().isEmpty());
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    EXPECT_EQ(w.edSALDO_ANTERIOR->text(), u"4.890,00"_s);
    EXPECT_EQ(w.edSaldoEntradas->text(), u"18.590,00"_s);
    EXPECT_EQ(w.edSaldoSaidas->text(), u"6.360,00"_s);
    EXPECT_EQ(w.edValoresEstoque->text(), u"12.230,00"_s);

    // Donations typed: the entries' balance follows at once; saving stores it.
    w.edDOACOES->setText(u"100"_s);
    EXPECT_EQ(w.edSaldoEntradas->text(), u"18.690,00"_s);
    prompter.shown.clear();
    w.btnSalvar->click();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Arquivo Gravado com Sucesso!"_s);
    const DataPacket p = DataPacket::load(Modelo21::arquivo());
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_DOUBLE_EQ(p.value(0, u"SOMA_ENTRADAS"_s).toDouble(), 18690.0);
    EXPECT_DOUBLE_EQ(p.value(0, u"DOACOES"_s).toDouble(), 100.0);
    EXPECT_EQ(p.value(0, u"Empresa"_s).toInt(), 1);
    EXPECT_EQ(p.text(0, u"VALOREXTENSO"_s), u"Declaro que o estoque em 31/03/2013 de Material de Consumo, importa em "
                                            "R$ 12.230,00 ( DOZE MIL DUZENTOS E TRINTA REAIS )"_s);

    EXPECT_TRUE(w.imprime());
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos[0].nome, u"Modelo 21"_s);
    // An amount no double spin box holds: kept to the cent, and so is the balance.
    w.edCOMPRAS->setText(u"99.999.999.999.999,99"_s);
    EXPECT_EQ(w.edSaldoEntradas->text(), u"100.000.000.004.989,99"_s);
    // Choosing the type again rebuilds the statement from the database.
    w.ComboTipoChange(1);
    EXPECT_EQ(w.edDOACOES->text(), u"0,00"_s);
    EXPECT_EQ(w.edValoresEstoque->text(), u"15.000,00"_s);
    EXPECT_EQ(w.lblPermanente->text(), u"x"_s);
}

TEST_F(JanelaAnexos, PagamentosEQuadroA)
{
    TFAnexo_IX ix(*dm, prompter, contextoDeMarco());
    EXPECT_EQ(ix.edDataInicial->text(), u"01/03/2013"_s);
    EXPECT_EQ(ix.edDataFinal->text(), u"31/03/2013"_s);
    ix.edConta->setText(u"8899-1"_s);
    ix.edContaExit();
    EXPECT_EQ(ix.lblRecurso->text(), u"Educação - Manutenção e Desenvolvimento do Ensino"_s);
    ix.edDataFinal->clear();
    EXPECT_FALSE(ix.imprime());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"A Data Inicial e Final, devem ser devidamente preenchidas..."_s);
    ix.edDataFinal->setText(u"31/03/2013"_s);
    EXPECT_TRUE(ix.imprime());
    EXPECT_EQ(impressos.last().papel, DocumentoAnexo::Papel::Carta);

    // A quote typed in the link group does not get in; a link that does not exist is not printed.
    const int antes = int(impressos.size());
    QTest::keyClicks(ix.edVinGrupo, u"9'9"_s);
    EXPECT_EQ(ix.edVinGrupo->text(), u"99"_s);
    prompter.shown.clear();
    EXPECT_FALSE(ix.imprime());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(u"Vínculo não encontrado: grupo 99, código ."_s));
    EXPECT_EQ(int(impressos.size()), antes);
    ix.edVinGrupo->clear();

    TFAnexo_Pagamentos pg(*dm, prompter, contextoDeMarco());
    EXPECT_TRUE(pg.chFuncao12->isChecked());
    EXPECT_TRUE(pg.imprime());
    EXPECT_EQ(impressos.last().nome, u"Pagamentos da Educação"_s);

    TFRelD200_QuadroA q(*dm, prompter, contextoDeMarco());
    EXPECT_EQ(q.cbMes->currentIndex(), 2);
    q.cbMes->setCurrentIndex(-1);
    prompter.shown.clear();
    EXPECT_FALSE(q.imprime());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Escolha o Mês de Referência ou Informe um Período !"_s);
    q.edInicio->setText(u"01/02/2013"_s);
    q.edFim->setText(u"28/02/2013"_s);
    EXPECT_TRUE(q.imprime());
    EXPECT_EQ(impressos.last().nome, u"Quadro A"_s);
}

TEST_F(JanelaAnexos, PesquisaDeVinculos)
{
    TFrmPesquisaVinculo dlg(*dm, prompter);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), u"Pesquisa de Vínculos"_s);
    ASSERT_EQ(dlg.tvVinculos->topLevelItemCount(), 3);
    EXPECT_EQ(dlg.tvVinculos->topLevelItem(0)->text(0), u"001   Recursos Próprios"_s);
    EXPECT_EQ(dlg.tvVinculos->topLevelItem(2)->child(0)->text(0), u"003 010   Convênio SES - Saúde da Família"_s);
    EXPECT_TRUE(dlg.tvVinculos->topLevelItem(0)->isExpanded());

    EXPECT_FALSE(dlg.confirma());
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Clique duas vezes sobre o grupo e escolha o vínculo!"_s);
    // A group selects its first link.
    dlg.tvVinculos->setCurrentItem(dlg.tvVinculos->topLevelItem(2));
    EXPECT_EQ(dlg.tvVinculos->currentItem(), dlg.tvVinculos->topLevelItem(2)->child(0));
    EXPECT_TRUE(dlg.confirma());
    EXPECT_EQ(dlg.VINGRUPO(), u"003"_s);
    EXPECT_EQ(dlg.VINCODIGO(), u"010"_s);

    // A search comes ordered by names; the tree still follows groups and codes.
    dlg.edPesquisa->setText(u"%"_s);
    dlg.btnPesquisar->click();
    ASSERT_EQ(dlg.tvVinculos->topLevelItemCount(), 3);
    EXPECT_EQ(dlg.tvVinculos->topLevelItem(0)->text(0), u"001   Recursos Próprios"_s);
    EXPECT_EQ(dlg.tvVinculos->topLevelItem(2)->text(0), u"003   Convênios Recebidos"_s);

    dlg.edPesquisa->setText(u"subvenção"_s);
    dlg.btnPesquisar->click();
    ASSERT_EQ(dlg.tvVinculos->topLevelItemCount(), 1);
    EXPECT_EQ(dlg.tvVinculos->topLevelItem(0)->child(0)->text(0), u"002 001   Subvenção Social - Assistência ao Idoso"_s);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
