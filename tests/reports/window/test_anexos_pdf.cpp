// Every report model of the annexes rendered to PDF over the demo exercise (March 2013) and read
// back with pdftotext: the header, a detail row, a group or grand total and the signatures, with
// values worked out by hand from the demo data.
#include "app/database.h"
#include "recording_prompter.h"
#include "reports/annex_catalog.h"
#include "reports/asset_annexes.h"
#include "reports/financial_annexes.h"
#include "reports/payment_annexes.h"
#include "reports/stock_annexes.h"
#include "reports/window/annex_render.h"
#include "test_db.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString executa(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

const QString kPrefeitura = u"PREFEITURA MUNICIPAL DE SÃO JOÃO DA CONCEIÇÃO"_s;
const QString kLocalData = u"São João da Conceição/RJ, 31 de março de 2013."_s;

class AnexosPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = std::make_unique<TestDb>(true);
        dm = std::make_unique<Tdm>(prompter);
        ASSERT_TRUE(dm->conectar());
        // Left and right signatures of the prefeitura; the centre is not printed.
        AssinaturaEntidade a;
        a.lados[0] = {true, u"LUIZ CLÁUDIO SIMÕES"_s, u"CONTADOR GERAL"_s, u"825.146.093-05"_s, 2};
        a.lados[1] = {false, u"ANA LÚCIA CONCEIÇÃO"_s, u"TESOUREIRA"_s, u"067.318.254-17"_s, 3};
        a.lados[2] = {true, u"JOSÉ ANTÔNIO DE ARAÚJO"_s, u"PREFEITO MUNICIPAL"_s, u"294.017.390-72"_s, 1};
        ArmazemAssinaturas armazem(dm->arquivoAssinatura());
        armazem.abre();
        armazem.grava(u"1"_s, a);
        ctx = contextoSemJanela(*dm, 3, 1);
    }

    // The PDF's text, whitespace collapsed; `paginas` receives the page count.
    QString texto(const DocumentoAnexo &doc, int *paginas = nullptr)
    {
        const QString pdf = dir.path() + u"/anexo.pdf"_s;
        const int n = salvaAnexoPdf(doc, pdf);
        if (paginas)
            *paginas = n;
        // The font draws "fi" and "fl" as ligatures, which the text extraction keeps.
        return executa(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s})
            .replace(QChar(0xFB01), u"fi"_s)
            .replace(QChar(0xFB02), u"fl"_s)
            .simplified();
    }

    void contem(const QString &t, const QStringList &trechos)
    {
        for (const QString &s : trechos)
            EXPECT_TRUE(t.contains(s)) << "falta: " << s.toStdString() << "\n" << t.toStdString();
    }

    // The shared header of the entity, the model's foot and the two signatures that are on.
    void molduraDaPrefeitura(const QString &t, const QString &modelo)
    {
        contem(t, {kPrefeitura, u"Praça da Matriz, 100"_s, u"CNPJ: 29.547.010/0001-23"_s, u"Exercício: 2013"_s,
                   u"Página 1 de"_s, u"Deliberação TCE-RJ Nº 200/96 - "_s + modelo});
        assinaturas(t);
    }

    void assinaturas(const QString &t)
    {
        contem(t, {kLocalData, u"Elaborado por"_s, u"Visto por"_s, u"LUIZ CLÁUDIO SIMÕES"_s, u"CONTADOR GERAL"_s,
                   u"CPF: 825.146.093-05"_s, u"JOSÉ ANTÔNIO DE ARAÚJO"_s, u"PREFEITO MUNICIPAL"_s,
                   u"CPF: 294.017.390-72"_s});
        EXPECT_FALSE(t.contains(u"Conferido por"_s));
        EXPECT_FALSE(t.contains(u"ANA LÚCIA"_s));
    }

    std::unique_ptr<TestDb> banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
    ContextoAnexo ctx;
    QTemporaryDir dir;
};

} // namespace

