// The entity and budget unit relationship windows driven as the user does: the court codes typed
// and saved in one transaction, a save the database refuses (a foreign key, a row held by another
// workstation) explained and nothing lost, the units in use and the remaining-payables check.
#include "../relationship_fixture.h"
#include "bloqueio_concorrente.h"
#include "gui_main.h"

#include "relationships/window/entity_unit_windows.h"
#include "reports/window/report_renderer.h"

#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

const QColor kVermelho(0xFF, 0x80, 0x80);

struct Cadastros : ExercicioRelacionamento {
    Cadastros()
    {
        banco.execAll({
            u"UPDATE CADCLI SET ENDERE = 'PRAÇA DA MATRIZ, 100', CGC = '29.138.369/0001-47'"_s,
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', 4521)"_s,
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'FUNDO MUNICIPAL DE SAUDE', NULL)"_s,
        });
    }
    QVariant codigoEntidade(int empresa)
    {
        return valor(u"SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"_s, {empresa});
    }
};

struct JanelaEntidades : Cadastros {
    // `antes` changes the database before the program connects to it.
    explicit JanelaEntidades(const std::function<void(TestDb &)> &antes = {})
    {
        if (antes)
            antes(banco);
        conecta();
        janela = std::make_unique<TFSIGFISEntidade>(*dm, prompter);
        janela->show();
    }
    QTableWidgetItem *codigo(const QString &empresa) { return janela->DBGrid1->item(linhaCom(janela->DBGrid1, 0, empresa), 2); }
    std::unique_ptr<TFSIGFISEntidade> janela;
};

} // namespace

TEST(JanelaTFSIGFISEntidade, DaCodigoAEntidadeSemCodigoESalva)
{
    JanelaEntidades j;
    EXPECT_EQ(j.janela->windowTitle(), u"Relacionamento das Entidades Contábeis (QORM - SIGFIS)"_s);
    ASSERT_EQ(j.janela->DBGrid1->rowCount(), 2);
    EXPECT_EQ(j.janela->DBGrid1->item(linhaCom(j.janela->DBGrid1, 0, u"3"_s), 1)->text(), u"FUNDO MUNICIPAL DE SAUDE"_s);
    EXPECT_EQ(j.codigo(u"1"_s)->text(), u"4521"_s);
    EXPECT_EQ(j.codigo(u"3"_s)->background().color(), kVermelho);
    EXPECT_NE(j.codigo(u"1"_s)->background().color(), kVermelho);

    j.codigo(u"3"_s)->setText(u"45.23"_s);  // only the digits of an integer code are kept
    EXPECT_EQ(j.codigo(u"3"_s)->text(), u"4523"_s);
    EXPECT_NE(j.codigo(u"3"_s)->background().color(), kVermelho);
    j.janela->btnOK->click();
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(j.prompter.shown[0].text, u"Alteração Salva Com Sucesso!"_s);
    EXPECT_EQ(j.codigoEntidade(3).toInt(), 4523);
    EXPECT_EQ(j.codigoEntidade(1).toInt(), 4521);
    EXPECT_FALSE(j.janela->entidades().pendente());
}

