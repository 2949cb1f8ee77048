#include "app/instalacao.h"

#include "app/platform.h"
#include "app/schema_builder.h"
#include "common/ini_file.h"
#include "common/sigfis_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace {

// The demo data is the exercise of 2013 (CADCLI.MEXER of the demo scripts).
const QString kAnoDemo = u"2013"_s;

QString comBarra(const QString &pasta)
{
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

// The suite's auxiliary-tables updater is a Windows program; the demo gets a stand-in that carries
// only its fixed file-version record (8.0.0.162, the least the main window accepts).
void criaSubstitutoKelto8(const QString &pasta)
{
    const QString arquivo = platform::fileNoCase(pasta, u"kelto8.exe"_s);
    if (QFileInfo::exists(arquivo))
        return;
    // Kept masked and unmasked at run time: as plain bytes, the record would lie in this program's
    // own file ahead of its real one, and VERSAO_EXE would read it.
    static volatile quint8 mascara = 0x5A;
    const quint8 mascarados[] = {0x17, 0x00, 0x5A, 0x5A, 0xE7, 0x5E, 0xB5, 0xA4, 0x5A, 0x5A, 0x5B, 0x5A,
                                 0x5A, 0x5A, 0x52, 0x5A, 0xF8, 0x5A, 0x5A, 0x5A};
    QByteArray registro;
    for (quint8 b : mascarados)
        registro.append(char(b ^ mascara));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(registro) != registro.size())
        throw SigfisError(u"Não foi possível gravar "_s + QDir::toNativeSeparators(arquivo) + u": "_s + f.errorString());
}

} // namespace

QString pastaInstalada(const QString &instalada, const QString &naFonte)
{
    if (QCoreApplication::instance()) {
        const QDir bin(QCoreApplication::applicationDirPath());
        const QString pasta = bin.absoluteFilePath(u"../share/sigfis/"_s + instalada);
        if (bin.dirName() == u"bin" && QFileInfo(pasta).isDir())
            return comBarra(QDir(pasta).absolutePath());
    }
    return comBarra(QDir(QStringLiteral(SIGFIS_SOURCE_DIR) + u'/' + naFonte).absolutePath());
}

QString pastaDoManual()
{
    return pastaInstalada(u"manual"_s, u"docs/manual"_s);
}

bool primeiraExecucao()
{
    const QString pasta = platform::programFolder();
    return QDir(pasta) == QDir(platform::pastaDoUsuario())
           && !QFileInfo::exists(platform::fileNoCase(pasta, u"QORM.INI"_s));
}

