#include "validation/record_view.h"

#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "common/win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

QStringList linhasDoArquivo(const QByteArray &bytes)
{
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    QList<QByteArray> partes = b.split('\n');
    if (!partes.isEmpty() && partes.last().isEmpty())
        partes.removeLast();
    QStringList linhas;
    linhas.reserve(partes.size());
    for (QByteArray &p : partes) {
        if (p.endsWith('\r'))
            p.chop(1);
        linhas << win1252::decode(p);
    }
    return linhas;
}

QString textoDoAchado(const Achado &a)
{
    return nomeNivel(a.nivel) + u' ' + a.regra + u": "_s + a.mensagem;
}

RegistrosDoArquivo RegistrosDoArquivo::deBytes(const QString &nome, const QByteArray &bytes)
{
    RegistrosDoArquivo r;
    r.m_caminho = nome;
    r.m_layout = layoutDoArquivo(nome);
    if (!r.m_layout)
        throw SigfisError(u"O arquivo %1 não tem leiaute de registros conhecido: não é possível separar seus campos."_s
                              .arg(QFileInfo(nome).fileName()));
    r.m_linhas = linhasDoArquivo(bytes);
    Validador v;
    v.setLimitePorRegra(0);
    r.distribui(v.validaArquivo(QFileInfo(nome).fileName(), bytes));
    return r;
}