TEST_F(AnexosPdf, Modelo2AdiantamentosPorEntidade)
{
    const QString t = texto(GeraModelo2(*dm, ctx));
    molduraDaPrefeitura(t, u"Modelo 2"_s);
    contem(t, {u"DEMONSTRATIVO DOS ADIANTAMENTOS CONCEDIDOS"_s, u"Órgão / Entidade / Fundo: "_s + kPrefeitura,
               u"Município: São João da Conceição"_s, u"COMPROVAÇÃO"_s,
               u"João Batista Simões 800,00 0320/2013 20/03/2013 19/05/2013 0320/2013 10/04/2013 10/04/2013 "
               "Prestação de contas apresentada e aprovada"_s,
               u"pelo controle interno."_s});
    EXPECT_FALSE(t.contains(u"Maria da Conceição Araújo"_s));  // the câmara's advance

    // Consolidated: every entity's advances, one group per entity name, in date order.
    ContextoAnexo todos = ctx;
    todos.CODEMP = 0;
    const QString c = texto(GeraModelo2(*dm, todos));
    const qsizetype camara = c.indexOf(u"Órgão / Entidade / Fundo: CÂMARA MUNICIPAL DE SÃO JOÃO DA CONCEIÇÃO"_s);
    const qsizetype prefeitura = c.indexOf(u"Órgão / Entidade / Fundo: "_s + kPrefeitura);
    ASSERT_GE(camara, 0);
    EXPECT_GT(prefeitura, camara);
    contem(c, {u"Maria da Conceição Araújo 500,00 C020/2013 05/03/2013 04/05/2013 C020/2013 Prestação de contas pendente."_s});
    // The consolidated header has no CNPJ.
    EXPECT_FALSE(c.contains(u"CNPJ:"_s));
}

TEST_F(AnexosPdf, Modelo5RestosAPagarProcessadosENao)
{
    OpcoesModelo5 op;
    op.ExercAno = u"2013"_s;
    const QString t = texto(GeraModelo5(*dm, ctx, op));
    molduraDaPrefeitura(t, u"Modelo 5"_s);
    contem(t, {u"RELAÇÃO DE RESTOS A PAGAR"_s, u"( X ) Processados ( ) NãoProcessados"_s,
               u"Órgão / Entidade / Fundo: "_s + kPrefeitura, u"Exercício: 2013"_s,
               u"0307/2013 Comercial Três Irmãos Ltda ME 0002 3.3.90 100 63 4.500,00"_s,
               u"1198/2012 Construtora Conceição & Filhos Ltda 0002 3.3.90 100 310 10.000,00"_s,
               u"TOTAL / TRANSPORTE 31.300,00"_s});
    EXPECT_FALSE(t.contains(u" 320 "_s));

    op.processados = false;
    const QString n = texto(GeraModelo5(*dm, ctx, op));
    contem(n, {u"( ) Processados ( X ) NãoProcessados"_s,
               u"1250/2012 Açúcar União Distribuidora de Alimentos Ltda 0003 3.3.90 101 320 3.500,00"_s,
               u"TOTAL / TRANSPORTE 200.500,00"_s});

    // Only the commitments of the year asked for.
    op.CheckExercicio = true;
    const QString f = texto(GeraModelo5(*dm, ctx, op));
    contem(f, {u"TOTAL / TRANSPORTE 197.000,00"_s});
    EXPECT_FALSE(f.contains(u"1250/2012"_s));
}

TEST_F(AnexosPdf, Modelo5AnoDoExercicio)
{
    EXPECT_EQ(validaExercicioModelo5(u""_s), u"Informe um Ano de Exercicio antes de Prosseguir!"_s);
    EXPECT_EQ(validaExercicioModelo5(u"201"_s), u"Informe um Ano de Exercicio Válido antes de Prosseguir!"_s);
    EXPECT_EQ(validaExercicioModelo5(u"0000"_s), u"Informe um Ano de Exercicio Válido antes de Prosseguir!"_s);
    EXPECT_EQ(validaExercicioModelo5(u"13"_s), QString());
    EXPECT_EQ(validaExercicioModelo5(u"2013"_s), QString());
    EXPECT_EQ(exercicioQuatroDigitos(u"16"_s), u"2016"_s);
    EXPECT_EQ(exercicioQuatroDigitos(u"30"_s), u"1930"_s);
    EXPECT_EQ(exercicioQuatroDigitos(u"2012"_s), u"2012"_s);
    OpcoesModelo5 op;
    op.ExercAno = u"1"_s;
    EXPECT_THROW(GeraModelo5(*dm, ctx, op), AvisoAnexo);
}

