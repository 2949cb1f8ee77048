/*
 * Drives one generation run. It checks the typed inputs and the parameter tables, then calls each
 * registered preparation and writer; these use the frame methods here to open a query, write
 * fixed-width records and log problems. The state in st (current file, status code, output folder,
 * period) is shared by those calls in a fixed order: ESCREVE_ESTATUS("0") creates the file and its
 * list row, records are buffered and written in blocks, and ESCREVE_ESTATUS with the final status
 * closes the file and fills the row. Errors travel as SigfisError and a cancel as
 * ExecucaoCancelada; executa catches both, and interrompe turns them into a failed or cancelled
 * result. Progress and row changes go to the observer.
 */
#include "generation/generator.h"

#include "app/database.h"
#include "app/firebird_driver.h"
#include "app/platform.h"
#include "app/prompter.h"
#include "app/settings.h"
#include "common/entrada_digitada.h"
#include "common/falha_arquivo.h"
#include "common/formato_numerico.h"
#include "common/funcoes.h"
#include "common/ini_file.h"
#include "common/sigfis_error.h"
#include "common/win1252.h"
#include "generation/ordem_do_grupo.h"
#include "generation/output_paths.h"
#include "validation/layouts.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlRecord>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A single carriage return, used as the line break inside every message text.
const QString CR(u'\r');

QString avisoUnidadeGestora()
{
    return u"Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\""_s + CR
           + u"Estão Corretos e de Acordo Com os Códigos do S I G F I S!"_s + CR + CR
           + u"Para isso Utilize o Menu:"_s + CR + u"   > Relacionamento"_s + CR
           + u"   >> Entidades Contábeis (QORM - SIGFIS)"_s;
}

QString textoBool(bool b)
{
    return b ? u"True"_s : u"False"_s;
}

