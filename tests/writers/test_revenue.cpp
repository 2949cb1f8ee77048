// PREVREC.TXT, APREVREC.TXT and RECLANC.TXT against records written out by hand from the court
// layout, with a small revenue items table: nearest-code reduction, codes that take no entries,
// deductions, refunds and forecast updates.
#include "generation_fixture.h"
#include "item_tables.h"
#include "writers/writers.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

// Builds one RECDIS insert. The arguments are pasted into the text unchanged: empresa and totor go
// in without quotes, which lets a caller pass NULL for the entity or a negative total, while the
// two codes and the extra flag are quoted.
QString receita(int ficha, const QString &empresa, const QString &codre, const QString &codTce, const QString &extra,
                const QString &totor)
{
    return u"INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, TOTOR) VALUES (%1, %2, '%3', '%4', '%5', %6)"_s
        .arg(QString::number(ficha), empresa, codre, codTce, extra, totor);
}

// Builds one RECEIT collection row from an allocation, a yyyy-mm-dd date and an unquoted value, so
// a refund is simply a negative amount.
QString arrecadacao(int ficha, const QString &data, const QString &valor)
{
    return u"INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (%1, '%2', %3)"_s.arg(QString::number(ficha), data, valor);
}

} // namespace

// Shared revenue fixture: a 2013 items table, then fifteen allocations, most of entity 1, one of
// entity 2, one extra-budgetary and one without entity. Each test adds its own month rows after
// SetUp.
class Receitas : public GeracaoTeste {
protected:
    void SetUp() override
    {
        GeracaoTeste::SetUp();
        // Each row is year, code and a third column. In these tests the codes whose items carry 0
        // or 2 are the ones reported as unable to take entries, and 1 marks an accepting item.
        gravaTabelaItens(banco->tabdefFolder, u"ESP_RECEITA_RJ_2013.XML"_s,
                         {{u"2013"_s, u"11120200"_s, u"1"_s},
                          {u"2013"_s, u"11120000"_s, u"0"_s},  // heading
                          {u"2013"_s, u"11100000"_s, u"0"_s},
                          {u"2013"_s, u"17210100"_s, u"1"_s},
                          {u"2013"_s, u"19220000"_s, u"2"_s},  // takes no entries, though no heading
                          {u"2013"_s, u"99999999"_s, u"0"_s}});
        dadosBasicos();
        // Allocations 1 and 2 share court code 11120200 under different local codes, 4 has a
        // dotted code, 5 a negative forecast, and 12 and 13 cancel under 19110000. 10 is
        // extra-budgetary and 11 belongs to entity 2. 14 and 15 forecast zero and serve the
        // collection and update tests.
        banco->execAll({
            receita(1, u"1"_s, u"11120200"_s, u"11120200"_s, u"N"_s, u"1000.00"_s),
            receita(2, u"1"_s, u"11120201"_s, u"11120200"_s, u"N"_s, u"234.56"_s),
            receita(3, u"1"_s, u"11120000"_s, u"11120000"_s, u"N"_s, u"50.00"_s),
            receita(4, u"1"_s, u"1.7.2.1.01.00"_s, u"1.7.2.1.01.00"_s, u"N"_s, u"20.00"_s),
            receita(5, u"1"_s, u"17210100"_s, u"17210100"_s, u"N"_s, u"-500.00"_s),
            receita(6, u"1"_s, u"17210199"_s, u"17210199"_s, u"N"_s, u"10.00"_s),
            receita(7, u"1"_s, u"19229999"_s, u"19229999"_s, u"N"_s, u"30.00"_s),
            receita(8, u"1"_s, u"99999900"_s, u"99999900"_s, u"N"_s, u"40.00"_s),
            receita(9, u"1"_s, u"11139999"_s, u"11139999"_s, u"N"_s, u"10.00"_s),
            receita(10, u"1"_s, u"11120200"_s, u"11120200"_s, u"S"_s, u"999.00"_s),
            receita(11, u"2"_s, u"11120200"_s, u"11120200"_s, u"N"_s, u"777.00"_s),
            receita(12, u"1"_s, u"19110000"_s, u"19110000"_s, u"N"_s, u"100.00"_s),
            receita(13, u"1"_s, u"19110001"_s, u"19110000"_s, u"N"_s, u"-100.00"_s),
            // A deduction whose court code differs from its local code.
            receita(14, u"1"_s, u"91120200"_s, u"11120200"_s, u"N"_s, u"0"_s),
            receita(15, u"NULL"_s, u"17210100"_s, u"17210100"_s, u"N"_s, u"0"_s),
        });
        abre();
    }
    // Logged errors of one output file, flattened to SEQ|STATUS|ID|ERRO|SOLUCAO and sorted, so a
    // test compares them as a set whatever order the writer logged them in.
    QStringList erros(const QString &arquivo) const
    {
        QStringList out;
        for (const ErroRegistrado &e : g->log().erros())
            if (e.TIPO == arquivo)
                out << QString::number(e.SEQ) + u"|"_s + e.STATUS + u"|"_s + e.ID + u"|"_s + e.ERRO + u"|"_s + e.SOLUCAO;
        out.sort();
        return out;
    }
};

