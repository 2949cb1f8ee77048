// CONTRATO.TXT and ADCONT.TXT against records written out by hand from the 719- and 460-character
// layouts, and the contract registers that are only ever reported without records.
#include "common/sigfis_error.h"
#include "generation_fixture.h"
#include "casos_de_valor.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Returns a run of n blanks, used for text and date fields the writer leaves empty, such as
// bl(400) for an absent object.
QString bl(int n) { return QString(n, u' '); }

// Observer that keeps every (pos, max) pair the generator reports, in call order, so a test can
// check the progress sequence after the run.
class ProgressoGravado : public GeracaoObserver {
public:
    void progressoArquivo(int pos, int max) override { chamadas.append({pos, max}); }
    QList<QPair<int, int>> chamadas;
};

} // namespace

class Contratos : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        // Two units: one with CODAUDESP 45 and one with none, so the unit field shows both the
        // code (as "  45") and the fallback to the first four CODLO characters ("0201").
        // Allocations 10 and 11 belong to entity 1 in different units, 12 to entity 2 and 13 to no
        // entity. The two suppliers carry punctuation and accents to exercise cleaning.
        banco->execAll({
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '01', '01', '020101', 'GABINETE', 45)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '01', '02', '020102', 'SEM CODIGO', NULL)"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2001', 'MANUTENCAO')"_s,
            u"INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('0001', 'OPERACAO ESPECIAL')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ELEMENTO, CATEC, FONCODIGO)"
            " VALUES (10, 1, '2', '01', '020101', '04', '122', '0001', '2001', '3.3.90.39', '339039990105', '100')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ELEMENTO, CATEC, FONCODIGO)"
            " VALUES (11, 1, '2', '01', '020102', '10', '301', '0012', '0001', '44905200', '4.4.90.52', '201')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ELEMENTO, CATEC, FONCODIGO)"
            " VALUES (12, 2, '2', '01', '020101', '04', '122', '0001', '2001', '33903900', '33903900', '100')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ELEMENTO, CATEC, FONCODIGO)"
            " VALUES (13, NULL, '2', '01', '020101', '04', '122', '0001', '2001', '33903900', '33903900', '100')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Construtora Açaí Ltda', '11.222.333/0001-81')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'José da Silva', '111.444.777-35')"_s,
        });
        abre();
    }

    // A contract of the entity starting in the month, with the given kind code and value.
    void contrato(const QString &codigo, const QString &vigeni, const QString &tipoco = u"NULL"_s,
                  const QString &empresa = u"1"_s, const QString &valcon = u"1000"_s)
    {
        // The entity, value and kind are spliced in unquoted, so callers pass SQL literals such as
        // "'1'" or "NULL". The supplier is always CODIF 2, the CPF one.
        banco->exec(u"INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VIGENI, VALCON, TIPOCO) VALUES ('%1', %2, 2, '%3', %4, %5)"_s
                        .arg(codigo, empresa, vigeni, valcon, tipoco));
    }
    void empenho(int pk, int ficha, const QString &contrato)
    {
        // The key is used both as PKEMP and NEMPG, and the commitment date and amount are fixed.
        // Only the allocation and the contract code vary, and those decide which classifications a
        // contract gets.
        banco->exec(u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, CONTRATO) VALUES (?, ?, ?, 1, '2013-03-01', 10, ?)"_s,
                    {pk, pk, ficha, contrato});
    }
    void aditamento(const QString &contrato, const QString &termo, const QString &dtlan,
                    const QString &descricao = u"NULL"_s, const QString &encerramento = u"NULL"_s,
                    const QString &valor = u"NULL"_s)
    {
        // Contract, term and launch date are quoted here. Description, closing date and value are
        // SQL literals from the caller, so the defaults store NULL.
        banco->exec(u"INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR)"
                    " VALUES ('%1', '%2', %3, '%4', %5, %6)"_s.arg(contrato, termo, descricao, dtlan, encerramento, valor));
    }
    // Two contracts of the month: C001 (CNPJ supplier, all fields, commitments on two allocations of
    // different units) and C002 (CPF supplier, empty texts and dates, two commitments on one allocation).
    void doisContratos()
    {
        // The object 'Reforma da "Escola" - Centro' comes out as "REFORMA DA ESCOLA CENTRO":
        // quotes and dash are dropped and the doubled blank collapses. '0015/2013' becomes
        // "00152013", and 'Lei 8.666/93' later appears as "LEI 8.66693".
        banco->exec(u"INSERT INTO CONTRATOS (CODIGO, EMPRESA, NPROLI, OBJETO, CODIF, DTASSI, VIGENI, VIGENF, VEICPUB, DTPUBL, VALCON, TIPOCO, FLEGAL)"
                    " VALUES ('C001', 1, '0015/2013', 'Reforma da \"Escola\" - Centro', 1, '2013-03-01', '2013-03-05', '2014-03-04',"
                    " 'Diário Oficial', '2013-03-06', 150000.5, '8', 'Lei 8.666/93')"_s);
        // C002 starts on the month's last day, so the period must include it. Its value 2.675 is
        // written with two decimals, rounded up to "0000000000000268".
        banco->exec(u"INSERT INTO CONTRATOS (CODIGO, EMPRESA, CODIF, VIGENI, VALCON, TIPOCO) VALUES ('C002', 1, 2, '2013-03-31', 2.675, '5')"_s);
        empenho(1, 10, u"C001"_s);
        empenho(2, 11, u"C001"_s);
        empenho(3, 10, u"C002"_s);
        empenho(4, 10, u"C002"_s);
    }

    // Builds C001's full 719-character line around a given classification block. The value
    // 150000.5 appears as "0000000015000050", dates as DDMMYYYY, and " 3" is the kind written for
    // TIPOCO '8'.
    QString contratoLinha(const QString &classificacao) const
    {
        return campos({u"0123"_s, u"00152013"_s.leftJustified(36), u"C001"_s.leftJustified(16), u" 1"_s,
                       u"REFORMA DA ESCOLA CENTRO"_s.leftJustified(400), u"2"_s, u"11222333000181"_s,
                       u"CONSTRUTORA ACAI LTDA"_s.leftJustified(50), u"01032013"_s, u"04032014"_s,
                       u"DIARIO OFICIAL"_s.leftJustified(50), u"06032013"_s, u"0000000015000050"_s, u"201303"_s,
                       bl(30), u"05032013"_s, bl(16), classificacao, u"2"_s, u" 3"_s, u"N"_s, u"N"_s});
    }
};

