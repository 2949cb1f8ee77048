// The validator on hand-written record lines: one bad line per rule (width, line ends, bytes,
// field kinds, repeated keys), the links between files, the cap on repeated findings and the exit
// status of a folder.
#include "test_db.h"
#include "validation/validator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "linhas_teste.h"

using namespace Qt::StringLiterals;

using namespace linhas_teste;

namespace {

// Replaces the text at a column (from 1) of a line.
QString troca(QString linha, int coluna, const QString &texto)
{
    return linha.replace(coluna - 1, texto.size(), texto);
}

struct Esperado {
    Esperado() = default;
    Esperado(QString r, int l, int c, Nivel n = Nivel::Impeditivo, QString m = QString())
        : regra(std::move(r)), linha(l), coluna(c), nivel(n), mensagem(std::move(m)) {}
    QString regra;  // empty: no finding at all
    int linha = 0, coluna = 0;
    Nivel nivel = Nivel::Impeditivo;
    QString mensagem;  // checked when not empty
};

struct Caso {
    const char *nome;
    QVector<QPair<QString, QByteArray>> arquivos;
    Esperado esperado;
    HistoricoVinculos historico = {};
};

void confere(const Caso &c, const ResultadoValidacao &r)
{
    if (c.esperado.regra.isEmpty()) {
        EXPECT_TRUE(r.achados.isEmpty()) << c.nome << ": " << (r.achados.isEmpty() ? "" : r.achados[0].mensagem.toStdString());
        return;
    }
    ASSERT_EQ(r.achados.size(), 1) << c.nome;
    const Achado &a = r.achados[0];
    EXPECT_EQ(a.regra, c.esperado.regra) << c.nome;
    EXPECT_EQ(a.linha, c.esperado.linha) << c.nome;
    EXPECT_EQ(a.coluna, c.esperado.coluna) << c.nome;
    EXPECT_EQ(a.nivel, c.esperado.nivel) << c.nome;
    if (!c.esperado.mensagem.isEmpty()) {
        EXPECT_EQ(a.mensagem, c.esperado.mensagem) << c.nome;
    }
}

} // namespace

