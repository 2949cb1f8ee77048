// `sigfis mostrar` on hand-written files of any folder: a record field by field with its blocking
// finding beside the field, the choice by key, a page of records, and the exit statuses.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../validation/linhas_teste.h"

using namespace Qt::StringLiterals;
using namespace linhas_teste;

namespace {

struct Saida {
    int codigo = -1;
    QString out, err;
    // The lines of the output with their runs of blanks made one.
    QStringList linhas() const
    {
        QStringList r;
        for (const QString &l : out.split(u'\n'))
            r << l.simplified();
        return r;
    }
};

class Mostrar : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta = tmp.path() + u"/outro programa/"_s;
        QDir().mkpath(pasta);
        // Record 2 carries a letter in its amount.
        grava(u"Empenho.txt"_s, {empenho(u"777"_s), empenho(u"778"_s, u"00000000004500X0"_s), empenho(u"779"_s)});
    }

    void grava(const QString &nome, const QStringList &linhas)
    {
        QFile f(pasta + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes(linhas));
    }

    Saida sigfis(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QORM_HOME"_s, tmp.path());  // no settings: a folder from anywhere
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(SIGFIS_CLI), QStringList{u"mostrar"_s} + args);
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    QTemporaryDir tmp;
    QString pasta;
};

} // namespace

TEST_F(Mostrar, RegistroComAchadoImpeditivoAoLadoDoCampo)
{
    const Saida s = sigfis({pasta + u"Empenho.txt"_s, u"--linha"_s, u"2"_s});
    EXPECT_EQ(s.codigo, 1) << s.err.toStdString();
    const QStringList l = s.linhas();
    EXPECT_TRUE(l.contains(u"Leiaute: EMPENHO.TXT, 540 posições por linha, 33 campos; chave: 1 (unidade gestora), "
                           "3 (número do empenho), 5 (ano do empenho)"_s))
        << s.out.toStdString();
    EXPECT_TRUE(l.contains(u"Registro 2 de Empenho.txt (linha 2 de 3) chave: 0123/778/2013"_s));
    EXPECT_TRUE(l.contains(u"3 número do empenho 9 a 18 numérico 778 [ 778]"_s));
    EXPECT_TRUE(l.contains(u"14 data do empenho 362 a 369 data 07/03/2013 [07032013]"_s));
    EXPECT_TRUE(l.contains(u"17 competência 436 a 441 competência 03/2013 [201303]"_s));
    // The finding comes right under the field it is about.
    const qsizetype valor = l.indexOf(u"11 valor 90 a 105 valor (não lido) [00000000004500X0]"_s);
    ASSERT_GE(valor, 0) << s.out.toStdString();
    EXPECT_EQ(l.at(valor + 1), u">> impeditivo CAMPO-VALOR: Campo 11 (valor, posições 90 a 105) deve ser um valor com "
                               "centavos implícitos, preenchido com zeros: \"00000000004500X0\"."_s);
    EXPECT_EQ(l.at(valor + 2), u"12 descrição 106 a 360 texto MATERIAL DE EXPEDIENTE [MATERIAL DE EXPEDIENTE ]"_s);

    // A clean record of the same file.
    const Saida limpo = sigfis({pasta + u"Empenho.txt"_s, u"--chave"_s, u"0123/779/2013"_s});
    EXPECT_EQ(limpo.codigo, 0) << limpo.err.toStdString();
    EXPECT_TRUE(limpo.linhas().contains(u"11 valor 90 a 105 valor 4.500,00 [0000000000450000]"_s)) << limpo.out.toStdString();
    EXPECT_FALSE(limpo.out.contains(u">>"_s));
}

TEST_F(Mostrar, PaginaChaveEVinculos)
{
    Saida s = sigfis({pasta + u"Empenho.txt"_s});
    EXPECT_EQ(s.codigo, 1);  // record 2 is on the page
    QStringList l = s.linhas();
    EXPECT_TRUE(l.contains(u"2 0123/778/2013 1 0"_s + u" 0123 | 45 | 778 | 2013 | 3 | 12 | 1 | 33903000 | 00000000004500X0 | "
                                                     "MATERIAL DE EXPEDIE..."_s))
        << s.out.toStdString();
    EXPECT_TRUE(l.contains(u"Página 1 de 1 (registros 1 a 3 de 3). Use --pagina N para outra página, --linha N ou --chave "
                           "VALOR para um registro."_s));

    // Chosen by the commitment number alone; the payment's commitment is looked up in the folder.
    grava(u"PAGEMP.TXT"_s, {pagemp(u"777"_s), pagemp(u"900"_s)});
    s = sigfis({pasta + u"PAGEMP.TXT"_s, u"--chave"_s, u"900"_s});
    EXPECT_EQ(s.codigo, 0) << s.out.toStdString();  // an alert: earlier months are not archived
    l = s.linhas();
    const qsizetype num = l.indexOf(u"3 número do empenho 9 a 18 numérico 900 [ 900]"_s);
    ASSERT_GE(num, 0) << s.out.toStdString();
    EXPECT_TRUE(l.at(num + 1).startsWith(u">> alerta VINCULO-EMPENHO: O empenho 900 não está no EMPENHO.TXT do mês"_s))
        << l.at(num + 1).toStdString();
    EXPECT_FALSE(s.out.contains(u"Registro 1 "_s));
}

TEST_F(Mostrar, CodigosDeSaida)
{
    struct Caso {
        const char *nome;
        QStringList args;
        int codigo;
        QString erro;  // part of what goes to the error output
    };
    const QVector<Caso> casos = {
        {"arquivo inexistente", {pasta + u"LIQEMP.TXT"_s}, 2, u"Não foi possível ler o arquivo: "_s + pasta + u"LIQEMP.TXT"_s},
        {"sem leiaute", {pasta + u"NOTAS.TXT"_s}, 2, u"não tem leiaute de registros conhecido"_s},
        {"linha além do fim", {pasta + u"Empenho.txt"_s, u"--linha"_s, u"4"_s}, 2,
         u"O arquivo Empenho.txt tem 3 registro(s); não há linha 4."_s},
        {"linha inválida", {pasta + u"Empenho.txt"_s, u"--linha"_s, u"x"_s}, 2, u"Número inválido em --linha: x"_s},
        {"chave inexistente", {pasta + u"Empenho.txt"_s, u"--chave"_s, u"555"_s}, 2,
         u"Nenhum registro de Empenho.txt com a chave 555."_s},
        {"linha e chave juntas", {pasta + u"Empenho.txt"_s, u"--linha"_s, u"1"_s, u"--chave"_s, u"777"_s}, 2, u"Uso: sigfis mostrar"_s},
        {"sem arquivo", {}, 2, u"Uso: sigfis mostrar"_s},
    };
    for (const Caso &c : casos) {
        const Saida s = sigfis(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.nome;
        EXPECT_TRUE(s.err.contains(c.erro)) << c.nome << ": " << s.err.toStdString();
    }
    const Saida ajuda = sigfis({u"--help"_s});
    EXPECT_EQ(ajuda.codigo, 0);
    EXPECT_TRUE(ajuda.out.contains(u"Mostra os registros de um arquivo do SIGFIS campo a campo"_s)) << ajuda.out.toStdString();
}