TEST_F(AnexosPdf, Modelo6ConciliacaoDeCadaConta)
{
    OpcoesModelo6 op;
    op.conta = u"12345-6"_s;
    op.empresa = u"1"_s;
    op.DataFIM = QDate(2013, 3, 31);
    int paginas = 0;
    const QString t = texto(GeraModelo6(*dm, ctx, op), &paginas);
    EXPECT_EQ(paginas, 1);
    molduraDaPrefeitura(t, u"Modelo 6"_s);
    contem(t, {u"CONCILIAÇÃO BANCÁRIA"_s, u"Mês: Março de 2013"_s, u"Conta Bancária nº: 12345-6"_s, u"Banco: 001"_s,
               u"SALDO DO EXTRATO DE CONTA NO ÚLTIMO DIA DO MÊS ( 31/03/2013 ) 274,25"_s,
               // Each line its own list's total, each pair's sum beside its operation.
               u"1 - Depósitos ainda não creditados no extrato - ANEXO I 12.000,00"_s,
               u"2 - Débitos vários não contabilizados - ANEXO II 45,90 (SOMAR) 12.045,90"_s,
               u"3 - Cheques emitidos e ainda não apresentados 42.400,00"_s,
               u"4 - Créditos vários não contabilizados - ANEXO III 320,15 (SUBTRAIR) 42.720,15"_s,
               u"SUB-TOTAL -30.674,25"_s,
               u"SALDO QUE TEM QUE COINCIDIR COM OS REGISTRO CONTÁBEIS: 489.820,00"_s,
               u"850017 R$2.400,00"_s, u"850020 R$40.000,00"_s, u"Total R$42.400,00"_s,
               u"29/03/2013 DEP003 Depósito da arrecadação de IPTU R$12.000,00"_s, u"Total R$12.000,00"_s,
               u"Tarifa de manutenção de conta R$45,90"_s, u"Crédito de rendimento de aplicação R$320,15"_s});

    // Every account of the entity, each on its own page with its own lists.
    op.CheckTodas = true;
    op.conta.clear();
    const QString todas = texto(GeraModelo6(*dm, ctx, op), &paginas);
    EXPECT_EQ(paginas, 7);
    contem(todas, {u"Página 7 de 7"_s, u"Conta Bancária nº: 8899-1"_s, u"420002 R$4.500,00"_s, u"Total R$31.700,00"_s,
                   u"Demonstração da Conta: ISS - ISS retido na fonte"_s});

    // Inputs the report cannot print with.
    op.CheckTodas = false;
    EXPECT_THROW(GeraModelo6(*dm, ctx, op), AvisoAnexo);
    op.conta = u"12345-6"_s;
    op.DataFIM = QDate();
    EXPECT_THROW(GeraModelo6(*dm, ctx, op), AvisoAnexo);
    op.DataFIM = QDate(2013, 3, 31);
    op.empresa = u"3"_s;
    try {
        GeraModelo6(*dm, ctx, op);
        ADD_FAILURE();
    } catch (const AvisoAnexo &e) {
        EXPECT_EQ(e.message(), u"Nenhuma Conta Encontrada para Essa Entidade!"_s);
    }
}

TEST_F(AnexosPdf, Modelo11ArrolamentoDosBens)
{
    const QString t = texto(GeraModelo11(*dm, ctx, OpcoesModelo11{}));
    molduraDaPrefeitura(t, u"Modelo 11"_s);
    contem(t, {u"BENS PATRIMONIAS - ARROLAMENTO DAS EXISTÊNCIAS EM 31/12/2012"_s,
               u"Órgão / Entidade: Setor de Contabilidade"_s,
               u"Unidade de Controle: Secretaria Municipal de Administração e Finanças"_s,
               u"123110101 002 000102 Cadeira giratória com braços UN 1 450,00 450,00 Estofado danificado"_s,
               u"TOTAL BENS MOVEIS E IMOVEIS 2.950,00"_s, u"A TRANSPORTAR/TOTAL 350.000,00"_s,
               u"TOTAL GERAL 352.950,00"_s});
    // Incorporated after the position date.
    EXPECT_FALSE(t.contains(u"Ar-condicionado"_s));
    EXPECT_FALSE(t.contains(u"TOTAL GERAL BENS"_s));

    OpcoesModelo11 op;
    op.posicao = 1;
    op.CheckSeparaBens = true;
    const QString s = texto(GeraModelo11(*dm, ctx, op));
    contem(s, {u"ARROLAMENTO DAS EXISTÊNCIAS EM 31/12/2013"_s, u"BENS MOVEIS"_s, u"BENS IMOVEIS"_s,
               u"123110102 001 000101 Microcomputador com monitor de 19 polegadas UN 1 2.800,00 2.800,00"_s,
               u"TOTAL GERAL 354.600,00"_s, u"TOTAL GERAL BENS MÓVEIS 4.600,00"_s,
               u"TOTAL GERAL BENS IMOVEIS 350.000,00"_s});
    // Written off before the position date.
    EXPECT_FALSE(s.contains(u"Cadeira giratória"_s));
}

