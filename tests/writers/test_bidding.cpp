// LICITACA, PUBLIC, ITEMLIC, PARTLIC, CPARTLIC and COTACAO against records written out by hand from
// the court layouts: item and global-lot biddings, waiver biddings, the destination filter.
#include "generation_fixture.h"
#include "casos_de_valor.h"
#include "writers/writers.h"

#include <QFile>
#include <QSet>

using namespace Qt::StringLiterals;

namespace {

QString esp(int n)
{
    return QString(n, u' ');
}

QString proc(const QString &numlic)
{
    return numlic.leftJustified(36);
}

QStringList ordenadas(QStringList l)
{
    l.sort();
    return l;
}

const QString UG = u"0123"_s;
const QString CNPJ1 = u"29138369000147"_s;
const QString CPF2 = u"11144477735   "_s;
const QString CPF3 = u"12345678900   "_s;

} // namespace

class Licitacoes : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        dadosBasicos();
        banco->execAll({
            u"INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, DESTINO) VALUES (1, 1, '05')"_s,
            u"INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, DESTINO) VALUES (2, 1, '07')"_s,
            u"INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, DESTINO) VALUES (3, 2, '05')"_s,
            u"INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, DESTINO) VALUES (4, 2, '07')"_s,
            u"INSERT INTO CENTROCUSTO (CODCCUSTO, EMPRESA, DESTINO) VALUES (5, NULL, '05')"_s,
            u"INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P1', 'Papel A4 - resma', 'RES')"_s,
            u"INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P2', 'Caneta esferográfica azul', 'UN')"_s,
            u"INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('P3', 'Grampeador', 'UNID')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Papelaria Central Ltda', '29.138.369/0001-47')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'João da Silva', '111.444.777-35')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (3, 'Comércio Irregular', '123.456.789-00')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (4, 'Fornecedor Sem Documento', NULL)"_s,
            // 10 by item, 11 an auction with a criterion in lower case, 12 judged by lot, 13 a waiver,
            // 14 a non-enforceability not yet adjudicated, 15 closed in April.
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, MODLIC, DISCR, DISCR7, DATAE, DTPUB, NOMPUBL, NROPUBL, DTENC, DTADJ, DTHOM, VALOR, EMPRESA) "
            "VALUES (10, '000010/2013', 7, 'CON4', 'Compra de papel\r\ne canetas', 'Menor Preco Unitario', '2013-02-20 10:00:00', '2013-03-02', 'Diário Oficial do Município', 'DOM nº 5/2013', '2013-03-05', '2013-03-06', '2013-03-07', 1234.5, 1)"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, MODLIC, DISCR, DISCR7, DATAE, DTPUB, NOMPUBL, NROPUBL, DTENC, DTADJ, DTHOM, VALOR, EMPRESA) "
            "VALUES (11, '000011/2013', 8, 'LEIL', 'Leilão de sucata', 'menor preco unitario', '2013-03-01 09:00:00', '2013-03-04', 'Jornal O Fluminense', NULL, '2013-03-10', '2013-03-10', NULL, 500, 1)"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, MODLIC, DISCR, DISCR7, DATAE, DTPUB, NOMPUBL, NROPUBL, DTENC, DTADJ, DTHOM, VALOR, EMPRESA) "
            "VALUES (12, '000012/2013', 9, 'PP01', 'Material de escritório por lote', 'Menor Preco Global', '2013-03-02 14:00:00', NULL, NULL, NULL, '2013-03-15', '2013-03-16', '2013-03-18', 1570, 1)"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, MODLIC, DISCR, DISCR7, DATAE, DTPUB, NOMPUBL, NROPUBL, DTENC, DTADJ, DTHOM, VALOR, EMPRESA) "
            "VALUES (13, '000013/2013', 10, 'DIS1', 'Compra emergencial de papel', 'Menor Preco Unitario', '2013-03-18 08:00:00', '2013-03-19', 'Quadro de avisos', NULL, '2013-03-20', '2013-03-20', '2013-03-20', 20, 1)"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, MODLIC, DISCR, DISCR7, DATAE, DTPUB, NOMPUBL, NROPUBL, DTENC, DTADJ, DTHOM, VALOR, EMPRESA) "
            "VALUES (14, '000014/2013', 11, 'INE9', 'Show', 'Menor Preco Unitario', '2013-03-21 08:00:00', NULL, NULL, NULL, '2013-03-22', NULL, NULL, 20, 1)"_s,
            u"INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, MODLIC, DISCR, DISCR7, DATAE, DTPUB, NOMPUBL, NROPUBL, DTENC, DTADJ, DTHOM, VALOR, EMPRESA) "
            "VALUES (15, '000015/2013', 12, 'TOM3', 'Limpeza', 'Menor Preco Unitario', '2013-02-01 08:00:00', '2013-02-27', 'DOM', NULL, '2013-04-02', '2013-04-03', NULL, 99, 1)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM) VALUES (10, 'P1', 1, NULL, 1, 1, 1, NULL, 10, 2.5, 1)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM) VALUES (10, 'P2', 2, NULL, 1, 1, 1, NULL, 5, 0, 0)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM) VALUES (10, 'P1', 1, NULL, 2, 1, 1, NULL, 10, 3, 2)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM) VALUES (11, 'P3', 1, NULL, 2, 1, 2, NULL, 1, 0, 1)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM) VALUES (12, 'P1', 1, 1, 1, 1, 1, NULL, 100, 12, 1)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM) VALUES (12, 'P2', 2, 1, 1, 1, 1, NULL, 50, 6, 1)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM) VALUES (12, 'P3', 3, 2, 2, 1, 1, NULL, 7, 10, 0)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM) VALUES (13, 'P1', 1, NULL, 3, 1, 1, NULL, 4, 5, 1)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM) VALUES (14, 'P2', 1, NULL, 2, 1, 1, NULL, 2, 10, 1)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM) VALUES (15, 'P1', 1, NULL, 1, 1, 1, NULL, 1, 1, 1)"_s,
            // Supplier 2 bids for lot 1 too, repeating its items.
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM) VALUES (12, 'P1', 1, 1, 2, 1, 1, NULL, 100, 13, 0)"_s,
            u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM) VALUES (12, 'P2', 2, 1, 2, 1, 1, NULL, 50, 7, 0)"_s,
            u"INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, VATOF) VALUES (12, 1, 1, 1, 1500)"_s,
            u"INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, VATOF) VALUES (12, 1, 2, 1, 1600)"_s,
            u"INSERT INTO CADPRO_FINAL (NUMLIC, ULT_SESSAO, CODIF, ITEMP, VATOF) VALUES (12, 1, 2, 2, 70)"_s,
            u"INSERT INTO CADLOTELIC (NUMLIC, LOTELIC, DESCR) VALUES (12, '00000001', 'Lote de papelaria')"_s,
            u"INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (10, 1, 'Papelaria Central Ltda', 'A')"_s,
            u"INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (10, 2, 'João da Silva', 'D')"_s,
            u"INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (11, 2, 'João da Silva', 'A')"_s,
            u"INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (13, 3, 'Comércio Irregular', 'A')"_s,
            u"INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (13, 4, 'Fornecedor Sem Documento', 'I')"_s,
            u"INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (14, 2, 'João da Silva', NULL)"_s,
            u"INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (14, 3, 'Comércio Irregular', 'D')"_s,
            u"INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (15, 1, 'Papelaria Central Ltda', 'A')"_s,
            u"INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DATAEMICRC, DOCNUMCRC, DATAFIM, DESCCERTIDAO) VALUES (1, '05', '2013-02-01', 'FGTS-77', NULL, 'Certificado FGTS')"_s,
            u"INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DATAEMICRC, DOCNUMCRC, DATAFIM, DESCCERTIDAO) VALUES (1, '01', '2013-01-10', 'CND-001/2013', '2013-07-10', 'Certidão INSS')"_s,
            u"INSERT INTO DESFORCRC (CODIF, TIPOCERT_TCE, DATAEMICRC, DOCNUMCRC, DATAFIM, DESCCERTIDAO) VALUES (2, '02', '2012-12-01', 'RF-2', '2013-06-01', 'Receita Federal')"_s,
        });
        abre();
    }

    // Biddings of entity 2: 16 of destination 05, 17 of destination 07, 18 on a cost centre
    // without entity (destination 05).
    void biddingsDaCamara()
    {
        QStringList sql;
        for (int n : {16, 17, 18}) {
            const QString num = QString::number(n);
            const QString cc = n == 16 ? u"3"_s : n == 17 ? u"4"_s : u"5"_s;
            sql << u"INSERT INTO CADLIC (NUMLIC, PROCLIC, NUMPRO, MODLIC, DISCR, DISCR7, DATAE, DTPUB, NOMPUBL, DTENC, DTADJ, VALOR, EMPRESA) "
                   "VALUES (%1, '0000%1/2013', 1, 'CON4', 'Obra', 'Menor Preco Unitario', '2013-03-01', '2013-03-05', 'DOM', '2013-03-08', '2013-03-08', 10, 2)"_s.arg(num)
                << u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, ULT_SESSAO, CODCCUSTO, QUAN1, VAUN1, SUBEM) VALUES (%1, 'P1', 1, 1, 1, %2, 1, 10, 1)"_s.arg(num, cc)
                << u"INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (%1, 1, 'Papelaria Central Ltda', 'A')"_s.arg(num);
        }
        banco->execAll(sql);
    }

    // Process numbers (first 36 or positions 5 to 40) found in a file.
    QSet<QString> processos(const QString &arquivo, bool depoisDaUnidade)
    {
        QSet<QString> s;
        if (!QFile::exists(caminhoSaida(arquivo)))
            return s;
        for (const QString &l : linhas(arquivo))
            s.insert((depoisDaUnidade ? l.mid(4, 36) : l.left(36)).trimmed());
        return s;
    }
};

