// DISPENSA.TXT from its three sources and PROCESSO.TXT, against records written out by hand from
// the court layouts; the legal-basis table.
#include "generation_fixture.h"
#include "writers/waiver.h"
#include "writers/writers.h"

#include <QDir>
#include <QFile>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// n blanks, for the empty fixed-width fields of the expected lines.
QString esp(int n)
{
    return QString(n, u' ');
}

// Returns a sorted copy; the list is taken by value, so the caller's own list is left untouched.
QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

// Expected DISPENSA record, one member per layout field. In the expected data, tipo is 2 for
// fourteen-digit documents and 1 for the rest, including a supplier with no document; valor is
// already sixteen digits of cents.
struct Dispensa {
    QString numdisp, dtPubl, doc, veiculo, cpfResp, objeto, valor, base, anoMes, modalidade, nome, dtRetif, tipo;
    // Builds the 450-character line: 4+16+8+14+120+14+8+2+14+8+2+2+100+16+16+30+6+1+1+50+1+8+8+1.
    // An empty publication or rectification date becomes eight blanks, and the rectification date
    // fills two consecutive fields. Padding never cuts, so an overlong text would fail the width
    // check.
    QString linha(const QString &mandato) const
    {
        return campos({u"0123"_s, numdisp.leftJustified(16), dtPubl.isEmpty() ? esp(8) : dtPubl, doc.leftJustified(14),
                       veiculo.leftJustified(120), cpfResp.leftJustified(14), mandato, u"1 "_s, esp(14), esp(8), esp(2),
                       esp(2), objeto.leftJustified(100), valor, base.leftJustified(16), esp(30), anoMes, modalidade,
                       esp(1), nome.leftJustified(50), u"5"_s, dtRetif.isEmpty() ? esp(8) : dtRetif,
                       dtRetif.isEmpty() ? esp(8) : dtRetif, tipo});
    }
};

} // namespace

// Only a bare two-character list code is mapped: 01 → 24I, 28 → 25, 39 → 24XXV, 42 → 141. Codes
// without a court form, a single digit, a trailing blank, the whole list text and a null string
// all give an empty result.
TEST(FundamentoLegal, CodigoDaListaParaAFormaDoTribunal)
{
    const QList<QPair<QString, QString>> casos = {
        {u"01"_s, u"24I"_s},    {u"02"_s, u"24II"_s},   {u"04"_s, u"24IV"_s},    {u"09"_s, u"24IX"_s},
        {u"14"_s, u"24XIV"_s},  {u"15"_s, u"24XV"_s},   {u"18"_s, u"24XVIII"_s}, {u"24"_s, u"24XXIV"_s},
        {u"28"_s, u"25"_s},     {u"29"_s, u"25I"_s},    {u"31"_s, u"25III"_s},   {u"39"_s, u"24XXV"_s},
        {u"41"_s, u"24XXVII"_s}, {u"42"_s, u"141"_s},
        // No court form, or not a whole two-character code.
        {u"25"_s, QString()},   {u"26"_s, QString()},   {u"32"_s, QString()},    {u"38"_s, QString()},
        {u"2"_s, QString()},    {u"02 "_s, QString()},  {u"02 - DISPENSAVEL"_s, QString()}, {QString(), QString()},
    };
    // The input is streamed into the failure message, so a failing case names itself.
    for (const auto &[entrada, saida] : casos)
        EXPECT_EQ(FUNDAMENTO_LEGAL(entrada), saida) << entrada.toStdString();
}

