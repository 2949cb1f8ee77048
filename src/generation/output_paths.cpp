#include "generation/output_paths.h"

#include "app/database.h"
#include "app/platform.h"
#include "app/settings.h"
#include "common/ini_file.h"
#include "common/sigfis_error.h"
#include "generation/file_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

constexpr Qt::CaseSensitivity kCaixa =
#ifdef Q_OS_WIN
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

// The path as the system resolves it: links followed when it exists, else absolute and clean.
QString resolvido(const QString &caminho)
{
    const QFileInfo fi(caminho);
    const QString c = fi.canonicalFilePath();
    if (!c.isEmpty())
        return c;
    // A file not created yet: its folder may be a link.
    const QString pasta = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (!pasta.isEmpty())
        return QDir(pasta).filePath(fi.fileName());
    return QDir::cleanPath(fi.absoluteFilePath());
}

bool dentroDe(const QString &caminho, const QString &pasta)
{
    if (pasta.isEmpty())
        return false;
    const QString p = resolvido(pasta);
    return caminho.compare(p, kCaixa) == 0 || caminho.startsWith(p + u'/', kCaixa);
}

// The exercise database as this workstation opens it, when it is a local file (a server path
// "host:/x.fdb" names no file here).
QStringList bancosDoExercicio()
{
    QStringList r;
    try {
        const QString ano = IniFile::value(arquivoQormIni(), u"QORM"_s, u"ANO"_s).trimmed();
        r << CAMINHO(u"D"_s) + u"QORM"_s + ano + u".FDB"_s;
        const QString b = Tdm::dadosConexao().database;
        const qsizetype doisPontos = b.indexOf(u':');
        if (doisPontos < 0 || doisPontos == 1)  // no host, or a drive letter
            r << b;
    } catch (const SigfisError &) {
        // Settings that name no exercise leave only the other rules.
    }
    return r;
}

// Extensions of the files of a Firebird database: the database, its backup and nbackup delta, the
// shadow.
bool extensaoDeBanco(const QString &nome)
{
    static const QStringList exts = {u"FDB"_s, u"GDB"_s, u"FBK"_s, u"GBK"_s, u"DELTA"_s, u"SHD"_s, u"NBK"_s};
    return exts.contains(QFileInfo(nome).suffix(), Qt::CaseInsensitive);
}

QString tipoLegivel(TipoSaida t)
{
    switch (t) {
    case TipoSaida::Tribunal: return u"arquivo do SIGFIS"_s;
    case TipoSaida::LogSql: return u"log de SQL"_s;
    case TipoSaida::Pdf: return u"PDF"_s;
    case TipoSaida::Pacote: return u"pacote zip"_s;
    case TipoSaida::Manifesto: return u"manifesto da geração"_s;
    }
    return {};
}

// The kind an existing file shows by its first bytes and name; an empty file shows none.
bool mesmoTipo(const QString &arquivo, TipoSaida tipo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray inicio = f.read(64);
    if (inicio.trimmed().isEmpty())
        return true;
    const QString nome = QFileInfo(arquivo).fileName();
    switch (tipo) {
    case TipoSaida::Tribunal: return nome.endsWith(u".txt"_s, Qt::CaseInsensitive);
    case TipoSaida::LogSql: return inicio.trimmed().startsWith("--############");
    case TipoSaida::Pdf: return inicio.startsWith("%PDF");
    case TipoSaida::Pacote: return inicio.startsWith("PK");
    case TipoSaida::Manifesto: return inicio.trimmed().startsWith('{');
    }
    return false;
}

} // namespace

QString pastaNormalizada(const QString &pasta)
{
    if (pasta.trimmed().isEmpty())
        return {};
    QString d = QDir::toNativeSeparators(QDir::cleanPath(QDir(pasta).absolutePath()));
    if (!d.endsWith(QDir::separator()))
        d += QDir::separator();
    return d;
}

QString raizDoHistorico()
{
    return CAMINHO(u"D"_s) + u"HISTORICO_SIGFIS"_s + platform::separator();
}

QString motivoSaidaRecusada(const QString &arquivo, TipoSaida tipo, bool substituir)
{
    const QString nome = QDir::toNativeSeparators(arquivo);
    auto recusa = [&](const QString &porque) { return u"Não é possível gravar "_s + nome + u": "_s + porque; };
    if (arquivo.trimmed().isEmpty())
        return u"Informe o nome do arquivo a gravar."_s;
    const QFileInfo fi(arquivo);
    if (fi.isDir())
        return recusa(u"é uma pasta."_s);
    const QString alvo = resolvido(arquivo);
    for (const QString &banco : bancosDoExercicio()) {
        const QString b = resolvido(banco);
        if (alvo.compare(b, kCaixa) == 0)
            return recusa(u"é a base de dados do exercício."_s);
        // Lock, journal and delta files are named after the database in its folder.
        if (alvo.startsWith(b + u'.', kCaixa) || alvo.startsWith(b + u'-', kCaixa))
            return recusa(u"é um arquivo de controle da base de dados do exercício."_s);
    }
    if (dentroDe(alvo, qEnvironmentVariable("FIREBIRD_LOCK")))
        return recusa(u"fica na pasta de travas do Firebird."_s);
    if (extensaoDeBanco(arquivo))
        return recusa(u"é um arquivo de base de dados Firebird."_s);
    try {
        if (dentroDe(alvo, raizDoHistorico()))
            return recusa(u"fica no histórico das gerações, que só a própria geração grava."_s);
    } catch (const SigfisError &) {
    }
    // A log, PDF or package named as a court file would be taken for one (validated, packed, sent).
    if (tipo != TipoSaida::Tribunal && !DESCRICAO_ARQUIVO(fi.fileName()).isEmpty())
        return recusa(u"tem o nome de um arquivo do SIGFIS."_s);
    if (tipo != TipoSaida::Manifesto && fi.fileName().compare(u"MANIFESTO.JSON"_s, Qt::CaseInsensitive) == 0)
        return recusa(u"tem o nome do manifesto da geração."_s);
    if (!fi.exists())
        return {};
    if (!mesmoTipo(arquivo, tipo))
        return recusa(u"o arquivo já existe e não é um "_s + tipoLegivel(tipo) + u"; escolha outro nome."_s);
    if ((tipo == TipoSaida::Pdf || tipo == TipoSaida::Pacote) && !substituir)
        return recusa(u"o arquivo já existe. Para substituí-lo, use --substituir; ou escolha outro nome."_s);
    return {};
}

QString motivoPastaRecusada(const QString &pasta)
{
    const QString alvo = resolvido(pasta);
    try {
        if (dentroDe(alvo, raizDoHistorico()))
            return u"A pasta "_s + QDir::toNativeSeparators(pasta)
                   + u" fica no histórico das gerações, que só a própria geração grava. Escolha outra pasta."_s;
    } catch (const SigfisError &) {
    }
    if (dentroDe(alvo, qEnvironmentVariable("FIREBIRD_LOCK")))
        return u"A pasta "_s + QDir::toNativeSeparators(pasta) + u" é a pasta de travas do Firebird. Escolha outra pasta."_s;
    return {};
}

QString nomeLivre(const QString &arquivo)
{
    if (!QFileInfo::exists(arquivo))
        return arquivo;
    const QFileInfo fi(arquivo);
    const QString base = fi.completeBaseName(), ext = fi.suffix();
    for (int n = 2;; ++n) {
        const QString c = fi.dir().filePath(base + u" ("_s + QString::number(n) + u')' + (ext.isEmpty() ? QString() : u'.' + ext));
        if (!QFileInfo::exists(c))
            return c;
    }
}
