#include "reports/window/annex_render.h"

#include "common/formato_numerico.h"
#include "common/sigfis_error.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace {

Qt::Alignment alinhamento(Alinhamento a)
{
    switch (a) {
    case Alinhamento::Centro:
        return Qt::AlignHCenter;
    case Alinhamento::Direita:
        return Qt::AlignRight;
    case Alinhamento::Esquerda:
        break;
    }
    return Qt::AlignLeft;
}

QVector<RelatorioBandas::Coluna> colunas(const QVector<CelulaAnexo> &celulas)
{
    QVector<RelatorioBandas::Coluna> out;
    for (const CelulaAnexo &c : celulas)
        out.append({c.texto, c.largura, alinhamento(c.alinhamento), c.negrito, c.quebra});
    return out;
}

// Entity lines at the left beside the logo, the year and page at the right, then the titles centred.
RelatorioBandas::Moldura cabecalho(const CabecalhoAnexo &c, const RelatorioBandas *r)
{
    // A picture that cannot be read (damaged, of a kind Qt does not know) leaves the header
    // without a logo; the report prints all the same.
    QImage logo;
    if (!c.logo.isEmpty())
        logo.loadFromData(c.logo);
    return [c, logo, r](QPainter &p, const QRectF &area, int pagina, int totalPaginas) {
        QStringList entidade = c.linhasEntidade, titulos = c.titulos;
        if (c.linhaMarcador >= 0) {
            const QString m = r->marcadorDaPagina(pagina);
            if (!m.isEmpty()) {
                if (c.linhaMarcador < entidade.size())
                    entidade[c.linhaMarcador] = m;
                else if (c.linhaMarcador - entidade.size() < titulos.size())
                    titulos[c.linhaMarcador - entidade.size()] = m;
            }
        }
        QFont f(u"DejaVu Sans"_s, 8);
        QFont fb = f;
        fb.setBold(true);
        const double h = QFontMetricsF(f, p.device()).height() * 1.2;
        double x = area.left();
        if (!logo.isNull()) {
            // The logo is stretched into a square as tall as three lines.
            const double lado = h * 3;
            p.drawImage(QRectF(area.left(), area.top(), lado, lado), logo);
            x += lado + h * 0.5;
        }
        double y = area.top();
        for (int i = 0; i < entidade.size(); ++i) {
            p.setFont(i == 0 ? fb : f);
            p.drawText(QRectF(x, y, area.width() * 0.7, h), Qt::AlignLeft | Qt::AlignVCenter, entidade[i]);
            y += h;
        }
        p.setFont(f);
        if (!c.exercicio.isEmpty())
            p.drawText(QRectF(area.left(), area.top(), area.width(), h), Qt::AlignRight | Qt::AlignVCenter,
                       u"Exercício: "_s + c.exercicio);
        p.drawText(QRectF(area.left(), area.top() + h, area.width(), h), Qt::AlignRight | Qt::AlignVCenter,
                   u"Página %1 de %2"_s.arg(pagina).arg(totalPaginas));
        y = std::max(y, area.top() + (logo.isNull() ? 2 : 3) * h) + h * 0.3;
        QFont ft = fb;
        ft.setPointSize(10);
        const double ht = QFontMetricsF(ft, p.device()).height() * 1.2;
        for (int i = 0; i < titulos.size(); ++i) {
            p.setFont(i == 0 ? ft : fb);
            p.drawText(QRectF(area.left(), y, area.width(), ht), Qt::AlignHCenter | Qt::AlignVCenter, titulos[i]);
            y += ht;
        }
        p.drawLine(QPointF(area.left(), y + 2), QPointF(area.right(), y + 2));
    };
}

RelatorioBandas::Moldura rodape(const DocumentoAnexo &doc, const RelatorioBandas *r)
{
    const QString esquerda = doc.rodape, direita = doc.rodapeDireita;
    const QString rotulo = doc.rotuloTransporte, formato = doc.formatoTransporte;
    return [=](QPainter &p, const QRectF &area, int pagina, int) {
        QFont f(u"DejaVu Sans"_s, 7);
        QFont fb = f;
        fb.setBold(true);
        const double h = QFontMetricsF(f, p.device()).height() * 1.3;
        double y = area.top();
        if (!rotulo.isEmpty()) {
            p.setFont(fb);
            p.drawText(QRectF(area.left(), y, area.width(), h), Qt::AlignRight | Qt::AlignVCenter,
                       rotulo + u"   "_s + FORMATA_FLOAT(formato, r->acumuladoAtePagina(pagina)));
            y += h;
        }
        p.drawLine(QPointF(area.left(), y + 2), QPointF(area.right(), y + 2));
        p.setFont(f);
        p.drawText(QRectF(area.left(), y + 4, area.width(), h), Qt::AlignLeft | Qt::AlignTop, esquerda);
        p.drawText(QRectF(area.left(), y + 4, area.width(), h), Qt::AlignRight | Qt::AlignTop, direita);
    };
}

} // namespace

std::unique_ptr<RelatorioBandas> montaAnexo(const DocumentoAnexo &doc)
{
    auto r = std::make_unique<RelatorioBandas>();
    r->setPagina(doc.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait, 10);
    r->setPapel(doc.papel == DocumentoAnexo::Papel::Carta ? QPageSize::Letter : QPageSize::A4);
    r->setFonte(QFont(u"DejaVu Sans"_s, 7));
    const CabecalhoAnexo &c = doc.cabecalho;
    // Entity lines (or the logo, or the year and page lines) then the titles, in millimetres.
    const int linhas = std::max(int(c.linhasEntidade.size()), c.logo.isEmpty() ? 2 : 3);
    const double alturaCabecalho = 4.2 * linhas + 1.5 + 5.2 * int(c.titulos.size()) + 2;
    r->setCabecalho(cabecalho(c, r.get()), alturaCabecalho);
    r->setRodape(rodape(doc, r.get()), doc.rotuloTransporte.isEmpty() ? 8 : 12);
    for (const BandaAnexo &b : doc.bandas) {
        switch (b.tipo) {
        case BandaAnexo::Grupo:
            r->grupo(b.texto);
            break;
        case BandaAnexo::Texto:
            r->texto(b.rotulo, b.texto, b.medida);
            break;
        case BandaAnexo::Paragrafo:
            r->paragrafo(b.texto, alinhamento(b.alinhamento), b.negrito);
            break;
        case BandaAnexo::Colunas:
            r->cabecalhoColunas(colunas(b.celulas));
            break;
        case BandaAnexo::Linha:
            r->linha(colunas(b.celulas), b.valor, b.marcador);
            break;
        case BandaAnexo::Total:
            r->resumo(colunas(b.celulas));
            break;
        case BandaAnexo::Espaco:
            r->espaco(b.medida);
            break;
        case BandaAnexo::Separador:
            r->separador();
            break;
        case BandaAnexo::QuebraPagina:
            r->quebraPagina();
            break;
        case BandaAnexo::Assinaturas: {
            QVector<RelatorioBandas::Assinatura> lados;
            for (const AssinaturaAnexo &a : b.assinaturas)
                lados.append({a.legenda, a.nome, a.cargo, a.cpf});
            r->assinaturas(lados);
            break;
        }
        }
    }
    return r;
}

int salvaAnexoPdf(const DocumentoAnexo &doc, const QString &arquivo)
{
    const std::unique_ptr<RelatorioBandas> r = montaAnexo(doc);
    const int paginas = r->salvaPdf(arquivo, doc.nome);
    if (QFile(arquivo).size() == 0)
        throw SigfisError(u"Não foi possível gravar o arquivo "_s + arquivo);
    return paginas;
}
