// CONCILIACAO_RJ / REGULARIZACAO_RJ upkeep and CONCILIA.TXT / REGULARIZA.TXT against records written
// out by hand from the court layout.
#include "common/data_packet.h"
#include "generation_fixture.h"
#include "writers/writers.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

QString esq(const QString &s, int w)
{
    return s.leftJustified(w, u' ', true);
}

void gravaPlano(const QString &pasta)
{
    DataPacket p({{u"ANO"_s, u"string"_s, 4, 0, {}},
                  {u"CODIGO"_s, u"string"_s, 30, 0, {}},
                  {u"TIPO"_s, u"string"_s, 1, 0, {}},
                  {u"seq"_s, u"string"_s, 10, 0, {}},
                  {u"foncodigo2"_s, u"string"_s, 4, 0, {}}});
    const int r = p.appendRow();
    p.setValue(r, 0, u"2013"_s);
    p.setValue(r, 1, u"1.1.1.1.1.01"_s);
    p.setValue(r, 2, u"1"_s);
    p.setValue(r, 3, u"101"_s);
    p.save(pasta + u"PLANO_CONTAS_RJ.XML"_s);
}

const QString kContaCorrente = u"0011234512345"_s;  // bank 001, agency 1234-5, account 12345

} // namespace

class Conciliacao : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', '0456')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO) VALUES ('1111101', 'BANCO', '1.1.1.1.1.01', 'D', 'A')"_s,
            u"INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, FONCODIGO) VALUES ('12345', 1, '001', '1234-5', 'CONTA MOVIMENTO', '1111101', '1111101', '0100')"_s,
            // An investment account (ledger account 3111...) and an account of another entity.
            u"INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, FONCODIGO) VALUES ('777', 1, '104', '0001', 'APLICACAO', '3111001', '1111101', '0100')"_s,
            u"INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, FONCODIGO) VALUES ('555', 2, '237', '0002', 'CAMARA MOVIMENTO', '1111101', '1111101', '0100')"_s,
            // Ledger items.
            u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-03-10', '000101', 'PAGAMENTO FORNECEDOR', NULL, 150.00, 0)"_s,
            u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-03-12', '000102', 'DEPOSITO', '2013-03-20', 0, 80.00)"_s,
            u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-02-28', '000099', 'TARIFA FEVEREIRO', '2013-03-05', 12.34, 0)"_s,
            u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-03-01', '', 'Saldo anterior', NULL, 0, 1000.00)"_s,
            u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('777', '2013-02-10', '7', 'RESGATE', '2013-03-10', 0, 500.00)"_s,
            u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('555', '2013-03-10', '9', 'OUTRA ENTIDADE', NULL, 70.00, 0)"_s,
            u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('555', '2013-02-10', '8', 'REGULARIZACAO CAMARA', '2013-03-10', 60.00, 0)"_s,
            // Bank statement items not yet in the ledger.
            u"INSERT INTO ORDCAIBANCO (CONTA, DTCONCILIA, DTCONTABILIZADO, CHEQN, NOME, DEBIT, CREDI) VALUES ('12345', '2013-03-25', NULL, '', 'CREDITO NAO CONTABILIZADO', 0, 33.00)"_s,
            u"INSERT INTO ORDCAIBANCO (CONTA, DTCONCILIA, DTCONTABILIZADO, CHEQN, NOME, DEBIT, CREDI) VALUES ('777', '2013-03-18', NULL, '', 'RENDIMENTO', 0, 5.00)"_s,
            u"INSERT INTO ORDCAIBANCO (CONTA, DTCONCILIA, DTCONTABILIZADO, CHEQN, NOME, DEBIT, CREDI) VALUES ('777', '2013-03-08', '2013-02-20', '', 'RENDIMENTO ANTIGO', 0, 6.00)"_s,
        });
        gravaPlano(banco->dataFolder);
    }

    // Rows of a query on the test connection, values joined by '|'.
    QStringList tabela(const QString &sql)
    {
        QSqlQuery q(banco->db());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList v;
            for (int i = 0; i < q.record().count(); ++i)
                v << textoDe(q.value(i));
            out << v.join(u'|');
        }
        return out;
    }

    // (sequence, item date, reconciliation date, type, description, amount) of entity 1.
    QStringList conciliacoes()
    {
        return tabela(u"SELECT SEQUENCIAL, DATALANC, DATACONC, TIPO, DESCRICAO, CAST(VALOR AS VARCHAR(20)) "
                      "FROM CONCILIACAO_RJ WHERE EMPRESA = 1 ORDER BY SEQUENCIAL"_s);
    }
    QStringList regularizacoes()
    {
        return tabela(u"SELECT EMPRESA, SEQ_CONCILIA, COMPETREG, DATAREG, DESCRICAO, CAST(VALOR AS VARCHAR(20)) "
                      "FROM REGULARIZACAO_RJ ORDER BY EMPRESA, COMPETREG, DESCRICAO"_s);
    }

    void mes(int m)
    {
        g->entradas.cboMes = m - 1;
    }

    static QString concilia(const QString &ano, const QString &mes, const QString &tipo, const QString &descricao,
                            const QString &data, const QString &valor, const QString &seq)
    {
        return campos({ano, u"0123"_s, esq(u"1111101"_s, 34), ano + mes, u"0"_s, tipo, esq(descricao, 100), data,
                       valor, seq.rightJustified(8), esq(kContaCorrente, 30)});
    }
};

