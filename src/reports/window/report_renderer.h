// A small banded report on QPainter: a page header and footer repeated on every page (with
// "page n of m"), then bands laid one under the other — group headers kept with what follows,
// detail rows whose text stretches over as many lines (and pages) as it needs, table rows,
// summaries, images and signature blocks. Output to a printer (print preview) or to PDF.
#pragma once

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
    void setCabecalho(Moldura m, double alturaMm = 28.0) { m_cabecalho = std::move(m); m_alturaCabecalho = alturaMm; }
    void setRodape(Moldura m, double alturaMm = 10.0) { m_rodape = std::move(m); m_alturaRodape = alturaMm; }
    void setFonte(const QFont &f) { m_fonte = f; }

    void grupo(const QString &texto, bool moldura = true);
    void texto(const QString &rotulo, const QString &texto, double larguraRotuloMm = 22.0);
    void linha(const QVector<Coluna> &colunas);
    void resumo(const QVector<Coluna> &colunas);
    void espaco(double mm);
    void separador();
    void imagem(const QImage &img, double larguraMm, double alturaMm);
    void assinaturas(const QVector<Assinatura> &lados);

    // Lays the bands out and paints every page; returns the number of pages.
    int imprime(QPagedPaintDevice &device);
    // Throws SigfisError when the file cannot be written.
    int salvaPdf(const QString &path, const QString &titulo = QString());

    // Page header of the suite's reports: three lines at the left, the year and "Página n de m" at
    // the right, a line under it.
    static Moldura cabecalhoPadrao(const QString &titulo, const QStringList &linhasEntidade, const QString &exercicio);
    static Moldura rodapePadrao(const QString &texto);

private:
    struct Banda;

    QVector<std::shared_ptr<Banda>> m_bandas;
    Moldura m_cabecalho, m_rodape;
    QFont m_fonte;
    QPageLayout::Orientation m_orientacao = QPageLayout::Portrait;
    double m_margem = 10.0;
    double m_alturaCabecalho = 0, m_alturaRodape = 0;
};
