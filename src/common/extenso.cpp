#include "common/extenso.h"

#include "common/formato_numerico.h"
#include "common/sigfis_error.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

const char16_t *const kUnidades[] = {u"", u"um", u"dois", u"três", u"quatro", u"cinco", u"seis", u"sete", u"oito", u"nove",
                                     u"dez", u"onze", u"doze", u"treze", u"quatorze", u"quinze", u"dezesseis",
                                     u"dezessete", u"dezoito", u"dezenove"};
const char16_t *const kDezenas[] = {u"", u"", u"vinte", u"trinta", u"quarenta", u"cinquenta", u"sessenta", u"setenta",
                                    u"oitenta", u"noventa"};
const char16_t *const kCentenas[] = {u"", u"cento", u"duzentos", u"trezentos", u"quatrocentos", u"quinhentos",
                                     u"seiscentos", u"setecentos", u"oitocentos", u"novecentos"};
// Singular and plural of each group above the thousands.
// Up to the quatrillions: the largest amount a NUMERIC(18,2) column holds is 9.999.999.999.999.999,99.
const char16_t *const kEscalas[][2] = {{u"milhão", u"milhões"}, {u"bilhão", u"bilhões"}, {u"trilhão", u"trilhões"},
                                       {u"quatrilhão", u"quatrilhões"}};
constexpr qint64 kMaiorEmCentavos = 999999999999999999LL;

// 1 to 999.
QString grupo(int n)
{
    if (n == 100)
        return u"cem"_s;
    QStringList partes;
    if (n >= 100)
        partes << QString::fromUtf16(kCentenas[n / 100]);
    const int resto = n % 100;
    if (resto >= 20) {
        partes << QString::fromUtf16(kDezenas[resto / 10]);
        if (resto % 10)
            partes << QString::fromUtf16(kUnidades[resto % 10]);
    } else if (resto > 0) {
        partes << QString::fromUtf16(kUnidades[resto]);
    }
    return partes.join(u" e "_s);
}

// A whole number (above 0) in words, without currency.
QString inteiro(qint64 n)
{
    QList<int> grupos;  // lowest first
    for (qint64 v = n; v > 0; v /= 1000)
        grupos << int(v % 1000);
    QString out;
    for (qsizetype i = grupos.size() - 1; i >= 0; --i) {
        const int g = grupos[i];
        if (g == 0)
            continue;
        QString palavras;
        if (i == 0)
            palavras = grupo(g);
        else if (i == 1)
            palavras = g == 1 ? u"mil"_s : grupo(g) + u" mil"_s;
        else
            palavras = grupo(g) + u' ' + QString::fromUtf16(kEscalas[i - 2][g == 1 ? 0 : 1]);
        if (!out.isEmpty()) {
            // "e" joins the last group when it is below one hundred or whole hundreds.
            bool ultimo = true;
            for (qsizetype j = i - 1; j >= 0; --j)
                ultimo = ultimo && grupos[j] == 0;
            out += (ultimo && (g < 100 || g % 100 == 0)) ? u" e "_s : u" "_s;
        }
        out += palavras;
    }
    return out;
}

} // namespace

QString VALOR_EXTENSO(const Decimal &valor)
{
    // The rounding of every amount of the system, then the digits as written.
    const Decimal centavosTotais = valor.arredondado(2);
    const qint64 emCentavos = centavosTotais.abs().unidades();
    if (emCentavos > kMaiorEmCentavos)
        throw SigfisError(u"O valor "_s + FORMATA_FLOAT(u"#,0.00"_s, centavosTotais)
                          + u" não pode ser escrito por extenso: o maior valor é 9.999.999.999.999.999,99."_s);
    const bool negativo = centavosTotais.negativo();
    const qint64 reais = emCentavos / 100;
    const int centavos = int(emCentavos % 100);
    if (reais == 0 && centavos == 0)
        return u"zero reais"_s;

    QString out;
    if (reais == 1) {
        out = u"um real"_s;
    } else if (reais > 1) {
        out = inteiro(reais) + (reais % 1000000 == 0 ? u" de reais"_s : u" reais"_s);
    }
    if (centavos > 0) {
        if (!out.isEmpty())
            out += u" e "_s;
        out += centavos == 1 ? u"um centavo"_s : grupo(centavos) + u" centavos"_s;
    }
    return negativo ? u"menos "_s + out : out;
}
