// The record-layout table: one entry per court file that carries records, each with the line width
// the court's layout gives, fields laid end to end, and the roles the checks between files need.
#include "generation/file_list.h"
#include "validation/layouts.h"

#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Leiautes, LarguraDeCadaArquivo)
{
    const QMap<QString, int> larguras = {
        {u"ORGAO.TXT"_s, 89},       {u"UNIDORCA.TXT"_s, 72},   {u"PROGRAMAPPA.TXT"_s, 208}, {u"INDPROG.TXT"_s, 174},
        {u"PROGRAMA.TXT"_s, 200},   {u"PROJATV.TXT"_s, 644},   {u"FONTE.TXT"_s, 96},        {u"ESPDESP.TXT"_s, 125},
        {u"ESPREC.TXT"_s, 75},      {u"DOTACAO.TXT"_s, 72},    {u"ALTORC.TXT"_s, 226},      {u"PREVREC.TXT"_s, 32},
        {u"APREVREC.TXT"_s, 39},    {u"RECLANC.TXT"_s, 35},    {u"CONTACONT.TXT"_s, 314},   {u"MOVCONTA.TXT"_s, 111},
        {u"CONCILIA.TXT"_s, 212},   {u"REGULARIZA.TXT"_s, 226}, {u"RESTOSAP.TXT"_s, 73},    {u"EMPENHO.TXT"_s, 540},
        {u"ESTOREMP.TXT"_s, 193},   {u"LIQEMP.TXT"_s, 66},     {u"PAGEMP.TXT"_s, 309},      {u"RETENCAO.TXT"_s, 134},
        {u"NOTAFISCAL.TXT"_s, 291}, {u"FISCAL.TXT"_s, 100},    {u"DIARIA.TXT"_s, 464},      {u"BILHETE.TXT"_s, 589},
        {u"LICITACA.TXT"_s, 605},   {u"PUBLIC.TXT"_s, 110},    {u"ITEMLIC.TXT"_s, 139},     {u"PARTLIC.TXT"_s, 127},
        {u"CPARTLIC.TXT"_s, 150},   {u"COTACAO.TXT"_s, 115},   {u"DISPENSA.TXT"_s, 450},    {u"PROCESSO.TXT"_s, 215},
        {u"CONTRATO.TXT"_s, 719},   {u"ADCONT.TXT"_s, 460},    {u"CONVENIO.TXT"_s, 354},    {u"PARTCONV.TXT"_s, 275},
        {u"ADCONV.TXT"_s, 805},     {u"CONVLICT.TXT"_s, 119},  {u"FOLHAPGT.TXT"_s, 192},
    };
    ASSERT_EQ(layoutsSigfis().size(), 43);
    for (const LayoutArquivo &l : layoutsSigfis()) {
        ASSERT_TRUE(larguras.contains(l.arquivo)) << l.arquivo.toStdString();
        EXPECT_EQ(l.largura, larguras.value(l.arquivo)) << l.arquivo.toStdString();
    }
    // Files the system never fills have no layout: they are listed but not checked.
    for (const QString &nunca : {u"CARGO.TXT"_s, u"OBRA.TXT"_s, u"DOCDIVER.TXT"_s, u"TERMOPARC.TXT"_s})
        EXPECT_EQ(layoutDoArquivo(nunca), nullptr) << nunca.toStdString();
    // Found by file name without regard to case or folder.
    ASSERT_NE(layoutDoArquivo(u"/tmp/x/Dispensa.TXT"_s), nullptr);
    EXPECT_EQ(layoutDoArquivo(u"empenho.txt"_s)->largura, 540);
}

TEST(Leiautes, CamposEmSequenciaSomamALargura)
{
    QSet<QString> nomes;
    for (const LayoutArquivo &l : layoutsSigfis()) {
        const std::string f = l.arquivo.toStdString();
        EXPECT_FALSE(nomes.contains(l.arquivo)) << f;
        nomes.insert(l.arquivo);
        EXPECT_FALSE(DESCRICAO_ARQUIVO(l.arquivo).isEmpty()) << f;
        int pos = 1;
        for (int i = 0; i < l.campos.size(); ++i) {
            const CampoLayout &c = l.campos[i];
            EXPECT_EQ(c.inicio, pos) << f << " campo " << i + 1;
            EXPECT_GT(c.largura, 0) << f << " campo " << i + 1;
            EXPECT_FALSE(c.nome.isEmpty()) << f << " campo " << i + 1;
            if (c.tipo == TipoCampo::Constante) {
                EXPECT_EQ(c.constante.size(), c.largura) << f << " campo " << i + 1;
            }
            if (c.tipo == TipoCampo::Data) {
                EXPECT_EQ(c.largura, 8) << f << " campo " << i + 1;
            }
            if (c.tipo == TipoCampo::Valor) {
                EXPECT_EQ(c.largura, 16) << f << " campo " << i + 1;
            }
            pos += c.largura;
        }
        EXPECT_EQ(pos - 1, l.largura) << f;
        for (int n : l.chave)
            EXPECT_TRUE(n >= 1 && n <= l.campos.size()) << f;
        EXPECT_GE(l.campo(Papel::UnidadeGestora), 0) << f;
    }
}