TEST(JanelaTFSIGFISEntidade, ChaveEstrangeiraRecusadaNadaGravadoNadaPerdido)
{
    JanelaEntidades j([](TestDb &b) {
        b.execAll({u"CREATE TABLE UG_TESTE (CODIGO INTEGER NOT NULL PRIMARY KEY)"_s,
                   u"GRANT ALL ON UG_TESTE TO PUBLIC"_s, u"INSERT INTO UG_TESTE VALUES (4521)"_s,
                   u"INSERT INTO UG_TESTE VALUES (4600)"_s,
                   u"ALTER TABLE TABEMPRESA ADD CONSTRAINT FK_TABEMPRESA_UG FOREIGN KEY (CODAUDESP) "
                   "REFERENCES UG_TESTE (CODIGO)"_s});
    });
    j.codigo(u"1"_s)->setText(u"4600"_s);  // allowed alone
    j.codigo(u"3"_s)->setText(u"9999"_s);  // no such unit
    j.janela->btnOK->click();
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"Erro"_s);
    EXPECT_EQ(j.prompter.shown[0].text,
              u"Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou excluir...\r"
              "A Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_TABEMPRESA_UG\""_s);
    // All or nothing: the allowed change was not written either, and both stay typed.
    EXPECT_EQ(j.codigoEntidade(1).toInt(), 4521);
    EXPECT_TRUE(j.codigoEntidade(3).isNull());
    EXPECT_EQ(j.codigo(u"1"_s)->text(), u"4600"_s);
    EXPECT_EQ(j.codigo(u"3"_s)->text(), u"9999"_s);
    EXPECT_TRUE(j.janela->entidades().pendente());

    j.codigo(u"3"_s)->setText(QString());
    j.janela->btnOK->click();
    EXPECT_EQ(j.prompter.shown.last().text, u"Alteração Salva Com Sucesso!"_s);
    EXPECT_EQ(j.codigoEntidade(1).toInt(), 4600);
}

TEST(JanelaTFSIGFISEntidade, LinhaPresaPorOutraEstacaoExplicaSemFinalizarETentaDeNovo)
{
    JanelaEntidades j;
    j.codigo(u"1"_s)->setText(u"4530"_s);
    {
        BloqueioConcorrente outra(j.banco.dbPath, u"UPDATE TABEMPRESA SET NOME = NOME WHERE EMPRESA = 1"_s,
                                  u"UPDATE TABEMPRESA"_s);
        j.janela->btnOK->click();
        EXPECT_TRUE(outra.liberouDepoisDeEspera());
    }
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"Atenção"_s);
    const QString texto = j.prompter.shown[0].text;
    EXPECT_TRUE(texto.startsWith(
        u"Ocorreram Problemas...\r\rTente novamente! Se persistir o problema entre em contato com seu representante ou "
        "suporte técnico, informando o problema abaixo.\r\rDescrição do problema: \r"_s))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"deadlock"_s, Qt::CaseInsensitive));
    EXPECT_EQ(j.codigoEntidade(1).toInt(), 4521);
    EXPECT_EQ(j.codigo(u"1"_s)->text(), u"4530"_s);

    // The row is free again: the same values save.
    j.janela->btnOK->click();
    EXPECT_EQ(j.prompter.shown.last().text, u"Alteração Salva Com Sucesso!"_s);
    EXPECT_EQ(j.codigoEntidade(1).toInt(), 4530);
}

TEST(JanelaTFSIGFISEntidade, CodigoMudadoPorOutraEstacaoRelidoEAsOutrasAlteracoesGravamDepois)
{
    JanelaEntidades j;
    j.codigo(u"1"_s)->setText(u"4530"_s);
    j.codigo(u"3"_s)->setText(u"77"_s);
    // Another workstation, through its own connection, saves entity 1 first.
    j.banco.exec(u"UPDATE TABEMPRESA SET CODAUDESP = 4600 WHERE EMPRESA = 1"_s);
    j.janela->btnOK->click();
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(j.prompter.shown[0].text,
              u"Erro ao gravar as alterações. Nenhuma alteração foi salva.\r\rO registro da entidade 1 foi alterado ou "
              "excluído por outro usuário "
              "depois que esta janela o leu.\r\rEsses registros foram lidos de novo e mostram agora o que está "
              "gravado. As suas demais alterações continuam na tela: confira e salve novamente."_s);
    EXPECT_EQ(j.codigo(u"1"_s)->text(), u"4600"_s);
    EXPECT_EQ(j.codigo(u"3"_s)->text(), u"77"_s);
    EXPECT_TRUE(j.codigoEntidade(3).isNull());

    // The next save writes the other edit instead of failing again.
    j.janela->btnOK->click();
    ASSERT_EQ(j.prompter.shown.size(), 2);
    EXPECT_EQ(j.prompter.shown[1].text, u"Alteração Salva Com Sucesso!"_s);
    EXPECT_EQ(j.codigoEntidade(1).toInt(), 4600);
    EXPECT_EQ(j.codigoEntidade(3).toInt(), 77);
}

