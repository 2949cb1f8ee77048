// CONVENIO.TXT, PARTCONV.TXT, ADCONV.TXT and CONVLICT.TXT against records written out by hand from
// their layouts; the destination filter of CONVLICT; the partnership-term files without source.
#include "common/sigfis_error.h"
#include "generation_fixture.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Builds a run of n spaces, the expected form of an empty fixed-width field; for example bl(8) is
// a date with no value and bl(16) an empty sixteen-column text.
QString bl(int n) { return QString(n, u' '); }

// Expected SOLUCAO text of each CPF/CNPJ error that ConvLict.txt logs; it is compared exactly, so
// any change to the logged wording must be made here too.
const QString kSolucao = u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES"_s;

} // namespace

// Shared data for the covenant files: two units, three allocations and four suppliers are inserted
// once in SetUp, while the covenants, commitments and revenue rows are added per test through
// convenios(), vinculosDificeis(), empenho() and receita() before executaSomente runs the writer.
class Convenios : public GeracaoTeste {
protected:
    void SetUp() override
    {
        // The base fixture must be set up before dadosBasicos() and the inserts below use banco;
        // abre() comes only after all of them.
        GeracaoTeste::SetUp();
        dadosBasicos();
        // Unit 020101 has CODAUDESP 45 and 020102 none, so the unit field is "  45" for the first
        // and the first four characters of CODLO, "0201", for the second. Allocation 12 belongs to
        // entity 2 and must never reach an entity-1 file. Supplier 3 has no document, and supplier
        // 4's CNPJ differs from supplier 1's only in its last two digits.
        banco->execAll({
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '01', '01', '020101', 'GABINETE', 45)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '01', '02', '020102', 'SEM CODIGO', NULL)"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENCAO')"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('0001', 'OPERACAO ESPECIAL')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO)"
            " VALUES (10, 1, '2', '01', '020101', '04', '122', '0001', '2001', '3.3.50.41', '100')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO)"
            " VALUES (11, 1, '2', '01', '020102', '10', '301', '0012', '0001', '339039990105', '201')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO)"
            " VALUES (12, 2, '2', '01', '020101', '04', '122', '0001', '2001', '3.3.50.41', '100')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Associação Beneficente São José', '11.222.333/0001-81')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'José da Silva', '111.444.777-35')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (3, 'Sem Documento', NULL)"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (4, 'Documento Errado', '11.222.333/0001-00')"_s,
        });
        abre();
    }

    // Covenants: 7 (all fields, link 001/010), 8 (empty texts and dates, 001/020), 9 (February,
    // 001/030), 11 (CPF counterpart, no commitment, 001/050).
    void convenios()
    {
        // Covenant 7 carries a CR LF and double quotes in ESPECIF, which must end as "APOIO AO
        // PROGRAMASAUDE DA FAMILIA" with nothing put in their place. Covenant 8's value 0.125 must
        // come out as 13 cents. Covenant 9 is dated February, outside the March run whose month
        // field reads 201303. Covenant 11 links to 050, where no commitment exists.
        banco->execAll({
            u"INSERT INTO CADCONV (CONVENIO, NUMCONV, NOME, ESPECIF, CODIF, DATA, DTVENC, LEGISLACAONUM, VALOR, DTPUB, VINGRUPO, VINCODIGO, FONCODIGO)"
            " VALUES (7, 'CV-12/2013', 'Saúde da Família', 'Apoio ao programa' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Saúde \"da Família\"', 1,"
            " '2013-03-15', '2014-03-14', 'Lei 1.234/2012', 250000.75, '2013-03-20', '001', '010', '120')"_s,
            u"INSERT INTO CADCONV (CONVENIO, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, VINCODIGO, FONCODIGO)"
            " VALUES (8, '8/2013', 2, '2013-03-31', 0.125, '001', '020', NULL)"_s,
            u"INSERT INTO CADCONV (CONVENIO, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, VINCODIGO)"
            " VALUES (9, '9/2013', 1, '2013-02-10', 10, '001', '030')"_s,
            u"INSERT INTO CADCONV (CONVENIO, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, VINCODIGO)"
            " VALUES (11, '11/2013', 2, '2013-03-05', 1000, '001', '050')"_s,
        });
        // Link 010 gets commitments 1 to 5, but commitment 5 sits on entity 2's allocation, so
        // covenant 7 yields four lines; 6 gives covenant 8 its one line, and 7 is only reached by
        // February's covenant 9, for five lines in all.
        empenho(1, 10, u"010"_s);
        empenho(2, 10, u"010"_s);
        empenho(3, 10, u"010"_s);
        empenho(4, 11, u"010"_s);
        empenho(5, 12, u"010"_s);  // another entity's allocation
        empenho(6, 10, u"020"_s);
        empenho(7, 10, u"030"_s);
    }
    // Every commitment is for supplier 1, dated 2013-03-01, worth 10, in link group 001, with
    // NEMPG equal to the key; only the allocation and the link code vary.
    void empenho(int pk, int ficha, const QString &vincodigo)
    {
        banco->exec(u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO)"
                    " VALUES (?, ?, ?, 1, '2013-03-01', 10, '001', ?)"_s,
                    {pk, pk, ficha, vincodigo});
    }
    // Adds a revenue allocation on link group 001; empresa may be a typed null QVariant so that
    // the row has no entity.
    void receita(int ficha, const QVariant &empresa, const QString &vincodigo)
    {
        banco->exec(u"INSERT INTO RECDIS (FICHA, EMPRESA, VINGRUPO, VINCODIGO) VALUES (?, ?, '001', ?)"_s,
                    {ficha, empresa, vincodigo});
    }

    // Two covenants on one link, a link of two characters (CHAR padding), a covenant without link,
    // one of April; commitments out of key order, of another allocation missing, of an allocation
    // without entity, and without link.
    void vinculosDificeis()
    {
        // Builds on convenios(), so every case there still holds and the counts in the tests using
        // this add to those.
        convenios();
        // Covenant 20 shares link 001/010 with 7 and gets the same lines. Covenant 21's
        // two-character link must still match commitments 29 and 30, stored with and without a
        // trailing space. Commitment 28 points at allocation 99, which does not exist. Commitment
        // 27 uses allocation 13, which has no entity. Keys 26 to 30 are inserted in descending
        // order so that line order can depend on the ORDER BY only.
        banco->execAll({
            u"INSERT INTO CADCONV (CONVENIO, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, VINCODIGO) VALUES (20, '20/2013', 2, '2013-03-15', 5, '001', '010')"_s,
            u"INSERT INTO CADCONV (CONVENIO, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, VINCODIGO) VALUES (21, '21/2013', 1, '2013-03-02', 6, '01', '04')"_s,
            u"INSERT INTO CADCONV (CONVENIO, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, VINCODIGO) VALUES (22, '22/2013', 1, '2013-03-03', 7, NULL, NULL)"_s,
            u"INSERT INTO CADCONV (CONVENIO, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, VINCODIGO) VALUES (23, '23/2013', 1, '2013-04-01', 8, '001', '010')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEC, FONCODIGO)"
            " VALUES (13, NULL, '2', '01', '020102', '08', '244', '0013', '2002', '3.3.90.39', '300')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (30, 30, 13, 1, '2013-03-01', 1, '01 ', '04 ')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (29, 29, 11, 1, '2013-03-01', 1, '01', '04')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (28, 28, 99, 1, '2013-03-01', 1, '001', '010')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (27, 27, 13, 1, '2013-03-01', 1, '001', '010')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, VINGRUPO, VINCODIGO) VALUES (26, 26, 10, 1, '2013-03-01', 1, NULL, NULL)"_s,
        });
    }

    // Organ, unit, program, action type, project/activity and expense nature of allocations 10 and 11.
    static QString classificacao10() { return campos({u" 201"_s, u"  45"_s, u"0001"_s, u"2"_s, u"2001"_s, u"  335041"_s}); }
    static QString classificacao11() { return campos({u" 201"_s, u"0201"_s, u"0012"_s, u"3"_s, u"0001"_s, u"33903999"_s}); }
};

