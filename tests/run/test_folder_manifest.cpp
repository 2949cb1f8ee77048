// What a folder says about its month: a table of damaged folders (a run that never ended, a
// cancelled or failed one, a partial run, files of another run, altered or missing files, a
// damaged manifest, a month given that contradicts the manifest) and the sound ones.
#include "generation/file_list.h"
#include "run/folder_manifest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void grava(const QString &caminho, const QByteArray &bytes)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList conjuntoPadrao()
{
    ListaEscolha l;
    l.marcarDesmarcarTodos(true);
    QStringList r;
    for (int i = 0; i < l.itens().size(); ++i)
        if (l.marcado(i))
            r << l.itens()[i].toUpper();
    return r;
}

// A complete run of April 2013 that wrote Orgao.txt and Empenho.txt.
Manifesto completo(const QString &pasta)
{
    Manifesto m;
    m.execucao = u"20130502-101500-00aa"_s;
    m.entidade = u"1"_s;
    m.unidadeGestora = u"4521"_s;
    m.exercicio = u"2013"_s;
    m.mes = 4;
    m.resultado = u"ComErros"_s;
    m.arquivosEscolhidos = conjuntoPadrao();
    m.arquivos = descreveArquivos(pasta, {u"Orgao.txt"_s, u"Empenho.txt"_s});
    return m;
}

} // namespace