// Source order: ledger items by account and date, then statement items.
const QStringList kMarco = {
    u"1|28/02/2013|05/03/2013|5|TARIFA FEVEREIRO|12.34"_s,
    u"2|01/03/2013||3|Saldo anterior|1000.00"_s,
    u"3|10/03/2013||5|PAGAMENTO FORNECEDOR|150.00"_s,
    u"4|12/03/2013|20/03/2013|2|DEPOSITO|80.00"_s,
    // The investment account's ledger item enters through the open-or-reconciled-in-month rule.
    u"5|10/02/2013|10/03/2013|2|RESGATE|500.00"_s,
    u"6|25/03/2013||1|CREDITO NAO CONTABILIZADO|33.00"_s,
};

TEST(TipoConciliacao, PrimeiraRegraQueSeAplica)
{
    struct Caso {
        const char *ramo, *descricao;
        double credito, debito;
        const char *tipo;
    };
    const Caso casos[] = {
        {"1", "Saldo inicial", 0, 10, "3"}, {"2", "Saldo ", 10, 0, "3"},  {"2", "CREDITO", 5, 5, "1"},
        {"2", "DEBITO", 0, 5, "4"},         {"1", "CREDITO", 5, 5, "2"},  {"1", "DEBITO", 0, 5, "5"},
        {"1", "ZERO", 0, 0, "4"},           {"1", "SALDO X", 0, 5, "5"},  {"1", "Saldoanterior", 1, 0, "2"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TIPO_CONCILIACAO(QString::fromLatin1(c.ramo), QString::fromLatin1(c.descricao), Decimal::deDouble(c.credito),
                                   Decimal::deDouble(c.debito)),
                  QString::fromLatin1(c.tipo))
            << c.descricao;
}

TEST_F(Conciliacao, PreparacaoGuardaOsItensDaEntidadeEmOrdem)
{
    abre();
    executaSomente({}, {PREPARA_CONCILIACAO});
    EXPECT_EQ(conciliacoes(), kMarco);
    // The other entity's items and the investment account's statement item stay out.
    EXPECT_TRUE(tabela(u"SELECT * FROM CONCILIACAO_RJ WHERE EMPRESA <> 1"_s).isEmpty());
    EXPECT_TRUE(tabela(u"SELECT * FROM CONCILIACAO_RJ WHERE DESCRICAO STARTING WITH 'RENDIMENTO'"_s).isEmpty());
    EXPECT_EQ(tabela(u"SELECT DISTINCT UNIDADE, CONTA_CONTABIL, CONTA_CORRENTE FROM CONCILIACAO_RJ WHERE CONTA = '12345'"_s),
              QStringList{u"0123|1111101|"_s + kContaCorrente});
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(Conciliacao, SegundaExecucaoAtualizaSemDuplicarEMantemSequencias)
{
    abre();
    executaSomente({}, {PREPARA_CONCILIACAO});
    banco->exec(u"UPDATE ORDCAI SET DEBIT = 175.50 WHERE CHEQN = '000101'"_s);
    banco->exec(u"INSERT INTO ORDCAIBANCO (CONTA, DTCONCILIA, DTCONTABILIZADO, CHEQN, NOME, DEBIT, CREDI) VALUES ('12345', '2013-03-26', NULL, '', 'TARIFA BANCARIA', 4.00, 0)"_s);
    executaSomente({}, {PREPARA_CONCILIACAO});
    QStringList esperado = kMarco;
    esperado[2] = u"3|10/03/2013||5|PAGAMENTO FORNECEDOR|175.50"_s;
    esperado << u"7|26/03/2013||4|TARIFA BANCARIA|4.00"_s;
    EXPECT_EQ(conciliacoes(), esperado);
}

// A month prepared again rewrites only the items whose amount changed: the rows of the others keep
// the record version they had.
TEST_F(Conciliacao, NovaPreparacaoSoReescreveOsValoresQueMudaram)
{
    abre();
    executaSomente({}, {PREPARA_CONCILIACAO});
    const QString versoes = u"SELECT SEQUENCIAL, RDB$RECORD_VERSION FROM CONCILIACAO_RJ ORDER BY SEQUENCIAL"_s;
    const QStringList antes = tabela(versoes);
    ASSERT_EQ(antes.size(), kMarco.size());
    banco->exec(u"UPDATE ORDCAI SET DEBIT = 175.50 WHERE CHEQN = '000101'"_s);
    executaSomente({}, {PREPARA_CONCILIACAO});
    const QStringList depois = tabela(versoes);
    ASSERT_EQ(depois.size(), antes.size());
    for (int i = 0; i < antes.size(); ++i)
        EXPECT_EQ(depois[i] == antes[i], i != 2) << depois[i].toStdString();
    QStringList esperado = kMarco;
    esperado[2] = u"3|10/03/2013||5|PAGAMENTO FORNECEDOR|175.50"_s;
    EXPECT_EQ(conciliacoes(), esperado);
}

// When the run writes CONCILIA, its first preparation keeps the month's bank items for the writer's
// preparation, which reads them no more: the file, the table, the errors the writer's preparation
// logs and the file's status are those of a writer that reads them again.
TEST_F(Conciliacao, PreparacaoDoEscritorUsaOsItensLidosPelaDaExecucao)
{
    // An account without court code: the preparations log it (with the relationship filter off).
    banco->execAll({
        u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO) VALUES ('1111199', 'SEM CODIGO', NULL, 'D', 'A')"_s,
        u"INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, FONCODIGO) VALUES ('999', 1, '001', '0001', 'SEM CODIGO', '1111199', '1111199', '0100')"_s,
        u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('999', '2013-03-31', '000150', 'ITEM SEM CODIGO', NULL, 9.00, 0)"_s,
    });
    struct Resultado {
        QByteArray arquivo;
        QStringList tabela, erros;
        QString estado;
        int leituras = 0;
    };
    auto gera = [&](bool juntos) {
        banco->exec(u"DELETE FROM CONCILIACAO_RJ"_s);
        abre();
        g->entradas.ChRelaciona = false;
        QStringList instrucoes;
        observaSql([&](const QString &t) { instrucoes << t; });
        if (juntos) {
            executaSomente({u"CONCILIA.TXT"_s}, {PREPARA_CONCILIACAO, GERA_CONCILIA});
        } else {
            executaSomente({}, {PREPARA_CONCILIACAO});
            executaSomente({u"CONCILIA.TXT"_s}, {GERA_CONCILIA});
        }
        observaSql({});
        Resultado r{leArquivo(caminhoSaida(u"Concilia.txt"_s)),
                    tabela(u"SELECT * FROM CONCILIACAO_RJ ORDER BY EMPRESA, SEQUENCIAL"_s), {}, g->arquivos().last().estado,
                    int(instrucoes.filter(u"PROCEDURE_ORDCAIBANCO_RJ"_s).size())};
        for (const ErroRegistrado &e : g->log().erros())
            r.erros << e.TIPO + u'|' + e.ID + u'|' + e.ERRO;
        return r;
    };
    const Resultado separados = gera(false);
    const Resultado juntos = gera(true);
    EXPECT_EQ(separados.leituras, 2);
    EXPECT_EQ(juntos.leituras, 1);
    EXPECT_EQ(juntos.arquivo, separados.arquivo);
    EXPECT_EQ(juntos.tabela, separados.tabela);
    EXPECT_EQ(juntos.erros, separados.erros);
    EXPECT_EQ(juntos.estado, separados.estado);
    EXPECT_EQ(separados.estado, u"2"_s);
    EXPECT_EQ(separados.erros.filter(u"Concilia.txt|VAZIO|"_s).size(), 1) << separados.erros.join(u'\n').toStdString();
    EXPECT_EQ(separados.tabela.size(), kMarco.size() + 1);
    EXPECT_TRUE(separados.arquivo.contains("ITEM SEM CODIGO"));
}

TEST_F(Conciliacao, ConciliaSoItensAbertosDoMesOuTodosComAOpcao)
{
    abre();
    const QString abertos[] = {
        concilia(u"2013"_s, u"03"_s, u"3"_s, u"SALDO ANTERIOR"_s, u"01032013"_s, u"0000000000100000"_s, u"2"_s),
        concilia(u"2013"_s, u"03"_s, u"5"_s, u"PAGAMENTO FORNECEDOR"_s, u"10032013"_s, u"0000000000015000"_s, u"3"_s),
        concilia(u"2013"_s, u"03"_s, u"1"_s, u"CREDITO NAO CONTABILIZADO"_s, u"25032013"_s, u"0000000000003300"_s, u"6"_s),
    };
    const QString conciliado =
        concilia(u"2013"_s, u"03"_s, u"2"_s, u"DEPOSITO"_s, u"12032013"_s, u"0000000000008000"_s, u"4"_s);

    executaSomente({u"CONCILIA.TXT"_s}, {GERA_CONCILIA});
    QStringList l = linhas(u"Concilia.txt"_s);
    l.sort();
    QStringList esperado(std::begin(abertos), std::end(abertos));
    esperado.sort();
    EXPECT_EQ(l, esperado);
    EXPECT_EQ(l.value(0).size(), 212);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);

    g->entradas.CheckFazConciliadas = true;
    executaSomente({u"CONCILIA.TXT"_s}, {GERA_CONCILIA});
    l = linhas(u"Concilia.txt"_s);
    l.sort();
    esperado << conciliado;
    esperado.sort();
    EXPECT_EQ(l, esperado);
    // Running the writer again did not add rows.
    EXPECT_EQ(conciliacoes(), kMarco);
}

