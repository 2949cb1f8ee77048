// Numbers as the printed reports show them, from display patterns of the suite's report designer
// ("#,0.00;-#,0.00", "#,0.00;(#,0.00)", "$#,0.00;-$#,0.00", "#,0.000", "000"), with the
// Brazilian separators: points between thousands and a decimal comma.
#pragma once

#include "common/decimal.h"

#include <QString>

// Pattern sections are "positive;negative;zero" (the last two optional). In a section, '0' is a
// digit always shown, '#' a digit shown when significant, ',' asks for thousands separators, '.'
// marks the decimals; '$' prints the currency symbol "R$"; anything else is printed as written.
// Without a negative section a negative number takes a leading "-". Rounding is half away from
// zero on the decimal value (FORMATA_VALOR).
QString FORMATA_FLOAT(const QString &formato, double x);
QString FORMATA_FLOAT(const QString &formato, const Decimal &x);
