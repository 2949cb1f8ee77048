#include "cli/cli_anexo.h"
#include "cli/cli_opcoes.h"

#include "app/database.h"
#include "app/prompter.h"
#include "common/data_packet.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "generation/output_paths.h"
#include "reports/annex_catalog.h"
#include "reports/window/annex_render.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

int falha(const QString &mensagem)
{
    QTextStream(stderr) << mensagem << "\n";
    return 2;
}

void lista()
{
    QTextStream out(stdout);
    out << COMPLETA_DIREITA(10, u"Modelo"_s) << " " << COMPLETA_DIREITA(12, u"--modelo"_s) << " Descrição\n";
    out << REPETE(110, u'-') << "\n";
    for (const EntradaAnexo &e : entradasAnexos()) {
        const QString chave = e.chave.isEmpty() ? u"(documento)"_s : e.chave;
        out << COMPLETA_DIREITA(10, e.MODELO) << " " << COMPLETA_DIREITA(12, chave) << " " << e.DESCRICAO;
        if (!e.documento.isEmpty())
            out << "  [" << e.documento << "]";
        out << "\n";
    }
}

// The entry of `--modelo`: a report key ("2", "IX", "QUADRO-A"), a model's label ("MODELO 7",
// "ANEXO IX") or its number ("7"); -1 when there is none.
int entradaPedida(const QString &modelo)
{
    const int i = indiceDaChave(modelo);
    if (i >= 0)
        return i;
    const QVector<EntradaAnexo> &e = entradasAnexos();
    for (int j = 0; j < e.size(); ++j)
        if (e[j].MODELO.compare(modelo.trimmed(), Qt::CaseInsensitive) == 0
            || e[j].MODELO.compare(u"MODELO "_s + modelo.trimmed(), Qt::CaseInsensitive) == 0)
            return j;
    return -1;
}

} // namespace

int principalAnexo(int argc, char **argv)
{
    silenciaAvisosDoQt();
    // Nothing is shown: the report is painted offscreen unless a platform is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"TCE-RJ [versão 2013]"_s);
    instalaTextosDoAnalisador(app);
    QStringList args = app.arguments();
    args.removeAt(1);

    QCommandLineParser p;
    p.setApplicationDescription(u"Imprime em PDF os anexos da Deliberação TCE-RJ Nº 200/96. Um PDF que já existe só é "
                                "substituído com --substituir; nunca sobre a base de dados, o histórico ou um arquivo de "
                                "outro tipo. Saída 0: PDF gravado; 2: não gravado (o motivo na saída de erros)."_s);
    const QCommandLineOption optLista(u"lista"_s, u"Lista os modelos."_s);
    const QCommandLineOption optModelo(u"modelo"_s, u"Modelo a imprimir (veja --lista)."_s, u"modelo"_s);
    const QCommandLineOption optMes(u"mes"_s, u"Mês de referência (1 a 12)."_s, u"mês"_s);
    const QCommandLineOption optEntidade(u"entidade"_s, u"Código da entidade contábil (0: consolidado)."_s,
                                         u"código"_s, u"0"_s);
    const QCommandLineOption optPdf(u"pdf"_s, u"Arquivo PDF a gravar."_s, u"arquivo"_s);
    const QCommandLineOption optSubstituir(u"substituir"_s, u"Substitui o PDF se ele já existir."_s);
    p.addOptions({optLista, optModelo, optMes, optEntidade, optPdf, optSubstituir});
    if (const int fim = analisaOpcoes(p, args, u"anexo"_s, 0, 0); fim >= 0)
        return fim;
    if (p.isSet(optLista)) {
        lista();
        return 0;
    }
    if (!p.isSet(optModelo))
        return falha(u"Informe o modelo (--modelo); sigfis anexo --lista mostra os modelos."_s);
    const int indice = entradaPedida(p.value(optModelo));
    if (indice < 0)
        return falha(u"Modelo desconhecido: "_s + p.value(optModelo) + u" (sigfis anexo --lista mostra os modelos)."_s);
    const EntradaAnexo &entrada = entradasAnexos()[indice];
    if (entrada.chave.isEmpty())
        return falha(u"O "_s + entrada.MODELO + u" é um documento do editor de textos ("_s + entrada.documento
                     + u") e é aberto pela janela de anexos, não impresso em PDF."_s);
    bool ok = false;
    const int mes = p.value(optMes).toInt(&ok);
    if (!p.isSet(optMes) || !ok || mes < 1 || mes > 12)
        return falha(u"Mês inválido: "_s + p.value(optMes) + u" (use 1 a 12)."_s);
    const int entidade = p.value(optEntidade).toInt(&ok);
    if (!ok || entidade < 0)
        return falha(u"Entidade inválida: "_s + p.value(optEntidade) + u"."_s);
    if (p.value(optPdf).trimmed().isEmpty())
        return falha(u"Informe o arquivo PDF a gravar (--pdf)."_s);
    const QString pdf = QDir(p.value(optPdf)).absolutePath();
    if (!QFileInfo(QFileInfo(pdf).absolutePath()).isDir())
        return falha(u"A pasta do arquivo PDF não existe: "_s + QDir::toNativeSeparators(QFileInfo(pdf).absolutePath())
                     + u". Crie a pasta ou informe outro caminho em --pdf."_s);
    // Refused before the database is opened: the path may be the database itself.
    if (const QString motivo = motivoSaidaRecusada(pdf, TipoSaida::Pdf, p.isSet(optSubstituir)); !motivo.isEmpty())
        return falha(motivo);

    ConsolePrompter prompter;
    try {
        Tdm dm(prompter);
        if (!dm.conectar())
            return 2;
        if (entidade != 0 && dm.abre({u"SELECT EMPRESA FROM TABEMPRESA WHERE EMPRESA = ?"_s, {entidade}}).rowCount() == 0)
            return falha(u"Entidade não encontrada: "_s + QString::number(entidade) + u"."_s);
        const ContextoAnexo ctx = contextoSemJanela(dm, mes, entidade);
        const DocumentoAnexo doc = geraAnexoPadrao(dm, ctx, entrada.chave);
        const int paginas = salvaAnexoPdf(doc, pdf);
        QTextStream(stdout) << entrada.MODELO << " - " << entrada.DESCRICAO << ": " << pdf << " (" << paginas
                            << (paginas == 1 ? " página" : " páginas") << ")\n";
        return 0;
    } catch (const SigfisError &e) {
        return falha(e.message());
    } catch (const DataPacketError &e) {
        return falha(e.message());
    }
}
