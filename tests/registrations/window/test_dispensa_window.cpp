// The waiver register window driven as the user does: a waiver typed with its items, participants
// and certificates (the look-ups with F2, F3 and F4) and then found in DISPENSA.TXT of its month;
// the refusals of "&Confirmar"; a save the database refuses, rolled back whole with nothing typed
// lost; changing and deleting a waiver; the covenant look-up.
#include "../../relationships/window/gui_main.h"
#include "generation_fixture.h"

#include "registrations/window/dispensa_inexig.h"
#include "registrations/window/pesquisas_dispensa.h"
#include "writers/writers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QListView>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

class JanelaDispensas : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA MUNICIPAL', 77)"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (5, 'Águas da Serra Ltda', '742.065.918-49')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (6, 'Distribuidora Fluminense Ltda', '29.138.369/0001-47')"_s,
            u"INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('008.001.001', 'Água mineral 20 l', 'GL')"_s,
            u"INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('008.001.002', 'Copo descartável', 'PC')"_s,
            u"INSERT INTO CADCONV (CONVENIO, NUMCONV, NOME) VALUES (12, '778899/2012', 'Convênio Saúde')"_s,
            // A waiver of the Câmara registered earlier: legal basis 26 and "09 - OUTROS".
            u"INSERT INTO DISPINEX (CODIGO, NUMDISP, MODALIDADE, TIPO_FUNDAM, DT_INICIO, OBJETO, BALSE_LEGAL, VALOR, EMPRESA, CANCELADO) "
            "VALUES (1, '0003/13', '05', '09 - OUTROS', '2013-03-11', 'Aquisição de água mineral', "
            "'26 - DISPENSAVEL, ART. 17, PARAGRAF', 1500, 2, 'N')"_s,
            u"INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO, QUANT, VALOR_TOTAL) VALUES (1, 1, 5, '008.001.001', 300, 1500)"_s,
            u"INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO, QUANT, VALOR_TOTAL) VALUES (1, 2, 5, '008.001.002', 10, 0)"_s,
            u"INSERT INTO CERTDISP (CODIGO, CODIF, NCERT, TIPO, DT_CERT, DT_VALI) VALUES (1, 5, '000123/2013', '01 - INSS', '2013-03-01', '2013-08-28')"_s,
        });
        abre();
        janela = std::make_unique<TFrmDispensaInexig>(*dm, prompter);
        janela->show();
    }
    void TearDown() override
    {
        janela.reset();
        GeracaoTeste::TearDown();
    }
    QVariant valor(const QString &sql)
    {
        QSqlQuery q(banco->db());
        q.exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    void escolhe(QComboBox *combo, const QString &inicio)
    {
        for (int i = 0; i < combo->count(); ++i)
            if (combo->itemText(i).startsWith(inicio)) {
                combo->setCurrentIndex(i);
                return;
            }
        ADD_FAILURE() << inicio.toStdString();
    }
    // A waiver that passes every check.
    void preencheValida()
    {
        janela->DBEdit2->setText(u"0010/13"_s);
        escolhe(janela->DBComboBox1, u"05"_s);
        escolhe(janela->DBComboBox2, u"04"_s);
        escolhe(janela->DBComboBox3, u"02"_s);
        janela->DBEdit3->setText(u"15/2013"_s);
        janela->EvDBDateEdit4->setText(u"20/03/2013"_s);
        janela->DBEdit4->setText(u"Aquisição de papel A4"_s);
        janela->DBEdit5->setText(u"2.350,50"_s);
        janela->EvDBDateEdit2->setText(u"21/03/2013"_s);
        janela->DBEdit6->setText(u"Mural da Prefeitura"_s);
        janela->DBEdit8->setText(u"742.065.918-49"_s);
        janela->DBEdit9->setText(u"Renata Simões"_s);
        janela->EvDBDateEdit1->setText(u"22/03/2013"_s);
        janela->DBLookupComboBox1->setCurrentIndex(janela->DBLookupComboBox1->findData(u"1"_s));
    }
    void celula(QTableWidget *g, int linha, int coluna, const QString &texto)
    {
        g->item(linha, coluna)->setText(texto);
    }
    // Presses `tecla` on a grid; `naPesquisa` runs inside the window it opens.
    void tecla(QTableWidget *g, int tecla, std::function<void(QDialog *)> naPesquisa)
    {
        QTimer::singleShot(0, janela.get(), [naPesquisa] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            naPesquisa(d);
        });
        QKeyEvent k(QEvent::KeyPress, tecla, Qt::NoModifier);
        QApplication::sendEvent(g, &k);
    }
    static void escolheNaPesquisa(QDialog *d, int coluna, const QString &valor)
    {
        auto *p = qobject_cast<PesquisaGrade *>(d);
        ASSERT_NE(p, nullptr);
        const int linha = linhaCom(p->grade(), coluna, valor);
        ASSERT_GE(linha, 0) << valor.toStdString();
        p->grade()->setCurrentCell(linha, 0);
        p->findChild<QPushButton *>(u"Confirmar"_s)->click();
    }

    std::unique_ptr<TFrmDispensaInexig> janela;
};