TEST_F(Licitacoes, LicitacaSoAdjudicadasDoMesSemDispensasECodigosRecalculadosPorLinha)
{
    executaSomente({u"LICITACA.TXT"_s}, {GERA_LICITACA});
    const QStringList l = ordenadas(linhas(u"Licitaca.txt"_s));
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[0], campos({UG, proc(u"000010/2013"_s), u"05032013"_s, esp(8), u"DOM Nº 52013"_s.leftJustified(40), esp(50),
                            u"COMPRA DE PAPELE CANETAS"_s.leftJustified(300), esp(16), u" 1"_s, esp(18),
                            u"7"_s.leftJustified(16), u"201303"_s, u"0000000000123450"_s, u"3"_s, u"9"_s, u"1"_s, esp(16),
                            u"07032013"_s, esp(50), u"20022013"_s}));
    // An auction has no court modality and a criterion spelt in lower case has no code.
    EXPECT_EQ(l[1], campos({UG, proc(u"000011/2013"_s), u"10032013"_s, esp(8), esp(40), esp(50),
                            u"LEILAO DE SUCATA"_s.leftJustified(300), esp(16), esp(2), esp(18),
                            u"8"_s.leftJustified(16), u"201303"_s, u"0000000000050000"_s, esp(1), u"9"_s, u"1"_s, esp(16),
                            esp(8), esp(50), u"01032013"_s}));
    EXPECT_EQ(l[2], campos({UG, proc(u"000012/2013"_s), u"15032013"_s, esp(8), esp(40), esp(50),
                            u"MATERIAL DE ESCRITORIO POR LOTE"_s.leftJustified(300), esp(16), u"14"_s, esp(18),
                            u"9"_s.leftJustified(16), u"201303"_s, u"0000000000157000"_s, u"2"_s, u"9"_s, u"1"_s, esp(16),
                            u"18032013"_s, esp(50), u"02032013"_s}));
    EXPECT_EQ(l[0].size(), 605);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

