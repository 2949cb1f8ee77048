// The responsible-persons window driven as the user does: inserting, changing and deleting a person,
// the refusals of "&Ok", the offices of each signature type, the search and navigation, a save the
// database refuses (a code taken meanwhile by another workstation) and the conversions on opening.
#include "../../relationships/window/gui_main.h"
#include "recording_prompter.h"
#include "test_db.h"

#include "app/database.h"
#include "app/settings.h"
#include "generation/window/pesquisa.h"
#include "registrations/window/responsaveis.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

struct JanelaResponsaveis {
    TestDb banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TFrmCadResponsaveis> janela;

    // `registro`: rows of RESPONSAVEIS before opening (none: the entity table is converted).
    explicit JanelaResponsaveis(const QStringList &registro = {
                                    u"INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT, TIPO_RESP, CARGO) "
                                    "VALUES (1, 1, 'Luiz Simões', 'ELABORADO', 'CONTADOR', 'Contador')"_s,
                                    u"INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT, TIPO_RESP, CARGO) "
                                    "VALUES (2, 2, 'Paula Andrade', 'VISTO', 'PREFEITO MUNICIPAL', 'Presidente')"_s})
    {
        banco.execAll({u"INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1) VALUES (1, '2013', 'MUNICIPIO TESTE')"_s,
                       u"INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_CONT, NOME_TESOU) VALUES (1, 'PREFEITURA', 'Ana', 'Bia')"_s,
                       u"INSERT INTO TABEMPRESA (EMPRESA, NOME, NOME_CONT) VALUES (2, 'CAMARA', 'Caio')"_s});
        banco.execAll(registro);
        dm = std::make_unique<Tdm>(prompter);
        EXPECT_TRUE(dm->conectar());
        janela = std::make_unique<TFrmCadResponsaveis>(*dm, prompter);
        janela->show();
    }
    int quantos()
    {
        QSqlQuery q(banco.db());
        q.exec(u"SELECT COUNT(*) FROM RESPONSAVEIS"_s);
        q.next();
        return q.value(0).toInt();
    }
    QStringList linha(int codigo)
    {
        QSqlQuery q(banco.db());
        q.exec(u"SELECT EMPRESA, NOME, MATRICULA, TIPO_RELAT, TIPO_RESP, CARGO FROM RESPONSAVEIS WHERE CODIGO = %1"_s.arg(codigo));
        QStringList l;
        if (q.next())
            for (int i = 0; i < 6; ++i)
                l << q.value(i).toString();
        return l;
    }
    void preenche(const QString &empresa, const QString &nome, const QString &assina, const QString &resp,
                  const QString &cargo)
    {
        janela->DBEdit17->setText(empresa);
        janela->DBEdit17Exit();
        janela->DBEdit2->setText(nome);
        janela->ComboAssina->setCurrentText(assina);
        janela->ComboResp->setCurrentText(resp);
        janela->DBEdit1->setText(cargo);
    }
    QStringList itens(QComboBox *c)
    {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }
};

} // namespace