// Three sources for entity 1: biddings 30 to 33 with items and publications, register rows 1 to 5
// with participants, and commitments 100 to 106. Supplier 1 has a fourteen-digit document, 2 an
// eleven-digit one, 3 an invalid one, 4 none, and 5 shares its document with entity 2's
// responsible person.
class Dispensas : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, CPF_AUTORID) VALUES (2, 'CAMARA', 77, '742.065.918-49')"_s,
            u"INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P1', 'Dipirona', 'CP')"_s,
            u"INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P2', 'Soro', 'UN')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Distribuidora Fluminense Ltda', '29.138.369/0001-47')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'João da Silva', '111.444.777-35')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (3, 'Comércio Irregular', '123.456.789-00')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (4, 'Fornecedor Sem Documento', NULL)"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (5, 'Águas da Serra Ltda', '742.065.918-49')"_s,
            // Purchasing module: a waiver with two suppliers (supplier 1 on two lines), a
            // non-enforceability whose commitment carries the legal basis, a bidding by item, and
            // a waiver closed in April.
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, MODLIC, DISCR, DATAE, DTENC, DTADJ, DTREAL, VALOR, EMPRESA, INCISO_TCE) "
            "VALUES (30, '000030/2013', 'DIS1', 'Compra emergencial de remédios', '2013-03-10 08:00:00', '2013-03-12', '2013-03-12', '2013-03-13 15:30:00', 7800, 1, '04 - DISPENSAVEL, ART. 24, INCISO IV')"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, MODLIC, DISCR, DATAE, DTENC, DTADJ, DTREAL, VALOR, EMPRESA, INCISO_TCE) "
            "VALUES (31, '000031/2013', 'INE9', 'Show artístico', '2013-02-25 08:00:00', '2013-03-05', '2013-03-05', NULL, 25000, 1, '28 - INEXIGIVEL, ART. 25, CAPUT')"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, MODLIC, DISCR, DATAE, DTENC, DTADJ, DTREAL, VALOR, EMPRESA, INCISO_TCE) "
            "VALUES (32, '000032/2013', 'CON4', 'Concorrência', '2013-03-01 08:00:00', '2013-03-05', '2013-03-05', NULL, 100, 1, NULL)"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, MODLIC, DISCR, DATAE, DTENC, DTADJ, DTREAL, VALOR, EMPRESA, INCISO_TCE) "
            "VALUES (33, '000033/2013', 'DIS1', 'Em abril', '2013-03-30 08:00:00', '2013-04-01', '2013-04-01', NULL, 100, 1, '01 - DISPENSAVEL')"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, CODCCUSTO) VALUES (30, 'P1', 1, 1, 1)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, CODCCUSTO) VALUES (30, 'P2', 2, 1, 1)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, CODCCUSTO) VALUES (30, 'P1', 1, 2, 1)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, CODCCUSTO) VALUES (31, 'P2', 1, 4, 1)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, CODCCUSTO) VALUES (32, 'P2', 1, 2, 1)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, CODCCUSTO) VALUES (33, 'P2', 1, 2, 1)"_s,
            // Publications entered out of date order, the undated one first: the first publication
            // is the earliest dated one.
            u"INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (30, NULL, 'Diario Oficial sem data')"_s,
            u"INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (30, '2013-03-20', 'Jornal O Fluminense')"_s,
            u"INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (30, '2013-03-13', 'Quadro de avisos')"_s,
            // The waiver register: 1 of entity 1 (two items of one participant), 2 with an invalid
            // supplier and an invalid responsible CPF, 3 without responsible CPF, 4 of entity 2,
            // 5 in April.
            u"INSERT INTO DISPINEX (CODIGO, NUMDISP, MODALIDADE, DT_INICIO, OBJETO, BALSE_LEGAL, VALOR, DT_PUBL, VEIC_PUBL, CPF_RESP, DT_RETIF, EMPRESA) "
            "VALUES (1, '0003/13', '05', '2013-03-11', 'Aquisição de água mineral', '02 - DISPENSAVEL, ART. 24, INCISO I', 1500, '2013-03-12', 'Mural da Prefeitura', '742.065.918-49', '2013-03-14', 1)"_s,
            u"INSERT INTO DISPINEX (CODIGO, NUMDISP, MODALIDADE, DT_INICIO, OBJETO, BALSE_LEGAL, VALOR, DT_PUBL, VEIC_PUBL, CPF_RESP, DT_RETIF, EMPRESA) "
            "VALUES (2, '0004/13', '06', '2013-03-20', 'Curso exclusivo', '26 - DISPENSAVEL, ART. 17', 900, NULL, NULL, '123.456.789-00', NULL, 1)"_s,
            u"INSERT INTO DISPINEX (CODIGO, NUMDISP, MODALIDADE, DT_INICIO, OBJETO, BALSE_LEGAL, VALOR, DT_PUBL, VEIC_PUBL, CPF_RESP, DT_RETIF, EMPRESA) "
            "VALUES (3, '0005/13', '05', '2013-03-31', 'Conserto', '01 - DISPENSAVEL, ART. 24, INCISO I', 300, NULL, NULL, NULL, '2013-03-31', 1)"_s,
            u"INSERT INTO DISPINEX (CODIGO, NUMDISP, MODALIDADE, DT_INICIO, OBJETO, BALSE_LEGAL, VALOR, EMPRESA) "
            "VALUES (4, '0006/13', '05', '2013-03-11', 'Da Câmara', '01 - DISPENSAVEL', 10, 2)"_s,
            u"INSERT INTO DISPINEX (CODIGO, NUMDISP, MODALIDADE, DT_INICIO, OBJETO, BALSE_LEGAL, VALOR, EMPRESA) "
            "VALUES (5, '0007/13', '05', '2013-04-01', 'Abril', '01 - DISPENSAVEL', 10, 1)"_s,
            u"INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO) VALUES (1, 1, 5, 'P1')"_s,
            u"INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO) VALUES (1, 2, 5, 'P2')"_s,
            u"INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO) VALUES (2, 1, 3, 'P1')"_s,
            u"INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO) VALUES (3, 1, 5, 'P1')"_s,
            u"INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO) VALUES (4, 1, 5, 'P1')"_s,
            u"INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO) VALUES (5, 1, 5, 'P1')"_s,
            // Commitments: 100 and 101 rest on a waiver; the others are left out (bidding number,
            // extra-budgetary allocation, another kind, another entity, zero value).
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (1, 1, '2', '05', '020501', 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (2, 1, '2', '05', '020501', 'S')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (3, 2, '1', '01', '010101', 'N')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, LICIT, INCISO, PROC, NUMLIC) "
            "VALUES (100, 45, 1, 2, '2013-03-15', 2500, 'Apresentação artística', 'INEXIGIB', '25I', '123/2013', NULL)"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, LICIT, INCISO, PROC, NUMLIC) "
            "VALUES (101, 46, 1, 1, '2013-03-18', 800, 'Conserto de veículo', 'DISPENSA', '24II', '124', NULL)"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, LICIT, INCISO, PROC, NUMLIC) "
            "VALUES (102, 47, 1, 4, '2013-03-06', 25000, 'Show', 'INEXIGIB', '25III', '125', 31)"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, LICIT, INCISO, PROC, NUMLIC) "
            "VALUES (103, 48, 2, 1, '2013-03-06', 100, 'Extra', 'DISPENSA', '24I', '126', NULL)"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, LICIT, INCISO, PROC, NUMLIC) "
            "VALUES (104, 49, 1, 1, '2013-03-06', 100, 'Convite', 'CONVITE', NULL, '127', NULL)"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, LICIT, INCISO, PROC, NUMLIC) "
            "VALUES (105, 50, 3, 1, '2013-03-06', 100, 'Camara', 'DISPENSA', '24I', '128', NULL)"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, LICIT, INCISO, PROC, NUMLIC) "
            "VALUES (106, 51, 1, 1, '2013-03-06', 0, 'Zerado', 'DISPENSA', '24I', '129', NULL)"_s,
        });
        abre();
    }
};

