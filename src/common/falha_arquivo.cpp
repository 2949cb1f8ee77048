#include "common/falha_arquivo.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// The system's text for an error number, as Qt reports it after a failed file operation.
bool ehErro(const QString &texto, int numero)
{
    return texto.compare(QString::fromLocal8Bit(std::strerror(numero)), Qt::CaseInsensitive) == 0;
}

// The errors a file operation meets in practice, in the user's language.
struct ErroConhecido {
    int numero;
    const char *texto;
};
const ErroConhecido kErros[] = {
    {ENOENT, "o arquivo ou a pasta não existe"},
    {EACCES, "permissão negada"},
    {EPERM, "operação não permitida"},
    {ENOSPC, "não há espaço livre no disco"},
    {EROFS, "o disco é somente leitura"},
    {EIO, "erro de entrada e saída no disco"},
    {EISDIR, "é uma pasta, não um arquivo"},
    {ENOTDIR, "uma parte do caminho não é uma pasta"},
    {EEXIST, "o arquivo já existe"},
    {EBUSY, "o arquivo está em uso"},
    {ETXTBSY, "o arquivo está em uso"},
    {EMFILE, "arquivos abertos demais"},
    {ENFILE, "arquivos abertos demais no sistema"},
    {ENAMETOOLONG, "nome de arquivo longo demais"},
    {ELOOP, "ligações simbólicas em ciclo"},
    {EFBIG, "o arquivo passou do tamanho máximo"},
#ifdef EDQUOT
    {EDQUOT, "a cota de disco se esgotou"},
#endif
    {EINVAL, "nome ou operação inválida"},
    {ENXIO, "o dispositivo não existe"},
    {ENODEV, "o dispositivo não existe"},
};

} // namespace

QString erroDoSistema(const QString &erroSistema)
{
    const QString t = erroSistema.trimmed();
    for (const ErroConhecido &e : kErros)
        if (ehErro(t, e.numero))
            return QString::fromUtf8(e.texto);
    // Qt's own texts, where no system call was made.
    if (t.compare(u"No file name specified"_s, Qt::CaseInsensitive) == 0)
        return u"nenhum nome de arquivo foi informado"_s;
    return u"erro do sistema"_s;
}

QString motivoFalhaArquivo(const QString &caminho, const QString &erroSistema)
{
    const QString pasta = QFileInfo(caminho).absolutePath();
    QString motivo;
    if (!QFileInfo(pasta).isDir())
        motivo = u"a pasta "_s + QDir::toNativeSeparators(pasta) + u" não existe mais (foi removida ou desconectada)"_s;
    else if (ehErro(erroSistema, ENOSPC))
        motivo = u"o disco está cheio (não há espaço livre na pasta)"_s;
#ifdef EDQUOT
    else if (ehErro(erroSistema, EDQUOT))
        motivo = u"a cota de disco do usuário se esgotou"_s;
#endif
    else if (ehErro(erroSistema, EFBIG))
        motivo = u"o arquivo passou do tamanho máximo permitido"_s;
    else if (ehErro(erroSistema, EACCES) || ehErro(erroSistema, EPERM))
        motivo = u"o usuário não tem permissão de gravação na pasta"_s;
    else if (ehErro(erroSistema, EROFS))
        motivo = u"a pasta está em um disco protegido contra gravação (somente leitura)"_s;
    else if (ehErro(erroSistema, EIO))
        motivo = u"o disco falhou ao gravar (erro de entrada e saída)"_s;
    else if (ehErro(erroSistema, ENOENT))
        motivo = u"a pasta ou o arquivo não existe"_s;
    else if (!erroSistema.trimmed().isEmpty())
        motivo = erroDoSistema(erroSistema);
    else
        motivo = u"erro do sistema"_s;
    return motivo;
}

QString motivoPastaSemGravacao(const QString &pasta)
{
    QTemporaryFile teste(QDir(pasta).filePath(u".sigfis_teste_XXXXXX"_s));
    if (!teste.open())
        return motivoFalhaArquivo(teste.fileTemplate(), teste.errorString());
    // A folder may take the name of a new file and still refuse its bytes (a full disk).
    if (teste.write("\r\n", 2) != 2 || !teste.flush())
        return motivoFalhaArquivo(teste.fileName(), teste.errorString());
    return QString();
}
