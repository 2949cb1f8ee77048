// `sigfis historico --comparar` on a month generated again after a correction in the suite: the
// records the correction touched, field by field, beside the errors and files of the two runs.
#include "test_db.h"
#include "run/run_archive.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Saida {
    int codigo = -1;
    QString out, err;
};

Saida sigfis(const TestDb &banco, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QORM_HOME"_s, banco.programFolder);
    p.setProcessEnvironment(env);
    p.start(QString::fromUtf8(SIGFIS_CLI), args);
    EXPECT_TRUE(p.waitForFinished(180000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

TEST(HistoricoRegistros, CorrecaoDoDocumentoDoCredorMostraOEmpenhoAlterado)
{
    TestDb banco(true);
    banco.copiaTabdef();
    const QString pasta = banco.root + u"saida"_s;
    QDir().mkpath(pasta);
    // Whole runs: only a complete run is the month's reference and is compared.
    const QStringList gerar = {u"gerar"_s, u"--entidade"_s, u"1"_s, u"--mes"_s, u"3"_s, u"--pasta"_s, pasta};
    Saida s = sigfis(banco, gerar);
    ASSERT_NE(s.codigo, 2) << s.out.toStdString() << s.err.toStdString();
    // The supplier of commitment 63 gets a valid CNPJ in the suite; the month is generated again.
    banco.exec(u"UPDATE DESFOR SET INSMF = '29138369000147' WHERE CODIF = 10"_s);
    banco.db().close();  // the local database opens in one program at a time
    s = sigfis(banco, gerar);
    ASSERT_NE(s.codigo, 2) << s.out.toStdString() << s.err.toStdString();

    const QVector<Manifesto> runs = ArquivoDeExecucoes(banco.dataFolder + u"HISTORICO_SIGFIS/"_s).execucoes(u"1"_s, 3);
    ASSERT_EQ(runs.size(), 2);
    s = sigfis(banco, {u"historico"_s, u"--comparar"_s, runs[1].id});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
    const QString esperado = u"Registros alterados entre as duas gerações\n"
                             "EMPENHO.TXT: 0 incluído(s), 0 excluído(s), 1 alterado(s), 14 igual(is)\n"
                             "  ~ linha 4 → 4: chave 4521/63/2013 — "_s;
    EXPECT_TRUE(s.out.contains(esperado)) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(u"\n      campo 18 documento do credor: \"32568112000131\" → \"29138369000147\"\n"_s))
        << s.out.toStdString();
    const qsizetype iguais = s.out.indexOf(u"Arquivos com os mesmos registros ("_s);
    ASSERT_GE(iguais, 0) << s.out.toStdString();
    EXPECT_TRUE(s.out.mid(iguais, s.out.indexOf(u'\n', iguais) - iguais).contains(u"LIQEMP.TXT"_s)) << s.out.toStdString();
}
