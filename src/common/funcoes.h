// Shared text and field helpers: every fixed-width field of the court files is built from these,
// so their exact cut/fill/sign rules decide the bytes of every record. Pure functions unless noted.
// Regional conventions are fixed to the Brazilian ones: decimal comma, dates dd/mm/yyyy.
#pragma once

#include "common/decimal.h"

#include <QDate>
#include <QString>
#include <QVariant>

// Fixed-width fields. Widths count characters: one outside the BMP (an emoji) is one character,
// as it becomes one "?" in a court file.
int TAMANHO_TEXTO(QStringView s);
// The first n characters of s (s itself when it is not longer).
QString ESQUERDA(const QString &s, int n);
QString COMPLETA_DIREITA(int n, const QString &s);
// COMPLETA_DIREITA(n, s) appended to `destino` in place (a record line is built from dozens of fields).
void ACRESCENTA_DIREITA(QString &destino, int n, QStringView s);
QString COMPLETA_ESQUERDA(int n, const QString &s);
QString NUMERO_ESQUERDA(const QString &s, int n);
QString ZEROS_ESQUERDA(const QString &s, int n);
QString VALOR_ZEROS(const QString &s, int n);
// Rounds half away from zero on the decimal value the number stands for (robust to binary noise:
// 2.6750000000000003 and 2.6749999999999998 both stand for 2.675 and give 2,68), decimal comma,
// no grouping.
QString FORMATA_VALOR(int decimals, double x);
// The same on an exact amount: half away from zero on its decimal value.
QString FORMATA_VALOR(int decimals, const Decimal &x);
QString ZEROS_INTEIRO(qint64 i, int n);
QString ALINHA_DIREITA(const QString &s, int n);
QString DIREITA(const QString &s, int n);
QString REPETE(int n, QChar c);
QString ESPACOS(int n);

// Text cleaning.
QString LIMPA_TEXTO(const QString &s);
QString TIRA_ACENTOS(const QString &s);
QString TIRA_QUEBRAS(const QString &s);
QString TIRA_ESPACOS(const QString &s);
QString MAIUSCULAS(const QString &s);
QString SO_NUMEROS(const QString &s);
QString FILTRA_NUMEROS(const QString &s);
QString SO_LETRAS_NUMEROS(const QString &s);
bool TEXTO_VAZIO(const QString &s);

// Dates. An invalid QDate, and the zero date 30/12/1899, are the empty date.
bool DATA_VAZIA(const QDate &d);
QString DATA_DDMMAAAA(const QDate &d);
bool DATA_VALIDA(const QDate &d);
int ULTIMO_DIA(int month, int year);
QString NOME_MES(const QString &month);
int DIAS_MES(const QString &dateText);
bool VALIDA_ANO(const QString &year);
bool VALIDA_DATA_TEXTO(const QString &s);
QString NORMALIZA_DATA_TEXTO(const QString &s);

// Documents.
bool VALIDA_CPF(const QString &digits11);
bool VALIDA_CNPJ(const QString &digits14);
bool VALIDA_CPF_CNPJ(const QString &s);
// A CPF or CNPJ that could have been issued: `VALIDA_CPF_CNPJ` and not one digit repeated
// ("00000000000" passes the check-digit rule but is no one's document).
bool documentoValido(const QString &s);
QString ESCOLHE_POR_DOCUMENTO(const QString &document, const QString &a, const QString &b);

// Accounts.
QString CLASSE_CONTA(const QString &account);

// Numbers shown to people.
QString FORMATA_MASCARA(const QString &mask, double x);
QString FORMATA_MASCARA(const QString &mask, const Decimal &x);

// Builds the LIKE condition of a search box. The words are the user's: every quote is doubled, so
// they stay inside the string literal whatever they hold.
QString FILTRO_LIKE(const QString &column, const QString &words);
// The same condition with the patterns as bound values: one "?" per piece, appended to `params`.
QString FILTRO_LIKE_PARAMETROS(const QString &column, const QString &words, QVariantList &params);

// Deletes every ordinary file matching the wildcard mask of the path ("C:/x/*.txt").
void APAGA_ARQUIVOS(const QString &pathWithMask);
