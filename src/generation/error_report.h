// What the error-log report prints: the log's rows grouped by file and then by record key.
#pragma once

#include "generation/error_log.h"

#include <QVector>

struct GrupoDeErros {
    QString tipo;  // file name
    QString id;    // record key
    QVector<ErroRegistrado> erros;
};

QVector<GrupoDeErros> agrupaErros(const LogErros &log);
