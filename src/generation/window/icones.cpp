#include "generation/window/icones.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

using namespace Qt::StringLiterals;

namespace {

QPixmap tela()
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    return p;
}

QIcon cruzVermelha()
{
    QPixmap pix = tela();
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(200, 30, 30));
    g.drawEllipse(1, 1, 14, 14);
    g.setPen(QPen(Qt::white, 2));
    g.drawLine(5, 5, 11, 11);
    g.drawLine(11, 5, 5, 11);
    return QIcon(pix);
}

QIcon circulo(const QColor &cor, const QString &marca)
{
    QPixmap pix = tela();
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(cor.darker(140));
    g.setBrush(cor);
    g.drawEllipse(1, 1, 14, 14);
    if (marca == u"ok") {
        g.setPen(QPen(Qt::white, 2));
        g.drawLine(4, 8, 7, 11);
        g.drawLine(7, 11, 12, 5);
    } else if (marca == u"..") {
        g.setPen(Qt::NoPen);
        g.setBrush(Qt::black);
        for (int x : {4, 7, 10})
            g.drawEllipse(x, 7, 2, 2);
    } else if (marca == u"-") {
        g.setPen(QPen(Qt::white, 2));
        g.drawLine(4, 8, 12, 8);
    }
    return QIcon(pix);
}

QIcon escudoLaranja()
{
    QPixmap pix = tela();
    QPainter g(&pix);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath escudo;
    escudo.moveTo(8, 1);
    escudo.lineTo(14, 3);
    escudo.quadTo(14, 12, 8, 15);
    escudo.quadTo(2, 12, 2, 3);
    escudo.closeSubpath();
    g.setPen(QColor(170, 90, 0));
    g.setBrush(QColor(255, 150, 0));
    g.drawPath(escudo);
    g.setPen(QPen(Qt::white, 2));
    g.drawLine(8, 4, 8, 9);
    g.drawPoint(8, 12);
    return QIcon(pix);
}

} // namespace

namespace icones {

QIcon estadoArquivo(const QString &estado)
{
    if (estado == u"0")
        return circulo(QColor(255, 210, 0), u".."_s);
    if (estado == u"1")
        return circulo(QColor(40, 160, 60), u"ok"_s);
    if (estado == u"2")
        return cruzVermelha();
    if (estado == u"3")
        return circulo(QColor(150, 150, 150), u"-"_s);
    return circulo(QColor(230, 230, 230), QString());
}

QIcon statusErro(const QString &status)
{
    return status == u"A" ? escudoLaranja() : cruzVermelha();
}

} // namespace icones
