#include "run/run_archive.h"

#include "app/platform.h"
#include "app/settings.h"
#include "common/falha_arquivo.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "common/win1252.h"
#include "generation/file_list.h"
#include "generation/output_paths.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString kManifesto = QString::fromLatin1(kManifestoExecucao);

QJsonArray somasJson(const QVector<SomaCampo> &somas)
{
    QJsonArray a;
    for (const SomaCampo &s : somas)
        a.append(QJsonObject{{u"campo"_s, s.campo}, {u"centavos"_s, QString::number(s.centavos)}});
    return a;
}

QVector<SomaCampo> somasDe(const QJsonArray &a)
{
    QVector<SomaCampo> r;
    for (const QJsonValue &v : a)
        r.append({v[u"campo"_s].toString(), v[u"centavos"_s].toString().toLongLong()});
    return r;
}

QStringList lista(const QJsonValue &v)
{
    QStringList r;
    for (const QJsonValue &x : v.toArray())
        r << x.toString();
    return r;
}

QByteArray leBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw SigfisError(u"Não foi possível ler o arquivo: "_s + path + u" ("_s + erroDoSistema(f.errorString()) + u")"_s);
    return f.readAll();
}

QString descricaoErro(const ErroRegistrado &e)
{
    return (e.TIPO.isEmpty() ? u"(geral)"_s : e.TIPO) + u": "_s + e.ERRO + u" [chave "_s + e.ID + u"]"_s;
}

QString descricaoAchado(const Achado &a)
{
    QString onde = a.arquivo;
    if (a.linha > 0)
        onde += u" linha %1"_s.arg(a.linha);
    return u"["_s + a.regra + u"] "_s + onde + u": "_s + a.mensagem;
}

} // namespace

QString usuarioDoSistema()
{
    for (const char *var : {"USERNAME", "USER", "LOGNAME"}) {
        const QString u = qEnvironmentVariable(var);
        if (!u.isEmpty())
            return u;
    }
    return QDir::home().dirName();
}

QString sha256Hex(const QByteArray &dados)
{
    return QString::fromLatin1(QCryptographicHash::hash(dados, QCryptographicHash::Sha256).toHex());
}

QString Manifesto::competencia() const
{
    return exercicio + ZEROS_INTEIRO(mes, 2);
}

bool Manifesto::completa() const
{
    return resultado == u"Sucesso" || resultado == u"ComErros";
}

bool Manifesto::conjuntoPadrao() const
{
    ListaEscolha padrao;
    padrao.marcarDesmarcarTodos(true);
    for (int i = 0; i < padrao.itens().size(); ++i)
        if (padrao.marcado(i) && !arquivosEscolhidos.contains(padrao.itens()[i].toUpper()))
            return false;
    return true;
}

QJsonObject arquivoManifestoJson(const ArquivoManifesto &a)
{
    return QJsonObject{{u"nome"_s, a.nome}, {u"linhas"_s, a.linhas}, {u"bytes"_s, QString::number(a.bytes)},
                       {u"sha256"_s, a.sha256}, {u"somas"_s, somasJson(a.somas)}};
}

QJsonObject totaisJson(const TotaisControle &totais)
{
    QJsonArray emps;
    for (const TotalEmpenho &e : totais.empenhos)
        emps.append(QJsonObject{{u"empenho"_s, e.empenho}, {u"doMes"_s, e.doMes},
                                {u"empenhado"_s, QString::number(e.empenhado)}, {u"estornado"_s, QString::number(e.estornado)},
                                {u"liquidado"_s, QString::number(e.liquidado)}, {u"pago"_s, QString::number(e.pago)}});
    QJsonArray totArqs;
    for (const TotalArquivo &t : totais.arquivos)
        totArqs.append(QJsonObject{{u"arquivo"_s, t.arquivo}, {u"linhas"_s, t.linhas}, {u"somas"_s, somasJson(t.somas)}});
    return QJsonObject{{u"arquivos"_s, totArqs}, {u"empenhos"_s, emps}};
}