TEST_F(Conciliacao, ItemDeFevereiroConciliadoEmMarco)
{
    banco->exec(u"UPDATE ORDCAI SET DTCONCILIA = NULL WHERE CHEQN = '000099'"_s);
    abre();
    mes(2);
    executaSomente({}, {PREPARA_CONCILIACAO});
    // February: the item is open; the March items still open come along with it.
    EXPECT_EQ(conciliacoes(), (QStringList{u"1|28/02/2013||5|TARIFA FEVEREIRO|12.34"_s,
                                           u"2|01/03/2013||3|Saldo anterior|1000.00"_s,
                                           u"3|10/03/2013||5|PAGAMENTO FORNECEDOR|150.00"_s}));

    banco->exec(u"UPDATE ORDCAI SET DTCONCILIA = '2013-03-05' WHERE CHEQN = '000099'"_s);
    mes(3);
    executaSomente({u"REGULARIZA.TXT"_s}, {PREPARA_CONCILIACAO, GERA_REGULARIZA});
    EXPECT_EQ(regularizacoes(),
              // Neither the investment account's items nor the other entity's are regularised here.
              QStringList{u"1|1|28/02/2013|05/03/2013|TARIFA FEVEREIRO|12.34"_s});
    // Linked to the row sent in February (sequence 1), not to March's copy with its reconciliation date.
    const QString esperado = campos({
        u"2013"_s, u"0123"_s, esq(u"1111101"_s, 34), u"201302"_s, u"0"_s, u"5"_s, u"28022013"_s, u"05032013"_s,
        esq(u"1"_s, 8), u"201302"_s, esq(u"TARIFA FEVEREIRO"_s, 100), u"0000000000001234"_s, esq(kContaCorrente, 30),
    });
    const QStringList l = linhas(u"Regulariza.txt"_s);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0], esperado);
    EXPECT_EQ(l[0].size(), 226);

    // A second run rebuilds the month's regularisations without duplicating them.
    executaSomente({u"REGULARIZA.TXT"_s}, {PREPARA_CONCILIACAO, GERA_REGULARIZA});
    EXPECT_EQ(linhas(u"Regulariza.txt"_s), QStringList{esperado});
    EXPECT_EQ(regularizacoes().size(), 1);
}

