#include "reports/window/report_renderer.h"

#include "common/falha_arquivo.h"
#include "common/sigfis_error.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

struct RelatorioBandas::Banda {
    enum Tipo { Grupo, Texto, Linha, Resumo, Espaco, Separador, Imagem, Assinaturas, Colunas, Paragrafo, Quebra } tipo;
    QString texto, rotulo;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    bool negrito = false;
    Decimal valor;
    QString marcador;
    double medida = 0;  // label width, space or image size (mm)
    double altura = 0;  // image height (mm)
    QVector<Coluna> colunas;
    QImage img;
    QVector<Assinatura> lados;
    bool moldura = false;
};

namespace {

// One laid-out piece of a page: its height in device units and how to paint it at a given top.
struct Peca {
    double altura;
    bool manterComProxima;
    std::function<void(QPainter &, double y)> pinta;
    bool quebraPagina = false;
    Decimal valor = {};
    QString marcador = {};
    // The column heads of the table this row belongs to, repeated on top of a page it starts.
    int cabecalho = -1;
};

double mmPara(QPaintDevice *d, double mm)
{
    return mm * d->logicalDpiY() / 25.4;
}

QStringList quebraLinhas(const QString &texto, const QFont &f, QPaintDevice *dev, double largura)
{
    QStringList out;
    QString t = texto;
    t.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    for (const QString &paragrafo : t.split(u'\n')) {
        if (paragrafo.isEmpty()) {
            out << QString();
            continue;
        }
        QTextLayout layout(paragrafo, f, dev);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
            l.setLineWidth(largura);
            out << paragrafo.mid(l.textStart(), l.textLength());
        }
        layout.endLayout();
    }
    return out;
}

} // namespace

RelatorioBandas::RelatorioBandas()
{
    m_fonte = QFont(u"DejaVu Sans"_s, 8);
}

RelatorioBandas::~RelatorioBandas() = default;

void RelatorioBandas::setPagina(QPageLayout::Orientation orientacao, double margemMm)
{
    m_orientacao = orientacao;
    m_margem = margemMm;
}

void RelatorioBandas::grupo(const QString &texto, bool moldura)
{
    auto b = std::make_shared<Banda>();
    b->tipo = Banda::Grupo;
    b->texto = texto;
    b->moldura = moldura;
    m_bandas.append(b);
}

void RelatorioBandas::texto(const QString &rotulo, const QString &texto, double larguraRotuloMm)
{
    auto b = std::make_shared<Banda>();
    b->tipo = Banda::Texto;
    b->rotulo = rotulo;
    b->texto = texto;
    b->medida = larguraRotuloMm;
    m_bandas.append(b);
}

void RelatorioBandas::linha(const QVector<Coluna> &colunas, const Decimal &valor, const QString &marcador)
{
    auto b = std::make_shared<Banda>();
    b->tipo = Banda::Linha;
    b->colunas = colunas;
    b->valor = valor;
    b->marcador = marcador;
    m_bandas.append(b);
}

void RelatorioBandas::cabecalhoColunas(const QVector<Coluna> &colunas)
{
    auto b = std::make_shared<Banda>();
    b->tipo = Banda::Colunas;
    b->colunas = colunas;
    m_bandas.append(b);
}

void RelatorioBandas::paragrafo(const QString &texto, Qt::Alignment alinhamento, bool negrito)
{
    auto b = std::make_shared<Banda>();
    b->tipo = Banda::Paragrafo;
    b->texto = texto;
    b->alinhamento = alinhamento;
    b->negrito = negrito;
    m_bandas.append(b);
}

void RelatorioBandas::quebraPagina()
{
    auto b = std::make_shared<Banda>();
    b->tipo = Banda::Quebra;
    m_bandas.append(b);
}

Decimal RelatorioBandas::acumuladoAtePagina(int pagina) const
{
    return pagina >= 1 && pagina <= m_acumulado.size() ? m_acumulado[pagina - 1] : Decimal();
}