TEST(JanelaTFrmCadResponsaveis, InsereUmResponsavelEVoltaAConsulta)
{
    JanelaResponsaveis j;
    EXPECT_EQ(j.janela->windowTitle(), u"Cadastro de Responsáveis"_s);
    EXPECT_EQ(j.janela->StatusBar1->currentMessage(), u".: 2 Registros encontrados."_s);
    EXPECT_FALSE(j.janela->Panel2->isEnabled());
    EXPECT_FALSE(j.janela->BTNOk->isEnabled());
    EXPECT_TRUE(j.janela->BitInserir->isEnabled());

    j.janela->BitInserir->click();
    EXPECT_TRUE(j.janela->editando());
    EXPECT_TRUE(j.janela->Panel2->isEnabled());
    EXPECT_TRUE(j.janela->BTNOk->isEnabled());
    EXPECT_FALSE(j.janela->BitInserir->isEnabled());
    EXPECT_EQ(j.janela->btnFechar->text(), u"Cancelar"_s);
    EXPECT_EQ(j.janela->CodResp->text(), u"3"_s);
    EXPECT_EQ(j.janela->focusWidget(), j.janela->DBEdit17);

    j.preenche(u"1"_s, u"Marta Rocha"_s, u"CONFERIDO"_s, u"RESPONSÁVEL PELOS CHEQUES"_s, u"Tesoureira"_s);
    EXPECT_EQ(j.janela->LabEmpresa->text(), u"PREFEITURA"_s);
    EXPECT_EQ(j.itens(j.janela->ComboResp),
              (QStringList{QString(), u"SECRETÁRIO DE FINANÇAS"_s, u"RESPONSÁVEL PELOS CHEQUES"_s,
                           u"COORDENADOR GERAL PATRIMÔNIO"_s, u"COORD. GERAL ALMOXARIFADO"_s}));
    EXPECT_EQ(j.janela->LabAnexos->text(), u"Aplica-se ao Anexo 6"_s);
    j.janela->DBEdit15->setText(u"A-77"_s);
    j.janela->BTNOk->click();
    EXPECT_TRUE(j.prompter.shown.isEmpty());
    EXPECT_EQ(j.linha(3), (QStringList{u"1"_s, u"Marta Rocha"_s, u"A-77"_s, u"CONFERIDO"_s,
                                       u"RESPONSÁVEL PELOS CHEQUES"_s, u"Tesoureira"_s}));
    EXPECT_FALSE(j.janela->editando());
    EXPECT_EQ(j.janela->btnFechar->text(), u"Fechar"_s);
    EXPECT_FALSE(j.janela->Panel2->isEnabled());
    EXPECT_EQ(j.janela->DBEdit2->text(), u"Marta Rocha"_s);  // the saved person stays shown
    EXPECT_EQ(j.janela->StatusBar1->currentMessage(), u".: 3 Registros encontrados."_s);
}

TEST(JanelaTFrmCadResponsaveis, OkRecusaOQueFaltaNaOrdemEFocaOCampo)
{
    JanelaResponsaveis j;
    j.janela->BitInserir->click();
    struct Caso {
        QString empresa, nome, assina, cargo, mensagem;
        QWidget *foco;
    };
    const QList<Caso> casos = {
        {u" "_s, u"X"_s, u"VISTO"_s, u"C"_s, u"Código da Empresa do Responsável precisa ser Informado!"_s, j.janela->DBEdit17},
        {u"1"_s, u"   "_s, u"VISTO"_s, u"C"_s, u"O Nome do Responsável precisa ser Informado!"_s, j.janela->DBEdit2},
        {u"1"_s, u"X"_s, QString(), u"C"_s, u"O Tipo de Assinatura precisa ser informado!"_s, j.janela->ComboAssina},
        {u"1"_s, u"X"_s, u"VISTO"_s, u" "_s, u"O Cargo precisa ser informado!"_s, j.janela->DBEdit1},
    };
    for (const Caso &c : casos) {
        j.prompter.shown.clear();
        j.janela->DBEdit17->setText(c.empresa);
        j.janela->DBEdit2->setText(c.nome);
        j.janela->ComboAssina->setCurrentText(c.assina);
        j.janela->DBEdit1->setText(c.cargo);
        j.janela->BTNOk->click();
        ASSERT_EQ(j.prompter.shown.size(), 1) << c.mensagem.toStdString();
        EXPECT_EQ(j.prompter.shown[0].title, u"Atenção"_s);
        EXPECT_EQ(j.prompter.shown[0].text, c.mensagem);
        EXPECT_EQ(j.janela->focusWidget(), c.foco) << c.mensagem.toStdString();
        EXPECT_TRUE(j.janela->editando());
    }
    EXPECT_EQ(j.quantos(), 2);
}

