// RESTOSAP.TXT against records written out by hand from the court layout, and the two debt files
// that are never filled.
#include "generation_fixture.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

class RestosAPagar : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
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
    EXPECT_EQ(l[0].size(), 73);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
    EXPECT_TRUE(g->log().vazio());
}

TEST_F(RestosAPagar, AteOExercicioDe2008NaoHaArquivoNemLinhaNaLista)
{
    executaSomente({u"RESTOSAP.TXT"_s}, {});
    g->st.Mexer = u"2008"_s;
    GERA_RESTOSAP(*g);
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Restosap.txt"_s)));
    EXPECT_TRUE(g->arquivos().isEmpty());
}

TEST_F(RestosAPagar, MesSemMovimentoNaoDeixaArquivo)
{
    g->entradas.cboMes = 4;  // May
    executaSomente({u"RESTOSAP.TXT"_s}, {GERA_RESTOSAP});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Restosap.txt"_s)));
    ASSERT_EQ(g->arquivos().size(), 1);
    EXPECT_EQ(g->arquivos()[0].estado, u"3"_s);
}

TEST_F(RestosAPagar, ArquivosDaDividaNuncaFicamNoDisco)
{
    for (const char *nome : {"DivFunda.txt", "MovDivid.txt"}) {
        QFile antigo(caminhoSaida(QString::fromLatin1(nome)));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("antigo\r\n");
    }
    executaSomente({u"DIVFUNDA.TXT"_s, u"MOVDIVID.TXT"_s}, {GERA_DIVFUNDA, GERA_MOVDIVID});
    ASSERT_EQ(g->arquivos().size(), 2);
    for (const LinhaArquivo &a : g->arquivos()) {
        EXPECT_EQ(a.estado, u"3"_s) << a.arquivo.toStdString();
        EXPECT_FALSE(QFile::exists(caminhoSaida(a.arquivo)));
    }
}