TEST_F(Convenios, ConvenioUmaLinhaPorEmpenhoDoVinculo)
{
    // Only these covenant rows exist here, so the five expected lines are covenant 7's four and
    // covenant 8's one.
    convenios();
    executaSomente({u"CONVENIO.TXT"_s}, {GERA_CONVENIO});
    QStringList l = linhas(u"Convenio.txt"_s);
    l.sort();
    // The file order is not checked: the lines are sorted first, and the assertions below rely on
    // that sorted order.
    ASSERT_EQ(l.size(), 5);

    // Traced from covenant 7: 'CV-12/2013' loses its hyphen and slash, dates become DDMMYYYY
    // (2013-03-15 gives 15032013), 'Lei 1.234/2012' keeps its points but not its slash, and
    // 250000.75 is written in cents, zero-padded to sixteen digits.
    const QString c7 = campos({u"0123"_s, u"CV122013"_s.leftJustified(16), bl(16),
                               u"APOIO AO PROGRAMASAUDE DA FAMILIA"_s.leftJustified(60), bl(50), u"15032013"_s,
                               u"14032014"_s, u"LEI 1.2342012"_s.leftJustified(26), bl(8), bl(50), u"20032013"_s,
                               u"0000000025000075"_s, u"1 "_s, bl(30), u"201303"_s, u"15032013"_s});
    // Funding source of the allocation, then the year: the first two digits of 2013.
    const QString fim10 = campos({u" 100"_s, u"20"_s, u"04"_s, u" 122"_s, u" "_s});
    // Allocation 11 gives funding source " 201", function "10" and subfunction " 301". Its funding
    // source is the allocation's, even though covenant 7 itself has FONCODIGO 120.
    const QString fim11 = campos({u" 201"_s, u"20"_s, u"10"_s, u" 301"_s, u" "_s});
    // Covenant 8 has no texts, due date, law or publication date, so each becomes spaces of its
    // own width; 0.125 rounds up to 0000000000000013.
    const QString c8 = campos({u"0123"_s, u"82013"_s.leftJustified(16), bl(16), bl(60), bl(50), u"31032013"_s, bl(8),
                               bl(26), bl(8), bl(50), bl(8), u"0000000000000013"_s, u"1 "_s, bl(30), u"201303"_s,
                               u"31032013"_s, classificacao10(), fim10});
    // After the common "0123", covenant 8's "82013" sorts before "CV122013" because '8' precedes
    // 'C', so its line comes first.
    EXPECT_EQ(l[0], c8);
    // Three commitments on one allocation: three identical lines.
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(l[i], c7 + classificacao10() + fim10) << i;
    // Allocation 11's line sorts last because its unit "0201" follows allocation 10's "  45" at
    // the first character, where a space precedes '0'.
    EXPECT_EQ(l[4], c7 + classificacao11() + fim11);
    // Every line is fixed-width, so one length check covers all five.
    EXPECT_EQ(l[0].size(), 354);
    // In these tests estado "1" goes with a file written without logged errors, "2" with logged
    // errors, and "3" with no file left on disk.
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
    EXPECT_TRUE(g->log().erros().isEmpty());
}

