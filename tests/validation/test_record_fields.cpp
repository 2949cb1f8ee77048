// The split of a record into its fields: the positions of every field of the 43 layouts, as the
// court's layouts give them, and the value each kind of field reads as.
#include "validation/record_fields.h"

#include <QVector>
#include <gtest/gtest.h>

#include "linhas_teste.h"

using namespace Qt::StringLiterals;

namespace {

struct Posicoes {
    QString arquivo;
    int largura;
    QVector<int> inicios;  // first column of each field, from the court's layout
};

// Where each field starts, copied from the court's layouts.
const QVector<Posicoes> kPosicoes = {
        {u"ORGAO.TXT"_s, 89, {1, 5, 9, 13, 63, 69, 80, 81, 89}},
        {u"UNIDORCA.TXT"_s, 72, {1, 5, 9, 13, 63, 69}},
        {u"PROGRAMAPPA.TXT"_s, 208, {1, 5, 7, 57, 61, 65, 185, 201, 205}},
        {u"INDPROG.TXT"_s, 174, {1, 7, 11, 15, 135, 151, 167, 171}},
        {u"PROGRAMA.TXT"_s, 200, {1, 5, 6, 7, 57, 61, 65, 185}},
        {u"PROJATV.TXT"_s, 644, {1, 5, 9, 10, 14, 269, 389, 395, 397, 401, 405, 525}},
        {u"FONTE.TXT"_s, 96, {1, 5, 9, 13, 93}},
        {u"ESPDESP.TXT"_s, 125, {1, 5, 13, 21, 121, 125}},
        {u"ESPREC.TXT"_s, 75, {1, 5, 13, 63, 71, 75}},
        {u"DOTACAO.TXT"_s, 72, {1, 5, 13, 17, 21, 22, 26, 30, 32, 36, 40, 56, 57, 63, 69}},
        {u"ALTORC.TXT"_s, 226, {1, 5, 9, 10, 11, 13, 29, 33, 41, 45, 47, 51, 55, 59, 67, 83, 89, 97, 197, 207, 215, 219}},
        {u"PREVREC.TXT"_s, 32, {1, 5, 9, 17}},
        {u"APREVREC.TXT"_s, 39, {1, 5, 9, 17, 18, 34}},
        {u"RECLANC.TXT"_s, 35, {1, 5, 6, 14, 20}},
        {u"CONTACONT.TXT"_s, 314, {1, 5, 9, 43, 44, 50, 84, 88, 92, 142, 146, 147, 148, 152, 164, 174, 175, 179, 180, 210, 310}},
        {u"MOVCONTA.TXT"_s, 111, {1, 5, 9, 43, 44, 50, 66, 82}},
        {u"CONCILIA.TXT"_s, 212, {1, 5, 9, 43, 49, 50, 51, 151, 159, 175, 183}},
        {u"REGULARIZA.TXT"_s, 226, {1, 5, 9, 43, 49, 50, 51, 59, 67, 75, 81, 181, 197}},
        {u"RESTOSAP.TXT"_s, 73, {1, 5, 9, 19, 23, 27, 35, 41, 42, 58}},
        {u"EMPENHO.TXT"_s, 540, {1, 5, 9, 19, 55, 59, 60, 64, 68, 82, 90, 106, 361, 362, 370, 386, 436, 442, 456, 457, 461, 477, 478, 480, 484, 488, 489, 490, 506, 522, 523, 524, 540}},
        {u"ESTOREMP.TXT"_s, 193, {1, 5, 9, 19, 23, 29, 37, 157, 173, 174, 180, 184}},
        {u"LIQEMP.TXT"_s, 66, {1, 5, 15, 19, 27, 43, 47, 53, 57}},
        {u"PAGEMP.TXT"_s, 309, {1, 5, 9, 19, 27, 31, 47, 81, 115, 149, 190, 196, 200, 210, 220, 250, 280}},
        {u"RETENCAO.TXT"_s, 134, {1, 5, 9, 19, 23, 27, 35, 69, 85, 91, 95, 105}},
        {u"NOTAFISCAL.TXT"_s, 291, {1, 5, 9, 19, 27, 37, 41, 44, 47, 61, 111, 112, 120, 136, 152, 272, 278, 282}},
        {u"FISCAL.TXT"_s, 100, {1, 5, 15, 65, 81}},
        {u"DIARIA.TXT"_s, 464, {1, 5, 9, 19, 27, 37, 41, 91, 191, 391, 399, 404, 412, 417, 420, 436, 442, 446, 456}},
        {u"BILHETE.TXT"_s, 589, {1, 5, 9, 13, 23, 31, 46, 60, 160, 168, 368, 468, 476, 481, 489, 494, 504, 554, 570, 576, 580}},
        {u"LICITACA.TXT"_s, 605, {1, 5, 41, 49, 57, 97, 147, 447, 463, 465, 483, 499, 505, 521, 522, 523, 524, 540, 548, 598}},
        {u"PUBLIC.TXT"_s, 110, {1, 37, 41, 49, 55, 105}},
        {u"ITEMLIC.TXT"_s, 139, {1, 5, 41, 47, 107, 115, 131, 137}},
        {u"PARTLIC.TXT"_s, 127, {1, 37, 41, 42, 56, 57, 107, 121, 127}},
        {u"CPARTLIC.TXT"_s, 150, {1, 37, 41, 55, 57, 65, 101, 109, 115}},
        {u"COTACAO.TXT"_s, 115, {1, 37, 41, 55, 61, 93, 94, 100}},
        {u"DISPENSA.TXT"_s, 450, {1, 5, 21, 29, 43, 163, 177, 185, 187, 201, 209, 211, 213, 313, 329, 345, 375, 381, 382, 383, 433, 434, 442, 450}},
        {u"PROCESSO.TXT"_s, 215, {1, 5, 9, 19, 27, 47, 51, 52, 72, 122, 172, 180, 196, 202, 206}},
        {u"CONTRATO.TXT"_s, 719, {1, 5, 41, 57, 59, 459, 460, 474, 524, 532, 540, 590, 598, 614, 620, 650, 658, 674, 678, 682, 686, 687, 688, 692, 693, 701, 705, 709, 711, 715, 716, 718, 719}},
        {u"ADCONT.TXT"_s, 460, {1, 5, 31, 47, 97, 147, 155, 163, 213, 221, 237, 357, 363, 371, 375, 379, 383, 384, 388, 438, 439, 443, 447, 449, 457}},
        {u"CONVENIO.TXT"_s, 354, {1, 5, 21, 37, 97, 147, 155, 163, 189, 197, 247, 255, 271, 273, 303, 309, 317, 321, 325, 329, 330, 334, 342, 346, 348, 350, 354}},
        {u"PARTCONV.TXT"_s, 275, {1, 17, 21, 22, 36, 86, 102, 214, 220, 260, 268}},
        {u"ADCONV.TXT"_s, 805, {1, 5, 21, 37, 53, 353, 403, 411, 419, 519, 527, 577, 585, 601, 603, 633, 639, 647, 767, 771, 775, 779, 780, 784, 792, 796, 800, 802}},
        {u"CONVLICT.TXT"_s, 119, {1, 37, 41, 42, 56, 106, 114}},
        {u"FOLHAPGT.TXT"_s, 192, {1, 5, 9, 19, 27, 31, 33, 37, 157, 173, 179, 183}},
};

const CampoLayout &campo(const QString &arquivo, int numero)
{
    return layoutDoArquivo(arquivo)->campos.at(numero - 1);
}

} // namespace

