// Amounts of money written out in Brazilian Portuguese, as the declarations of the annexes print
// them ("mil e duzentos reais e cinco centavos"). Pure function; the caller chooses the case.
#pragma once

#include "common/decimal.h"

#include <QString>

// The amount rounded to cents (half away from zero, as every amount of the system) in words, with
// the currency words "real", "reais", "centavo" and "centavos": "zero reais" for nothing, the cents
// alone below one real, "de reais" after whole millions ("um milhão de reais"), "e" before a last
// group below one hundred or of whole hundreds ("mil e cem reais", "mil cento e um reais").
// Negative amounts start with "menos ". Up to 9.999.999.999.999.999,99 (the largest NUMERIC(18,2));
// a larger amount throws SigfisError with a message that says so.
QString VALOR_EXTENSO(const Decimal &valor);