TEST(Leiautes, PapeisDasVerificacoesEntreArquivos)
{
    struct Caso {
        QString arquivo;
        Papel papel;
        int campo;  // number from 1
    };
    const QVector<Caso> casos = {
        {u"EMPENHO.TXT"_s, Papel::Empenho, 3},     {u"EMPENHO.TXT"_s, Papel::AnoEmpenho, 5},
        {u"LIQEMP.TXT"_s, Papel::Empenho, 2},      {u"PAGEMP.TXT"_s, Papel::Empenho, 3},
        {u"PAGEMP.TXT"_s, Papel::AnoEmpenho, 5},   {u"ESTOREMP.TXT"_s, Papel::Empenho, 3},
        {u"RESTOSAP.TXT"_s, Papel::Empenho, 3},    {u"RESTOSAP.TXT"_s, Papel::AnoEmpenho, 2},
        {u"LICITACA.TXT"_s, Papel::Licitacao, 2},  {u"ITEMLIC.TXT"_s, Papel::Licitacao, 2},
        {u"DISPENSA.TXT"_s, Papel::Licitacao, 2},  {u"LIQEMP.TXT"_s, Papel::UnidadeGestora, 3},
    };
    for (const Caso &c : casos) {
        const LayoutArquivo *l = layoutDoArquivo(c.arquivo);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->campo(c.papel) + 1, c.campo) << c.arquivo.toStdString();
    }
    // The commitment is identified by the management unit, its number and its year.
    const LayoutArquivo *emp = layoutDoArquivo(u"EMPENHO.TXT"_s);
    EXPECT_EQ(emp->chave, (QVector<int>{1, 3, 5}));
    EXPECT_TRUE(emp->chaveUnica);
}

TEST(Leiautes, CamposDeChaveDosArquivos)
{
    // The fields that identify a record: the repeated-key check and the comparison of two runs use
    // them. A file without them is compared by whole lines.
    const QMap<QString, QVector<int>> chaves = {
        {u"EMPENHO.TXT"_s, {1, 3, 5}},  {u"LIQEMP.TXT"_s, {2, 4}},      {u"PAGEMP.TXT"_s, {3, 4}},
        {u"ESTOREMP.TXT"_s, {3, 5}},    {u"CONTACONT.TXT"_s, {3, 19}},  {u"MOVCONTA.TXT"_s, {3, 4, 8}},
        {u"LICITACA.TXT"_s, {2}},       {u"ITEMLIC.TXT"_s, {2, 3}},     {u"DISPENSA.TXT"_s, {2, 4}},
        {u"PROGRAMA.TXT"_s, {1}},       {u"PROGRAMAPPA.TXT"_s, {1}},    {u"INDPROG.TXT"_s, {1}},
        {u"PROJATV.TXT"_s, {3, 4}},     {u"CONTRATO.TXT"_s, {3}},       {u"ADCONT.TXT"_s, {2, 3}},
        {u"CONVENIO.TXT"_s, {2}},       {u"ADCONV.TXT"_s, {2, 3}},      {u"FISCAL.TXT"_s, {2}},
        {u"PARTCONV.TXT"_s, {1, 4}},    {u"CONVLICT.TXT"_s, {1, 4}},    {u"NOTAFISCAL.TXT"_s, {}},
        {u"DOTACAO.TXT"_s, {}},
    };
    for (auto it = chaves.cbegin(); it != chaves.cend(); ++it)
        EXPECT_EQ(layoutDoArquivo(it.key())->chave, it.value()) << it.key().toStdString();
    // Where the key names: the contract number, the covenant number.
    EXPECT_EQ(layoutDoArquivo(u"CONTRATO.TXT"_s)->campos[2].nome, u"número do contrato"_s);
    EXPECT_EQ(layoutDoArquivo(u"CONVENIO.TXT"_s)->campos[1].nome, u"número do convênio"_s);
}
