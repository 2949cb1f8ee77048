// FOLHAPGT.TXT against records written out by hand from the 192-character layout; the payroll
// registers and the works files, which are never chosen.
#include "generation_fixture.h"
#include "writers/writers.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

class Folha : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '01', '01', '020101', 'GABINETE', 45)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '01', '02', '020102', 'SEM CODIGO', NULL)"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (20, 1, '2', '01', '020101', 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (21, NULL, '2', '01', '020102', 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (22, 1, '2', '01', '020101', 'S')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (23, 2, '2', '01', '020101', 'N')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'SERVIDORES', NULL)"_s,
        });
        abre();
    }

    void empenho(int pk, int nempg, int ficha, const QString &datae, const QString &catec, const QString &produ)
    {
        banco->exec(u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEC, PRODU) VALUES (?, ?, ?, 1, ?, 1, ?, ?)"_s,
                    {pk, nempg, ficha, datae, catec, produ});
    }
    void pagamento(int pk, int sub, const QString &dtpag, double vapag)
    {
        banco->exec(u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (?, ?, ?, ?, ?, ?)"_s,
                    {pk, sub, dtpag, vapag, dtpag, vapag});
    }
};

TEST_F(Folha, UmaLinhaPorPagamentoDePessoalDoMes)
{
    empenho(1, 120, 20, u"2013-03-01"_s, u"3.1.90.11"_s,
            u"Folha de pagamento\r\nmarço \"2013\" - servidores"_s);
    pagamento(1, 1, u"2013-03-05"_s, 10000.5);
    pagamento(1, 2, u"2013-03-28"_s, 2.675);
    pagamento(1, 3, u"2013-04-02"_s, 5);    // next month
    pagamento(1, 4, u"2013-03-20"_s, 0);    // nothing paid
    // Commitment of the previous exercise paid now, on an allocation without entity.
    empenho(2, 45, 21, u"2012-12-20"_s, u"3.1.90.13"_s, QString(130, u'x'));
    pagamento(2, 1, u"2013-03-10"_s, 300);
    empenho(3, 10, 20, u"2013-03-01"_s, u"3.3.90.39"_s, u"MATERIAL"_s);  // not personnel
    pagamento(3, 1, u"2013-03-10"_s, 1);
    empenho(4, 11, 22, u"2013-03-01"_s, u"3.1.90.11"_s, u"EXTRA"_s);     // extra-budgetary
    pagamento(4, 1, u"2013-03-10"_s, 1);
    empenho(5, 12, 23, u"2013-03-01"_s, u"3.1.90.11"_s, u"OUTRA"_s);     // another entity
    pagamento(5, 1, u"2013-03-10"_s, 1);
    executaSomente({u"FOLHAPGT.TXT"_s}, {GERA_FOLHAPGT});

    const QStringList l = linhas(u"FolhaPgt.txt"_s);
    ASSERT_EQ(l.size(), 3);
    // unit, budget unit, commitment, payment date, commitment year, payment month, commitment year
    EXPECT_EQ(l[0], campos({u"0123"_s, u"0201"_s, u"        45"_s, u"10032013"_s, u"2012"_s, u" 3"_s, u"2012"_s,
                            QString(120, u'X'), u"0000000000030000"_s, u"201303"_s, u" 201"_s, u"         0"_s}));
    const QString produ = u"FOLHA DE PAGAMENTOMARCO 2013 SERVIDORES"_s.leftJustified(120);
    QStringList folha120 = {l[1], l[2]};
    folha120.sort();
    EXPECT_EQ(folha120[0], campos({u"0123"_s, u"  45"_s, u"       120"_s, u"05032013"_s, u"2013"_s, u" 3"_s, u"2013"_s,
                                   produ, u"0000000001000050"_s, u"201303"_s, u" 201"_s, u"         0"_s}));
    EXPECT_EQ(folha120[1], campos({u"0123"_s, u"  45"_s, u"       120"_s, u"28032013"_s, u"2013"_s, u" 3"_s, u"2013"_s,
                                   produ, u"0000000000000268"_s, u"201303"_s, u" 201"_s, u"         0"_s}));
    EXPECT_EQ(l[0].size(), 192);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
    EXPECT_TRUE(g->log().erros().isEmpty());
}

TEST_F(Folha, MesSemPagamentoDePessoalFicaSemRegistros)
{
    empenho(1, 120, 20, u"2013-03-01"_s, u"3.1.90.11"_s, u"FOLHA"_s);
    pagamento(1, 1, u"2013-02-05"_s, 100);
    executaSomente({u"FOLHAPGT.TXT"_s}, {GERA_FOLHAPGT});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"FolhaPgt.txt"_s)));
    ASSERT_EQ(g->arquivos().size(), 1);
    EXPECT_EQ(g->arquivos()[0].estado, u"3"_s);
}

TEST_F(Folha, CadastrosDaFolhaEObrasNuncaSaoEscolhidos)
{
    const QStringList nomes = {u"CARGO.TXT"_s,    u"AREA.TXT"_s,    u"CONCURSO.TXT"_s, u"BENEFPEN.TXT"_s,
                               u"BOLSA.TXT"_s,    u"PESSOAL.TXT"_s, u"PROVAPO.TXT"_s,  u"RESCONC.TXT"_s,
                               u"MAOOBRA.TXT"_s,  u"OBRA.TXT"_s,    u"OBRAFIS.TXT"_s,  u"OBRAMED.TXT"_s,
                               u"OBRACONTRATO.TXT"_s};
    // Neither by their names nor by the list's own (suffixed, disabled) entries, nor by "all".
    EXPECT_EQ(g->entradas.CheckTXT.escolheSomente(nomes), nomes);
    EXPECT_EQ(g->entradas.CheckTXT.escolheSomente({u"CARGO.TXT (FOLHA PAGTO)"_s, u"OBRA.TXT (VETADO)"_s}).size(), 2);
    g->entradas.CheckTXT.marcarDesmarcarTodos(true);
    const std::initializer_list<Escritor> escritores = {GERA_CARGO,   GERA_AREA,    GERA_CONCURSO, GERA_BENEFPEN,
                                                        GERA_BOLSA,   GERA_PESSOAL, GERA_PROVAPO,  GERA_RESCONC,
                                                        GERA_MAOOBRA, GERA_OBRA,    GERA_OBRAFIS,  GERA_OBRAMED,
                                                        GERA_OBRACONTRATO};
    g->st.PastaDestino = saida;
    g->CboMesChange();
    for (Escritor e : escritores)
        e(*g);
    EXPECT_TRUE(g->arquivos().isEmpty());
    EXPECT_TRUE(g->sqlLog().isEmpty());
    EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
}