QString esp(int n)
{
    return QString(n, u' ');
}

} // namespace

TEST_F(JanelaDispensas, DispensaDigitadaComItensECertidoesSaiNoDispensaTxt)
{
    ASSERT_EQ(janela->DBGrid1->rowCount(), 1);
    EXPECT_FALSE(janela->Confirmar->isEnabled());
    janela->BTNINCLUIR->click();
    EXPECT_TRUE(janela->editando());
    EXPECT_TRUE(janela->Confirmar->isEnabled());
    EXPECT_FALSE(janela->BTNINCLUIR->isEnabled());
    EXPECT_FALSE(janela->btnAlterar->isEnabled());
    EXPECT_FALSE(janela->Btnexcluir->isEnabled());
    EXPECT_FALSE(janela->DBEdit1->isEnabled());
    EXPECT_TRUE(janela->PanelBAS->isEnabled());
    EXPECT_EQ(janela->Fechar->text(), u"Cancela&r"_s);
    EXPECT_EQ(janela->DBGrid2->rowCount(), 1);  // the blank row to type into
    preencheValida();

    // Items: the supplier with F2, the product with F3.
    janela->page->setCurrentIndex(1);
    janela->DBGrid2->setCurrentCell(0, 0);
    celula(janela->DBGrid2, 0, 0, u"1"_s);
    tecla(janela->DBGrid2, Qt::Key_F2, [](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), u"Pesquisa de Fornecedores"_s);
        escolheNaPesquisa(d, 1, u"Águas da Serra Ltda"_s);
    });
    tecla(janela->DBGrid2, Qt::Key_F3, [](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), u"Consulta Produtos"_s);
        auto *p = static_cast<PesquisaDispensa *>(d);
        p->PES->setText(u"copo"_s);
        EXPECT_EQ(p->grade()->rowCount(), 1);

        escolheNaPesquisa(d, 0, u"008.001.002"_s);
    });
    EXPECT_EQ(janela->DBGrid2->item(0, 1)->text(), u"5"_s);
    EXPECT_EQ(janela->DBGrid2->item(0, 2)->text(), u"008.001.002"_s);
    celula(janela->DBGrid2, 0, 3, u"100"_s);
    celula(janela->DBGrid2, 0, 4, u"2.350,50"_s);
    ASSERT_EQ(janela->DBGrid2->rowCount(), 2);  // a new blank row below
    // Certificates: F2 fills this row's supplier, never the item's; F4 the type.
    janela->DBGrid3->setCurrentCell(0, 0);
    tecla(janela->DBGrid3, Qt::Key_F2, [](QDialog *d) { escolheNaPesquisa(d, 1, u"Águas da Serra Ltda"_s); });
    tecla(janela->DBGrid3, Qt::Key_F4, [](QDialog *d) {
        auto *c = qobject_cast<TFrmPesCert *>(d);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->windowTitle(), u"Opções de Certidão"_s);
        c->ComboBox1->setCurrentIndex(c->ComboBox1->findText(u"05 - FGTS"_s));
        c->Confirmar->click();
    });
    celula(janela->DBGrid3, 0, 1, u"FGTS-778/2013"_s);
    celula(janela->DBGrid3, 0, 3, u"01/03/2013"_s);
    EXPECT_EQ(janela->DBGrid3->item(0, 0)->text(), u"5"_s);
    EXPECT_EQ(janela->DBGrid3->item(0, 2)->text(), u"05 - FGTS"_s);
    EXPECT_EQ(janela->DBGrid2->item(1, 1)->text(), QString());

    janela->Confirmar->click();
    EXPECT_TRUE(prompter.shown.isEmpty()) << prompter.shown.value(0).text.toStdString();
    EXPECT_FALSE(janela->editando());
    EXPECT_FALSE(janela->Confirmar->isEnabled());
    EXPECT_EQ(janela->Fechar->text(), u"Fecha&r"_s);
    ASSERT_EQ(janela->DBGrid1->rowCount(), 2);
    EXPECT_EQ(janela->DBEdit1->text(), u"2"_s);  // the highest code plus one, shown as current
    EXPECT_EQ(valor(u"SELECT BALSE_LEGAL FROM DISPINEX WHERE CODIGO = 2"_s).toString(),
              u"02 - DISPENSAVEL, ART. 24, INCISO I"_s);  // the list text cut to the column
    EXPECT_EQ(valor(u"SELECT MODALIDADE FROM DISPINEX WHERE CODIGO = 2"_s).toString(), u"05"_s);
    EXPECT_DOUBLE_EQ(valor(u"SELECT VALOR FROM DISPINEX WHERE CODIGO = 2"_s).toDouble(), 2350.5);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM PARTDISP WHERE CODIGO = 2 AND CODIF = 5 AND CADPRO = '008.001.002'"_s).toInt(), 1);
    EXPECT_EQ(valor(u"SELECT TIPO FROM CERTDISP WHERE CODIGO = 2 AND CODIF = 5"_s).toString(), u"05 - FGTS"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM PARTDISP WHERE CODIGO = 1"_s).toInt(), 2);

    // The generation of March finds it.
    executaSomente({u"DISPENSA.TXT"_s}, {GERA_DISPENSA});
    const QString esperada = campos({u"0123"_s, u"0010/13"_s + esp(9), u"21032013"_s, u"74206591849"_s + esp(3),
                                     u"Mural da Prefeitura"_s + esp(101), u"74206591849"_s + esp(3), u"01012013"_s,
                                     u"1 "_s, esp(14 + 8 + 2 + 2), u"Aquisição de papel A4"_s + esp(79),
                                     u"0000000000235050"_s, u"24II"_s + esp(12), esp(30), u"201303"_s, u"5"_s, esp(1),
                                     u"Águas da Serra Ltda"_s + esp(31), u"5"_s, u"22032013"_s, u"22032013"_s, u"1"_s});
    EXPECT_EQ(linhas(u"Dispensa.TXT"_s), QStringList{esperada});
}