// The commitments of the link were first joined outer (and read once per covenant); the allocation
// joined inner after them drops a covenant without commitment all the same, so the inner join now
// written gives the same bytes. The first statement is kept here as it was, with the order added.
TEST_F(Convenios, ConvenioJuncaoInternaDosEmpenhosDaOsMesmosBytesQueAExterna)
{
    // Expected line count traced: covenant 7 gets commitments 1 to 4 and 27, since allocation 13
    // has no entity and still passes the entity filter; 8 gets 6; 20 repeats 7's five; 21 gets 29
    // and 30. Covenant 22 has no link, 23 is dated April and 9 February; 11 has no commitment, so
    // the inner join on DESDIS drops it even after the outer join.
    vinculosDificeis();
    QByteArray antes, agora;
    // The replacement statement reuses the writer's own parameters, so its three placeholders must
    // take them in the same order: entity, first day, last day.
    g->trocaConsulta = [](const Sql &s) {
        return Sql{u"SELECT   D.EMPRESA,   A.NUMCONV,   A.ESPECIF,   A.DATA,   A.DTVENC,   A.LEGISLACAONUM,   A.VALOR,"
                   "   A.DTPUB,   EXTRACT(YEAR FROM A.DATA) AS ANO,   EXTRACT(MONTH FROM A.DATA) AS MES,"
                   "   (D.PODER||D.ORGAO) AS ORGAO,   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
                   "   D.PROGRAMA,   D.PROJATIV,   D.CATEC,   D.FONCODIGO,   D.FUNCAO,   D.SUBFUNCAO "
                   "FROM   CADCONV A   INNER JOIN DESFOR B      ON B.CODIF    = A.CODIF"
                   "   LEFT  JOIN DESPES C      ON C.VINGRUPO = A.VINGRUPO AND C.VINCODIGO = A.VINCODIGO"
                   "   INNER JOIN DESDIS D      ON D.FICHA    = C.FICHA   INNER JOIN TABUNIDADE U  ON U.CODLO    = D.CODLO "
                   "WHERE   (D.EMPRESA = ? OR D.EMPRESA IS NULL)   AND (A.DATA >= ? AND A.DATA <= ?) "
                   "ORDER BY A.CONVENIO, C.PKEMP"_s,
                   s.params};
    };
    executaSomente({u"CONVENIO.TXT"_s}, {GERA_CONVENIO});
    antes = leArquivo(caminhoSaida(u"Convenio.txt"_s));
    // Clearing the hook makes the second run use the writer's own statement against the same data,
    // so any difference in bytes comes from the statement alone.
    g->trocaConsulta = nullptr;
    executaSomente({u"CONVENIO.TXT"_s}, {GERA_CONVENIO});
    agora = leArquivo(caminhoSaida(u"Convenio.txt"_s));
    // 7: four of its link's commitments (one of another entity), and 27 of the allocation without
    // entity; 8; 20 the same five as 7; 21 both padded links.
    EXPECT_EQ(antes.count('\n'), 5 + 1 + 5 + 2);
    // The comparison is on raw bytes, so line order, padding and line endings must all match, not
    // just the set of lines.
    EXPECT_EQ(agora, antes);
}

