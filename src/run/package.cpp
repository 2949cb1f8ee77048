#include "run/package.h"

#include "common/falha_arquivo.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "generation/file_list.h"
#include "generation/output_paths.h"
#include "validation/control_totals.h"
#include "run/run_archive.h"
#include "validation/zip_writer.h"

#include <QBuffer>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// "20,00 MB"; below one megabyte in kilobytes, "1,1 KB".
QString tamanhoLegivel(qint64 bytes)
{
    if (bytes < 1048576)
        return QString::number(double(bytes) / 1024.0, 'f', 1).replace(u'.', u',') + u" KB"_s;
    return QString::number(double(bytes) / 1048576.0, 'f', 2).replace(u'.', u',') + u" MB"_s;
}

} // namespace

QString nomeDoPacote(const QString &unidadeGestora, const QString &competencia)
{
    return u"SIGFIS_"_s + ZEROS_ESQUERDA(unidadeGestora, 4) + u'_' + competencia + u".zip"_s;
}

ResultadoPacote criaPacote(const QString &pasta, const OpcoesPacote &opcoes, const Validador &validador)
{
    ResultadoPacote r;
    // Records are checked against the unit and month the folder is known to be for, when known.
    const IdentidadePasta conhecida = identificaPasta(pasta, opcoes.competencia, opcoes.unidade, QString(), QString());
    Validador v = validador;
    v.setReferencia(conhecida.unidadeGestora, conhecida.competencia);
    r.validacao = v.validaPasta(pasta);
    if (!r.validacao.falha.isEmpty()) {
        r.mensagem = u"Pacote não gerado: "_s + r.validacao.falha;
        return r;
    }
    r.identidade = identificaPasta(pasta, opcoes.competencia, opcoes.unidade, r.validacao.competencia,
                                   r.validacao.unidadeGestora);
    const IdentidadePasta &id = r.identidade;
    // The package's name is the month's identity: told by the run that wrote the folder or by the
    // user, never guessed from the records.
    if (id.origem != IdentidadePasta::Origem::Manifesto && id.origem != IdentidadePasta::Origem::Informada) {
        r.mensagem = u"Pacote não gerado: a pasta não tem o manifesto de uma geração deste programa. Informe a "
                     "competência e a unidade gestora do pacote (--mes e --unidade)."_s;
        return r;
    }
    if (id.unidadeGestora.isEmpty() || id.competencia.isEmpty()) {
        r.mensagem = u"Pacote não gerado: falta a unidade gestora ou a competência que dão nome ao pacote (--mes e --unidade)."_s;
        return r;
    }
    r.validacao.unidadeGestora = id.unidadeGestora;
    r.validacao.competencia = id.competencia;
    const bool forcado = !opcoes.motivoForcado.trimmed().isEmpty();
    QStringList recusas = id.problemas;
    if (r.validacao.impeditivos() > 0)
        recusas << u"a validação encontrou %1 erro(s) impeditivo(s) nos arquivos de %2"_s.arg(r.validacao.impeditivos()).arg(pasta);
    if (!recusas.isEmpty() && !forcado) {
        r.codigoSaida = 1;
        if (id.problemas.isEmpty())
            r.mensagem = u"Pacote não gerado: a validação encontrou %1 erro(s) impeditivo(s) nos arquivos de %2. "
                         "Corrija-os e gere os arquivos novamente antes de enviar."_s
                             .arg(r.validacao.impeditivos())
                             .arg(pasta);
        else
            r.mensagem = u"Pacote não gerado: a pasta não é o conjunto completo de uma geração do mês.\n  "_s
                         + recusas.join(u"\n  "_s)
                         + u"\nGere o mês novamente; ou, se conferiu e aceita enviá-la assim, use --forcar \"motivo\"."_s;
        return r;
    }

    QVector<QPair<QString, QByteArray>> arquivos;
    try {
        // Only the court's files go into the package: a .txt the court does not know stays out.
        for (const auto &a : arquivosTxtDaPasta(pasta))
            if (layoutDoArquivo(a.first) || !DESCRICAO_ARQUIVO(a.first).isEmpty())
                arquivos.append(a);
    } catch (const SigfisError &e) {
        r.mensagem = u"Pacote não gerado: "_s + e.message();
        return r;
    }
    const TotaisControle totais = calculaTotais(arquivos);
    const QDateTime agora = QDateTime::currentDateTime();
    const QString nome = nomeDoPacote(id.unidadeGestora, id.competencia);

    QJsonArray lista;
    for (const auto &[arq, bytes] : arquivos) {
        ArquivoManifesto am;
        am.nome = arq;
        am.bytes = bytes.size();
        am.linhas = int(bytes.count('\n'));
        am.sha256 = sha256Hex(bytes);
        for (const TotalArquivo &t : totais.arquivos)
            if (t.arquivo == arq)
                am.somas = t.somas;
        lista.append(arquivoManifestoJson(am));
        r.arquivos << arq;
    }
    QJsonObject manifesto{
        {u"pacote"_s, nome},
        {u"unidadeGestora"_s, ZEROS_ESQUERDA(id.unidadeGestora, 4)},
        {u"competencia"_s, id.competencia},
        {u"execucao"_s, id.manifesto ? id.manifesto->execucao : QString()},
        {u"identidade"_s, id.descricao()},
        {u"geradoEm"_s, agora.toString(Qt::ISODate)},
        {u"usuario"_s, usuarioDoSistema()},
        {u"validacao"_s, QJsonObject{{u"impeditivos"_s, r.validacao.impeditivos()}, {u"alertas"_s, r.validacao.alertas()}}},
        {u"arquivos"_s, lista},
        {u"totais"_s, totaisJson(totais)},
    };
    QString registroForcado;
    if (forcado) {
        registroForcado = opcoes.motivoForcado.trimmed() + u" (por "_s + usuarioDoSistema() + u" em "_s
                          + agora.toString(u"dd/MM/yyyy HH:mm:ss"_s) + u"; recusas aceitas: "_s
                          + (recusas.isEmpty() ? u"nenhuma"_s : recusas.join(u"; "_s)) + u")"_s;
        manifesto.insert(u"forcado"_s, QJsonObject{{u"motivo"_s, opcoes.motivoForcado.trimmed()},
                                                   {u"usuario"_s, usuarioDoSistema()},
                                                   {u"dataHora"_s, agora.toString(Qt::ISODate)},
                                                   {u"recusasAceitas"_s, QJsonArray::fromStringList(recusas)}});
    }

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ZipWriter zip(buffer);
    bool ok = true;
    for (const auto &[arq, bytes] : arquivos)
        ok = ok && zip.adiciona(arq, bytes, agora);
    ok = ok && zip.adiciona(QString::fromLatin1(kManifestoPacote), QJsonDocument(manifesto).toJson(), agora) && zip.fecha();
    if (!ok) {
        r.mensagem = u"Pacote não gerado: os arquivos excedem o tamanho que um arquivo zip comporta."_s;
        return r;
    }
    r.tamanho = buffer.size();
    const qint64 limite = qint64(std::llround(opcoes.limiteMb * 1048576.0));
    if (r.tamanho > limite) {
        r.codigoSaida = 1;
        r.mensagem = u"Pacote não gerado: o arquivo compactado teria %1 e o limite de envio é de %2."_s
                         .arg(tamanhoLegivel(r.tamanho), tamanhoLegivel(limite));
        return r;
    }
    const QString destino = opcoes.destino.isEmpty() ? pasta : opcoes.destino;
    r.arquivoZip = QDir(destino).filePath(nome);
    if (const QString motivo = motivoSaidaRecusada(r.arquivoZip, TipoSaida::Pacote, opcoes.substituir); !motivo.isEmpty()) {
        r.codigoSaida = 1;
        r.mensagem = u"Pacote não gerado: "_s + motivo;
        r.arquivoZip.clear();
        return r;
    }
    QSaveFile f(r.arquivoZip);
    if (!f.open(QIODevice::WriteOnly) || f.write(buffer.data()) != buffer.size() || !f.commit()) {
        r.mensagem = u"Pacote não gerado: não foi possível gravar "_s + r.arquivoZip + u": "_s + motivoFalhaArquivo(r.arquivoZip, f.errorString());
        r.arquivoZip.clear();
        return r;
    }
    r.codigoSaida = 0;
    r.mensagem = u"Pacote gerado: %1 (%2 arquivo(s), %3; limite de envio %4)."_s
                     .arg(r.arquivoZip)
                     .arg(arquivos.size())
                     .arg(tamanhoLegivel(r.tamanho), tamanhoLegivel(limite));
    if (forcado) {
        r.mensagem += u" Envio forçado: "_s + registroForcado + u'.';
        if (id.manifesto) {
            Manifesto m = *id.manifesto;
            m.motivoForcado = registroForcado;
            try {
                gravaManifestoDaPasta(pasta, m);
            } catch (const SigfisError &e) {
                r.mensagem += u" O motivo não foi registrado no manifesto da pasta: "_s + e.message();
            }
        }
    }
    return r;
}
