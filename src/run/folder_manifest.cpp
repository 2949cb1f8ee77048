#include "run/folder_manifest.h"

#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "generation/file_list.h"
#include "generation/output_paths.h"
#include "validation/layouts.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

QString caminhoDoManifesto(const QString &pasta)
{
    return QDir(pasta).filePath(QString::fromLatin1(kManifestoExecucao));
}

bool arquivoDoTribunal(const QString &nome)
{
    return nome.endsWith(u".txt"_s, Qt::CaseInsensitive)
           && (layoutDoArquivo(nome) || !DESCRICAO_ARQUIVO(nome).isEmpty());
}

QString lista(const QStringList &nomes)
{
    return nomes.join(u", "_s);
}

} // namespace

std::optional<Manifesto> leManifestoDaPasta(const QString &pasta, QString *defeito)
{
    QFile f(caminhoDoManifesto(pasta));
    if (!f.exists())
        return std::nullopt;
    QJsonParseError erro{};
    const QJsonDocument doc = f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll(), &erro) : QJsonDocument();
    if (!doc.isObject()) {
        if (defeito)
            *defeito = u"O manifesto da pasta ("_s + QDir::toNativeSeparators(f.fileName())
                       + u") está danificado e não pôde ser lido."_s;
        return std::nullopt;
    }
    return Manifesto::deJson(doc.object());
}

void gravaManifestoDaPasta(const QString &pasta, const Manifesto &m)
{
    const QString arquivo = caminhoDoManifesto(pasta);
    if (const QString motivo = motivoSaidaRecusada(arquivo, TipoSaida::Manifesto); !motivo.isEmpty())
        throw SigfisError(motivo);
    QSaveFile f(arquivo);
    const QByteArray bytes = QJsonDocument(m.paraJsonDaPasta()).toJson(QJsonDocument::Indented);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw SigfisError(u"Não foi possível gravar o manifesto da geração: "_s + QDir::toNativeSeparators(arquivo)
                          + u" ("_s + f.errorString() + u")"_s);
}