TEST(CamposDoRegistro, CadaLeiauteSeparaNasPosicoesDoTribunal)
{
    ASSERT_EQ(kPosicoes.size(), 43);
    const QString marcas = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"_s;
    for (const Posicoes &p : kPosicoes) {
        const std::string nome = p.arquivo.toStdString();
        const LayoutArquivo *l = layoutDoArquivo(p.arquivo);
        ASSERT_NE(l, nullptr) << nome;
        ASSERT_EQ(l->campos.size(), p.inicios.size()) << nome;
        // Each field filled with its own letter, laid out by the court's positions.
        QString linha;
        for (int k = 0; k < p.inicios.size(); ++k) {
            const int fim = k + 1 < p.inicios.size() ? p.inicios[k + 1] - 1 : p.largura;
            linha += QString(fim - p.inicios[k] + 1, marcas[k]);
        }
        ASSERT_EQ(linha.size(), p.largura) << nome;
        const QVector<CampoDoRegistro> campos = separaRegistro(*l, linha);
        ASSERT_EQ(campos.size(), p.inicios.size()) << nome;
        for (int k = 0; k < campos.size(); ++k) {
            const int fim = k + 1 < p.inicios.size() ? p.inicios[k + 1] - 1 : p.largura;
            EXPECT_EQ(campos[k].numero, k + 1) << nome;
            EXPECT_EQ(campos[k].campo.inicio, p.inicios[k]) << nome << " campo " << k + 1;
            EXPECT_EQ(campos[k].fim(), fim) << nome << " campo " << k + 1;
            EXPECT_EQ(campos[k].bruto, QString(fim - p.inicios[k] + 1, marcas[k])) << nome << " campo " << k + 1;
        }
    }
}