TEST_F(Dispensas, TresOrigensUmaLinhaPorCompraEFornecedor)
{
    g->entradas.evDtInicio = u"00/00/0000"_s;
    executaSomente({u"DISPENSA.TXT"_s}, {GERA_DISPENSA});
    // Every bidding and commitment line of entity 1 carries this same responsible CPF, while the
    // register lines carry their own CPF_RESP.
    const QString cpfPrefeito = u"11144477735"_s;
    // Bidding 30 gives one line per supplier, not per item, though supplier 1 is on two items.
    // Each line carries the bidding's whole 7800.00, the earliest dated publication (13/03, past
    // the undated one and 20/03), and DTREAL's date without its time. Bidding 31's list code 28
    // alone would give 25. It has no publication or DTREAL, so those fields are blank, and its
    // month is 201302 from DATAE though it closed in March.
    const QList<Dispensa> esperado = {
        // Purchasing module: first publication, legal basis from the list text chosen for the bidding.
        {u"000030/2013"_s, u"13032013"_s, u"29138369000147"_s, u"Quadro de avisos"_s, cpfPrefeito,
         u"Compra emergencial de remédios"_s, u"0000000000780000"_s, u"24IV"_s, u"201303"_s, u"5"_s,
         u"Distribuidora Fluminense Ltda"_s, u"13032013"_s, u"2"_s},
        {u"000030/2013"_s, u"13032013"_s, u"11144477735"_s, u"Quadro de avisos"_s, cpfPrefeito,
         u"Compra emergencial de remédios"_s, u"0000000000780000"_s, u"24IV"_s, u"201303"_s, u"5"_s, u"João da Silva"_s,
         u"13032013"_s, u"1"_s},
        // Its commitment's legal basis, already in the court's form, is kept.
        {u"000031/2013"_s, QString(), QString(), QString(), cpfPrefeito, u"Show artístico"_s, u"0000000002500000"_s,
         u"25III"_s, u"201302"_s, u"6"_s, u"Fornecedor Sem Documento"_s, QString(), u"1"_s},
        // The register.
        {u"0003/13"_s, u"12032013"_s, u"74206591849"_s, u"Mural da Prefeitura"_s, u"74206591849"_s,
         u"Aquisição de água mineral"_s, u"0000000000150000"_s, u"24II"_s, u"201303"_s, u"5"_s,
         u"Águas da Serra Ltda"_s, u"14032013"_s, u"1"_s},
        {u"0004/13"_s, QString(), u"12345678900"_s, QString(), u"12345678900"_s, u"Curso exclusivo"_s,
         u"0000000000090000"_s, QString(), u"201303"_s, u"6"_s, u"Comércio Irregular"_s, QString(), u"1"_s},
        {u"0005/13"_s, QString(), u"74206591849"_s, QString(), QString(), u"Conserto"_s, u"0000000000030000"_s,
         u"24I"_s, u"201303"_s, u"5"_s, u"Águas da Serra Ltda"_s, u"31032013"_s, u"1"_s},
        // Commitments: process number and year; publication date only for article 24 I and II.
        {u"123/2013/2013"_s, QString(), u"11144477735"_s, QString(), cpfPrefeito, u"Apresentação artística"_s,
         u"0000000000250000"_s, u"25I"_s, u"201303"_s, u"6"_s, u"João da Silva"_s, u"15032013"_s, u"1"_s},
        {u"124/2013"_s, u"18032013"_s, u"29138369000147"_s, QString(), cpfPrefeito, u"Conserto de veículo"_s,
         u"0000000000080000"_s, u"24II"_s, u"201303"_s, u"5"_s, u"Distribuidora Fluminense Ltda"_s, u"18032013"_s,
         u"2"_s},
    };
    // Register row 1's base, 24II, follows its code 02 though its text says inciso I; row 2's code
    // 26 has no court form, so its base is blank. Commitment 100's process already holds a year
    // and gets DATAE's appended, giving 123/2013/2013. Only 101, on 24II, gets DATAE as
    // publication date. Commitments 102 to 106 drop out by bidding number, extra flag, kind,
    // entity and zero value.
    QStringList linhasEsperadas;
    for (const Dispensa &d : esperado)
        linhasEsperadas << d.linha(u"00000000"_s);
    const QStringList l = linhas(u"Dispensa.TXT"_s);
    // Both sides are sorted because the order of the three sources is not asserted; every line
    // must also be exactly 450 wide.
    EXPECT_EQ(ordenadas(l), ordenadas(linhasEsperadas));
    for (const QString &s : l)
        EXPECT_EQ(s.size(), 450);
}

// Bidding 31 gets publications on 04/03 twice, 09/03 and none. Date and vehicle come from one row,
// the first in vehicle order among the earliest, so Diario Oficial wins over Mural da Prefeitura.
TEST_F(Dispensas, PrimeiraPublicacaoMaisAntigaComDataEmpateNaOrdemDoVeiculo)
{
    // Two publications on the earliest date: the date and the vehicle come from the same one, the
    // first in the vehicle's order; the undated and the later ones are not taken.
    banco->execAll({
        u"INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (31, '2013-03-09', 'Boletim Municipal')"_s,
        u"INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (31, NULL, 'Aviso sem data')"_s,
        u"INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (31, '2013-03-04', 'Mural da Prefeitura')"_s,
        u"INSERT INTO PUBLICLIC (NUMLIC, DTPUB, TIPOPUBL) VALUES (31, '2013-03-04', 'Diario Oficial')"_s,
    });
    executaSomente({u"DISPENSA.TXT"_s}, {GERA_DISPENSA});
    // The prefix 0123 followed by the number field starting 000031/2013 picks bidding 31's one
    // line. Offset 20 is the publication date (after 4+16) and 42 the 120-column vehicle (after
    // 4+16+8+14).
    const QStringList l = linhas(u"Dispensa.TXT"_s).filter(u"0123000031/2013"_s);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].mid(20, 8), u"04032013"_s);
    EXPECT_EQ(l[0].mid(42, 120), u"Diario Oficial"_s.leftJustified(120));
}