// "True"/"False" in any case, or an integer (non-zero is true).
bool leBool(const QString &s, bool padrao)
{
    const QString t = s.trimmed();
    if (t.compare(u"true"_s, Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(u"false"_s, Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const int n = t.toInt(&ok);
    // Example: "-1" gives true, "0" gives false, and "yes" or an empty string gives padrao.
    return ok ? n != 0 : padrao;
}

// Thrown at a record or file boundary when the user asked the run to stop; caught only by
// executa.
struct ExecucaoCancelada {};

// Kilobytes in the shortest decimal form: 12 800 bytes show as "12,5".
QString kilobytes(qint64 bytes)
{
    // The value is rounded to two decimals first. Example: 12 800 / 1024 = 12.5, printed as
    // "12.50"; trailing zeros and then the bare point are chopped, and the point becomes a comma.
    const double kb = std::round(double(bytes) / 1024.0 * 100.0) / 100.0;
    QString s = QString::number(kb, 'f', 2);
    // The contains('.') test keeps the zeros of a whole number: "10.00" stops at "10", and 1024
    // bytes give "1".
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s.replace(u'.', u',');
}

} // namespace

GeradorSigfis::GeradorSigfis(Tdm &dm, Prompter &prompter, GeracaoObserver *observer)
    : m_dm(dm), m_prompter(prompter), m_obs(observer ? observer : &m_semObservador)
{
}

GeradorSigfis::~GeradorSigfis() = default;

QString GeradorSigfis::DMExercicio() const
{
    return m_dm.DMExercicio;
}

QString GeradorSigfis::arquivoParametros() const
{
    return CAMINHO(u"D"_s) + u"TCERJPARAM.INI"_s;
}

QString GeradorSigfis::arquivoLog() const
{
    return platform::programFolder() + u"LOG_ERROS.XML"_s;
}

bool GeradorSigfis::modoDepuracao()
{
    // Debug mode depends only on whether the marker file exists in either folder; its contents are
    // not read.
    return QFileInfo::exists(platform::programFolder() + u"tce_debug.config"_s)
           || QFileInfo::exists(u"C:\\QUINTORA\\QORM_8\\tce_debug.config"_s);
}

QString GeradorSigfis::listaArquivosGerados(const QString &pasta)
{
    // The header and separator lines are all 98 characters wide.
    const QString tracos(98, u'-');
    QStringList l;
    l << u"====================== ARQUIVOS ENCONTRADOS NO DIRETORIO  ========================================"_s
      << u"=> Local da Geração: "_s + pasta << QString(98, u'=') << QString();
    const QDir dir(pasta);
    // Unsorted, so the order is the directory's. Only files with a .txt suffix, in any case, are
    // listed, each right-aligned to 20 characters and followed by its description, which is empty
    // for unknown names.
    for (const QString &f : dir.entryList(QDir::Files, QDir::Unsorted)) {
        if (QFileInfo(f).suffix().toLower() != u"txt")
            continue;
        l << ALINHA_DIREITA(f, 20) + u"|"_s + DESCRICAO_ARQUIVO(f) << tracos;
    }
    return l.join(u'\n');
}

QString GeradorSigfis::editorDeTexto()
{
    return IniFile::value(arquivoQormIni(), u"DOVOR"_s, u"BLOCO_NOTAS"_s);
}

bool GeradorSigfis::gravaEditorDeTexto(const QString &editor)
{
    IniFile ini(arquivoQormIni());
    ini.write(u"DOVOR"_s, u"BLOCO_NOTAS"_s, editor);
    return ini.save();
}

bool GeradorSigfis::abreArquivoGerado(int i)
{
    // An index out of range gives false. So does a row in state "3": its file had no records and
    // was deleted.
    if (i < 0 || i >= m_linhas.size() || m_linhas[i].estado == u"3")
        return false;
    // executa normalised PastaDestino to end in a separator, so the name is appended directly.
    const QString arquivo = st.PastaDestino + m_linhas[i].arquivo;
    if (!QFileInfo::exists(arquivo))
        return false;
    const QString editor = editorDeTexto();
    if (editor.trimmed().isEmpty()) {
        m_prompter.message(u"Atenção"_s,
                           u"Aplicativo para abrir o Arquivo ainda não foi definido."_s + CR + CR
                               + u"Obs.: Para Defini-lo entre no menu \"Utilitários\" e escolha a opção "_s + CR
                               + u"\"Caminho do Editor de Textos\"."_s,
                           Prompter::Icon::Information);
        return false;
    }
    // A double click that opens nothing says why.
    if (!QFileInfo(editor).isFile() || !EXECUTA(u"\""_s + editor + u"\" \""_s + arquivo + u"\""_s)) {
        m_prompter.message(u"Atenção"_s,
                           u"Não foi possível abrir o arquivo com o editor de texto definido:"_s + CR + CR + editor
                               + CR + CR + u"Defina-o novamente no menu \"Utilitários\", opção "_s
                               + u"\"Caminho do Editor de Texto\"."_s,
                           Prompter::Icon::Warning);
        return false;
    }
    return true;
}

void GeradorSigfis::FormShow()
{
    // The year is taken from the data module before the parameters load, so CboMesChange has a
    // year to work with.
    st.Mexer = m_dm.DMExercicio;
    carregaParametros();
    // Ticks are reset to all enabled items every time the window shows.
    entradas.CheckTXT.marcarDesmarcarTodos(true);
}

void GeradorSigfis::carregaParametros()
{
    const QString arquivo = arquivoParametros();
    const IniFile ini(arquivo);
    const QString nomeArquivo = u"O arquivo de parâmetros da geração "_s + QDir::toNativeSeparators(arquivo);
    // A file IniFile reports as damaged is ignored whole, and every field keeps its current value.
    if (!ini.defeito().isEmpty()) {
        m_prompter.message(u"Atenção"_s,
                           nomeArquivo + u" está danificado: "_s + ini.defeito() + u'.' + CR + CR
                               + u"Nenhum valor dele foi usado: preencha os campos antes de gerar os arquivos."_s,
                           Prompter::Icon::Warning);
        return;
    }
    // The file is written whole by this window; a last line without its end was cut while saving.
    const QString cortada = ini.linhaCortada().section(u'=', 0, 0).trimmed();
    QStringList problemas;
    if (!cortada.isEmpty())
        problemas << u"a última linha (\""_s + ini.linhaCortada().left(40) + u"\") foi cortada ao ser gravada"_s;
    // The key on the cut line reads as its default, so a half-written value never reaches a field.
    auto get = [&](const QString &k, const QString &d = QString()) {
        return k.compare(cortada, Qt::CaseInsensitive) == 0 ? d : ini.read(u"PCERJ"_s, k, d);
    };
    // An empty value leaves the field as it is, so a missing key does not blank what is already
    // there.
    auto setIf = [](QString &box, const QString &v) {
        if (!v.isEmpty())
            box = v;
    };
    // The value is read with both defaults. A real True, False or number gives the same result
    // both times; text that falls back gives two different results, so it is reported and
    // valorPadrao is used. Example: "sim" reads false with default false and true with default
    // true, so it is listed.
    auto booleano = [&](const QString &k, const QString &padrao, bool valorPadrao) {
        const QString v = get(k, padrao);
        const bool lido = leBool(v, valorPadrao);
        if (leBool(v, !valorPadrao) != lido)
            problemas << k + u"=\""_s + v.left(20) + u"\" não é True nem False"_s;
        return lido;
    };
    EntradasGeracao &e = entradas;
    setIf(e.edNome, get(u"NOME"_s));
    setIf(e.edCPF, get(u"CPF"_s));
    // An invalid date is reported and not copied, so the field keeps its previous value.
    const QString data = get(u"DATA"_s);
    if (CONFERE_DATA(data) == Digitado::Invalido)
        problemas << u"DATA=\""_s + data.left(20) + u"\" não é uma data dd/mm/aaaa"_s;
    else
        setIf(e.evDtInicio, data);
    setIf(e.edCaminho, get(u"CAMINHO"_s));
    setIf(e.edUnidade, get(u"UNIDADE"_s));
    setIf(e.edEmpresa, get(u"COD_ENT"_s));
    setIf(e.lblNome, get(u"NOME_ENT"_s));
    setIf(e.edDestino, get(u"COD_DESTINO"_s));
    setIf(e.LabNomeDestino, get(u"NOME_DESTINO"_s));
    bool ok = false;
    const QString textoMes = get(u"COMBOMES"_s, u"-1"_s);
    const int mes = textoMes.trimmed().toInt(&ok);
    // Only 0 to 11 are kept; anything else leaves the month unchosen at -1. The value -1 itself
    // passes the check below without a complaint, since it means no month was chosen.
    e.cboMes = ok && mes >= 0 && mes < 12 ? mes : -1;
    if (!ok || mes < -1 || mes > 11)
        problemas << u"COMBOMES=\""_s + textoMes.left(20) + u"\" não é um mês (0 a 11)"_s;
    e.ChCheio = booleano(u"CHEIO"_s, u"FALSE"_s, false);
    e.ChRelaciona = booleano(u"RELACIONA"_s, u"TRUE"_s, true);
    e.CheckFazFiltroDataDiario = booleano(u"CONTACONTMES"_s, u"TRUE"_s, true);
    e.CheckFazConciliadas = booleano(u"CONCILIADAS"_s, u"FALSE"_s, false);
    if (!problemas.isEmpty())
        m_prompter.message(u"Atenção"_s,
                           nomeArquivo + u" tem valores que não puderam ser lidos: "_s + problemas.join(u"; "_s) + u'.'
                               + CR + CR + u"Esses valores não foram usados: confira os campos antes de gerar os arquivos."_s,
                           Prompter::Icon::Warning);
}

void GeradorSigfis::SALVA_PARAMETROS()
{
    IniFile ini(arquivoParametros());
    const EntradasGeracao &e = entradas;
    auto put = [&](const QString &k, const QString &v) { ini.write(u"PCERJ"_s, k, v); };
    put(u"NOME"_s, e.edNome);
    put(u"CPF"_s, e.edCPF);
    put(u"DATA"_s, e.evDtInicio);
    // CAMINHO is written only when salvaPasta is set; otherwise this call writes no folder.
    if (salvaPasta)
        put(u"CAMINHO"_s, e.edCaminho);
    put(u"UNIDADE"_s, e.edUnidade);
    put(u"COD_ENT"_s, e.edEmpresa);
    put(u"NOME_ENT"_s, e.lblNome);
    put(u"COMBOMES"_s, QString::number(e.cboMes));
    put(u"COD_DESTINO"_s, e.edDestino);
    put(u"NOME_DESTINO"_s, e.LabNomeDestino);
    put(u"CHEIO"_s, textoBool(e.ChCheio));
    put(u"RELACIONA"_s, textoBool(e.ChRelaciona));
    put(u"CONTACONTMES"_s, textoBool(e.CheckFazFiltroDataDiario));
    // CONCILIADAS is stored as "-1" or "0", not "True" or "False". leBool reads -1 as true because
    // it is non-zero.
    put(u"CONCILIADAS"_s, e.CheckFazConciliadas ? u"-1"_s : u"0"_s);
    ini.save();
}

void GeradorSigfis::CboMesChange()
{
    // With no month chosen, the period in st keeps whatever it held before.
    if (entradas.cboMes < 0)
        return;
    // cboMes is zero-based, so 0 is January. Example: cboMes 1 with year 2024 gives PeriodoInicio
    // '01.02.2024', and PeriodoFim is ULTIMO_DIA(2, 2024) followed by .02.2024.
    const int mes = entradas.cboMes + 1;
    QString ano = st.Mexer.isEmpty() ? m_dm.DMExercicio : st.Mexer;
    const int year = ano.toInt();
    const QString mm = ZEROS_INTEIRO(mes, 2);
    const QString last = QString::number(ULTIMO_DIA(mes, year));
    // The period strings are quoted dd.mm.yyyy literals. DataInicio and DataFim hold the same
    // range as QDate values for bound parameters.
    st.PeriodoInicio = u"'01."_s + mm + u"."_s + ano + u"'"_s;
    st.PeriodoFim = u"'"_s + last + u"."_s + mm + u"."_s + ano + u"'"_s;
    st.DataInicio = QDate(year, mes, 1);
    st.DataFim = QDate(year, mes, ULTIMO_DIA(mes, year));
}

// An entity code is a whole number; anything else (letters, quotes, an over-long number) names no
// entity and is never sent to the database.
bool codigoDeEntidadeValido(const QString &codigo)
{
    const QString c = codigo.trimmed();
    // Nine digits at most, so the value fits a 32-bit int (999 999 999 < 2^31). The unicode() test
    // rejects digits from other scripts, which QChar::isDigit accepts.
    if (c.isEmpty() || c.size() > 9)
        return false;
    for (QChar ch : c)
        if (!ch.isDigit() || ch.unicode() > 127)
            return false;
    return true;
}

QString GeradorSigfis::entidade() const
{
    const QString c = entradas.edEmpresa.trimmed();
    // A valid code loses its leading zeros, so " 007" becomes "7". An invalid code comes back
    // trimmed but otherwise as typed.
    return codigoDeEntidadeValido(c) ? QString::number(c.toLongLong()) : c;
}

MemTable GeradorSigfis::leEntidade(const QString &codigo) const
{
    // An invalid code gives an empty table without any query, so callers treat it as not found.
    if (!codigoDeEntidadeValido(codigo))
        return MemTable();
    return m_dm.abre({u"select empresa, nome, codaudesp, NOME_AUTORID, CPF_AUTORID from TABEMPRESA where empresa = ? "_s,
                      {codigo.trimmed().toLongLong()}});
}

MemTable GeradorSigfis::leDestino(const QString &empresa, const QString &destino) const
{
    if (!codigoDeEntidadeValido(empresa))
        return MemTable();
    // Both values are bound as parameters: the entity as a number, the destination as trimmed
    // text.
    return m_dm.abreBusca({u"select cod, desti, empresa from destino where empresa = ? and Cod = ? "_s,
                      {empresa.trimmed().toLongLong(), destino.trimmed()}});
}

QString GeradorSigfis::entidadeNaoEncontrada(const QString &codigo)
{
    return u"Entidade Contábil não encontrada: "_s + codigo.trimmed();
}

QString GeradorSigfis::destinoNaoEncontrado(const QString &codigo)
{
    return u"Unidade de Destino não encontrada para a Entidade: "_s + codigo.trimmed();
}

bool GeradorSigfis::edEmpresaExit()
{
    EntradasGeracao &e = entradas;
    // The destination is cleared whenever this runs, even when the entity is not found.
    e.edDestino.clear();
    e.LabNomeDestino.clear();
    // An empty entity is accepted and clears the entity name.
    if (e.edEmpresa.trimmed().isEmpty()) {
        e.lblNome.clear();
        return true;
    }
    const MemTable t = leEntidade(e.edEmpresa);
    if (t.rowCount() == 0) {
        // The name of the entity typed before must not stay beside a code that names none.
        e.lblNome.clear();
        return false;
    }
    e.lblNome = t.str(0, u"NOME"_s);
    // The entity's person comes as a pair, name with CPF, so no name ends up beside another
    // person's CPF; and a different person already typed is replaced only when the user agrees.
    const QString nome = t.str(0, u"NOME_AUTORID"_s).trimmed();
    const QString cpf = SO_NUMEROS(t.str(0, u"CPF_AUTORID"_s));
    if (!nome.isEmpty() || !cpf.isEmpty()) {
        // digitado means the user has filled in a name or a CPF; outro means what is there differs
        // from the entity's pair. Both fields are replaced together, without asking when nothing
        // was typed or the pair already matches, and after asking otherwise.
        const bool digitado = !e.edNome.trimmed().isEmpty() || !SO_NUMEROS(e.edCPF).isEmpty();
        const bool outro = e.edNome.trimmed() != nome || SO_NUMEROS(e.edCPF) != cpf;
        if (!digitado || !outro
            || m_prompter.ask(u"Atenção"_s,
                              u"A Entidade %1 tem como responsável %2 (CPF: %3)."_s.arg(e.lblNome, nome, cpf) + CR + CR
                                  + u"Substituir o responsável informado, %1 (CPF: %2), por ele?"_s.arg(
                                      e.edNome.trimmed(), e.edCPF.trimmed()),
                              true)) {
            e.edNome = nome;
            e.edCPF = cpf;
        }
    }
    // With a unit code, the unit field is filled. Without one, the warning asks the user to set
    // the relationships, and the field keeps its value.
    if (!t.str(0, u"CODAUDESP"_s).trimmed().isEmpty())
        e.edUnidade = t.str(0, u"CODAUDESP"_s);
    else
        m_prompter.message(u"Atenção"_s, avisoUnidadeGestora(), Prompter::Icon::Warning);
    return true;
}

bool GeradorSigfis::edDestinoExit()
{
    EntradasGeracao &e = entradas;
    if (e.edDestino.trimmed().isEmpty()) {
        e.LabNomeDestino.clear();
        return true;
    }
    // The destination is looked up under the entity currently typed.
    const MemTable t = leDestino(e.edEmpresa, e.edDestino);
    if (t.rowCount() == 0) {
        e.LabNomeDestino.clear();
        return false;
    }
    e.LabNomeDestino = t.str(0, u"DESTI"_s);
    return true;
}

bool GeradorSigfis::verificaEntradas()
{
    using Icon = Prompter::Icon;
    const EntradasGeracao &e = entradas;
    // Shows the message, records the field to focus in focoPedido, and returns false so that each
    // check can simply return it.
    auto falha = [&](const QString &texto, Icon icon, const QString &foco) {
        m_prompter.message(u"Atenção"_s, texto, icon);
        focoPedido = foco;
        return false;
    };
    if (e.cboMes < 0)
        return falha(u"Escolha o Mês de Referência!"_s, Icon::Information, u"cboMes"_s);
    // The period is set in st here; verificaDiario later binds DataInicio and DataFim.
    CboMesChange();
    if (e.edNome.isEmpty())
        return falha(u"O Campo Nome do Responsável não pode Ficar em Branco!"_s, Icon::Information, u"edNome"_s);
    if (e.edCPF.isEmpty())
        return falha(u"O Campo CPF do Responsável não pode Ficar em Branco!"_s, Icon::Information, u"edCPF"_s);
    // ORGAO.TXT and DISPENSA.TXT carry these two to the court: values that cannot be right stop the
    // run before any file is written.
    if (CONFERE_DOCUMENTO(e.edCPF) != Digitado::Valido)
        return falha(u"O CPF do Responsável é Inválido: "_s + e.edCPF.trimmed().left(40) + CR + CR
                         + u"Informe os 11 dígitos de um CPF válido."_s,
                     Icon::Warning, u"edCPF"_s);
    if (CONFERE_DATA(e.evDtInicio) == Digitado::Invalido)
        return falha(u"A Data de Início do Mandato é Inválida: "_s + e.evDtInicio.trimmed().left(40) + CR + CR
                         + u"Informe a data como dd/mm/aaaa."_s,
                     Icon::Warning, u"evDtInicio"_s);
    if (TIRA_ESPACOS(e.edCaminho).isEmpty())
        return falha(u"Informe o caminho onde os arquivos seräo gerados!"_s, Icon::Warning, u"btnAbrir"_s);
    if (!QFileInfo(e.edCaminho).isDir())
        return falha(u"Local onde o Arquivo será gerado Inexistente!"_s, Icon::Warning, u"btnAbrir"_s);
    if (const QString motivo = motivoPastaRecusada(e.edCaminho); !motivo.isEmpty())
        return falha(motivo, Icon::Warning, u"btnAbrir"_s);
    // A folder the files cannot be written to is told before anything is started.
    if (const QString motivo = motivoPastaSemGravacao(e.edCaminho); !motivo.isEmpty())
        return falha(u"Não é possível gravar os arquivos na pasta escolhida: "_s + e.edCaminho + CR + CR + motivo + u'.',
                     Icon::Warning, u"btnAbrir"_s);
    if (e.edEmpresa.isEmpty())
        return falha(u"Escolha uma Entidade Contábil!"_s, Icon::Information, u"edEmpresa"_s);
    // Entity 1 needs no destination. entidade() drops leading zeros, so "01" also counts as 1.
    if (entidade() != u"1" && e.edDestino.trimmed().isEmpty())
        return falha(u"Escolha uma Unidade de Destino!"_s, Icon::Information, u"edDestino"_s);
    // The entity and the destination are read again from the database, so the run never starts
    // with codes the database lacks.
    if (leEntidade(e.edEmpresa).rowCount() == 0)
        return falha(entidadeNaoEncontrada(e.edEmpresa), Icon::Information, u"edEmpresa"_s);
    if (!e.edDestino.trimmed().isEmpty() && leDestino(e.edEmpresa, e.edDestino).rowCount() == 0)
        return falha(destinoNaoEncontrado(e.edDestino), Icon::Information, u"edDestino"_s);
    if (e.edUnidade.isEmpty())
        return falha(avisoUnidadeGestora(), Icon::Warning, u"edUnidade"_s);
    // Example: "0012" matches and reads as 12. "12345" and "A1" fail the pattern. "0000" passes
    // the pattern but reads as 0 and is refused.
    static const QRegularExpression unidade(u"^[0-9]{1,4}$"_s);
    // Unit 0 is no court code: every record would carry "   0".
    if (!unidade.match(e.edUnidade.trimmed()).hasMatch() || e.edUnidade.trimmed().toInt() == 0)
        return falha(u"Unidade Gestora inválida: \""_s + e.edUnidade.trimmed().left(40) + u"\"."_s + CR
                         + u"Informe o código da Unidade Gestora no SIGFIS, só com números (até 4 dígitos)."_s,
                     Icon::Warning, u"edUnidade"_s);

    const QString td = CAMINHO(u"TD"_s);
    const QList<QPair<QString, QString>> arquivos = {
        {u"FONTE_RECURSO_RJ_2013.XML"_s, u"FONTE DE RECURSO"_s},
        {u"ESP_DESPESA_RJ_2013.XML"_s, u"ESPECIFICAÇÃO DA DESPESA"_s},
        {u"ESP_RECEITA_RJ_2013.XML"_s, u"ESPECIFICAÇÃO DA RECEITA"_s},
        {u"PLANO_CONTAS_RJ.XML"_s, u"ELENCO DE CONTA CONTÁBIL"_s}};
    for (const auto &[arquivo, nome] : arquivos)
        if (!QFileInfo::exists(platform::fileNoCase(td, arquivo)))
            return falha(u"Não Foi Localizado o Arquivo de Parâmetros \""_s + nome + u"\"!"_s + CR
                             + u"Faça uma Atualização do Módulo \"Arquivos Auxiliares - Tabdef\", antes de Continuar!"_s,
                         Icon::Information, QString());
    // The court's tables are read afresh (the updater may have replaced them since the last run) and
    // whole, before anything is written: a damaged table stops the run here, with its name and
    // fault, never halfway through the files.
    CdsXML = TabelaParametros();
    if (const QString defeito = CdsXML.carregaTodas(); !defeito.isEmpty())
        return falha(defeito + CR + CR
                         + u"Faça uma Atualização do Módulo \"Arquivos Auxiliares - Tabdef\", antes de Continuar!"_s,
                     Icon::Warning, QString());
    // A run that writes nothing would be archived as a month's success.
    bool algumEscolhido = false;
    // Only an item that is both ticked and enabled counts, and the loop stops at the first such
    // item.
    for (int i = 0; i < e.CheckTXT.itens().size() && !algumEscolhido; ++i)
        algumEscolhido = e.CheckTXT.marcado(i) && e.CheckTXT.habilitado(i);
    if (!algumEscolhido)
        return falha(u"Nenhum arquivo foi escolhido para gerar: marque ao menos um em \"Escolha os TXTs\"."_s,
                     Icon::Information, QString());
    return true;
}

void GeradorSigfis::iniciaLogDeErros()
{
    // The previous log is deleted and an empty one is saved at once, so a run that stops early
    // never leaves the previous run's rows in the file.
    QFile::remove(arquivoLog());
    m_log.limpa();
    m_estouros.clear();
    m_log.salva(arquivoLog());
}

void GeradorSigfis::salvaLog()
{
    try {
        m_log.salva(arquivoLog());
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
    }
}

bool GeradorSigfis::verificaDiario()
{
    // Looks for any ledger entry in the period that belongs to this entity or to no entity, under
    // the relationship filter. One row is enough to let the run go on.
    const Sql diario{u"SELECT FIRST 1   A.Sequencia FROM   CONDIA_TCE A   INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO"
                     "   LEFT JOIN TABEMPRESA E ON E.EMPRESA = A.UG  WHERE   (A.DATAE >= ? AND A.DATAE <= ?) "
                     "  AND (E.EMPRESA = ? OR E.EMPRESA IS NULL) "_s
                         + st.FiltroRelacionamento,
                     {st.DataInicio, st.DataFim, entidade()}};
    QSqlQuery qd = executaSql(m_dm.Conexao(), diario);
    if (qd.next())
        return true;
    verificaLeitura(qd);
    const Sql movimento{
        u"SELECT ((SELECT COUNT(*) FROM DESPES A LEFT JOIN DESDIS B ON B.FICHA = A.FICHA"
        " LEFT JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA"
        " WHERE A.DATAE >= ? AND A.DATAE <= ? AND E.EMPRESA = ?)"
        " + (SELECT COUNT(*) FROM RECEIT R LEFT JOIN RECDIS BR ON BR.FICHA = R.FICHA"
        " LEFT JOIN TABEMPRESA ER ON ER.EMPRESA = BR.EMPRESA"
        " WHERE R.DTLAN >= ? AND R.DTLAN <= ? AND ER.EMPRESA = ?)) AS total FROM CADCLI"_s,
        {st.DataInicio, st.DataFim, entidade(), st.DataInicio, st.DataFim, entidade()}};
    QSqlQuery q = executaSql(m_dm.Conexao(), movimento);
    const bool leu = q.next();
    verificaLeitura(q);
    // If there is no count row, or no expenses or revenues in the period, there is nothing to warn
    // about and the run goes on.
    if (!leu || q.value(0).toLongLong() <= 0)
        return true;
    m_prompter.message(u"Atenção"_s,
                       u"Não há lançamentos no Diário!"_s + CR
                           + u"Necessário Finalizar o periodo no Sistema \"DIARIO/RAZÃO\""_s + CR + CR
                           + u"Obs.: Podem ocorrer inconsistências nos arquivos."_s,
                       Prompter::Icon::Warning);
    // There is movement but no ledger entry. One error is logged under this name, and st.Parar
    // makes every later ESCREVE_ESTATUS return false, so no file is written. ArquivoAtual is then
    // cleared again.
    st.ArquivoAtual = u"DIARIO RAZÃO"_s;
    ESCREVE_ERRO(0, u"VAZIO"_s, u"Não há lançamentos no Diário."_s,
                 u"Necessário Finalizar o diario no periodo para poder gerar alguns arquivos. Sistema \"DIARIO/RAZÃO\""_s);
    st.StatusArquivo = u"2"_s;
    st.Parar = true;
    st.ArquivoAtual.clear();
    return false;
}

GeradorSigfis::Resultado GeradorSigfis::executa()
{
    focoPedido.clear();
    mensagemFalha.clear();
    if (st.Mexer.isEmpty())
        st.Mexer = m_dm.DMExercicio;
    // "saida" and "saida/" are the same folder: every file name is put after the separator.
    entradas.edCaminho = pastaNormalizada(entradas.edCaminho);
    try {
        if (!verificaEntradas())
            return Resultado::EntradaInvalida;
        // confereAntesDeGravar is an optional hook. A non-empty reason stops the run before
        // anything is written and asks for focus on the folder button.
        if (confereAntesDeGravar) {
            if (const QString motivo = confereAntesDeGravar(); !motivo.isEmpty()) {
                m_prompter.message(u"Atenção"_s, motivo, Prompter::Icon::Warning);
                focoPedido = u"btnAbrir"_s;
                return Resultado::EntradaInvalida;
            }
        }
    } catch (const SigfisError &e) {
        m_prompter.message(u"Erro"_s, e.message(), Prompter::Icon::Error);
        return Resultado::EntradaInvalida;
    }

    // m_sql collects the text of each query registered during this run.
    m_sql.clear();
    m_obs->execucaoIniciada();
    try {
        iniciaLogDeErros();
        // Counters, flags and per-run caches are reset before anything is written, so nothing
        // carries over from an earlier run.
        m_gParte = 0;
        m_gTodos = 0;
        m_obs->progressoArquivo(0, 0);
        m_obs->progressoTotal(0, TotalEscritores);
        m_obs->statusAlterado(QString());
        st.HouveErro = false;
        st.Parar = false;
        m_cancelada = false;
        // -1 means no list row is in progress; interrompe relies on this.
        st.Ilst = -1;
        // Parameters are saved at the start of each run, only after every check has passed.
        SALVA_PARAMETROS();
        st.UnidadeGestora = entradas.edUnidade;
        st.PastaDestino = entradas.edCaminho;
        m_linhas.clear();
        m_consultas.clear();
        m_fontes.clear();
        m_chaves.clear();
        m_guardadas.clear();
        // The filter is built once per run from ChRelaciona, using alias "b".
        st.FiltroRelacionamento = filtroRelacionamento(u"b"_s);
        verificaDiario();
        // The reconciliation tables are brought up to date even when the ledger check stopped the run.
        for (Escritor preparacao : preparacoesDaExecucao())
            preparacao(*this);
        for (const EscritorRegistrado &e : escritoresDaExecucao())
            e.escritor(*this);
    } catch (const SigfisError &e) {
        // A failure reported in other words (a trigger, a procedure) may hide a connection that fell.
        if (!dynamic_cast<const ConexaoPerdidaError *>(&e) && conexaoPerdida(m_dm.Conexao()))
            return interrompe(mensagemConexaoPerdida(e.message()), false);
        // The connection state is checked only when the error is not already a
        // ConexaoPerdidaError.
        return interrompe(e.message(), false);
    } catch (const ExecucaoCancelada &) {
        return interrompe(QString(), true);
    }
    // On the success path, the last query and the stored tables are released before the log is
    // saved.
    cdsAux.clear();
    m_guardadas.clear();
    salvaLog();
    if (st.HouveErro) {
        m_prompter.message(u"Atenção"_s, u"Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"_s,
                           Prompter::Icon::Warning);
    } else {
        m_prompter.message(u"Atenção"_s,
                           u"Operação Concluida com Sucesso!"_s + CR + CR + u"Arquivos Gerados em: "_s + entradas.edCaminho,
                           Prompter::Icon::Information);
    }
    m_obs->progressoTotal(TotalEscritores, TotalEscritores);
    m_obs->execucaoTerminada(st.HouveErro);
    // ESCREVE_ERRO sets HouveErro for warnings too, so one warning is enough to give ComErros.
    return st.HouveErro ? Resultado::ComErros : Resultado::Sucesso;
}

GeradorSigfis::Resultado GeradorSigfis::interrompe(const QString &mensagem, bool cancelada)
{
    try {
        // Flushes and closes the current file. A failure here is dropped, because the error
        // already on its way is the one reported.
        fechaArquivo();
    } catch (const SigfisError &) {
        // Already cut back to whole records; the failure being reported is the one that counts.
    }
    cdsAux.clear();
    m_guardadas.clear();
    // emCurso marks a row whose file was started (state "0") but never finished.
    const bool emCurso = st.Ilst >= 0 && st.Ilst < m_linhas.size() && m_linhas[st.Ilst].estado == u"0";
    if (emCurso) {
        LinhaArquivo &l = m_linhas[st.Ilst];
        // A failure leaves the file with whole records, but not all of them. A cancelled file is
        // removed, so that every file left in the folder is whole.
        const QString arquivo = st.PastaDestino + l.arquivo;
        // A cancelled file is deleted. If it cannot be deleted, its row is marked INCOMPLETO! as a
        // failure would be. State "4" shows as not generated in legendaEstado.
        if (cancelada && (!QFileInfo::exists(arquivo) || QFile::remove(arquivo))) {
            l.estado = u"4"_s;
            l.status = u"CANCELADO!"_s;
        } else {
            l.status = u"INCOMPLETO!"_s;
        }
        atualizaLinha(st.Ilst);
    }
    QString detalhe;
    // Only on a failure, the message names the file where the run stopped. If that file was
    // created, separaIncompleto sets it aside and says how.
    if (emCurso && !cancelada) {
        detalhe = CR + CR + u"A geração parou em "_s + st.ArquivoAtual
                  + u"; os arquivos concluídos antes dele estão completos."_s;
        if (m_arquivoCriado)
            detalhe += u' ' + separaIncompleto();
    }
    if (cancelada) {
        mensagemFalha = u"Operação Cancelada!! Os arquivos gravados em "_s + st.PastaDestino
                        + u" não formam um conjunto completo; gere o mês novamente antes de enviá-los."_s;
        m_prompter.message(u"Atenção"_s, u"Operação Cancelada!!"_s, Prompter::Icon::Information);
    } else {
        mensagemFalha = mensagem + detalhe;
        m_prompter.message(u"Erro"_s, mensagemFalha, Prompter::Icon::Error);
    }
    // The log is saved on this path too, so problems logged before the stop can still be viewed.
    salvaLog();
    m_obs->execucaoFalhou(mensagemFalha);
    return cancelada ? Resultado::Cancelada : Resultado::Falhou;
}

void GeradorSigfis::paraSeCancelada() const
{
    // Called only between records or between files, so a cancel never leaves half a record in the
    // buffer.
    if (m_cancelada)
        throw ExecucaoCancelada{};
}

// ---- frame -----------------------------------------------------------------------------------

bool GeradorSigfis::ARQUIVO_ESCOLHIDO() const
{
    // The current file name must equal a ticked item. Items with a suffix never match a plain file
    // name.
    return entradas.CheckTXT.escolhido(st.ArquivoAtual.toUpper());
}

void GeradorSigfis::progressoTotal(int passo)
{
    // One step per writer file, chosen or not, measured against TotalEscritores.
    m_gTodos += passo;
    m_obs->progressoTotal(m_gTodos, TotalEscritores);
}

void GeradorSigfis::atualizaLinha(int i)
{
    m_obs->linhaAlterada(i, m_linhas[i]);
}

bool GeradorSigfis::ESCREVE_ESTATUS(const QString &CONDICAO)
{
    // Called with "0" before a file and again with its final status after it.
    m_obs->statusAlterado(DESCRICAO_ARQUIVO(st.ArquivoAtual));
    // A cancel stops the run when the next chosen file would start (or at the next record): once the
    // last chosen file has ended, the run is finished and a cancel comes too late.
    if (CONDICAO == u"0" && ARQUIVO_ESCOLHIDO())
        paraSeCancelada();
    // Once Parar is set, by the ledger check, every file is skipped without a progress step or a
    // row.
    if (st.Parar)
        return false;
    // A file that is not ticked costs one progress step and adds no row.
    if (!ARQUIVO_ESCOLHIDO()) {
        progressoTotal(1);
        m_obs->processaEventos();
        return false;
    }
    const QString f = st.PastaDestino + st.ArquivoAtual;
    // Start of a chosen file: a row in state "0" is added and shown, a cancel is honoured, and
    // only then is the file created empty. Any destination filter left by the previous file is
    // reset.
    if (CONDICAO == u"0") {
        LinhaArquivo l;
        l.arquivo = st.ArquivoAtual;
        l.descricao = DESCRICAO_ARQUIVO(st.ArquivoAtual);
        l.estado = u"0"_s;
        m_linhas.append(l);
        st.Ilst = int(m_linhas.size()) - 1;
        m_obs->linhaIncluida(st.Ilst, l);
        m_obs->processaEventos();
        paraSeCancelada();
        CRIA_ARQUIVO();
        st.FiltroDestino = Sql();
        return true;
    }
    // A folder removed while the file was written takes the file with it: the file is not done.
    if (!QFileInfo(st.PastaDestino).isDir())
        throw SigfisError(u"Não foi possível gravar o arquivo "_s + st.ArquivoAtual + u": "_s
                          + motivoFalhaArquivo(f, QString()) + u'.');
    // Ilst indexes the row added at the start of this file.
    LinhaArquivo &l = m_linhas[st.Ilst];
    // The file is closed first, so its size is final. Both figures have a floor of 1: a file of
    // 800 bytes shows "0,78 Kb", and zero records still shows "1".
    if (CONDICAO == u"1" || CONDICAO == u"2") {
        fechaArquivo();
        const QFileInfo fi(f);
        l.registros = QString::number(fi.exists() ? qMax<qint64>(1, m_linhasGravadas) : 1);
        l.data = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
        l.tamanho = (fi.exists() ? kilobytes(fi.size()) : u"1"_s) + u" Kb"_s;
        l.estado = CONDICAO;
        l.status = CONDICAO == u"2" ? u"COM ERROS!"_s : QString();
        atualizaLinha(st.Ilst);
    } else {
        l.estado = u"3"_s;
        if (entradas.ChCheio) {
            m_linhas.removeLast();
            m_obs->linhaRemovida(int(m_linhas.size()));
            st.Ilst = -1;
        } else {
            atualizaLinha(st.Ilst);
        }
    }
    // The progress step here matches the one for an unchosen file, so each writer file counts
    // exactly once.
    progressoTotal(1);
    m_obs->processaEventos();
    return true;
}

void GeradorSigfis::CRIA_ARQUIVO()
{
    // Each file starts at "1". registraEstouros and the writers lower it to "2", and SEM_REGISTROS
    // sets "3".
    st.StatusArquivo = u"1"_s;
    m_arquivoCriado = false;
    const QString path = st.PastaDestino + st.ArquivoAtual;
    // Any file still open is flushed and closed before the new one starts.
    fechaArquivo();
    QFile antigo(path);
    // An existing file is deleted first. If that fails, the run stops, so an old file never sits
    // under a new row.
    if (antigo.exists() && !antigo.remove())
        throw SigfisError(u"Não foi possível excluir o arquivo: "_s + path + CR + motivoFalhaArquivo(path, antigo.errorString()));
    m_saida = std::make_unique<QFile>(path);
    // Unbuffered turns off QFile's own buffer; m_pendente collects records into blocks instead.
    if (!m_saida->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        const QString err = m_saida->errorString();
        m_saida.reset();
        throw SigfisError(u"Não foi possível criar o arquivo: "_s + path + CR + motivoFalhaArquivo(path, err) + u'.');
    }
    m_linhasGravadas = 0;
    m_bytesGravados = 0;
    // Tells interrompe that a partial file may exist and should be set aside.
    m_arquivoCriado = true;
}

void GeradorSigfis::gravaLinha(const QString &texto)
{
    if (!m_saida)
        throw SigfisError(u"Arquivo de saída não está aberto: "_s + st.ArquivoAtual);
    // A record is one line: a line break or other control character that came with a value from
    // the database becomes a blank, so the record keeps its width and never splits.
    const qsizetype inicio = m_pendente.size();
    // Returns the number of characters appended; this is compared with the layout width.
    const qsizetype caracteres = win1252::appendEncodedLine(m_pendente, texto);
    if (const LayoutArquivo *layout = layoutDoArquivo(st.ArquivoAtual); layout && caracteres != layout->largura) {
        // The rejected record is cut from the buffer before the throw, so the buffer holds only
        // whole records.
        m_pendente.truncate(inicio);
        throw SigfisError(u"Registro de "_s + st.ArquivoAtual + u" com "_s + QString::number(caracteres)
                          + u" caracteres; o leiaute do arquivo tem "_s + QString::number(layout->largura)
                          + u". Nada foi gravado nesta linha."_s);
    }
    // Each record ends in CR LF, whatever the platform.
    m_pendente.append("\r\n", 2);
    ++m_linhasGravadas;
    // One system call per block rather than per record: a large file spent more time in the
    // kernel than in its statement.
    if (m_pendente.size() >= TamanhoBloco)
        descarrega();
}

void GeradorSigfis::gravaLinha(const Registro &r)
{
    // Overflowed fields are logged before the record is written, under the line number it is about
    // to get.
    if (!r.estouros().isEmpty())
        registraEstouros(r);
    gravaLinha(r.linha());
}

void GeradorSigfis::registraEstouros(const Registro &r)
{
    const LayoutArquivo *layout = layoutDoArquivo(st.ArquivoAtual);
    // The records written so far plus 1 gives this record's line number in the file.
    const int numero = int(m_linhasGravadas) + 1;
    // The line as the file carries it (one byte per character), so positions are the file's.
    const QString gravada = win1252::decode(win1252::encode(r.linha()));
    QString chave = layout && !layout->chave.isEmpty() ? layout->chaveDaLinha(gravada) : QString();
    // A key made only of slashes and blanks is no key at all, so the line number stands in, as in
    // "LINHA 12".
    if (QString(chave).remove(u'/').trimmed().isEmpty())
        chave = u"LINHA "_s + QString::number(numero);
    for (const EstouroCampo &e : r.estouros()) {
        m_estouros.append({st.ArquivoAtual, numero, chave, e});
        // A negative value uses one position for its sign, so a width of 10 holds 9 digits.
        const int digitos = e.valor.negativo() ? e.largura - 1 : e.largura;
        ESCREVE_ERRO(0, chave,
                     u"VALOR "_s + FORMATA_FLOAT(u"#,0.00;-#,0.00"_s, e.valor) + u" NAO CABE NO CAMPO DAS POSICOES "_s
                         + QString::number(e.inicio) + u" A "_s + QString::number(e.inicio + e.largura - 1)
                         + u" (LINHA "_s + QString::number(numero) + u"); O ARQUIVO TRAZ "_s
                         + gravada.mid(e.inicio - 1, e.largura),
                     u"O CAMPO COMPORTA NO MAXIMO "_s + QString::number(digitos)
                         + u" DIGITOS COM OS CENTAVOS; CONFIRA O VALOR NO SISTEMA"_s);
    }
    // The file's status becomes "2", so its row shows COM ERROS!.
    st.StatusArquivo = u"2"_s;
}

void GeradorSigfis::descarrega()
{
    if (m_pendente.isEmpty())
        return;
    const qint64 gravados = m_saida->write(m_pendente);
    // The disk took the whole block, so the buffer is emptied and the byte count advances.
    if (gravados == m_pendente.size()) {
        m_bytesGravados += gravados;
        m_pendente.clear();
        return;
    }
    const QString err = m_saida->errorString();
    // The disk took part of the block (a full disk takes what fits): the file keeps the whole
    // records of that part and nothing of the record cut.
    const qsizetype fim = gravados >= 2 ? m_pendente.lastIndexOf("\r\n", gravados - 2) : -1;
    const qint64 inteiros = fim < 0 ? 0 : fim + 2;
    m_bytesGravados += inteiros;
    // The file is cut back to the bytes of whole records, the rest of the block is dropped, and
    // the error is thrown.
    m_saida->resize(m_bytesGravados);
    m_pendente.clear();
    throw SigfisError(u"Não foi possível gravar o arquivo: "_s + m_saida->fileName() + CR
                      + motivoFalhaArquivo(m_saida->fileName(), err) + u'.');
}

QString GeradorSigfis::separaIncompleto()
{
    const QString path = st.PastaDestino + st.ArquivoAtual;
    // If the file is already gone, the message only says so.
    if (!QFileInfo(path).isFile())
        return st.ArquivoAtual + u" não ficou na pasta. Gere os arquivos novamente."_s;
    // Renamed so that nobody sends it, or packs it, as the month's file.
    const QString incompleto = path + u".INCOMPLETO"_s;
    // Any earlier .INCOMPLETO is deleted so the rename can succeed. If the rename fails the file
    // is deleted; if that also fails, the message tells the user not to send it.
    QFile::remove(incompleto);
    if (QFile::rename(path, incompleto))
        return st.ArquivoAtual + u" ficou incompleto (só com registros inteiros) e foi renomeado para "_s + st.ArquivoAtual
               + u".INCOMPLETO. Gere os arquivos novamente."_s;
    if (QFile::remove(path))
        return st.ArquivoAtual + u" ficou incompleto e foi excluído. Gere os arquivos novamente."_s;
    return st.ArquivoAtual + u" ficou incompleto: não o envie. Gere os arquivos novamente."_s;
}

void GeradorSigfis::fechaArquivo()
{
    if (!m_saida)
        return;
    // On failure the file object is still released, so m_saida is null after every call, and then
    // the error is thrown again.
    try {
        descarrega();
    } catch (const SigfisError &) {
        m_saida.reset();
        throw;
    }
    m_saida.reset();
}

void GeradorSigfis::registraSql(const Sql &sql)
{
    // Each query is logged under a header with the file name and description.
    const QString texto = u" \n--############ "_s + st.ArquivoAtual.toUpper() + u" ("_s
                          + DESCRICAO_ARQUIVO(st.ArquivoAtual) + u") ############\n \n"_s + sql.paraLog();
    m_sql << texto;
    m_obs->sqlRegistrado(texto);
}

void GeradorSigfis::ABRE_SQL(const Sql &dada)
{
    // trocaConsulta is an optional hook that can replace the query before it is logged and run.
    const Sql sql = trocaConsulta ? trocaConsulta(dada) : dada;
    registraSql(sql);
    cdsAux.clear();
    // -1 means the progress maximum comes from the query's rows.
    m_linhasMontadas = -1;
    cdsAux.abre(executaSql(m_dm.Conexao(), sql));
    // linha is the cursor shared with the writers, reset here to the first row.
    linha = 0;
}

void GeradorSigfis::ABRE_CALCULADAS(const Sql &equivalente, const std::function<MemTable()> &calcula)
{
    // With a replacement hook set, the equivalent SQL is run instead of the computation, so the
    // hook sees one path for both kinds of file.
    if (trocaConsulta) {
        ABRE_SQL(equivalente);
        return;
    }
    registraSql(equivalente);
    cdsAux.clear();
    cdsAux.abre(calcula());
    linha = 0;
}

int GeradorSigfis::maximoProgresso() const
{
    if (m_linhasMontadas >= 0)
        return m_linhasMontadas;
    // The row count is used only when known; otherwise the maximum is 0.
    return cdsAux.contagemConhecida() ? cdsAux.rowCount() : 0;
}

void GeradorSigfis::INICIA_PROGRESSO()
{
    m_gParte = 0;
    m_obs->progressoArquivo(0, maximoProgresso());
    linha = 0;
}

void GeradorSigfis::PROXIMO_REGISTRO()
{
    // m_gParte drives the progress bar; linha is the row cdsAux moves to next.
    ++m_gParte;
    ++linha;
    m_obs->progressoArquivo(m_gParte, maximoProgresso());
    m_obs->registroEscrito();
    // A cancel is checked after each record, before moving on to the next row.
    paraSeCancelada();
    cdsAux.posiciona(linha);
}

void GeradorSigfis::SEM_REGISTROS()
{
    // The path is taken from the open file when there is one, otherwise built from the folder and
    // the current name.
    const QString path = m_saida ? m_saida->fileName() : st.PastaDestino + st.ArquivoAtual;
    fechaArquivo();
    QFile vazio(path);
    // The empty file is deleted. State "3" then lets ESCREVE_ESTATUS drop the row or mark it.
    if (vazio.exists() && !vazio.remove())
        throw SigfisError(u"Não foi possível excluir o arquivo: "_s + path + CR + motivoFalhaArquivo(path, vazio.errorString()));
    st.StatusArquivo = u"3"_s;
}

void GeradorSigfis::ESCREVE_ERRO(int SEQ, const QString &ID, const QString &Erro, const QString &Solucao)
{
    // ErroEhAviso covers one call only: it is reset afterwards, so the next problem is an error
    // unless the flag is set again.
    m_log.adiciona(SEQ, st.ErroEhAviso, st.ArquivoAtual, ID, Erro, Solucao);
    st.ErroEhAviso = false;
    st.HouveErro = true;
}

void GeradorSigfis::geraArquivo(const QString &arquivo, const Sql &sql, const std::function<void()> &porLinha)
{
    st.ArquivoAtual = arquivo;
    // For an unchosen file, or after Parar, no query is run.
    if (!ESCREVE_ESTATUS(u"0"_s))
        return;
    ABRE_SQL(sql);
    // porLinha reads the current row of cdsAux, and PROXIMO_REGISTRO advances linha after each
    // record.
    escreveLinhas([&] { return linha < cdsAux.rowCount(); }, porLinha);
}

void GeradorSigfis::escreveLinhas(const std::function<bool()> &haLinha, const std::function<void()> &porLinha)
{
    // With no row at all, the file is deleted and gets state "3". The final status comes from
    // st.StatusArquivo in both branches.
    if (!haLinha()) {
        SEM_REGISTROS();
    } else {
        INICIA_PROGRESSO();
        while (haLinha()) {
            porLinha();
            PROXIMO_REGISTRO();
        }
        fechaArquivo();
    }
    ESCREVE_ESTATUS(st.StatusArquivo);
}

void GeradorSigfis::geraArquivoMontado(const QString &arquivo, const Sql &sql, const std::function<int()> &monta,
                                       const std::function<void(int)> &porLinha)
{
    st.ArquivoAtual = arquivo;
    if (!ESCREVE_ESTATUS(u"0"_s))
        return;
    ABRE_SQL(sql);
    // monta builds its own rows from the query and returns their count. The query is then
    // released, and m_linhasMontadas supplies the progress maximum.
    const int linhas = monta();
    cdsAux.clear();
    m_linhasMontadas = linhas;
    escreveLinhas([&] { return linha < linhas; }, [&] { porLinha(linha); });
    // Reset so the next file takes its maximum from its query again.
    m_linhasMontadas = -1;
}

void GeradorSigfis::percorreLinhas(const std::function<void()> &porLinha)
{
    for (linha = 0;; ++linha) {
        // On each pass, rowCount is read after posiciona, so the loop ends at whatever count the
        // table reports at that point.
        cdsAux.posiciona(linha);
        if (linha >= cdsAux.rowCount())
            break;
        porLinha();
    }
    // linha is left at 0 for whatever reads it next.
    linha = 0;
}

void GeradorSigfis::geraArquivoVazio(const QString &arquivo)
{
    st.ArquivoAtual = arquivo;
    if (!ESCREVE_ESTATUS(u"0"_s))
        return;
    // ESCREVE_ESTATUS("0") created the file, and here it is deleted again, giving state "3".
    SEM_REGISTROS();
    ESCREVE_ESTATUS(st.StatusArquivo);
}

// ---- look-ups --------------------------------------------------------------------------------

QSqlQuery &GeradorSigfis::consulta(const QString &sqlText, const QVariantList &params)
{
    // Each SQL text is prepared once per run, since executa clears m_consultas. finish() drops any
    // earlier result before each execution.
    auto it = m_consultas.find(sqlText);
    if (it == m_consultas.end())
        it = m_consultas.insert(sqlText, preparaSql(m_dm.Conexao(), sqlText));
    it->finish();
    executaPreparada(*it, params);
    return *it;
}

const QSet<QString> &GeradorSigfis::chaves(const QString &sqlText)
{
    auto it = m_chaves.constFind(sqlText);
    if (it != m_chaves.constEnd())
        return *it;
    // Collects the distinct first-column values with right-hand blanks trimmed, skips nulls, and
    // caches the set per SQL text for the run.
    QSet<QString> codigos;
    QSqlQuery &q = consulta(sqlText, {});
    while (q.next()) {
        if (!q.value(0).isNull())
            codigos.insert(ordem_do_grupo::semBrancosADireita(textoDe(q.value(0))));
    }
    verificaLeitura(q);
    q.finish();
    // Returns a reference to the set stored in m_chaves.
    return *m_chaves.insert(sqlText, codigos);
}

QString GeradorSigfis::DEVOLVE_FONTE(const QString &Campo)
{
    auto it = m_fontes.constFind(Campo);
    if (it != m_fontes.constEnd())
        return *it;
    // The result is cached per code. A code with no row gives "0", and that result is cached too.
    QSqlQuery &q = consulta(u"SELECT  FONCODIGO.FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGO.FONCODIGO = ?"_s, {Campo});
    const bool achou = q.next();
    verificaLeitura(q);
    const QString r = achou ? textoDe(q.value(0)) : u"0"_s;
    q.finish();
    m_fontes.insert(Campo, r);
    return r;
}

QString GeradorSigfis::filtroRelacionamento(const QString &alias) const
{
    if (!entradas.ChRelaciona)
        return QString();
    // Example with alias "b": " AND ((b.codigo_tce <> '') AND (b.codigo_tce IS NOT NULL)) ". It is
    // empty when ChRelaciona is off.
    return u" AND (("_s + alias + u".codigo_tce <> '') AND ("_s + alias + u".codigo_tce IS NOT NULL)) "_s;
}

QString GeradorSigfis::BUSCA_CODIGO_TABDEF(const QString &codigo) const
{
    // The year comes from the data module.
    return CdsXML.BUSCA_CODIGO_TABDEF(codigo, m_dm.DMExercicio);
}

void GeradorSigfis::CHECA_PLANO(const QString &conta, const QString &codigoTce, const QString &descricao,
                                const QString &textoCorrente, const QString &fonte)
{
    // Every output is cleared first, so a failed lookup leaves them empty.
    st.ContaDigitos.clear();
    st.SeqPlano.clear();
    st.SeqPlano2.clear();
    st.ContaCorrenteTCE.clear();
    st.DescricaoCorrenteTCE.clear();
    // A code with no digits logs an error with sequence 3 and sets the file's status to "2".
    if (SO_NUMEROS(codigoTce).isEmpty()) {
        ESCREVE_ERRO(3, u"VAZIO"_s, u"Código do Plano não foi Parametrizado, Verifique! "_s,
                     u"Menu Relacionamento > Plano de Contas"_s);
        st.StatusArquivo = u"2"_s;
        return;
    }
    st.ContaDigitos = SO_NUMEROS(conta);
    const QString ano = m_dm.DMExercicio;
    int r = -1;
    // With a fonte, the entry matching both code and fonte is tried first, then the code alone.
    if (!TEXTO_VAZIO(fonte))
        r = CdsXML.localiza(ano, codigoTce, fonte);
    if (r < 0)
        r = CdsXML.localiza(ano, codigoTce);
    // When neither lookup finds an entry, nothing is logged, and only ContaDigitos has been set.
    if (r < 0)
        return;
    st.ContaCorrenteTCE = SO_LETRAS_NUMEROS(textoCorrente);
    st.DescricaoCorrenteTCE = descricao;
    // SeqPlano2 starts as a copy of SeqPlano.
    st.SeqPlano = CdsXML.dados().text(r, u"seq"_s);
    st.SeqPlano2 = st.SeqPlano;
}
