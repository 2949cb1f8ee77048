// The legal basis of the waiver file.
#pragma once

#include <QString>

// The court's legal-basis code ("24II") for a code of the waiver register's list ("02"); empty for
// codes the court has no form for.
QString FUNDAMENTO_LEGAL(const QString &codigo);
