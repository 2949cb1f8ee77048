// The upload package: the zip named after the management unit and the competence, readable by
// unzip, with the manifest of lines, sums and SHA-256 of each court file; refused when the
// validator finds a blocking error or the zip exceeds the upload limit.
#include "test_db.h"
#include "generation/file_list.h"
#include "run/package.h"

#include <algorithm>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../validation/linhas_teste.h"

using namespace Qt::StringLiterals;
using namespace linhas_teste;

namespace {

QByteArray unzip(const QStringList &args, int *codigo)
{
    QProcess p;
    p.start(u"unzip"_s, args);
    p.waitForFinished(60000);
    *codigo = p.exitCode();
    return p.readAllStandardOutput();
}

class Pacote : public ::testing::Test {
protected:
    void SetUp() override
    {
        pasta = tmp.path() + u"/saida/"_s;
        QDir().mkpath(pasta);
        grava(u"Empenho.txt"_s, bytes({empenho(u"64"_s), empenho(u"65"_s, u"0000000000010050"_s)}));
        grava(u"LiqEmp.txt"_s, bytes({kLiqemp}));
        grava(u"Leiame.txt"_s, "anotações do contador\r\n");  // not a court file: stays out of the zip
        // Files of another tool: no manifest, so the month and the unit are given.
        op.competencia = u"201303"_s;
        op.unidade = u"0123"_s;
    }
    void grava(const QString &nome, const QByteArray &b)
    {
        QFile f(pasta + nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(b);
    }

    QTemporaryDir tmp;
    QString pasta;
    OpcoesPacote op;
};

} // namespace

TEST_F(Pacote, ZipComManifestoLidoPeloUnzip)
{
    EXPECT_EQ(nomeDoPacote(u"45"_s, u"201303"_s), u"SIGFIS_0045_201303.zip"_s);

    const ResultadoPacote r = criaPacote(pasta, op, Validador());
    ASSERT_EQ(r.codigoSaida, 0) << r.mensagem.toStdString();
    EXPECT_EQ(r.arquivoZip, pasta + u"SIGFIS_0123_201303.zip"_s);
    EXPECT_EQ(r.arquivos, (QStringList{u"Empenho.txt"_s, u"LiqEmp.txt"_s}));
    EXPECT_TRUE(r.mensagem.startsWith(u"Pacote gerado: "_s + r.arquivoZip + u" (2 arquivo(s), "_s)) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.endsWith(u" KB; limite de envio 20,00 MB)."_s)) << r.mensagem.toStdString();

    int codigo = -1;
    const QByteArray teste = unzip({u"-t"_s, r.arquivoZip}, &codigo);
    EXPECT_EQ(codigo, 0) << teste.toStdString();
    const QByteArray lista = unzip({u"-Z1"_s, r.arquivoZip}, &codigo);
    EXPECT_EQ(QString::fromUtf8(lista).split(u'\n', Qt::SkipEmptyParts),
              (QStringList{u"Empenho.txt"_s, u"LiqEmp.txt"_s, u"MANIFESTO.JSON"_s}));
    EXPECT_EQ(unzip({u"-p"_s, r.arquivoZip, u"LiqEmp.txt"_s}, &codigo), bytes({kLiqemp}));

    const QJsonObject m = QJsonDocument::fromJson(unzip({u"-p"_s, r.arquivoZip, u"MANIFESTO.JSON"_s}, &codigo)).object();
    EXPECT_EQ(m[u"pacote"_s].toString(), u"SIGFIS_0123_201303.zip"_s);
    EXPECT_EQ(m[u"unidadeGestora"_s].toString(), u"0123"_s);
    EXPECT_EQ(m[u"competencia"_s].toString(), u"201303"_s);
    EXPECT_EQ(m[u"validacao"_s][u"impeditivos"_s].toInt(), 0);
    const QJsonArray arqs = m[u"arquivos"_s].toArray();
    ASSERT_EQ(arqs.size(), 2);
    const QByteArray empenhos = bytes({empenho(u"64"_s), empenho(u"65"_s, u"0000000000010050"_s)});
    EXPECT_EQ(arqs[0][u"nome"_s].toString(), u"Empenho.txt"_s);
    EXPECT_EQ(arqs[0][u"linhas"_s].toInt(), 2);
    EXPECT_EQ(arqs[0][u"bytes"_s].toString(), u"1084"_s);
    EXPECT_EQ(arqs[0][u"sha256"_s].toString(),
              QString::fromLatin1(QCryptographicHash::hash(empenhos, QCryptographicHash::Sha256).toHex()));
    EXPECT_EQ(arqs[0][u"somas"_s][0][u"campo"_s].toString(), u"valor"_s);
    EXPECT_EQ(arqs[0][u"somas"_s][0][u"centavos"_s].toString(), u"460050"_s);  // 4 500,00 + 100,50
}