TEST_F(Receitas, PrevisaoPorCodigoDoTribunalComReducaoAoCodigoMaisProximo)
{
    executaSomente({u"PREVREC.TXT"_s}, {GERA_PREVREC});
    QStringList l = linhas(u"PrevRec.txt"_s);
    l.sort();
    const QString inicio = u"2013"_s + u"0123"_s;
    // Values are cents in sixteen digits. For 11120200, 1000.00 + 234.56 = 1234.56 gives
    // 0000000000123456; allocations 10 and 11 are not added and 14 adds zero. 19110000, where
    // 100.00 and -100.00 cancel, has no line at all.
    EXPECT_EQ(l, QStringList({
                     inicio + u"11120000"_s + u"0000000000005000"_s,
                     inicio + u"11120200"_s + u"0000000000123456"_s,  // two allocations summed
                     inicio + u"11139999"_s + u"0000000000001000"_s,
                     inicio + u"172101  "_s + u"0000000000002000"_s,  // "1.7.2.1.01" cut by the query
                     inicio + u"17210100"_s + u"0000000000050000"_s,  // negative forecast sent positive
                     inicio + u"17210199"_s + u"0000000000001000"_s,
                     inicio + u"19229999"_s + u"0000000000003000"_s,
                     inicio + u"99999900"_s + u"0000000000004000"_s,
                 }));
    // 11120000: exact heading. 19229999: reduced to 19220000, which takes no entries. 99999900: read
    // as 99999999. 17210199 reduces to an accepting item; 11139999 reduces only to a heading, so its
    // own code is checked, and the table lacks it.
    const QString solucao
        = u"Informe no Módulo Contas > Menu \"RECEITA\" > \"FICHA DA RECEITA\" > \"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"_s;
    // The rejected codes still have their lines above. The problem shows only in the log, each
    // code once under sequence 47, and in the file's state.
    EXPECT_EQ(erros(u"PrevRec.txt"_s),
              QStringList({
                  u"47|E|11120000|O Código (11120000) não pode receber lançamentos.|"_s + solucao,
                  u"47|E|19229999|O Código (19229999) não pode receber lançamentos.|"_s + solucao,
                  u"47|E|99999900|O Código (99999900) não pode receber lançamentos.|"_s + solucao,
              }));
    // State 2 is paired here with the status text COM ERROS!: the file was written, but with
    // logged errors.
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
    EXPECT_EQ(g->arquivos().last().status, u"COM ERROS!"_s);
}

