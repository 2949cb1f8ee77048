// FOLHAPGT.TXT against records written out by hand from the 192-character layout; the payroll
// registers and the works files, which are never chosen.
#include "common/funcoes.h"
#include "generation_fixture.h"
#include "writers/writers.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// The payroll writer as it was when its statement ordered the lines by commitment number only, with
// the order given: "A.NEMPG" as it was, or followed by the keys that now order equal numbers.
void folhaOrdenadaPor(GeradorSigfis &g, const QString &ordem)
{
    const Sql sql{
        u"SELECT   B.EMPRESA, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,   A.NEMPG, A.DTPAG,"
        " EXTRACT(YEAR FROM D.DATAE) AS ANO,   EXTRACT(YEAR FROM A.DTPAG) AS COMP, EXTRACT(MONTH FROM A.DTPAG) AS MES,"
        "   CAST(Substring(D.PRODU from 1 for 120) as varchar(120)) as PRODU, A.VAPAG, A.NUMSUB, A.TPEM,"
        " (B.PODER||B.ORGAO) AS ORGAO FROM   VIEWVAPAG A   INNER JOIN DESPES D ON D.PKEMP = A.PKEMP"
        "   INNER JOIN DESDIS B ON B.FICHA = A.FICHA   INNER JOIN DESFOR F ON F.CODIF = A.CODIF"
        "   INNER JOIN TABUNIDADE U ON U.CODLO = B.CODLO WHERE   (B.EMPRESA = ? OR B.EMPRESA IS NULL) "
        "  AND (A.VAPAG > 0 AND B.EXTRA = 'N')   AND (A.DTPAG >= ? AND A.DTPAG <= ?) "
        "  AND (SUBSTRING(D.CATEC FROM 1 FOR 3) = '3.1') ORDER BY "_s + ordem,
        {g.entidade(), g.st.DataInicio, g.st.DataFim}};

    g.geraArquivo(u"FolhaPgt.txt"_s, sql, [&] {
        // The commitment's year (fields 5 and 7) may be an earlier exercise; the competence is the payment's.
        const QString ano = g.str(u"ANO"_s);
        const QString mes = g.str(u"MES"_s);
        Registro r;
        r.N(4, g.entradas.edUnidade).N(4, g.str(u"UNIDADE"_s)).N(10, g.str(u"NEMPG"_s)).DT(g.data(u"DTPAG"_s));
        r.N(4, ano).N(2, mes).N(4, ano).T(120, TIRA_QUEBRAS(g.str(u"PRODU"_s))).V(g.dec(u"VAPAG"_s));
        r.M(g.str(u"COMP"_s), mes).N(4, g.str(u"ORGAO"_s)).N(10, u"0"_s);
        g.gravaLinha(r);
    });
}

void folhaComoEra(GeradorSigfis &g) { folhaOrdenadaPor(g, u"A.NEMPG"_s); }
void folhaComDesempate(GeradorSigfis &g) { folhaOrdenadaPor(g, u"A.NEMPG, A.PKEMP, A.NUMSUB, UNIDADE"_s); }

} // namespace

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

// The statement joins on computed keys and the lines are ordered in the program, equal commitment
// numbers by commitment, liquidation and budget unit. The file must hold the lines the statement
// joined by key gives, numbers in the same order, and be byte for byte the one that statement gives
// with those keys added to its order; on a month with payments on its first and last day, a budget
// unit named twice, a unit and a supplier missing, natures that only look like personnel,
// allocations without entity and several payments of one commitment number.
TEST_F(Folha, OrdemNoProgramaDaAsLinhasDaConsultaComDesempateExplicito)
{
    banco->execAll({
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('3', '01', '01', '030101', 'UM', NULL)"_s,
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('3', '01', '02', '030101', 'DOIS', 46)"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (24, NULL, '3', '01', '030101', 'N')"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (25, 1, '3', '01', '999999', 'N')"_s,
        u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'OUTRO', '1')"_s,
    });
    empenho(1, 120, 20, u"2013-03-01"_s, u"3.1.90.11"_s, u"Folha\r\nmarço"_s);
    pagamento(1, 1, u"2013-03-01"_s, 10);
    pagamento(1, 2, u"2013-03-31"_s, 20);
    pagamento(1, 3, u"2013-03-15"_s, 30);
    pagamento(1, 4, u"2013-04-01"_s, 5);
    pagamento(1, 5, u"2013-03-15"_s, -1);
    empenho(2, 120, 24, u"2012-12-31"_s, u"3.1"_s, QString(125, u'y'));  // same number, unit named twice
    pagamento(2, 1, u"2013-03-15"_s, 40);
    pagamento(2, 2, u"2013-03-02"_s, 50);
    empenho(3, 7, 25, u"2013-03-01"_s, u"3.1.90.11"_s, u"SEM UNIDADE"_s);
    pagamento(3, 1, u"2013-03-10"_s, 1);
    empenho(4, 8, 20, u"2013-03-01"_s, u"3.19"_s, u"NATUREZA 3.19"_s);
    pagamento(4, 1, u"2013-03-10"_s, 2);
    empenho(5, 9, 20, u"2013-03-01"_s, u" 3.1"_s, u"NATUREZA COM BRANCO"_s);
    pagamento(5, 1, u"2013-03-10"_s, 3);
    empenho(6, 6, 24, u"2013-03-01"_s, u"3.1.90.11"_s, QString());
    pagamento(6, 1, u"2013-03-11"_s, 4);
    banco->exec(u"UPDATE DESPES SET CODIF = 99 WHERE PKEMP = 6"_s);  // supplier missing: left out
    empenho(7, 5, 24, u"2013-03-01"_s, u"3.1.90.11"_s, QString());
    pagamento(7, 1, u"2013-03-11"_s, 6);
    banco->exec(u"UPDATE DESPES SET CODIF = 2 WHERE PKEMP = 7"_s);
    executaSomente({u"FOLHAPGT.TXT"_s}, {folhaComoEra});
    const QByteArray comoEra = leArquivo(caminhoSaida(u"FolhaPgt.txt"_s));
    executaSomente({u"FOLHAPGT.TXT"_s}, {folhaComDesempate});
    const QByteArray antes = leArquivo(caminhoSaida(u"FolhaPgt.txt"_s));
    executaSomente({u"FOLHAPGT.TXT"_s}, {GERA_FOLHAPGT});
    const QByteArray agora = leArquivo(caminhoSaida(u"FolhaPgt.txt"_s));
    // 120: three payments of its first commitment and two of the second once per unit row; 8 (its
    // nature begins "3.1"); 5 once per unit row.
    EXPECT_EQ(antes.count('\n'), 3 + 4 + 1 + 2);
    EXPECT_EQ(agora, antes);
    QList<QByteArray> eram = comoEra.split('\n'), sao = agora.split('\n');
    ASSERT_EQ(sao.size(), eram.size());
    for (int i = 0; i < eram.size(); ++i)
        EXPECT_EQ(sao[i].mid(8, 10), eram[i].mid(8, 10)) << "linha " << i;  // the numbers' order
    std::sort(eram.begin(), eram.end());
    std::sort(sao.begin(), sao.end());
    EXPECT_EQ(sao, eram);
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
