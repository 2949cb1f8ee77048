// A small banded report on QPainter: a page header and footer repeated on every page (with
// "page n of m"), then bands laid one under the other — group headers kept with what follows,
// detail rows whose text stretches over as many lines (and pages) as it needs, table rows,
// summaries, images and signature blocks. Output to a printer (print preview) or to PDF.
#pragma once

#include "common/decimal.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class QPainter;

class RelatorioBandas {
public:
    struct Coluna {
        QString texto;
        double largura = 1.0;  // share of the page width
        Qt::Alignment alinhamento = Qt::AlignLeft;
        bool negrito = false;
        bool quebra = false;  // wraps and stretches the row instead of being cut
    };
    struct Assinatura {
        QString legenda;  // "Elaborado por"
        QString nome, cargo, cpf;
    };
    // Draws a header or footer in `area` (device coordinates) of a page.
    using Moldura = std::function<void(QPainter &, const QRectF &area, int pagina, int totalPaginas)>;

    RelatorioBandas();
    ~RelatorioBandas();

    void setPagina(QPageLayout::Orientation orientacao, double margemMm = 10.0);
    void setPapel(QPageSize::PageSizeId papel) { m_papel = papel; }
    void setCabecalho(Moldura m, double alturaMm = 28.0) { m_cabecalho = std::move(m); m_alturaCabecalho = alturaMm; }
    void setRodape(Moldura m, double alturaMm = 10.0) { m_rodape = std::move(m); m_alturaRodape = alturaMm; }
    void setFonte(const QFont &f) { m_fonte = f; }

    void grupo(const QString &texto, bool moldura = true);
    void texto(const QString &rotulo, const QString &texto, double larguraRotuloMm = 22.0);
    // `valor` adds to the running total of the page foot; `marcador` is what the page header
    // shows of the first row of each page (see acumuladoAtePagina and marcadorDaPagina).
    void linha(const QVector<Coluna> &colunas, const Decimal &valor = Decimal(), const QString &marcador = QString());
    void resumo(const QVector<Coluna> &colunas);
    // Column heads: bold, underlined, kept on the page of the row that follows.
    void cabecalhoColunas(const QVector<Coluna> &colunas);
    void paragrafo(const QString &texto, Qt::Alignment alinhamento = Qt::AlignLeft, bool negrito = false);
    void quebraPagina();
    void espaco(double mm);
    void separador();
    void imagem(const QImage &img, double larguraMm, double alturaMm);
    // Side by side, in equal widths; a side with no text at all is left blank.
    void assinaturas(const QVector<Assinatura> &lados);

    // Lays the bands out and paints every page; returns the number of pages.
    int imprime(QPagedPaintDevice &device);
    // Throws SigfisError when the file cannot be written.
    int salvaPdf(const QString &path, const QString &titulo = QString());

    // Page header of the suite's reports: three lines at the left, the year and "Página n de m" at
    // the right, a line under it.
    static Moldura cabecalhoPadrao(const QString &titulo, const QStringList &linhasEntidade, const QString &exercicio);
    static Moldura rodapePadrao(const QString &texto);

    // While pages are painted (inside a header or footer): the sum of the `valor` of the rows up
    // to the end of page `pagina` (from 1), and the `marcador` of its first row that has one (the
    // last one of an earlier page when it has none).
    Decimal acumuladoAtePagina(int pagina) const;
    QString marcadorDaPagina(int pagina) const;

private:
    struct Banda;

    QVector<std::shared_ptr<Banda>> m_bandas;
    Moldura m_cabecalho, m_rodape;
    QFont m_fonte;
    QPageLayout::Orientation m_orientacao = QPageLayout::Portrait;
    QPageSize::PageSizeId m_papel = QPageSize::A4;
    QVector<Decimal> m_acumulado;
    QStringList m_marcadores;
    double m_margem = 10.0;
    double m_alturaCabecalho = 0, m_alturaRodape = 0;
};
