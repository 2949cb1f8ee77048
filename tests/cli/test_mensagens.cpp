// What the command line answers, as the user reads it: every command's help with exit status 0,
// wrong options, values and arguments refused in Portuguese with exit status 2, no English and no
// notice of Qt's on the error stream, and the database file's state told as it is.
#include "test_db.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Saida {
    int codigo = -1;
    QString out, err;
};

class Mensagens : public ::testing::Test {
protected:
    void SetUp() override
    {
        banco = std::make_unique<TestDb>(true);
        banco->copiaTabdef();
        pasta = banco->root + u"saida/"_s;
        QDir().mkpath(pasta);
    }

    Saida sigfis(const QStringList &args)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"QORM_HOME"_s, banco->programFolder);
        // As on a server or in a service: Qt would say so on every run.
        env.remove(u"XDG_RUNTIME_DIR"_s);
        env.remove(u"QT_QPA_PLATFORM"_s);
        p.setProcessEnvironment(env);
        p.start(QString::fromUtf8(SIGFIS_CLI), args);
        EXPECT_TRUE(p.waitForFinished(180000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // Nothing of Qt's English or its notices reaches the user.
    static void semRuido(const Saida &s, const std::string &caso)
    {
        for (const QString &t : {u"Unknown"_s, u"Missing"_s, u"Usage"_s, u"Displays"_s, u"Options:"_s, u"QStandardPaths"_s,
                                 u"QFSFileEngine"_s, u"XDG_RUNTIME_DIR"_s, u"No such file"_s, u"Permission denied"_s,
                                 u"Clique"_s})
            EXPECT_FALSE(s.err.contains(t) || s.out.contains(t)) << caso << ": " << t.toStdString() << "\n"
                                                                 << s.out.toStdString() << s.err.toStdString();
    }

    std::unique_ptr<TestDb> banco;
    QString pasta;
};

} // namespace