TEST_F(Dispensas, DocumentosConferidosDepoisDaLinhaUmaEntradaPorChaveETexto)
{
    executaSomente({u"DISPENSA.TXT"_s}, {GERA_DISPENSA});
    const QString solInvalido = u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES"_s;
    struct Esperado {
        QString id, erro, solucao;
    };
    // Three entries: bidding 31's supplier without a document (code 4); register row 2, whose
    // supplier and responsible CPF are both invalid yet share a single code 3 entry; and row 3,
    // with no responsible CPF (code 5). The commitments and bidding 30 log nothing.
    const QList<Esperado> esperado = {
        {u"000031/2013"_s, u"CPF/CNPJ VAZIO OU FORNECEDOR NÃO INFORMADO NA LICITAÇÃO (COD. 4)"_s,
         u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES OU INFORME FORNECEDOR PARA A LICITAÇÃO."_s},
        // Supplier and responsible person both invalid: the same entry, kept once.
        {u"0004/13"_s, u"CPF/CNPJ INVALIDO (COD. 3)"_s, solInvalido},
        {u"0005/13"_s, u"CPF/CNPJ VAZIO OU PARECER NÃO INFORMADO NA LICITAÇÃO (COD. 5)"_s,
         u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES OU INFORME O CPF DO PARECER PARA A LICITAÇÃO."_s},
    };
    QVector<ErroRegistrado> erros = g->log().erros();
    // Sorted by ID as text: 000031/2013 precedes 0004/13 because its fourth character, 0, is below
    // 4.
    std::sort(erros.begin(), erros.end(), [](const auto &a, const auto &b) { return a.ID < b.ID; });
    ASSERT_EQ(erros.size(), esperado.size());
    for (int i = 0; i < erros.size(); ++i) {
        EXPECT_EQ(erros[i].SEQ, 19);
        EXPECT_EQ(erros[i].STATUS, u"E"_s);
        EXPECT_EQ(erros[i].TIPO, u"Dispensa.TXT"_s);
        EXPECT_EQ(erros[i].ID, esperado[i].id);
        EXPECT_EQ(erros[i].ERRO, esperado[i].erro);
        EXPECT_EQ(erros[i].SOLUCAO, esperado[i].solucao);
    }
    // The lines with problems are written all the same, and the file ends with errors.
    EXPECT_EQ(linhas(u"Dispensa.TXT"_s).size(), 8);
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
    EXPECT_EQ(g->arquivos().last().status, u"COM ERROS!"_s);
}

// The bidding's legal basis was first read with a search of the commitments once per supplier line,
// taking the first one the engine met; it is now ranked once over the month's biddings, the first
// commitment by key. That first statement is kept here as it was: on commitments entered in key
// order it takes the same one, so the file is the same byte for byte.
TEST_F(Dispensas, BaseLegalDaLicitacaoLidaUmaVezDaOsMesmosBytes)
{
    // Key order decides the legal basis. For 34 it is 113 (24XVIII, on allocation 3 of entity 2)
    // before 114 (24I); for 31, 102 (25III) before 112 (24II); for 30, 110 (no base) before 111
    // (24I).
    banco->execAll({
        // Bidding 30: its first commitment has no legal basis (the bidding's own is taken), the next
        // one has one. 31: a second commitment after the one with the basis. 34: a waiver of March
        // whose commitments have bases of different widths; 35: of entity 2; 33 (April) has one too.
        u"INSERT INTO CADLIC (NUMLIC, PROCLIC, MODLIC, DISCR, DATAE, DTENC, DTADJ, DTREAL, VALOR, EMPRESA, INCISO_TCE) "
        "VALUES (34, '000034/2013', 'DIS1', 'Reforma', '2013-03-02 08:00:00', '2013-03-20', '2013-03-20', NULL, 10, 1, NULL)"_s,
        u"INSERT INTO CADLIC (NUMLIC, PROCLIC, MODLIC, DISCR, DATAE, DTENC, DTADJ, DTREAL, VALOR, EMPRESA, INCISO_TCE) "
        "VALUES (35, '000035/2013', 'DIS1', 'Da Câmara', '2013-03-02 08:00:00', '2013-03-20', '2013-03-20', NULL, 10, 2, '02 - DISPENSAVEL')"_s,
        u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, CODCCUSTO) VALUES (34, 'P1', 1, 5, 1)"_s,
        u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, CODCCUSTO) VALUES (34, 'P2', 2, 1, 1)"_s,
        u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, CODCCUSTO) VALUES (35, 'P1', 1, 5, 1)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, LICIT, INCISO, NUMLIC) VALUES (110, 60, 1, 1, '2013-01-06', 1, 'DISPENSA', NULL, 30)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, LICIT, INCISO, NUMLIC) VALUES (111, 61, 1, 1, '2013-03-06', 1, 'DISPENSA', '24I', 30)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, LICIT, INCISO, NUMLIC) VALUES (112, 62, 1, 1, '2013-03-06', 1, 'INEXIGIB', '24II', 31)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, LICIT, INCISO, NUMLIC) VALUES (113, 63, 3, 1, '2013-03-06', 1, 'DISPENSA', '24XVIII', 34)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, LICIT, INCISO, NUMLIC) VALUES (114, 64, 1, 1, '2013-03-06', 1, 'DISPENSA', '24I', 34)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, LICIT, INCISO, NUMLIC) VALUES (115, 65, 3, 1, '2013-03-06', 1, 'DISPENSA', '24V', 35)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, LICIT, INCISO, NUMLIC) VALUES (116, 66, 1, 1, '2013-04-06', 1, 'DISPENSA', '24III', 33)"_s,
    });
    // comoEra ignores the statement it is handed and returns one UNION of the three sources, with
    // nine parameters: entity, month start and month end for each branch in turn. Its bidding
    // branch takes the legal basis with an unordered SELECT FIRST 1 over the bidding's commitments
    // and falls back to INCISO_TCE when that gives null. UNION, not UNION ALL, merges identical
    // rows such as supplier 1's two items of bidding 30.
    const auto comoEra = [this](const Sql &) {
        // Year and zero-padded month joined as text, so March 2013 gives 2013||03 = 201303.
        const QString anoMes = u"EXTRACT(YEAR FROM A.DATAE)||LPAD(EXTRACT(MONTH FROM A.DATAE), 2, '0') AS ANOMES "_s;
        // Shared tail of the two publication subqueries. Ordering by date with nulls last, then by
        // vehicle, makes both FIRST 1 picks land on the same row, such as 04/03 Diario Oficial in
        // the previous test.
        const QString primeiraPublicacao =
            u"FROM PUBLICLIC P WHERE P.NUMLIC = A.NUMLIC ORDER BY P.DTPUB NULLS LAST, P.TIPOPUBL NULLS LAST)"_s;
        // Bidding rows get modality 5 only for DIS1, and commitment rows get 6 when LICIT contains
        // INEXIG. A commitment's publication date is DATAE only for 24I and 24II, and its vehicle
        // is empty. DT_RETIF casts DTREAL to a date, dropping the time.
        return Sql{
            u"SELECT   'CADLIC' AS TB,   A.PROCLIC AS NUMDISP,   B.CODIF,   (SELECT FIRST 1 P.DTPUB "_s
                + primeiraPublicacao
                + u" AS DT_PUBL,"
                  "   COALESCE((SELECT FIRST 1 Z.INCISO FROM DESPES Z WHERE Z.NUMLIC = A.NUMLIC), A.INCISO_TCE) AS BASE_LEGAL,"
                  "   D.INSMF,   D.NOME,   (SELECT FIRST 1 P.TIPOPUBL "_s
                + primeiraPublicacao
                + u" AS VEIC_PUBL,"
                  "   (SELECT T.CPF_AUTORID FROM TABEMPRESA T WHERE T.EMPRESA = A.EMPRESA) AS CPF_RESP,"
                  "   CASE WHEN A.MODLIC = 'DIS1' THEN '5' ELSE '6' END AS MODALIDADE,   A.DISCR AS OBJETO,   A.VALOR,"
                  "   CAST(A.dtreal AS DATE) AS DT_RETIF,   "_s
                + anoMes
                + u"FROM CADPRO B INNER JOIN CADLIC A ON A.NUMLIC = B.NUMLIC INNER JOIN DESFOR D ON D.CODIF = B.CODIF"
                  " WHERE   A.MODLIC IN ('DIS1', 'INE9')   AND A.DTADJ IS NOT NULL   AND A.EMPRESA = ?"
                  "   AND A.DTENC >= ? AND A.DTENC <= ? "
                  "UNION "
                  "SELECT   'DISPINEX' AS TB,   A.NUMDISP,   P.CODIF,   A.DT_PUBL,   A.BALSE_LEGAL AS BASE_LEGAL,"
                  "   D.INSMF,   D.NOME,   A.VEIC_PUBL,   A.CPF_RESP,   A.MODALIDADE,   A.OBJETO,   A.VALOR,"
                  "   A.DT_RETIF,   EXTRACT(YEAR FROM A.DT_INICIO)||LPAD(EXTRACT(MONTH FROM A.DT_INICIO), 2, '0') AS ANOMES "
                  "FROM DISPINEX A INNER JOIN PARTDISP P ON P.CODIGO = A.CODIGO INNER JOIN DESFOR D ON D.CODIF = P.CODIF "
                  "WHERE   (A.EMPRESA = ?)   AND (A.DT_INICIO >= ? AND A.DT_INICIO <= ?) "
                  "UNION "
                  "SELECT   'DESPES' AS TB,   A.proc||'/'||EXTRACT(YEAR FROM A.DATAE) AS NUMDISP,   A.CODIF,"
                  "   CASE WHEN A.INCISO IN ('24I', '24II') THEN A.DATAE ELSE NULL END AS DT_PUBL,"
                  "   A.INCISO AS BASE_LEGAL,   D.INSMF,   D.NOME,   '' AS VEIC_PUBL,"
                  "   (SELECT T.CPF_AUTORID FROM TABEMPRESA T WHERE T.EMPRESA = B.EMPRESA) AS CPF_RESP,"
                  "   CASE WHEN A.LICIT LIKE '%INEXIG%' THEN '6' ELSE '5' END AS MODALIDADE,"
                  "   CAST(SUBSTRING(A.produ FROM 1 FOR 1080) AS VARCHAR(1080)) AS OBJETO,   A.VADEM AS VALOR,"
                  "   A.DATAE AS DT_RETIF,   "_s
                + anoMes
                + u"FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESFOR D ON D.CODIF = A.CODIF "
                  "WHERE  A.LICIT IN ('INEXIGIB','DISPENSA')  AND B.EXTRA = 'N'  AND A.NUMLIC IS NULL  AND A.VADEM > 0"
                  "  AND B.EMPRESA = ? AND A.DATAE >= ? AND A.DATAE <= ?"_s,
            {g->entidade(), g->st.DataInicio, g->st.DataFim, g->entidade(), g->st.DataInicio, g->st.DataFim,
             g->entidade(), g->st.DataInicio, g->st.DataFim}};
    };
    QByteArray antes, agora;
    // The same data is run twice: first with comoEra swapped in through trocaConsulta, then with
    // the writer's own statement after resetting it to nullptr. The two files must match byte for
    // byte.
    g->trocaConsulta = comoEra;
    executaSomente({u"DISPENSA.TXT"_s}, {GERA_DISPENSA});
    antes = leArquivo(caminhoSaida(u"Dispensa.TXT"_s));
    g->trocaConsulta = nullptr;
    executaSomente({u"DISPENSA.TXT"_s}, {GERA_DISPENSA});
    agora = leArquivo(caminhoSaida(u"Dispensa.TXT"_s));
    // The eight lines of the month and the two suppliers' lines of 34.
    EXPECT_EQ(antes.count('\n'), 10);
    // 24XVIII exists only on commitment 113, the lower key of bidding 34, so its presence shows
    // which commitment the statement read.
    EXPECT_TRUE(antes.contains("24XVIII"));
    EXPECT_EQ(agora, antes);
}

