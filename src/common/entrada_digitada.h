// What a person types into a window or passes on the command line, checked before anything is
// saved or generated: a CPF (or CNPJ) whose check digits fail, a document with letters, or a date
// that cannot exist (99/99/9999, 31/02/2013) is refused here, by one rule for every window.
#pragma once

#include <QDate>
#include <QString>

enum class Digitado { Vazio, Valido, Invalido };

// Documents: the usual punctuation (points, hyphen, slash, blanks) is allowed; any other
// character, a count other than 11 digits (or 14 when `aceitaCnpj`), wrong check digits and a
// number of one repeated digit (111.111.111-11) are not.
Digitado CONFERE_DOCUMENTO(const QString &texto, bool aceitaCnpj = false);

// Dates typed as dd/mm/aaaa (or eight digits). Empty: nothing typed, only the blanks or
// underscores of an edit mask, or the empty value "00/00/0000". The year must be 1900 or later.
Digitado CONFERE_DATA(const QString &texto);
// The date typed; an invalid QDate when the text is empty or is not a date.
QDate LE_DATA_DIGITADA(const QString &texto);
