#include "validation/record_compare.h"

#include "validation/record_fields.h"
#include "validation/record_view.h"

#include <QHash>
#include <QMap>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

QVector<CampoAlterado> camposAlterados(const LayoutArquivo &l, const QString &antes, const QString &depois)
{
    QVector<CampoAlterado> r;
    const QVector<CampoDoRegistro> a = separaRegistro(l, antes), d = separaRegistro(l, depois);
    for (int i = 0; i < a.size(); ++i)
        if (a[i].bruto != d[i].bruto)
            r.append({a[i].numero, a[i].campo.nome, a[i].exibido().trimmed(), d[i].exibido().trimmed()});
    // Lines of a wrong width can differ only past the last field.
    if (r.isEmpty())
        r.append({0, u"além do último campo"_s, antes.mid(l.largura), depois.mid(l.largura)});
    return r;
}

RegistroComparado registro(const LayoutArquivo &l, const QString &linha, int antes, int depois)
{
    RegistroComparado r;
    r.linhaAntes = antes;
    r.linhaDepois = depois;
    r.chave = l.chave.isEmpty() ? QString() : l.chaveDaLinha(linha);
    r.resumo = resumoDoRegistro(separaRegistro(l, linha));
    return r;
}

QString onde(const RegistroComparado &r)
{
    return r.chave.isEmpty() ? r.resumo : u"chave "_s + r.chave + u" — "_s + r.resumo;
}

} // namespace

ComparacaoArquivo comparaRegistros(const LayoutArquivo &l, const QStringList &antes, const QStringList &depois)
{
    ComparacaoArquivo c;
    c.arquivo = l.arquivo;
    c.porChave = !l.chave.isEmpty();
    auto chave = [&](const QString &linha) { return c.porChave ? l.chaveComparavel(linha) : linha; };
    QHash<QString, QVector<int>> doAntes, doDepois;
    QStringList ordem;  // keys in the order they first appear, the new version first
    for (int i = 0; i < depois.size(); ++i) {
        QVector<int> &v = doDepois[chave(depois[i])];
        if (v.isEmpty())
            ordem << chave(depois[i]);
        v.append(i);
    }
    for (int i = 0; i < antes.size(); ++i) {
        const QString k = chave(antes[i]);
        if (!doDepois.contains(k) && !doAntes.contains(k))
            ordem << k;
        doAntes[k].append(i);
    }
    for (const QString &k : ordem) {
        QVector<int> a = doAntes.value(k), d = doDepois.value(k);
        // Equal lines first, so that a repeated key pairs the records that did not change.
        for (qsizetype j = 0; j < d.size();) {
            const auto igual = std::find_if(a.begin(), a.end(), [&](int i) { return antes[i] == depois[d[j]]; });
            if (igual != a.end()) {
                a.erase(igual);
                d.removeAt(j);
                ++c.iguais;
            } else {
                ++j;
            }
        }
        const qsizetype pares = std::min(a.size(), d.size());
        for (qsizetype j = 0; j < pares; ++j) {
            RegistroComparado r = registro(l, depois[d[j]], a[j] + 1, d[j] + 1);
            r.campos = camposAlterados(l, antes[a[j]], depois[d[j]]);
            c.alterados.append(r);
        }
        for (qsizetype j = pares; j < d.size(); ++j)
            c.incluidos.append(registro(l, depois[d[j]], 0, d[j] + 1));
        for (qsizetype j = pares; j < a.size(); ++j)
            c.excluidos.append(registro(l, antes[a[j]], a[j] + 1, 0));
    }
    auto porLinhaNova = [](const RegistroComparado &x, const RegistroComparado &y) { return x.linhaDepois < y.linhaDepois; };
    std::sort(c.incluidos.begin(), c.incluidos.end(), porLinhaNova);
    std::sort(c.alterados.begin(), c.alterados.end(), porLinhaNova);
    std::sort(c.excluidos.begin(), c.excluidos.end(),
              [](const RegistroComparado &x, const RegistroComparado &y) { return x.linhaAntes < y.linhaAntes; });
    return c;
}

QString ComparacaoArquivo::texto() const
{
    QStringList l;
    l << u"%1: %2 incluído(s), %3 excluído(s), %4 alterado(s), %5 igual(is)%6"_s.arg(arquivo)
             .arg(incluidos.size())
             .arg(excluidos.size())
             .arg(alterados.size())
             .arg(iguais)
             .arg(porChave ? QString() : u" (arquivo sem campos de chave: registros comparados pela linha inteira)"_s);
    for (const RegistroComparado &r : incluidos)
        l << u"  + linha %1: "_s.arg(r.linhaDepois) + onde(r);
    for (const RegistroComparado &r : excluidos)
        l << u"  - linha %1: "_s.arg(r.linhaAntes) + onde(r);
    for (const RegistroComparado &r : alterados) {
        l << u"  ~ linha %1 → %2: "_s.arg(r.linhaAntes).arg(r.linhaDepois) + onde(r);
        for (const CampoAlterado &f : r.campos)
            l << (f.numero > 0 ? u"      campo %1 %2: "_s.arg(f.numero).arg(f.nome) : u"      "_s + f.nome + u": "_s)
                     + u"\""_s + f.antes + u"\" → \""_s + f.depois + u"\""_s;
    }
    return l.join(u'\n');
}

ComparacaoPastas comparaPastas(const QString &pastaAntes, const QString &pastaDepois)
{
    // By layout, so that "PagEmp.txt" of one run meets "PAGEMP.TXT" of another.
    auto le = [](const QString &pasta) {
        QMap<QString, QByteArray> r;
        for (const auto &[nome, bytes] : arquivosTxtDaPasta(pasta))
            if (const LayoutArquivo *l = layoutDoArquivo(nome))
                r.insert(l->arquivo, bytes);
        return r;
    };
    const QMap<QString, QByteArray> antes = le(pastaAntes), depois = le(pastaDepois);
    ComparacaoPastas c;
    for (const LayoutArquivo &l : layoutsSigfis()) {
        if (!antes.contains(l.arquivo) && !depois.contains(l.arquivo))
            continue;
        ComparacaoArquivo a = comparaRegistros(l, linhasDoArquivo(antes.value(l.arquivo)),
                                               linhasDoArquivo(depois.value(l.arquivo)));
        if (a.semDiferencas() && antes.contains(l.arquivo) && depois.contains(l.arquivo))
            c.iguais << l.arquivo;
        else
            c.arquivos.append(a);
    }
    return c;
}

QString ComparacaoPastas::texto() const
{
    QStringList l;
    l << u"Registros alterados entre as duas gerações"_s;
    if (arquivos.isEmpty())
        l << u"Nenhum registro incluído, excluído ou alterado."_s;
    for (const ComparacaoArquivo &a : arquivos)
        l << a.texto();
    if (!iguais.isEmpty())
        l << u"Arquivos com os mesmos registros (%1): %2"_s.arg(iguais.size()).arg(iguais.join(u", "_s));
    return l.join(u'\n');
}
