// RESTOSAP.TXT against records written out by hand from the court layout, and the two debt files
// that are never filled.
#include "generation_fixture.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

// Remaining-payables data for March 2013. RPROC 'S' and 'N' separate processed from not-processed
// lines, a BALCO starting 3211 marks an allocation as a remaining payable, and negative VADEM rows
// are cancellations, while DESSUB rows are payments.
class RestosAPagar : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        // Allocation 3's BALCO starts 3311, so it is not a remaining payable; allocation 4 belongs
        // to entity 2; allocation 5 has no entity and is still taken.
        banco->execAll({
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'FORNECEDOR', '11144477735')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, RPROC, BALCO) VALUES (1, 1, '020501', 'S', '321100001')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, RPROC, BALCO) VALUES (2, 1, '020502', 'N', '32110002')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, RPROC, BALCO) VALUES (3, 1, '020501', 'S', '33110001')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, RPROC, BALCO) VALUES (4, 2, '020501', 'S', '321100001')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, RPROC, BALCO) VALUES (5, NULL, '040101', 'N', '32110009')"_s,
            // Processed payable 15: carried from 2012, cancelled in part in March.
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (1, 15, 1, 1, '2012-11-20', 1000)"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (2, 15, 1, 1, '2013-03-08', -150.00)"_s,
            // Not processed, under its former budget unit.
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT) VALUES (3, 16, 2, 1, '2013-03-09', -20.00, '030101')"_s,
            // Paid in March: twice on the 15th (one line), once on the 20th, and once in February.
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (4, 17, 1, 1, '2012-06-10', 800)"_s,
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (4, 1, '2013-03-15', 100.00)"_s,
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (4, 2, '2013-03-15', 50.25)"_s,
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (4, 3, '2013-03-20', 10.00)"_s,
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (4, 4, '2013-02-20', 99.00)"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (5, 18, 2, 1, '2012-05-05', 300)"_s,
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (5, 1, '2013-03-21', 75.00)"_s,
            // Not a remaining payable, another entity, another month: none of them.
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (6, 19, 3, 1, '2013-03-10', -10)"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (7, 20, 4, 1, '2013-03-10', -10)"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (9, 22, 1, 1, '2013-02-11', -7)"_s,
            // Allocation without entity.
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (8, 21, 5, 1, '2013-03-11', -5.00)"_s,
        });
        abre();
    }
};

TEST_F(RestosAPagar, CancelamentosEPagamentosProcessadosENaoProcessados)
{
    executaSomente({u"RESTOSAP.TXT"_s}, {GERA_RESTOSAP});
    QStringList l = linhas(u"Restosap.txt"_s);
    l.sort();
    const QString zero = u"0000000000000000"_s;
    // The two payments on the 15th add up to 100.00 + 50.25 = 150.25, one line "0000000000015025".
    // The year and month come from the commitment date, 2012-06, not from the payment date.
    // Processed amounts go in the first value column and not-processed amounts in the second. A
    // negative value keeps its sign in the first position: -150 becomes "-000000000015000".
    // CODLO_ANT '030101' gives unit "0301" in place of the allocation's 0205.
    EXPECT_EQ(l, QStringList({
                     campos({u"0123"_s, u"2012"_s, u"        17"_s, u"0205"_s, u"0205"_s, u"15032013"_s, u"201206"_s,
                             u"P"_s, u"0000000000015025"_s, zero}),
                     campos({u"0123"_s, u"2012"_s, u"        17"_s, u"0205"_s, u"0205"_s, u"20032013"_s, u"201206"_s,
                             u"P"_s, u"0000000000001000"_s, zero}),
                     campos({u"0123"_s, u"2012"_s, u"        18"_s, u"0205"_s, u"0205"_s, u"21032013"_s, u"201205"_s,
                             u"P"_s, zero, u"0000000000007500"_s}),
                     campos({u"0123"_s, u"2013"_s, u"        15"_s, u"0205"_s, u"0205"_s, u"08032013"_s, u"201303"_s,
                             u"C"_s, u"-000000000015000"_s, zero}),
                     campos({u"0123"_s, u"2013"_s, u"        16"_s, u"0301"_s, u"0301"_s, u"09032013"_s, u"201303"_s,
                             u"C"_s, zero, u"-000000000002000"_s}),
                     campos({u"0123"_s, u"2013"_s, u"        21"_s, u"0401"_s, u"0401"_s, u"11032013"_s, u"201303"_s,
                             u"C"_s, zero, u"-000000000000500"_s}),
                 }));
    // The RESTOSAP.TXT record is 73 characters wide.
    EXPECT_EQ(l[0].size(), 73);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
    EXPECT_TRUE(g->log().vazio());
}