QString RelatorioBandas::marcadorDaPagina(int pagina) const
{
    return pagina >= 1 && pagina <= m_marcadores.size() ? m_marcadores[pagina - 1] : QString();
}

void RelatorioBandas::resumo(const QVector<Coluna> &colunas)
{
    auto b = std::make_shared<Banda>();
    b->tipo = Banda::Resumo;
    b->colunas = colunas;
    m_bandas.append(b);
}

void RelatorioBandas::espaco(double mm)
{
    auto b = std::make_shared<Banda>();
    b->tipo = Banda::Espaco;
    b->medida = mm;
    m_bandas.append(b);
}

void RelatorioBandas::separador()
{
    auto b = std::make_shared<Banda>();
    b->tipo = Banda::Separador;
    m_bandas.append(b);
}

void RelatorioBandas::imagem(const QImage &img, double larguraMm, double alturaMm)
{
    auto b = std::make_shared<Banda>();
    b->tipo = Banda::Imagem;
    b->img = img;
    b->medida = larguraMm;
    b->altura = alturaMm;
    m_bandas.append(b);
}

void RelatorioBandas::assinaturas(const QVector<Assinatura> &lados)
{
    auto b = std::make_shared<Banda>();
    b->tipo = Banda::Assinaturas;
    b->lados = lados;
    m_bandas.append(b);
}