TEST_F(AnexosPdf, Modelo12MovimentacaoAnaliticaEResumo)
{
    const QString t = texto(GeraModelo12(*dm, ctx, OpcoesModelo12{}));
    molduraDaPrefeitura(t, u"Modelo 12"_s);
    contem(t, {u"BENS PATRIMONIAS - DEMONSTRATIVO DA MOVIMENTAÇÃO DE 01/01/2013 A 31/12/2013"_s,
               u"Saldo Anterior em"_s, u"31/12/2012"_s, u"Saldo em 31/03/2013"_s,
               u"Órgão / Entidade: "_s + kPrefeitura, u"Unidade de Controle: Setor de Contabilidade"_s,
               u"123110102 Equipamentos de Processamento de Dados 2.500,00 300,00 0,00 2.800,00"_s,
               u"123110101 Máquinas, Aparelhos, Equipamentos e Mobiliário 450,00 0,00 -450,00 0,00"_s,
               u"A TRANSPORTAR/TOTAL 2.950,00 300,00 -450,00 2.800,00"_s,
               u"A TRANSPORTAR/TOTAL 350.000,00 1.800,00 0,00 351.800,00"_s,
               u"TOTAL GERAL 352.950,00 2.100,00 -450,00 354.600,00"_s});

    OpcoesModelo12 op;
    op.tipo = 1;
    const QString r = texto(GeraModelo12(*dm, ctx, op));
    contem(r, {u"DEMONSTRATIVO DA MOVIMENTAÇÃO (RESUMO) DE 01/01/2013 A 31/12/2013"_s, u"Saldo em 31.12.2013"_s,
               u"123110101 Máquinas, Aparelhos, Equipamentos e Mobiliário 450,00 1.800,00 (450,00) 1.800,00"_s,
               u"A TRANSPORTAR/TOTAL 352.950,00 2.100,00 (450,00) 354.600,00"_s});
    EXPECT_FALSE(r.contains(u"Unidade de Controle"_s));
}

TEST_F(AnexosPdf, Modelo17BaixasDoMes)
{
    const QString t = texto(GeraModelo17(*dm, ctx, {u"o laudo da comissão de inventário "_s, u"nº 02/2013."_s}));
    molduraDaPrefeitura(t, u"Modelo 17"_s);
    contem(t, {u"BENS PATRIMONIAS - TERMO DE BAIXA DEFINITIVA"_s, u"Órgão / Entidade: "_s + kPrefeitura,
               u"Unidade de Controle: Setor de Contabilidade"_s, u"Município: São João da Conceição"_s,
               u"Mês de Março de 2013"_s,
               u"Os bens abaixo relacionados foram definitivamente baixados do patrimônio."_s,
               u"Tendo em vista: o laudo da comissão de inventário nº 02/2013."_s,
               u"123110101 002 000102 Cadeira giratória com braços 1 -450,00 -450,00"_s});
    EXPECT_FALSE(t.contains(u"Microcomputador"_s));

    // The reasons text lives in its file between runs; an empty one prints the caption alone.
    gravaTextoModelo17({u"primeira linha"_s, u"segunda"_s});
    EXPECT_EQ(leTextoModelo17(), (QStringList{u"primeira linha"_s, u"segunda"_s}));
    const QString vazio = texto(GeraModelo17(*dm, ctx, {}));
    contem(vazio, {u"Tendo em vista:"_s});
    EXPECT_FALSE(vazio.contains(u"laudo da comissão"_s));
}

