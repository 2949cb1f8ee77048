// CONTACONT.TXT and MOVCONTA.TXT against records written out by hand from the court layout.
#include "common/data_packet.h"
#include "common/funcoes.h"
#include "generation_fixture.h"
#include "casos_de_valor.h"
#include "writers/writers.h"

#include <QFile>
#include <QMap>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Returns n blanks, used for every blank fixed-width field in the expected records; for example,
// b(4) is the empty four-character source field.
QString b(int n)
{
    return QString(n, u' ');
}

// Pads s with blanks to width w, and the true argument cuts a longer s down to w. For example,
// esq("1111101", 34) is the code followed by 27 blanks.
QString esq(const QString &s, int w)
{
    return s.leftJustified(w, u' ', true);
}

// The exercise's copy of the court chart: three rows of 2013, one of 2012, one heading row.
void gravaPlano(const QString &pasta)
{
    // setValue below fills columns by index, so the order of these fields must match the order of
    // the values in each row of linhas.
    DataPacket p({{u"ANO"_s, u"string"_s, 4, 0, {}},
                  {u"CODIGO"_s, u"string"_s, 30, 0, {}},
                  {u"TIPO"_s, u"string"_s, 1, 0, {}},
                  {u"DESCRICAO"_s, u"string"_s, 100, 0, {}},
                  {u"seq"_s, u"string"_s, 10, 0, {}},
                  {u"foncodigo2"_s, u"string"_s, 4, 0, {}}});
    // Per the tests, only the row with source 0100 gives 1111101 its sequence 102. Code 9.9.9 gets
    // no sequence at all, because one row is of 2012 and the other has TIPO 0, so account 5000 is
    // written with a blank sequence and an error.
    const QList<QStringList> linhas = {
        {u"2013"_s, u"1.1.1.1.1.01"_s, u"1"_s, u"BANCOS CONTA MOVIMENTO"_s, u"101"_s, QString()},
        {u"2013"_s, u"1.1.1.1.1.01"_s, u"1"_s, u"BANCOS CONTA MOVIMENTO"_s, u"102"_s, u"0100"_s},
        {u"2013"_s, u"2.1.1"_s, u"1"_s, u"FORNECEDORES"_s, u"2"_s, QString()},
        {u"2012"_s, u"9.9.9"_s, u"1"_s, u"CONTA DE 2012"_s, u"999"_s, QString()},
        {u"2013"_s, u"9.9.9"_s, u"0"_s, u"TITULO"_s, u"998"_s, QString()},
    };
    for (const QStringList &l : linhas) {
        // appendRow returns the index of the new row, which setValue needs together with the
        // column index.
        const int r = p.appendRow();
        for (int c = 0; c < l.size(); ++c)
            p.setValue(r, c, l[c]);
    }
    // The file name is appended straight to pasta, so pasta must already end with a separator.
    p.save(pasta + u"PLANO_CONTAS_RJ.XML"_s);
}


// The chart and movement statements in their first form, every journal row of the month joined to the
// chart and the bank account before anything is made distinct or summed. The statements the writers
// run now group the journal first; over the same data they must give the same bytes.
Sql contaContPorLancamento(GeradorSigfis &g)
{
    // The LEFT JOINs keep chart accounts with no journal row, and those rows have a null
    // E.EMPRESA. That lets "E.EMPRESA IS NULL" admit them, as with account 6000. It drops 7000,
    // whose only row belongs to entity 2. DISTINCT then folds the repeated journal rows of one
    // account and bank account into one.
    Sql sql{u"SELECT DISTINCT   A.BALCO as cd_ContaContabil,   A.CODIGO_TCE as nu_SequencialTC,   c.foncodigo,"
            "   Coalesce(c.banco, '')||Coalesce(c.agencia, '')||Coalesce(c.conta, '') as contaCorrente,"
            "   c.recur as descrCorrente,   A.TITCO,   C.BALCO as BALCO2,   A.D_C,   CASE     WHEN A.TIPO = 'A' THEN 1"
            "     ELSE 2   END AS cd_RecebeLanc,   C.BANCO,   C.AGENCIA,   C.CONTA FROM   CONPLA_TCE A"
            "   LEFT JOIN CONDIA_TCE B ON B.BALCO = A.BALCO"
            "   LEFT JOIN DESCON C ON C.CONTA = B.CONTA and c.empresa = b.ug"
            "   LEFT JOIN TABEMPRESA E ON E.EMPRESA = B.UG WHERE   (E.EMPRESA = ? OR E.EMPRESA IS NULL) "_s,
            {g.entidade()}};
    // With the month filter on, chart rows with no journal row have a null B.DATAE and fail the
    // comparison. This is why 6000 and 8000 appear only when the filter is off.
    if (g.entradas.CheckFazFiltroDataDiario) {
        sql.text += u"  AND (B.DATAE >= ? AND B.DATAE <= ?) "_s;
        // The parameters are appended in the same order as their placeholders, after the entity.
        sql.params << g.st.DataInicio << g.st.DataFim;
    }
    // Ordering by BALCO alone puts 3998 and 3999 between 2111 and 5000, which the expected lists
    // rely on.
    sql.text += g.filtroRelacionamento(u"A"_s) + u"ORDER BY 1"_s;
    return sql;
}