TEST(JanelaTFrmCadResponsaveis, AlteraPelaListaETrocaAssinaturaEsvaziaOCargoNaoOferecido)
{
    JanelaResponsaveis j;
    j.janela->PageControl1->setCurrentIndex(1);
    j.janela->DBGrid1->setCurrentCell(0, 0);
    j.janela->DBGrid1DblClick();
    EXPECT_EQ(j.janela->PageControl1->currentIndex(), 0);
    EXPECT_EQ(j.janela->DBEdit2->text(), u"Luiz Simões"_s);
    EXPECT_EQ(j.janela->ComboResp->currentText(), u"CONTADOR"_s);
    EXPECT_EQ(j.janela->LabAnexos->text(), u"Aplica-se aos Anexos 2,5,6 e IX"_s);
    EXPECT_EQ(j.janela->LabEmpresa->text(), u"PREFEITURA"_s);

    j.janela->BitAlterar->click();
    EXPECT_TRUE(j.janela->editando());
    EXPECT_FALSE(j.janela->CodResp->isEnabled());
    EXPECT_EQ(j.janela->focusWidget(), j.janela->DBEdit2);
    j.janela->ComboAssina->setCurrentText(u"CONFERIDO"_s);
    EXPECT_EQ(j.janela->ComboResp->currentText(), QString());  // CONTADOR is not a CONFERIDO office
    EXPECT_EQ(j.janela->LabAnexos->text(), QString());
    j.janela->ComboResp->setCurrentText(u"SECRETÁRIO DE FINANÇAS"_s);
    EXPECT_EQ(j.janela->LabAnexos->text(), u"Aplica-se aos Anexos 2,5 e IX"_s);
    j.janela->DBEdit2->setText(u"Luiz Cláudio Simões"_s);
    j.janela->BTNOk->click();
    EXPECT_TRUE(j.prompter.shown.isEmpty());
    EXPECT_EQ(j.linha(1), (QStringList{u"1"_s, u"Luiz Cláudio Simões"_s, QString(), u"CONFERIDO"_s,
                                       u"SECRETÁRIO DE FINANÇAS"_s, u"Contador"_s}));
    EXPECT_EQ(j.quantos(), 2);
}

TEST(JanelaTFrmCadResponsaveis, CodigoTomadoPorOutraEstacaoGravaComOSeguinte)
{
    JanelaResponsaveis j;
    j.janela->BitInserir->click();
    EXPECT_EQ(j.janela->CodResp->text(), u"3"_s);
    j.preenche(u"1"_s, u"Marta Rocha"_s, u"VISTO"_s, u"PREFEITO MUNICIPAL"_s, u"Prefeita"_s);
    // Another workstation, through its own connection, saves a person with the same code first.
    j.banco.exec(u"INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 3, 'Outra estação')"_s);
    j.janela->BTNOk->click();
    EXPECT_TRUE(j.prompter.shown.isEmpty()) << j.prompter.shown.value(0).text.toStdString();
    EXPECT_EQ(j.linha(3)[1], u"Outra estação"_s);
    EXPECT_EQ(j.linha(4), (QStringList{u"1"_s, u"Marta Rocha"_s, QString(), u"VISTO"_s, u"PREFEITO MUNICIPAL"_s,
                                       u"Prefeita"_s}));
    EXPECT_FALSE(j.janela->editando());
    EXPECT_EQ(j.janela->CodResp->text(), u"4"_s);  // the code it was saved with
    EXPECT_EQ(j.quantos(), 4);
}

TEST(JanelaTFrmCadResponsaveis, ExcluiSemPerguntarENavegaPelaLista)
{
    JanelaResponsaveis j;
    j.janela->spLast->click();
    EXPECT_EQ(j.janela->DBEdit2->text(), u"Paula Andrade"_s);
    j.janela->spPrior->click();
    EXPECT_EQ(j.janela->DBEdit2->text(), u"Luiz Simões"_s);
    j.janela->spNext->click();
    EXPECT_EQ(j.janela->DBEdit2->text(), u"Paula Andrade"_s);
    EXPECT_EQ(j.janela->ComboAssina->currentText(), u"VISTO"_s);
    EXPECT_EQ(j.janela->LabEmpresa->text(), u"CAMARA"_s);

    j.janela->BitExcluir->click();
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].text, u"Exclusão efetuada com Sucesso!"_s);
    EXPECT_EQ(j.quantos(), 1);
    EXPECT_TRUE(j.linha(2).isEmpty());
    EXPECT_EQ(j.janela->StatusBar1->currentMessage(), u".: 1 Registros encontrados."_s);
    EXPECT_FALSE(j.janela->carregado());
    j.janela->spFirst->click();
    EXPECT_EQ(j.janela->DBEdit2->text(), u"Luiz Simões"_s);
}

