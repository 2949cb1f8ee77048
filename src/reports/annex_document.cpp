#include "reports/annex_document.h"

namespace {

BandaAnexo banda(BandaAnexo::Tipo tipo)
{
    BandaAnexo b;
    b.tipo = tipo;
    return b;
}

} // namespace

void DocumentoAnexo::grupo(const QString &texto)
{
    BandaAnexo b = banda(BandaAnexo::Grupo);
    b.texto = texto;
    bandas.append(b);
}

void DocumentoAnexo::texto(const QString &rotulo, const QString &texto, double larguraRotuloMm)
{
    BandaAnexo b = banda(BandaAnexo::Texto);
    b.rotulo = rotulo;
    b.texto = texto;
    b.medida = larguraRotuloMm;
    bandas.append(b);
}

void DocumentoAnexo::paragrafo(const QString &texto, Alinhamento alinhamento, bool negrito)
{
    BandaAnexo b = banda(BandaAnexo::Paragrafo);
    b.texto = texto;
    b.alinhamento = alinhamento;
    b.negrito = negrito;
    bandas.append(b);
}

void DocumentoAnexo::colunas(const QVector<CelulaAnexo> &celulas)
{
    BandaAnexo b = banda(BandaAnexo::Colunas);
    b.celulas = celulas;
    bandas.append(b);
}

void DocumentoAnexo::linha(const QVector<CelulaAnexo> &celulas, const Decimal &valor, const QString &marcador)
{
    BandaAnexo b = banda(BandaAnexo::Linha);
    b.celulas = celulas;
    b.valor = valor;
    b.marcador = marcador;
    bandas.append(b);
}

void DocumentoAnexo::total(const QVector<CelulaAnexo> &celulas)
{
    BandaAnexo b = banda(BandaAnexo::Total);
    b.celulas = celulas;
    bandas.append(b);
}

void DocumentoAnexo::espaco(double mm)
{
    BandaAnexo b = banda(BandaAnexo::Espaco);
    b.medida = mm;
    bandas.append(b);
}

void DocumentoAnexo::separador()
{
    bandas.append(banda(BandaAnexo::Separador));
}

void DocumentoAnexo::quebraPagina()
{
    bandas.append(banda(BandaAnexo::QuebraPagina));
}

void DocumentoAnexo::assinaturas(const QVector<AssinaturaAnexo> &lados)
{
    BandaAnexo b = banda(BandaAnexo::Assinaturas);
    b.assinaturas = lados;
    bandas.append(b);
}
