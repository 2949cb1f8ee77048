// The command-line commands around a month's files: validating a folder, the archive of runs, the
// upload package, and what the generation prints after a run (findings, totals, comparison).
#pragma once

#include "run/month_run.h"

#include <QStringList>

class QTextStream;
class Tdm;

// The one stream of the program's standard output, so that every command prints in order.
QTextStream &saidaPadrao();

int comandoValidar(const QStringList &args);
int comandoHistorico(const QStringList &args);
int comandoPacote(const QStringList &args);

void imprimeAchados(const QVector<Achado> &achados);
void imprimeConferencia(const ConferenciaExecucao &c);
// The PDF renderer of the control-totals report when the program was built with it; empty otherwise.
RelatorioTotais relatorioTotaisPdf(Tdm &dm);