// The amendments' first statement joined every commitment of the link to its allocation before the
// lines were made distinct; each allocation of a link is now taken once before the joins. The lines
// are distinct classifications, sorted by the distinct itself, so the bytes are the same.
TEST_F(Convenios, AditamentoDaOsMesmosBytesQueAPrimeiraInstrucao)
{
    // The amendments below are dated on the first and last days of March, in April and in
    // February, so the date range is tested at both ends.
    vinculosDificeis();
    // Project/activity 2002 is needed because the statement joins TABPROJATIV inner; without it
    // allocation 13 would drop out and the count would no longer be three lines per amendment on
    // link 001/010. T4 is on covenant 22, which has no link, so it gives no line.
    banco->execAll({
        u"INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2002', 'OUTRA')"_s,
        u"INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, VALOR) VALUES (7, 'T1', 'Primeiro dia', '2013-03-01', 10)"_s,
        u"INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, VALOR) VALUES (20, 'T2', '2013-03-31', 0)"_s,
        u"INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, VALOR) VALUES (21, 'T3', '2013-03-15', 3)"_s,
        u"INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, VALOR) VALUES (22, 'T4', '2013-03-15', 4)"_s,
        u"INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, VALOR) VALUES (8, 'T5', '2013-04-01', 5)"_s,
        u"INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, VALOR) VALUES (9, 'T6', '2013-02-28', 6)"_s,
    });
    // DISTINCT is what folds the three commitments on allocation 10 into one line per amendment;
    // without it T1 alone would give five lines.
    g->trocaConsulta = [](const Sql &s) {
        return Sql{u"SELECT DISTINCT   DD.EMPRESA,   AD.CONVENIO,   AD.TERMO,   AD.DESCRICAO,   AD.DTLAN,   AD.DATAENCERRAMENTO,"
                   "   CO.LEGISLACAONUM,   CO.DTPUB,   AD.VALOR,   (DD.PODER||DD.ORGAO) AS ORGAO,"
                   "   COALESCE(TU.CODAUDESP, SUBSTRING(TU.CODLO FROM 1 FOR 4)) AS UNIDADE,   DD.PROGRAMA,   TP.PROJATIV,"
                   "   CO.FONCODIGO,   DD.FUNCAO,   DD.CATEC,   DD.SUBFUNCAO,   EXTRACT(YEAR FROM AD.DTLAN) AS ANO,"
                   "   EXTRACT(MONTH FROM AD.DTLAN) AS MES "
                   "FROM   CADCONVADITAMENTO AD   INNER JOIN CADCONV CO     ON CO.CONVENIO = AD.CONVENIO"
                   "   INNER JOIN DESPES DP      ON DP.VINGRUPO = CO.VINGRUPO AND DP.VINCODIGO = CO.VINCODIGO"
                   "   INNER JOIN DESDIS DD      ON DD.FICHA    = DP.FICHA   INNER JOIN TABUNIDADE TU  ON TU.CODLO    = DD.CODLO"
                   "   INNER JOIN TABPROJATIV TP ON TP.PROJATIV = DD.PROJATIV "
                   "WHERE   (DD.EMPRESA = ? OR DD.EMPRESA IS NULL)   AND AD.DTLAN >= ? AND AD.DTLAN <= ?"_s,
                   s.params};
    };
    executaSomente({u"ADCONV.TXT"_s}, {GERA_ADCONV});
    const QByteArray antes = leArquivo(caminhoSaida(u"AdConv.txt"_s));
    g->trocaConsulta = nullptr;
    executaSomente({u"ADCONV.TXT"_s}, {GERA_ADCONV});
    // T1: allocations 10, 11 and 13 of link 001/010; T2 the same three; T3: 13 and 11 (padded link).
    EXPECT_EQ(antes.count('\n'), 3 + 3 + 2);
    EXPECT_EQ(leArquivo(caminhoSaida(u"AdConv.txt"_s)), antes);
}