// With cboMes at 0 there are no waivers for the run: no file, state 3 and an empty log.
TEST_F(Dispensas, MesSemDispensasNaoDeixaArquivo)
{
    g->entradas.cboMes = 0;
    executaSomente({u"DISPENSA.TXT"_s}, {GERA_DISPENSA});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Dispensa.TXT"_s)));
    EXPECT_EQ(g->arquivos().last().estado, u"3"_s);
    EXPECT_TRUE(g->log().erros().isEmpty());
}

// Unit 020501 has court code 77 and 020502 none. Allocations 1 and 2 are ordinary and 3 is
// extra-budgetary. Account 100 is entity 1's and 200 entity 2's. Commitment 60 has March orders,
// one of them on entity 2's account, plus an April one; 61 and 62 have one order each.
class Processos : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '01', '020501', 'Vias', 77)"_s,
            u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '05', '02', '020502', 'Praças', NULL)"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (1, 1, '2', '05', '020501', 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (2, 1, '2', '05', '020502', 'N')"_s,
            u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (3, 1, '2', '05', '020501', 'S')"_s,
            u"INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('100', 1)"_s,
            u"INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('200', 2)"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Construtora Conceição Ltda', '29.138.369/0001-47')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'João da Silva', '111.444.777-35')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (200, 60, 1, 1, '2013-03-01', 10000, 'OR')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (201, 61, 2, 2, '2013-03-02', 3000, 'OR')"_s,
            u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (202, 62, 3, 2, '2013-03-02', 3000, 'OR')"_s,
            u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (200, 60, 1, 'OP 0110/2013', '2013-03-15', '100', 6000)"_s,
            u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (200, 60, 1, 'OP 0110/2013', '2013-03-15', '100', 1500.5)"_s,
            u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (200, 60, 1, 'OP 0111/2013', '2013-03-15', '100', 500)"_s,
            u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (200, 60, 1, 'OP 0112/2013', '2013-03-15', '200', 900)"_s,
            u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (201, 61, 1, 'OP-0120', '2013-03-20', '100', 3000)"_s,
            u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (200, 60, 1, 'OP 0113', '2013-04-02', '100', 10)"_s,
            u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES (202, 62, 1, 'OP 0114', '2013-03-20', '100', 3000)"_s,
        });
        abre();
    }
};

