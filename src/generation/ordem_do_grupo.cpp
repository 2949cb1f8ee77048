#include "generation/ordem_do_grupo.h"

#include <QDate>

#include <algorithm>
#include <limits>
#include <numeric>

namespace ordem_do_grupo {

namespace {
constexpr qint64 Nulo = std::numeric_limits<qint64>::min();
} // namespace

qint64 inteiro(const QVariant &v) { return v.isNull() ? Nulo : v.toLongLong(); }

qint64 data(const QVariant &v) { return v.isNull() ? Nulo : v.toDate().toJulianDay(); }

int comparaTextos(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return int(b.isNull()) - int(a.isNull());
    const QByteArray x = a.toString().toUtf8(), y = b.toString().toUtf8();
    for (qsizetype i = 0, n = qMax(x.size(), y.size()); i < n; ++i) {
        const uchar cx = i < x.size() ? uchar(x[i]) : uchar(' ');
        const uchar cy = i < y.size() ? uchar(y[i]) : uchar(' ');
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
    return 0;
}

QString semBrancosADireita(const QString &texto)
{
    qsizetype n = texto.size();
    while (n > 0 && texto[n - 1] == u' ')
        --n;
    return texto.left(n);
}

int Textos::id(const QVariant &texto)
{
    // NULL is a group of its own, not the empty text; blanks on the right do not count.
    QString chave;
    if (!texto.isNull())
        chave = u'\2' + semBrancosADireita(texto.toString());
    auto it = m_ids.constFind(chave);
    if (it == m_ids.constEnd()) {
        it = m_ids.insert(chave, int(m_valores.size()));
        m_valores.append(texto);
    }
    return *it;
}

void Textos::ordena()
{
    QVector<int> ids(m_valores.size());
    std::iota(ids.begin(), ids.end(), 0);
    std::sort(ids.begin(), ids.end(), [&](int a, int b) { return comparaTextos(m_valores[a], m_valores[b]) < 0; });
    m_posicao.resize(ids.size());
    for (int i = 0; i < ids.size(); ++i)
        m_posicao[ids[i]] = i;
}

} // namespace ordem_do_grupo