TEST_F(Convenios, ParticipanteUmaLinhaPorDotacaoDeReceitaDaEntidade)
{
    // Revenue lines come from RECDIS rows on the covenant's link, unlike CONVENIO.TXT, which reads
    // commitments.
    convenios();
    receita(100, 1, u"010"_s);
    receita(101, 1, u"010"_s);
    // A typed null QVariant is bound as SQL NULL, leaving EMPRESA empty. Such a revenue row is not
    // taken, whereas a commitment's allocation with no entity is taken in CONVENIO.TXT.
    receita(102, QVariant(QMetaType::fromType<int>()), u"020"_s);  // no entity: not taken
    receita(103, 2, u"020"_s);
    receita(104, 1, u"030"_s);  // February covenant
    receita(105, 1, u"050"_s);
    executaSomente({u"PARTCONV.TXT"_s}, {GERA_PARTCONV});
    QStringList l = linhas(u"PartConv.txt"_s);
    l.sort();
    // Covenant 7 gets revenue rows 100 and 101, covenant 11 gets row 105, and covenant 8's only
    // entity-1 candidate is the null-entity row, so three lines result.
    ASSERT_EQ(l.size(), 3);
    // Text cleaning only: the slash and hyphen go, the points stay, cut to 14.
    const QString c11 = campos({u"112013"_s.leftJustified(16), u"0123"_s, u"1"_s, u"111.444.77735 "_s,
                                u"JOSE DA SILVA"_s.leftJustified(50), u"0000000000100000"_s, bl(112), u"201303"_s,
                                bl(40), u"05032013"_s, bl(8)});
    const QString c7 = campos({u"CV122013"_s.leftJustified(16), u"0123"_s, u"2"_s, u"11.222.3330001"_s,
                               u"ASSOCIACAO BENEFICENTE SAO JOSE"_s.leftJustified(50), u"0000000025000075"_s, bl(112),
                               u"201303"_s, u"SAUDE DA FAMILIA"_s.leftJustified(40), u"15032013"_s, u"14032014"_s});
    // Covenant 11's "112013" sorts before "CV122013". It has no NOME or DTVENC, so those fields
    // are blank.
    EXPECT_EQ(l[0], c11);
    EXPECT_EQ(l[1], c7);
    EXPECT_EQ(l[2], c7);
    // The PARTCONV.TXT record is 275 characters wide.
    EXPECT_EQ(l[0].size(), 275);
}

