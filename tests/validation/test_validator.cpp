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
        {"data em branco onde o arquivo sempre a preenche", {{u"LiqEmp.txt"_s, bytes({troca(kLiqemp, 19, brancos(8))})}},
         {u"CAMPO-OBRIGATORIO"_s, 1, 19, N::Impeditivo,
          u"Campo 4 (data da liquidação, posições 19 a 26) em branco: o arquivo sempre o preenche."_s}},
        {"data em branco onde pode faltar", {{u"NotaFiscal.txt"_s, bytes({troca(kNotaFiscal, 112, brancos(8))})}}, {}},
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
        // A reversal whose origin the suite lost is written by the file's own statement: an alert.
        {"estorno sem número de empenho", {{u"EstorEmp.txt"_s, bytes({estoremp(QString())})}},
         {u"VINCULO-EMPENHO"_s, 1, 9, N::Alerta,
          u"Estorno sem número do empenho estornado (campo 3): o empenho de origem do estorno não foi encontrado na "
          "contabilidade. Confira o estorno e o empenho que ele anula antes de enviar."_s},
         completoVazio},
        {"pagamento sem número de empenho", {{u"PagEmp.txt"_s, bytes({pagemp(QString())})}},
         {u"VINCULO-EMPENHO"_s, 1, 9, N::Impeditivo, u"Registro sem número de empenho (campo 3)."_s}},
        {"item sem licitação, sem histórico", {{u"ItemLic.txt"_s, bytes({kItemlic})}},
         {u"VINCULO-LICITACAO"_s, 1, 5, N::Alerta,
          u"O item é da licitação \"000012/2013\", que não está no LICITACA.TXT nem no DISPENSA.TXT do mês nem de um mês "
          "anterior arquivado. Confira se a licitação foi enviada em outro mês; se não foi, confira no módulo de compras o "
          "encerramento e a adjudicação da licitação e o centro de custo da sua entidade. Histórico incompleto (nenhum mês "
          "anterior arquivado)."_s}},
        // An item of a bidding the month's LICITACA leaves out (not adjudicated) is still an alert.
        {"item sem licitação, histórico completo", {{u"ItemLic.txt"_s, bytes({kItemlic})}},
         {u"VINCULO-LICITACAO"_s, 1, 5, N::Alerta,
          u"O item é da licitação \"000012/2013\", que não está no LICITACA.TXT nem no DISPENSA.TXT do mês nem de um mês "
          "anterior arquivado. Confira se a licitação foi enviada em outro mês; se não foi, confira no módulo de compras o "
          "encerramento e a adjudicação da licitação e o centro de custo da sua entidade."_s},
         completoVazio},
        // Numbers are compared as numbers: a zero-filled commitment number is the same commitment.
        {"liquidação com zeros à esquerda e o empenho do mês",
         {{u"Empenho.txt"_s, bytes({empenho(u"68"_s)})}, {u"LiqEmp.txt"_s, bytes({liqemp(u"0000000068"_s)})}}, {}, completoVazio},
        {"empenho com zeros à esquerda e a liquidação",
         {{u"Empenho.txt"_s, bytes({empenho(u"0000000068"_s)})}, {u"LiqEmp.txt"_s, bytes({liqemp(u"68"_s)})}}, {}, completoVazio},
        {"liquidação com zeros à esquerda e empenho arquivado", {{u"LiqEmp.txt"_s, bytes({liqemp(u"0000000064"_s)})}}, {}, com64},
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

