// DIARIA.TXT and BILHETE.TXT against records written out by hand from their layouts.
#include "generation_fixture.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Closing fields shared by both travel layouts: a zero right-justified in ten columns, and organ
// 2/05 right-justified in four.
const QString kZ10 = u"         0"_s;
const QString kOrgao = u" 205"_s;

QString brancos(int n) { return QString(n, u' '); }

// Expected DIARIA line in layout order. leftJustified pads without cutting, so an overlong
// registration, name or reason would break the width of 464 =
// 4+4+10+8+10+4+50+100+200+8+5+8+5+3+16+6+4+10+9.
QString diaria(const QString &nempg, const QString &pagamento, const QString &matricula, const QString &nome,
               const QString &motivo, const QString &saida, const QString &chegada, const QString &valor)
{
    return campos({u"0123"_s, u"  77"_s, nempg, pagamento, matricula.leftJustified(10), u"2013"_s,
                   nome.leftJustified(50), brancos(100), motivo.leftJustified(200), saida, brancos(5), chegada,
                   brancos(5), u"  1"_s, valor, u"201303"_s, kOrgao, kZ10, u"        1"_s});
}

} // namespace

// Commitments 45 and 46 sit on allocation 10 of entity 1, and 47 on allocation 13 of entity 2.
// Allowances are kept per liquidation in TCMCE_DIARIA and per commitment in DESPESAD with TIPO
// 'D'; CADCLI's flag picks which one is read. Tickets are DESPESAD rows with TIPO 'V'.
class Viagens : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '01', '020501', 'OBRAS', 77)"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (10, 1, '2', '05', '020501', 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (13, 2, '2', '05', '020501', 'N')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Servidores', '111.444.777-35')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (100, 45, 10, 1, '2013-02-01', 900, 'OR')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (200, 46, 10, 1, '2013-02-01', 150, 'OR')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (300, 47, 13, 1, '2013-02-01', 150, 'OR')"_s,
            // Commitment 45: paid on 20/02, 05/03 and twice on 18/03.
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (100, 1, '2013-03-01', 300, '2013-03-05', 300)"_s,
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (100, 2, '2013-03-02', 200, '2013-03-18', 200)"_s,
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (100, 3, '2013-02-01', 100, '2013-02-20', 100)"_s,
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (100, 4, '2013-03-02', 50, '2013-03-18', 50)"_s,
            // Commitment 46: paid twice on 05/02.
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (200, 1, '2013-02-01', 120, '2013-02-05', 120)"_s,
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (200, 2, '2013-02-01', 30, '2013-02-05', 30)"_s,
            u"INSERT INTO DESSUB (PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG) VALUES (300, 1, '2013-03-01', 150, '2013-03-05', 150)"_s,
            // Allowances registered at liquidation: the same trip on liquidations 1 and 2 of 45,
            // one on liquidation 3 (paid in February), one of the other entity.
            u"INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, MATRICULA, NOME, MOTIVO, DT_SAIDA, DT_CHEGADA)"
            " VALUES (100, 1, '00123-4', 'Pedro Álvares', 'Reunião em\r\n Brasília', '2013-03-01', '2013-03-03')"_s,
            u"INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, MATRICULA, NOME, MOTIVO, DT_SAIDA, DT_CHEGADA)"
            " VALUES (100, 2, '00123-4', 'Pedro Álvares', 'Reunião em\r\n Brasília', '2013-03-01', '2013-03-03')"_s,
            u"INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, MATRICULA, NOME, MOTIVO, DT_SAIDA, DT_CHEGADA)"
            " VALUES (100, 3, '999', 'ANTIGA', 'X', '2013-02-01', '2013-02-02')"_s,
            u"INSERT INTO TCMCE_DIARIA (PKEMP, NUMSUB, MATRICULA, NOME, MOTIVO, DT_SAIDA, DT_CHEGADA)"
            " VALUES (300, 1, '888', 'OUTRA ENTIDADE', 'X', '2013-03-01', '2013-03-02')"_s,
            // Allowances registered on the commitment: one accounted for in March, one in February.
            u"INSERT INTO DESPESAD (PKEMP, TIPO, DTPRESTACAO, MATRICULA, NOMESERV, MOTIVO, DATASAI, DATACHE)"
            " VALUES (200, 'D', '2013-03-10', '555', 'Ana', 'Curso', '2013-02-10', '2013-02-12')"_s,
            u"INSERT INTO DESPESAD (PKEMP, TIPO, DTPRESTACAO, MATRICULA, NOMESERV, MOTIVO, DATASAI, DATACHE)"
            " VALUES (200, 'D', '2013-02-28', '556', 'Bia', 'Curso', '2013-02-10', '2013-02-12')"_s,
            u"INSERT INTO DESPESAD (PKEMP, TIPO, DTPRESTACAO, MATRICULA, NOMESERV, MOTIVO, DATASAI, DATACHE)"
            " VALUES (300, 'D', '2013-03-10', '557', 'Outra', 'Curso', '2013-02-10', '2013-02-12')"_s,
            // Tickets: one in March on commitment 45, one in February, one of the other entity.
            u"INSERT INTO DESPESAD (PKEMP, TIPO, NUMBILH, CNPJEMI, NOMEEMI, DATABILH, MOTIVO, DESTINO, DATASAI, HORASAI,"
            " DATACHE, HORACHE, MATRICULA, NOMESERV, VALORBILH) VALUES (100, 'V', 'TK-0001/13', '12.345.678/0001-95',"
            " 'Viação Cometa', '2013-03-08', 'Reunião', 'São Paulo', '2013-03-09', '07:30:15', '2013-03-10', '18-45',"
            " '00123-4', 'Pedro', 250.40)"_s,
            u"INSERT INTO DESPESAD (PKEMP, TIPO, NUMBILH, DATABILH, VALORBILH) VALUES (100, 'V', 'TK2', '2013-02-27', 1)"_s,
            u"INSERT INTO DESPESAD (PKEMP, TIPO, NUMBILH, DATABILH, VALORBILH) VALUES (300, 'V', 'TK3', '2013-03-08', 1)"_s,
        });
        abre();
    }
};

