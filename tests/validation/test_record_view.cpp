// A court file read for showing: findings placed on their record and field, search by any field
// value and by key, and the field-by-field text of a record.
#include "common/sigfis_error.h"
#include "validation/record_view.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "linhas_teste.h"

using namespace Qt::StringLiterals;
using namespace linhas_teste;

namespace {

void grava(const QString &caminho, const QByteArray &b)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

} // namespace

TEST(RegistrosDoArquivo, AchadosNoRegistroENoCampo)
{
    // Line 2: a letter in the amount (field 11, blocking); line 3: cut short (the whole record).
    const QByteArray b = bytes({empenho(u"123"_s), empenho(u"124"_s, u"00000000004500X0"_s), empenho(u"125"_s).left(200)});
    const RegistrosDoArquivo r = RegistrosDoArquivo::deBytes(u"/qualquer/Empenho.txt"_s, b);
    EXPECT_EQ(r.nome(), u"Empenho.txt"_s);
    EXPECT_EQ(r.layout().arquivo, u"EMPENHO.TXT"_s);
    ASSERT_EQ(r.registros(), 3);
    EXPECT_EQ(r.chave(1), u"0123/124/2013"_s);
    EXPECT_FALSE(r.temAchado(0));
    ASSERT_EQ(r.achados(1).size(), 1);
    EXPECT_EQ(r.achados(1)[0].regra, u"CAMPO-VALOR"_s);
    EXPECT_EQ(r.campoDoAchado(r.achados(1)[0]), 10);
    EXPECT_TRUE(r.temImpeditivo(1));
    ASSERT_EQ(r.achados(2).size(), 1);
    EXPECT_EQ(r.achados(2)[0].regra, u"LIN-LARGURA"_s);
    EXPECT_EQ(r.campoDoAchado(r.achados(2)[0]), -1);
    EXPECT_EQ(r.comAchados(), (QVector<int>{1, 2}));
    EXPECT_TRUE(r.achadosDoArquivo().isEmpty());

    // Beyond the validator's cap on repeated findings, every record still has its own.
    QStringList muitas;
    for (int i = 0; i < 30; ++i)
        muitas << empenho(QString::number(200 + i), u"00000000004500X0"_s);
    const RegistrosDoArquivo m = RegistrosDoArquivo::deBytes(u"EMPENHO.TXT"_s, bytes(muitas));
    EXPECT_TRUE(m.temImpeditivo(29));
    EXPECT_TRUE(m.achadosDoArquivo().isEmpty());
}

TEST(RegistrosDoArquivo, ProcuraPorValorEPorChave)
{
    const QString outro = empenho(u"88"_s).replace(441, 14, u"11144477735   "_s);
    const RegistrosDoArquivo r =
        RegistrosDoArquivo::deBytes(u"EMPENHO.TXT"_s, bytes({empenho(u"777"_s), empenho(u"7771"_s), outro}));
    struct Caso {
        const char *nome;
        QString procurado;
        QVector<int> registros;
    };
    const QVector<Caso> casos = {
        {"número do empenho", u"777"_s, {0}},
        {"com zeros à esquerda", u"0007771"_s, {1}},
        {"CPF com pontuação", u"111.444.777-35"_s, {2}},
        {"CNPJ", u"29.138.369/0001-47"_s, {0, 1}},
        {"valor lido", u"4.500,00"_s, {0, 1, 2}},
        {"data lida", u"07/03/2013"_s, {0, 1, 2}},
        {"parte do nome do credor", u"fornec"_s, {0, 1, 2}},
        {"nada", u"999"_s, {}},
        {"vazio", u"  "_s, {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(r.procura(c.procurado), c.registros) << c.nome;
    EXPECT_EQ(r.porChave(u"0123/7771/2013"_s), QVector<int>{1});
    EXPECT_EQ(r.porChave(u"7771"_s), QVector<int>{1});
    // The amount is not a key field.
    EXPECT_TRUE(r.porChave(u"4.500,00"_s).isEmpty());
}

TEST(RegistrosDoArquivo, PastaDaOsVinculosEArquivoIlegivel)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.path() + u'/';
    grava(pasta + u"EMPENHO.TXT"_s, bytes({empenho(u"64"_s)}));
    grava(pasta + u"PAGEMP.TXT"_s, bytes({pagemp(u"64"_s), pagemp(u"65"_s)}));
    const RegistrosDoArquivo r = RegistrosDoArquivo::abre(pasta + u"PAGEMP.TXT"_s);
    EXPECT_FALSE(r.temAchado(0));
    // Commitment 65 is not in the folder's EMPENHO: the link finding sits on the commitment number.
    ASSERT_EQ(r.achados(1).size(), 1);
    EXPECT_EQ(r.achados(1)[0].regra, u"VINCULO-EMPENHO"_s);
    EXPECT_EQ(r.campoDoAchado(r.achados(1)[0]), 2);

    try {
        RegistrosDoArquivo::abre(pasta + u"LIQEMP.TXT"_s);
        ADD_FAILURE() << "arquivo inexistente";
    } catch (const SigfisError &e) {
        EXPECT_EQ(e.message(), u"Não foi possível ler o arquivo: "_s + pasta + u"LIQEMP.TXT (arquivo não encontrado)"_s);
    }
    QDir().mkpath(pasta + u"ESTOREMP.TXT"_s);
    try {
        RegistrosDoArquivo::abre(pasta + u"ESTOREMP.TXT"_s);
        ADD_FAILURE() << "pasta com nome de arquivo";
    } catch (const SigfisError &e) {
        EXPECT_EQ(e.message(), u"Não foi possível ler o arquivo: "_s + pasta + u"ESTOREMP.TXT (é uma pasta)"_s);
    }
    grava(pasta + u"NOTAS.TXT"_s, "x\r\n");
    try {
        RegistrosDoArquivo::abre(pasta + u"NOTAS.TXT"_s);
        ADD_FAILURE() << "arquivo sem leiaute";
    } catch (const SigfisError &e) {
        EXPECT_EQ(e.message(), u"O arquivo NOTAS.TXT não tem leiaute de registros conhecido: não é possível separar seus campos."_s);
    }
}

TEST(RegistrosDoArquivo, LinhasComoOValidadorAsNumera)
{
    EXPECT_EQ(linhasDoArquivo("\xEF\xBB\xBF" "A\r\nB\nC"), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(linhasDoArquivo("\xC1RVORE\r\n"), QStringList{u"ÁRVORE"_s});
    EXPECT_TRUE(linhasDoArquivo(QByteArray()).isEmpty());
}