TEST_F(AnexosPdf, Modelo18FichaDeCadaBem)
{
    const QString t = texto(GeraModelo18(*dm, ctx, OpcoesModelo18{}));
    molduraDaPrefeitura(t, u"Modelo 18"_s);
    contem(t, {u"FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP"_s, u"Órgão / Entidade: "_s + kPrefeitura,
               u"Unidade de Controle: Escola Municipal São José"_s, u"Nº de Inventário: 002 - 000103"_s,
               u"Código de Classificação: 123110101"_s, u"Identificação: Ar-condicionado split 12.000 BTUs"_s,
               u"15/02/2013 Incorporação NF 7788 Aquisição - empenho 30/2013 1.800,00"_s,
               u"05/03/2013 Reavaliação Laudo 02/2013 Reavaliação conforme laudo da comissão 300,00"_s,
               u"20/03/2013 Baixa Termo de baixa 01/2013 Baixa por inservibilidade -450,00"_s});
    // The cards follow the sector's name.
    EXPECT_LT(t.indexOf(u"Ar-condicionado"_s), t.indexOf(u"Microcomputador"_s));

    OpcoesModelo18 op;
    op.somenteBaixados = true;
    const QString b = texto(GeraModelo18(*dm, ctx, op));
    contem(b, {u"Identificação: Cadeira giratória com braços"_s, u"Baixa por inservibilidade -450,00"_s});
    EXPECT_FALSE(b.contains(u"Ar-condicionado"_s));
    EXPECT_FALSE(b.contains(u"Aquisição - empenho 233/2012"_s));
}

TEST_F(AnexosPdf, Modelo20EstoquePorDestino)
{
    ASSERT_TRUE(modelo20PorUnidade(*dm));
    const QString t = texto(GeraModelo20(*dm, ctx, true));
    molduraDaPrefeitura(t, u"Modelo 20"_s);
    contem(t, {u"BENS EM ALMOXARIFADO - ARROLAMENTO DAS EXISTÊNCIAS EM "_s + kLocalData,
               u"Unidade de Controle: Secretaria Municipal de Administração e Finanças"_s,
               u"332110100 Papel A4 75 g/m² - resma com 500 folhas RES 0,000 300,000 120,000 180,000 14,00 2.520,00"_s,
               u"A TRANSPORTAR/TOTAL 2.520,00"_s, u"A TRANSPORTAR/TOTAL 3.860,00"_s,
               u"Dipirona sódica 500 mg - comprimido CP 0,000 10.000,000 2.500,000 7.500,000 0,78 5.850,00"_s,
               u"A TRANSPORTAR/TOTAL 20.850,00"_s});
    EXPECT_FALSE(t.contains(u"Água mineral"_s));  // the câmara's stock

    // Consolidated: one list for every entity and destination.
    const QString g = texto(GeraModelo20(*dm, ctx, false));
    contem(g, {u"Unidade de Controle: GERAL"_s,
               u"332110100 Água mineral sem gás - galão de 20 litros GL 0,000 300,000 80,000 220,000 5,00 1.100,00"_s,
               u"A TRANSPORTAR/TOTAL 28.330,00"_s});
}

TEST_F(AnexosPdf, Modelo21DemonstrativoComValorPorExtenso)
{
    Modelo21 m(*dm, ctx);
    EXPECT_THROW(m.documento(), AvisoAnexo);
    m.escolheTipo(Modelo21::Consumo);
    EXPECT_EQ(m.dataS(), u"31/03/2013"_s);
    const QString t = texto(m.documento());
    molduraDaPrefeitura(t, u"Modelo 21"_s);
    contem(t, {u"BENS EM ALMOXARIFADO"_s, u"DEMONSTRATIVO MENSAL DAS OPERAÇÕES"_s, u"Mês de março de 2013"_s,
               u"( ) 01 - MATERIAL PERMANENTE ( x ) 02 - MATERIAL DE CONSUMO"_s,
               u"01 - SALDO DO MÊS ANTERIOR R$4.890,00"_s, u"- Compras (1) R$13.700,00"_s,
               u"03 - SOMA ENTRADAS (01 + 02) R$18.590,00"_s, u"- Requisições para uso (5) R$6.360,00"_s,
               u"05 - SOMA SAIDAS (04) R$6.360,00"_s, u"06 - VALORES EM ESTOQUE EM 31/03/2013 (03 - 05) R$12.230,00"_s,
               u"Declaro que o estoque em 31/03/2013 de Material de Consumo, importa em R$ 12.230,00 ( DOZE MIL "
               "DUZENTOS E TRINTA REAIS )"_s});

    // Both kinds add up into one statement whose declaration names permanent material.
    m.escolheTipo(Modelo21::Ambos);
    const QString a = texto(m.documento());
    contem(a, {u"( x ) 01 - MATERIAL PERMANENTE ( x ) 02 - MATERIAL DE CONSUMO"_s, u"- Compras (1) R$28.700,00"_s,
               u"Declaro que o estoque em 31/03/2013 de Material Permanente, importa em R$ 27.230,00 ( VINTE E SETE "
               "MIL DUZENTOS E TRINTA REAIS )"_s});
}

