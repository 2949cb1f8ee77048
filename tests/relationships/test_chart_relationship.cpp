// The chart-of-accounts relationship without windows: the list rebuilt from CONPLA_TCE, the save
// rules, the display filter, the exchange file, the standard model, and the two look-ups.
#include "relationships/chart_relationship.h"

#include "app/sql.h"
#include "chart_fixture.h"

#include <QDate>
#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;
using chart_fixture::Banco;

namespace {

// Shown row of an account; -1 when not shown.
int linhaDe(const RelacionamentoPlano &r, const QString &balco)
{
    for (int i = 0; i < r.linhas(); ++i)
        if (r.valor(i, u"BALCO"_s) == balco)
            return i;
    return -1;
}

QStringList balcosMostrados(const RelacionamentoPlano &r)
{
    QStringList out;
    for (int i = 0; i < r.linhas(); ++i)
        out << r.valor(i, u"BALCO"_s);
    return out;
}

const QString kNaoEncontrada = u"Conta Não Encontrada no Elenco do TCE-RJ!"_s;

} // namespace

TEST(RelacionamentoPlano, AberturaReconstroiAListaDoBanco)
{
    Banco b;
    b.conta(u"211110101"_s, u"A"_s, u"211110100"_s);
    b.conta(u"111110101"_s, u"A"_s);
    b.conta(u"111110000"_s, u"S"_s);
    RelacionamentoPlano r(*b.dm, b.prompter);
    r.abre();
    EXPECT_TRUE(b.prompter.shown.isEmpty());
    EXPECT_EQ(r.arquivoLista(), b.banco.tabdefFolder + u"CONFIG_PLANO_CONTAS_RJ_2013.XML"_s);
    ASSERT_TRUE(QFile::exists(r.arquivoLista()));
    // Ordered by BALCO; 'S' becomes "0", anything else "1".
    EXPECT_EQ(balcosMostrados(r), (QStringList{u"111110000"_s, u"111110101"_s, u"211110101"_s}));
    EXPECT_EQ(r.valor(0, u"TIPO"_s), u"0"_s);
    EXPECT_TRUE(r.sintetica(0));
    EXPECT_EQ(r.valor(1, u"TIPO"_s), u"1"_s);
    EXPECT_EQ(r.valor(2, u"CODIGO_TCE"_s), u"211110100"_s);
    EXPECT_EQ(r.valor(2, u"TITCO"_s), u"CONTA 211110101"_s);
    EXPECT_EQ(r.titulo(u"211110100"_s), QString(17, u' ') + u"211110100  Pessoal a Pagar"_s);
    EXPECT_EQ(r.titulo(u"999"_s), QString());
    EXPECT_FALSE(r.semRelacionamento());
}

TEST(RelacionamentoPlano, TabelaVaziaMantemAListaAnteriorEElencoAusenteAvisa)
{
    Banco b(false);
    DataPacket anterior = RelacionamentoPlano::listaVazia();
    const int n = anterior.appendRow();
    anterior.setValue(n, u"BALCO"_s, u"999"_s);
    anterior.setValue(n, u"CODIGO_TCE"_s, u"111110100"_s);
    anterior.setValue(n, u"TIPO"_s, u"1"_s);
    anterior.save(b.banco.tabdefFolder + u"CONFIG_PLANO_CONTAS_RJ_2013.XML"_s);

    RelacionamentoPlano r(*b.dm, b.prompter);
    r.abre();
    EXPECT_EQ(balcosMostrados(r), QStringList{u"999"_s});
    EXPECT_EQ(r.valor(0, u"CODIGO_TCE"_s), u"111110100"_s);
    ASSERT_EQ(b.prompter.shown.size(), 1);
    EXPECT_EQ(b.prompter.shown[0].title, u"Atenção"_s);
    EXPECT_EQ(b.prompter.shown[0].text,
              u"Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!\rO seguinte erro ocorreu: Arquivo XML não Encontrado"_s);
    // Without the court chart no code is checked and none can be saved.
    EXPECT_EQ(r.alteraCodigo(0, u"123"_s), QString());
    EXPECT_EQ(b.prompter.shown.size(), 1);
    EXPECT_FALSE(r.elencoCarregado());
}