TEST_F(Convenios, AditamentoComEncerramentoNoAnoDoExercicio)
{
    // T0 is dated February and drops out. Covenant 11's T1 finds no commitment on link 050, so it
    // also gives no line, leaving T-1/2013 on two allocations and T2 on one.
    convenios();
    banco->execAll({
        // Closes in July 2012: written with the exercise year, 2013.
        u"INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR)"
        " VALUES (7, 'T-1/2013', 'Acréscimo de \"metas\" - segundo termo', '2013-03-20', '2012-07-15', 1234.56)"_s,
        u"INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, VALOR) VALUES (8, 'T2', '2013-03-31', 0)"_s,
        u"INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, VALOR) VALUES (7, 'T0', '2013-02-01', 5)"_s,
        u"INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, VALOR) VALUES (11, 'T1', '2013-03-10', 5)"_s,
    });
    executaSomente({u"ADCONV.TXT"_s}, {GERA_ADCONV});
    QStringList l = linhas(u"AdConv.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), 3);
    // 'T-1/2013' becomes "T12013". In the description the quotes go and the hyphen goes, and the
    // spaces that were around it end as a single space. 1234.56 becomes 123456 cents.
    const QString t1 = campos({u"0123"_s, u"7"_s.leftJustified(16), u"T12013"_s.leftJustified(16), bl(16),
                               u"ACRESCIMO DE METAS SEGUNDO TERMO"_s.leftJustified(300), bl(50), u"20032013"_s,
                               u"15072013"_s, u"LEI 1.2342012"_s.leftJustified(100), bl(8), bl(50), u"20032013"_s,
                               u"0000000000123456"_s, u"1 "_s, bl(30), u"201303"_s, u"20032013"_s, bl(120)});
    // Here the funding source " 120" is covenant 7's own FONCODIGO, unlike CONVENIO.TXT, and the
    // year is written in full as "2013".
    EXPECT_EQ(l[0], t1 + classificacao10() + campos({u" 120"_s, u"2013"_s, u"04"_s, u" 122"_s}));
    EXPECT_EQ(l[1], t1 + classificacao11() + campos({u" 120"_s, u"2013"_s, u"10"_s, u" 301"_s}));
    // Covenant 8 has no FONCODIGO, so the funding source is four spaces. Its empty closing date is
    // still written as spaces followed by the exercise year, "    2013".
    EXPECT_EQ(l[2], campos({u"0123"_s, u"8"_s.leftJustified(16), u"T2"_s.leftJustified(16), bl(16), bl(300), bl(50),
                            u"31032013"_s, u"    2013"_s, bl(100), bl(8), bl(50), bl(8), u"0000000000000000"_s, u"1 "_s,
                            bl(30), u"201303"_s, u"31032013"_s, bl(120), classificacao10(), bl(4), u"2013"_s,
                            u"04"_s, u" 122"_s}));
    // The ADCONV.TXT record is 805 characters wide.
    EXPECT_EQ(l[0].size(), 805);
}

TEST_F(Convenios, ValorNuloParaAExecucao)
{
    // Covenant 12 is in March with no value. Covenant 13 is dated January, so it is outside
    // CONVENIO.TXT, but its March amendment has no value and still reaches ADCONV.TXT.
    banco->execAll({
        u"INSERT INTO CADCONV (CONVENIO, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, VINCODIGO) VALUES (12, 'CV-SEM-VALOR', 1, '2013-03-05', NULL, '001', '060')"_s,
        u"INSERT INTO CADCONV (CONVENIO, NUMCONV, CODIF, DATA, VALOR, VINGRUPO, VINCODIGO) VALUES (13, 'CV13', 1, '2013-01-05', 10, '001', '070')"_s,
        u"INSERT INTO CADCONVADITAMENTO (CONVENIO, TERMO, DTLAN, VALOR) VALUES (13, 'T-SEM-VALOR', '2013-03-10', NULL)"_s,
    });
    // Each null-value row needs a commitment on its link to be read by CONVENIO.TXT and
    // ADCONV.TXT, and covenant 12 needs a revenue row for PARTCONV.TXT.
    empenho(1, 10, u"060"_s);
    empenho(2, 10, u"070"_s);
    receita(100, 1, u"060"_s);
    // Each case names the file to request, the writer to run, and the text that the error message
    // must contain, so the user can find the record with no value.
    const struct {
        const char *arquivo;
        Escritor escritor;
        const char *chave;
    } casos[] = {{"CONVENIO.TXT", GERA_CONVENIO, "CV-SEM-VALOR"},
                 {"PARTCONV.TXT", GERA_PARTCONV, "CV-SEM-VALOR"},
                 {"ADCONV.TXT", GERA_ADCONV, "T-SEM-VALOR"}};
    // Each writer runs on its own, so one that throws cannot hide another that does not; if it
    // returns normally, ADD_FAILURE records it.
    for (const auto &c : casos) {
        try {
            executaSomente({QString::fromLatin1(c.arquivo)}, {c.escritor});
            ADD_FAILURE() << c.arquivo << ": a null value must stop the run";
        } catch (const SigfisError &e) {
            EXPECT_TRUE(e.message().contains(QString::fromLatin1(c.chave))) << e.message().toStdString();
        }
    }
}

// Adds cost centres, goods and biddings for CONVLICT.TXT on top of the covenant data. Bidding 1
// closes on March 10 and is published, 2 closes on March 31 unpublished, 3 has no adjudication
// date, and 4 closes in April.
class Convidados : public Convenios {
protected:
    void SetUp() override
    {
        Convenios::SetUp();
        // Cost centre 3 has neither entity nor destination, so it passes an entity filter that
        // allows NULL but never a destination filter. Cost centre 4 belongs to entity 2 with
        // destination 001.
        banco->execAll({
            u"INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, DESTINO) VALUES (1, 1, '001')"_s,
            u"INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, DESTINO) VALUES (2, 1, '002')"_s,
            u"INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, DESTINO) VALUES (3, NULL, NULL)"_s,
            u"INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, DESTINO) VALUES (4, 2, '001')"_s,
            u"INSERT INTO CADEST (CADPRO, DISC1) VALUES ('001.001.001', 'PAPEL')"_s,
            u"INSERT INTO CADEST (CADPRO, DISC1) VALUES ('001.001.002', 'CANETA')"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, DATAE, DTPUB, DTENC, DTADJ) VALUES (1, '0010/2013', '2013-02-20 10:00:00', '2013-02-25', '2013-03-10', '2013-03-12')"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, DATAE, DTPUB, DTENC, DTADJ) VALUES (2, '0011/2013', '2013-03-01 09:00:00', NULL, '2013-03-31', '2013-03-31')"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, DATAE, DTPUB, DTENC, DTADJ) VALUES (3, '0012/2013', '2013-03-01 09:00:00', NULL, '2013-03-15', NULL)"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, DATAE, DTPUB, DTENC, DTADJ) VALUES (4, '0013/2013', '2013-03-01 09:00:00', NULL, '2013-04-01', '2013-04-02')"_s,
        });
        item(1, u"001.001.001"_s, 2, 1, 10);
        item(1, u"001.001.002"_s, 2, 1, 10);  // same supplier, same bidding: one line
        // A null allocation still gives a line, because the allocation is joined outer.
        item(1, u"001.001.001"_s, 4, 2, QVariant(QMetaType::fromType<int>()));
        item(2, u"001.001.001"_s, 4, 3, 10);   // same invalid supplier, other bidding: logged once
        item(2, u"001.001.002"_s, 3, 1, 10);   // no document
        item(2, u"001.001.001"_s, 1, 4, 12);   // the chamber's cost centre
        item(3, u"001.001.001"_s, 1, 1, 10);   // not adjudicated
        item(4, u"001.001.001"_s, 1, 1, 10);   // closed in April
    }
    // Inserts one bid item; ficha may be a typed null so that the item has no allocation.
    void item(int numlic, const QString &cadpro, int codif, int ccusto, const QVariant &ficha)
    {
        banco->exec(u"INSERT INTO CADPRO (NUMLIC, CADPRO, CODIF, CODCCUSTO, FICHA) VALUES (?, ?, ?, ?, ?)"_s,
                    {numlic, cadpro, codif, ccusto, ficha});
    }
    // Builds an expected CONVLICT.TXT line with the process padded to 36 columns; the document is
    // passed already padded to fourteen.
    static QString linha(const QString &proc, const QString &tipo, const QString &doc, const QString &nome,
                         const QString &pub, const QString &comp)
    {
        return campos({proc.leftJustified(36), u"0123"_s, tipo, doc, nome.leftJustified(50), pub, comp});
    }
};

