#include "validation/control_totals.h"

#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "common/win1252.h"
#include "validation/layouts.h"

#include <QMap>
#include <QtNumeric>
#include <QStringList>

using namespace Qt::StringLiterals;

QString TotalEmpenho::observacao() const
{
    // Only a commitment issued in the month has all its figures in the month's files.
    QStringList obs;
    if (!doMes)
        return QString();
    if (liquidado > empenhado - estornado)
        obs << u"liquidado acima do empenhado"_s;
    if (pago > liquidado)
        obs << u"pago acima do liquidado"_s;
    return obs.join(u"; "_s);
}

int TotaisControle::totalLinhas() const
{
    int n = 0;
    for (const TotalArquivo &a : arquivos)
        n += a.linhas;
    return n;
}

void somaCentavos(qint64 &total, qint64 centavos)
{
    if (qAddOverflow(total, centavos, &total))
        throw SigfisError(u"A soma dos valores passa do que o sistema totaliza (mais de 18 dígitos)."_s);
}

QString formataCentavos(qint64 centavos)
{
    const bool negativo = centavos < 0;
    const quint64 v = negativo ? quint64(-(centavos + 1)) + 1 : quint64(centavos);
    QString inteiro = QString::number(v / 100);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, u'.');
    return (negativo ? u"-"_s : QString()) + inteiro + u',' + ZEROS_INTEIRO(qint64(v % 100), 2);
}

bool leCentavos(const QString &campo, qint64 *centavos)
{
    QString t = campo.trimmed();
    if (t.isEmpty())
        return false;
    const bool negativo = t.startsWith(u'-');
    if (negativo)
        t.remove(0, 1);
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    *centavos = negativo ? -v : v;
    return true;
}

TotaisControle calculaTotais(const QVector<QPair<QString, QByteArray>> &arquivos)
{
    TotaisControle t;
    QMap<QString, TotalEmpenho> empenhos;
    // The one amount field of each commitment file and where its figure goes.
    const QMap<QString, qint64 TotalEmpenho::*> destinos = {
        {u"EMPENHO.TXT"_s, &TotalEmpenho::empenhado}, {u"ESTOREMP.TXT"_s, &TotalEmpenho::estornado},
        {u"LIQEMP.TXT"_s, &TotalEmpenho::liquidado}, {u"PAGEMP.TXT"_s, &TotalEmpenho::pago}};
    for (const auto &[nome, bytes] : arquivos) {
        TotalArquivo ta;
        ta.arquivo = nome;
        QList<QByteArray> linhas = bytes.split('\n');
        if (!linhas.isEmpty() && linhas.last().isEmpty())
            linhas.removeLast();
        ta.linhas = int(linhas.size());
        const LayoutArquivo *lay = layoutDoArquivo(nome);
        if (lay) {
            for (const CampoLayout &c : lay->campos)
                if (c.tipo == TipoCampo::Valor || c.tipo == TipoCampo::ValorOuVazio)
                    ta.somas.append({c.nome, 0});
            const auto destino = destinos.constFind(lay->arquivo);
            const int fe = lay->campo(Papel::Empenho);
            for (QByteArray l : linhas) {
                if (l.endsWith('\r'))
                    l.chop(1);
                const QString linha = win1252::decode(l);
                if (linha.size() != lay->largura)
                    continue;
                int s = 0;
                qint64 primeiro = 0;
                for (int f = 0; f < lay->campos.size(); ++f) {
                    const TipoCampo tipo = lay->campos[f].tipo;
                    if (tipo != TipoCampo::Valor && tipo != TipoCampo::ValorOuVazio)
                        continue;
                    qint64 c = 0;
                    if (leCentavos(lay->valor(linha, f), &c)) {
                        somaCentavos(ta.somas[s].centavos, c);
                        if (s == 0)
                            primeiro = c;
                    }
                    ++s;
                }
                if (destino != destinos.constEnd() && fe >= 0) {
                    const QString num = numeroNormalizado(lay->valor(linha, fe));
                    if (num.isEmpty())
                        continue;
                    TotalEmpenho &e = empenhos[num];
                    e.empenho = num;
                    somaCentavos(e.*(destino.value()), primeiro);
                    if (lay->arquivo == u"EMPENHO.TXT")
                        e.doMes = true;
                }
            }
        }
        t.arquivos.append(ta);
    }
    // Numeric order of the commitment numbers.
    QVector<TotalEmpenho> lista = empenhos.values().toVector();
    std::sort(lista.begin(), lista.end(), [](const TotalEmpenho &a, const TotalEmpenho &b) {
        return a.empenho.size() != b.empenho.size() ? a.empenho.size() < b.empenho.size() : a.empenho < b.empenho;
    });
    t.empenhos = lista;
    return t;
}

QString textoTotais(const TotaisControle &t)
{
    QStringList l;
    l << COMPLETA_DIREITA(18, u"Arquivo"_s) + u" "_s + ALINHA_DIREITA(u"Linhas"_s, 7) + u"  Somas dos valores"_s;
    l << REPETE(100, u'-');
    for (const TotalArquivo &a : t.arquivos) {
        QStringList somas;
        for (const SomaCampo &s : a.somas)
            somas << s.campo + u": "_s + formataCentavos(s.centavos);
        l << COMPLETA_DIREITA(18, a.arquivo) + u" "_s + ALINHA_DIREITA(QString::number(a.linhas), 7) + u"  "_s
                 + somas.join(u"; "_s);
    }
    l << COMPLETA_DIREITA(18, u"Total"_s) + u" "_s + ALINHA_DIREITA(QString::number(t.totalLinhas()), 7);
    if (!t.empenhos.isEmpty()) {
        l << QString() << COMPLETA_DIREITA(10, u"Empenho"_s) + ALINHA_DIREITA(u"Empenhado"_s, 16)
                              + ALINHA_DIREITA(u"Estornado"_s, 16) + ALINHA_DIREITA(u"Liquidado"_s, 16)
                              + ALINHA_DIREITA(u"Pago"_s, 16) + u"  Observação"_s;
        l << REPETE(100, u'-');
        for (const TotalEmpenho &e : t.empenhos)
            l << COMPLETA_DIREITA(10, e.empenho) + ALINHA_DIREITA(formataCentavos(e.empenhado), 16)
                     + ALINHA_DIREITA(formataCentavos(e.estornado), 16) + ALINHA_DIREITA(formataCentavos(e.liquidado), 16)
                     + ALINHA_DIREITA(formataCentavos(e.pago), 16) + u"  "_s + e.observacao();
    }
    return l.join(u'\n');
}
