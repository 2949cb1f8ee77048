#include "validation/record_fields.h"

#include "validation/control_totals.h"
#include "validation/validator.h"

#include <QStringList>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

bool soBrancos(const QString &s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' '; });
}

// The value of raw text that fits its kind (the validator's rule for the kind already held).
QString leitura(const CampoLayout &c, const QString &bruto)
{
    switch (c.tipo) {
    case TipoCampo::Brancos:
        return QString();
    case TipoCampo::Data:
        return soBrancos(bruto) ? QString() : bruto.left(2) + u'/' + bruto.mid(2, 2) + u'/' + bruto.mid(4, 4);
    case TipoCampo::Competencia:
        return soBrancos(bruto) ? QString() : competenciaLegivel(bruto);
    case TipoCampo::Valor:
    case TipoCampo::ValorOuVazio: {
        // Cents as the digits carry them, exactly: the text is never read through a double.
        if (c.tipo == TipoCampo::ValorOuVazio && soBrancos(bruto.mid(1)))
            return QString();
        qint64 centavos = 0;
        return leCentavos(bruto, &centavos) ? formataCentavos(centavos) : QString();
    }
    case TipoCampo::Constante:
    case TipoCampo::Numerico:
    case TipoCampo::Digitos:
    case TipoCampo::Texto:
        break;
    }
    return bruto.trimmed();
}

} // namespace

QString CampoDoRegistro::exibido() const
{
    return legivel() ? lido : bruto;
}

CampoDoRegistro leCampo(const CampoLayout &campo, int numero, const QString &bruto)
{
    CampoDoRegistro r;
    r.numero = numero;
    r.campo = campo;
    r.bruto = bruto;
    if (bruto.size() < campo.largura) {
        r.problema = bruto.isEmpty() ? u"falta na linha, que termina antes do campo"_s
                                     : u"está cortado: a linha termina no meio do campo"_s;
        return r;
    }
    Nivel nivel;
    r.problema = problemaDoCampo(campo, bruto, &nivel);
    if (r.legivel())
        r.lido = leitura(campo, bruto);
    return r;
}

QVector<CampoDoRegistro> separaRegistro(const LayoutArquivo &layout, const QString &linha)
{
    QVector<CampoDoRegistro> r;
    r.reserve(layout.campos.size());
    for (int i = 0; i < layout.campos.size(); ++i)
        r.append(leCampo(layout.campos[i], i + 1, layout.valor(linha, i)));
    return r;
}

int campoNaColuna(const LayoutArquivo &layout, int coluna)
{
    for (int i = 0; i < layout.campos.size(); ++i) {
        const CampoLayout &c = layout.campos[i];
        if (coluna >= c.inicio && coluna < c.inicio + c.largura)
            return i;
    }
    return -1;
}

QString posicoesDoCampo(const CampoLayout &campo)
{
    const int fim = campo.inicio + campo.largura - 1;
    return fim == campo.inicio ? QString::number(campo.inicio) : u"%1 a %2"_s.arg(campo.inicio).arg(fim);
}

QString resumoDoRegistro(const QVector<CampoDoRegistro> &campos, int limite)
{
    QStringList valores;
    for (const CampoDoRegistro &c : campos) {
        const QString v = c.exibido().trimmed();
        if (!v.isEmpty() && c.campo.tipo != TipoCampo::Constante)
            valores << v;
    }
    const QString r = valores.join(u" | "_s);
    return r.size() > limite ? r.left(limite - 3) + u"..."_s : r;
}