TEST_F(Licitacoes, PublicNumeraAsLinhasAoLongoDoArquivo)
{
    executaSomente({u"PUBLIC.TXT"_s}, {GERA_PUBLIC});
    const QStringList l = linhas(u"PubLic.txt"_s);
    const QHash<QString, QString> esperado = {
        {u"000010/2013"_s, campos({proc(u"000010/2013"_s), UG, u"02032013"_s, u"DIARIO OFICIAL DO MUNICIPIO"_s.leftJustified(50), u"201303"_s})},
        {u"000011/2013"_s, campos({proc(u"000011/2013"_s), UG, u"04032013"_s, u"JORNAL O FLUMINENSE"_s.leftJustified(50), u"201303"_s})},
        {u"000013/2013"_s, campos({proc(u"000013/2013"_s), UG, u"19032013"_s, u"QUADRO DE AVISOS"_s.leftJustified(50), u"201303"_s})},
    };
    ASSERT_EQ(l.size(), 3);
    QSet<QString> vistos;
    for (int i = 0; i < l.size(); ++i) {
        ASSERT_EQ(l[i].size(), 110);
        EXPECT_EQ(l[i].mid(48, 6), QString::number(i + 1).rightJustified(6)) << "linha " << i;
        const QString numlic = l[i].left(36).trimmed();
        vistos.insert(numlic);
        EXPECT_EQ(l[i].left(48) + l[i].mid(54), esperado.value(numlic)) << numlic.toStdString();
    }
    EXPECT_EQ(vistos.size(), 3);
}