TEST_F(Contratos, ContratoUmaLinhaPorClassificacaoDistinta)
{
    doisContratos();
    contrato(u"C003"_s, u"2013-02-28"_s);  // earlier month
    empenho(5, 10, u"C003"_s);
    contrato(u"C004"_s, u"2013-03-10"_s);  // no commitment: no line
    contrato(u"C005"_s, u"2013-03-10"_s, u"NULL"_s, u"2"_s);  // other entity, other entity's allocation
    empenho(6, 12, u"C005"_s);
    contrato(u"C006"_s, u"2013-04-01"_s);  // next month
    empenho(7, 10, u"C006"_s);
    executaSomente({u"CONTRATO.TXT"_s}, {GERA_CONTRATO});

    // Sorting makes the comparison independent of the order the writer emits lines.
    QStringList l = linhas(u"Contrato.txt"_s);
    l.sort();
    // Three lines: C001 once per distinct allocation (10 and 11). C002 appears only once, although
    // it has two commitments on allocation 10. C003, C004, C005 and C006 are left out.
    ASSERT_EQ(l.size(), 3);
    // organ, unit, program, action type, blank, project, blank, element, source, year, function, subfunction
    // C002 sorts first: its process number is blank.
    EXPECT_EQ(l[1], contratoLinha(campos({u" 201"_s, u"  45"_s, u"0001"_s, u"2"_s, u" "_s, u"2001"_s, u" "_s,
                                           u"  339039"_s, u" 100"_s, u"2013"_s, u"04"_s, u" 122"_s})));
    // Allocation 11 has no CODAUDESP, so the unit falls back to "0201". Its program 0001 gives
    // action type "3", and its already plain element and source are written right-justified.
    EXPECT_EQ(l[2], contratoLinha(campos({u" 201"_s, u"0201"_s, u"0012"_s, u"3"_s, u" "_s, u"0001"_s, u" "_s,
                                           u"44905200"_s, u" 201"_s, u"2013"_s, u"10"_s, u" 301"_s})));
    // With a CPF supplier the document kind is "1" and the eleven digits are left-justified in the
    // 14-character field. Every absent text and date is blank-filled, and TIPOCO '5' gives "17".
    const QString c002 = campos({u"0123"_s, bl(36), u"C002"_s.leftJustified(16), u" 1"_s, bl(400), u"1"_s,
                                 u"11144477735   "_s, u"JOSE DA SILVA"_s.leftJustified(50), bl(8), bl(8), bl(50), bl(8),
                                 u"0000000000000268"_s, u"201303"_s, bl(30), u"31032013"_s, bl(16), u" 201"_s,
                                 u"  45"_s, u"0001"_s, u"2"_s, u" "_s, u"2001"_s, u" "_s, u"  339039"_s, u" 100"_s,
                                 u"2013"_s, u"04"_s, u" 122"_s, u"2"_s, u"17"_s, u"N"_s, u"N"_s});
    EXPECT_EQ(l[0], c002);
    EXPECT_EQ(l[0].size(), 719);
    ASSERT_EQ(g->arquivos().size(), 1);
    // The state for a file written with records is "1", and registros counts the lines.
    EXPECT_EQ(g->arquivos()[0].estado, u"1"_s);
    EXPECT_EQ(g->arquivos()[0].registros, u"3"_s);
    EXPECT_TRUE(g->log().erros().isEmpty());
}