TEST_F(Processos, UmaLinhaPorEmpenhoOrdemEDataSoContasDaEntidade)
{
    executaSomente({u"PROCESSO.TXT"_s}, {GERA_PROCESSO});
    // Expected PROCESSO line. The payment date fills two fields, the commitment number is
    // right-justified to ten and the order is padded to twenty. Width 215 =
    // 4+4+10+8+20+4+1+20+50+50+8+16+6+4+10.
    auto processo = [](const QString &unidade, const QString &nempg, const QString &data, const QString &ordem,
                       const QString &tipo, const QString &doc, const QString &nome, const QString &valor) {
        return campos({u"0123"_s, unidade, nempg.rightJustified(10), data, ordem.leftJustified(20), u"2013"_s, tipo,
                       doc.leftJustified(20), nome.leftJustified(50), esp(50), data, valor, u"201303"_s, u" 205"_s,
                       esp(9) + u"0"_s});
    };
    // Order 0110 sums its two rows; the payment from the other entity's account (0112), the April
    // payment and the extra-budgetary commitment (62) are left out.
    const QStringList esperado = {
        processo(u"  77"_s, u"60"_s, u"15032013"_s, u"OP 01102013"_s, u"2"_s, u"29138369000147"_s,
                 u"CONSTRUTORA CONCEICAO LTDA"_s, u"0000000000750050"_s),
        processo(u"  77"_s, u"60"_s, u"15032013"_s, u"OP 01112013"_s, u"2"_s, u"29138369000147"_s,
                 u"CONSTRUTORA CONCEICAO LTDA"_s, u"0000000000050000"_s),
        processo(u"0205"_s, u"61"_s, u"20032013"_s, u"OP0120"_s, u"1"_s, u"11144477735"_s, u"JOAO DA SILVA"_s,
                 u"0000000000300000"_s),
    };
    // Order OP 0110/2013 sums 6000.00 + 1500.50 = 7500.50 → 750050 and loses its slash. 61's unit
    // has no court code and shows 0205, the first four characters of 020502. The CNPJ creditor is
    // typed 2, the CPF one 1.
    const QStringList l = linhas(u"Processo.txt"_s);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[2], esperado[2]);  // ordered by commitment
    EXPECT_EQ(ordenadas(l), ordenadas(esperado));
    EXPECT_EQ(l[0].size(), 215);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