TEST_F(JanelaDispensas, ConfirmarRecusaCadaCampoNaOrdemEFocaOCampo)
{
    janela->BTNINCLUIR->click();
    janela->page->setCurrentIndex(2);
    struct Passo {
        QString mensagem;
        QWidget *foco;
        std::function<void()> corrige;
    };
    const QList<Passo> passos = {
        {u"Campo Número da Dispensa/Inexigibilidade Inválido!"_s, janela->DBEdit2,
         [&] { janela->DBEdit2->setText(u"0011/13"_s); }},
        {u"Campo Modalidade Inválido!"_s, janela->DBComboBox1, [&] { escolhe(janela->DBComboBox1, u"06"_s); }},
        {u"Campo Tipo de Fundamento Inválido!"_s, janela->DBComboBox2, [&] { escolhe(janela->DBComboBox2, u"09"_s); }},
        {u"Campo Base Legal Inválido!"_s, janela->DBComboBox3, [&] { escolhe(janela->DBComboBox3, u"28"_s); }},
        {u"Campo Objeto Inválido!"_s, janela->DBEdit4, [&] { janela->DBEdit4->setText(u"Show"_s); }},
        {u"Campo Valor Previsto Inválido!"_s, janela->DBEdit5, [&] { janela->DBEdit5->setText(u"900"_s); }},
        {u"Campo Data Dispensa Inválida!"_s, janela->EvDBDateEdit4,
         [&] { janela->EvDBDateEdit4->setText(u"31/02/2013"_s); }},
        // An impossible date is refused like a missing one.
        {u"Campo Data Dispensa Inválida!"_s, janela->EvDBDateEdit4,
         [&] { janela->EvDBDateEdit4->setText(u"28/02/2013"_s); }},
    };
    for (const Passo &p : passos) {
        prompter.shown.clear();
        janela->Confirmar->click();
        ASSERT_EQ(prompter.shown.size(), 1) << p.mensagem.toStdString();
        EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
        EXPECT_EQ(prompter.shown[0].text, p.mensagem);
        EXPECT_EQ(janela->page->currentIndex(), 0);
        EXPECT_EQ(janela->focusWidget(), p.foco) << p.mensagem.toStdString();
        EXPECT_TRUE(janela->editando());
        janela->page->setCurrentIndex(1);
        p.corrige();
    }
    prompter.shown.clear();
    janela->Confirmar->click();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(valor(u"SELECT OBJETO FROM DISPINEX WHERE CODIGO = 2"_s).toString(), u"Show"_s);
    EXPECT_EQ(valor(u"SELECT TIPO_FUNDAM FROM DISPINEX WHERE CODIGO = 2"_s).toString(), u"09 - OUTROS"_s);
}