TEST_F(Contratos, TipoDeContratoDoCodigoDeCompras)
{
    // Each case pairs the TIPOCO literal stored with the two characters expected at the line's
    // end. Empty, NULL and unlisted codes such as '01' all fall to "17".
    const struct {
        const char *tipoco;  // SQL literal
        const char *escrito;
    } casos[] = {{"'1'", " 2"}, {"'2'", "14"}, {"'3'", "15"}, {"'4'", " 9"}, {"'5'", "17"}, {"'6'", " 4"},
                 {"'7'", "17"}, {"'8'", " 3"}, {"''", "17"},  {"NULL", "17"}, {"'01'", "17"}};
    int n = 0;
    for (const auto &c : casos) {
        ++n;
        // Zero-padding the code (K01 … K11) keeps the sorted lines in case order, so line i
        // matches casos[i].
        contrato(u"K"_s + QString::number(n).rightJustified(2, u'0'), u"2013-03-15"_s, QString::fromLatin1(c.tipoco));
        empenho(n, 10, u"K"_s + QString::number(n).rightJustified(2, u'0'));
    }
    executaSomente({u"CONTRATO.TXT"_s}, {GERA_CONTRATO});
    QStringList l = linhas(u"Contrato.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), n);
    for (int i = 0; i < n; ++i) {
        // The contract code starts at offset 40: after the 4-character prefix and the 36-character
        // process number.
        EXPECT_EQ(l[i].mid(40, 16).trimmed(), u"K"_s + QString::number(i + 1).rightJustified(2, u'0'));
        // The kind sits at offset 715, the two characters before the last two flags of the
        // 719-character line.
        EXPECT_EQ(l[i].mid(715, 2), QString::fromLatin1(casos[i].escrito)) << "TIPOCO " << casos[i].tipoco;
    }
}

TEST_F(Contratos, ContratoDeOutraEntidadeNuncaEntraPorDotacaoSemEntidade)
{
    // E1 is kept. E2 is dropped even though its allocation has no entity, because the contract's
    // own entity is 2. E3 is kept, which shows that for CONTRATO.TXT the contract's entity decides
    // and not the allocation's.
    contrato(u"E1"_s, u"2013-03-10"_s);                    // the entity's, allocation without entity
    empenho(1, 13, u"E1"_s);
    contrato(u"E2"_s, u"2013-03-10"_s, u"NULL"_s, u"2"_s);  // another entity's, same allocation
    empenho(2, 13, u"E2"_s);
    contrato(u"E3"_s, u"2013-03-10"_s);                    // the entity's, another entity's allocation
    empenho(3, 12, u"E3"_s);
    executaSomente({u"CONTRATO.TXT"_s}, {GERA_CONTRATO});
    QStringList l = linhas(u"Contrato.txt"_s);
    l.sort();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0].mid(40, 16).trimmed(), u"E1"_s);
    EXPECT_EQ(l[1].mid(40, 16).trimmed(), u"E3"_s);
}