// The list is kept in the client dataset's binary form, as the suite keeps it; a list that cannot
// be read is set aside (never written over), the user is told which file and why, and the list is
// rebuilt from the relationship saved in the database.
TEST(RelacionamentoPlano, ListaBinariaEListaIlegivelGuardadaERefeitaDoBanco)
{
    Banco b;
    b.conta(u"211110101"_s, u"A"_s, u"211110100"_s);
    b.conta(u"111110101"_s, u"A"_s);
    RelacionamentoPlano r(*b.dm, b.prompter);
    r.abre();
    EXPECT_TRUE(DataPacket::isBinary(leArquivo(r.arquivoLista())));
    r.alteraCodigo(linhaDe(r, u"111110101"_s), u"111110100"_s);
    r.salvaLista();
    EXPECT_TRUE(DataPacket::isBinary(leArquivo(r.arquivoLista())));
    EXPECT_EQ(DataPacket::load(r.arquivoLista()).rowCount(), 2);

    const QByteArray estragado = leArquivo(r.arquivoLista()).left(60);
    QFile f(r.arquivoLista());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(estragado);
    f.close();
    b.prompter.shown.clear();
    RelacionamentoPlano outra(*b.dm, b.prompter);
    outra.abre();
    const QString guardado = r.arquivoLista() + u".ilegivel-"_s + QDate::currentDate().toString(u"yyyyMMdd");
    ASSERT_EQ(b.prompter.shown.size(), 1);
    EXPECT_EQ(b.prompter.shown[0].title, u"Atenção"_s);
    const QString texto = b.prompter.shown[0].text;
    EXPECT_TRUE(texto.startsWith(u"Não foi possível ler a lista de relacionamento do Plano de Contas.\r\r"
                                 u"Arquivo de dados (formato binário) inválido: "_s
                                 + QDir::toNativeSeparators(r.arquivoLista()) + u" (posição "_s))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(u"A lista será refeita a partir do relacionamento já salvo no banco de dados."
                               u" O arquivo ilegível foi guardado como:\r"_s + QDir::toNativeSeparators(guardado)))
        << texto.toStdString();
    EXPECT_EQ(leArquivo(guardado), estragado);
    // Rebuilt from CONPLA_TCE: the saved code is there; the unsaved one was only in the lost file.
    EXPECT_EQ(balcosMostrados(outra), (QStringList{u"111110101"_s, u"211110101"_s}));
    EXPECT_EQ(outra.valor(linhaDe(outra, u"211110101"_s), u"CODIGO_TCE"_s), u"211110100"_s);
    EXPECT_TRUE(DataPacket::isBinary(leArquivo(outra.arquivoLista())));
}

// One save over accounts in every situation: only the accounts that take entries, with a code of
// the court chart (of any year), are written; everything else keeps its database value.
TEST(RelacionamentoPlano, SalvarGravaSomenteCodigosValidosDeContasAnaliticas)
{
    Banco b;
    struct Caso {
        const char *balco, *tipo, *noBanco, *digitado, *esperado;
    };
    const Caso casos[] = {
        {"111110101", "A", "", "111110100", "111110100"},           // new code of the chart
        {"111110102", "A", "111110100", "111111900", "111111900"},  // code replaced
        {"111110000", "S", "", "111110100", "<NULL>"},              // synthetic: never written
        {"211110101", "A", "211110100", "", "211110100"},           // cleared: keeps the old code
        {"311110101", "A", "311110100", "999999999", "311110100"},  // not in the chart
        {"411110101", "A", "", "821110199", "821110199"},           // chart row of another year
        {"511110101", "", "", "111110100", "111110100"},            // blank type takes entries
    };
    for (const Caso &c : casos)
        b.conta(QString::fromUtf8(c.balco), QString::fromUtf8(c.tipo), QString::fromUtf8(c.noBanco));
    RelacionamentoPlano r(*b.dm, b.prompter);
    r.abre();
    for (const Caso &c : casos)
        r.alteraCodigo(linhaDe(r, QString::fromUtf8(c.balco)), QString::fromUtf8(c.digitado));
    // Typing the unknown code was reported once, and the code kept in the list.
    EXPECT_EQ(b.textos(), QStringList{kNaoEncontrada});
    EXPECT_EQ(r.valor(linhaDe(r, u"311110101"_s), u"CODIGO_TCE"_s), u"999999999"_s);

    EXPECT_EQ(r.salva(), 4);
    EXPECT_EQ(b.textos().last(), u"Alteração Salva Com Sucesso!"_s);
    for (const Caso &c : casos)
        EXPECT_EQ(b.codigoNoBanco(QString::fromUtf8(c.balco)), QString::fromUtf8(c.esperado)) << c.balco;

    // The list file kept the user's work, the cleared and the unknown codes included.
    RelacionamentoPlano outra(*b.dm, b.prompter);
    outra.mostraSemRelacionamento(false);
    EXPECT_EQ(outra.valor(linhaDe(outra, u"311110101"_s), u"CODIGO_TCE"_s), u"999999999"_s);
    EXPECT_EQ(outra.valor(linhaDe(outra, u"211110101"_s), u"CODIGO_TCE"_s), QString());
}