TEST(Validador, UmaLinhaRuimPorRegra)
{
    const QByteArray orgao = kOrgao.toLatin1();
    QByteArray utf8 = orgao.left(12) + esq(u"GABINETE DO PREFEITO S"_s, 22).toLatin1() + QString(u"ÃO"_s).toUtf8();
    utf8 += QByteArray(89 - utf8.size() - 27, ' ') + orgao.right(27) + "\r\n";
    QByteArray controle = orgao;
    controle[13] = '\t';
    QByteArray indefinido = orgao;
    indefinido[12] = char(0x81);
    QByteArray crNoMeio = orgao;
    crNoMeio[19] = '\r';

    using N = Nivel;
    const QVector<Caso> casos = {
        {"linha válida", {{u"LiqEmp.txt"_s, bytes({kLiqemp})}}, {}},
        {"linha longa", {{u"LiqEmp.txt"_s, bytes({kLiqemp + u"X"_s})}},
         {u"LIN-LARGURA"_s, 1, 67, N::Impeditivo, u"A linha tem 67 caracteres; o leiaute de LIQEMP.TXT tem 66."_s}},
        {"linha curta", {{u"LiqEmp.txt"_s, bytes({kLiqemp.left(65)})}}, {u"LIN-LARGURA"_s, 1, 66}},
        {"só LF", {{u"LiqEmp.txt"_s, kLiqemp.toLatin1() + "\n"}},
         {u"LIN-FIM"_s, 1, 67, N::Impeditivo, u"A linha termina só com LF; cada linha deve terminar com CR LF."_s}},
        {"última linha sem CR LF", {{u"LiqEmp.txt"_s, kLiqemp.toLatin1()}},
         {u"LIN-FIM"_s, 1, 67, N::Impeditivo, u"A última linha não termina com CR LF."_s}},
        {"CR no meio", {{u"Orgao.txt"_s, crNoMeio + "\r\n"}}, {u"LIN-FIM"_s, 1, 20}},
        {"byte fora do Windows-1252", {{u"Orgao.txt"_s, indefinido + "\r\n"}},
         {u"LIN-CODIFICACAO"_s, 1, 13, N::Impeditivo, u"O byte 0x81 não é um caractere do Windows-1252."_s}},
        {"caractere de controle", {{u"Orgao.txt"_s, controle + "\r\n"}},
         {u"LIN-CODIFICACAO"_s, 1, 14, N::Impeditivo, u"Caractere de controle (byte 0x09) no registro."_s}},
        {"arquivo em UTF-8", {{u"Orgao.txt"_s, utf8}}, {u"LIN-CODIFICACAO"_s, 1, 35}},
        {"marca BOM", {{u"Orgao.txt"_s, "\xEF\xBB\xBF" + bytes({kOrgao})}}, {u"LIN-CODIFICACAO"_s, 1, 1}},
        {"numérico com letra", {{u"LiqEmp.txt"_s, bytes({troca(kLiqemp, 5, u"      64A "_s)})}},
         {u"CAMPO-NUMERICO"_s, 1, 5, N::Impeditivo,
          u"Campo 2 (número do empenho, posições 5 a 14) deve ter só dígitos alinhados à direita: \"      64A \"."_s}},
        {"dígitos com pontuação", {{u"Orgao.txt"_s, bytes({troca(kOrgao, 69, u"111.444.777"_s)})}}, {u"CAMPO-DIGITOS"_s, 1, 69}},
        {"data impossível", {{u"LiqEmp.txt"_s, bytes({troca(kLiqemp, 19, u"31022013"_s)})}},
         {u"CAMPO-DATA"_s, 1, 19, N::Impeditivo,
          u"Campo 4 (data da liquidação, posições 19 a 26) deve ser uma data ddmmaaaa válida ou ficar em branco: \"31022013\"."_s}},
        {"data em branco", {{u"LiqEmp.txt"_s, bytes({troca(kLiqemp, 19, brancos(8))})}}, {}},
        {"valor com vírgula", {{u"LiqEmp.txt"_s, bytes({troca(kLiqemp, 27, u"      4500,00   "_s)})}}, {u"CAMPO-VALOR"_s, 1, 27}},
        {"valor negativo", {{u"LiqEmp.txt"_s, bytes({troca(kLiqemp, 27, u"-000000000450000"_s)})}}, {}},
        {"competência mês 13", {{u"LiqEmp.txt"_s, bytes({troca(kLiqemp, 47, u"201313"_s)})}}, {u"CAMPO-COMPETENCIA"_s, 1, 47}},
        {"texto em área de brancos", {{u"Programa.txt"_s, bytes({troca(kPrograma, 70, u"X"_s)})}},
         {u"CAMPO-BRANCOS"_s, 1, 65, N::Alerta}},
        {"constante trocada", {{u"Programa.txt"_s, bytes({troca(kPrograma, 5, u"1"_s)})}},
         {u"CAMPO-CONSTANTE"_s, 1, 5, N::Alerta,
          u"Campo 2 (constante, posições 5 a 5) deve conter \"0\": \"1\"."_s}},
        {"nota sem valor", {{u"NotaFiscal.txt"_s, bytes({kNotaFiscal})}}, {}},
        {"nota com valor truncado", {{u"NotaFiscal.txt"_s, bytes({troca(kNotaFiscal, 120, u"0    1"_s)})}},
         {u"CAMPO-VALOR"_s, 1, 120}},
        {"chave única repetida", {{u"PubLic.txt"_s, bytes({kPublic, kPublic})}},
         {u"CHAVE-DUPLICADA"_s, 2, 49, N::Impeditivo, u"Registro com a mesma chave (1) da linha 1."_s}},
        {"chave repetida só alerta", {{u"LiqEmp.txt"_s, bytes({kLiqemp, kLiqemp})}},
         {u"CHAVE-DUPLICADA"_s, 2, 5, N::Alerta, u"Registro com a mesma chave (64/20032013) da linha 1."_s}},
        {"arquivo sem leiaute", {{u"Leiame.txt"_s, "qualquer coisa\r\n"}}, {u"ARQ-SEM-LEIAUTE"_s, 0, 0, N::Alerta}},
        {"arquivo vazio", {{u"Empenho.txt"_s, QByteArray()}}, {u"ARQ-VAZIO"_s, 0, 0, N::Alerta}},
    };
    for (const Caso &c : casos) {
        ResultadoValidacao r;
        r.achados = Validador().validaArquivo(c.arquivos[0].first, c.arquivos[0].second);
        confere(c, r);
    }
}