int RelatorioBandas::imprime(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(m_papel), m_orientacao, QMarginsF(0, 0, 0, 0)));
    QPaintDevice *dev = &device;
    const double margem = mmPara(dev, m_margem);
    const double larguraPagina = device.width();
    const double alturaPagina = device.height();
    const double x0 = margem, largura = larguraPagina - 2 * margem;
    QFont normal = m_fonte, negrito = m_fonte;
    negrito.setBold(true);
    const QFontMetricsF fm(normal, dev), fmb(negrito, dev);
    const double hLinha = fm.height() * 1.15;

    // Cells keep this much blank on each side, so a right-aligned value and the left-aligned
    // text of the next column never run together.
    const double folga = mmPara(dev, 0.8);

    // Lay every band out as pieces.
    QVector<Peca> pecas;
    int cabecalhoAtual = -1;  // the piece of the column heads of the table being laid out
    for (const auto &bp : m_bandas) {
        const Banda &b = *bp;
        if (b.tipo == Banda::Grupo || b.tipo == Banda::Quebra)
            cabecalhoAtual = -1;
        switch (b.tipo) {
        case Banda::Grupo: {
            const double h = fmb.height() * 1.6;
            pecas.append({h, true, [=](QPainter &p, double y) {
                              p.setFont(negrito);
                              const QRectF r(x0, y + h * 0.1, largura, h * 0.8);
                              if (b.moldura)
                                  p.drawRect(r);
                              p.drawText(r.adjusted(mmPara(dev, 1.5), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, b.texto);
                          }});
            break;
        }
        case Banda::Texto: {
            const double wr = mmPara(dev, b.medida);
            const QStringList linhas = quebraLinhas(b.texto, normal, dev, largura - wr);
            for (int i = 0; i < linhas.size(); ++i) {
                const QString rot = i == 0 ? b.rotulo : QString();
                const QString txt = linhas[i];
                pecas.append({hLinha, false, [=](QPainter &p, double y) {
                                  if (!rot.isEmpty()) {
                                      p.setFont(negrito);
                                      p.drawText(QRectF(x0, y, wr, hLinha), Qt::AlignLeft | Qt::AlignVCenter, rot);
                                  }
                                  p.setFont(normal);
                                  p.drawText(QRectF(x0 + wr, y, largura - wr, hLinha), Qt::AlignLeft | Qt::AlignVCenter, txt);
                              }});
            }
            break;
        }
        case Banda::Linha:
        case Banda::Resumo:
        case Banda::Colunas: {
            const bool resumo = b.tipo == Banda::Resumo, cabecalho = b.tipo == Banda::Colunas;
            double total = 0;
            for (const Coluna &c : b.colunas)
                total += c.largura;
            // Wrapped cells are laid out now: the row is as tall as its tallest cell.
            QVector<QStringList> linhasDaCelula;
            int maxLinhas = 1;
            for (const Coluna &c : b.colunas) {
                const double w = largura * c.largura / (total > 0 ? total : 1);
                QStringList ls;
                if (c.quebra)
                    ls = quebraLinhas(c.texto, c.negrito || resumo || cabecalho ? negrito : normal, dev, w - 2 * folga);
                linhasDaCelula.append(ls);
                maxLinhas = std::max(maxLinhas, int(ls.size()));
            }
            const double h = hLinha * maxLinhas + (cabecalho ? hLinha * 0.2 : 0);
            const QVector<Coluna> cols = b.colunas;
            Peca peca{h, cabecalho, [=](QPainter &p, double y) {
                          double x = x0;
                          if (resumo)
                              p.drawLine(QPointF(x0, y), QPointF(x0 + largura, y));
                          for (int i = 0; i < cols.size(); ++i) {
                              const Coluna &c = cols[i];
                              const double w = largura * c.largura / (total > 0 ? total : 1);
                              p.setFont(c.negrito || resumo || cabecalho ? negrito : normal);
                              if (c.quebra) {
                                  const QStringList &ls = linhasDaCelula[i];
                                  // Heads are centred in the row's height; data starts at its top.
                                  double yl = y + (cabecalho ? (maxLinhas - ls.size()) * hLinha / 2 : 0);
                                  for (const QString &l : ls) {
                                      p.drawText(QRectF(x + folga, yl, w - 2 * folga, hLinha),
                                                 c.alinhamento | Qt::AlignVCenter, l);
                                      yl += hLinha;
                                  }
                              } else {
                                  p.drawText(QRectF(x + folga, y, w - 2 * folga, hLinha), c.alinhamento | Qt::AlignVCenter,
                                             QFontMetricsF(p.font(), dev).elidedText(c.texto, Qt::ElideRight,
                                                                                     w - 2 * folga));
                              }
                              x += w;
                          }
                          if (cabecalho)
                              p.drawLine(QPointF(x0, y + h - hLinha * 0.1), QPointF(x0 + largura, y + h - hLinha * 0.1));
                      }};
            peca.valor = b.valor;
            peca.marcador = b.marcador;
            if (!cabecalho)
                peca.cabecalho = cabecalhoAtual;
            pecas.append(peca);
            if (cabecalho)
                cabecalhoAtual = int(pecas.size()) - 1;
            else if (resumo)
                cabecalhoAtual = -1;
            break;
        }
        case Banda::Paragrafo: {
            const QFont f = b.negrito ? negrito : normal;
            const Qt::Alignment al = b.alinhamento;
            for (const QString &l : quebraLinhas(b.texto, f, dev, largura))
                pecas.append({hLinha, false, [=](QPainter &p, double y) {
                                  p.setFont(f);
                                  p.drawText(QRectF(x0, y, largura, hLinha), al | Qt::AlignVCenter, l);
                              }});
            break;
        }
        case Banda::Quebra: {
            Peca peca{0, false, [](QPainter &, double) {}};
            peca.quebraPagina = true;
            pecas.append(peca);
            break;
        }
        case Banda::Espaco:
            pecas.append({mmPara(dev, b.medida), false, [](QPainter &, double) {}});
            break;
        case Banda::Separador:
            pecas.append({mmPara(dev, 2), false, [=](QPainter &p, double y) {
                              const double m = y + mmPara(dev, 1);
                              p.drawLine(QPointF(x0, m), QPointF(x0 + largura, m));
                          }});
            break;
        case Banda::Imagem: {
            const double w = mmPara(dev, b.medida), h = mmPara(dev, b.altura);
            const QImage img = b.img;
            pecas.append({h, false, [=](QPainter &p, double y) { p.drawImage(QRectF(x0, y, w, h), img); }});
            break;
        }
        case Banda::Assinaturas: {
            const QVector<Assinatura> lados = b.lados;
            const double h = hLinha * 6;
            pecas.append({h, false, [=](QPainter &p, double y) {
                              const int n = int(lados.size());
                              for (int i = 0; i < n; ++i) {
                                  const double w = largura / n;
                                  const double x = x0 + i * w;
                                  const Assinatura &a = lados[i];
                                  if (a.legenda.isEmpty() && a.nome.isEmpty() && a.cargo.isEmpty() && a.cpf.isEmpty())
                                      continue;
                                  p.setFont(normal);
                                  p.drawText(QRectF(x, y, w, hLinha), Qt::AlignHCenter, a.legenda);
                                  const double yl = y + hLinha * 2.5;
                                  p.drawLine(QPointF(x + w * 0.1, yl), QPointF(x + w * 0.9, yl));
                                  p.drawText(QRectF(x, yl, w, hLinha), Qt::AlignHCenter, a.nome);
                                  p.drawText(QRectF(x, yl + hLinha, w, hLinha), Qt::AlignHCenter, a.cargo);
                                  if (!a.cpf.isEmpty())
                                      p.drawText(QRectF(x, yl + 2 * hLinha, w, hLinha), Qt::AlignHCenter, u"CPF: "_s + a.cpf);
                              }
                          }});
            break;
        }
        }
    }

    // Pagination: the header/footer painters report their height; a dry pass on the same device
    // metrics finds the page breaks, then the real pass paints with the page count known.
    const double hCab = m_cabecalho ? mmPara(dev, m_alturaCabecalho) : 0;
    const double hRod = m_rodape ? mmPara(dev, m_alturaRodape) : 0;
    const double topo = margem + hCab, fundo = alturaPagina - margem - hRod;
    // A page that starts inside a table starts with that table's column heads.
    auto alturaRepetida = [&pecas](int i) {
        return i < pecas.size() && pecas[i].cabecalho >= 0 ? pecas[pecas[i].cabecalho].altura : 0.0;
    };
    QVector<int> inicioPagina{0};
    {
        double y = topo, inicio = topo;
        for (int i = 0; i < pecas.size(); ++i) {
            if (pecas[i].quebraPagina) {
                if (y > inicio && i + 1 < pecas.size()) {
                    inicioPagina.append(i + 1);
                    y = inicio = topo + alturaRepetida(i + 1);
                }
                continue;
            }
            // Heads move with the first piece that follows them.
            double h = pecas[i].altura;
            for (int j = i; pecas[j].manterComProxima && j + 1 < pecas.size() && !pecas[j + 1].quebraPagina; ++j)
                h += pecas[j + 1].altura;
            if (y + h > fundo && y > inicio) {
                inicioPagina.append(i);
                y = inicio = topo + alturaRepetida(i);
            }
            y += pecas[i].altura;
        }
    }
    const int total = int(inicioPagina.size());
    // Running totals and markers per page, for the headers and footers painted below.
    m_acumulado.clear();
    m_marcadores.clear();
    {
        Decimal soma;
        QString marcador;
        for (int pg = 0; pg < total; ++pg) {
            const int fim = pg + 1 < total ? inicioPagina[pg + 1] : int(pecas.size());
            QString primeiro;
            for (int i = inicioPagina[pg]; i < fim; ++i) {
                soma += pecas[i].valor;
                if (primeiro.isEmpty() && !pecas[i].marcador.isEmpty())
                    primeiro = pecas[i].marcador;
            }
            if (!primeiro.isEmpty())
                marcador = primeiro;
            m_acumulado.append(soma);
            m_marcadores.append(marcador);
        }
    }

    QPainter p;
    if (!p.begin(&device))
        throw SigfisError(u"Não foi possível iniciar a impressão do relatório."_s);
    for (int pg = 0; pg < total; ++pg) {
        if (pg > 0)
            device.newPage();
        if (m_cabecalho)
            m_cabecalho(p, QRectF(x0, margem, largura, hCab), pg + 1, total);
        if (m_rodape)
            m_rodape(p, QRectF(x0, fundo, largura, hRod), pg + 1, total);
        double y = topo;
        const int fim = pg + 1 < total ? inicioPagina[pg + 1] : int(pecas.size());
        if (pg > 0 && inicioPagina[pg] < fim && pecas[inicioPagina[pg]].cabecalho >= 0) {
            const Peca &cab = pecas[pecas[inicioPagina[pg]].cabecalho];
            cab.pinta(p, y);
            y += cab.altura;
        }
        for (int i = inicioPagina[pg]; i < fim; ++i) {
            pecas[i].pinta(p, y);
            y += pecas[i].altura;
        }
    }
    p.end();
    return total;
}

