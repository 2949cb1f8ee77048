// Lines summed in the program in the order the database's grouping gives them. A GROUP BY without
// ORDER BY returns its groups in the order of the sort that formed them: NULL first, numbers and
// dates by value, texts by their bytes with the shorter one padded with blanks (so blanks on the
// right do not count: "a" and "a " are one group, and "a\t" comes before "a").
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>

namespace ordem_do_grupo {

// Integers and dates as keys that sort as the grouping sorts them.
qint64 inteiro(const QVariant &v);
qint64 data(const QVariant &v);

// A text as the engine compares and groups it: blanks on the right do not count; case and accents do.
QString semBrancosADireita(const QString &texto);

// -1, 0 or 1 as the grouping orders two texts (NULL first).
int comparaTextos(const QVariant &a, const QVariant &b);

// The distinct values of a text column of the key. Each gets a number (id) when first seen, the same
// for texts the grouping takes as one; once all were seen, ordena() gives every id its place in the
// grouping's order.
class Textos {
public:
    int id(const QVariant &texto);
    void ordena();
    int posicao(int id) const { return m_posicao[id]; }
    // The first text seen under the id.
    const QVariant &valor(int id) const { return m_valores[id]; }

private:
    QHash<QString, int> m_ids;
    QVector<QVariant> m_valores;
    QVector<int> m_posicao;
};

} // namespace ordem_do_grupo