TEST(RelacionamentoPlano, FalhaAoGravarDesfazTudo)
{
    Banco b;
    b.conta(u"111110101"_s, u"A"_s);
    b.conta(u"111110102"_s, u"A"_s, u"211110100"_s);
    RelacionamentoPlano r(*b.dm, b.prompter);
    r.abre();
    r.alteraCodigo(linhaDe(r, u"111110101"_s), u"111110100"_s);
    // In the court chart but longer than the column: the database refuses the second update.
    r.alteraCodigo(linhaDe(r, u"111110102"_s), QString(45, u'7'));
    EXPECT_EQ(r.salva(), -1);
    ASSERT_FALSE(b.prompter.shown.isEmpty());
    EXPECT_EQ(b.prompter.shown.last().title, u"Erro"_s);
    EXPECT_FALSE(b.textos().contains(u"Alteração Salva Com Sucesso!"_s));
    EXPECT_EQ(b.codigoNoBanco(u"111110101"_s), u"<NULL>"_s);
    EXPECT_EQ(b.codigoNoBanco(u"111110102"_s), u"211110100"_s);
}

TEST(RelacionamentoPlano, MostrarItensSemRelacionamento)
{
    Banco b;
    b.conta(u"1"_s, u"A"_s);                 // NULL code: shown
    b.conta(u"2"_s, u"S"_s);                 // NULL code of a synthetic account: shown
    b.conta(u"3"_s, u"A"_s, u"111110100"_s);  // emptied below, takes entries: shown
    b.conta(u"4"_s, u"S"_s, u"111110100"_s);  // emptied below, synthetic: hidden
    b.conta(u"5"_s, u"A"_s, u"111110100"_s);  // related: hidden
    RelacionamentoPlano r(*b.dm, b.prompter);
    r.abre();
    r.alteraCodigo(linhaDe(r, u"3"_s), QString());
    r.alteraCodigo(linhaDe(r, u"4"_s), QString());
    r.salvaLista();
    r.mostraSemRelacionamento(true);
    EXPECT_EQ(balcosMostrados(r), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    r.mostraSemRelacionamento(false);
    EXPECT_EQ(r.linhas(), 5);
}

TEST(RelacionamentoPlano, ExportaEImportaOArquivoDeTroca)
{
    Banco b;
    b.conta(u"111110101"_s, u"A"_s, u"111110100"_s);
    b.conta(u"211110101"_s, u"A"_s, u"211110100"_s);
    b.conta(u"311110101"_s, u"A"_s);
    RelacionamentoPlano r(*b.dm, b.prompter);
    r.abre();

    const QString arquivo = b.banco.root + u"troca.xml"_s;
    ASSERT_TRUE(r.exporta(arquivo));
    EXPECT_EQ(b.prompter.shown.last().text, u"Arquivo:\r\n\r\n"_s + arquivo + u"\r\n\r\nSalvo com Sucesso!"_s);
    const DataPacket troca = DataPacket::load(arquivo);
    ASSERT_EQ(troca.fields().size(), 3);
    EXPECT_EQ(troca.fields()[0].name, u"BALCO"_s);
    EXPECT_EQ(troca.fields()[1].name, u"SIGFIS"_s);
    EXPECT_EQ(troca.fields()[2].name, u"SEQTCE"_s);
    ASSERT_EQ(troca.rowCount(), 2);  // the account without a code is left out
    EXPECT_EQ(troca.text(0, u"BALCO"_s), u"111110101"_s);
    EXPECT_EQ(troca.text(0, u"SIGFIS"_s), u"111110100"_s);
    EXPECT_TRUE(troca.value(0, u"SEQTCE"_s).isNull());
    EXPECT_FALSE(r.exporta(b.banco.root + u"nao/existe/troca.xml"_s));

    // Import: a repeated account takes its last row, unknown accounts are named and left out, and the
    // database is not touched until Save.
    const QString entrada = b.banco.root + u"entrada.xml"_s;
    chart_fixture::gravaTroca(entrada, {{u"311110101"_s, u"111110100"_s},
                                        {u"999999999"_s, u"111110100"_s},
                                        {u"311110101"_s, u"311110100"_s},
                                        {u"211110101"_s, u"555"_s}});
    b.prompter.shown.clear();
    ASSERT_TRUE(r.importa(entrada));
    // One message: the import is not saved yet, and each refused or unknown row is named.
    EXPECT_EQ(b.textos(),
              QStringList{u"Operação Concluída com Sucesso!\r\rOs códigos foram carregados na lista: clique em "
                          "\"Salvar\" para gravá-los no banco de dados.\r\rContas do arquivo que não existem neste "
                          "banco de dados (não importadas): 999999999\r\rContas com código não encontrado no Elenco "
                          "do TCE-RJ: 211110101 (555)"_s});
    EXPECT_EQ(r.valor(linhaDe(r, u"311110101"_s), u"CODIGO_TCE"_s), u"311110100"_s);
    EXPECT_EQ(r.valor(linhaDe(r, u"211110101"_s), u"CODIGO_TCE"_s), u"555"_s);
    EXPECT_EQ(b.codigoNoBanco(u"311110101"_s), u"<NULL>"_s);
    EXPECT_FALSE(r.importa(b.banco.root + u"nenhum.xml"_s));
}

TEST(RelacionamentoPlano, ModeloPadraoOferecidoQuandoNadaEstaRelacionado)
{
    for (const bool sim : {true, false}) {
        Banco b;
        b.conta(u"111110101"_s, u"A"_s);
        b.conta(u"111110000"_s, u"S"_s);
        chart_fixture::gravaTroca(b.banco.tabdefFolder + u"PLANO_PADRAO_RJ.XML"_s,
                                  {{u"111110101"_s, u"111110100"_s}, {u"111110000"_s, u"111110100"_s}});
        RelacionamentoPlano r(*b.dm, b.prompter);
        r.abre();
        ASSERT_TRUE(r.semRelacionamento());
        b.prompter.answers = {sim};
        r.ofereceModelo();
        ASSERT_FALSE(b.prompter.shown.isEmpty());
        EXPECT_EQ(b.prompter.shown[0].text, u"Plano de Contas não Parametrizado\rDeseja parametrizar pelo nosso modelo?"_s);
        EXPECT_EQ(b.codigoNoBanco(u"111110101"_s), sim ? u"111110100"_s : u"<NULL>"_s);
        EXPECT_EQ(b.codigoNoBanco(u"111110000"_s), u"<NULL>"_s);
    }
    // Without the court chart in TABDEF the model is refused.
    Banco semElenco(false);
    semElenco.conta(u"111110101"_s, u"A"_s);
    RelacionamentoPlano r(*semElenco.dm, semElenco.prompter);
    r.abre();
    EXPECT_FALSE(r.importaModelo());
    EXPECT_EQ(semElenco.prompter.shown.last().text,
              u"Arquivos Auxiliares do Tabdef faltantes.\rAtualize com o auxiliar do Tabdef (Kelto8.exe)!"_s);
}

TEST(RelacionamentoPlano, EscolhaDaPesquisa)
{
    Banco b;
    b.conta(u"111110101"_s, u"A"_s);
    RelacionamentoPlano r(*b.dm, b.prompter);
    r.abre();
    EXPECT_FALSE(r.aplicaEscolha(0, u"100000000"_s, u"0"_s));
    EXPECT_EQ(b.textos(), QStringList{u"CONTAS do Tipo \"0\" não podem Receber Lançamento.!"_s});
    EXPECT_EQ(r.valor(0, u"CODIGO_TCE"_s), QString());
    ASSERT_TRUE(r.aplicaEscolha(0, u"111110100"_s, u"1"_s));
    // Saved into the list file at once.
    EXPECT_EQ(DataPacket::load(r.arquivoLista()).text(0, u"CODIGO_TCE"_s), u"111110100"_s);
}

TEST(ListaContasTce, UmAnoPrimeiraLinhaDeCadaCodigoEArquivoProprio)
{
    Banco b;
    // The chart copy the generation loads as its parameter table must survive the look-up.
    const QString parametro = b.banco.dataFolder + u"PLANO_CONTAS_RJ.XML"_s;
    chart_fixture::gravaElenco(parametro);
    const QByteArray antes = leArquivo(parametro);

    ListaContasTce l;
    ASSERT_TRUE(l.carrega(b.banco.tabdefFolder + u"PLANO_CONTAS_RJ.XML"_s, u"2013"_s));
    EXPECT_EQ(leArquivo(parametro), antes);
    EXPECT_EQ(ListaContasTce::arquivoLista(), b.banco.dataFolder + u"PESQUISA_PLANO_CONTAS_RJ.XML"_s);
    EXPECT_EQ(DataPacket::load(ListaContasTce::arquivoLista()).rowCount(), 6);

    QStringList codigos;
    for (int i = 0; i < l.linhas(); ++i)
        codigos << l.codigo(i);
    EXPECT_EQ(codigos, (QStringList{u"100000000"_s, u"111110100"_s, u"111111900"_s, u"211110100"_s, u"311110100"_s,
                                    QString(45, u'7')}));
    EXPECT_EQ(l.descricao(2), u"Bancos Conta Movimento"_s);

    struct Caso {
        QString texto;
        bool analiticas;
        QStringList esperados;
    };
    const Caso casos[] = {
        {u"bancos"_s, false, {u"111111900"_s}},
        {u"11111"_s, false, {u"111110100"_s, u"111111900"_s}},
        {u"ATIVO"_s, false, {u"100000000"_s}},
        {u"ATIVO"_s, true, {}},
        {u"pessoal"_s, true, {u"211110100"_s, u"311110100"_s}},
    };
    for (const Caso &c : casos) {
        l.filtra(c.texto, c.analiticas);
        QStringList achados;
        for (int i = 0; i < l.linhas(); ++i)
            achados << l.codigo(i);
        EXPECT_EQ(achados, c.esperados) << c.texto.toStdString();
    }
    l.filtra({}, true);
    EXPECT_EQ(l.linhas(), 5);
    EXPECT_FALSE(l.carrega(b.banco.tabdefFolder + u"NAO_EXISTE.XML"_s, u"2013"_s));
}

TEST(PesquisaConta, FiltrosDaPesquisaDeContasBancarias)
{
    Banco b;
    const char *contas[][4] = {{"0001", "1", "001", "CAIXA B"}, {"0002", "1", "104", "CAIXA A"},
                               {"1001", "10", "001", "FUNDO"}, {"0003", "2", "001", "CAMARA"}};
    for (const auto &c : contas)
        b.banco.exec(u"INSERT INTO DESCON (CONTA, EMPRESA, BANCO, RECUR) VALUES (?, ?, ?, ?)"_s,
                     {QString::fromUtf8(c[0]), QString::fromUtf8(c[1]).toInt(), QString::fromUtf8(c[2]),
                      QString::fromUtf8(c[3])});
    struct Caso {
        QString empresa, conta, banco;
        QStringList esperadas;  // ordered by RECUR
    };
    const Caso casos[] = {
        {{}, {}, {}, {u"0002"_s, u"0001"_s, u"0003"_s, u"1001"_s}},
        {u"1"_s, {}, {}, {u"0002"_s, u"0001"_s, u"1001"_s}},  // the entity code as typed, at the start
        {u"1"_s, {}, u"001"_s, {u"0001"_s, u"1001"_s}},
        {{}, u"000"_s, {}, {u"0002"_s, u"0001"_s, u"0003"_s}},
        {{}, u"0;3"_s, {}, {u"0003"_s}},
        {{}, u"0'1"_s, {}, {}},  // a quote is just a character
    };
    for (const Caso &c : casos) {
        const MemTable t = b.dm->abre(consultaContasBancarias(c.empresa, c.conta, c.banco));
        QStringList achadas;
        for (int i = 0; i < t.rowCount(); ++i)
            achadas << t.str(i, u"CONTA"_s);
        EXPECT_EQ(achadas, c.esperadas) << c.empresa.toStdString() << "|" << c.conta.toStdString();
    }
}
