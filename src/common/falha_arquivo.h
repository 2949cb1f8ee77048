// Why a file could not be created, written or removed, told in Portuguese from the system's error
// text and the state of the file's folder (removed, full, read-only, no permission).
#pragma once

#include <QString>

// `caminho` the file, `erroSistema` the error text of the failed operation (QFileDevice::errorString).
// The reason is all Portuguese: the system's own text, in English, is not shown.
QString motivoFalhaArquivo(const QString &caminho, const QString &erroSistema);

// The error text of a failed file operation (QFileDevice::errorString, the C library's text) in
// Portuguese; a text it does not know becomes "erro do sistema".
QString erroDoSistema(const QString &erroSistema);

// Tries to create and remove a file in `pasta`; empty when that works, else the reason.
QString motivoPastaSemGravacao(const QString &pasta);