Sql movContaPorLancamento(GeradorSigfis &g)
{
    // The INNER JOIN drops journal rows whose BALCO is not in the chart. IE 1 and 2 become kind
    // '1' and IE 35 and 36 become kind '2', while any other value, including NULL, falls to '3'.
    // Rows are then summed per account, bank account, kind and month. Unlike CONTACONT, the date
    // range is always applied here.
    return {u"SELECT   A.BALCO as cd_ContaContabil,   B.CODIGO_TCE as nu_SequencialTC,   d.foncodigo,"
            "   Coalesce(d.banco, '')||Coalesce(d.agencia, '')||Coalesce(d.conta, '') as contaCorrente,"
            "   d.recur as descrCorrente,   CASE     WHEN (A.IE IN (1,2)) THEN '1'     WHEN (A.IE IN (35,36)) THEN '2'"
            "     ELSE '3'   END AS tp_MovContabil,   EXTRACT(YEAR FROM A.DATAE) AS ANO,"
            "   EXTRACT(MONTH FROM A.DATAE) AS MES,   SUM(A.DEBIT) AS DEBIT,   SUM(A.CREDI) AS CREDI FROM   CONDIA_TCE A"
            "   INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO"
            "   LEFT JOIN DESCON D ON D.conta = a.conta and d.empresa = a.ug"
            "   LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.UG WHERE   (A.DATAE >= ? AND A.DATAE <= ?) "
            "  AND (E.EMPRESA = ? OR E.EMPRESA IS NULL) "_s
                + g.filtroRelacionamento(u"b"_s) + u"GROUP BY  1,2,3,4,5,6,7,8 order by 1, 2, 3, 4 "_s,
            {g.st.DataInicio, g.st.DataFim, g.entidade()}};
}

} // namespace