RegistrosDoArquivo RegistrosDoArquivo::abre(const QString &caminho, Validador validador)
{
    const QFileInfo fi(caminho);
    if (!layoutDoArquivo(fi.fileName()))
        throw SigfisError(u"O arquivo %1 não tem leiaute de registros conhecido: não é possível separar seus campos."_s
                              .arg(fi.fileName()));
    QFile f(caminho);
    if (!fi.exists())
        throw SigfisError(u"Não foi possível ler o arquivo: "_s + caminho + u" (arquivo não encontrado)"_s);
    if (!fi.isFile())
        throw SigfisError(u"Não foi possível ler o arquivo: "_s + caminho + u" (é uma pasta)"_s);
    if (!f.open(QIODevice::ReadOnly))
        throw SigfisError(u"Não foi possível ler o arquivo: "_s + caminho + u" ("_s + f.errorString() + u")"_s);
    const QByteArray bytes = f.readAll();

    RegistrosDoArquivo r;
    r.m_caminho = caminho;
    r.m_layout = layoutDoArquivo(fi.fileName());
    r.m_linhas = linhasDoArquivo(bytes);
    validador.setLimitePorRegra(0);
    // With the other files of its folder, so that a payment's commitment is looked up in EMPENHO;
    // alone when the folder cannot be read.
    QVector<QPair<QString, QByteArray>> arquivos;
    try {
        arquivos = arquivosTxtDaPasta(fi.absolutePath());
    } catch (const SigfisError &) {
        arquivos.clear();
    }
    const auto proprio = std::find_if(arquivos.begin(), arquivos.end(), [&](const QPair<QString, QByteArray> &a) {
        return a.first.compare(fi.fileName(), Qt::CaseInsensitive) == 0;
    });
    if (proprio != arquivos.end())
        proprio->second = bytes;
    else
        arquivos.append({fi.fileName(), bytes});
    QVector<Achado> doArquivo;
    for (const Achado &a : validador.validaConteudo(arquivos).achados)
        if (a.arquivo.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            doArquivo.append(a);
    r.distribui(doArquivo);
    return r;
}

void RegistrosDoArquivo::distribui(const QVector<Achado> &achados)
{
    for (const Achado &a : achados) {
        if (a.linha > 0)
            m_porLinha[a.linha].append(a);
        else
            m_doArquivo.append(a);
    }
}

QString RegistrosDoArquivo::nome() const
{
    return QFileInfo(m_caminho).fileName();
}

QString RegistrosDoArquivo::chave(int i) const
{
    return m_layout->chave.isEmpty() ? QString() : m_layout->chaveDaLinha(m_linhas.at(i));
}

int RegistrosDoArquivo::campoDoAchado(const Achado &a) const
{
    // A short line and a line end are about the record, as is a byte-order mark before the first.
    if (a.coluna <= 0 || a.regra == u"LIN-LARGURA" || a.regra == u"LIN-FIM" || a.referencia == u"BOM")
        return -1;
    return campoNaColuna(*m_layout, a.coluna);
}

bool RegistrosDoArquivo::temImpeditivo(int i) const
{
    const QVector<Achado> a = m_porLinha.value(i + 1);
    return std::any_of(a.begin(), a.end(), [](const Achado &x) { return x.nivel == Nivel::Impeditivo; });
}

QVector<int> RegistrosDoArquivo::comAchados() const
{
    QVector<int> r;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (temAchado(i))
            r.append(i);
    return r;
}

namespace {

// Digits only, without leading zeros ("0.001.234-5" → "12345"); empty when `s` holds anything but
// digits and the punctuation of numbers and documents.
QString digitosDaBusca(const QString &s)
{
    QString d;
    for (QChar c : s) {
        if (c.isDigit())
            d += c;
        else if (c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return QString();
    }
    qsizetype i = 0;
    while (i < d.size() - 1 && d[i] == u'0')
        ++i;
    return d.mid(i);
}

} // namespace

bool RegistrosDoArquivo::campoContem(const CampoDoRegistro &campo, const QString &procurado)
{
    const QString q = procurado.trimmed();
    if (q.isEmpty())
        return false;
    const QString bruto = campo.bruto.trimmed();
    if (bruto.compare(q, Qt::CaseInsensitive) == 0 || (!campo.lido.isEmpty() && campo.lido.compare(q, Qt::CaseInsensitive) == 0))
        return true;
    const QString n = digitosDaBusca(q);
    if (!n.isEmpty() && n == digitosDaBusca(bruto))
        return true;
    return campo.campo.tipo == TipoCampo::Texto && q.size() >= 3 && bruto.contains(q, Qt::CaseInsensitive);
}

QVector<int> RegistrosDoArquivo::procura(const QString &texto) const
{
    QVector<int> r;
    for (int i = 0; i < m_linhas.size(); ++i) {
        const QVector<CampoDoRegistro> cs = campos(i);
        if (std::any_of(cs.begin(), cs.end(), [&](const CampoDoRegistro &c) { return campoContem(c, texto); }))
            r.append(i);
    }
    return r;
}

QVector<int> RegistrosDoArquivo::porChave(const QString &valor) const
{
    if (m_layout->chave.isEmpty())
        return procura(valor);
    QVector<int> r;
    for (int i = 0; i < m_linhas.size(); ++i) {
        bool acha = chave(i).compare(valor.trimmed(), Qt::CaseInsensitive) == 0;
        const QVector<CampoDoRegistro> cs = campos(i);
        for (int n : m_layout->chave)
            acha = acha || campoContem(cs[n - 1], valor);
        if (acha)
            r.append(i);
    }
    return r;
}

QString RegistrosDoArquivo::texto(int i) const
{
    QStringList l;
    QString cab = u"Registro %1 de %2 (linha %1 de %3)"_s.arg(i + 1).arg(nome()).arg(m_linhas.size());
    if (!m_layout->chave.isEmpty())
        cab += u"   chave: "_s + chave(i);
    l << cab;
    const QVector<Achado> achs = achados(i);
    for (const Achado &a : achs)
        if (campoDoAchado(a) < 0)
            l << u"  >> "_s + textoDoAchado(a);
    l << u"  "_s + ALINHA_DIREITA(u"Nº"_s, 3) + u"  "_s + COMPLETA_DIREITA(34, u"Campo"_s) + u' '
             + COMPLETA_DIREITA(10, u"Posições"_s) + u' ' + COMPLETA_DIREITA(12, u"Tipo"_s) + u' '
             + COMPLETA_DIREITA(24, u"Valor lido"_s) + u" Conteúdo"_s;
    const QVector<CampoDoRegistro> cs = campos(i);
    for (int f = 0; f < cs.size(); ++f) {
        const CampoDoRegistro &c = cs[f];
        const QString valor = c.legivel() ? c.lido : u"(não lido)"_s;
        l << u"  "_s + ALINHA_DIREITA(QString::number(c.numero), 3) + u"  "_s + COMPLETA_DIREITA(34, c.campo.nome) + u' '
                 + COMPLETA_DIREITA(10, posicoesDoCampo(c.campo)) + u' ' + COMPLETA_DIREITA(12, nomeTipoCampo(c.campo.tipo))
                 + u' ' + valor.leftJustified(24) + u" ["_s + c.bruto + u']';
        for (const Achado &a : achs)
            if (campoDoAchado(a) == f)
                l << u"       >> "_s + textoDoAchado(a);
    }
    return l.join(u'\n');
}