TEST(CamposDoRegistro, ValorLidoDeCadaTipo)
{
    struct Caso {
        const char *nome;
        QString arquivo;
        int campo;
        QString bruto;
        QString lido;
        bool legivel;
    };
    const QString b = u" "_s;
    const QVector<Caso> casos = {
        {"valor", u"EMPENHO.TXT"_s, 11, u"0000000000123456"_s, u"1.234,56"_s, true},
        {"valor negativo", u"EMPENHO.TXT"_s, 11, u"-000000000015000"_s, u"-150,00"_s, true},
        {"valor zero", u"EMPENHO.TXT"_s, 11, u"0000000000000000"_s, u"0,00"_s, true},
        // Beyond what a double holds exactly: read from the digits.
        {"valor de 16 dígitos", u"EMPENHO.TXT"_s, 11, u"9999999999999999"_s, u"99.999.999.999.999,99"_s, true},
        {"valor com vírgula", u"EMPENHO.TXT"_s, 11, u"00000000001234,5"_s, QString(), false},
        {"valor em branco", u"EMPENHO.TXT"_s, 11, b.repeated(16), QString(), false},
        {"valor ou vazio ausente", u"NOTAFISCAL.TXT"_s, 13, u"0"_s + b.repeated(15), QString(), true},
        {"valor ou vazio", u"NOTAFISCAL.TXT"_s, 13, u"0000000000010050"_s, u"100,50"_s, true},
        {"data", u"EMPENHO.TXT"_s, 14, u"31032013"_s, u"31/03/2013"_s, true},
        {"data em branco", u"EMPENHO.TXT"_s, 14, b.repeated(8), QString(), true},
        {"data inexistente", u"EMPENHO.TXT"_s, 14, u"31022013"_s, QString(), false},
        {"competência", u"EMPENHO.TXT"_s, 17, u"201303"_s, u"03/2013"_s, true},
        {"competência mês 13", u"EMPENHO.TXT"_s, 17, u"201313"_s, QString(), false},
        {"numérico", u"EMPENHO.TXT"_s, 3, u"       123"_s, u"123"_s, true},
        {"numérico com letra", u"EMPENHO.TXT"_s, 3, u"     12A3 "_s, QString(), false},
        {"dígitos", u"EMPENHO.TXT"_s, 18, u"29138369000147"_s, u"29138369000147"_s, true},
        {"texto", u"EMPENHO.TXT"_s, 16, u"FORNECEDOR"_s + b.repeated(40), u"FORNECEDOR"_s, true},
        {"brancos", u"EMPENHO.TXT"_s, 9, b.repeated(14), QString(), true},
        {"brancos preenchidos", u"EMPENHO.TXT"_s, 9, u"X"_s + b.repeated(13), QString(), false},
        {"constante", u"EMPENHO.TXT"_s, 22, u"0"_s, u"0"_s, true},
        {"constante trocada", u"EMPENHO.TXT"_s, 22, u"1"_s, QString(), false},
        {"constante com brancos", u"LIQEMP.TXT"_s, 9, u"         0"_s, u"0"_s, true},
        {"campo cortado", u"EMPENHO.TXT"_s, 3, u"  12"_s, QString(), false},
    };
    for (const Caso &c : casos) {
        const CampoDoRegistro r = leCampo(campo(c.arquivo, c.campo), c.campo, c.bruto);
        EXPECT_EQ(r.lido, c.lido) << c.nome;
        EXPECT_EQ(r.legivel(), c.legivel) << c.nome << ": " << r.problema.toStdString();
        EXPECT_EQ(r.bruto, c.bruto) << c.nome;
        // What is shown is the value read, or the raw text when it cannot be read.
        EXPECT_EQ(r.exibido(), c.legivel ? c.lido : c.bruto) << c.nome;
    }
}

TEST(CamposDoRegistro, RegistroDeEmpenhoInteiroECortado)
{
    const QString linha = linhas_teste::empenho(u"123"_s, u"0000000000450000"_s);
    const LayoutArquivo &l = *layoutDoArquivo(u"EMPENHO.TXT"_s);
    const QVector<CampoDoRegistro> campos = separaRegistro(l, linha);
    ASSERT_EQ(campos.size(), 33);
    EXPECT_EQ(campos[2].lido, u"123"_s);
    EXPECT_EQ(campos[10].lido, u"4.500,00"_s);
    EXPECT_EQ(campos[13].lido, u"07/03/2013"_s);
    EXPECT_EQ(campos[15].lido, u"FORNECEDOR"_s);
    EXPECT_EQ(campos[16].lido, u"03/2013"_s);
    for (const CampoDoRegistro &c : campos)
        EXPECT_TRUE(c.legivel()) << "campo " << c.numero << ": " << c.problema.toStdString();

    // A line that ends at column 100: the amount (90 to 105) is cut, the description is missing.
    const QVector<CampoDoRegistro> curtos = separaRegistro(l, linha.left(100));
    EXPECT_EQ(curtos[9].lido, u"33903000"_s);
    EXPECT_EQ(curtos[10].bruto, u"00000000004"_s);
    EXPECT_FALSE(curtos[10].legivel());
    EXPECT_TRUE(curtos[11].bruto.isEmpty());
    EXPECT_FALSE(curtos[11].legivel());
}

TEST(CamposDoRegistro, CampoDeUmaColunaEPosicoes)
{
    const LayoutArquivo &l = *layoutDoArquivo(u"EMPENHO.TXT"_s);
    const QVector<QPair<int, int>> casos = {{1, 0}, {4, 0}, {5, 1}, {90, 10}, {105, 10}, {106, 11}, {540, 32}, {541, -1}, {0, -1}};
    for (const auto &[coluna, campo] : casos)
        EXPECT_EQ(campoNaColuna(l, coluna), campo) << "coluna " << coluna;
    EXPECT_EQ(posicoesDoCampo(l.campos[10]), u"90 a 105"_s);
    EXPECT_EQ(posicoesDoCampo(l.campos[21]), u"477"_s);
}