// Seeds one month of journal data for entity 1 and the court chart file, and holds helpers that
// read account fields and count logged errors.
class Contabil : public GeracaoTeste {
protected:
    void SetUp() override
    {
        // The base SetUp must run first, so the inserts below land in the database it prepares.
        GeracaoTeste::SetUp();
        dadosBasicos();
        // Accounts cover analytic and synthetic types, a null and an empty court code, a code
        // found only in another year's chart, and one account never used. They also include one
        // account used only by entity 2 and one used only in February.
        banco->execAll({
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', '0456')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO) VALUES ('1111101', 'BANCO DO BRASIL MOVIMENTO', '1.1.1.1.1.01', 'D', 'A')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO) VALUES ('2111', 'Fornecedores', '2.1.1', 'C', 'S')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO) VALUES ('3999', 'SEM CODIGO', NULL, NULL, 'A')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO) VALUES ('3998', 'CODIGO VAZIO', '', 'X', 'A')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO) VALUES ('5000', 'CODIGO DE OUTRO ANO', '9.9.9', 'D', 'A')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO) VALUES ('6000', 'NUNCA USADA', '2.1.1', 'C', 'A')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO) VALUES ('7000', 'SO DA CAMARA', '2.1.1', 'C', 'A')"_s,
            u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, D_C, TIPO) VALUES ('8000', 'SO EM FEVEREIRO', '2.1.1', 'C', 'A')"_s,
            u"INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, FONCODIGO) VALUES ('12345', 1, '001', '1234-5', 'CONTA MOVIMENTO', '1111101', '1111101', '0100')"_s,
            u"INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, FONCODIGO) VALUES ('777', 1, '104', '0001', 'APLICACAO', '3111001', '1111101', NULL)"_s,
            // March, entity 1: opening (1, 2), closing (35, 36) and ordinary entries.
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (1, '1111101', '12345', 1, '2013-03-01', 1, 100.00, 0)"_s,
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (2, '1111101', '12345', 1, '2013-03-01', 2, 0, 40.00)"_s,
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (3, '1111101', '12345', 1, '2013-03-10', 10, 250.50, 0)"_s,
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (4, '1111101', '12345', 1, '2013-03-31', 11, 0, 10.25)"_s,
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (5, '2111', NULL, 1, '2013-03-31', 35, 40.00, 0)"_s,
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (6, '2111', NULL, 1, '2013-03-31', 36, 0, 100.00)"_s,
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (7, '3999', NULL, 1, '2013-03-05', 10, 1.00, 0)"_s,
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (8, '3998', NULL, 1, '2013-03-05', 10, 2.00, 0)"_s,
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (9, '5000', NULL, 1, '2013-03-06', 10, 0, 3.00)"_s,
            // Another entity in March, and entity 1 in February: never in March's movement.
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (10, '7000', NULL, 2, '2013-03-06', 10, 9.00, 0)"_s,
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (11, '8000', NULL, 1, '2013-02-06', 10, 8.00, 0)"_s,
            u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (12, '1111101', '12345', 2, '2013-03-06', 10, 7.00, 0)"_s,
        });
        // The chart file is written into the data folder before abre(), the last step of setup.
        gravaPlano(banco->dataFolder);
        abre();
    }

    // The account field (positions 9 to 42) of every line, trimmed.
    static QStringList contas(const QStringList &ls)
    {
        QStringList out;
        for (const QString &l : ls)
            out << l.mid(8, 34).trimmed();
        return out;
    }

    int errosCom(const QString &id, const QString &texto) const
    {
        int n = 0;
        for (const ErroRegistrado &e : g->log().erros())
            n += e.ID == id && e.ERRO == texto ? 1 : 0;
        return n;
    }
};

TEST_F(Contabil, ContaContLinhasDaContaBancariaEDaContaSemBanco)
{
    executaSomente({u"CONTACONT.TXT"_s}, {GERA_CONTACONT});
    const QStringList l = linhas(u"ContaCont.txt"_s);
    ASSERT_EQ(l.size(), 3);  // 1111101, 2111, 5000 (month filter and relationship filter on)
    // The widths here add up to 314: 4+4+34+1+6+34+4+4+50+4+1+1+4+12+10+1+4+1+30+100+5. The "1"
    // after D comes from TIPO 'A'; the "1" after the source marks a line that has a bank account.
    const QString banco = campos({
        u"2013"_s, u"0123"_s, esq(u"1111101"_s, 34),
        u"3"_s,                                   // class of ledger account 1111101
        u"201303"_s, b(34), u"102 "_s, b(4),      // court sequence of the row with source 0100
        esq(u"BANCO DO BRASIL MOVIMENTO"_s, 50), b(4),
        u"D"_s, u"1"_s, u" 001"_s, esq(u"12345"_s, 12), esq(u"12345"_s, 10), u"N"_s, u"0100"_s,
        u"1"_s, esq(u"0011234512345"_s, 30), esq(u"CONTA MOVIMENTO"_s, 100), u"  102"_s,
    });
    // Account 2111 has TIPO 'S', so its receives-entries field is "2". It has no bank account, so
    // the bank, agency, account, source, current account and description fields are blank and the
    // flag is "0".
    const QString fornecedores = campos({
        u"2013"_s, u"0123"_s, esq(u"2111"_s, 34), u"9"_s, u"201303"_s, b(34), u"2   "_s, b(4),
        esq(u"FORNECEDORES"_s, 50), b(4), u"C"_s, u"2"_s, b(4), b(12), b(10), u"N"_s, b(4),
        u"0"_s, b(30), b(100), u"    2"_s,
    });
    EXPECT_EQ(l[0], banco);
    EXPECT_EQ(l[1], fornecedores);
    EXPECT_EQ(l[0].size(), 314);
    EXPECT_EQ(l[1].size(), 314);
    // A court code missing from the exercise's chart: the line is written with blank sequence.
    EXPECT_EQ(l[2], campos({u"2013"_s, u"0123"_s, esq(u"5000"_s, 34), u"9"_s, u"201303"_s, b(34), b(4), b(4),
                            esq(u"CODIGO DE OUTRO ANO"_s, 50), b(4), u"D"_s, u"1"_s, b(4), b(12), b(10), u"N"_s,
                            b(4), u"0"_s, b(30), b(100), b(5)}));
    // In these tests, estado "1" follows a run with no errors, "2" a file written with logged
    // errors, and "3" a run that wrote no lines.
    EXPECT_EQ(errosCom(u"9.9.9"_s, u"Informação de Relacionamento de Código inválido."_s), 1);
    EXPECT_EQ(g->log().erros().size(), 1);
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
}