TEST(Validador, VinculosEntreArquivos)
{
    HistoricoVinculos completoVazio;
    completoVazio.completo = true;
    HistoricoVinculos com64;
    com64.empenhos = {u"64"_s};
    HistoricoVinculos comLicitacao;
    comLicitacao.licitacoes = {u"000012/2013"_s};

    using N = Nivel;
    const QVector<Caso> casos = {
        {"liquidação sem empenho, sem histórico", {{u"LiqEmp.txt"_s, bytes({kLiqemp})}},
         {u"VINCULO-EMPENHO"_s, 1, 5, N::Alerta,
          u"O empenho 64 não está no EMPENHO.TXT do mês nem no de um mês anterior arquivado. Histórico incompleto "
          "(nenhum mês anterior arquivado): confira se o empenho foi enviado em outro mês."_s}},
        {"liquidação com o empenho do mês", {{u"Empenho.txt"_s, bytes({empenho(u"64"_s)})}, {u"LiqEmp.txt"_s, bytes({kLiqemp})}}, {}},
        {"liquidação com empenho de mês arquivado", {{u"LiqEmp.txt"_s, bytes({kLiqemp})}}, {}, com64},
        {"pagamento do exercício sem empenho, histórico completo", {{u"PagEmp.txt"_s, bytes({pagemp(u"70"_s, u"2013"_s)})}},
         {u"VINCULO-EMPENHO"_s, 1, 9, N::Impeditivo,
          u"O empenho 70 não está no EMPENHO.TXT do mês nem no de um mês anterior arquivado."_s},
         completoVazio},
        {"pagamento de restos a pagar", {{u"PagEmp.txt"_s, bytes({pagemp(u"70"_s, u"2012"_s)})}}, {}, completoVazio},
        {"liquidação de exercício desconhecido, histórico completo", {{u"LiqEmp.txt"_s, bytes({kLiqemp})}},
         {u"VINCULO-EMPENHO"_s, 1, 5, N::Alerta,
          u"O empenho 64 não está no EMPENHO.TXT do mês nem no de um mês anterior arquivado. Confira se é um empenho de "
          "exercício anterior (restos a pagar)."_s},
         completoVazio},
        {"estorno sem número de empenho", {{u"EstorEmp.txt"_s, bytes({estoremp(QString())})}},
         {u"VINCULO-EMPENHO"_s, 1, 9, N::Impeditivo, u"Registro sem número de empenho (campo 3)."_s}},
        {"item sem licitação", {{u"ItemLic.txt"_s, bytes({kItemlic})}},
         {u"VINCULO-LICITACAO"_s, 1, 5, N::Impeditivo,
          u"O item é da licitação \"000012/2013\", que não está no LICITACA.TXT nem no DISPENSA.TXT do mês nem de um mês "
          "anterior arquivado."_s}},
        {"item de dispensa", {{u"Dispensa.TXT"_s, bytes({kDispensa})}, {u"ItemLic.txt"_s, bytes({kItemlic})}}, {}},
        {"item de licitação de mês arquivado", {{u"ItemLic.txt"_s, bytes({kItemlic})}}, {}, comLicitacao},
    };
    for (const Caso &c : casos) {
        Validador v;
        QString ugPedida, competenciaPedida;
        v.setHistorico([&](const QString &ug, const QString &competencia) {
            ugPedida = ug;
            competenciaPedida = competencia;
            return c.historico;
        });
        const ResultadoValidacao r = v.validaConteudo(c.arquivos);
        confere(c, r);
        EXPECT_EQ(ugPedida, u"0123"_s) << c.nome;
        EXPECT_EQ(competenciaPedida, u"201303"_s) << c.nome;
    }
}

TEST(Validador, OcorrenciasAlemDoLimiteViramUmResumo)
{
    QStringList linhas;
    for (int i = 0; i < 25; ++i)
        linhas << kLiqemp.left(60);
    const QVector<Achado> a = Validador().validaArquivo(u"LiqEmp.txt"_s, bytes(linhas));
    ASSERT_EQ(a.size(), 21);
    EXPECT_EQ(a[19].linha, 20);
    EXPECT_EQ(a[20].regra, u"LIN-LARGURA"_s);
    EXPECT_EQ(a[20].linha, 0);
    EXPECT_EQ(a[20].nivel, Nivel::Impeditivo);
    EXPECT_EQ(a[20].mensagem, u"Mais 5 ocorrência(s) desta regra neste arquivo."_s);

    // A viewer of records lifts the cap: the record it shows has its finding.
    Validador semLimite;
    semLimite.setLimitePorRegra(0);
    const QVector<Achado> todos = semLimite.validaArquivo(u"LiqEmp.txt"_s, bytes(linhas));
    ASSERT_EQ(todos.size(), 25);
    EXPECT_EQ(todos[24].linha, 25);
    EXPECT_EQ(todos[24].regra, u"LIN-LARGURA"_s);
}

TEST(Validador, PastaDaOCodigoDeSaida)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.path() + u"/mes/"_s;
    EXPECT_EQ(Validador().validaPasta(pasta).codigoSaida(), 2);
    EXPECT_EQ(Validador().validaPasta(pasta).falha, u"Pasta não encontrada: "_s + pasta);
    ASSERT_TRUE(QDir().mkpath(pasta));
    EXPECT_EQ(Validador().validaPasta(pasta).codigoSaida(), 2);  // nothing to check

    auto grava = [&](const QString &nome, const QByteArray &b) {
        QFile f(pasta + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    };
    grava(u"LIQEMP.TXT"_s, bytes({kLiqemp}));  // an alert only: the commitment is not in the folder
    grava(u"notas.pdf"_s, "%PDF");             // not a court file: not read
    ResultadoValidacao r = Validador().validaPasta(pasta);
    EXPECT_EQ(r.codigoSaida(), 0);
    EXPECT_EQ(r.arquivos, QStringList{u"LIQEMP.TXT"_s});
    EXPECT_EQ(r.alertas(), 1);
    EXPECT_EQ(r.unidadeGestora, u"0123"_s);
    EXPECT_EQ(r.competencia, u"201303"_s);

    grava(u"Orgao.txt"_s, bytes({kOrgao.left(88)}));
    r = Validador().validaPasta(pasta);
    EXPECT_EQ(r.codigoSaida(), 1);
    EXPECT_EQ(r.impeditivos(), 1);
    // Only the files asked for (a generation checks what it wrote).
    EXPECT_EQ(Validador().validaPasta(pasta, {u"liqemp.txt"_s}).codigoSaida(), 0);
}