TEST_F(JanelaDispensas, ItemRepetidoRecusadoNadaGravadoNadaPerdido)
{
    janela->BTNINCLUIR->click();
    preencheValida();
    for (int r = 0; r < 2; ++r) {
        celula(janela->DBGrid2, r, 0, u"1"_s);
        celula(janela->DBGrid2, r, 1, u"6"_s);
        celula(janela->DBGrid2, r, 2, u"008.001.001"_s);
    }
    celula(janela->DBGrid3, 0, 0, u"6"_s);
    celula(janela->DBGrid3, 0, 1, u"CND-1"_s);
    celula(janela->DBGrid3, 0, 2, u"01 - INSS"_s);
    janela->Confirmar->click();
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[0].title, u"Erro"_s);
    EXPECT_TRUE(prompter.shown[0].text.startsWith(
        u"Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r"_s))
        << prompter.shown[0].text.toStdString();
    EXPECT_TRUE(prompter.shown[0].text.contains(u"PK_PARTDISP"_s));
    EXPECT_EQ(prompter.shown[1].title, u"Erro"_s);
    EXPECT_EQ(prompter.shown[1].text, u"Erro ao Gravar os Dados!"_s);
    // Rolled back whole: not even the waiver row, written first, is there.
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM DISPINEX"_s).toInt(), 1);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM PARTDISP"_s).toInt(), 2);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM CERTDISP"_s).toInt(), 1);
    // Still editing with everything typed.
    EXPECT_TRUE(janela->editando());
    EXPECT_EQ(janela->DBEdit4->text(), u"Aquisição de papel A4"_s);
    EXPECT_EQ(janela->DBGrid2->item(1, 2)->text(), u"008.001.001"_s);
    EXPECT_EQ(janela->DBGrid3->item(0, 1)->text(), u"CND-1"_s);

    // The second item fixed, the same confirmation goes through.
    celula(janela->DBGrid2, 1, 0, u"2"_s);
    prompter.shown.clear();
    janela->Confirmar->click();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM PARTDISP WHERE CODIGO = 2"_s).toInt(), 2);
}