// Records that fit their layout but not the folder: another unit or month, a date outside the
// month, an impossible year, a document no one has, a blank field the file always fills, text in
// the wrong encoding, two files of one court file.
TEST(Validador, RegistrosQueNaoSaoDoMesDaPasta)
{
    struct CasoMes {
        const char *nome;
        QVector<QPair<QString, QByteArray>> arquivos;
        Esperado esperado;
        QString unidade = u"0123"_s;  // the folder's, as the run or the user gives it; empty: inferred
    };
    // A valid line with a Windows-1252 "É" keeps the file from being wholly UTF-8; the second line
    // carries "PRAÇA" with "Ç" in UTF-8 (C3 87), one blank less so that the width still fits.
    const QByteArray orgao1252 = bytes({troca(kOrgao, 13, esq(u"SECRETARIA DE OBRAS E SERVIÇOS É"_s, 50))});
    QByteArray orgaoUtf8 = troca(kOrgao, 9, u" 202"_s).toLatin1();
    orgaoUtf8.replace(12, 50, QByteArray("PRA\xC3\x87" "A") + QByteArray(44, ' '));

    using N = Nivel;
    const QVector<CasoMes> casos = {
        {"linhas do mês e da unidade", {{u"LiqEmp.txt"_s, bytes({kLiqemp})}, {u"PagEmp.txt"_s, bytes({pagemp(u"64"_s)})}}, {}},
        {"pagamento de outra unidade gestora", {{u"PagEmp.txt"_s, bytes({troca(pagemp(u"64"_s), 1, u"0456"_s)})}},
         {u"REG-UNIDADE"_s, 1, 1, N::Impeditivo,
          u"O registro é da unidade gestora 0456, e a pasta é da unidade 0123: o arquivo de uma unidade leva só os "
          "registros dela."_s}},
        {"unidade com e sem zeros à esquerda", {{u"LiqEmp.txt"_s, bytes({troca(kLiqemp, 15, u" 123"_s)})}}, {}},
        {"liquidação de outra unidade, unidade pela maioria",
         {{u"LiqEmp.txt"_s, bytes({kLiqemp, troca(liqemp(u"65"_s), 15, u"0456"_s), liqemp(u"66"_s)})}},
         {u"REG-UNIDADE"_s, 2, 15, N::Impeditivo,
          u"O registro é da unidade gestora 0456, e a pasta é da unidade 0123 (a da maioria dos registros): o arquivo "
          "de uma unidade leva só os registros dela."_s},
         QString()},
        {"unidade gestora 0 em todas as linhas", {{u"LiqEmp.txt"_s, bytes({troca(kLiqemp, 15, u"   0"_s)})}},
         {u"REG-UNIDADE"_s, 0, 15, N::Impeditivo,
          u"A unidade gestora dos registros é 0, que não é código de unidade do SIGFIS. Gere de novo com o código da "
          "unidade gestora (menu Relacionamento > Entidades Contábeis)."_s},
         QString()},
        {"liquidação com data de outro mês", {{u"LiqEmp.txt"_s, bytes({troca(kLiqemp, 19, u"15042014"_s)})}},
         {u"REG-MES"_s, 1, 19, N::Impeditivo,
          u"Campo 4 (data da liquidação, posições 19 a 26): a data \"15042014\" está fora do mês da pasta (03/2013); o "
          "arquivo traz só os registros do mês."_s}},
        {"liquidação de outra competência", {{u"LiqEmp.txt"_s, bytes({troca(kLiqemp, 47, u"201304"_s)})}},
         {u"REG-MES"_s, 1, 47, N::Impeditivo,
          u"Campo 7 (competência, posições 47 a 52): a competência \"201304\" não é a da pasta (03/2013)."_s}},
        {"nota de pagamento de outro mês", {{u"NotaFiscal.txt"_s, bytes({troca(kNotaFiscal, 19, u"02042013"_s)})}},
         {u"REG-MES"_s, 1, 19, N::Impeditivo,
          u"Campo 4 (data do pagamento, posições 19 a 26): a data \"02042013\" está fora do mês da pasta (03/2013); o "
          "arquivo traz só os registros do mês."_s}},
        {"estorno com data de outro mês", {{u"EstorEmp.txt"_s, bytes({troca(estoremp(u"64"_s), 29, u"28022013"_s)})}},
         {u"REG-MES"_s, 1, 29}},
        {"pagamento sem unidade gestora", {{u"PagEmp.txt"_s, bytes({troca(pagemp(u"64"_s), 1, brancos(4))})}},
         {u"CAMPO-OBRIGATORIO"_s, 1, 1, N::Impeditivo,
          u"Campo 1 (unidade gestora, posições 1 a 4) em branco: o arquivo sempre o preenche."_s}},
        {"empenho sem número", {{u"Empenho.txt"_s, bytes({troca(empenho(u"64"_s), 9, brancos(10))})}},
         {u"CAMPO-OBRIGATORIO"_s, 1, 9}},
        {"pagamento sem data", {{u"PagEmp.txt"_s, bytes({troca(pagemp(u"64"_s), 19, brancos(8))})}},
         {u"CAMPO-OBRIGATORIO"_s, 1, 19, N::Impeditivo,
          u"Campo 4 (data do pagamento, posições 19 a 26) em branco: o arquivo sempre o preenche."_s}},
        {"pagamento de empenho do ano 0000", {{u"PagEmp.txt"_s, bytes({pagemp(u"64"_s, u"0000"_s)})}},
         {u"REG-ANO"_s, 1, 27, N::Impeditivo,
          u"Campo 5 (ano do empenho, posições 27 a 30): o ano \"0000\" não é válido para a competência da pasta (03/2013)."_s}},
        {"pagamento de empenho de ano futuro", {{u"PagEmp.txt"_s, bytes({pagemp(u"64"_s, u"2014"_s)})}}, {u"REG-ANO"_s, 1, 27}},
        {"pagamento de restos a pagar", {{u"PagEmp.txt"_s, bytes({pagemp(u"64"_s, u"2011"_s)})}}, {}},
        {"empenho do ano 0000", {{u"Empenho.txt"_s, bytes({troca(empenho(u"64"_s), 55, u"0000"_s)})}},
         {u"REG-ANO"_s, 1, 55, N::Impeditivo,
          u"Campo 5 (ano do empenho, posições 55 a 58): o ano \"0000\" não é o da competência da pasta (03/2013)."_s}},
        {"CPF do responsável 00000000000", {{u"Orgao.txt"_s, bytes({troca(kOrgao, 69, u"00000000000"_s)})}},
         {u"REG-DOCUMENTO"_s, 1, 69, N::Impeditivo,
          u"Campo 6 (CPF do responsável, posições 69 a 79): \"00000000000\" não é um CPF nem um CNPJ válido. Corrija o "
          "cadastro de origem (CPF com 11 dígitos, CNPJ com 14) e gere de novo."_s}},
        // The registers' documents are written as the suite holds them (and logged): alerts.
        {"CNPJ do credor com dígito errado", {{u"Empenho.txt"_s, bytes({troca(empenho(u"64"_s), 442, u"29138369000148"_s)})}},
         {u"REG-DOCUMENTO"_s, 1, 442, N::Alerta}},
        {"credor sem documento", {{u"Empenho.txt"_s, bytes({troca(empenho(u"64"_s), 442, brancos(14))})}},
         {u"REG-DOCUMENTO"_s, 1, 442, N::Alerta,
          u"Campo 18 (documento do credor, posições 442 a 455) em branco. Confira o CPF ou CNPJ no cadastro de origem e "
          "gere de novo."_s}},
        {"dispensa com CPF do responsável de 10 dígitos", {{u"Dispensa.txt"_s, bytes({troca(kDispensa, 163, esq(u"1114447773"_s, 14))})}},
         {u"REG-DOCUMENTO"_s, 1, 163, N::Alerta}},
        {"texto em UTF-8 num arquivo em Windows-1252", {{u"Orgao.txt"_s, orgao1252 + orgaoUtf8 + "\r\n"}},
         {u"LIN-UTF8"_s, 2, 16, N::Alerta,
          u"Os bytes C3 87 formam uma sequência UTF-8, e o arquivo deve estar em Windows-1252. Texto lido em Windows-1252 "
          "(como o SIGFIS lê): \"202PRAÃ‡A\"; lido em UTF-8: \"202PRAÇA\". Confira a codificação."_s}},
        {"o mesmo arquivo com dois nomes",
         {{u"EMPENHO.TXT"_s, bytes({empenho(u"64"_s)})}, {u"Empenho.txt"_s, bytes({empenho(u"64"_s)})}},
         {u"ARQ-NOME-REPETIDO"_s, 0, 0, N::Impeditivo,
          u"A pasta tem dois arquivos EMPENHO.TXT (\"EMPENHO.TXT\" e \"Empenho.txt\"): os nomes só diferem nas maiúsculas "
          "e minúsculas, e no Windows e no SIGFIS são o mesmo arquivo. Deixe na pasta só o da geração certa."_s}},
    };
    for (const CasoMes &c : casos) {
        Validador v;
        v.setReferencia(c.unidade, c.unidade.isEmpty() ? QString() : u"201303"_s);
        ResultadoValidacao r = v.validaConteudo(c.arquivos);
        // Links between files have their own test.
        r.achados.removeIf([](const Achado &a) { return a.regra.startsWith(u"VINCULO-"); });
        confere({c.nome, c.arquivos, c.esperado}, r);
        EXPECT_EQ(r.competencia, u"201303"_s) << c.nome;
    }
}

