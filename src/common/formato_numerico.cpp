#include "common/formato_numerico.h"

#include "common/funcoes.h"

#include <QStringList>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

bool ehDigito(QChar c) { return c == u'0' || c == u'#'; }

// |x| written with n decimals, as FORMATA_VALOR writes it.
using Absoluto = std::function<QString(int)>;

// Formats |x| with one section of the pattern.
QString aplicaSecao(const QString &secao, const Absoluto &absoluto)
{
    qsizetype primeiro = -1, ultimo = -1;
    for (qsizetype i = 0; i < secao.size(); ++i) {
        const QChar c = secao[i];
        if (ehDigito(c) || ((c == u',' || c == u'.') && primeiro >= 0)) {
            if (primeiro < 0)
                primeiro = i;
            if (ehDigito(c))
                ultimo = i;
        }
    }
    auto literal = [](QStringView s) {
        QString t = s.toString();
        t.replace(u'$', u"R$"_s);
        return t;
    };
    if (primeiro < 0)
        return literal(secao);

    const QStringView numero = QStringView(secao).mid(primeiro, ultimo - primeiro + 1);
    const qsizetype ponto = numero.indexOf(u'.');
    const QStringView parteInteira = ponto < 0 ? numero : numero.left(ponto);
    const QStringView parteDecimal = ponto < 0 ? QStringView() : numero.mid(ponto + 1);
    const bool milhares = parteInteira.contains(u',');
    const int minimoInteiro = int(parteInteira.count(u'0'));
    const int decimais = int(parteDecimal.count(u'0') + parteDecimal.count(u'#'));
    const int decimaisFixos = int(parteDecimal.count(u'0'));

    QString valor = absoluto(decimais);
    if (valor.startsWith(u'-'))
        valor.remove(0, 1);
    const qsizetype virgula = valor.indexOf(u',');
    QString inteiro = virgula < 0 ? valor : valor.left(virgula);
    QString fracao = virgula < 0 ? QString() : valor.mid(virgula + 1);
    // Optional decimals drop their trailing zeros.
    while (fracao.size() > decimaisFixos && fracao.endsWith(u'0'))
        fracao.chop(1);
    if (inteiro == u"0" && minimoInteiro == 0)
        inteiro.clear();
    while (inteiro.size() < minimoInteiro)
        inteiro.prepend(u'0');
    if (milhares) {
        for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
            inteiro.insert(i, u'.');
    }
    QString out = literal(QStringView(secao).left(primeiro)) + inteiro;
    if (!fracao.isEmpty())
        out += u',' + fracao;
    return out + literal(QStringView(secao).mid(ultimo + 1));
}

QString formata(const QString &formato, const std::function<QString(int)> &comDecimais, const Absoluto &absoluto,
                bool positivo)
{
    const QStringList secoes = formato.split(u';');
    // The sign follows the value as printed: what rounds to zero is zero.
    int decimais = 0;
    {
        const QString &s = secoes.first();
        const qsizetype ponto = s.indexOf(u'.');
        if (ponto >= 0)
            for (qsizetype i = ponto + 1; i < s.size(); ++i)
                decimais += ehDigito(s[i]) ? 1 : 0;
    }
    const QString arredondado = comDecimais(decimais);
    bool zero = true;
    for (QChar c : arredondado)
        zero = zero && (c == u'0' || c == u',' || c == u'-');
    if (zero && secoes.size() > 2 && !secoes[2].isEmpty())
        return aplicaSecao(secoes[2], [](int n) { return FORMATA_VALOR(n, Decimal()); });
    if (zero || positivo)
        return aplicaSecao(secoes[0], absoluto);
    if (secoes.size() > 1 && !secoes[1].isEmpty())
        return aplicaSecao(secoes[1], absoluto);
    return u'-' + aplicaSecao(secoes[0], absoluto);
}

} // namespace

QString FORMATA_FLOAT(const QString &formato, double x)
{
    return formata(formato, [x](int n) { return FORMATA_VALOR(n, x); },
                   [x](int n) { return FORMATA_VALOR(n, x < 0 ? -x : x); }, x > 0);
}

QString FORMATA_FLOAT(const QString &formato, const Decimal &x)
{
    const Decimal a = x.abs();
    return formata(formato, [&x](int n) { return FORMATA_VALOR(n, x); }, [&a](int n) { return FORMATA_VALOR(n, a); },
                   x.sinal() > 0);
}
