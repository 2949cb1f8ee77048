#include "reports/window/error_reports.h"

#include "app/window/fundo_modal.h"
#include "generation/error_report.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

using namespace Qt::StringLiterals;

void montaRelatorioErros(RelatorioBandas &r, const LogErros &log, const DadosMunicipio &m)
{
    r.setCabecalho(RelatorioBandas::cabecalhoPadrao(u"RELATORIO DE ERROS EXPORTAÇÃO SAGRES"_s,
                                                    {m.nome, m.endereco, u"CNPJ: "_s + m.cnpj}, m.exercicio));
    r.setRodape(RelatorioBandas::rodapePadrao(QString()));
    for (const GrupoDeErros &g : agrupaErros(log)) {
        r.grupo(u"Tipo: "_s + g.tipo + u"        ID: "_s + g.id);
        for (const ErroRegistrado &e : g.erros) {
            r.texto(u"Erro:"_s, e.ERRO);
            r.texto(u"Solução:"_s, e.SOLUCAO);
            r.espaco(1.5);
        }
    }
}

void montaRelatorioTexto(RelatorioBandas &r, const QString &texto, bool listaDeArquivos, const DadosMunicipio &m)
{
    const QString titulo = listaDeArquivos ? u"SEQUENCIA DE IMPORTAÇÃO"_s : u"INCONSISTENCIAS - S I G F I S"_s;
    const QString subtitulo = listaDeArquivos ? u"LISTA PARA IMPORTAÇÃO SIGFIS"_s : u"PRINCIPAIS CORREÇÕES À SEREM FEITAS"_s;
    r.setCabecalho(RelatorioBandas::cabecalhoPadrao(titulo, {m.nome, subtitulo}, m.exercicio));
    r.setRodape(RelatorioBandas::rodapePadrao(QString()));
    QFont mono(u"DejaVu Sans Mono"_s, 7);
    r.setFonte(mono);
    r.texto(QString(), texto, 0);
    r.espaco(4);
    r.grupo(u"F I M"_s, false);
}

void visualizaImpressao(RelatorioBandas &r, QWidget *pai)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog preview(&printer, pai);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&r](QPrinter *p) {
        Tfrmaguarde aguarde;
        aguarde.show();
        QApplication::processEvents();
        r.imprime(*p);
    });
    preview.exec();
}