TEST_F(Conciliacao, RegularizaSoDaEntidadeEDoMes)
{
    banco->execAll({
        // Entity 2 has its own reconciliation row 91 and a regularisation of March linked to it.
        u"INSERT INTO CONCILIACAO_RJ (SEQUENCIAL, EMPRESA, DATALANC, DATACONC, CONTA, CHEQN, UNIDADE, CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO, VALOR) VALUES (91, 2, '2013-03-02', NULL, '555', '', '0456', '999', '4', 'X', 'DA CAMARA', 1)"_s,
        u"INSERT INTO REGULARIZACAO_RJ (EMPRESA, SEQ_CONCILIA, COMPETREG, DATAREG, DESCRICAO, VALOR) VALUES (2, 91, '02/03/2013', '2013-02-15', 'DA CAMARA', 1)"_s,
        // Entity 1: a regularisation of January from an earlier run, linked to its row 90.
        u"INSERT INTO CONCILIACAO_RJ (SEQUENCIAL, EMPRESA, DATALANC, DATACONC, CONTA, CHEQN, UNIDADE, CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO, VALOR) VALUES (90, 1, '2012-12-20', '2013-01-10', '12345', '', '0123', '1111101', '5', 'Y', 'DE JANEIRO', 2)"_s,
        u"INSERT INTO REGULARIZACAO_RJ (EMPRESA, SEQ_CONCILIA, COMPETREG, DATAREG, DESCRICAO, VALOR) VALUES (1, 90, '20/12/2012', '2013-01-10', 'DE JANEIRO', 2)"_s,
    });
    abre();
    executaSomente({u"REGULARIZA.TXT"_s}, {PREPARA_CONCILIACAO, GERA_REGULARIZA});
    const QStringList l = linhas(u"Regulariza.txt"_s);
    // Only entity 1's February item reconciled in March, linked to entity 1's own row 91 (the
    // table's next sequence), never to entity 2's row 91.
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].mid(8, 34).trimmed(), u"1111101"_s);
    EXPECT_EQ(l[0].mid(49, 1), u"5"_s);
    EXPECT_EQ(l[0].mid(66, 8), esq(u"91"_s, 8));
    EXPECT_EQ(l[0].mid(80, 100).trimmed(), u"TARIFA FEVEREIRO"_s);
    // Other months' and other entities' regularisations are kept.
    EXPECT_EQ(tabela(u"SELECT DESCRICAO FROM REGULARIZACAO_RJ WHERE DESCRICAO STARTING WITH 'DA' OR DESCRICAO STARTING WITH 'DE'"
                     " ORDER BY 1"_s),
              (QStringList{u"DA CAMARA"_s, u"DE JANEIRO"_s}));
}