TEST_F(Pacote, RecusadoComErroImpeditivo)
{
    grava(u"Orgao.txt"_s, bytes({kOrgao.left(88)}));
    const ResultadoPacote r = criaPacote(pasta, op, Validador());
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_EQ(r.mensagem, u"Pacote não gerado: a validação encontrou 1 erro(s) impeditivo(s) nos arquivos de "_s + pasta
                              + u". Corrija-os e gere os arquivos novamente antes de enviar."_s);
    EXPECT_TRUE(r.arquivoZip.isEmpty());
    EXPECT_FALSE(QFile::exists(pasta + u"SIGFIS_0123_201303.zip"_s));
}

TEST_F(Pacote, RecusadoAcimaDoLimiteDeEnvio)
{
    op.limiteMb = 0.0005;  // 524 bytes
    const ResultadoPacote r = criaPacote(pasta, op, Validador());
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_GT(r.tamanho, 524);
    EXPECT_TRUE(r.mensagem.startsWith(u"Pacote não gerado: o arquivo compactado teria "_s)) << r.mensagem.toStdString();
    EXPECT_TRUE(r.mensagem.endsWith(u" KB e o limite de envio é de 0,5 KB."_s)) << r.mensagem.toStdString();
    EXPECT_FALSE(QFile::exists(pasta + u"SIGFIS_0123_201303.zip"_s));
}

TEST_F(Pacote, PastaInexistenteNaoPodeSerEmpacotada)
{
    const ResultadoPacote r = criaPacote(pasta + u"outra/"_s, op, Validador());
    EXPECT_EQ(r.codigoSaida, 2);
    EXPECT_EQ(r.mensagem, u"Pacote não gerado: Pasta não encontrada: "_s + pasta + u"outra/"_s);
}

// The package is named after the folder's manifest, never after what most records carry: April's
// run whose records carry March is packed as April; without a manifest the month must be given.
TEST_F(Pacote, NomeVemDoManifestoDaPasta)
{
    Manifesto m;
    m.execucao = u"20130502-101500-00aa"_s;
    m.entidade = u"1"_s;
    m.unidadeGestora = u"123"_s;
    m.exercicio = u"2013"_s;
    m.mes = 4;
    m.resultado = u"Sucesso"_s;
    ListaEscolha padrao;
    padrao.marcarDesmarcarTodos(true);
    for (int i = 0; i < padrao.itens().size(); ++i)
        if (padrao.marcado(i))
            m.arquivosEscolhidos << padrao.itens()[i].toUpper();
    m.arquivos = descreveArquivos(pasta, {u"Empenho.txt"_s, u"LiqEmp.txt"_s});
    gravaManifestoDaPasta(pasta, m);
    // Records of March in April's folder are blocking findings of their own; the accountant who
    // judged them sends the folder forced, and it is still named after April.
    ResultadoPacote r = criaPacote(pasta, {}, Validador());
    EXPECT_EQ(r.codigoSaida, 1) << r.mensagem.toStdString();
    EXPECT_TRUE(std::any_of(r.validacao.achados.cbegin(), r.validacao.achados.cend(),
                            [](const Achado &a) { return a.regra == u"REG-MES"_s; }));
    OpcoesPacote forcado;
    forcado.motivoForcado = u"conferido pelo contador"_s;
    r = criaPacote(pasta, forcado, Validador());
    ASSERT_EQ(r.codigoSaida, 0) << r.mensagem.toStdString();
    EXPECT_EQ(r.arquivoZip, pasta + u"SIGFIS_0123_201304.zip"_s);
    EXPECT_EQ(r.validacao.competencia, u"201304"_s);

    QFile::remove(pasta + u"MANIFESTO.JSON"_s);
    QFile::remove(r.arquivoZip);
    r = criaPacote(pasta, {}, Validador());
    EXPECT_EQ(r.codigoSaida, 2);
    EXPECT_EQ(r.mensagem, u"Pacote não gerado: a pasta não tem o manifesto de uma geração deste programa. Informe a "
                          "competência e a unidade gestora do pacote (--mes e --unidade)."_s);
}