TEST_F(Contabil, ContaContFiltroDoMesEFiltroDeRelacionamento)
{
    struct Caso {
        bool mes, relaciona;
        QStringList contas;
    };
    // The third case keeps BALCO order, so 3998 and 3999 (blank account fields) fall between 2111
    // and 5000.
    const QList<Caso> casos = {
        {true, true, {u"1111101"_s, u"2111"_s, u"5000"_s}},
        // Without the month filter: also the account never used (6000) and the one used only in
        // February (8000); never the one used only by another entity (7000).
        {false, true, {u"1111101"_s, u"2111"_s, u"5000"_s, u"6000"_s, u"8000"_s}},
        // Without the relationship filter: the accounts without court code, account field blank.
        {true, false, {u"1111101"_s, u"2111"_s, QString(), QString(), u"5000"_s}},
    };
    for (const Caso &c : casos) {
        // SCOPED_TRACE tags any failure with the case, because all three cases run in one test.
        SCOPED_TRACE(u"mes=%1 relaciona=%2"_s.arg(c.mes).arg(c.relaciona).toStdString());
        g->entradas.CheckFazFiltroDataDiario = c.mes;
        g->entradas.ChRelaciona = c.relaciona;
        executaSomente({u"CONTACONT.TXT"_s}, {GERA_CONTACONT});
        EXPECT_EQ(contas(linhas(u"ContaCont.txt"_s)), c.contas);
    }
}

TEST_F(Contabil, ContaContSemRelacionamentoRegistraOsDoisErrosUmaVez)
{
    g->entradas.ChRelaciona = false;
    executaSomente({u"CONTACONT.TXT"_s}, {GERA_CONTACONT});
    const QStringList l = linhas(u"ContaCont.txt"_s);
    ASSERT_EQ(l.size(), 5);
    // 3998 ('' code, D_C 'X') and 3999 (null code, null D_C): nature "M", blank court fields.
    for (int i : {2, 3}) {
        // The offsets follow the layout sum above. Offset 8 is the account, 83 the sequence, 145
        // the nature and 309 the closing sequence.
        EXPECT_EQ(l[i].mid(8, 34), b(34));
        EXPECT_EQ(l[i].mid(145, 1), u"M"_s);
        EXPECT_EQ(l[i].mid(83, 4), b(4));
        EXPECT_EQ(l[i].mid(309, 5), b(5));
    }
    // Two accounts lack a court code, yet each message must be logged only once.
    EXPECT_EQ(errosCom(u"VAZIO"_s, u"Código do Plano não foi Parametrizado, Verifique! "_s), 1);
    EXPECT_EQ(errosCom(QString(), u"Informação de Relacionamento de Código inválido."_s), 1);
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
}