TEST_F(Licitacoes, ItemlicLinhasPorItemEPorLoteComQuantidadeSomada)
{
    executaSomente({u"ITEMLIC.TXT"_s}, {GERA_ITEMLIC});
    const QStringList l = ordenadas(linhas(u"ItemLic.txt"_s));
    auto item = [](const QString &numlic, const QString &n, const QString &desc, const QString &dt, const QString &qt,
                   const QString &un) {
        return campos({UG, proc(numlic), n.rightJustified(6), desc.leftJustified(60), dt, qt, u"201303"_s, un.leftJustified(3)});
    };
    // Item 1 of bidding 10 was bid by two suppliers: one line. Lot 1 of bidding 12 holds 100 + 50,
    // however many suppliers bid for it. The waiver (13) and the
    // non-enforceability not yet adjudicated (14) are reported too.
    const QStringList esperado = {
        item(u"000010/2013"_s, u"1"_s, u"PAPEL A4 RESMA"_s, u"05032013"_s, u"0000000000001000"_s, u"RES"_s),
        item(u"000010/2013"_s, u"2"_s, u"CANETA ESFEROGRAFICA AZUL"_s, u"05032013"_s, u"0000000000000500"_s, u"UN"_s),
        item(u"000011/2013"_s, u"1"_s, u"GRAMPEADOR"_s, u"10032013"_s, u"0000000000000100"_s, u"UNI"_s),
        item(u"000012/2013"_s, u"1"_s, u"LOTE DE PAPELARIA"_s, u"15032013"_s, u"0000000000015000"_s, QString()),
        item(u"000012/2013"_s, u"2"_s, u"LOTE 2"_s, u"15032013"_s, u"0000000000000700"_s, QString()),
        item(u"000013/2013"_s, u"1"_s, u"PAPEL A4 RESMA"_s, u"20032013"_s, u"0000000000000400"_s, u"RES"_s),
        item(u"000014/2013"_s, u"1"_s, u"CANETA ESFEROGRAFICA AZUL"_s, u"22032013"_s, u"0000000000000200"_s, u"UN"_s),
    };
    EXPECT_EQ(l, esperado);
    EXPECT_EQ(l[0].size(), 139);
}

