#include "common/registro.h"

#include "common/funcoes.h"

Registro &Registro::N(int w, const QString &v)
{
    ACRESCENTA_DIREITA(m_linha, w, NUMERO_ESQUERDA(v, w));
    return *this;
}

Registro &Registro::T(int w, const QString &v)
{
    ACRESCENTA_DIREITA(m_linha, w, LIMPA_TEXTO(v));
    return *this;
}

Registro &Registro::D(int w, const QString &v)
{
    ACRESCENTA_DIREITA(m_linha, w, SO_NUMEROS(v));
    return *this;
}

Registro &Registro::X(int w, const QString &v)
{
    ACRESCENTA_DIREITA(m_linha, w, v);
    return *this;
}

int Registro::tamanho() const
{
    return TAMANHO_TEXTO(m_linha);
}

Registro &Registro::B(int w)
{
    ACRESCENTA_DIREITA(m_linha, w, {});
    return *this;
}

Registro &Registro::V(const Decimal &v, int w)
{
    const Decimal centavos = v.arredondado(2);
    // Digits the field holds: all of them, less the one a minus sign takes.
    const int cabem = centavos.negativo() ? w - 1 : w;
    if (centavos.digitosInteiros() + 2 > cabem)
        m_estouros.append({tamanho() + 1, w, centavos});
    ACRESCENTA_DIREITA(m_linha, w, VALOR_ZEROS(FORMATA_VALOR(2, centavos), w));
    return *this;
}

Registro &Registro::DT(const QDate &d)
{
    ACRESCENTA_DIREITA(m_linha, 8, DATA_DDMMAAAA(d));
    return *this;
}

Registro &Registro::M(const QString &ano, const QString &mes)
{
    return N(6, ano + ZEROS_ESQUERDA(mes, 2));
}
