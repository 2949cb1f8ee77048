// Why a file could not be created, written or removed, told in Portuguese from the system's error
// text and the state of the file's folder (removed, full, read-only, no permission).
#pragma once

#include <QString>

// `caminho` the file, `erroSistema` the error text of the failed operation (QFileDevice::errorString).
// The reason is followed by the system's own text between parentheses.
QString motivoFalhaArquivo(const QString &caminho, const QString &erroSistema);

// Tries to create and remove a file in `pasta`; empty when that works, else the reason.
QString motivoPastaSemGravacao(const QString &pasta);
