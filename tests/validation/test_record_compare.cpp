// Two hand-made versions of EMPENHO and PAGEMP compared record by record: records added, removed
// and changed (the fields that differ, old → new), a key repeated in one file, a file without key
// fields, and two folders of a month.
#include "validation/record_compare.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "linhas_teste.h"

using namespace Qt::StringLiterals;
using namespace linhas_teste;

namespace {

QString troca(QString linha, int coluna, const QString &texto)
{
    return linha.replace(coluna - 1, texto.size(), texto);
}

// A commitment whose creditor (positions 386 to 435) is `credor`.
QString empenhoDe(const QString &numero, const QString &credor)
{
    return troca(empenho(numero), 386, esq(credor, 50));
}

void grava(const QString &caminho, const QStringList &linhas)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes(linhas));
}

} // namespace

TEST(ComparacaoDeRegistros, EmpenhosIncluidosExcluidosEAlterados)
{
    const QStringList antes = {empenho(u"777"_s), empenho(u"778"_s), empenho(u"779"_s), empenho(u"780"_s),
                               empenhoDe(u"780"_s, u"SEGUNDO"_s)};
    const QStringList depois = {empenho(u"777"_s), empenho(u"778"_s, u"0000000000500000"_s),
                                empenhoDe(u"780"_s, u"OUTRO CREDOR"_s), empenho(u"780"_s), empenho(u"782"_s)};
    const ComparacaoArquivo c = comparaRegistros(*layoutDoArquivo(u"EMPENHO.TXT"_s), antes, depois);
    EXPECT_TRUE(c.porChave);
    // 777 and the first 780, which did not change although its key is repeated and it moved.
    EXPECT_EQ(c.iguais, 2);
    ASSERT_EQ(c.incluidos.size(), 1);
    EXPECT_EQ(c.incluidos[0].chave, u"0123/782/2013"_s);
    EXPECT_EQ(c.incluidos[0].linhaDepois, 5);
    EXPECT_EQ(c.incluidos[0].linhaAntes, 0);
    ASSERT_EQ(c.excluidos.size(), 1);
    EXPECT_EQ(c.excluidos[0].chave, u"0123/779/2013"_s);
    EXPECT_EQ(c.excluidos[0].linhaAntes, 3);
    ASSERT_EQ(c.alterados.size(), 2);
    const RegistroComparado &valor = c.alterados[0];
    EXPECT_EQ(valor.chave, u"0123/778/2013"_s);
    EXPECT_EQ(valor.linhaAntes, 2);
    EXPECT_EQ(valor.linhaDepois, 2);
    ASSERT_EQ(valor.campos.size(), 1);
    EXPECT_EQ(valor.campos[0].numero, 11);
    EXPECT_EQ(valor.campos[0].nome, u"valor"_s);
    EXPECT_EQ(valor.campos[0].antes, u"4.500,00"_s);
    EXPECT_EQ(valor.campos[0].depois, u"5.000,00"_s);
    // The repeated key: the record left unpaired changed its creditor.
    const RegistroComparado &credor = c.alterados[1];
    EXPECT_EQ(credor.chave, u"0123/780/2013"_s);
    EXPECT_EQ(credor.linhaAntes, 5);
    EXPECT_EQ(credor.linhaDepois, 3);
    ASSERT_EQ(credor.campos.size(), 1);
    EXPECT_EQ(credor.campos[0].numero, 16);
    EXPECT_EQ(credor.campos[0].antes, u"SEGUNDO"_s);
    EXPECT_EQ(credor.campos[0].depois, u"OUTRO CREDOR"_s);
}

