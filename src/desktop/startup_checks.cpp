#include "desktop/startup_checks.h"

#include "app/database.h"
#include "app/platform.h"
#include "app/prompter.h"
#include "common/sigfis_error.h"

#include <QFileInfo>
#include <QSettings>

using namespace Qt::StringLiterals;

RegistroQorm8 RegistroQorm8::le()
{
#ifdef Q_OS_WIN
    // The suite's own key, HKEY_CURRENT_USER\Software\QORM8, not a per-application key below it.
    const QSettings s(u"HKEY_CURRENT_USER\\Software\\QORM8"_s, QSettings::NativeFormat);
#else
    const QSettings s(QSettings::NativeFormat, QSettings::UserScope, u"QORM8"_s);
#endif
    return {s.value(u"MULT"_s).toString(), s.value(u"EMPRESA"_s).toString()};
}

EntidadeAtual identificaEntidade(Tdm &dm, const RegistroQorm8 &reg)
{
    EntidadeAtual e;
    e.empresa = reg.EMPRESA;
    if (reg.MULT != u"SIM")
        return e;
    bool ok = false;
    const int codigo = reg.EMPRESA.trimmed().toInt(&ok);
    // An empty or non-numeric code finds no entity: single-entity mode, as for an unknown one.
    if (!ok)
        return e;
    try {
        const MemTable t = dm.abre({u"select EMPRESA, NOME from TABEMPRESA WHERE EMPRESA = ?"_s, {codigo}});
        if (t.rowCount() > 0) {
            e.multiEmpresa = true;
            e.banner = reg.EMPRESA + u". "_s + t.str(0, u"NOME"_s);
        }
    } catch (const SigfisError &) {
    }
    return e;
}

Identificacao identificacao(const Tdm &dm, const QString &versaoExe)
{
    Identificacao id;
    const MemTable &cli = dm.QrCliente;
    const QString mexer = cli.rowCount() > 0 ? cli.str(0, u"MEXER"_s) : QString();
    id.cliente = cli.rowCount() > 0 ? cli.str(0, u"CLNT1"_s) : QString();
    id.exercicio = u"EXERC: "_s + mexer;
    id.versao = u"VRS: "_s + versaoExe;
    id.titulo = u"Tribunal de Contas do Estado do Rio de Janeiro - Versão: "_s + versaoExe
                + u" - SIGFIS VERSÃO "_s + mexer;
    return id;
}

void migraCodigosTce(Tdm &dm)
{
    for (const QString &tabela : {u"DESDIS"_s, u"RECDIS"_s}) {
        const MemTable t = dm.abre({u"SELECT COUNT(*) AS TOT FROM "_s + tabela + u" WHERE COALESCE(COD_TCE, '') <> ''"_s, {}});
        if (t.rowCount() == 0 || t.str(0, u"TOT"_s) != u"0")
            continue;
        dm.EXECUTA_SQL({u"UPDATE "_s + tabela + u" SET COD_TCE = BALCO_TCE"_s, {}});
        dm.EXECUTA_SQL({u"UPDATE "_s + tabela + u" SET BALCO_TCE = NULL"_s, {}});
    }
}

bool verificaDefinicoes(Tdm &dm, Prompter &prompter)
{
    int nro = 0;
    try {
        const MemTable t = dm.abre({u"SELECT * FROM VERSAO"_s, {}});
        if (t.rowCount() > 0)
            nro = t.str(0, u"NROSCRIPT"_s).trimmed().toInt();
    } catch (const SigfisError &) {
        nro = 0;
    }
    if (nro > 7347)
        return true;
    prompter.message(u"Atenção"_s,
                     u"A Tabela de Definições (TABDEF) está desatualizada!!!\r"
                     "Entre no Módulo Principal > Menu Atualização e efetue a atualização do mesmo!!!"_s,
                     Prompter::Icon::Warning);
    return false;
}

bool verificaAtualizador(const QString &pastaPrograma, const QString &exercicio, Prompter &prompter)
{
    bool ok = true;
    const QString kelto = platform::fileNoCase(pastaPrograma, u"kelto8.exe"_s);
    if (!QFileInfo::exists(kelto)) {
        prompter.message(u"Atenção"_s,
                         u"Arquivo \"KELTO8\" (QORM - Auxiliares(TabDef)) não foi encontrado.\r\rAtualize seu sistema."_s,
                         Prompter::Icon::Warning);
        ok = false;
    }
    const QString v = QString::number(VERSAO_ARQUIVO(kelto).toLongLong());
    if (v.toLongLong() < 800162) {
        prompter.message(u"Atenção"_s,
                         u"Atualize e Execute o arquivo \"KELTO8\" (QORM - Auxiliares(TabDef)) do atual exercício ("_s
                             + exercicio + u")\r\rVersão Atual: \""_s + v + u"\""_s,
                         Prompter::Icon::Warning);
        ok = false;
    }
    return ok;
}