TEST(Validador, MesDaPastaPelosRegistrosDoMes)
{
    // REGULARIZA's items refer to earlier months; the month is the one the month's records carry.
    const QString regulariza = u"2013"_s + u"0123"_s + esq(u"111110100"_s, 34) + u"201302"_s + u"0"_s + u"1"_s
                               + u"10022013"_s + u"15042013"_s + esq(u"1"_s, 8) + u"201302"_s + esq(u"ITEM"_s, 100)
                               + u"0000000000010000"_s + brancos(30);
    ASSERT_EQ(regulariza.size(), 226);
    const QString abril = troca(troca(kLiqemp, 19, u"15042013"_s), 47, u"201304"_s);
    const ResultadoValidacao r = Validador().validaConteudo(
        {{u"Regulariza.txt"_s, bytes({regulariza, regulariza, regulariza})}, {u"LiqEmp.txt"_s, bytes({abril})}});
    EXPECT_EQ(r.competencia, u"201304"_s);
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

    // Two names of one court file (possible on Linux) block the folder: both would be packed.
    QFile::remove(pasta + u"Orgao.txt"_s);
    grava(u"LiqEmp.txt"_s, bytes({kLiqemp}));
    r = Validador().validaPasta(pasta);
    EXPECT_EQ(r.codigoSaida(), 1);
    r.arquivos.sort();
    EXPECT_EQ(r.arquivos, (QStringList{u"LIQEMP.TXT"_s, u"LiqEmp.txt"_s}));
    EXPECT_EQ(std::count_if(r.achados.begin(), r.achados.end(),
                            [](const Achado &a) { return a.regra == u"ARQ-NOME-REPETIDO"; }),
              1);
}
