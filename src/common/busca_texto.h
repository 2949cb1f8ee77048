// Searching text as a person expects: "conceicao", "CONCEIÇÃO" and "Conceição" find one another.
// The search boxes of the look-ups compare here, in memory, so the match is the same whatever the
// character set of the database (WIN1252, NONE or UTF8) and no typed text goes into a statement.
#pragma once

#include <QString>
#include <QStringList>

// The text with case folded and accents and cedillas removed ("Simões" -> "simoes").
QString CHAVE_BUSCA(const QString &texto);
// Whether `procurado` (of any case and accents) is part of `texto`; an empty search finds every text.
bool CONTEM_BUSCA(const QString &texto, const QString &procurado);
// Whether every word of `palavras` (separated by blanks or ";") is part of at least one of
// `textos`. In a word, "%" stands for any run of characters and "_" for any one, as in the suite's
// searches.
bool CONTEM_PALAVRAS(const QStringList &textos, const QString &palavras);
