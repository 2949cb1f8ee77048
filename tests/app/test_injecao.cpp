// What a user types never becomes SQL: a quote, "--", ";", "1) OR (1=1" and over-long text in every
// text input of the generation window (and so of the command line, which fills the same inputs),
// of the relationship windows and of the annex windows. Each case runs the same operation with a
// plain value and with the injected one and checks that the statements prepared are the same texts,
// that no table changed its number of rows, and that an invalid value gets a clear message.
#include "app/database.h"
#include "app/sql.h"
#include "generation/generator.h"
#include "recording_prompter.h"
#include "relationships/chart_relationship.h"
#include "relationships/funding_sources.h"
#include "relationships/reconciliation_browse.h"
#include "relationships/revenue_items.h"
#include "reports/financial_annexes.h"
#include "reports/payment_annexes.h"
#include "test_db.h"

#include <QDir>
#include <QMap>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString CR(u'\r');

// The texts typed into the inputs.
const QStringList kInjecoes = {u"'"_s, u"--"_s, u";"_s, u"1) OR (1=1"_s, u"' OR '1'='1'; DELETE FROM CADCLI; --"_s,
                               QString(300, u'X')};

// The statements prepared while it lives.
class Rastro {
public:
    Rastro() { observaSql([this](const QString &t) { textos << t; }); }
    ~Rastro() { observaSql({}); }
    QStringList textos;
};

// The same statements in the same order; on a difference, the first one that differs.
::testing::AssertionResult mesmasInstrucoes(const QStringList &obtidas, const QStringList &esperadas)
{
    for (qsizetype i = 0; i < qMin(obtidas.size(), esperadas.size()); ++i)
        if (obtidas[i] != esperadas[i])
            return ::testing::AssertionFailure() << "instrução " << i << ":\n  " << obtidas[i].toStdString() << "\nem vez de\n  "
                                                 << esperadas[i].toStdString();
    if (obtidas.size() != esperadas.size())
        return ::testing::AssertionFailure() << obtidas.size() << " instruções em vez de " << esperadas.size();
    return ::testing::AssertionSuccess();
}

class Injecao : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = std::make_unique<TestDb>(true);
        banco->copiaTabdef();
        dm = std::make_unique<Tdm>(prompter);
        ASSERT_TRUE(dm->conectar());
        saida = banco->root + u"saida/"_s;
        QDir().mkpath(saida);
    }

    // Rows of every table of the database.
    QMap<QString, int> contagens()
    {
        QMap<QString, int> r;
        QSqlQuery t(banco->db());
        EXPECT_TRUE(t.exec(u"SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NULL"_s));
        QStringList tabelas;
        while (t.next())
            tabelas << t.value(0).toString();
        for (const QString &tabela : tabelas) {
            QSqlQuery q(banco->db());
            EXPECT_TRUE(q.exec(u"SELECT COUNT(*) FROM "_s + tabela));
            r[tabela] = q.next() ? q.value(0).toInt() : -1;
        }
        return r;
    }

    // A run of March for entity 1 over a few files whose statements take the entity, the period,
    // the management unit and the output folder.
    std::unique_ptr<GeradorSigfis> geracao()
    {
        auto g = std::make_unique<GeradorSigfis>(*dm, prompter);
        g->FormShow();
        EntradasGeracao &e = g->entradas;
        e.cboMes = 2;
        e.edEmpresa = u"1"_s;
        EXPECT_TRUE(g->edEmpresaExit());
        e.edDestino.clear();
        e.edNome = u"JOSE DA SILVA"_s;
        e.edCPF = u"111.444.777-35"_s;
        e.evDtInicio = u"01/01/2013"_s;
        e.edCaminho = saida;
        e.CheckTXT.escolheSomente({u"ORGAO.TXT"_s, u"EMPENHO.TXT"_s, u"LICITACA.TXT"_s, u"CONCILIA.TXT"_s, u"DISPENSA.TXT"_s});
        return g;
    }

    // Statement texts of a generation's SQL log, without the values bound to them.
    static QStringList instrucoes(const GeradorSigfis &g)
    {
        QStringList r;
        for (const QString &s : g.sqlLog())
            r << s.section(u"\n-- parâmetros:\n"_s, 0, 0);
        return r;
    }

    std::unique_ptr<TestDb> banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
    QString saida;
};

} // namespace