TEST(ComparacaoDeRegistros, PagamentosDoMesmoEmpenhoNoMesmoDia)
{
    // Key: commitment and payment date. Two payments of commitment 64 on 25/03/2013 in both.
    const QStringList antes = {pagemp(u"64"_s, u"2013"_s, u"0000000000450000"_s), pagemp(u"64"_s, u"2013"_s, u"0000000000100000"_s),
                               pagemp(u"65"_s)};
    const QStringList depois = {pagemp(u"64"_s, u"2013"_s, u"0000000000100000"_s), pagemp(u"64"_s, u"2013"_s, u"0000000000001500"_s),
                                pagemp(u"66"_s)};
    const ComparacaoArquivo c = comparaRegistros(*layoutDoArquivo(u"PAGEMP.TXT"_s), antes, depois);
    EXPECT_EQ(c.iguais, 1);
    EXPECT_EQ(c.texto(), QStringList({
        u"PAGEMP.TXT: 1 incluído(s), 1 excluído(s), 1 alterado(s), 1 igual(is)"_s,
        u"  + linha 3: chave 66/25032013 — 0123 | 45 | 66 | 25/03/2013 | 2013 | 4.500,00 | 111110100 | 03/2013 | 201 | 0010012345"_s,
        u"  - linha 3: chave 65/25032013 — 0123 | 45 | 65 | 25/03/2013 | 2013 | 4.500,00 | 111110100 | 03/2013 | 201 | 0010012345"_s,
        u"  ~ linha 1 → 2: chave 64/25032013 — 0123 | 45 | 64 | 25/03/2013 | 2013 | 15,00 | 111110100 | 03/2013 | 201 | 0010012345"_s,
        u"      campo 6 valor pago: \"4.500,00\" → \"15,00\""_s,
    }).join(u'\n'));
}

TEST(ComparacaoDeRegistros, ArquivoSemChaveELinhaDeLarguraErrada)
{
    // NOTAFISCAL names no key: a changed line is one record removed and one added.
    const QString outra = troca(kNotaFiscal, 120, u"0000000000010050"_s);
    const ComparacaoArquivo c = comparaRegistros(*layoutDoArquivo(u"NOTAFISCAL.TXT"_s), {kNotaFiscal}, {outra});
    EXPECT_FALSE(c.porChave);
    EXPECT_EQ(c.incluidos.size(), 1);
    EXPECT_EQ(c.excluidos.size(), 1);
    EXPECT_TRUE(c.alterados.isEmpty());
    EXPECT_TRUE(c.texto().startsWith(u"NOTAFISCAL.TXT: 1 incluído(s), 1 excluído(s), 0 alterado(s), 0 igual(is) (arquivo sem "
                                      "campos de chave: registros comparados pela linha inteira)"_s));

    // Something past the last field is a change too.
    const ComparacaoArquivo l = comparaRegistros(*layoutDoArquivo(u"LIQEMP.TXT"_s), {kLiqemp}, {kLiqemp + u"XY"_s});
    ASSERT_EQ(l.alterados.size(), 1);
    ASSERT_EQ(l.alterados[0].campos.size(), 1);
    EXPECT_EQ(l.alterados[0].campos[0].numero, 0);
    EXPECT_EQ(l.alterados[0].campos[0].depois, u"XY"_s);
}

TEST(ComparacaoDeRegistros, DuasPastasDoMes)
{
    QTemporaryDir tmp;
    const QString a = tmp.path() + u"/a/"_s, d = tmp.path() + u"/d/"_s;
    QDir().mkpath(a);
    QDir().mkpath(d);
    grava(a + u"EMPENHO.TXT"_s, {empenho(u"777"_s)});
    grava(d + u"Empenho.txt"_s, {empenho(u"777"_s, u"0000000000500000"_s)});
    grava(a + u"LIQEMP.TXT"_s, {kLiqemp});
    grava(d + u"LIQEMP.TXT"_s, {kLiqemp});
    grava(d + u"ESTOREMP.TXT"_s, {estoremp(u"777"_s)});
    grava(d + u"leiame.txt"_s, {u"não é do Tribunal"_s});
    const ComparacaoPastas c = comparaPastas(a, d);
    ASSERT_EQ(c.arquivos.size(), 2);
    EXPECT_EQ(c.arquivos[0].arquivo, u"EMPENHO.TXT"_s);
    EXPECT_EQ(c.arquivos[0].alterados.size(), 1);
    EXPECT_EQ(c.arquivos[1].arquivo, u"ESTOREMP.TXT"_s);
    EXPECT_EQ(c.arquivos[1].incluidos.size(), 1);
    EXPECT_EQ(c.iguais, QStringList{u"LIQEMP.TXT"_s});
    EXPECT_TRUE(c.texto().endsWith(u"\nArquivos com os mesmos registros (1): LIQEMP.TXT"_s)) << c.texto().toStdString();
}
