// `sigfis mostrar`: the records of one court file field by field, with the validator's findings
// beside the field they are about.
#pragma once

#include <QStringList>

int comandoMostrar(const QStringList &args);
