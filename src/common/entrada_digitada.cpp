// Checks of typed CPFs, CNPJs and dates, shared by the windows and the command line.
#include "common/entrada_digitada.h"

#include "common/funcoes.h"

#include <algorithm>

using namespace Qt::StringLiterals;

Digitado CONFERE_DOCUMENTO(const QString &texto, bool aceitaCnpj)
{
    QString digitos;
    for (const QChar c : texto) {
        if (c.isDigit() && c.unicode() < 128)
            digitos += c;
        else if (c != u'.' && c != u'-' && c != u'/' && !c.isSpace())
            return Digitado::Invalido;
    }
    if (digitos.isEmpty())
        return Digitado::Vazio;
    // 111.111.111-11 and its kind pass the check digits but belong to nobody.
    if (digitos.count(digitos[0]) == digitos.size())
        return Digitado::Invalido;
    if (digitos.size() == 11)
        return VALIDA_CPF(digitos) ? Digitado::Valido : Digitado::Invalido;
    if (aceitaCnpj && digitos.size() == 14)
        return VALIDA_CNPJ(digitos) ? Digitado::Valido : Digitado::Invalido;
    return Digitado::Invalido;
}

namespace {

// The date typed, or nothing; `vazia` tells an empty text from one that is no date.
QDate leData(const QString &texto, bool *vazia)
{
    const QString t = texto.trimmed();
    // Nothing but the mask's separators, blanks and zeros: the empty value of a date box.
    *vazia = std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'/' || c == u'_' || c == u' ' || c == u'0'; });
    if (*vazia)
        return QDate();
    QString digitos;
    const QStringList partes = t.split(u'/');
    if (partes.size() == 3) {
        if (partes[0].size() > 2 || partes[1].size() > 2 || partes[2].size() != 4)
            return QDate();
        for (const QString &p : partes)
            if (p.isEmpty() || SO_NUMEROS(p) != p)
                return QDate();
        digitos = partes[0].rightJustified(2, u'0') + partes[1].rightJustified(2, u'0') + partes[2];
    } else if (partes.size() == 1 && t.size() == 8 && SO_NUMEROS(t) == t) {
        digitos = t;
    } else {
        return QDate();
    }
    const QDate d(digitos.mid(4, 4).toInt(), digitos.mid(2, 2).toInt(), digitos.left(2).toInt());
    return d.isValid() && d.year() >= 1900 ? d : QDate();
}

} // namespace

Digitado CONFERE_DATA(const QString &texto)
{
    bool vazia = false;
    const QDate d = leData(texto, &vazia);
    return vazia ? Digitado::Vazio : d.isValid() ? Digitado::Valido : Digitado::Invalido;
}

QDate LE_DATA_DIGITADA(const QString &texto)
{
    bool vazia = false;
    return leData(texto, &vazia);
}