TEST_F(AnexosPdf, AnexoIXPagamentosDoPeriodo)
{
    OpcoesAnexoIX op = opcoesIniciaisAnexoIX(ctx);
    int paginas = 0;
    const QString t = texto(GeraAnexoIX(*dm, ctx, op), &paginas);
    assinaturas(t);
    contem(t, {u"ANEXO IX - RELAÇÃO DE PAGAMENTOS REALIZADOS"_s, kPrefeitura, u"Período: 01/03/2013 até 31/03/2013"_s,
               u"Orçamentário"_s, u"Página 1 de 1"_s,
               u"61 05/03/2013 80.000,00 12.800,00 28/03/2013 12345-6 850020 Construtora Conceição & Filhos Ltda"_s,
               u"Total Geral 267.780,00 17.000,00"_s});
    EXPECT_FALSE(t.contains(u"VINGRUPO ="_s));
    EXPECT_FALSE(t.contains(u"Exercício:"_s));  // a header of its own
    EXPECT_TRUE(executa(u"pdfinfo"_s, {dir.path() + u"/anexo.pdf"_s}).contains(u"792 x 612 pts (letter)"_s));

    // One paying account, budgetary allocations only.
    op.conta = u"8899-1"_s;
    op.orcamentaria = true;
    const QString c = texto(GeraAnexoIX(*dm, ctx, op));
    contem(c, {u"VINGRUPO = VINCODIGO = - CONTA BANCÁRIA: 8899-1 -"_s, u"ORÇAMENTÁRIA"_s,
               u"60 04/03/2013 6.000,00 0,00 15/03/2013 8899-1 420001"_s, u"Total Geral 10.500,00 0,00"_s});
    EXPECT_FALSE(c.contains(u" 61 "_s));

    op.conta.clear();
    op.grupo = u"002"_s;
    const QString g = texto(GeraAnexoIX(*dm, ctx, op));
    contem(g, {u"VINGRUPO = 002 VINCODIGO ="_s, u"65 11/03/2013 40.000,00"_s, u"Total Geral 40.000,00 0,00"_s});

    // A link that does not exist is said so, not printed as a period without payments.
    for (const auto &[grupo, codigo] : {std::pair{u"009"_s, QString()}, std::pair{u"002"_s, u"777"_s}}) {
        op.grupo = grupo;
        op.codigo = codigo;
        try {
            GeraAnexoIX(*dm, ctx, op);
            ADD_FAILURE() << grupo.toStdString();
        } catch (const AvisoAnexo &e) {
            EXPECT_EQ(e.message(), u"Vínculo não encontrado: grupo "_s + grupo + u", código "_s + codigo
                                       + u".\r\rEscolha o vínculo na pesquisa de vínculos (botão \"...\")."_s);
        }
    }
    op.grupo = u"002"_s;
    op.codigo.clear();

    op.inicial = u"  /  /    "_s;
    EXPECT_THROW(GeraAnexoIX(*dm, ctx, op), AvisoAnexo);
}

