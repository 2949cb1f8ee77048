// Control totals of a month's court files: per file the number of lines and the sum of each amount
// field; per commitment what the month's files say was committed, reversed, liquidated and paid.
// Amounts are kept in cents, exactly as the files carry them.
#pragma once

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

struct SomaCampo {
    QString campo;     // field name, "valor pago"
    qint64 centavos = 0;
};

struct TotalArquivo {
    QString arquivo;
    int linhas = 0;
    QVector<SomaCampo> somas;  // one per amount field, in layout order
};

struct TotalEmpenho {
    QString empenho;         // commitment number as the files carry it
    bool doMes = false;      // the commitment is in the month's EMPENHO.TXT
    qint64 empenhado = 0, estornado = 0, liquidado = 0, pago = 0;
    // What the month's figures point at ("pago acima do liquidado", ...); empty when nothing.
    QString observacao() const;
};

struct TotaisControle {
    QVector<TotalArquivo> arquivos;
    QVector<TotalEmpenho> empenhos;  // ordered by commitment number
    int totalLinhas() const;
};

TotaisControle calculaTotais(const QVector<QPair<QString, QByteArray>> &arquivos);

// Adds `centavos` to `total`; a total beyond what 64 bits hold throws SigfisError instead of
// wrapping around (a V(16) field carries up to 10^16 cents).
void somaCentavos(qint64 &total, qint64 centavos);
// 123456 cents → "1.234,56"; -5 → "-0,05".
QString formataCentavos(qint64 centavos);
// A field of kind Valor ("-000000000015000") in cents; false when it is not an amount.
bool leCentavos(const QString &campo, qint64 *centavos);
// Text of the totals as the command line prints them.
QString textoTotais(const TotaisControle &t);
