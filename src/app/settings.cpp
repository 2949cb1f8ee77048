#include "app/settings.h"

#include "app/platform.h"
#include "common/ini_file.h"
#include "common/sigfis_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

QString ARQUIVO_INI(const QString &name)
{
    const QString exeFolder = platform::programFolder();
    QString appData = qEnvironmentVariable("APPDATA").trimmed();
    if (appData.isEmpty())
        appData = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString s = appData.contains(u'/') ? u"/"_s : u"\\"_s;
    const QString userFolder = appData + s + u"Quintora"_s + s + u"QORM_8"_s + s;

    const QString mode = IniFile::value(platform::fileNoCase(exeFolder, u"QORM.INI"_s), u"QORM"_s,
                                        u"TERMINAL_SERVICES"_s, u"N"_s);
    if (mode.trimmed() != u"S")
        return exeFolder;

    if (!QFileInfo::exists(platform::fileNoCase(userFolder, name))) {
        if (!QDir().mkpath(userFolder))
            return exeFolder;
        if (!QFile::copy(platform::fileNoCase(exeFolder, name), userFolder + name))
            return exeFolder;
    }
    return QFileInfo::exists(platform::fileNoCase(userFolder, name)) ? userFolder : exeFolder;
}

QString arquivoQormIni()
{
    return platform::fileNoCase(ARQUIVO_INI(u"QORM.INI"_s), u"qorm.ini"_s);
}

QString problemaQormIni()
{
    const QString arquivo = arquivoQormIni();
    const QString nome = u"O arquivo de configuração "_s + QDir::toNativeSeparators(arquivo) + u' ';
    const IniFile ini(arquivo);
    if (!ini.exists())
        return nome + u"não foi encontrado."_s;
    if (!ini.defeito().isEmpty())
        return nome + u"está danificado: "_s + ini.defeito() + u'.';
    const QString semSecao = u"\u0001"_s;
    if (ini.read(u"QORM"_s, u"Ano"_s, semSecao) == semSecao && ini.read(u"QORM"_s, u"Servidor"_s, semSecao) == semSecao
        && ini.read(u"QORM"_s, u"Caminho_Base_Dados"_s, semSecao) == semSecao)
        return nome + u"não tem a seção [QORM] com Ano e Caminho_Base_Dados (está vazio, cortado ou não é o"
                      " arquivo do sistema)."_s;
    const QString ano = ini.read(u"QORM"_s, u"Ano"_s);
    static const QRegularExpression quatroDigitos(u"^[0-9]{4}$"_s);
    if (!quatroDigitos.match(ano).hasMatch())
        return nome + (ano.isEmpty() ? u"não informa o ano do exercício (Ano=AAAA na seção [QORM])."_s
                                     : u"tem Ano=\"%1\", que não é um ano de quatro dígitos."_s.arg(ano.left(20)));
    if (ini.read(u"QORM"_s, u"Caminho_Base_Dados"_s).isEmpty())
        return nome + u"não informa a pasta dos bancos de dados (Caminho_Base_Dados na seção [QORM])."_s;
    if (!ini.linhaCortada().isEmpty() && ini.linhaCortada().contains(u'='))
        return nome + u"termina no meio de uma linha (\""_s + ini.linhaCortada().left(40)
               + u"\"): pode ter sido gravado pela metade."_s;
    return QString();
}

QString CAMINHO(const QString &code)
{
    return PathResolver(arquivoQormIni(), platform::separator()).resolve(code);
}

QStringList codigosDeCaminho()
{
    return {u"D"_s,   u"B"_s,   u"B2A"_s, u"B3A"_s, u"B4A"_s, u"DA"_s,   u"BA"_s,  u"TD"_s,  u"TB"_s, u"BK"_s, u"BKA"_s,
            u"BKT"_s, u"BKAD"_s, u"BKAB"_s, u"AP"_s,  u"TPD"_s, u"TPB"_s, u"DE"_s, u"DI"_s, u"RTM"_s, u"EXE"_s};
}

bool codigoDeCaminhoConhecido(const QString &code)
{
    const QString c = code.trimmed().toUpper();
    if (c != code.toUpper())
        return false;
    if (codigosDeCaminho().contains(c))
        return true;
    static const QRegularExpression anos(u"^(DA|BA)[0-9]{1,2}$"_s);
    return anos.match(c).hasMatch();
}

PathResolver::PathResolver(const QString &iniPath, QChar workstationSeparator)
    : m_iniPath(iniPath), m_bs(workstationSeparator)
{
}

QString PathResolver::root(const QString &folder)
{
    const qsizetype at = folder.indexOf(u"QORM_8"_s, 0, Qt::CaseInsensitive);
    if (at < 0)
        return folder;
    return folder.left(at) + u"QORM_8"_s;
}

namespace {

int anoMenos(const QString &ano, int n)
{
    bool ok = false;
    const int y = ano.trimmed().toInt(&ok);
    if (!ok)
        throw SigfisError(u"O ano do exercício (chave Ano do QORM.INI) não é um número: \""_s + ano + u"\""_s);
    return y - n;
}

// Creates the last level of a folder when missing; the levels above must exist.
void criaPasta(const QString &folder)
{
    QDir d(folder);
    if (d.exists())
        return;
    QString clean = folder;
    while (clean.endsWith(u'/') || clean.endsWith(u'\\'))
        clean.chop(1);
    if (!QDir().mkdir(clean))
        throw SigfisError(u"Não é possível criar o diretório: "_s + folder);
}

} // namespace