TEST_F(JanelaDispensas, CpfEDataDaCertidaoImpossiveisRecusadosComFoco)
{
    janela->BTNINCLUIR->click();
    preencheValida();
    celula(janela->DBGrid3, 0, 0, u"6"_s);
    celula(janela->DBGrid3, 0, 1, u"CND-1"_s);
    celula(janela->DBGrid3, 0, 2, u"01 - INSS"_s);
    celula(janela->DBGrid3, 0, 4, u"31/02/2013"_s);
    struct Caso {
        QString cpf, mensagem;
    };
    for (const Caso &c : {Caso{u"742.065.918-48"_s, u"Campo CPF Responsável Inválido!\r\rInforme os 11 dígitos de um CPF válido."_s},
                          Caso{u"742.065.918-4X"_s, u"Campo CPF Responsável Inválido!\r\rInforme os 11 dígitos de um CPF válido."_s}}) {
        SCOPED_TRACE(c.cpf.toStdString());
        janela->DBEdit8->setText(c.cpf);
        prompter.shown.clear();
        janela->Confirmar->click();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
        EXPECT_EQ(prompter.shown[0].text, c.mensagem);
        EXPECT_EQ(janela->focusWidget(), janela->DBEdit8);
    }
    janela->DBEdit8->setText(u"742.065.918-49"_s);
    prompter.shown.clear();
    janela->Confirmar->click();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Campo Data Validade Inválida na Certidão da linha 1: 31/02/2013!"_s);
    EXPECT_EQ(janela->page->currentIndex(), 2);
    EXPECT_EQ(janela->DBGrid3->currentRow(), 0);
    EXPECT_EQ(janela->DBGrid3->currentColumn(), 4);
    // Nothing written, nothing typed lost.
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM DISPINEX"_s).toInt(), 1);
    EXPECT_TRUE(janela->editando());
    EXPECT_EQ(janela->DBGrid3->item(0, 4)->text(), u"31/02/2013"_s);

    // Closing the window while editing asks; No keeps it open with the edits.
    prompter.shown.clear();
    janela->reject();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Existem alterações que ainda não foram salvas.\r\rDeseja sair e descartá-las?"_s);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(janela->editando());
}