TEST_F(Convidados, FornecedoresDasLicitacoesEncerradasComDocumentoVerificado)
{
    // A filter left by an earlier file is not applied: the claim clears it.
    g->st.FiltroDestino = {u"  AND c.destino = ? "_s, {u"999"_s}};
    executaSomente({u"CONVLICT.TXT"_s}, {GERA_CONVLICT});
    const QStringList l = linhas(u"ConvLict.txt"_s);
    // Entity 1 gets bidding 1's suppliers 2 and 4, and bidding 2's suppliers 3 and 4; supplier 1
    // on bidding 2 uses entity 2's cost centre 4, so it is excluded.
    ASSERT_EQ(l.size(), 4);
    // Unlike PARTCONV.TXT, the document here keeps digits only: '111.444.777-35' becomes
    // "11144477735", padded to fourteen.
    EXPECT_EQ(l[0], linha(u"0010/2013"_s, u"1"_s, u"11144477735   "_s, u"JOSE DA SILVA"_s, u"25022013"_s, u"201302"_s));
    EXPECT_EQ(l[1], linha(u"0010/2013"_s, u"2"_s, u"11222333000100"_s, u"DOCUMENTO ERRADO"_s, u"25022013"_s, u"201302"_s));
    // Bidding 2 has no DTPUB, so its publication field is eight spaces. Lines come in file order
    // by process and then supplier code, with no sort.
    EXPECT_EQ(l[2], linha(u"0011/2013"_s, u"1"_s, bl(14), u"SEM DOCUMENTO"_s, bl(8), u"201303"_s));
    EXPECT_EQ(l[3], linha(u"0011/2013"_s, u"2"_s, u"11222333000100"_s, u"DOCUMENTO ERRADO"_s, bl(8), u"201303"_s));
    EXPECT_EQ(l[0].size(), 119);
    EXPECT_FALSE(g->sqlLog().last().contains(u"destino"_s, Qt::CaseInsensitive));

    const auto &erros = g->log().erros();
    // Supplier 4 appears on both biddings but gives one error, logged before supplier 3's because
    // bidding 1 comes first.
    ASSERT_EQ(erros.size(), 2);
    const QStringList ids = {u"4"_s, u"3"_s};
    // Both errors must agree in every field except the supplier code, which appears in both ID and
    // ERRO.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(erros[i].SEQ, 19);
        EXPECT_EQ(erros[i].STATUS, u"E"_s);
        EXPECT_EQ(erros[i].TIPO, u"ConvLict.txt"_s);
        EXPECT_EQ(erros[i].ID, ids[i]);
        EXPECT_EQ(erros[i].ERRO, u"CPF/CNPJ INVALIDO (COD. "_s + ids[i] + u")"_s);
        EXPECT_EQ(erros[i].SOLUCAO, kSolucao);
    }
    // Logged errors still leave the file written, but mark it with estado "2" and status "COM
    // ERROS!".
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
    EXPECT_EQ(g->arquivos().last().status, u"COM ERROS!"_s);
}

// The month's biddings now lead the statement whatever the engine would choose; the first statement is
// kept here as it was written, for entity 1 and for a destination of entity 2.
TEST_F(Convidados, LicitacoesDoMesNaFrenteDaoOsMesmosBytesQueAPrimeiraInstrucao)
{
    // Entity 1 runs without a destination, and entity 2 runs with destination 001.
    for (const auto &[entidade, destino] : {std::pair{u"1"_s, u""_s}, std::pair{u"2"_s, u"001"_s}}) {
        g->entradas.edEmpresa = entidade;
        g->entradas.edDestino = destino;
        // The replacement statement gets a destination clause only when a destination is set; its
        // placeholder sits between the entity and the dates, matching the order of the writer's
        // parameters.
        const QString filtro = entidade == u"1" ? QString() : u"  AND c.destino = ? "_s;
        // The lambda captures filtro by reference, which is safe because it runs inside the same
        // iteration, before filtro goes out of scope.
        g->trocaConsulta = [&](const Sql &s) {
            return Sql{u"SELECT DISTINCT   CADLIC.PROCLIC AS NUMLIC,   DESFOR.INSMF,   DESFOR.NOME,   CADLIC.DTPUB,"
                       "   DESDIS.EMPRESA,   EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO,   EXTRACT(MONTH FROM CADLIC.DATAE) AS MES,"
                       "   DESFOR.CODIF "
                       "FROM   CADPRO   INNER JOIN CADEST ON CADPRO.CADPRO = CADEST.CADPRO"
                       "   INNER JOIN DESFOR ON DESFOR.CODIF  = CADPRO.CODIF   INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC"
                       "   LEFT  JOIN DESDIS ON DESDIS.FICHA  = CADPRO.FICHA"
                       "   INNER JOIN centrocusto C on C.codccusto = CADPRO.codccusto "
                       "WHERE   (C.EMPRESA = ? OR C.EMPRESA IS NULL) "_s
                           + filtro
                           + u"  AND (CADLIC.DTADJ IS NOT NULL)   AND (CADLIC.DTENC >= ? AND CADLIC.DTENC <= ?) "
                             "ORDER BY CADLIC.PROCLIC, DESFOR.CODIF"_s,
                       s.params};
        };
        executaSomente({u"CONVLICT.TXT"_s}, {GERA_CONVLICT});
        const QByteArray antes = leArquivo(caminhoSaida(u"ConvLict.txt"_s));
        g->trocaConsulta = nullptr;
        executaSomente({u"CONVLICT.TXT"_s}, {GERA_CONVLICT});
        // Entity 1: four lines; entity 2, destination 001: the chamber's bid line only (the cost centre
        // without entity has no destination).
        EXPECT_EQ(antes.count('\n'), entidade == u"1" ? 4 : 1) << entidade.toStdString();
        EXPECT_EQ(leArquivo(caminhoSaida(u"ConvLict.txt"_s)), antes) << entidade.toStdString();
    }
}