TEST_F(Conciliacao, FalhaAoGravarDesfazTudo)
{
    banco->execAll({
        u"ALTER TABLE CONCILIACAO_RJ ADD CONSTRAINT CK_TESTE_CONC CHECK (DESCRICAO <> 'ESTORNO RECUSADO')"_s,
        u"ALTER TABLE REGULARIZACAO_RJ ADD CONSTRAINT CK_TESTE_REG CHECK (DESCRICAO <> 'ESTORNO RECUSADO')"_s,
    });
    abre();
    executaSomente({u"REGULARIZA.TXT"_s}, {PREPARA_CONCILIACAO, GERA_REGULARIZA});
    const QStringList regAntes = regularizacoes();
    ASSERT_EQ(regAntes.size(), 1);

    // An amount changes and a refused item comes last: nothing of the preparation is kept.
    banco->execAll({
        u"UPDATE ORDCAI SET DEBIT = 999.99 WHERE CHEQN = '000101'"_s,
        u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-03-30', '1', 'ESTORNO RECUSADO', NULL, 1.00, 0)"_s,
        u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-01-30', '1', 'ESTORNO RECUSADO', '2013-03-30', 1.00, 0)"_s,
    });
    prompter.shown.clear();
    executaSomente({u"REGULARIZA.TXT"_s}, {PREPARA_CONCILIACAO, GERA_REGULARIZA});
    EXPECT_EQ(conciliacoes(), kMarco);
    // The month's delete was undone with the failed inserts.
    EXPECT_EQ(regularizacoes(), regAntes);
    ASSERT_EQ(prompter.shown.size(), 2);
    for (const auto &m : prompter.shown) {
        EXPECT_EQ(m.title, u"Erro"_s);
        EXPECT_EQ(m.text, u"Erro ao Gravar os Dados da Conciliação. Contate o Suporte!"_s);
        EXPECT_EQ(m.icon, Prompter::Icon::Error);
    }
    // The run goes on: the file is written from the tables as they were.
    EXPECT_EQ(linhas(u"Regulariza.txt"_s).size(), 1);
}