TEST(ManifestoDaPasta, PastasDanificadasSaoApontadas)
{
    struct Caso {
        const char *nome;
        std::function<void(const QString &pasta, Manifesto &m)> estraga;
        QString competencia, unidade;     // given by the user
        QString problema;                 // the start of the one problem expected; empty: none
        IdentidadePasta::Origem origem;
        QString competenciaUsada;
    };
    using O = IdentidadePasta::Origem;
    const QVector<Caso> casos = {
        {"completa", [](const QString &, Manifesto &) {}, {}, {}, {}, O::Manifesto, u"201304"_s},
        {"interrompida", [](const QString &, Manifesto &m) { m.resultado = u"EmAndamento"_s; }, {}, {},
         u"A geração 20130502-101500-00aa que gravou esta pasta não terminou"_s, O::Manifesto, u"201304"_s},
        {"cancelada", [](const QString &, Manifesto &m) { m.resultado = u"Cancelada"_s; }, {}, {},
         u"A geração 20130502-101500-00aa que gravou esta pasta foi cancelada"_s, O::Manifesto, u"201304"_s},
        {"falhou", [](const QString &, Manifesto &m) { m.resultado = u"Falhou"_s; }, {}, {},
         u"A geração 20130502-101500-00aa que gravou esta pasta falhou"_s, O::Manifesto, u"201304"_s},
        {"parcial", [](const QString &, Manifesto &m) { m.arquivosEscolhidos = {u"ORGAO.TXT"_s, u"EMPENHO.TXT"_s}; }, {}, {},
         u"A geração 20130502-101500-00aa que gravou esta pasta gerou só parte dos arquivos do mês (ORGAO.TXT, EMPENHO.TXT)."_s,
         O::Manifesto, u"201304"_s},
        {"misturada", [](const QString &p, Manifesto &) { grava(p + u"LiqEmp.txt"_s, "de outra geração\r\n"); }, {}, {},
         u"Arquivos que a geração 20130502-101500-00aa não gravou (de outra geração ou de outro programa): LiqEmp.txt."_s,
         O::Manifesto, u"201304"_s},
        {"alterada", [](const QString &p, Manifesto &) { grava(p + u"Orgao.txt"_s, "mudado\r\n"); }, {}, {},
         u"Arquivos alterados depois da geração 20130502-101500-00aa: Orgao.txt."_s, O::Manifesto, u"201304"_s},
        {"sem um arquivo", [](const QString &p, Manifesto &) { QFile::remove(p + u"Empenho.txt"_s); }, {}, {},
         u"Arquivos da geração 20130502-101500-00aa que não estão na pasta: Empenho.txt."_s, O::Manifesto, u"201304"_s},
        {"mês informado diferente", [](const QString &, Manifesto &) {}, u"201303"_s, {},
         u"O manifesto da pasta indica a competência 04/2013, mas foi informada 03/2013."_s, O::Informada, u"201303"_s},
        {"unidade informada diferente", [](const QString &, Manifesto &) {}, {}, u"45"_s,
         u"O manifesto da pasta indica a unidade gestora 4521, mas foi informada 45."_s, O::Informada, u"201304"_s},
        {"unidade informada igual", [](const QString &, Manifesto &) {}, {}, u"04521"_s, {}, O::Informada, u"201304"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QTemporaryDir tmp;
        const QString pasta = tmp.path() + u'/';
        grava(pasta + u"Orgao.txt"_s, "orgao\r\n");
        grava(pasta + u"Empenho.txt"_s, "empenho\r\n");
        grava(pasta + u"Leiame.txt"_s, "não é do tribunal\r\n");
        Manifesto m = completo(pasta);
        gravaManifestoDaPasta(pasta, m);
        c.estraga(pasta, m);
        gravaManifestoDaPasta(pasta, m);
        // The records would say March: the manifest's month wins.
        const IdentidadePasta id = identificaPasta(pasta, c.competencia, c.unidade, u"201303"_s, u"4521"_s);
        EXPECT_EQ(id.origem, c.origem);
        EXPECT_EQ(id.competencia, c.competenciaUsada);
        if (c.problema.isEmpty()) {
            EXPECT_TRUE(id.problemas.isEmpty()) << id.problemas.join(u'\n').toStdString();
        } else {
            ASSERT_EQ(id.problemas.size(), 1) << id.problemas.join(u'\n').toStdString();
            EXPECT_TRUE(id.problemas[0].startsWith(c.problema)) << id.problemas[0].toStdString();
        }
    }
}

TEST(ManifestoDaPasta, PastaSemManifestoOuComManifestoDanificado)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.path() + u'/';
    grava(pasta + u"Orgao.txt"_s, "orgao\r\n");
    IdentidadePasta id = identificaPasta(pasta, {}, {}, u"201303"_s, u"4521"_s);
    EXPECT_EQ(id.origem, IdentidadePasta::Origem::Inferida);
    EXPECT_EQ(id.competencia, u"201303"_s);
    EXPECT_TRUE(id.problemas.isEmpty());
    ASSERT_EQ(id.avisos.size(), 1);
    EXPECT_EQ(id.descricao(), u"Unidade gestora: 4521   Competência: 03/2013 (inferidas dos registros: a pasta não tem "
                               "manifesto de geração)"_s);
    id = identificaPasta(pasta, u"201304"_s, u"4521"_s, u"201303"_s, u"4521"_s);
    EXPECT_EQ(id.origem, IdentidadePasta::Origem::Informada);
    EXPECT_EQ(id.competencia, u"201304"_s);
    EXPECT_TRUE(id.problemas.isEmpty());

    grava(pasta + u"MANIFESTO.JSON"_s, "{ \"execucao\": \"cortado");
    id = identificaPasta(pasta, {}, {}, u"201303"_s, u"4521"_s);
    ASSERT_EQ(id.problemas.size(), 1);
    EXPECT_EQ(id.problemas[0], u"O manifesto da pasta ("_s + QDir::toNativeSeparators(pasta + u"MANIFESTO.JSON"_s)
                                   + u") está danificado e não pôde ser lido."_s);
}

TEST(ManifestoDaPasta, CompetenciaInformada)
{
    struct Caso {
        QString texto, esperada;
    };
    for (const Caso &c : {Caso{u"4"_s, u"201304"_s}, Caso{u"04/2014"_s, u"201404"_s}, Caso{u"201312"_s, u"201312"_s},
                          Caso{u"13"_s, QString()}, Caso{u"0"_s, QString()}, Caso{u"abril"_s, QString()},
                          Caso{u""_s, QString()}, Caso{u"201300"_s, QString()}})
        EXPECT_EQ(competenciaInformada(c.texto, u"2013"_s), c.esperada) << c.texto.toStdString();
    EXPECT_EQ(competenciaInformada(u"4"_s, QString()), QString());
}