QString configuracaoLocal(const QString &arquivoFdb, ConfiguracaoInicial *c)
{
    const QFileInfo fdb(arquivoFdb);
    static const QRegularExpression nome(u"^QORM([0-9]{4})\\.FDB$"_s, QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = nome.match(fdb.fileName());
    if (!m.hasMatch())
        return u"O arquivo do exercício deve se chamar QORM seguido do ano e .FDB (por exemplo QORM2013.FDB)."_s;
    const QString ano = m.captured(1);
    const QDir pastaAno = fdb.absoluteDir();
    if (pastaAno.dirName().compare(u"ARQ"_s + ano, Qt::CaseInsensitive) != 0)
        return u"O arquivo "_s + fdb.fileName() + u" deve estar em uma pasta ARQ"_s + ano
               + u" (por exemplo .../QORM_8/DADOS/ARQ"_s + ano + u'/' + fdb.fileName() + u")."_s;
    if (!fdb.isFile())
        return u"O arquivo "_s + QDir::toNativeSeparators(fdb.absoluteFilePath()) + u" não existe."_s;
    QDir acima = pastaAno;
    acima.cdUp();
    *c = ConfiguracaoInicial();
    c->Ano = ano;
    c->Caminho_Base_Dados = QDir::toNativeSeparators(comBarra(acima.absolutePath()));
    return QString();
}

QString confereConfiguracao(const ConfiguracaoInicial &c)
{
    static const QRegularExpression quatroDigitos(u"^[0-9]{4}$"_s);
    if (!quatroDigitos.match(c.Ano.trimmed()).hasMatch())
        return u"Informe o ano do exercício com quatro dígitos."_s;
    if (c.Caminho_Base_Dados.trimmed().isEmpty())
        return u"Informe a pasta das bases de dados."_s;
    if (!c.Servidor.trimmed().isEmpty() && c.Diretorio_Servidor.trimmed().isEmpty())
        return u"Informe a pasta do servidor como esta estação a alcança (Diretorio_Servidor)."_s;
    return QString();
}

void gravaQormIni(const QString &pasta, const ConfiguracaoInicial &c)
{
    QDir().mkpath(pasta);
    IniFile ini(platform::fileNoCase(comBarra(pasta), u"QORM.INI"_s));
    ini.write(u"QORM"_s, u"Ano"_s, c.Ano.trimmed());
    ini.write(u"QORM"_s, u"Servidor"_s, c.Servidor.trimmed());
    if (!c.Servidor.trimmed().isEmpty()) {
        ini.write(u"QORM"_s, u"SO_Servidor"_s, c.SO_Servidor.trimmed());
        ini.write(u"QORM"_s, u"Diretorio_Servidor"_s, c.Diretorio_Servidor.trimmed());
    }
    ini.write(u"QORM"_s, u"Caminho_Base_Dados"_s, c.Caminho_Base_Dados.trimmed());
    ini.write(u"QORM"_s, u"TERMINAL_SERVICES"_s, u"N"_s);
    if (!ini.save())
        throw SigfisError(u"Não foi possível gravar o arquivo de configuração "_s
                          + QDir::toNativeSeparators(ini.path()) + u'.');
}

ExercicioDemo criaExercicioDemo()
{
    const QString dados = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    ExercicioDemo demo;
    demo.pasta = QDir(dados + u"/sigfis/demo/QORM_8"_s).absolutePath() + u'/';
    const QString pastaAno = demo.pasta + u"DADOS/ARQ"_s + kAnoDemo + u'/';
    demo.banco = pastaAno + u"QORM"_s + kAnoDemo + u".FDB"_s;
    if (QFileInfo::exists(demo.banco))
        throw SigfisError(u"O exercício de demonstração já existe em "_s + QDir::toNativeSeparators(demo.pasta)
                          + u". Para criá-lo de novo, apague essa pasta."_s);
    const QString tabdef = demo.pasta + u"TABDEF/"_s;
    if (!QDir().mkpath(pastaAno) || !QDir().mkpath(tabdef))
        throw SigfisError(u"Não é possível criar o diretório: "_s + QDir::toNativeSeparators(pastaAno));
    criaBancoDeDados(demo.banco, scriptsDemo());

    const QDir origem(pastaDb() + u"tabdef"_s);
    const QStringList tabelas = origem.entryList({u"*.XML"_s}, QDir::Files, QDir::Name);
    if (tabelas.isEmpty())
        throw SigfisError(u"As tabelas do TCE (TABDEF) não foram encontradas em "_s
                          + QDir::toNativeSeparators(origem.absolutePath()) + u'.');
    for (const QString &t : tabelas) {
        // Installed files are read-only; the copies are the user's to replace by the court's own.
        QFile::remove(tabdef + t);
        if (!QFile::copy(origem.absoluteFilePath(t), tabdef + t))
            throw SigfisError(u"Não foi possível copiar "_s + t + u" para "_s + QDir::toNativeSeparators(tabdef));
        QFile::setPermissions(tabdef + t, QFile::permissions(tabdef + t) | QFileDevice::WriteOwner);
    }

    const QString programa = platform::programFolder();
    demo.qormIniGravado = !QFileInfo::exists(platform::fileNoCase(programa, u"QORM.INI"_s));
    if (demo.qormIniGravado) {
        ConfiguracaoInicial c;
        c.Ano = kAnoDemo;
        c.Caminho_Base_Dados = QDir::toNativeSeparators(demo.pasta + u"DADOS/"_s);
        gravaQormIni(programa, c);
        criaSubstitutoKelto8(programa);
    }
    return demo;
}