TEST_F(Conciliacao, SemItensNaoDeixaArquivos)
{
    abre();
    mes(7);
    executaSomente({u"CONCILIA.TXT"_s, u"REGULARIZA.TXT"_s}, {GERA_CONCILIA, GERA_REGULARIZA});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Concilia.txt"_s)));
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Regulariza.txt"_s)));
    ASSERT_EQ(g->arquivos().size(), 2);
    EXPECT_EQ(g->arquivos()[0].estado, u"3"_s);
    EXPECT_EQ(g->arquivos()[1].estado, u"3"_s);
}

// A regularisation belongs to the month in which its item was reconciled: it reaches that month's
// file once, and no rerun of any month stores it twice.
TEST_F(Conciliacao, RegularizacaoPertenceAoMesDaConciliacaoNosDoisSentidos)
{
    banco->execAll({
        // Ledger item recorded in April and reconciled in March (the other direction of item 3).
        u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-04-02', '000130', 'CHEQUE DE ABRIL', '2013-03-28', 40.00, 0)"_s,
        // Bank items: on March's statement after being booked in February; on March's statement and
        // booked in April (an open item of March, never a regularisation).
        u"INSERT INTO ORDCAIBANCO (CONTA, DTCONCILIA, DTCONTABILIZADO, CHEQN, NOME, DEBIT, CREDI) VALUES ('12345', '2013-03-15', '2013-02-25', '', 'DOC RECEBIDO', 0, 21.00)"_s,
        u"INSERT INTO ORDCAIBANCO (CONTA, DTCONCILIA, DTCONTABILIZADO, CHEQN, NOME, DEBIT, CREDI) VALUES ('12345', '2013-03-29', '2013-04-03', '', 'TED DEPOIS', 0, 9.00)"_s,
    });
    abre();
    const QString linhaAbril = campos({
        u"2013"_s, u"0123"_s, esq(u"1111101"_s, 34), u"201304"_s, u"0"_s, u"5"_s, u"02042013"_s, u"28032013"_s,
        esq(u"5"_s, 8), u"201304"_s, esq(u"CHEQUE DE ABRIL"_s, 100), u"0000000000004000"_s, esq(kContaCorrente, 30),
    });
    // Ordered by COMPETREG as text. The bank item is stored without a linked row.
    const QStringList esperadasTabela = {
        u"1|5|02/04/2013|28/03/2013|CHEQUE DE ABRIL|40.00"_s,
        u"1||15/03/2013|25/02/2013|DOC RECEBIDO|21.00"_s,
        u"1|1|28/02/2013|05/03/2013|TARIFA FEVEREIRO|12.34"_s,
    };
    auto geraMes = [&](int m) {
        mes(m);
        executaSomente({u"REGULARIZA.TXT"_s}, {PREPARA_CONCILIACAO, GERA_REGULARIZA});
    };
    geraMes(3);
    QStringList l = linhas(u"Regulariza.txt"_s);
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[1], linhaAbril);
    EXPECT_EQ(regularizacoes(), esperadasTabela);

    geraMes(3);
    EXPECT_EQ(linhas(u"Regulariza.txt"_s), l);
    EXPECT_EQ(regularizacoes(), esperadasTabela);

    // April has none of them, and keeps March's rows as they are.
    geraMes(4);
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Regulariza.txt"_s)));
    EXPECT_EQ(regularizacoes(), esperadasTabela);

    geraMes(2);
    geraMes(3);
    EXPECT_EQ(linhas(u"Regulariza.txt"_s), l);
    EXPECT_EQ(regularizacoes(), esperadasTabela);
}