QJsonObject Manifesto::paraJson() const
{
    QJsonArray arqs;
    for (const ArquivoManifesto &a : arquivos)
        arqs.append(arquivoManifestoJson(a));
    QJsonArray errs;
    for (const ErroRegistrado &e : erros)
        errs.append(QJsonObject{{u"SEQ"_s, e.SEQ}, {u"STATUS"_s, e.STATUS}, {u"TIPO"_s, e.TIPO}, {u"ID"_s, e.ID},
                                {u"ERRO"_s, e.ERRO}, {u"SOLUCAO"_s, e.SOLUCAO}});
    QJsonArray achs;
    for (const Achado &a : achados)
        achs.append(QJsonObject{{u"regra"_s, a.regra}, {u"arquivo"_s, a.arquivo}, {u"linha"_s, a.linha},
                                {u"coluna"_s, a.coluna}, {u"nivel"_s, nomeNivel(a.nivel)},
                                {u"mensagem"_s, a.mensagem}, {u"referencia"_s, a.referencia}});
    return QJsonObject{
        {u"id"_s, id},
        {u"execucao"_s, execucao},
        {u"completa"_s, completa()},
        {u"conjuntoPadrao"_s, conjuntoPadrao()},
        {u"referencia"_s, referencia()},
        {u"motivoForcado"_s, motivoForcado},
        {u"entidade"_s, entidade},
        {u"unidadeGestora"_s, unidadeGestora},
        {u"exercicio"_s, exercicio},
        {u"mes"_s, mes},
        {u"competencia"_s, competencia()},
        {u"usuario"_s, usuario},
        {u"dataHora"_s, dataHora.toString(Qt::ISODateWithMs)},
        {u"pastaOrigem"_s, pastaOrigem},
        {u"resultado"_s, resultado},
        {u"parametros"_s, parametros},
        {u"arquivosEscolhidos"_s, QJsonArray::fromStringList(arquivosEscolhidos)},
        {u"arquivos"_s, arqs},
        {u"logErros"_s, errs},
        {u"achados"_s, achs},
        {u"totais"_s, totaisJson(totais)},
        {u"relatorio"_s, relatorio},
    };
}

QJsonObject Manifesto::paraJsonDaPasta() const
{
    QJsonObject o = paraJson();
    for (const QString &k : {u"logErros"_s, u"achados"_s, u"totais"_s})
        o.remove(k);
    o.insert(u"errosNoLog"_s, int(erros.size()));
    return o;
}