TEST_F(Injecao, TextoLivreDaGeracaoEhSoUmValor)
{
    // The run whose statements and rows the others are compared with (run twice: the first one
    // brings the reconciliation table up to date).
    geracao()->executa();
    auto base = geracao();
    QStringList rastroBase;
    GeradorSigfis::Resultado esperado;
    {
        Rastro r;
        esperado = base->executa();
        rastroBase = r.textos;
    }
    ASSERT_NE(esperado, GeradorSigfis::Resultado::EntradaInvalida) << prompter.shown.last().text.toStdString();
    const QStringList log = instrucoes(*base);
    const QMap<QString, int> linhas = contagens();
    const QByteArray empenho = leArquivo(saida + u"Empenho.txt"_s);
    ASSERT_FALSE(empenho.isEmpty());

    for (const QString &s : kInjecoes) {
        SCOPED_TRACE(s.left(40).toStdString());
        // The responsible person's name is kept as typed; nothing else changes.
        auto g = geracao();
        g->entradas.edNome = s;
        {
            Rastro r;
            EXPECT_EQ(g->executa(), esperado);
            EXPECT_TRUE(mesmasInstrucoes(r.textos, rastroBase));
        }
        EXPECT_TRUE(mesmasInstrucoes(instrucoes(*g), log));
        EXPECT_EQ(leArquivo(saida + u"Empenho.txt"_s), empenho);

        // A folder of that name holds the same files; a name too long for any folder is refused.
        auto h = geracao();
        const QString pasta = saida + s + u'/';
        const bool criada = QDir().mkpath(pasta);
        h->entradas.edCaminho = pasta;
        prompter.shown.clear();
        if (criada) {
            EXPECT_EQ(h->executa(), esperado);
            EXPECT_TRUE(mesmasInstrucoes(instrucoes(*h), log));
            EXPECT_EQ(leArquivo(pasta + u"Empenho.txt"_s), empenho);
        } else {
            EXPECT_EQ(h->executa(), GeradorSigfis::Resultado::EntradaInvalida);
            EXPECT_EQ(prompter.shown.last().text, u"Local onde o Arquivo será gerado Inexistente!"_s);
        }
    }
    // Not a row more or less anywhere than after the plain run.
    EXPECT_EQ(contagens(), linhas);
}

TEST_F(Injecao, CodigosEDatasDaGeracaoInvalidosSaoRecusadosComMensagem)
{
    auto base = geracao();
    base->entradas.edDestino = u"01"_s;
    QStringList rastroBase;
    {
        Rastro r;
        ASSERT_NE(base->executa(), GeradorSigfis::Resultado::EntradaInvalida);
        rastroBase = r.textos;
    }
    const QMap<QString, int> linhas = contagens();

    struct Campo {
        QString EntradasGeracao::*campo;
        QString mensagem;  // the message, %1 the value typed
        QString foco;
    };
    const QList<Campo> campos = {
        {&EntradasGeracao::edEmpresa, u"Entidade Contábil não encontrada: %1"_s, u"edEmpresa"_s},
        {&EntradasGeracao::edDestino, u"Unidade de Destino não encontrada para a Entidade: %1"_s, u"edDestino"_s},
        {&EntradasGeracao::edUnidade,
         u"Unidade Gestora inválida: \"%1\"."_s + CR + u"Informe o código da Unidade Gestora no SIGFIS, só com números (até 4 dígitos)."_s,
         u"edUnidade"_s},
        {&EntradasGeracao::edCPF, u"O CPF do Responsável é Inválido: %1"_s + CR + CR + u"Informe os 11 dígitos de um CPF válido."_s, u"edCPF"_s},
        {&EntradasGeracao::evDtInicio,
         u"A Data de Início do Mandato é Inválida: %1"_s + CR + CR + u"Informe a data como dd/mm/aaaa."_s, u"evDtInicio"_s},
    };
    for (const Campo &c : campos) {
        for (const QString &s : kInjecoes) {
            SCOPED_TRACE((c.foco + u' ' + s.left(40)).toStdString());
            auto g = geracao();
            // With a destination, so that an entity other than "1" is looked up.
            g->entradas.edDestino = u"01"_s;
            g->entradas.*(c.campo) = s;
            prompter.shown.clear();
            Rastro r;
            EXPECT_EQ(g->executa(), GeradorSigfis::Resultado::EntradaInvalida);
            ASSERT_EQ(prompter.shown.size(), 1);
            EXPECT_EQ(prompter.shown[0].title, u"Atenção"_s);
            // Codes are shown trimmed; the other values also cut when very long.
            const QString mostrado = c.foco == u"edEmpresa" || c.foco == u"edDestino" ? s.trimmed() : s.trimmed().left(40);
            EXPECT_EQ(prompter.shown[0].text, c.mensagem.arg(mostrado));
            EXPECT_EQ(g->focoPedido, c.foco);
            // Only the look-ups of the checks ran, each one a statement of the plain run.
            for (const QString &t : r.textos)
                EXPECT_TRUE(rastroBase.contains(t)) << t.toStdString();
            EXPECT_TRUE(g->sqlLog().isEmpty());
        }
        EXPECT_EQ(contagens(), linhas);
    }
    // Leaving the entity and destination boxes with such texts finds nothing.
    for (const QString &s : kInjecoes) {
        auto g = geracao();
        g->entradas.edEmpresa = s;
        EXPECT_FALSE(g->edEmpresaExit());
        g->entradas.edEmpresa = u"1"_s;
        g->entradas.edDestino = s;
        EXPECT_FALSE(g->edDestinoExit());
    }
}