QVector<ArquivoManifesto> descreveArquivos(const QString &pasta, const QStringList &nomes)
{
    QVector<ArquivoManifesto> r;
    for (const QString &nome : nomes) {
        QFile f(QDir(pasta).filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = f.readAll();
        ArquivoManifesto a;
        a.nome = nome;
        a.bytes = bytes.size();
        a.linhas = int(bytes.count('\n'));
        a.sha256 = sha256Hex(bytes);
        r.append(a);
    }
    return r;
}

QString competenciaInformada(const QString &texto, const QString &exercicio)
{
    const QString t = texto.trimmed();
    static const QRegularExpression soMes(u"^[0-9]{1,2}$"_s), mesAno(u"^([0-9]{1,2})/([0-9]{4})$"_s),
        anoMes(u"^([0-9]{4})([0-9]{2})$"_s);
    int mes = 0;
    QString ano;
    if (soMes.match(t).hasMatch()) {
        mes = t.toInt();
        ano = exercicio.trimmed();
    } else if (const auto m = mesAno.match(t); m.hasMatch()) {
        mes = m.captured(1).toInt();
        ano = m.captured(2);
    } else if (const auto m2 = anoMes.match(t); m2.hasMatch()) {
        mes = m2.captured(2).toInt();
        ano = m2.captured(1);
    }
    static const QRegularExpression quatroDigitos(u"^[0-9]{4}$"_s);
    if (mes < 1 || mes > 12 || !quatroDigitos.match(ano).hasMatch())
        return {};
    return ano + ZEROS_INTEIRO(mes, 2);
}

QString IdentidadePasta::descricao() const
{
    QString origemTexto;
    switch (origem) {
    case Origem::Manifesto: origemTexto = u"do manifesto da geração "_s + (manifesto ? manifesto->execucao : QString()); break;
    case Origem::Informada: origemTexto = u"informadas na linha de comando"_s; break;
    case Origem::Inferida: origemTexto = u"inferidas dos registros: a pasta não tem manifesto de geração"_s; break;
    case Origem::Desconhecida: origemTexto = u"desconhecidas"_s; break;
    }
    return u"Unidade gestora: "_s + (unidadeGestora.isEmpty() ? u"?"_s : unidadeGestora) + u"   Competência: "_s
           + (competencia.isEmpty() ? u"?"_s : competenciaLegivel(competencia)) + u" ("_s + origemTexto + u")"_s;
}

IdentidadePasta identificaPasta(const QString &pasta, const QString &competencia, const QString &unidade,
                                const QString &inferidaCompetencia, const QString &inferidaUnidade)
{
    IdentidadePasta id;
    QString defeito;
    id.manifesto = leManifestoDaPasta(pasta, &defeito);
    if (!defeito.isEmpty())
        id.problemas << defeito;
    if (id.manifesto) {
        const Manifesto &m = *id.manifesto;
        id.unidadeGestora = m.unidadeGestora.trimmed();
        id.competencia = m.competencia();
        id.origem = IdentidadePasta::Origem::Manifesto;
        const QString geracao = u"A geração "_s + m.execucao + u" que gravou esta pasta"_s;
        if (m.resultado == u"EmAndamento")
            id.problemas << geracao + u" não terminou (foi interrompida ou ainda está em curso): o conjunto de arquivos está incompleto."_s;
        else if (m.resultado == u"Cancelada")
            id.problemas << geracao + u" foi cancelada: o conjunto de arquivos está incompleto."_s;
        else if (m.resultado == u"Falhou")
            id.problemas << geracao + u" falhou: o conjunto de arquivos está incompleto."_s;
        else if (!m.conjuntoPadrao())
            id.problemas << geracao + u" gerou só parte dos arquivos do mês ("_s + lista(m.arquivosEscolhidos) + u")."_s;

        QHash<QString, QString> hashes;
        for (const ArquivoManifesto &a : m.arquivos)
            hashes.insert(a.nome.toUpper(), a.sha256);
        QStringList estranhos, alterados, presentes;
        const QStringList naPasta = QDir(pasta).entryList(QDir::Files, QDir::Name);
        QStringList doTribunal;
        for (const QString &nome : naPasta)
            if (arquivoDoTribunal(nome))
                doTribunal << nome;
        for (const ArquivoManifesto &a : descreveArquivos(pasta, doTribunal)) {
            presentes << a.nome.toUpper();
            if (!hashes.contains(a.nome.toUpper()))
                estranhos << a.nome;
            else if (hashes.value(a.nome.toUpper()) != a.sha256)
                alterados << a.nome;
        }
        QStringList ausentes;
        for (const ArquivoManifesto &a : m.arquivos)
            if (!presentes.contains(a.nome.toUpper()))
                ausentes << a.nome;
        if (!estranhos.isEmpty())
            id.problemas << u"Arquivos que a geração "_s + m.execucao
                                + u" não gravou (de outra geração ou de outro programa): "_s + lista(estranhos) + u'.';
        if (!alterados.isEmpty())
            id.problemas << u"Arquivos alterados depois da geração "_s + m.execucao + u": "_s + lista(alterados) + u'.';
        if (!ausentes.isEmpty())
            id.problemas << u"Arquivos da geração "_s + m.execucao + u" que não estão na pasta: "_s + lista(ausentes) + u'.';
    }
    if (!competencia.isEmpty() || !unidade.isEmpty()) {
        if (id.manifesto && !competencia.isEmpty() && competencia != id.competencia)
            id.problemas << u"O manifesto da pasta indica a competência "_s + competenciaLegivel(id.competencia)
                                + u", mas foi informada "_s + competenciaLegivel(competencia) + u'.';
        if (id.manifesto && !unidade.isEmpty() && unidade.toInt() != id.unidadeGestora.toInt())
            id.problemas << u"O manifesto da pasta indica a unidade gestora "_s + id.unidadeGestora
                                + u", mas foi informada "_s + unidade + u'.';
        if (!competencia.isEmpty())
            id.competencia = competencia;
        if (!unidade.isEmpty())
            id.unidadeGestora = unidade;
        if (id.competencia.isEmpty())
            id.competencia = inferidaCompetencia;
        if (id.unidadeGestora.isEmpty())
            id.unidadeGestora = inferidaUnidade;
        id.origem = IdentidadePasta::Origem::Informada;
    } else if (!id.manifesto) {
        id.competencia = inferidaCompetencia;
        id.unidadeGestora = inferidaUnidade;
        id.origem = (id.competencia.isEmpty() && id.unidadeGestora.isEmpty()) ? IdentidadePasta::Origem::Desconhecida
                                                                               : IdentidadePasta::Origem::Inferida;
        id.avisos << u"A pasta não tem o manifesto de uma geração deste programa: a competência e a unidade gestora "
                     "foram inferidas dos registros. Confira-as, ou informe-as com --mes e --unidade."_s;
    }
    return id;
}