TEST_F(Convidados, OutraEntidadeSoComCentrosDeCustoDoDestinoENaoVazaParaOProximoArquivo)
{
    // Covenant data is loaded so that CONVENIO.TXT, run second, has rows to read and would show a
    // leaked destination filter in its SQL.
    convenios();
    g->entradas.edEmpresa = u"2"_s;
    g->entradas.edDestino = u"001"_s;
    executaSomente({u"CONVLICT.TXT"_s, u"CONVENIO.TXT"_s}, {GERA_CONVLICT, GERA_CONVENIO});
    const QStringList l = linhas(u"ConvLict.txt"_s);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0], linha(u"0011/2013"_s, u"2"_s, u"11222333000181"_s, u"ASSOCIACAO BENEFICENTE SAO JOSE"_s, bl(8),
                          u"201303"_s));
    EXPECT_TRUE(g->log().erros().isEmpty());
    // One statement is logged per file: the first carries the destination clause, and the second
    // must not, showing that the filter is cleared between files.
    ASSERT_EQ(g->sqlLog().size(), 2);
    EXPECT_TRUE(g->sqlLog()[0].contains(u"c.destino = ?"_s));
    EXPECT_FALSE(g->sqlLog()[1].contains(u"destino"_s, Qt::CaseInsensitive));
    EXPECT_TRUE(g->st.FiltroDestino.text.isEmpty());
    EXPECT_TRUE(g->st.FiltroDestino.params.isEmpty());

    // A destination with no cost centre of the bidding: nothing, even the "1 OR NULL" ones.
    g->entradas.edDestino = u"002"_s;
    // Entity 2 has no cost centre with destination 002, and cost centre 3 has no destination, so
    // nothing matches.
    executaSomente({u"CONVLICT.TXT"_s}, {GERA_CONVLICT});
    // The file written by the first run is no longer there after a run with no lines.
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"ConvLict.txt"_s)));
    EXPECT_EQ(g->arquivos().last().estado, u"3"_s);
}

TEST_F(Convenios, MesSemConvenioETermosDeParceriaFicamSemRegistros)
{
    const QStringList escolhidos = {u"CONVENIO.TXT"_s, u"PARTCONV.TXT"_s, u"ADCONV.TXT"_s, u"CONVLICT.TXT"_s,
                                    u"TERMOPARC.TXT"_s, u"PRORROGPARC.TXT"_s};
    // No covenant, amendment or bid rows exist here, so every file in the run is empty.
    executaSomente(escolhidos, {GERA_CONVENIO, GERA_PARTCONV, GERA_ADCONV, GERA_CONVLICT, GERA_TERMOPARC,
                                GERA_PRORROGPARC});
    const QStringList nomes = {u"Convenio.txt"_s, u"PartConv.txt"_s, u"AdConv.txt"_s, u"ConvLict.txt"_s,
                               u"Termoparc.txt"_s, u"Prorrogparc.txt"_s};
    ASSERT_EQ(g->arquivos().size(), nomes.size());
    for (int i = 0; i < nomes.size(); ++i) {
        // The list keeps the order in which the files were requested, and each one ends with
        // estado "3" and no file on disk.
        EXPECT_EQ(g->arquivos()[i].arquivo, nomes[i]);
        EXPECT_EQ(g->arquivos()[i].estado, u"3"_s);
        EXPECT_FALSE(QFile::exists(caminhoSaida(nomes[i])));
    }
    // The two partnership-term files read nothing.
    EXPECT_EQ(g->sqlLog().size(), 4);
}