namespace {

// Budget units: in use through an allocation (020100), as the former unit of a commitment (060100)
// and only as the former unit of a remaining payable (050100); 040100 is not in use, 030100 only
// on an extra-budgetary allocation. A unit without local code must not hide the orphan 099900.
struct JanelaUnidades : Cadastros {
    JanelaUnidades(bool comUso = true)
    {
        banco.execAll({
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '02', '01', '020100', 'Gabinete do Prefeito', 20)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '03', '01', '030100', 'Administração', NULL)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '04', '01', '040100', 'Educação', 40)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '01', '050100', 'Saúde', NULL)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '06', '01', '060100', 'Obras', NULL)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '07', '01', NULL, 'Sem código local', NULL)"_s,
        });
        if (comUso)
            banco.execAll({
                u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA, BALCO) VALUES (1, 1, '2', '02', '020100', 'N', '333903000')"_s,
                u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA, BALCO) VALUES (2, 1, '2', '03', '030100', 'S', '321110000')"_s,
                u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (10, 310, 2, '2012-10-10', 1000, '050100')"_s,
                u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (11, 320, 2, '2012-11-11', 500, '099900')"_s,
                u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM, CODLO_ANT) VALUES (12, 12, 1, '2013-02-01', 100, '060100')"_s,
            });
        conecta();
        janela = std::make_unique<TFSigfisUnidade>(*dm, prompter);
        janela->show();
    }
    QTableWidgetItem *celula(const QString &codlo, int coluna)
    {
        return janela->DBGrid1->item(linhaCom(janela->DBGrid1, 0, codlo), coluna);
    }
    std::unique_ptr<TFSigfisUnidade> janela;
};

QStringList codigos(QTableWidget *g)
{
    QStringList l;
    for (int i = 0; i < g->rowCount(); ++i)
        l << g->item(i, 0)->text();
    l.sort();
    return l;
}

} // namespace

TEST(JanelaTFSigfisUnidade, ListaAsUnidadesEmUsoEGravaOCodigo)
{
    JanelaUnidades j;
    EXPECT_EQ(j.janela->windowTitle(), u"Relacionamento das Unidades Orçamentárias (QORM - SIGIFS)"_s);
    EXPECT_TRUE(j.prompter.shown.isEmpty());
    EXPECT_EQ(codigos(j.janela->DBGrid1), (QStringList{u"020100"_s, u"050100"_s, u"060100"_s}));
    EXPECT_EQ(j.celula(u"050100"_s, 1)->text(), u"Saúde"_s);

    j.celula(u"050100"_s, 2)->setText(u"55"_s);
    j.celula(u"060100"_s, 1)->setText(u"Secretaria de Obras"_s);
    j.janela->btnOK->click();
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].text, u"Alteração Salva Com Sucesso!"_s);
    EXPECT_EQ(j.valor(u"SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '050100'"_s).toInt(), 55);
    EXPECT_EQ(j.valor(u"SELECT NOME FROM TABUNIDADE WHERE CODLO = '060100'"_s).toString(), u"Secretaria de Obras"_s);
    EXPECT_EQ(j.valor(u"SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '020100'"_s).toInt(), 20);
}

TEST(JanelaTFSigfisUnidade, GravacaoRecusadaExplicadaENadaGravado)
{
    JanelaUnidades j;
    j.recusaAtualizacao(u"TABUNIDADE"_s, u"NEW.CODLO = '060100'"_s);
    j.celula(u"050100"_s, 2)->setText(u"55"_s);
    j.celula(u"060100"_s, 2)->setText(u"66"_s);
    j.janela->btnOK->click();
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].title, u"Erro"_s);
    EXPECT_TRUE(j.prompter.shown[0].text.startsWith(u"Ocorreram Problemas...\r"_s));
    EXPECT_TRUE(j.prompter.shown[0].text.contains(u"gravacao recusada pelo banco"_s));
    EXPECT_TRUE(j.valor(u"SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '050100'"_s).isNull());
    EXPECT_EQ(j.celula(u"050100"_s, 2)->text(), u"55"_s);
    EXPECT_TRUE(j.janela->unidades().pendente());
}