// A rerun of the month that rebuilds its regularisations as they are kept writes nothing (the rows
// keep their record versions); one that rebuilds them otherwise replaces them all, as before.
TEST_F(Conciliacao, RegularizacoesIguaisAsGuardadasNaoSaoReescritas)
{
    banco->exec(u"INSERT INTO ORDCAIBANCO (CONTA, DTCONCILIA, DTCONTABILIZADO, CHEQN, NOME, DEBIT, CREDI) VALUES ('12345', '2013-03-15', '2013-02-25', '', 'DOC RECEBIDO', 0, 21.00)"_s);
    abre();
    auto geraMarco = [&] { executaSomente({u"REGULARIZA.TXT"_s}, {PREPARA_CONCILIACAO, GERA_REGULARIZA}); };
    const QString versoes = u"SELECT DESCRICAO, RDB$RECORD_VERSION FROM REGULARIZACAO_RJ ORDER BY DESCRICAO"_s;
    geraMarco();
    const QStringList linhasAntes = linhas(u"Regulariza.txt"_s);
    const QStringList tabelaAntes = regularizacoes();
    const QStringList versoesAntes = tabela(versoes);
    ASSERT_EQ(versoesAntes.size(), 2);

    geraMarco();
    EXPECT_EQ(tabela(versoes), versoesAntes);
    EXPECT_EQ(regularizacoes(), tabelaAntes);
    EXPECT_EQ(linhas(u"Regulariza.txt"_s), linhasAntes);

    banco->exec(u"UPDATE ORDCAIBANCO SET CREDI = 22.50 WHERE NOME = 'DOC RECEBIDO'"_s);
    geraMarco();
    const QStringList versoesDepois = tabela(versoes);
    ASSERT_EQ(versoesDepois.size(), 2);
    EXPECT_NE(versoesDepois[0], versoesAntes[0]);
    EXPECT_NE(versoesDepois[1], versoesAntes[1]);
    QStringList esperada = tabelaAntes;
    esperada.replaceInStrings(u"DOC RECEBIDO|21.00"_s, u"DOC RECEBIDO|22.50"_s);
    EXPECT_NE(esperada, tabelaAntes);
    EXPECT_EQ(regularizacoes(), esperada);
}