TEST_F(Contratos, MesSemContratoApagaOArquivoEFicaSemRegistros)
{
    // A stale file from an earlier run must be removed when the month yields nothing, not left
    // behind with old content.
    QFile antigo(caminhoSaida(u"Contrato.txt"_s));
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    antigo.write("antigo\r\n");
    antigo.close();
    // Both the contract and its amendment fall in February, so the March run finds no row for
    // either file.
    contrato(u"C003"_s, u"2013-02-28"_s);
    empenho(1, 10, u"C003"_s);
    aditamento(u"C003"_s, u"T1"_s, u"2013-02-28"_s);
    executaSomente({u"CONTRATO.TXT"_s, u"ADCONT.TXT"_s}, {GERA_CONTRATO, GERA_ADCONT});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Contrato.txt"_s)));
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"AdCont.txt"_s)));
    ASSERT_EQ(g->arquivos().size(), 2);
    // State "3" is reported for a chosen file that ends with no records, and entries follow the
    // order of choice.
    EXPECT_EQ(g->arquivos()[0].estado, u"3"_s);
    EXPECT_EQ(g->arquivos()[1].estado, u"3"_s);
}

TEST_F(Contratos, ContratoSemValorParaAExecucao)
{
    // VALCON is NULL; the writer raises SigfisError, and its message must name both the contract
    // and the column. If no exception escapes, FAIL marks the test failed.
    contrato(u"C009"_s, u"2013-03-10"_s, u"'1'"_s, u"1"_s, u"NULL"_s);
    empenho(1, 10, u"C009"_s);
    try {
        executaSomente({u"CONTRATO.TXT"_s}, {GERA_CONTRATO});
        FAIL() << "a contract without value must stop the run";
    } catch (const SigfisError &e) {
        EXPECT_TRUE(e.message().contains(u"C009"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"VALCON"_s)) << e.message().toStdString();
    }
}

TEST_F(Contratos, TodasAsLinhasComProgressoDeZeroAoTotal)
{
    ProgressoGravado obs;
    // The fixture's inputs are saved before the generator is replaced by one that reports to obs.
    // They are put back after FormShow, so the new generator runs with the same inputs.
    const EntradasGeracao entradas = g->entradas;
    g = std::make_unique<GeradorSigfis>(*dm, prompter, &obs);
    g->FormShow();
    g->entradas = entradas;
    doisContratos();
    executaSomente({u"CONTRATO.TXT"_s}, {GERA_CONTRATO});
    EXPECT_EQ(linhas(u"Contrato.txt"_s).size(), 3);
    ASSERT_FALSE(obs.chamadas.isEmpty());
    const QList<QPair<int, int>> esperado = {{0, 3}, {1, 3}, {2, 3}, {3, 3}};
    // Only the final four calls are compared, so progress reported before the lines are written
    // does not affect the check. Three lines give 0 through 3 out of 3.
    EXPECT_EQ(obs.chamadas.mid(obs.chamadas.size() - 4), esperado);
}

