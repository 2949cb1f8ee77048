// Why a file operation failed, told in Portuguese only: the system's English text (the C library's
// strerror, Qt's own texts) never reaches the user.
#include "common/falha_arquivo.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString sistema(int numero)
{
    return QString::fromLocal8Bit(std::strerror(numero));
}

} // namespace

TEST(FalhaArquivo, ErroDoSistemaEmPortugues)
{
    const QList<QPair<QString, QString>> casos = {
        {sistema(ENOENT), u"o arquivo ou a pasta não existe"_s},
        {sistema(EACCES), u"permissão negada"_s},
        {sistema(ENOSPC), u"não há espaço livre no disco"_s},
        {sistema(EISDIR), u"é uma pasta, não um arquivo"_s},
        {sistema(EROFS), u"o disco é somente leitura"_s},
        {u"No file name specified"_s, u"nenhum nome de arquivo foi informado"_s},
        {u"Something else entirely"_s, u"erro do sistema"_s},
        {QString(), u"erro do sistema"_s},
    };
    for (const auto &[ingles, portugues] : casos)
        EXPECT_EQ(erroDoSistema(ingles), portugues) << ingles.toStdString();
}

TEST(FalhaArquivo, MotivoSemTextoEmIngles)
{
    QTemporaryDir tmp;
    const QString pasta = tmp.path() + u'/';
    const QString sumida = pasta + u"sumiu/"_s;
    struct Caso {
        QString arquivo;
        QString erro;
        QString motivo;
    };
    const QList<Caso> casos = {
        {sumida + u"Orgao.txt"_s, sistema(ENOENT),
         u"a pasta "_s + QDir::toNativeSeparators(tmp.path() + u"/sumiu"_s) + u" não existe mais (foi removida ou desconectada)"_s},
        {pasta + u"Orgao.txt"_s, sistema(ENOSPC), u"o disco está cheio (não há espaço livre na pasta)"_s},
        {pasta + u"Orgao.txt"_s, sistema(EACCES), u"o usuário não tem permissão de gravação na pasta"_s},
        {pasta + u"Orgao.txt"_s, sistema(EISDIR), u"é uma pasta, não um arquivo"_s},
        {pasta + u"Orgao.txt"_s, QString(), u"erro do sistema"_s},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(motivoFalhaArquivo(c.arquivo, c.erro), c.motivo) << c.erro.toStdString();
}