QString PathResolver::resolve(const QString &rawCode) const
{
    IniFile ini(m_iniPath);
    auto get = [&](const QString &key) { return ini.read(u"QORM"_s, key); };
    const QString ano = get(u"Ano"_s);
    const QString servidor = get(u"Servidor"_s);
    QString servidorTabdef = get(u"ServidorTABDEF"_s);
    if (servidorTabdef.isEmpty())
        servidorTabdef = servidor;
    QString so = ini.read(u"QORM"_s, u"SO_Servidor"_s, u"WINDOWS"_s);
    const QString base = get(u"Caminho_Base_Dados"_s);
    const QString dirServ = get(u"Diretorio_Servidor"_s);
    QString baseTabdef = get(u"Caminho_Base_Dados_TABDEF"_s);
    if (baseTabdef.isEmpty())
        baseTabdef = root(base);
    QString dirServTabdef = get(u"Diretorio_Servidor_TABDEF"_s);
    if (dirServTabdef.trimmed().isEmpty())
        dirServTabdef = dirServ;

    const QString bs(m_bs);
    const QString sep = so == u"LINUX" ? u"/"_s : u"\\"_s;
    const bool server = !servidor.isEmpty();
    const QString code = rawCode.toUpper();
    const QString arq = u"ARQ"_s;
    auto ano_n = [&](int n) { return QString::number(anoMenos(ano, n)); };
    auto yearsBack = [&](const QString &suffix) {
        if (suffix.isEmpty())
            return 1;
        bool ok = false;
        const int n = suffix.toInt(&ok);
        if (!ok)
            throw SigfisError(u"Código de caminho inválido: "_s + rawCode);
        return n;
    };
    auto rootWith = [&](const QString &r, const QString &tail) {
        return r.endsWith(bs) ? r + tail : r + bs + tail;
    };
    const QString defaultRow = rootWith(root(base), u"TABDEF"_s + bs);

    // Workstation-side form of the exercise folder.
    const QString wsBase = server ? dirServ : base;

    if (code == u"D")
        return wsBase + arq + ano + bs;
    if (code == u"B")
        return server ? servidor + u":"_s + base + arq + ano + sep : base + arq + ano + bs;
    const QString c3 = code.left(3);
    if (c3 == u"B2A" || c3 == u"B3A" || c3 == u"B4A") {
        const int n = code.mid(1, 1).toInt();
        return server ? servidor + u":"_s + base + arq + ano_n(n) + sep : base + arq + ano_n(n) + bs;
    }
    const QString c2 = code.left(2);
    if (c2 == u"DA")
        return wsBase + arq + ano_n(yearsBack(code.mid(2))) + bs;
    if (c2 == u"BA") {
        const QString y = ano_n(yearsBack(code.mid(2)));
        return server ? servidor + u":"_s + base + arq + y + sep : base + arq + y + bs;
    }
    if (code == u"TD")
        return server ? rootWith(root(dirServTabdef), u"TABDEF"_s + bs) : defaultRow;
    if (code == u"TB") {
        if (!server)
            return defaultRow;
        const QString t = servidorTabdef + u":"_s + baseTabdef;
        return t.endsWith(u'\\') ? t + u"TABDEF"_s + sep : t + sep + u"TABDEF"_s + sep;
    }
    if (code == u"BK")
        return server ? base + arq + ano + sep : base + arq + ano + bs;
    if (code == u"BKA")
        return server ? base + arq + ano_n(1) + sep : defaultRow;
    if (code == u"BKT")
        return server ? base + arq + ano + sep + u"TEMP"_s + sep : defaultRow;
    auto created = [&](const QString &folder) {
        criaPasta(folder);
        return folder;
    };
    if (code == u"BKAD")
        return created(wsBase + arq + ano + bs + u"BCK"_s + bs);
    if (code == u"BKAB") {
        if (!server)
            return created(base + arq + ano + bs + u"BCK"_s + bs);
        criaPasta(dirServ + arq + ano + bs + u"BCK"_s + bs);
        return base + arq + ano + sep + u"BCK"_s + sep;
    }
    if (code == u"AP")
        return wsBase;
    if (code == u"TPD")
        return created(wsBase + arq + ano + bs + u"TEMP"_s + bs);
    if (code == u"TPB") {
        if (!server)
            return created(base + arq + ano + bs + u"TEMP"_s + bs);
        criaPasta(dirServ + arq + ano + bs + u"TEMP"_s + bs);
        return base + arq + ano + sep + u"TEMP"_s + sep;
    }
    if (code == u"DE")
        return created(wsBase + arq + ano + bs + u"EXPORTA"_s + bs);
    if (code == u"DI")
        return created(wsBase + arq + ano + bs + u"IMPORTA"_s + bs);
    if (code == u"RTM")
        return created(wsBase + u"RTM"_s + bs);
    if (code == u"EXE") {
        const QString r = root(wsBase);
        return r.endsWith(bs) ? r : r + bs;
    }
    return server ? QString() : defaultRow;
}