TEST_F(Mensagens, OpcoesAjudaECodigosDeCaminho)
{
    struct Caso {
        QStringList args;
        int codigo;
        QString texto;      // in the standard output when the status is 0, else in the error stream
    };
    const QString semPasta = banco->root + u"nao_existe"_s;
    const QVector<Caso> casos = {
        {{u"gerar"_s, u"--foo"_s}, 2, u"Opção desconhecida: --foo.\nUso: sigfis gerar [opções]\nsigfis gerar --help mostra as opções.\n"_s},
        {{u"gerar"_s, u"--mes"_s}, 2, u"Falta o valor da opção --mes.\n"_s},
        {{u"gerar"_s, u"--mes"_s, u"3"_s, u"--mes"_s, u"4"_s}, 2,
         u"A opção --mes foi informada 2 vezes (3, 4); informe-a uma vez só.\n"_s},
        {{u"validar"_s, u"--entidade"_s, u"1"_s, u"x"_s}, 2, u"Opção desconhecida: --entidade.\n"_s},
        {{u"validar"_s}, 2, u"Falta um argumento.\nUso: sigfis validar [opções] pasta\n"_s},
        {{u"validar"_s, u"a"_s, u"b"_s}, 2, u"Argumentos a mais: b.\n"_s},
        {{u"historico"_s, u"x"_s}, 2, u"Argumento a mais: x.\n"_s},
        {{u"gerar"_s, u"--help"_s}, 0, u"Uso: sigfis gerar [opções]\n"_s},
        {{u"validar"_s, u"--help"_s}, 0, u"Uso: sigfis validar [opções] pasta\n"_s},
        {{u"pacote"_s, u"--help"_s}, 0, u"  --limite-mb <MB>    Limite de envio em MB (padrão: 20; até 100000).\n"_s},
        {{u"historico"_s, u"-h"_s}, 0, u"Opções:\n"_s},
        {{u"criar-base"_s, u"--help"_s}, 0, u"Uso: sigfis criar-base [opções] arquivo\n"_s},
        {{u"caminho"_s, u"--help"_s}, 0, u"Uso: sigfis caminho [opções] código\n"_s},
        {{u"anexo"_s, u"--help"_s}, 0, u"  --lista              Lista os modelos.\n"_s},
        {{u"--help"_s}, 0, u"sigfis COMANDO --help mostra as opções de cada comando.\n"_s},
        {{u"gerra"_s}, 2, u"Comando desconhecido: gerra\n"_s},
        {{u"caminho"_s, u"X"_s}, 2,
         u"Código de caminho desconhecido: \"X\". Use um destes: D, B, B2A, B3A, B4A, DA, BA, TD, TB, BK, BKA, BKT, BKAD, "
         "BKAB, AP, TPD, TPB, DE, DI, RTM, EXE.\n"_s},
        {{u"caminho"_s, QString()}, 2, u"Código de caminho desconhecido: \"\"."_s},
        {{u"caminho"_s, u"td"_s}, 0, banco->tabdefFolder + u'\n'},
        {{u"caminho"_s, u"DA2"_s}, 0, banco->root},
        {{u"pacote"_s, pasta, u"--limite-mb"_s, u"99999999999999999999"_s}, 2,
         u"Limite inválido: 99999999999999999999 (informe os MB do limite de envio, mais que 0 e até 100000)\n"_s},
        {{u"pacote"_s, pasta, u"--limite-mb"_s, u"0"_s}, 2, u"Limite inválido: 0 "_s},
        {{u"pacote"_s, pasta, u"--limite-mb"_s, u"nan"_s}, 2, u"Limite inválido: nan "_s},
        {{u"anexo"_s, u"--modelo"_s, u"2"_s, u"--mes"_s, u"3"_s, u"--pdf"_s, semPasta + u"/m2.pdf"_s}, 2,
         u"A pasta do arquivo PDF não existe: "_s + semPasta + u". Crie a pasta ou informe outro caminho em --pdf.\n"_s},
        {{u"gerar"_s, u"--mes"_s, u"3"_s, u"--entidade"_s, u"1"_s, u"--unidade"_s, u"0"_s, u"--arquivos"_s, u"ORGAO.TXT"_s,
          u"--pasta"_s, pasta},
         2, u"Unidade Gestora inválida: \"0\"."_s},
        {{u"gerar"_s, u"--mes"_s, u"3"_s, u"--entidade"_s, u"1"_s, u"--cpf"_s, u"000.000.000-00"_s, u"--arquivos"_s,
          u"ORGAO.TXT"_s, u"--pasta"_s, pasta},
         2, u"O CPF do Responsável é Inválido: 000.000.000-00"_s},
    };
    for (const Caso &c : casos) {
        const std::string nome = c.args.join(u' ').toStdString();
        const Saida s = sigfis(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << nome << "\n" << s.out.toStdString() << s.err.toStdString();
        EXPECT_TRUE((c.codigo == 0 ? s.out : s.err).contains(c.texto))
            << nome << "\n" << s.out.toStdString() << "\n--\n" << s.err.toStdString();
        if (c.codigo == 0)
            EXPECT_TRUE(s.err.isEmpty()) << nome << ": " << s.err.toStdString();
        semRuido(s, nome);
    }
}

// A run that logs errors says where to look, not which button to press; Qt's notices stay out.
TEST_F(Mensagens, GeracaoComErrosSemTextoDeJanela)
{
    const Saida s = sigfis({u"gerar"_s, u"--mes"_s, u"3"_s, u"--entidade"_s, u"1"_s, u"--arquivos"_s, u"EMPENHO.TXT"_s,
                            u"--pasta"_s, pasta});
    EXPECT_EQ(s.codigo, 1) << s.err.toStdString();
    EXPECT_TRUE(s.err.contains(u"[Atenção] Arquivos Gerados Com Erro! Confira o Log de Erros (LOG_ERROS.XML).\n"_s))
        << s.err.toStdString();
    semRuido(s, "gerar");
}

// Each state of the exercise's database file has its own message; none says "não encontrada"
// unless the file is missing.
TEST_F(Mensagens, EstadoDoArquivoDoBanco)
{
    const QString fdb = banco->dbPath;
    const QString guardado = banco->root + u"guardado.fdb"_s;
    ASSERT_TRUE(QFile::rename(fdb, guardado));
    auto grava = [&](const QByteArray &bytes) {
        QFile f(fdb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    struct Caso {
        const char *nome;
        std::function<void()> prepara;
        QString primeiraLinha;
    };
    const QVector<Caso> casos = {
        {"ausente", [] {}, u"[Erro na Base de Dados] Base de Dados do sistema não encontrada !!! O Sistema será finalizado."_s},
        {"vazio", [&] { grava(QByteArray()); }, u"[Erro na Base de Dados] A Base de Dados do sistema está vazia !!!"_s},
        {"outro tipo de arquivo", [&] { grava(QByteArray(16384, 'x')); },
         u"[Erro na Base de Dados] O arquivo da Base de Dados do sistema não é uma base de dados !!!"_s},
        {"somente leitura",
         [&] {
             QFile::remove(fdb);
             ASSERT_TRUE(QFile::copy(guardado, fdb));
             QFile::setPermissions(fdb, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
         },
         u"[Erro na Base de Dados] A Base de Dados do sistema é somente leitura !!!"_s},
    };
    for (const Caso &c : casos) {
        c.prepara();
        const Saida s = sigfis({u"gerar"_s, u"--mes"_s, u"3"_s, u"--entidade"_s, u"1"_s, u"--arquivos"_s, u"ORGAO.TXT"_s,
                                u"--pasta"_s, pasta});
        EXPECT_EQ(s.codigo, 2) << c.nome;
        EXPECT_EQ(s.err.section(u'\n', 0, 0), c.primeiraLinha) << c.nome << "\n" << s.err.toStdString();
        semRuido(s, c.nome);
        QFile::setPermissions(fdb, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(fdb);
    }
}