TEST_F(Contabil, MovContaLiquidaAberturaEEncerramento)
{
    executaSomente({u"MOVCONTA.TXT"_s}, {GERA_MOVCONTA});
    QStringList l = linhas(u"MovConta.txt"_s);
    // Both sides are sorted, so this test checks content only and not line order.
    l.sort();
    const QString cc = esq(u"0011234512345"_s, 30);
    // Each amount is 16 characters in cents, with the sign taking the first character. For
    // example, 250.50 becomes 25050 and -60.00 becomes "-000000000006000". Entries of 3999 and
    // 3998 are left out by the relationship filter, and those of entity 2 and February by the
    // entity and date filters.
    QStringList esperado = {
        // Opening: debit 100.00, credit 40.00 -> the net 60.00 as a negative debit.
        campos({u"2013"_s, u"0123"_s, esq(u"1111101"_s, 34), u"1"_s, u"201303"_s, u"-000000000006000"_s,
                u"0000000000000000"_s, cc}),
        // Ordinary entries keep both sums.
        campos({u"2013"_s, u"0123"_s, esq(u"1111101"_s, 34), u"3"_s, u"201303"_s, u"0000000000025050"_s,
                u"0000000000001025"_s, cc}),
        // Closing: debit 40.00, credit 100.00 -> the net 60.00 as credit.
        campos({u"2013"_s, u"0123"_s, esq(u"2111"_s, 34), u"2"_s, u"201303"_s, u"0000000000000000"_s,
                u"0000000000006000"_s, b(30)}),
        campos({u"2013"_s, u"0123"_s, esq(u"5000"_s, 34), u"3"_s, u"201303"_s, u"0000000000000000"_s,
                u"0000000000000300"_s, b(30)}),
    };
    esperado.sort();
    EXPECT_EQ(l, esperado);
    // 4+4+34+1+6+16+16+30 gives 111.
    EXPECT_EQ(l[0].size(), 111);
    EXPECT_TRUE(g->log().erros().isEmpty());
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

TEST_F(Contabil, MovContaSemRelacionamentoEscreveContaEmBrancoERegistraUmaVez)
{
    g->entradas.ChRelaciona = false;
    executaSomente({u"MOVCONTA.TXT"_s}, {GERA_MOVCONTA});
    const QStringList l = linhas(u"MovConta.txt"_s);
    // The two blank accounts are 3998 and 3999, added to the four lines of the filtered run.
    EXPECT_EQ(contas(l).count(QString()), 2);
    EXPECT_EQ(l.size(), 6);
    ASSERT_EQ(g->log().erros().size(), 1);
    EXPECT_EQ(g->log().erros()[0].ID, u"VAZIO"_s);
    EXPECT_EQ(g->log().erros()[0].SEQ, 3);
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
}

TEST_F(Contabil, ConsultasQueAgrupamODiarioAntesDasJuncoesDaoOsMesmosBytes)
{
    // More of the month: one account under two bank accounts and with entries of no bank account,
    // an entry whose bank account belongs to another entity, repeated entries of one kind.
    banco->execAll({
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (20, '1111101', '777', 1, '2013-03-11', 10, 5.10, 0)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (21, '1111101', '777', 1, '2013-03-12', 10, 0.20, 1.30)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (22, '1111101', NULL, 1, '2013-03-12', 10, 2.00, 0)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (23, '2111', '12345', 2, '2013-03-13', 10, 4.00, 0)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (24, '2111', NULL, 1, '2013-03-14', 10, 0, 0.01)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (25, '2111', NULL, 1, '2013-03-14', 10, 0.02, NULL)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (26, '9999', NULL, 1, '2013-03-14', 10, 1.00, 0)"_s,
    });
    // The replacement ignores the statement it is handed and picks the first form by the file
    // being written. Setting trocaConsulta to nullptr leaves the writers' own statements in use.
    const std::function<Sql(const Sql &)> primeiraForma = [this](const Sql &) {
        return g->st.ArquivoAtual.compare(u"ContaCont.txt"_s, Qt::CaseInsensitive) == 0 ? contaContPorLancamento(*g)
                                                                                         : movContaPorLancamento(*g);
    };
    for (const bool mes : {true, false}) {
        for (const bool relaciona : {true, false}) {
            SCOPED_TRACE(u"mes=%1 relaciona=%2"_s.arg(mes).arg(relaciona).toStdString());
            g->entradas.CheckFazFiltroDataDiario = mes;
            g->entradas.ChRelaciona = relaciona;
            QByteArray antes[2], agora[2];
            // The first pass fills antes through the first forms, and the second fills agora
            // through the writers' own statements. Index 0 is ContaCont and index 1 is MovConta.
            for (QByteArray *arquivos : {antes, agora}) {
                g->trocaConsulta = arquivos == antes ? primeiraForma : nullptr;
                executaSomente({u"CONTACONT.TXT"_s, u"MOVCONTA.TXT"_s}, {GERA_CONTACONT, GERA_MOVCONTA});
                arquivos[0] = leArquivo(caminhoSaida(u"ContaCont.txt"_s));
                arquivos[1] = leArquivo(caminhoSaida(u"MovConta.txt"_s));
            }
            // The minimum line counts keep the byte comparison from passing on empty or near-empty
            // files.
            EXPECT_GT(antes[0].count('\n'), 2);
            EXPECT_GT(antes[1].count('\n'), 4);
            EXPECT_EQ(agora[0], antes[0]);
            EXPECT_EQ(agora[1], antes[1]);
        }
    }
}

// Both files come from the month's journal read once (by the first of the two writers, kept for the
// second): the same bytes as the first statements, whether the two files are written together or one
// alone. The month holds entries of no entity and of an entity without its row, kinds without a
// value, an account code with a trailing blank, a bank account of another entity (no bank account for
// this one, like the entries without one), an amount without value, entries on the month's first and
// last days and just outside it, and one account under two bank accounts with three kinds. MOVCONTA's
// order left lines of one account and bank account (its kinds) in the engine's open order; they now
// come in descending kind, which the first statement is given here as its tie-breaker.
TEST_F(Contabil, DiarioDoMesLidoUmaVezDaOsMesmosBytesQueAsPrimeirasConsultas)
{
    banco->execAll({
        u"INSERT INTO DESCON (CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, FONCODIGO) VALUES ('555', 2, '237', '0002', 'DA CAMARA', '1111101', '1111101', '0100')"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (30, '1111101', '777', 1, '2013-03-31', NULL, 3.00, 0)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (31, '1111101', '777', 1, '2013-03-01', 10, 1.10, 0)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (32, '1111101', '555', 1, '2013-03-15', 10, 6.00, 0)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (33, '1111101', NULL, 1, '2013-03-20', 10, 2.00, 0.50)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (34, '2111', NULL, NULL, '2013-03-02', 10, 0, 5.00)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (35, '2111', NULL, 9, '2013-03-03', 1, 1.00, 0)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (36, '2111', NULL, 1, '2013-04-01', 10, 100.00, 0)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (37, '2111', NULL, 1, '2013-02-28', 10, 100.00, 0)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (38, '2111 ', NULL, 1, '2013-03-09', 10, 0.07, 0)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (39, '2111', '12345', 1, '2013-03-09', 36, 0, 0.30)"_s,
        u"INSERT INTO CONDIA_TCE (SEQUENCIA, BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI) VALUES (40, '5000', NULL, 1, '2013-03-10', 10, NULL, 4.00)"_s,
    });
    // The ContaCont statement goes through unchanged. MovConta gets a descending tie-break on
    // columns 5 to 8, so the lines of one account and bank account come in the same kind order as
    // the writers'.
    const std::function<Sql(const Sql &)> primeiraForma = [this](const Sql &) {
        if (g->st.ArquivoAtual.compare(u"ContaCont.txt"_s, Qt::CaseInsensitive) == 0)
            return contaContPorLancamento(*g);
        Sql sql = movContaPorLancamento(*g);
        const QString ordem = u"order by 1, 2, 3, 4 "_s;
        // If the statement stopped ending with this clause, replace would change nothing, and the
        // orders could differ without a clear failure.
        EXPECT_TRUE(sql.text.endsWith(ordem));
        sql.text.replace(ordem, u"order by 1, 2, 3, 4, 5 DESC, 6 DESC, 7 DESC, 8 DESC "_s);
        return sql;
    };
    struct Execucao {
        QStringList arquivos;
        std::initializer_list<Escritor> escritores;
    };
    // The three runs cover both files together and each file alone, so the shared journal read is
    // checked whether CONTACONT or MOVCONTA makes it.
    const QList<Execucao> execucoes = {
        {{u"CONTACONT.TXT"_s, u"MOVCONTA.TXT"_s}, {GERA_CONTACONT, GERA_MOVCONTA}},
        {{u"CONTACONT.TXT"_s}, {GERA_CONTACONT}},
        {{u"MOVCONTA.TXT"_s}, {GERA_MOVCONTA}},
    };
    for (const bool mes : {true, false}) {
        for (const bool relaciona : {true, false}) {
            for (const Execucao &e : execucoes) {
                SCOPED_TRACE(u"mes=%1 relaciona=%2 arquivos=%3"_s.arg(mes).arg(relaciona).arg(e.arquivos.join(u','))
                                 .toStdString());
                g->entradas.CheckFazFiltroDataDiario = mes;
                g->entradas.ChRelaciona = relaciona;
                QMap<QString, QByteArray> antes, agora;
                for (auto *arquivos : {&antes, &agora}) {
                    g->trocaConsulta = arquivos == &antes ? primeiraForma : nullptr;
                    // Removing the files first means a file left by an earlier run can't be read
                    // as this run's output. A missing file then shows that its writer wrote
                    // nothing.
                    QFile::remove(caminhoSaida(u"ContaCont.txt"_s));
                    QFile::remove(caminhoSaida(u"MovConta.txt"_s));
                    executaSomente(e.arquivos, e.escritores);
                    for (const QString &a : {u"ContaCont.txt"_s, u"MovConta.txt"_s})
                        if (QFile::exists(caminhoSaida(a)))
                            arquivos->insert(a, leArquivo(caminhoSaida(a)));
                }
                g->trocaConsulta = nullptr;
                // Each chosen writer must have left its file under the first forms.
                ASSERT_EQ(antes.size(), int(e.escritores.size()));
                for (auto it = antes.cbegin(); it != antes.cend(); ++it) {
                    EXPECT_GT(it.value().count('\n'), 3) << it.key().toStdString();
                    // Comparing as Latin-1 text makes a mismatch print readable lines rather than
                    // raw bytes.
                    EXPECT_EQ(QString::fromLatin1(agora.value(it.key())).toStdString(), QString::fromLatin1(it.value()).toStdString())
                        << it.key().toStdString();
                }
            }
        }
    }
}

TEST_F(Contabil, MesSemLancamentosNaoDeixaArquivos)
{
    // The fixture's data has no entries in June, so neither file gets a line. Both writers are
    // still recorded, each with estado "3".
    g->entradas.cboMes = 5;  // June
    executaSomente({u"CONTACONT.TXT"_s, u"MOVCONTA.TXT"_s}, {GERA_CONTACONT, GERA_MOVCONTA});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"ContaCont.txt"_s)));
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"MovConta.txt"_s)));
    ASSERT_EQ(g->arquivos().size(), 2);
    EXPECT_EQ(g->arquivos()[0].estado, u"3"_s);
    EXPECT_EQ(g->arquivos()[1].estado, u"3"_s);
}