TEST_F(Contratos, AditamentoUmaLinhaPorCombinacaoDaDotacao)
{
    doisContratos();
    // The query cuts the description to 50 characters before cleaning.
    aditamento(u"C001"_s, u"T-01/2013"_s, u"2013-03-10"_s,
               u"'Prorrogação \"prazo\" - cláusula quinta, doze meses; item 3 e item 4'"_s, u"'2014-03-04'"_s,
               u"5000"_s);
    // With no value the amount field is sixteen zeros, and the description and closing date are
    // blank.
    aditamento(u"C002"_s, u"T02"_s, u"2013-03-31"_s);  // without value, description or closing date
    aditamento(u"C001"_s, u"T00"_s, u"2013-02-15"_s);  // earlier month
    contrato(u"C004"_s, u"2013-03-10"_s);             // no commitment
    aditamento(u"C004"_s, u"T1"_s, u"2013-03-10"_s);
    // Unlike CONTRATO.TXT, an amendment is dropped when its only allocation belongs to another
    // entity. Here C005 is entity 1's contract on entity 2's allocation 12.
    contrato(u"C005"_s, u"2013-03-10"_s);             // the allocation is another entity's
    empenho(6, 12, u"C005"_s);
    aditamento(u"C005"_s, u"T1"_s, u"2013-03-10"_s);
    executaSomente({u"ADCONT.TXT"_s}, {GERA_ADCONT});

    QStringList l = linhas(u"AdCont.txt"_s);
    l.sort();
    // T01 appears once for each of C001's two allocations, and T02 once. T00, C004's and C005's
    // amendments are left out.
    ASSERT_EQ(l.size(), 3);
    // "Prorrogação \"prazo\" - cláusula quinta, doze meses;" are the first 50 characters.
    const QString t01 = campos({u"0123"_s, u"C001"_s.leftJustified(26), u"T012013"_s.leftJustified(16),
                                u"PRORROGACAO PRAZO CLAUSULA QUINTA, DOZE MESES;"_s.leftJustified(50), bl(50),
                                u"10032013"_s, u"04032014"_s, u"DIARIO OFICIAL"_s.leftJustified(50), u"06032013"_s,
                                u"0000000000500000"_s, bl(120), u"201303"_s, u"10032013"_s});
    const QString base = u"LEI 8.66693"_s.leftJustified(50);
    // In this layout the element comes from CATEC's first eight digits ("33903999"), or from the
    // dotted CATEC with dots removed and right-justified ("  449052"). The subfunction is
    // left-justified ("122 "), whereas CONTRATO.TXT right-justifies it (" 122").
    EXPECT_EQ(l[0], t01 + campos({u" 201"_s, u"  45"_s, u"0001"_s, u"2"_s, u"2001"_s, base, u"S"_s, u"2013"_s,
                                  u"00  "_s, u"04"_s, u"33903999"_s, u"122 "_s}));
    EXPECT_EQ(l[1], t01 + campos({u" 201"_s, u"0201"_s, u"0012"_s, u"3"_s, u"0001"_s, base, u"S"_s, u"2013"_s,
                                  u"00  "_s, u"10"_s, u"  449052"_s, u"301 "_s}));
    EXPECT_EQ(l[2], campos({u"0123"_s, u"C002"_s.leftJustified(26), u"T02"_s.leftJustified(16), bl(50), bl(50),
                            u"31032013"_s, bl(8), bl(50), bl(8), u"0000000000000000"_s, bl(120), u"201303"_s,
                            u"31032013"_s, u" 201"_s, u"  45"_s, u"0001"_s, u"2"_s, u"2001"_s, bl(50), u"S"_s,
                            u"2013"_s, u"00  "_s, u"04"_s, u"33903999"_s, u"122 "_s}));
    EXPECT_EQ(l[0].size(), 460);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
    EXPECT_TRUE(g->log().erros().isEmpty());
}

TEST_F(Contratos, RegistrosSemFonteFicamSemRegistrosOuNuncaSaoEscolhidos)
{
    // CERTCONT, CERTADITIVO and CONTRATAMDO: chosen, reported without records, no file left.
    for (const QString &f : {u"CertCont.txt"_s, u"CertAditivo.txt"_s, u"Contratamdo.txt"_s}) {
        // Each file is created empty first, so the test proves the run removes them.
        QFile antigo(caminhoSaida(f));
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.close();
    }
    // TERMOCONT is not in the choice list: it can never be chosen.
    EXPECT_EQ(g->entradas.CheckTXT.escolheSomente({u"CERTCONT.TXT"_s, u"CERTADITIVO.TXT"_s, u"CONTRATAMDO.TXT"_s,
                                                   u"TERMOCONT.TXT"_s}),
              QStringList{u"TERMOCONT.TXT"_s});
    executaSomente({u"CERTCONT.TXT"_s, u"CERTADITIVO.TXT"_s, u"CONTRATAMDO.TXT"_s, u"TERMOCONT.TXT"_s},
                   {GERA_CERTCONT, GERA_CERTADITIVO, GERA_CONTRATAMDO, GERA_TERMOCONT});
    // TERMOCONT gets no entry at all; the other three are reported in choice order with state "3".
    ASSERT_EQ(g->arquivos().size(), 3);
    const QStringList nomes = {u"CertCont.txt"_s, u"CertAditivo.txt"_s, u"Contratamdo.txt"_s};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g->arquivos()[i].arquivo, nomes[i]);
        EXPECT_EQ(g->arquivos()[i].estado, u"3"_s);
        EXPECT_FALSE(QFile::exists(caminhoSaida(nomes[i])));
    }
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"TermoCont.txt"_s)));
    // No statement is logged, so none of these registers runs a query.
    EXPECT_TRUE(g->sqlLog().isEmpty());
}