TEST_F(Viagens, DiariasRegistradasNaLiquidacaoUmaLinhaPorPagamento)
{
    // With the flag at S, reading is per liquidation. Liquidation 1 paid 300.00 on 05/03 and
    // liquidation 2 paid 200.00 on 18/03, one line each. Liquidation 4 paid 50.00 on that same
    // 18/03 but has no allowance row, and the second line stays at 200.00.
    banco->exec(u"UPDATE CADCLI SET OBRIG_DIARIA_LIQ = 'S'"_s);
    executaSomente({u"DIARIA.TXT"_s}, {GERA_DIARIA});

    QStringList l = linhas(u"Diaria.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), 2);
    // The registration loses its dash, the name and reason are upper-cased without accents, and
    // the line break inside the reason is dropped. Liquidation 3, paid in February, and the other
    // entity's row give no line.
    EXPECT_EQ(l[0], diaria(u"        45"_s, u"05032013"_s, u"001234"_s, u"PEDRO ALVARES"_s, u"REUNIAO EM BRASILIA"_s,
                           u"01032013"_s, u"03032013"_s, u"0000000000030000"_s));
    EXPECT_EQ(l[1], diaria(u"        45"_s, u"18032013"_s, u"001234"_s, u"PEDRO ALVARES"_s, u"REUNIAO EM BRASILIA"_s,
                           u"01032013"_s, u"03032013"_s, u"0000000000020000"_s));
    EXPECT_EQ(l[0].size(), 464);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

TEST_F(Viagens, DiariasDoEmpenhoComPagamentoDeMesAnterior)
{
    executaSomente({u"DIARIA.TXT"_s}, {GERA_DIARIA});

    const QStringList l = linhas(u"Diaria.txt"_s);
    ASSERT_EQ(l.size(), 1);
    // The two payments of 05/02 summed; competence of the accounting date (March).
    EXPECT_EQ(l[0], diaria(u"        46"_s, u"05022013"_s, u"555"_s, u"ANA"_s, u"CURSO"_s, u"10022013"_s,
                           u"12022013"_s, u"0000000000015000"_s));
}

// The March ticket on commitment 45 is repeated once per distinct payment date, February's 20/02
// included, and the two payments of 18/03 share one line. TK2, dated in February, and the other
// entity's TK3 give none.
TEST_F(Viagens, BilheteUmaLinhaPorDataDePagamentoDoEmpenho)
{
    executaSomente({u"BILHETE.TXT"_s}, {GERA_BILHETE});

    // Expected BILHETE line where only the payment date varies. Punctuation is dropped from the
    // ticket number, and 250.40 is written as 25040 cents in sixteen digits.
    auto bilhete = [](const QString &pagamento) {
        return campos({u"0123"_s, u"  77"_s, u"2013"_s, u"        45"_s, pagamento, u"TK000113"_s.leftJustified(15),
                       u"12.345.6780001"_s, u"VIACAO COMETA"_s.leftJustified(100), u"08032013"_s,
                       u"REUNIAO"_s.leftJustified(200), u"SAO PAULO"_s.leftJustified(100), u"09032013"_s,
                       u"07:30"_s, u"10032013"_s, u"1845 "_s, u"001234"_s.leftJustified(10),
                       u"PEDRO"_s.leftJustified(50), u"0000000000025040"_s, u"201303"_s, kOrgao, kZ10});
    };
    QStringList l = linhas(u"Bilhete.txt"_s);
    // Sorted as text, so 20022013 follows the two March dates.
    l.sort();
    // Payments on 20/02, 05/03 and twice on 18/03: three lines.
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], bilhete(u"05032013"_s));
    EXPECT_EQ(l[1], bilhete(u"18032013"_s));
    EXPECT_EQ(l[2], bilhete(u"20022013"_s));
    EXPECT_EQ(l[0].size(), 589);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

// Entity 9 has no commitments here: neither file is left on disk, and both are listed with state
// 3.
TEST_F(Viagens, EntidadeSemViagensNaoDeixaArquivos)
{
    g->entradas.edEmpresa = u"9"_s;
    executaSomente({u"DIARIA.TXT"_s, u"BILHETE.TXT"_s}, {GERA_DIARIA, GERA_BILHETE});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Diaria.txt"_s)));
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Bilhete.txt"_s)));
    ASSERT_EQ(g->arquivos().size(), 2);
    EXPECT_EQ(g->arquivos()[0].estado, u"3"_s);
    EXPECT_EQ(g->arquivos()[1].estado, u"3"_s);
}