TEST_F(JanelaDispensas, ItensECertidoesRecusadosNomeandoCampoELinhaComFoco)
{
    struct Caso {
        QString nome;
        QStringList item, certidao;  // the cells of the first row of each grid
        QString mensagem;
        int aba, coluna;
    };
    const QStringList itemBom = {u"1"_s, u"6"_s, u"008.001.001"_s, u"10"_s, u"50,00"_s};
    const QStringList certidaoBoa = {u"6"_s, u"CND-1"_s, u"01 - INSS"_s, u"15/02/2013"_s, u"15/08/2013"_s, QString()};
    const Caso casos[] = {
        {u"sem número do item"_s, {QString(), u"6"_s, u"008.001.001"_s, QString(), u"50,00"_s}, certidaoBoa,
         u"Campo Item Obrigatório no Item/Participante da linha 1!"_s, 1, 0},
        {u"sem produto"_s, {u"1"_s, u"6"_s, QString(), QString(), QString()}, certidaoBoa,
         u"Campo Cód.Produto Obrigatório no Item/Participante da linha 1!"_s, 1, 2},
        {u"total negativo"_s, {u"1"_s, u"6"_s, u"008.001.001"_s, QString(), u"-50,00"_s}, certidaoBoa,
         u"Campo Valor Total(R$) Inválido no Item/Participante da linha 1: não pode ser negativo!"_s, 1, 4},
        {u"quantidade negativa"_s, {u"1"_s, u"6"_s, u"008.001.001"_s, u"-3"_s, u"50,00"_s}, certidaoBoa,
         u"Campo Quantidade Inválido no Item/Participante da linha 1: não pode ser negativa!"_s, 1, 3},
        {u"validade antes da emissão"_s, itemBom,
         {u"6"_s, u"CND-1"_s, u"01 - INSS"_s, u"15/02/2013"_s, u"01/01/2012"_s, QString()},
         u"Campo Data Validade Inválida na Certidão da linha 1: a certidão vale até 01/01/2012 mas foi emitida em "
         "15/02/2013!"_s,
         2, 4},
        {u"certidão sem tipo"_s, itemBom, {u"6"_s, u"CND-1"_s, QString(), QString(), QString(), u"Federal"_s},
         u"Campo Tipo Obrigatório na Certidão da linha 1!"_s, 2, 2},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        janela->BTNINCLUIR->click();
        preencheValida();
        for (int col = 0; col < c.item.size(); ++col)
            celula(janela->DBGrid2, 0, col, c.item[col]);
        for (int col = 0; col < c.certidao.size(); ++col)
            celula(janela->DBGrid3, 0, col, c.certidao[col]);
        prompter.shown.clear();
        janela->Confirmar->click();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
        EXPECT_EQ(prompter.shown[0].text, c.mensagem);
        EXPECT_EQ(janela->page->currentIndex(), c.aba);
        QTableWidget *g = c.aba == 1 ? janela->DBGrid2 : janela->DBGrid3;
        EXPECT_EQ(g->currentRow(), 0);
        EXPECT_EQ(g->currentColumn(), c.coluna);
        EXPECT_EQ(janela->focusWidget(), g);
        EXPECT_EQ(valor(u"SELECT COUNT(*) FROM DISPINEX"_s).toInt(), 1);
        EXPECT_TRUE(janela->editando());
        janela->FecharClick();
    }
}

TEST_F(JanelaDispensas, CpfRepetidoNumeroIncompletoEBaseDeOutraModalidadeRecusados)
{
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    janela->BTNINCLUIR->click();
    preencheValida();
    janela->DBEdit8->setText(u"111.111.111-11"_s);
    janela->Confirmar->click();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Campo CPF Responsável Inválido!\r\rInforme os 11 dígitos de um CPF válido."_s);
    janela->DBEdit8->setText(u"742.065.918-49"_s);

    // "10/13" typed in the number box: the mask asks for every digit.
    janela->DBEdit2->clear();
    janela->DBEdit2->setFocus();
    janela->DBEdit2->setCursorPosition(0);
    QTest::keyClicks(janela->DBEdit2, u"10/13"_s);
    prompter.shown.clear();
    janela->Confirmar->click();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text, u"Campo Número da Dispensa/Inexigibilidade Inválido!\r\rInforme os quatro dígitos "
                                      "do número e os dois do ano, como 0010/13."_s);
    EXPECT_EQ(janela->focusWidget(), janela->DBEdit2);
    janela->DBEdit2->setText(u"0010/13"_s);

    // A waiver is offered only the bases of a waiver; one that does not fit is refused.
    auto *lista = qobject_cast<QListView *>(janela->DBComboBox3->view());
    ASSERT_NE(lista, nullptr);
    const int i02 = janela->DBComboBox3->findText(u"02 - "_s, Qt::MatchStartsWith);
    const int i28 = janela->DBComboBox3->findText(u"28 - "_s, Qt::MatchStartsWith);
    const int i33 = janela->DBComboBox3->findText(u"33 - "_s, Qt::MatchStartsWith);
    EXPECT_FALSE(lista->isRowHidden(i02));
    EXPECT_TRUE(lista->isRowHidden(i28));
    EXPECT_TRUE(lista->isRowHidden(i33));
    janela->DBComboBox3->setCurrentIndex(i28);
    prompter.shown.clear();
    janela->Confirmar->click();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].text,
              u"Campo Base Legal Inválido!\r\rA base legal escolhida não se aplica à modalidade 05 - Dispensa."_s);
    EXPECT_EQ(janela->focusWidget(), janela->DBComboBox3);
    escolhe(janela->DBComboBox1, u"06"_s);
    EXPECT_FALSE(lista->isRowHidden(i28));
    EXPECT_TRUE(lista->isRowHidden(i02));
    prompter.shown.clear();
    janela->Confirmar->click();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(valor(u"SELECT NUMDISP FROM DISPINEX WHERE CODIGO = 2"_s).toString(), u"0010/13"_s);
}