Manifesto Manifesto::deJson(const QJsonObject &o)
{
    Manifesto m;
    m.id = o[u"id"_s].toString();
    m.execucao = o[u"execucao"_s].toString();
    m.motivoForcado = o[u"motivoForcado"_s].toString();
    m.entidade = o[u"entidade"_s].toString();
    m.unidadeGestora = o[u"unidadeGestora"_s].toString();
    m.exercicio = o[u"exercicio"_s].toString();
    m.mes = o[u"mes"_s].toInt();
    m.usuario = o[u"usuario"_s].toString();
    m.dataHora = QDateTime::fromString(o[u"dataHora"_s].toString(), Qt::ISODateWithMs);
    m.pastaOrigem = o[u"pastaOrigem"_s].toString();
    m.resultado = o[u"resultado"_s].toString();
    m.parametros = o[u"parametros"_s].toObject();
    m.arquivosEscolhidos = lista(o[u"arquivosEscolhidos"_s]);
    m.relatorio = o[u"relatorio"_s].toString();
    for (const QJsonValue &v : o[u"arquivos"_s].toArray())
        m.arquivos.append({v[u"nome"_s].toString(), v[u"linhas"_s].toInt(), v[u"bytes"_s].toString().toLongLong(),
                           v[u"sha256"_s].toString(), somasDe(v[u"somas"_s].toArray())});
    for (const QJsonValue &v : o[u"logErros"_s].toArray()) {
        ErroRegistrado e;
        e.SEQ = v[u"SEQ"_s].toInt();
        e.STATUS = v[u"STATUS"_s].toString();
        e.TIPO = v[u"TIPO"_s].toString();
        e.ID = v[u"ID"_s].toString();
        e.ERRO = v[u"ERRO"_s].toString();
        e.SOLUCAO = v[u"SOLUCAO"_s].toString();
        m.erros.append(e);
    }
    for (const QJsonValue &v : o[u"achados"_s].toArray())
        m.achados.append({v[u"regra"_s].toString(), v[u"arquivo"_s].toString(), v[u"linha"_s].toInt(),
                          v[u"coluna"_s].toInt(),
                          v[u"nivel"_s].toString() == u"alerta" ? Nivel::Alerta : Nivel::Impeditivo,
                          v[u"mensagem"_s].toString(), v[u"referencia"_s].toString()});
    const QJsonObject tot = o[u"totais"_s].toObject();
    for (const QJsonValue &v : tot[u"arquivos"_s].toArray())
        m.totais.arquivos.append({v[u"arquivo"_s].toString(), v[u"linhas"_s].toInt(), somasDe(v[u"somas"_s].toArray())});
    for (const QJsonValue &v : tot[u"empenhos"_s].toArray()) {
        TotalEmpenho e;
        e.empenho = v[u"empenho"_s].toString();
        e.doMes = v[u"doMes"_s].toBool();
        e.empenhado = v[u"empenhado"_s].toString().toLongLong();
        e.estornado = v[u"estornado"_s].toString().toLongLong();
        e.liquidado = v[u"liquidado"_s].toString().toLongLong();
        e.pago = v[u"pago"_s].toString().toLongLong();
        m.totais.empenhos.append(e);
    }
    return m;
}

// ---- comparison ------------------------------------------------------------------------------

ComparacaoExecucoes comparaExecucoes(const Manifesto &anterior, const Manifesto &atual)
{
    ComparacaoExecucoes c;
    c.anterior = anterior.id;
    c.atual = atual.id;
    // One problem is the same in both runs when the log has the same file, key and text (as the
    // log itself compares them), or the validator the same rule, file, record and text.
    auto problemas = [](const Manifesto &m) {
        QVector<QPair<QString, QString>> r;
        for (const ErroRegistrado &e : m.erros)
            r.append({u"LOG|"_s + e.TIPO.toUpper() + u'|' + e.ID.toUpper() + u'|' + e.ERRO.toUpper(), descricaoErro(e)});
        for (const Achado &a : m.achados)
            r.append({u"VAL|"_s + a.chaveComparacao(), descricaoAchado(a)});
        return r;
    };
    const auto antes = problemas(anterior), agora = problemas(atual);
    QSet<QString> chavesAntes, chavesAgora;
    for (const auto &p : antes)
        chavesAntes.insert(p.first);
    for (const auto &p : agora)
        chavesAgora.insert(p.first);
    for (const auto &p : agora)
        (chavesAntes.contains(p.first) ? c.pendentes : c.novos) << p.second;
    for (const auto &p : antes)
        if (!chavesAgora.contains(p.first))
            c.corrigidos << p.second;

    QHash<QString, QString> hashesAntes;
    for (const ArquivoManifesto &a : anterior.arquivos)
        hashesAntes.insert(a.nome.toUpper(), a.sha256);
    QSet<QString> vistos;
    for (const ArquivoManifesto &a : atual.arquivos) {
        const QString k = a.nome.toUpper();
        vistos.insert(k);
        if (!hashesAntes.contains(k))
            c.incluidos << a.nome;
        else if (hashesAntes.value(k) != a.sha256)
            c.alterados << a.nome;
    }
    for (const ArquivoManifesto &a : anterior.arquivos)
        if (!vistos.contains(a.nome.toUpper()))
            c.excluidos << a.nome;
    return c;
}