TEST(ClasseConta, DigitosIniciais)
{
    // The classes are chosen by leading digits: 31... gives 1, 1111... and 1531 give 3, 1511 and
    // 1631 give 2, and 2411 and an empty code give 9.
    const QList<QPair<QString, QString>> casos = {
        {u"3111001"_s, u"1"_s}, {u"3121"_s, u"1"_s}, {u"1111101"_s, u"3"_s}, {u"1531"_s, u"3"_s},
        {u"1511"_s, u"2"_s},    {u"1631"_s, u"2"_s}, {u"2411"_s, u"9"_s},    {QString(), u"9"_s},
    };
    for (const auto &[conta, classe] : casos)
        EXPECT_EQ(CLASSE_CONTA(conta), classe) << conta.toStdString();
}

// Amounts exactly as the journal holds them (scale 3, up to 18 digits), negatives and zero included:
// an ordinary entry keeps its credit sum.
TEST_F(Contabil, MovContaValoresExatosNoLimiteDoCampo)
{
    // The columns are widened to scale 3 with 18 digits, so each case value can be stored exactly
    // as the journal would hold it.
    banco->exec(u"ALTER TABLE CONDIA_TCE ALTER CREDI TYPE NUMERIC(18,3)"_s);
    banco->exec(u"ALTER TABLE CONDIA_TCE ALTER DEBIT TYPE NUMERIC(18,3)"_s);
    confereCasosDeValor(
        *g, false, [&](const QString &v) { banco->exec(u"UPDATE CONDIA_TCE SET CREDI = "_s + v + u" WHERE SEQUENCIA = 9"_s); },
        [&] {
            executaSomente({u"MOVCONTA.TXT"_s}, {GERA_MOVCONTA});
            for (const QString &l : linhas(u"MovConta.txt"_s))
                if (l.mid(8, 34).trimmed() == u"5000") {
                    EXPECT_EQ(l.size(), 111);
                    EXPECT_EQ(l.mid(49, 16), u"0000000000000000"_s);
                    return l.mid(65, 16);
                }
            // If no 5000 line is written, an empty string is returned for the case check to
            // compare.
            return QString();
        });
}