TEST_F(JanelaDispensas, DataDigitadaNaCelulaEQuantidadeVaziaMantida)
{
    banco->exec(u"INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO, QUANT, VALOR_TOTAL) VALUES (1, 3, 6, '008.001.002', NULL, 20)"_s);
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    janela->DBGrid1->setCurrentCell(0, 0);
    janela->btnAlterar->click();
    const int linha = linhaCom(janela->DBGrid2, 0, u"3"_s);
    ASSERT_GE(linha, 0);
    EXPECT_TRUE(janela->DBGrid2->item(linha, 3)->text().isEmpty());

    // A date typed into an empty certificate cell fills the mask from its start.
    janela->page->setCurrentIndex(2);
    const int nova = janela->DBGrid3->rowCount() - 1;
    janela->DBGrid3->setFocus();
    janela->DBGrid3->setCurrentCell(nova, 3);  // the cell opens as it becomes current
    auto *data = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(data, nullptr);
    // A click at the right of the empty cell leaves the cursor at the end of the mask.
    QTest::mouseClick(data, Qt::LeftButton, {}, QPoint(data->width() - 3, data->height() / 2));
    QTest::keyClicks(data, u"15022013"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();  // the editor hands its text over from the event queue
    EXPECT_EQ(janela->DBGrid3->item(nova, 3)->text(), u"15/02/2013"_s);
    for (int c : {0, 1, 2})
        celula(janela->DBGrid3, nova, c, QStringList{u"6"_s, u"CND-9"_s, u"05 - FGTS"_s}[c]);

    janela->Confirmar->click();
    EXPECT_TRUE(prompter.shown.isEmpty()) << (prompter.shown.isEmpty() ? "" : prompter.shown[0].text.toStdString());
    EXPECT_TRUE(valor(u"SELECT QUANT FROM PARTDISP WHERE CODIGO = 1 AND ITEM = 3"_s).isNull());
    EXPECT_EQ(valor(u"SELECT DT_CERT FROM CERTDISP WHERE CODIGO = 1 AND NCERT = 'CND-9'"_s).toDate(),
              QDate(2013, 2, 15));
}

TEST_F(JanelaDispensas, AlteraMostrandoAsEscolhasGravadasESubstituiOsItens)
{
    // The stored legal basis 26 shows item 26 (not 27), and "09 - OUTROS" its item.
    EXPECT_EQ(janela->DBComboBox3->currentText(), u"26 - DISPENSAVEL, ART. 17, PARAGRAFO 2º, LEI 8.666/93"_s);
    EXPECT_EQ(janela->DBComboBox2->currentText(), u"09 - OUTROS"_s);
    EXPECT_EQ(janela->DBComboBox1->currentText(), u"05 - Dispensa"_s);
    EXPECT_EQ(janela->DBLookupComboBox1->currentText(), u"CAMARA MUNICIPAL"_s);
    ASSERT_EQ(janela->DBGrid2->rowCount(), 2);
    EXPECT_EQ(janela->DBGrid2->item(0, 4)->text(), u"1.500,00"_s);
    EXPECT_EQ(janela->DBGrid3->item(0, 3)->text(), u"01/03/2013"_s);
    EXPECT_FALSE(janela->DBComboBox3->isEnabled());

    janela->DBGrid1->setCurrentCell(0, 0);
    janela->DBGrid1DblClick();
    EXPECT_TRUE(janela->editando());
    janela->DBEdit4->setText(u"Aquisição de água mineral e copos"_s);
    janela->DBCheckBox1->setChecked(true);
    janela->DBEdit12->setText(u"Fornecedor desistiu"_s);
    janela->DBGrid2->setCurrentCell(1, 0);
    QKeyEvent apaga(QEvent::KeyPress, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::sendEvent(janela->DBGrid2, &apaga);
    janela->Confirmar->click();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(valor(u"SELECT OBJETO FROM DISPINEX WHERE CODIGO = 1"_s).toString(), u"Aquisição de água mineral e copos"_s);
    EXPECT_EQ(valor(u"SELECT CANCELADO FROM DISPINEX WHERE CODIGO = 1"_s).toString(), u"S"_s);
    EXPECT_EQ(valor(u"SELECT BALSE_LEGAL FROM DISPINEX WHERE CODIGO = 1"_s).toString(),
              u"26 - DISPENSAVEL, ART. 17, PARAGRAF"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM PARTDISP WHERE CODIGO = 1"_s).toInt(), 1);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM CERTDISP WHERE CODIGO = 1"_s).toInt(), 1);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM DISPINEX"_s).toInt(), 1);
}

TEST_F(JanelaDispensas, CancelarDesfazEExcluirPerguntaEApagaTudo)
{
    janela->BTNINCLUIR->click();
    janela->DBEdit4->setText(u"Não gravar"_s);
    janela->Fechar->click();
    EXPECT_FALSE(janela->editando());
    EXPECT_EQ(janela->DBEdit4->text(), u"Aquisição de água mineral"_s);
    EXPECT_TRUE(janela->isVisible());

    prompter.answers = {false};
    janela->Btnexcluir->click();
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(prompter.shown[0].text, u"Deseja realmente excluir o Registro?"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM DISPINEX"_s).toInt(), 1);

    prompter.answers = {true};
    janela->Btnexcluir->click();
    ASSERT_EQ(prompter.shown.size(), 3);
    EXPECT_EQ(prompter.shown[2].title, u"OK"_s);
    EXPECT_EQ(prompter.shown[2].text, u"Registro Excuído com Sucesso!"_s);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM DISPINEX"_s).toInt(), 0);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM PARTDISP"_s).toInt(), 0);
    EXPECT_EQ(valor(u"SELECT COUNT(*) FROM CERTDISP"_s).toInt(), 0);
    EXPECT_EQ(janela->DBGrid1->rowCount(), 0);

    janela->Btnexcluir->click();
    EXPECT_EQ(prompter.shown.last().text, u"Não existem registros para excluir!"_s);
    EXPECT_EQ(prompter.shown.last().title, u"Atenção"_s);
}

TEST_F(JanelaDispensas, ConvenioDesconhecidoAbreAPesquisaETeclasSoRespondemEditando)
{
    // Browsing: F2 opens nothing.
    bool abriu = false;
    QTimer::singleShot(0, janela.get(), [&abriu] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            abriu = true;
            d->reject();
        }
    });
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QApplication::sendEvent(janela->DBGrid3, &f2);
    QApplication::processEvents();
    EXPECT_FALSE(abriu);

    janela->btnAlterar->click();
    janela->DBEdit7->setText(u"99"_s);
    QTimer::singleShot(0, janela.get(), [] {
        auto *c = qobject_cast<TFrmPesConv *>(QApplication::activeModalWidget());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->windowTitle(), u"Consulta Convênios"_s);
        escolheNaPesquisa(c, 2, u"778899/2012"_s);
    });
    janela->DBEdit7Exit();
    EXPECT_EQ(janela->DBEdit7->text(), u"12"_s);
    janela->DBEdit7Exit();  // a known covenant opens nothing
    janela->Confirmar->click();
    EXPECT_EQ(valor(u"SELECT NUMCONV FROM DISPINEX WHERE CODIGO = 1"_s).toInt(), 12);
}

SIGFIS_GUI_TEST_MAIN