QString ComparacaoExecucoes::texto() const
{
    QStringList l;
    l << u"Comparação com a execução anterior do mês (%1 → %2)"_s.arg(anterior, atual);
    auto secao = [&l](const QString &titulo, const QStringList &itens) {
        l << titulo + u" (%1)"_s.arg(itens.size());
        for (const QString &i : itens)
            l << u"  "_s + i;
    };
    secao(u"Erros novos"_s, novos);
    secao(u"Erros corrigidos"_s, corrigidos);
    secao(u"Erros ainda pendentes"_s, pendentes);
    secao(u"Arquivos alterados"_s, alterados);
    secao(u"Arquivos novos"_s, incluidos);
    secao(u"Arquivos que deixaram de ser gerados"_s, excluidos);
    return l.join(u'\n');
}

// ---- archive ---------------------------------------------------------------------------------

QString ArquivoDeExecucoes::raizPadrao()
{
    return raizDoHistorico();
}

QString ArquivoDeExecucoes::pastaDa(const Manifesto &m) const
{
    return m_raiz + u"ENT"_s + m.entidade + u'/' + m.competencia() + u'/' + m.id + u'/';
}

QString ArquivoDeExecucoes::arquiva(Manifesto &m, const QString &pasta, const QStringList &arquivos,
                                    const QString &arquivoLog) const
{
    // The id names one run in the whole archive (runs of several entities and months can start
    // within the same second).
    QSet<QString> usados;
    for (const Manifesto &x : execucoes())
        usados.insert(x.id);
    const QString base = m.dataHora.toString(u"yyyyMMdd-HHmmss"_s);
    m.id = base;
    for (int n = 2; usados.contains(m.id) || QFileInfo::exists(pastaDa(m)); ++n)
        m.id = base + u'-' + QString::number(n);
    const QString destino = pastaDa(m);
    if (!QDir().mkpath(destino))
        throw SigfisError(u"Não foi possível criar a pasta do histórico: "_s + destino);
    m.arquivos.clear();
    for (const QString &nome : arquivos) {
        const QByteArray bytes = leBytes(QDir(pasta).filePath(nome));
        QFile f(destino + nome);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw SigfisError(u"Não foi possível gravar no histórico: "_s + destino + nome);
        ArquivoManifesto a;
        a.nome = nome;
        a.bytes = bytes.size();
        a.linhas = int(bytes.count('\n'));
        a.sha256 = sha256Hex(bytes);
        for (const TotalArquivo &t : m.totais.arquivos)
            if (t.arquivo.compare(nome, Qt::CaseInsensitive) == 0)
                a.somas = t.somas;
        m.arquivos.append(a);
    }
    if (!arquivoLog.isEmpty() && QFileInfo::exists(arquivoLog))
        QFile::copy(arquivoLog, destino + QFileInfo(arquivoLog).fileName());
    regravaManifesto(m);
    return destino;
}

void ArquivoDeExecucoes::regravaManifesto(const Manifesto &m) const
{
    QSaveFile f(pastaDa(m) + kManifesto);
    if (!f.open(QIODevice::WriteOnly))
        throw SigfisError(u"Não foi possível gravar o manifesto: "_s + f.fileName());
    f.write(QJsonDocument(m.paraJson()).toJson(QJsonDocument::Indented));
    if (!f.commit())
        throw SigfisError(u"Não foi possível gravar o manifesto: "_s + f.fileName());
}

QVector<Manifesto> ArquivoDeExecucoes::execucoes(const QString &entidade, int mes) const
{
    QVector<Manifesto> r;
    if (!QFileInfo(m_raiz).isDir())
        return r;
    QDirIterator it(m_raiz, {kManifesto}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
        if (!doc.isObject())
            continue;  // listed apart by danificados()
        Manifesto m = Manifesto::deJson(doc.object());
        if ((!entidade.isEmpty() && m.entidade != entidade) || (mes > 0 && m.mes != mes))
            continue;
        r.append(m);
    }
    std::sort(r.begin(), r.end(), [](const Manifesto &a, const Manifesto &b) {
        return a.dataHora != b.dataHora ? a.dataHora < b.dataHora : a.id < b.id;
    });
    return r;
}

