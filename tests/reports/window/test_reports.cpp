// The error-log report rendered to PDF: its text shows the header, the groups and every error and fix.
#include "reports/window/error_reports.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString textoDoPdf(const QString &pdf)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

const DadosMunicipio kMunicipio{u"PREFEITURA MUNICIPAL DE SÃO JOSÉ"_s, u"RUA DIREITA, 10"_s, u"29138369000147"_s, u"2013"_s};

} // namespace

TEST(RelatorioErros, PdfComCabecalhoGruposErrosESolucoes)
{
    LogErros log;
    const QString solucaoLonga = u"INFORME O CODIGO "_s + QString(u"NO MODULO CONTAS "_s).repeated(18) + u"FIM DA SOLUCAO"_s;
    log.adiciona(26, false, u"Empenho.txt"_s, u"10"_s, u"CPF/CNPJ INVALIDO (COD. 10)"_s, u"INFORME NO MODULO CONTAS"_s);
    log.adiciona(0, false, u"DIARIO RAZÃO"_s, u"VAZIO"_s, u"Não há lançamentos no Diário."_s, u"Finalizar o diario"_s);
    log.adiciona(26, true, u"Empenho.txt"_s, u"COD. 7777 - EMP. 103"_s, u"NUMERO DA LICITACAO NAO ENCONTRADO"_s, solucaoLonga);
    for (int i = 0; i < 60; ++i)  // enough rows for a second page
        log.adiciona(3, false, u"PagEmp.txt"_s, QString::number(1000 + i), u"CONTA SEM CODIGO"_s, u"RELACIONAR"_s);

    QTemporaryDir dir;
    const QString pdf = dir.path() + u"/erros.pdf"_s;
    RelatorioBandas r;
    montaRelatorioErros(r, log, kMunicipio);
    const int paginas = r.salvaPdf(pdf);
    EXPECT_GE(paginas, 2);

    const QString t = textoDoPdf(pdf).simplified();
    for (const QString &s : {u"RELATORIO DE ERROS EXPORTAÇÃO SAGRES"_s, u"Exercício: 2013"_s, kMunicipio.nome,
                             kMunicipio.endereco, kMunicipio.cnpj, u"Página 1 de %1"_s.arg(paginas),
                             u"Tipo: Empenho.txt ID: 10"_s, u"Tipo: DIARIO RAZÃO ID: VAZIO"_s,
                             u"Erro: CPF/CNPJ INVALIDO (COD. 10)"_s, u"Solução: INFORME NO MODULO CONTAS"_s,
                             u"Erro: Não há lançamentos no Diário."_s, u"NUMERO DA LICITACAO NAO ENCONTRADO"_s,
                             u"FIM DA SOLUCAO"_s, u"Tipo: PagEmp.txt ID: 1059"_s})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
    // Groups follow the file and then the key.
    EXPECT_LT(t.indexOf(u"DIARIO RAZÃO"_s), t.indexOf(u"Tipo: Empenho.txt"_s));
    // The long fix is printed whole (over several lines), not cut at 250 characters.
    EXPECT_EQ(t.count(u"NO MODULO CONTAS"_s), 1 + 18);
}

TEST(RelatorioErros, TextoDaListaDeArquivos)
{
    QTemporaryDir dir;
    const QString pdf = dir.path() + u"/lista.pdf"_s;
    RelatorioBandas r;
    montaRelatorioTexto(r, u"=> Local da Geração: C:\\TCE\\\n           Orgao.txt|01. Orçamento/Órgão"_s, true, kMunicipio);
    r.salvaPdf(pdf);
    const QString t = textoDoPdf(pdf).simplified();
    for (const QString &s : {u"SEQUENCIA DE IMPORTAÇÃO"_s, u"LISTA PARA IMPORTAÇÃO SIGFIS"_s, u"Orgao.txt|01. Orçamento/Órgão"_s,
                             u"F I M"_s, kMunicipio.nome})
        EXPECT_TRUE(t.contains(s)) << s.toStdString();
}

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
