// What an annex report prints, as data: paper and orientation, the page header (logo, entity lines,
// year, titles, page n of m), the page foot, and the bands laid one under the other (group heads,
// column heads, detail rows, totals, texts, signatures). The models build it from their queries in
// core code; the renderer of the window layer paints it to the preview, the printer or a PDF.
#pragma once

#include "common/decimal.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

enum class Alinhamento { Esquerda, Centro, Direita };

struct CelulaAnexo {
    QString texto;
    double largura = 1.0;  // share of the line's width
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool negrito = false;
    bool quebra = false;  // the text wraps and stretches the line instead of being cut
};

struct AssinaturaAnexo {
    QString legenda;  // "Elaborado por"; empty for a region that is not printed
    QString nome, cargo, cpf;
};

struct BandaAnexo {
    enum Tipo {
        Grupo,        // a framed bold line that starts a group; kept with what follows
        Texto,        // a bold label and a text that wraps
        Paragrafo,    // a text that wraps, aligned as asked
        Colunas,      // column heads: bold, underlined, kept with what follows
        Linha,        // a detail row
        Total,        // a total row: bold, with a line above
        Espaco,       // blank space of `medida` millimetres
        Separador,    // a horizontal line
        QuebraPagina, // the next band starts a new page
        Assinaturas,  // the three signature regions
    };
    Tipo tipo = Linha;
    QString rotulo, texto;
    Alinhamento alinhamento = Alinhamento::Esquerda;
    bool negrito = false;
    double medida = 0;
    QVector<CelulaAnexo> celulas;
    QVector<AssinaturaAnexo> assinaturas;
    // A detail row's amount summed into the page foot's running total ("A TRANSPORTAR").
    Decimal valor;
    // What the page header shows of "the current row" (the first one of each page).
    QString marcador;
};

struct CabecalhoAnexo {
    QByteArray logo;               // image bytes (LOGO.LOGO); none when empty
    QStringList linhasEntidade;    // name, address, CNPJ
    QString exercicio;             // "Exercício:" at the right; hidden when empty
    QStringList titulos;           // centred under the entity lines
    // The line (counted over linhasEntidade then titulos) that shows the marker of the first row
    // of each page: the entity of "the current row" in consolidated views; -1 for none.
    int linhaMarcador = -1;
};

class DocumentoAnexo {
public:
    enum class Papel { A4, Carta };

    QString nome;  // "Modelo 2", also the PDF title
    Papel papel = Papel::A4;
    bool paisagem = false;
    CabecalhoAnexo cabecalho;
    QString rodape;            // left of the page foot
    QString rodapeDireita;     // right of the page foot (the place-date line of some lists)
    // Label and pattern of the running total printed in every page foot; none when empty.
    QString rotuloTransporte, formatoTransporte;
    QVector<BandaAnexo> bandas;

    void grupo(const QString &texto);
    void texto(const QString &rotulo, const QString &texto, double larguraRotuloMm = 40);
    void paragrafo(const QString &texto, Alinhamento alinhamento = Alinhamento::Esquerda, bool negrito = false);
    void colunas(const QVector<CelulaAnexo> &celulas);
    void linha(const QVector<CelulaAnexo> &celulas, const Decimal &valor = Decimal(), const QString &marcador = QString());
    void total(const QVector<CelulaAnexo> &celulas);
    void espaco(double mm);
    void separador();
    void quebraPagina();
    void assinaturas(const QVector<AssinaturaAnexo> &lados);
};

// Cell helpers for the models' tables.
inline CelulaAnexo esq(const QString &t, double w) { return {t, w, Alinhamento::Esquerda, false, false}; }
inline CelulaAnexo dir(const QString &t, double w) { return {t, w, Alinhamento::Direita, false, false}; }
inline CelulaAnexo cen(const QString &t, double w) { return {t, w, Alinhamento::Centro, false, false}; }
inline CelulaAnexo memo(const QString &t, double w) { return {t, w, Alinhamento::Esquerda, false, true}; }
// A column head: centred, wrapping.
inline CelulaAnexo cab(const QString &t, double w) { return {t, w, Alinhamento::Centro, true, true}; }