// The files as the first statements gave them, kept here as they were written: the commitments
// joined outer and every commitment joined to its allocation before the lines were made distinct.
// The statements now join the commitments inner and take each contract's allocations once; the
// lines are distinct classifications, sorted by the distinct itself, so the bytes are the same.
TEST_F(Contratos, ContratoEAditamentoDaoOsMesmosBytesQueAsPrimeirasInstrucoes)
{
    doisContratos();
    contrato(u"C003"_s, u"2013-03-20"_s);                      // no commitment
    contrato(u"C005"_s, u"2013-03-10"_s, u"NULL"_s, u"2"_s);  // other entity's allocation
    empenho(6, 12, u"C005"_s);
    // C007 shows a missing allocation (99) dropped by the join, and repeated commitments on
    // allocation 13 collapsing to one line.
    contrato(u"C007"_s, u"2013-03-11"_s);                      // allocation without entity
    empenho(8, 13, u"C007"_s);
    empenho(9, 99, u"C007"_s);                                 // allocation missing
    empenho(10, 13, u"C007"_s);                                // the same allocation twice more
    empenho(11, 13, u"C007"_s);
    // The code is stored with a trailing blank, while its commitment and amendment refer to
    // "C008". The expected counts still include one line for each.
    contrato(u"C008 "_s, u"2013-03-31"_s);                     // code stored with a trailing blank
    empenho(12, 11, u"C008"_s);
    contrato(u"C009"_s, u"2013-04-01"_s);                      // next month
    empenho(13, 10, u"C009"_s);
    // A commitment pointing at no contract must add nothing.
    empenho(14, 10, u"C01"_s);                                 // no such contract
    aditamento(u"C001"_s, u"T1"_s, u"2013-03-01"_s, u"'Primeiro dia'"_s, u"NULL"_s, u"10"_s);
    aditamento(u"C002"_s, u"T2"_s, u"2013-03-31"_s);
    aditamento(u"C007"_s, u"T3"_s, u"2013-03-15"_s);
    aditamento(u"C008"_s, u"T4"_s, u"2013-03-15"_s);
    // T5 is dropped for entity 2's allocation, and T6 is dropped for April.
    aditamento(u"C005"_s, u"T5"_s, u"2013-03-15"_s);
    aditamento(u"C001"_s, u"T6"_s, u"2013-04-01"_s);

    // The first statements, keyed by output file name. They are swapped in for the generator's own
    // text while the generator's bound parameters are kept.
    const QHash<QString, QString> primeiras = {
        {u"Contrato.txt"_s,
         u"SELECT DISTINCT   A.EMPRESA,   A.NPROLI,   A.CODIGO,   A.OBJETO,   B.INSMF,   B.NOME,   A.DTASSI,"
         "   A.VIGENF,   A.VEICPUB,   A.DTPUBL,   A.VALCON,   A.VIGENI,   A.TIPOCO,   A.FLEGAL,"
         "   (D.PODER||D.ORGAO) AS ORGAO,   COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
         "   D.PROGRAMA,   D.PROJATIV,   D.ELEMENTO,   D.FONCODIGO,   D.FUNCAO,   D.SUBFUNCAO,"
         "   EXTRACT(YEAR FROM A.VIGENI) AS ANO,   EXTRACT(MONTH FROM A.VIGENI) AS MES "
         "FROM   CONTRATOS A   INNER JOIN DESFOR B      ON B.CODIF    = A.CODIF"
         "   LEFT  JOIN DESPES C      ON C.CONTRATO = A.CODIGO   LEFT  JOIN DESDIS D      ON D.FICHA    = C.FICHA"
         "   INNER JOIN TABUNIDADE U  ON U.CODLO    = D.CODLO "
         "WHERE (A.EMPRESA = ? OR D.EMPRESA IS NULL)   AND (A.EMPRESA = ? OR A.EMPRESA IS NULL)"
         "   AND (A.VIGENI >= ? AND A.VIGENI <= ?)"_s},
        {u"AdCont.txt"_s,
         u"SELECT DISTINCT   DD.EMPRESA,   AD.CONTRATO,   AD.TERMO,"
         "   Substring(AD.DESCRICAO from 1 for 50) AS DESCRICAO,   AD.DTLAN,   AD.DATAENCERRAMENTO,   CO.VEICPUB,"
         "   CO.DTPUBL,   COALESCE(AD.VALOR, 0) AS \"VALOR\",   (DD.PODER||DD.ORGAO) AS ORGAO,"
         "   COALESCE(TU.CODAUDESP, SUBSTRING(TU.CODLO FROM 1 FOR 4)) AS UNIDADE,   DD.PROGRAMA,   TP.PROJATIV,"
         "   CO.FLEGAL,   DD.ACAO,   DD.FUNCAO,   DD.CATEC,   DD.SUBFUNCAO,   EXTRACT(YEAR FROM AD.DTLAN) AS ANO,"
         "   EXTRACT(MONTH FROM AD.DTLAN) AS MES "
         "FROM   CONTRATOSADITAMENTO AD   INNER JOIN CONTRATOS      CO ON CO.CODIGO = AD.CONTRATO"
         "   INNER JOIN DESPES DP      ON DP.CONTRATO  = CO.CODIGO   INNER JOIN DESDIS DD      ON DD.FICHA     = DP.FICHA"
         "   INNER JOIN TABUNIDADE TU  ON TU.CODLO     = DD.CODLO   INNER JOIN TABPROJATIV TP ON TP.PROJATIV  = DD.PROJATIV "
         "WHERE   (DD.EMPRESA = ? OR DD.EMPRESA IS NULL)   AND AD.DTLAN >= ? AND AD.DTLAN <= ?"_s},
    };
    struct Caso {
        QString arquivo;
        Escritor escritor;
        int linhasEsperadas;
    };
    // Contrato: C001 twice (allocations 10 and 11), C002, C007 and C008 once. AdCont: T1 twice, T3, T4, T2.
    for (const auto &[arquivo, escritor, linhasEsperadas] :
         {Caso{u"Contrato.txt"_s, GERA_CONTRATO, 5}, Caso{u"AdCont.txt"_s, GERA_ADCONT, 5}}) {
        const QString escolha = arquivo.toUpper();
        // Only the statement text is replaced. s.params passes through, so the old query runs with
        // the same entity and period bindings.
        g->trocaConsulta = [&](const Sql &s) { return Sql{primeiras.value(arquivo), s.params}; };
        executaSomente({escolha}, {escritor});
        // These bytes are captured before the hook is cleared; the second run with the current
        // statements must then reproduce them exactly.
        const QByteArray antes = leArquivo(caminhoSaida(arquivo));
        g->trocaConsulta = nullptr;
        executaSomente({escolha}, {escritor});
        // Lines are counted by '\n', so the expected five lines also guard against both runs
        // producing an empty file.
        EXPECT_EQ(antes.count('\n'), linhasEsperadas) << arquivo.toStdString();
        EXPECT_EQ(leArquivo(caminhoSaida(arquivo)), antes) << arquivo.toStdString();
    }
}