QStringList ArquivoDeExecucoes::danificados() const
{
    QStringList r;
    if (!QFileInfo(m_raiz).isDir())
        return r;
    QDirIterator it(m_raiz, {kManifesto}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        QJsonParseError erro{};
        if (!f.open(QIODevice::ReadOnly) || !QJsonDocument::fromJson(f.readAll(), &erro).isObject())
            r << f.fileName();
    }
    r.sort();
    return r;
}

std::optional<Manifesto> ArquivoDeExecucoes::busca(const QString &id) const
{
    for (const Manifesto &m : execucoes())
        if (m.id == id)
            return m;
    return std::nullopt;
}

std::optional<Manifesto> ArquivoDeExecucoes::anterior(const Manifesto &m) const
{
    std::optional<Manifesto> r;
    if (!m.referencia())
        return r;
    for (const Manifesto &x : execucoes(m.entidade, m.mes)) {
        if (x.id == m.id || x.exercicio != m.exercicio || !x.referencia())
            continue;
        if (x.dataHora < m.dataHora || (x.dataHora == m.dataHora && x.id < m.id))
            r = x;
    }
    return r;
}

HistoricoVinculos ArquivoDeExecucoes::historico(const QString &unidadeGestora, const QString &competencia) const
{
    HistoricoVinculos h;
    const QString ano = competencia.left(4);
    const int mes = competencia.mid(4, 2).toInt();
    // The latest reference run of each earlier month of the same unit and exercise: a partial or
    // failed run tells nothing about what the month sent.
    QMap<int, Manifesto> porMes;
    for (const Manifesto &m : execucoes()) {
        if (m.exercicio != ano || m.mes >= mes || !m.referencia()
            || numeroNormalizado(m.unidadeGestora) != numeroNormalizado(unidadeGestora))
            continue;
        porMes[m.mes] = m;
    }
    QStringList meses, faltam;
    for (int mm = 1; mm < mes; ++mm)
        (porMes.contains(mm) ? meses : faltam) << ZEROS_INTEIRO(mm, 2);
    h.completo = faltam.isEmpty();
    QStringList partes;
    if (!meses.isEmpty())
        partes << u"meses arquivados: "_s + meses.join(u", "_s);
    if (!faltam.isEmpty() && mes > 1)
        partes << u"sem geração completa arquivada: "_s + faltam.join(u", "_s);
    h.descricao = partes.join(u"; "_s);
    for (const Manifesto &m : porMes) {
        for (const ArquivoManifesto &a : m.arquivos) {
            const LayoutArquivo *lay = layoutDoArquivo(a.nome);
            if (!lay)
                continue;
            QSet<QString> *destino = lay->arquivo == u"EMPENHO.TXT" ? &h.empenhos
                                     : (lay->arquivo == u"LICITACA.TXT" || lay->arquivo == u"DISPENSA.TXT") ? &h.licitacoes
                                                                                                            : nullptr;
            const Papel papel = destino == &h.empenhos ? Papel::Empenho : Papel::Licitacao;
            const int f = destino ? lay->campo(papel) : -1;
            if (f < 0)
                continue;
            QFile arq(pastaDa(m) + a.nome);
            if (!arq.open(QIODevice::ReadOnly))
                continue;
            for (QByteArray l : arq.readAll().split('\n')) {
                if (l.endsWith('\r'))
                    l.chop(1);
                const QString linha = win1252::decode(l);
                if (linha.size() == lay->largura)
                    destino->insert(lay->valor(linha, f).trimmed());
            }
        }
    }
    return h;
}