// The payment branches join on computed keys so the engine starts from the few remaining-payable
// allocations; the file must be the one the statement joined by key gives, on a month with payments
// on its first and last day, one commitment number on two commitments, a commitment without
// supplier row, a payment without amount and allocations without entity.
TEST_F(RestosAPagar, PagamentosLigadosPorChaveCalculadaDaoOsMesmosBytesQueALigacaoPorIndice)
{
    banco->execAll({
        u"INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, RPROC, BALCO) VALUES (6, NULL, '050101', 'S', '3211')"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT) VALUES (10, 30, 6, 1, '2011-01-31', 10, '060101')"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (10, 1, '2013-03-01', 1.10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (10, 2, '2013-03-31', 2.20)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (10, 3, '2013-04-01', 4)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (10, 4, '2013-03-31', NULL)"_s,
        // The same commitment number on a commitment of another date and on one of the same date.
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (11, 30, 6, 1, '2011-02-01', 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (11, 1, '2013-03-31', 3.30)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CODLO_ANT) VALUES (12, 30, 6, 1, '2011-01-31', 10, '060101')"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (12, 1, '2013-03-31', 5.50)"_s,
        // No supplier row, nothing left to pay, another entity's allocation: none of them.
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (13, 31, 1, 99, '2012-01-31', 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (13, 1, '2013-03-12', 1)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (14, 32, 2, 1, '2012-01-31', 0)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (14, 1, '2013-03-12', 1)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (15, 33, 4, 1, '2012-01-31', 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (15, 1, '2013-03-12', 1)"_s,
        // A not processed payable paid on the last day, and a cancellation on the first.
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (16, 34, 5, 1, '2012-12-31', 10)"_s,
        u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTPAG, VAPAG) VALUES (16, 1, '2013-03-31', 7)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM) VALUES (17, 35, 6, 1, '2013-03-01', -1)"_s,
    });
    // The replacement builds its own parameters instead of using the writer's: its four branches
    // each take entity, first day and last day, so the three values are repeated four times.
    const auto comoEra = [this](const Sql &) {
        const auto cancelamentos = [](const QString &p) {
            return u"SELECT   B.EMPRESA,   Coalesce(A.CODLO_ANT, B.CODLO) as CODLO,   A.NEMPG,   A.DATAE,"
                   "   EXTRACT(YEAR FROM A.DATAE) AS ANO,   EXTRACT(MONTH FROM A.DATAE) AS MES,   A.VADEM,"
                   "   CAST('C' AS VARCHAR(1)) AS \"TIPO\",   CAST('"_s
                   + p
                   + u"' AS VARCHAR(1)) AS \"PROCESSADO\" FROM   DESPES A   INNER JOIN DESDIS B ON B.FICHA = A.FICHA WHERE"
                     "   (B.RPROC = '"_s
                   + p
                   + u"')   AND (B.EMPRESA = ? OR B.EMPRESA IS NULL)   AND (A.DATAE >= ? AND A.DATAE <= ?)"
                     "   AND (B.BALCO LIKE '3211%')   AND (A.VADEM < 0) "_s;
        };
        const auto pagamentos = [](const QString &p) {
            // The inner join on DESFOR drops commitment 13, whose supplier 99 has no row. VADEM >
            // 0 drops commitment 14, and the GROUP BY sums payments sharing entity, unit, number,
            // payment date and commitment date.
            return u"SELECT   C.EMPRESA,   Coalesce(B.CODLO_ANT, C.CODLO) as CODLO,   A.NEMPG,   A.DTPAG,"
                   "   EXTRACT(YEAR FROM B.DATAE) AS ANO,   EXTRACT(MONTH FROM B.DATAE) AS MES,   SUM(A.VAPAG) AS VALOR,"
                   "   CAST('P' AS VARCHAR(1)) AS \"TIPO\",   CAST('"_s
                   + p
                   + u"' AS VARCHAR(1)) AS \"PROCESSADO\" FROM   VIEWVAPAG A   INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
                     "   INNER JOIN DESFOR D ON D.CODIF = B.CODIF   INNER JOIN DESDIS C ON C.FICHA = B.FICHA WHERE"
                     "   (C.RPROC = '"_s
                   + p
                   + u"')   AND (C.EMPRESA =  ? OR C.EMPRESA IS NULL)   AND (A.DTPAG >= ? AND A.DTPAG <= ?)"
                     "   AND (C.BALCO LIKE '3211%')   AND (B.VADEM > 0)"
                     " GROUP BY C.EMPRESA, Coalesce(B.CODLO_ANT, C.CODLO), A.NEMPG, A.DTPAG, B.DATAE "_s;
        };
        // These must be the same entity and month bounds that the writer binds, or the two runs
        // would read different rows.
        const QVariantList mes = {g->entidade(), g->st.DataInicio, g->st.DataFim};
        return Sql{cancelamentos(u"S"_s) + u"  UNION ALL  "_s + cancelamentos(u"N"_s) + u"  UNION ALL  "_s
                       + pagamentos(u"S"_s) + u"  UNION ALL  "_s + pagamentos(u"N"_s),
                   mes + mes + mes + mes};
    };
    g->trocaConsulta = comoEra;
    executaSomente({u"RESTOSAP.TXT"_s}, {GERA_RESTOSAP});
    const QByteArray antes = leArquivo(caminhoSaida(u"Restosap.txt"_s));
    g->trocaConsulta = nullptr;
    executaSomente({u"RESTOSAP.TXT"_s}, {GERA_RESTOSAP});
    const QByteArray agora = leArquivo(caminhoSaida(u"Restosap.txt"_s));
    // The six lines of the fixture, 30 on the 1st, twice on the 31st (two commitment dates), 34, 35.
    EXPECT_EQ(antes.count('\n'), 6 + 5);
    EXPECT_EQ(agora, antes);
}