TEST(JanelaTFSigfisUnidade, UnidadeMudadaPorOutraEstacaoRelidaEAsOutrasAlteracoesGravamDepois)
{
    JanelaUnidades j;
    j.celula(u"050100"_s, 2)->setText(u"55"_s);
    j.celula(u"060100"_s, 2)->setText(u"66"_s);
    j.banco.exec(u"UPDATE TABUNIDADE SET NOME = 'Obras e Urbanismo' WHERE CODLO = '060100'"_s);
    j.janela->btnOK->click();
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_TRUE(j.prompter.shown[0].text.contains(u"O registro da unidade orçamentária \"060100\" foi alterado"_s))
        << j.prompter.shown[0].text.toStdString();
    EXPECT_EQ(j.celula(u"060100"_s, 1)->text(), u"Obras e Urbanismo"_s);
    EXPECT_TRUE(j.celula(u"060100"_s, 2)->text().isEmpty());
    EXPECT_EQ(j.celula(u"050100"_s, 2)->text(), u"55"_s);
    j.janela->btnOK->click();
    EXPECT_EQ(j.prompter.shown.last().text, u"Alteração Salva Com Sucesso!"_s);
    EXPECT_EQ(j.valor(u"SELECT CODAUDESP FROM TABUNIDADE WHERE CODLO = '050100'"_s).toInt(), 55);
    EXPECT_EQ(j.valor(u"SELECT NOME FROM TABUNIDADE WHERE CODLO = '060100'"_s).toString(), u"Obras e Urbanismo"_s);
}

TEST(JanelaTFSigfisUnidade, SemUnidadesEmUsoAvisaEDeixaAGradeVazia)
{
    JanelaUnidades j(false);
    EXPECT_EQ(j.janela->DBGrid1->rowCount(), 0);
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].text, u"Nenhuma Unidade Orçamentária foi Encontrada Nessa Base de Dados!"_s);
}

TEST(JanelaTFSigfisUnidade, VerificacaoImprimeOsRestosComUnidadeInexistente)
{
    JanelaUnidades j;
    QTemporaryDir dir;
    const QString pdf = dir.path() + u"/unidades.pdf"_s;
    int impressos = 0;
    j.janela->mostraRelatorio = [&](const std::function<void(RelatorioBandas &)> &monta) {
        RelatorioBandas r;
        monta(r);
        r.salvaPdf(pdf);
        ++impressos;
    };
    j.janela->BitVerificacao->click();
    ASSERT_EQ(impressos, 1);
    EXPECT_TRUE(j.prompter.shown.isEmpty());
    const QString texto = pdfEmTexto(pdf).simplified();
    for (const QString &s :
         {u"RELAÇÃO DE PROBLEMAS ENCONTRADOS"_s, u"Exercício: 2013"_s, u"MUNICIPIO TESTE"_s, u"PRAÇA DA MATRIZ, 100"_s,
          u"29.138.369/0001-47"_s, u"Tipo: EMPENHO ID: 320 CAMPO: 099900"_s,
          u"Erro: CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL"_s,
          u"Solução: ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE"_s})
        EXPECT_TRUE(texto.contains(s)) << s.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"ID: 310"_s));  // its former unit exists

    j.banco.exec(u"DELETE FROM DESPES WHERE PKEMP = 11"_s);
    j.janela->BitVerificacao->click();
    EXPECT_EQ(impressos, 1);
    ASSERT_EQ(j.prompter.shown.size(), 1);
    EXPECT_EQ(j.prompter.shown[0].text, u"Nenhuma Inconsistência Referente as Unidades Orçamentárias Encontrada!"_s);
}

SIGFIS_GUI_TEST_MAIN