// The month's payments are summed first per payment and paying account's entity, with the small
// tables hashed. The statement they replace is kept here as it was, with its equal commitments
// ordered by the rest of the group (the engine left them in the order it met them).
TEST_F(Processos, SomaPorPagamentoAntesDoGrupoDaOsMesmosBytes)
{
    // Extra rows aimed at the grouping's edges: a unit code shared by three units, allocations
    // without power or entity or of entity 2, an account without entity, and creditors repeating
    // creditor 1's texts.
    banco->execAll({
        // A unit code on two units (one padded) with the same court code, and a third without it.
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '06', '01', '020601', 'A', 88)"_s,
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '06', '02', '020601 ', 'B', 88)"_s,
        u"INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, NOME, CODAUDESP) VALUES ('2', '06', '03', '020601', 'C', NULL)"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (4, 1, NULL, '06', '020601', 'N')"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (5, NULL, '2', '05', '020501', 'N')"_s,
        u"INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, CODLO, EXTRA) VALUES (6, 2, '2', '05', '020501', 'N')"_s,
        u"INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('300', NULL)"_s,
        // The texts of creditor 1 again, without a document, and in small letters.
        u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (3, 'Construtora Conceição Ltda', '29.138.369/0001-47')"_s,
        u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (4, 'Sem Documento', NULL)"_s,
        u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (5, 'construtora conceição ltda', '29.138.369/0001-47')"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (203, 60, 1, 3, '2013-03-01', 5, 'OR')"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (204, 63, 4, 4, NULL, 1, NULL)"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (205, 64, 1, 5, '2013-02-20', 2, 'GL')"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (206, 65, 1, 1, '2013-03-01', 0, 'OR')"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (207, 66, 1, 1, '2013-03-01', -5, 'OR')"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (208, 67, 5, 1, '2013-03-01', 5, 'OR')"_s,
        u"INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, TPEM) VALUES (209, 68, 6, 1, '2013-03-01', 5, 'OR')"_s,
    });
    const QStringList rateio = {
        // Another commitment numbered 60 with creditor 1's texts, on a padded order: summed with 60.
        u"203, 60, 1, 'OP 0110/2013 ', '2013-03-15', '100', 7"_s,
        // 64, numbered 60 too: another creditor by the case of its name.
        u"205, 60, 1, 'OP 0110/2013', '2013-03-15', '100', 1"_s,
        // No number, twice; a missing and an empty order; the doubled unit.
        u"204, NULL, 1, 'OP N', '2013-03-10', '100', 1"_s,
        u"204, NULL, 1, 'OP N', '2013-03-10', '100', 2"_s,
        u"204, 63, 2, NULL, '2013-03-31', '100', 3"_s,
        u"204, 63, 2, '', '2013-03-31', '100', 4"_s,
        // Orders out of their order, small letters, the month's first and last day and either side.
        u"205, 64, 1, 'OP Z', '2013-03-01', '100', 10"_s,
        u"205, 64, 1, 'op a', '2013-03-01', '100', 11"_s,
        u"205, 64, 2, 'OP A', '2013-03-31', '100', 12"_s,
        u"205, 64, 1, 'OP A', '2013-03-31', '100', 13"_s,
        u"205, 64, 1, 'OP A', '2013-03-01', '100', 14"_s,
        u"205, 64, 1, 'OP A', '2013-02-28', '100', 15"_s,
        u"205, 64, 1, 'OP A', '2013-04-01', '100', 16"_s,
        // Accounts: none, without entity, padded.
        u"205, 64, 1, 'OP C', '2013-03-05', NULL, 17"_s,
        u"205, 64, 1, 'OP C', '2013-03-05', '300', 18"_s,
        u"205, 64, 3, 'OP D', '2013-03-06', '100 ', 19"_s,
        // Nothing of a zero or negative commitment, of an allocation without entity or of another.
        u"206, 65, 1, 'OP E', '2013-03-06', '100', 20"_s,
        u"207, 66, 1, 'OP E', '2013-03-06', '100', 21"_s,
        u"208, 67, 1, 'OP E', '2013-03-06', '100', 22"_s,
        u"209, 68, 1, 'OP E', '2013-03-06', '200', 23"_s,
    };
    // Each tuple above becomes the VALUES of one insert, in the order PKEMP, NEMPG, NUMSUB, ORDPG,
    // DTLAN, CONTA, VALOR.
    for (const QString &r : rateio)
        banco->exec(u"INSERT INTO RATEIO_PAGAMENTO (PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, VALOR) VALUES ("_s + r + u")"_s);

    // Replacement statement with three parameters. It groups by every selected column except the
    // sum and the year and month taken from DTLAN. It orders by NEMPG first, with 3 and 13 naming
    // the UNIDADE and ORGAO columns by position. An allocation without entity passes the WHERE but
    // cannot join DESCON, whose entity must equal it, so 208 gives nothing. VADEM > 0 drops 206
    // and 207.
    g->trocaConsulta = [this](const Sql &) {
        return Sql{
            u"SELECT   C.EMPRESA, A.NEMPG, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)) AS UNIDADE,"
            "   B.DATAE, A.ORDPG, D.INSMF, D.NOME, EXTRACT(YEAR FROM A.DTLAN) AS ANO, EXTRACT(MONTH FROM A.DTLAN) AS MES,"
            "   A.NUMSUB, A.DTLAN, B.TPEM, (C.PODER||C.ORGAO) AS ORGAO, SUM(A.VALOR) AS VALOR FROM   RATEIO_PAGAMENTO A"
            "   INNER JOIN DESPES B     ON B.PKEMP = A.PKEMP   INNER JOIN DESFOR D     ON D.CODIF = B.CODIF"
            "   INNER JOIN DESDIS C     ON C.FICHA = B.FICHA"
            "   INNER JOIN DESCON E     ON E.CONTA = A.CONTA  and E.empresa = c.empresa"
            "   INNER JOIN TABUNIDADE U ON U.CODLO = C.CODLO WHERE   (C.EMPRESA = ? OR C.EMPRESA IS NULL) "
            "  AND (A.DTLAN >= ? AND A.DTLAN <= ?)   AND (C.EXTRA = 'N')   AND (B.VADEM > 0) "
            "GROUP BY   C.EMPRESA, A.NEMPG, COALESCE(U.CODAUDESP, SUBSTRING(U.CODLO FROM 1 FOR 4)), "
            "  B.DATAE, A.ORDPG, D.INSMF, D.NOME, A.NUMSUB, A.DTLAN, B.TPEM, (C.PODER||C.ORGAO) "
            "ORDER BY A.NEMPG, C.EMPRESA, 3, B.DATAE, A.ORDPG, D.INSMF, D.NOME, A.NUMSUB, A.DTLAN, B.TPEM, 13"_s,
            {g->entidade(), g->st.DataInicio, g->st.DataFim}};
    };
    executaSomente({u"PROCESSO.TXT"_s}, {GERA_PROCESSO});
    const QByteArray antes = leArquivo(caminhoSaida(u"Processo.txt"_s));
    g->trocaConsulta = nullptr;
    executaSomente({u"PROCESSO.TXT"_s}, {GERA_PROCESSO});
    const QByteArray agora = leArquivo(caminhoSaida(u"Processo.txt"_s));
    // The three of the fixture (60 with 203's 7 added), 64 numbered 60, no number, 63 twice per
    // unit (its order missing and empty), 64: six.
    EXPECT_EQ(antes.count('\n'), 3 + 1 + 2 + 4 + 6);
    // 750750 is order OP 0110/2013 of commitment 60 summing 6000.00 + 1500.50 + 7.00, the 7.00
    // being 203's row on the same order with a trailing blank: 7507.50 in cents.
    EXPECT_TRUE(antes.contains("0000000000750750"));
    EXPECT_EQ(agora, antes);
}

