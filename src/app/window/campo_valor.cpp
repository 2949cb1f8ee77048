#include "app/window/campo_valor.h"

#include "common/formato_numerico.h"

#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

CampoValor::CampoValor(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A sign, digits, grouping points and one decimal comma with up to two places.
    setValidator(new QRegularExpressionValidator(QRegularExpression(u"-?[0-9.]{0,24}(,[0-9]{0,2})?"_s), this));
    connect(this, &QLineEdit::textChanged, this, &CampoValor::valorAlterado);
    setValor(Decimal());
}

Decimal CampoValor::valor() const
{
    QString t = text();
    // Typed in the Brazilian form: points group thousands, the comma marks the cents.
    t.remove(u'.');
    return Decimal::deTexto(t).value_or(Decimal()).arredondado(2);
}

void CampoValor::setValor(const Decimal &v)
{
    setText(FORMATA_FLOAT(u"#,0.00"_s, v));
}
