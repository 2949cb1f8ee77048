// The shared state of one generation run, read and written by the run and by every writer.
#pragma once

#include "app/sql.h"

#include <QDate>
#include <QString>

struct RunState {
    QString ArquivoAtual;    // file being written, as the writer names it; TIPO of logged errors
    QString PastaDestino;    // output folder as typed
    QString UnidadeGestora;  // court management unit
    QString PeriodoInicio;   // '01.03.2013' (with the quotes), for the SQL log and the year/month
    QString PeriodoFim;      // '31.03.2013'
    QDate DataInicio, DataFim;  // the same period as dates: what the statements bind
    QString StatusArquivo;   // "1" written, "2" with errors, "3" no rows
    bool HouveErro = false;
    bool ErroEhAviso = false;
    bool Parar = false;
    QString FiltroRelacionamento;  // fixed SQL text, no user values
    Sql FiltroDestino;             // per-file destination filter of the bidding writers (bound values)
    QString Mexer;                 // exercise year
    int Ilst = -1;                 // file list row of the current file

    // Results of CHECA_PLANO.
    QString ContaDigitos, SeqPlano, SeqPlano2, ContaCorrenteTCE, DescricaoCorrenteTCE;

    // Year and month of the period as text ("2013", "03").
    QString anoPeriodo() const { return PeriodoFim.mid(7, 4); }
    QString mesPeriodo() const { return PeriodoFim.mid(4, 2); }
};