TEST_F(Licitacoes, PartlicVencedorDocumentoEErroUmaVezPorFornecedor)
{
    executaSomente({u"PARTLIC.TXT"_s}, {GERA_PARTLIC});
    const QStringList l = linhas(u"PartLic.txt"_s);
    auto part = [](const QString &numlic, const QString &tipo, const QString &doc, const QString &nome, const QString &comp,
                   const QString &venc) {
        return campos({proc(numlic), UG, tipo, doc, u"3"_s, nome.leftJustified(50), esp(14), comp, venc});
    };
    const QStringList esperado = {
        part(u"000010/2013"_s, u"2"_s, CNPJ1, u"PAPELARIA CENTRAL LTDA"_s, u"201302"_s, u"S"_s),
        part(u"000010/2013"_s, u"1"_s, CPF2, u"JOAO DA SILVA"_s, u"201302"_s, u"N"_s),
        part(u"000011/2013"_s, u"1"_s, CPF2, u"JOAO DA SILVA"_s, u"201303"_s, u"S"_s),
        part(u"000013/2013"_s, u"1"_s, CPF3, u"COMERCIO IRREGULAR"_s, u"201303"_s, u"S"_s),
        part(u"000013/2013"_s, u"1"_s, esp(14), u"FORNECEDOR SEM DOCUMENTO"_s, u"201303"_s, u"N"_s),
        part(u"000014/2013"_s, u"1"_s, CPF2, u"JOAO DA SILVA"_s, u"201303"_s, u"N"_s),
        part(u"000014/2013"_s, u"1"_s, CPF3, u"COMERCIO IRREGULAR"_s, u"201303"_s, u"N"_s),
    };
    EXPECT_EQ(l, esperado);
    EXPECT_EQ(l[0].size(), 127);

    // Supplier 3 takes part in two biddings: one entry. The file keeps status 1.
    const QVector<ErroRegistrado> &e = g->log().erros();
    ASSERT_EQ(e.size(), 2);
    const QString solucao = u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\" "_s;
    EXPECT_EQ(e[0].SEQ, 45);
    EXPECT_EQ(e[0].STATUS, u"E"_s);
    EXPECT_EQ(e[0].TIPO, u"PartLic.txt"_s);
    EXPECT_EQ(e[0].ID, u"3"_s);
    EXPECT_EQ(e[0].ERRO, u"CPF/CNPJ INVALIDO (COD. 3)"_s);
    EXPECT_EQ(e[0].SOLUCAO, solucao);
    EXPECT_EQ(e[1].ID, u"4"_s);
    EXPECT_EQ(e[1].ERRO, u"CPF/CNPJ INVALIDO (COD. 4)"_s);
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

TEST_F(Licitacoes, CpartlicTodasAsCertidoesDosParticipantes)
{
    executaSomente({u"CPARTLIC.TXT"_s}, {GERA_CPARTLIC});
    const QStringList l = linhas(u"CpartLic.txt"_s);
    auto cert = [](const QString &numlic, const QString &doc, const QString &tipo, const QString &emi, const QString &num,
                   const QString &val, const QString &comp, const QString &desc) {
        return campos({proc(numlic), UG, doc, tipo, emi, num.leftJustified(36), val, comp, desc.leftJustified(36)});
    };
    const QStringList esperado = {
        cert(u"000010/2013"_s, CNPJ1, u"01"_s, u"10012013"_s, u"CND-001/2013"_s, u"10072013"_s, u"201302"_s, u"Certidão INSS"_s),
        cert(u"000010/2013"_s, CNPJ1, u"05"_s, u"01022013"_s, u"FGTS-77"_s, esp(8), u"201302"_s, u"Certificado FGTS"_s),
        cert(u"000010/2013"_s, CPF2, u"02"_s, u"01122012"_s, u"RF-2"_s, u"01062013"_s, u"201302"_s, u"Receita Federal"_s),
        cert(u"000011/2013"_s, CPF2, u"02"_s, u"01122012"_s, u"RF-2"_s, u"01062013"_s, u"201303"_s, u"Receita Federal"_s),
        cert(u"000014/2013"_s, CPF2, u"02"_s, u"01122012"_s, u"RF-2"_s, u"01062013"_s, u"201303"_s, u"Receita Federal"_s),
    };
    EXPECT_EQ(l, esperado);
    EXPECT_EQ(l[0].size(), 150);
}

TEST_F(Licitacoes, CotacaoSituacaoDoLanceEPrecoDoLoteNasGlobais)
{
    executaSomente({u"COTACAO.TXT"_s}, {GERA_COTACAO});
    const QStringList l = linhas(u"Cotacao.txt"_s);
    auto lance = [](const QString &numlic, const QString &doc, const QString &item, const QString &sit, const QString &comp,
                    const QString &preco) {
        return campos({proc(numlic), UG, doc, item.rightJustified(6), esp(32), sit, comp, preco});
    };
    // 14 is not adjudicated; 12 is judged by lot: one bid per lot and supplier at the lot's total.
    const QStringList esperado = {
        lance(u"000010/2013"_s, CNPJ1, u"1"_s, u"1"_s, u"201302"_s, u"0000000000000250"_s),
        lance(u"000010/2013"_s, CNPJ1, u"2"_s, u"6"_s, u"201302"_s, u"0000000000000000"_s),
        lance(u"000010/2013"_s, CPF2, u"1"_s, u"2"_s, u"201302"_s, u"0000000000000300"_s),
        lance(u"000011/2013"_s, CPF2, u"1"_s, u"1"_s, u"201303"_s, u"0000000000000000"_s),
        lance(u"000012/2013"_s, CNPJ1, u"1"_s, u"1"_s, u"201303"_s, u"0000000000150000"_s),
        lance(u"000012/2013"_s, CPF2, u"1"_s, u"2"_s, u"201303"_s, u"0000000000160000"_s),
        lance(u"000012/2013"_s, CPF2, u"2"_s, u"2"_s, u"201303"_s, u"0000000000007000"_s),
        lance(u"000013/2013"_s, CPF3, u"1"_s, u"1"_s, u"201303"_s, u"0000000000000500"_s),
    };
    EXPECT_EQ(l, esperado);
    EXPECT_EQ(l[0].size(), 115);
}

TEST_F(Licitacoes, FiltroDeDestinoSoForaDaEntidadeUm)
{
    biddingsDaCamara();
    struct Arquivo {
        QString escolha, nome, alias;
        Escritor escritor;
        bool depoisDaUnidade;
        bool aceitaCentroSemEntidade;
    };
    const QVector<Arquivo> arquivos = {
        {u"LICITACA.TXT"_s, u"Licitaca.txt"_s, u"c"_s, GERA_LICITACA, true, false},
        {u"PUBLIC.TXT"_s, u"PubLic.txt"_s, u"c"_s, GERA_PUBLIC, false, false},
        {u"ITEMLIC.TXT"_s, u"ItemLic.txt"_s, u"C"_s, GERA_ITEMLIC, true, true},
        {u"PARTLIC.TXT"_s, u"PartLic.txt"_s, u"c"_s, GERA_PARTLIC, false, false},
        {u"CPARTLIC.TXT"_s, u"CpartLic.txt"_s, u"F"_s, GERA_CPARTLIC, false, false},
        {u"COTACAO.TXT"_s, u"Cotacao.txt"_s, u"C"_s, GERA_COTACAO, false, true},
    };
    struct Caso {
        QString entidade, destino;
        QSet<QString> esperado, semEntidade;  // biddings found; those only through the cost centre without entity
    };
    const QVector<Caso> casos = {
        {u"2"_s, u"05"_s, {u"000016/2013"_s}, {u"000018/2013"_s}},
        {u"2"_s, u"07"_s, {u"000017/2013"_s}, {}},
        {u"2"_s, u"09"_s, {}, {}},
    };
    for (const Caso &c : casos) {
        for (const Arquivo &a : arquivos) {
            g->entradas.edEmpresa = c.entidade;
            g->entradas.edDestino = c.destino;
            executaSomente({a.escolha}, {a.escritor});
            QSet<QString> esperado = c.esperado;
            if (a.aceitaCentroSemEntidade)
                esperado += c.semEntidade;
            const QString ctx = a.nome + u" entidade "_s + c.entidade + u" destino "_s + c.destino;
            EXPECT_EQ(processos(a.nome, a.depoisDaUnidade), esperado) << ctx.toStdString();
            EXPECT_TRUE(g->sqlLog().last().contains(u"  AND "_s + a.alias + u".destino = ? "_s)) << ctx.toStdString();
        }
    }

    // Entity 1 reports every destination of its cost centres even with a destination typed.
    g->entradas.edEmpresa = u"1"_s;
    g->entradas.edDestino = u"07"_s;
    executaSomente({u"LICITACA.TXT"_s}, {GERA_LICITACA});
    EXPECT_EQ(processos(u"Licitaca.txt"_s, true),
              (QSet<QString>{u"000010/2013"_s, u"000011/2013"_s, u"000012/2013"_s}));
    EXPECT_FALSE(g->sqlLog().last().contains(u".destino"_s, Qt::CaseInsensitive));
    executaSomente({u"COTACAO.TXT"_s}, {GERA_COTACAO});
    EXPECT_TRUE(processos(u"Cotacao.txt"_s, false).contains(u"000018/2013"_s));
    EXPECT_FALSE(g->sqlLog().last().contains(u".destino"_s, Qt::CaseInsensitive));
}

// The bid lines and their cost centres were first joined to every bidder (and certificate) before the
// distinct; they are now asked once per bidding. The first statements are kept here as they were
// written (%1 is where the destination filter goes), for entity 1 and for a destination of entity 2.
TEST_F(Licitacoes, ParticipantesECertidoesDaoOsMesmosBytesQueAsPrimeirasInstrucoes)
{
    biddingsDaCamara();
    banco->execAll({
        // Bidding 16 also has a line on the other destination's cost centre; bidder 2 of 16 with a
        // certificate; a bidder whose supplier has no certificate.
        u"INSERT INTO CADPRO (NUMLIC, CADPRO, ITEM, CODIF, ULT_SESSAO, CODCCUSTO, QUAN1, VAUN1, SUBEM) VALUES (16, 'P2', 2, 1, 1, 4, 1, 10, 1)"_s,
        u"INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (16, 2, 'João da Silva', 'D')"_s,
        u"INSERT INTO PROLIC (NUMLIC, CODIF, NOME, STATUS) VALUES (12, 4, 'Fornecedor Sem Documento', 'D')"_s,
    });
    const QString partlic =
        u"SELECT DISTINCT   CADLIC.PROCLIC AS NUMLIC,   DESFOR.INSMF,   CAST('3' AS VARCHAR(1)) AS PARTC,"
        "   PROLIC.NOME,   EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO,   EXTRACT(MONTH FROM CADLIC.DATAE) AS MES,"
        "   PROLIC.STATUS,   DESFOR.CODIF FROM    PROLIC   INNER JOIN CADLIC ON CADLIC.NUMLIC = PROLIC.NUMLIC"
        "   INNER JOIN DESFOR ON DESFOR.CODIF= PROLIC.CODIF   INNER JOIN CADPRO D on D.NUMLIC = CADLIC.NUMLIC"
        "   INNER JOIN centrocusto C on C.codccusto = D.codccusto WHERE   (CADLIC.DTENC IS NOT NULL)"
        "   AND c.empresa = ? %1  AND (CADLIC.DTENC >= ?  AND CADLIC.DTENC <= ?) ORDER BY CADLIC.PROCLIC, DESFOR.CODIF"_s;
    const QString cpartlic =
        u"SELECT DISTINCT   B.PROCLIC AS NUMLIC,   C.INSMF,   D.tipocert_tce AS CODCERT,"
        "   D.dataemicrc AS DATAEMI,   D.DOCNUMCRC AS NUMCERT,   D.datafim AS DATAVALID,"
        "   D.DESCCERTIDAO AS DESCRICAO,   EXTRACT(YEAR FROM B.DATAE) AS ANO,"
        "   EXTRACT(MONTH FROM B.DATAE) AS MES FROM   PROLIC A   INNER JOIN CADLIC B ON B.NUMLIC = A.NUMLIC"
        "   INNER JOIN DESFOR C ON C.CODIF = A.CODIF   INNER JOIN DESFORCRC D ON D.CODIF = C.CODIF"
        "   INNER JOIN CADPRO E ON E.NUMLIC = B.NUMLIC   INNER JOIN CENTROCUSTO F ON F.CODCCUSTO = E.CODCCUSTO"
        " WHERE   (B.DTENC IS NOT NULL)   AND F.EMPRESA = ? %1  AND (B.DTENC >= ?  AND B.DTENC <= ?)"
        " ORDER BY  B.PROCLIC, C.CODIF, D.tipocert_tce, D.dataemicrc"_s;
    struct Caso {
        QString escolha, nome, primeira, alias;
        Escritor escritor;
    };
    const QVector<Caso> casos = {
        {u"PARTLIC.TXT"_s, u"PartLic.txt"_s, partlic, u"c"_s, GERA_PARTLIC},
        {u"CPARTLIC.TXT"_s, u"CpartLic.txt"_s, cpartlic, u"F"_s, GERA_CPARTLIC},
    };
    for (const auto &[entidade, destino] : {std::pair{u"1"_s, u""_s}, std::pair{u"2"_s, u"05"_s}}) {
        for (const Caso &c : casos) {
            g->entradas.edEmpresa = entidade;
            g->entradas.edDestino = destino;
            const QString filtro = entidade == u"1" ? QString() : u"  AND "_s + c.alias + u".destino = ? "_s;
            g->trocaConsulta = [&](const Sql &s) { return Sql{c.primeira.arg(filtro), s.params}; };
            executaSomente({c.escolha}, {c.escritor});
            const QByteArray antes = leArquivo(caminhoSaida(c.nome));
            g->trocaConsulta = nullptr;
            executaSomente({c.escolha}, {c.escritor});
            const std::string ctx = (c.nome + u" entidade "_s + entidade).toStdString();
            EXPECT_GT(antes.count('\n'), 0) << ctx;
            EXPECT_EQ(leArquivo(caminhoSaida(c.nome)), antes) << ctx;
        }
    }
}

TEST_F(Licitacoes, MesSemLicitacoesNaoDeixaArquivos)
{
    g->entradas.cboMes = 0;
    executaSomente({u"LICITACA.TXT"_s, u"PUBLIC.TXT"_s, u"ITEMLIC.TXT"_s, u"PARTLIC.TXT"_s, u"CPARTLIC.TXT"_s, u"COTACAO.TXT"_s},
                   {GERA_LICITACA, GERA_PUBLIC, GERA_ITEMLIC, GERA_PARTLIC, GERA_CPARTLIC, GERA_COTACAO});
    ASSERT_EQ(g->arquivos().size(), 6);
    for (const LinhaArquivo &a : g->arquivos()) {
        EXPECT_EQ(a.estado, u"3"_s) << a.arquivo.toStdString();
        EXPECT_FALSE(QFile::exists(caminhoSaida(a.arquivo))) << a.arquivo.toStdString();
    }
    EXPECT_TRUE(g->log().erros().isEmpty());
}

// Amounts exactly as the column holds them (scale 3, up to 18 digits), negatives and zero included.
TEST_F(Licitacoes, LicitacaValoresExatosNoLimiteDoCampo)
{
    banco->exec(u"ALTER TABLE CADLIC ALTER VALOR TYPE NUMERIC(18,3)"_s);
    confereCasosDeValor(
        *g, false, [&](const QString &v) { banco->exec(u"UPDATE CADLIC SET VALOR = "_s + v + u" WHERE NUMLIC = 10"_s); },
        [&] {
            executaSomente({u"LICITACA.TXT"_s}, {GERA_LICITACA});
            for (const QString &l : linhas(u"Licitaca.txt"_s))
                if (l.mid(4, 36).trimmed() == u"000010/2013")
                    return l.mid(504, 16);
            return QString();
        });
}