TEST_F(Injecao, CodigosDigitadosNosRelacionamentosSaoGravadosComoTexto)
{
    const QMap<QString, int> linhas = contagens();
    for (const QString &s : kInjecoes) {
        SCOPED_TRACE(s.left(40).toStdString());
        // Funding sources: the court code is cut to its column and stored as typed.
        RelacaoFontes fontes;
        fontes.abre(*dm);
        ASSERT_GT(fontes.linhas(), 0);
        const QString fonte = fontes.linha(0).FONCODIGO;
        fontes.defineCodigoTce(0, s);
        QStringList comValor, comInjecao;
        {
            Rastro r;
            EXPECT_TRUE(fontes.salva(dm->Conexao()));
            comInjecao = r.textos;
        }
        fontes.abre(*dm);
        EXPECT_EQ(fontes.linha(fontes.localiza(fonte)).FONCODIGOTCE, s.left(RelacaoFontes::kTamanhoCodigoTce));
        fontes.defineCodigoTce(fontes.localiza(fonte), u"1001"_s);
        {
            Rastro r;
            EXPECT_TRUE(fontes.salva(dm->Conexao()));
            comValor = r.textos;
        }
        EXPECT_TRUE(mesmasInstrucoes(comInjecao, comValor));

        // Revenue allocations: the same.
        RelacaoReceitas receitas;
        receitas.abre(*dm);
        ASSERT_GT(receitas.linhas(), 0);
        const int ficha = receitas.linha(0).FICHA;
        receitas.defineCodTce(0, s);
        {
            Rastro r;
            EXPECT_TRUE(receitas.salva(dm->Conexao()));
            comInjecao = r.textos;
        }
        receitas.abre(*dm);
        EXPECT_EQ(receitas.linha(receitas.localiza(ficha)).COD_TCE, s.left(RelacaoReceitas::kTamanhoCodTce));
        receitas.defineCodTce(receitas.localiza(ficha), u"11120000"_s);
        {
            Rastro r;
            EXPECT_TRUE(receitas.salva(dm->Conexao()));
            comValor = r.textos;
        }
        EXPECT_TRUE(mesmasInstrucoes(comInjecao, comValor));
        EXPECT_EQ(contagens(), linhas);
    }
}

TEST_F(Injecao, PesquisasDigitadasNasJanelasNaoEncontramNada)
{
    const QMap<QString, int> linhas = contagens();
    ContextoAnexo ctx;
    ctx.CODEMP = 1;
    ctx.AnoATUAL = u"2013"_s;
    ctx.MesRef = u"03"_s;
    OpcoesModelo6 op;
    op.empresa = u"1"_s;
    op.DataFIM = QDate(2013, 3, 31);
    auto modelo6 = [&](const QString &conta) {
        op.conta = conta;
        try {
            GeraModelo6(*dm, ctx, op);
        } catch (const AvisoAnexo &a) {
            return a.message();
        }
        return QString();
    };
    auto pesquisas = [&](const QString &s) {
        Rastro r;
        // Chart relationship: the bank account search.
        EXPECT_EQ(dm->abreBusca(consultaContasBancarias(u"1"_s, s, s)).rowCount(), 0);
        // Annex IX: the paying account and the resource link search.
        EXPECT_EQ(recursoDaConta(*dm, s), QString());
        // (";" alone is a search for empty words: it lists every link, as the window does.)
        if (s != u";") {
            EXPECT_EQ(carregaVinculos(*dm, s, false).rowCount(), 0);
        }
        // Model 6: the reconciliation of a typed account.
        EXPECT_EQ(modelo6(s), u"Nenhuma Conta Encontrada para Essa Entidade!"_s);
        return r.textos;
    };
    for (const QString &s : kInjecoes) {
        SCOPED_TRACE(s.left(40).toStdString());
        // The searches take words separated by ";", each one a bound value: compared with a text of
        // as many words and the same length.
        QString neutro = s;
        for (QChar &c : neutro)
            if (c != u';')
                c = u'Z';
        EXPECT_TRUE(mesmasInstrucoes(pesquisas(s), pesquisas(neutro)));
    }
    EXPECT_EQ(contagens(), linhas);
}