// Amounts exactly as the column holds them (scale 3, up to 18 digits), negatives and zero included.
TEST_F(Contratos, ValoresExatosNoLimiteDoCampo)
{
    // Widening VALCON to scale 3 and 18 digits lets the cases store the full amounts the column
    // can hold.
    banco->exec(u"ALTER TABLE CONTRATOS ALTER VALCON TYPE NUMERIC(18,3)"_s);
    contrato(u"C1"_s, u"2013-03-05"_s);
    empenho(1, 10, u"C1"_s);
    // The first lambda stores each case value into C1, and the second runs the writer and returns
    // what it wrote for that case.
    confereCasosDeValor(
        *g, false, [&](const QString &v) { banco->exec(u"UPDATE CONTRATOS SET VALCON = "_s + v + u" WHERE CODIGO = 'C1'"_s); },
        [&] {
            executaSomente({u"CONTRATO.TXT"_s}, {GERA_CONTRATO});
            const QStringList l = linhas(u"Contrato.txt"_s);
            EXPECT_EQ(l.size(), 1);
            EXPECT_EQ(l.value(0).size(), 719);
            // The value field starts at offset 597: 4+36+16+2+400+1+14+50+8+8+50+8. It is 16
            // characters wide.
            return l.value(0).mid(597, 16);
        });
}
