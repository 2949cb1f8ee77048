// The reports of the generation window: the error log ("RELATORIO DE ERROS EXPORTAÇÃO SAGRES")
// and the text report of TFrmErros (list of generated files or inconsistencies).
#pragma once

#include "generation/error_log.h"
#include "reports/window/report_renderer.h"

class QWidget;

struct DadosMunicipio {
    QString nome;      // CADCLI.CLNT1
    QString endereco;  // CADCLI.ENDERE
    QString cnpj;      // CADCLI.CGC
    QString exercicio;
};

void montaRelatorioErros(RelatorioBandas &r, const LogErros &log, const DadosMunicipio &m);
// Print preview of a report, the wait window up while its pages are laid out and painted.
void visualizaImpressao(RelatorioBandas &r, QWidget *pai);
// `listaDeArquivos`: the window was opened for the list of generated files (tag 2).
void montaRelatorioTexto(RelatorioBandas &r, const QString &texto, bool listaDeArquivos, const DadosMunicipio &m);