TEST_F(Receitas, ArrecadacaoDoMesPorCodigoLocalDeducoesEEstornos)
{
    // Collections of every kind: two March ones on allocation 1 to be summed, a February one to be
    // left out, a refund on 2, a deduction on 14, entity 2's allocation 11 and a zero on 12.
    banco->execAll({
        arrecadacao(1, u"2013-03-05"_s, u"300.00"_s),
        arrecadacao(1, u"2013-03-20"_s, u"200.00"_s),
        arrecadacao(1, u"2013-02-10"_s, u"1000.00"_s),  // another month
        arrecadacao(2, u"2013-03-10"_s, u"-20.00"_s),   // refund
        arrecadacao(3, u"2013-03-11"_s, u"80.00"_s),
        arrecadacao(14, u"2013-03-12"_s, u"300.00"_s),  // deduction
        arrecadacao(11, u"2013-03-12"_s, u"50.00"_s),   // another entity
        arrecadacao(6, u"2013-03-13"_s, u"15.00"_s),
        arrecadacao(7, u"2013-03-14"_s, u"5.00"_s),
        arrecadacao(12, u"2013-03-14"_s, u"0.00"_s),  // collects nothing
    });
    executaSomente({u"PREVREC.TXT"_s, u"RECLANC.TXT"_s}, {GERA_PREVREC, GERA_RECLANC});
    QStringList l = linhas(u"RecLanc.txt"_s);
    l.sort();
    // Lines are keyed by local code, so 11120201 and 91120200 stand alone. The second field is 1
    // for ordinary collections and 2 for the -20.00 refund and the 300.00 deduction, both written
    // as positive cents. Allocation 1 gives 300.00 + 200.00 = 500.00 → 50000, without February's
    // 1000.00.
    EXPECT_EQ(l, QStringList({
                     campos({u"0123"_s, u"1"_s, u"11120000"_s, u"201303"_s, u"0000000000008000"_s}),
                     campos({u"0123"_s, u"1"_s, u"11120200"_s, u"201303"_s, u"0000000000050000"_s}),
                     campos({u"0123"_s, u"1"_s, u"17210199"_s, u"201303"_s, u"0000000000001500"_s}),
                     campos({u"0123"_s, u"1"_s, u"19229999"_s, u"201303"_s, u"0000000000000500"_s}),
                     campos({u"0123"_s, u"2"_s, u"11120201"_s, u"201303"_s, u"0000000000002000"_s}),
                     campos({u"0123"_s, u"2"_s, u"91120200"_s, u"201303"_s, u"0000000000030000"_s}),
                 }));
    // The same code logged by the forecast is logged again for this file, once.
    const QString solucao
        = u"INFORME NO MODULO CONTAS MENU \"RECEITA\" - \"FICHA DA RECEITA\" - \"MANUTENCAO DAS FICHAS\", ORCAMENTARIO"_s;
    // Allocation 8 (99999900) collects nothing in March and is absent here, though the forecast
    // logged it. Sequence 56 and the upper-case solution belong to this file.
    EXPECT_EQ(erros(u"RecLanc.txt"_s), QStringList({
                                           u"56|E|11120000|CODIGO INVALIDO (11120000)|"_s + solucao,
                                           u"56|E|19229999|CODIGO INVALIDO (19229999)|"_s + solucao,
                                       }));
    EXPECT_EQ(erros(u"PrevRec.txt"_s).size(), 3);
    EXPECT_EQ(g->arquivos().last().estado, u"2"_s);
}

// The -1000.00 update on 11120000 is typed 2 and keeps its minus sign in the first of sixteen
// columns, unlike the forecast. The 1500.00 on allocation 1 is typed 1. The zero update of the
// entity-less allocation 15 still gives a line, typed 2. The February row and entity 2's row are
// left out.
TEST_F(Receitas, AtualizacoesDaPrevisaoNoMes)
{
    banco->execAll({
        u"INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (1, '2013-03-15', 1500.00)"_s,
        u"INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (3, '2013-03-16', -1000.00)"_s,
        u"INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (4, '2013-03-17', 10.00)"_s,
        u"INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (15, '2013-03-18', 0)"_s,   // no entity
        u"INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (1, '2013-02-01', 70.00)"_s,  // February
        u"INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (11, '2013-03-15', 80.00)"_s, // entity 2
    });
    executaSomente({u"APREVREC.TXT"_s}, {GERA_APREVREC});
    QStringList l = linhas(u"APrevRec.txt"_s);
    l.sort();
    const QString inicio = u"2013"_s + u"0123"_s;
    EXPECT_EQ(l, QStringList({
                     campos({inicio, u"11120000"_s, u"2"_s, u"-000000000100000"_s, u"201303"_s}),
                     campos({inicio, u"11120200"_s, u"1"_s, u"0000000000150000"_s, u"201303"_s}),
                     campos({inicio, u"172101  "_s, u"1"_s, u"0000000000001000"_s, u"201303"_s}),
                     campos({inicio, u"17210100"_s, u"2"_s, u"0000000000000000"_s, u"201303"_s}),
                 }));
    // 39 is the eight-character start, eight for the code, one for the type, sixteen for the value
    // and six for the month.
    EXPECT_EQ(l[0].size(), 39);
    // Unlike the forecast, updates on the heading 11120000 log nothing, and the file ends in state
    // 1.
    EXPECT_TRUE(g->log().vazio());
    EXPECT_EQ(g->arquivos().last().estado, u"1"_s);
}

// Entity 9 has no allocations: each of the three files is listed with state 3, and none is left on
// disk.
TEST_F(Receitas, EntidadeSemReceitasNaoDeixaArquivos)
{
    g->entradas.edEmpresa = u"9"_s;
    executaSomente({u"PREVREC.TXT"_s, u"APREVREC.TXT"_s, u"RECLANC.TXT"_s}, {GERA_PREVREC, GERA_APREVREC, GERA_RECLANC});
    ASSERT_EQ(g->arquivos().size(), 3);
    for (const LinhaArquivo &a : g->arquivos()) {
        EXPECT_EQ(a.estado, u"3"_s) << a.arquivo.toStdString();
        EXPECT_FALSE(QFile::exists(caminhoSaida(a.arquivo)));
    }
}