int RelatorioBandas::salvaPdf(const QString &path, const QString &titulo)
{
    // QPdfWriter only says that painting could not start; the file itself tells why.
    {
        QFile teste(path);
        if (!teste.open(QIODevice::WriteOnly | QIODevice::Append))
            throw SigfisError(u"Não foi possível gravar o PDF "_s + QDir::toNativeSeparators(path) + u": "_s
                              + motivoFalhaArquivo(path, teste.errorString()) + u'.');
    }
    QPdfWriter pdf(path);
    pdf.setResolution(300);
    pdf.setTitle(titulo);
    pdf.setCreator(u"SIGFIS TCE-RJ"_s);
    const int n = imprime(pdf);
    return n;
}

RelatorioBandas::Moldura RelatorioBandas::cabecalhoPadrao(const QString &titulo, const QStringList &linhasEntidade,
                                                          const QString &exercicio)
{
    return [=](QPainter &p, const QRectF &area, int pagina, int totalPaginas) {
        QFont f(u"DejaVu Sans"_s, 9);
        QFont fb = f;
        fb.setBold(true);
        const double h = QFontMetricsF(f, p.device()).height() * 1.2;
        double y = area.top();
        p.setFont(fb);
        for (const QString &l : linhasEntidade) {
            p.drawText(QRectF(area.left(), y, area.width() * 0.7, h), Qt::AlignLeft | Qt::AlignVCenter, l);
            p.setFont(f);
            y += h;
        }
        p.setFont(f);
        p.drawText(QRectF(area.left(), area.top(), area.width(), h), Qt::AlignRight | Qt::AlignVCenter,
                   u"Exercício: "_s + exercicio);
        p.drawText(QRectF(area.left(), area.top() + h, area.width(), h), Qt::AlignRight | Qt::AlignVCenter,
                   u"Página %1 de %2"_s.arg(pagina).arg(totalPaginas));
        y = qMax(y, area.top() + 2 * h) + h * 0.3;
        QFont ft = fb;
        ft.setPointSize(11);
        p.setFont(ft);
        const double ht = QFontMetricsF(ft, p.device()).height() * 1.3;
        p.drawText(QRectF(area.left(), y, area.width(), ht), Qt::AlignHCenter | Qt::AlignVCenter, titulo);
        y += ht;
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    };
}

RelatorioBandas::Moldura RelatorioBandas::rodapePadrao(const QString &texto)
{
    return [=](QPainter &p, const QRectF &area, int, int) {
        p.drawLine(QPointF(area.left(), area.top() + 2), QPointF(area.right(), area.top() + 2));
        QFont f(u"DejaVu Sans"_s, 7);
        p.setFont(f);
        p.drawText(area.adjusted(0, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop, texto);
    };
}