TEST_F(RestosAPagar, AteOExercicioDe2008NaoHaArquivoNemLinhaNaLista)
{
    // This run only sets up the generation with no writer; the writer is then called directly
    // after st.Mexer is changed.
    executaSomente({u"RESTOSAP.TXT"_s}, {});
    g->st.Mexer = u"2008"_s;
    GERA_RESTOSAP(*g);
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Restosap.txt"_s)));
    // At 2008 the writer neither writes a file nor adds an entry to the list, unlike an empty
    // month, which adds an entry with estado "3".
    EXPECT_TRUE(g->arquivos().isEmpty());
}

TEST_F(RestosAPagar, MesSemMovimentoNaoDeixaArquivo)
{
    // The month has no cancellation or payment, so the writer finds no line.
    g->entradas.cboMes = 4;  // May
    executaSomente({u"RESTOSAP.TXT"_s}, {GERA_RESTOSAP});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Restosap.txt"_s)));
    ASSERT_EQ(g->arquivos().size(), 1);
    EXPECT_EQ(g->arquivos()[0].estado, u"3"_s);
}

TEST_F(RestosAPagar, ArquivosDaDividaNuncaFicamNoDisco)
{
    // A file left on disk beforehand lets the test show that the writers remove it, not merely
    // that they never create one.
    for (const char *nome : {"DivFunda.txt", "MovDivid.txt"}) {
        QFile antigo(caminhoSaida(QString::fromLatin1(nome)));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo\r\n");
    }
    executaSomente({u"DIVFUNDA.TXT"_s, u"MOVDIVID.TXT"_s}, {GERA_DIVFUNDA, GERA_MOVDIVID});
    ASSERT_EQ(g->arquivos().size(), 2);
    // Both debt files end with estado "3", and neither the stale file nor a new one is left on
    // disk.
    for (const LinhaArquivo &a : g->arquivos()) {
        EXPECT_EQ(a.estado, u"3"_s) << a.arquivo.toStdString();
        EXPECT_FALSE(QFile::exists(caminhoSaida(a.arquivo)));
    }
}