TEST_F(Processos, MesSemPagamentosNaoDeixaArquivo)
{
    // With no month there are no payments: no file is left and the file ends in state 3.
    g->entradas.cboMes = 0;
    executaSomente({u"PROCESSO.TXT"_s}, {GERA_PROCESSO});
    EXPECT_FALSE(QFile::exists(caminhoSaida(u"Processo.txt"_s)));
    EXPECT_EQ(g->arquivos().last().estado, u"3"_s);
}

// The demo month (March 2013, entity 1) through every procurement file in the order of the run.
class ComprasDemo : public GeracaoTeste {
protected:
    // Unlike the other fixtures, this one skips GeracaoTeste::SetUp and dadosBasicos. It builds
    // its own TestDb with true, copies the tabdef, creates the saida folder under the database
    // root and opens on that data.
    void SetUp() override
    {
        banco = std::make_unique<TestDb>(true);
        banco->copiaTabdef();
        saida = banco->root + u"saida/"_s;
        QDir().mkpath(saida);
        abre();
    }
};

TEST_F(ComprasDemo, TodosOsArquivosPreenchidosComLinhasDaLarguraDoLeiaute)
{
    // Layout width of each procurement file, listed in the order the run produces them.
    const QList<QPair<QString, int>> larguras = {
        {u"Licitaca.txt"_s, 605}, {u"PubLic.txt"_s, 110},  {u"ItemLic.txt"_s, 139},   {u"PartLic.txt"_s, 127},
        {u"CpartLic.txt"_s, 150}, {u"Cotacao.txt"_s, 115}, {u"Dispensa.TXT"_s, 450}, {u"Processo.txt"_s, 215},
    };
    executaSomente({u"LICITACA.TXT"_s, u"PUBLIC.TXT"_s, u"ITEMLIC.TXT"_s, u"PARTLIC.TXT"_s, u"CPARTLIC.TXT"_s,
                    u"COTACAO.TXT"_s, u"DISPENSA.TXT"_s, u"PROCESSO.TXT"_s},
                   {GERA_LICITACA, GERA_PUBLIC, GERA_ITEMLIC, GERA_PARTLIC, GERA_CPARTLIC, GERA_COTACAO, GERA_DISPENSA,
                    GERA_PROCESSO});
    // One entry per requested file, in request order, so index i pairs with larguras[i]. None may
    // be in state 3, and a file absent from disk is skipped rather than failed.
    ASSERT_EQ(g->arquivos().size(), larguras.size());
    for (int i = 0; i < larguras.size(); ++i) {
        const auto &[arquivo, largura] = larguras[i];
        EXPECT_EQ(g->arquivos()[i].arquivo, arquivo);
        EXPECT_NE(g->arquivos()[i].estado, u"3"_s) << arquivo.toStdString();
        if (!QFile::exists(caminhoSaida(arquivo)))
            continue;
        for (const QString &l : linhas(arquivo))
            EXPECT_EQ(l.size(), largura) << arquivo.toStdString();
    }
}