// Three items of February reconciled in March that link to one reconciliation row: their lines, equal
// in the file's order, follow by their own columns (reconciliation date, then amount).
TEST_F(Conciliacao, RegularizacoesDaMesmaConciliacaoEmOrdemDasSuasColunas)
{
    banco->execAll({
        u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-02-27', '000202', 'TARIFA DUPLA', '2013-03-07', 2.00, 0)"_s,
        u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-02-27', '000201', 'TARIFA DUPLA', '2013-03-06', 1.00, 0)"_s,
        u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-02-27', '000203', 'TARIFA DUPLA', '2013-03-06', 0.50, 0)"_s,
    });
    abre();
    executaSomente({u"REGULARIZA.TXT"_s}, {PREPARA_CONCILIACAO, GERA_REGULARIZA});
    const QStringList l = linhas(u"Regulariza.txt"_s);
    QStringList duplas;
    for (const QString &linha : l)
        if (linha.mid(80, 100).trimmed() == u"TARIFA DUPLA")
            duplas << linha.mid(58, 8) + u' ' + linha.mid(66, 8).trimmed() + u' ' + linha.mid(180, 16);
    EXPECT_EQ(duplas, (QStringList{u"06032013 1 0000000000000050"_s, u"06032013 1 0000000000000100"_s,
                                   u"07032013 1 0000000000000200"_s}));
}

// An account without entity is shared: each of its items is kept and reported once, by the first
// entity that brings it in; "01" is entity 1, never a second copy.
TEST_F(Conciliacao, ContaSemEntidadeUmItemUmaLinha)
{
    banco->execAll({
        u"INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, FONCODIGO) VALUES ('888', NULL, '001', '9999', 'CONTA UNICA', '1111101', '1111101', '0100')"_s,
        u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('888', '2013-03-11', '000140', 'ITEM COMPARTILHADO', NULL, 55.00, 0)"_s,
    });
    abre();
    auto conciliaDa = [&](const QString &empresa, const QString &destino, const QString &unidade) {
        g->entradas.edEmpresa = empresa;
        g->entradas.edDestino = destino;
        g->entradas.edUnidade = unidade;
        executaSomente({u"CONCILIA.TXT"_s}, {PREPARA_CONCILIACAO, GERA_CONCILIA});
        return linhas(u"Concilia.txt"_s).filter(u"ITEM COMPARTILHADO"_s).size();
    };
    EXPECT_EQ(conciliaDa(u"1"_s, {}, u"0123"_s), 1);
    EXPECT_EQ(conciliaDa(u"01"_s, {}, u"0123"_s), 1);
    EXPECT_EQ(conciliaDa(u"2"_s, u"01"_s, u"0456"_s), 0);
    EXPECT_EQ(conciliaDa(u"1"_s, {}, u"0123"_s), 1);
    EXPECT_EQ(tabela(u"SELECT EMPRESA FROM CONCILIACAO_RJ WHERE CONTA = '888'"_s), QStringList{u"1"_s});
    EXPECT_EQ(tabela(u"SELECT COUNT(*) FROM CONCILIACAO_RJ WHERE EMPRESA = 1"_s), QStringList{QString::number(kMarco.size() + 1)});
}

// Values are cut to the widths of the reconciliation tables before they are stored: a long cheque
// number or management unit cannot make the whole preparation fail.
TEST_F(Conciliacao, ValoresCortadosNaLarguraDasColunas)
{
    banco->exec(u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI) VALUES ('12345', '2013-03-20', '12345678901234567890', 'CHEQUE LONGO', NULL, 3.00, 0)"_s);
    abre();
    g->entradas.edUnidade = u"012345"_s;
    executaSomente({}, {PREPARA_CONCILIACAO});
    executaSomente({}, {PREPARA_CONCILIACAO});
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_EQ(tabela(u"SELECT CHEQN, UNIDADE FROM CONCILIACAO_RJ WHERE DESCRICAO = 'CHEQUE LONGO'"_s),
              QStringList{u"123456|0123"_s});
}