TEST(JanelaTFrmCadResponsaveis, PesquisaPorParteDoNomeOuDoCodigo)
{
    JanelaResponsaveis j;
    j.janela->edPesquisar->setText(u"paula"_s);
    ASSERT_EQ(j.janela->DBGrid1->rowCount(), 1);
    EXPECT_EQ(j.janela->DBGrid1->item(0, 2)->text(), u"Paula Andrade"_s);
    j.janela->edPesquisar->setText(u"1"_s);
    ASSERT_EQ(j.janela->DBGrid1->rowCount(), 1);
    EXPECT_EQ(j.janela->DBGrid1->item(0, 1)->text(), u"1"_s);
    j.janela->edPesquisar->clear();
    EXPECT_EQ(j.janela->DBGrid1->rowCount(), 2);
    j.janela->DBGrid1TitleClick(2);  // by name: Luiz, Paula
    EXPECT_EQ(j.janela->DBGrid1->item(0, 2)->text(), u"Luiz Simões"_s);
    j.janela->DBGrid1TitleClick(2);  // the other way
    EXPECT_EQ(j.janela->DBGrid1->item(0, 2)->text(), u"Paula Andrade"_s);
}

TEST(JanelaTFrmCadResponsaveis, EntidadeDesconhecidaAbreAPesquisaDeEntidades)
{
    JanelaResponsaveis j;
    j.janela->BitInserir->click();
    j.janela->DBEdit17->setText(u"9"_s);
    QTimer::singleShot(0, j.janela.get(), [&j] {
        auto *p = j.janela->findChild<TFrmPesquisaEmpresa *>();
        ASSERT_NE(p, nullptr);
        p->grade()->setCurrentCell(linhaCom(p->grade(), 1, u"CAMARA"_s), 0);
        p->accept();
    });
    j.janela->DBEdit17Exit();
    EXPECT_EQ(j.janela->DBEdit17->text(), u"2"_s);
    EXPECT_EQ(j.janela->LabEmpresa->text(), u"CAMARA"_s);
}

TEST(JanelaTFrmCadResponsaveis, AbrirConverteAsEntidadesEOIniUmaSoVez)
{
    auto j = std::make_unique<JanelaResponsaveis>(QStringList{});
    // Entities 1 (accountant and treasurer) and 2 (accountant): three rows.
    EXPECT_EQ(j->janela->StatusBar1->currentMessage(), u".: 3 Registros encontrados."_s);
    EXPECT_EQ(j->linha(1)[1], u"Ana"_s);
    EXPECT_EQ(j->linha(3)[1], u"Caio"_s);

    QFile f(arquivoQormIni());
    ASSERT_TRUE(f.open(QIODevice::Append));
    // A key written twice converts once.
    f.write("[DOVOR]\r\nCONT_RESP=Davi Contador\r\nCONT_CARGO=Contador\r\nCONT_RESP=Davi Contador\r\n");
    f.close();
    TFrmCadResponsaveis segunda(*j->dm, j->prompter);
    segunda.show();
    EXPECT_EQ(segunda.StatusBar1->currentMessage(), u".: 4 Registros encontrados."_s);
    EXPECT_EQ(j->linha(4)[1], u"Davi Contador"_s);
    TFrmCadResponsaveis terceira(*j->dm, j->prompter);
    terceira.show();
    EXPECT_EQ(terceira.StatusBar1->currentMessage(), u".: 4 Registros encontrados."_s);
    EXPECT_TRUE(j->prompter.shown.isEmpty());

    // A converted row shows its old signature type, which is no choice for the next person.
    terceira.spFirst->click();
    EXPECT_EQ(terceira.ComboAssina->currentText(), u"CONTADOR"_s);
    terceira.BitInserir->click();
    EXPECT_EQ(j->itens(terceira.ComboAssina),
              (QStringList{QString(), u"ELABORADO"_s, u"CONFERIDO"_s, u"VISTO"_s}));
}

SIGFIS_GUI_TEST_MAIN