TEST_F(AnexosPdf, PagamentosDaEducacao)
{
    OpcoesPagamentosEducacao op = opcoesIniciaisPagamentos(ctx);
    const QString t = texto(GeraPagamentosEducacao(*dm, ctx, op));
    assinaturas(t);
    contem(t, {u"RELAÇÃO DE PAGAMENTOS REALIZADOS"_s, kPrefeitura, u"Período: 01/03/2013 até 31/03/2013"_s,
               u"Função = 12 - Empresa = 1"_s, u"Página 1 de 1"_s,
               u"0003 002 250.000,00 28/03/2013 80.000,00"_s, u"0003 002 12.500,00 27/03/2013 4.500,00"_s,
               u"Total Geral 370.000,00 185.500,00"_s});
    EXPECT_FALSE(t.contains(u"Papelaria"_s));  // function 04

    op.fundeb = true;
    const QString f = texto(GeraPagamentosEducacao(*dm, ctx, op));
    contem(f, {u"Função = 12 - Empresa = 1 - Tipo = \"FM\",\"FO\""_s, u"0003 003 95.000,00 29/03/2013 95.000,00"_s,
               u"Total Geral 95.000,00 95.000,00"_s});
}

TEST_F(AnexosPdf, QuadroADecretosEOrcamentoFinal)
{
    OpcoesQuadroA op;
    op.mes = 3;
    const QString t = texto(GeraQuadroA(*dm, ctx, op));
    assinaturas(t);
    contem(t, {kPrefeitura, u"QUADRO A - CONSOLIDADO (REF. AO OFÍCIO-CIRCULAR Nº 08/2011 - PRS/GAP)"_s,
               u"REFERÊNTE AO PERÍODO DE 01/03/2013 ATÉ 31/03/2013"_s, u"Deliberação TCE-RJ Nº 199"_s,
               u"1.234/2012 015/2013 13/03/2013 0,00 0,00 0,00 50.000,00 0,00 E"_s,
               u"1.234/2012 016/2013 21/03/2013 25.000,00 0,00 10.000,00 0,00 0,00 S"_s,
               u"TOTAL 25.000,00 0,00 10.000,00 50.000,00 0,00"_s,
               u"* S - Suplementar E - Especial Ex - Extraordinário"_s,
               u"(A) Orçamento Inicial - LOA 4.615.000,00"_s, u"Créditos Suplementares 35.000,00"_s,
               u"Créditos Especiais 50.000,00"_s, u"(C) Anulação de Dotação (deduzir) -50.000,00"_s,
               u"(D) ORÇAMENTO FINAL APURADO (A+B-C) 4.650.000,00"_s});
    // The February decree is outside the period.
    EXPECT_FALSE(t.contains(u"008/2013"_s));

    // A period typed in full replaces the month; only one date typed keeps the month.
    op.inicio = u"01/02/2013"_s;
    op.fim = u"28/02/2013"_s;
    const QString f = texto(GeraQuadroA(*dm, ctx, op));
    contem(f, {u"REFERÊNTE AO PERÍODO DE 01/02/2013 ATÉ 28/02/2013"_s,
               u"1.234/2012 008/2013 16/02/2013 0,00 0,00 0,00 10.000,00 0,00 S"_s});
    op.fim = u"  /  /    "_s;
    contem(texto(GeraQuadroA(*dm, ctx, op)), {u"REFERÊNTE AO PERÍODO DE 01/03/2013 ATÉ 31/03/2013"_s});
    op.mes = 0;
    try {
        GeraQuadroA(*dm, ctx, op);
        ADD_FAILURE();
    } catch (const AvisoAnexo &e) {
        EXPECT_EQ(e.message(), u"Escolha o Mês de Referência ou Informe um Período !"_s);
    }
}

TEST_F(AnexosPdf, VinculosDaPesquisa)
{
    MemTable t = carregaVinculos(*dm, QString(), false);
    EXPECT_EQ(t.rowCount(), 3);
    t = carregaVinculos(*dm, u"convênio' or 1=1 --"_s, false);  // the words are values, not SQL
    EXPECT_EQ(t.rowCount(), 0);
    t = carregaVinculos(*dm, u"tesouro"_s, false);
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_EQ(t.str(0, u"VINCODIGONOME"_s), u"Tesouro Municipal"_s);
    EXPECT_EQ(t.str(0, u"VINGRUPONOME"_s), u"Recursos Próprios"_s);
    // Every demo link has an allocation or an account.
    EXPECT_EQ(carregaVinculos(*dm, QString(), true).rowCount(), 3);
    banco->exec(u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('003', '099', 'Sem uso')"_s);
    EXPECT_EQ(carregaVinculos(*dm, QString(), false).rowCount(), 4);
    EXPECT_EQ(carregaVinculos(*dm, QString(), true).rowCount(), 3);
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
