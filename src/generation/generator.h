// The generation run: the inputs of the generation window, the checks, the ordered call of the
// writers and the frame every writer follows (claim, query, one line per row, status). The window,
// the command line and the tests all drive this same class; it reaches them only through the
// observer and the Prompter.
#pragma once

#include "app/mem_table.h"
#include "app/sql.h"
#include "common/registro.h"
#include "generation/error_log.h"
#include "generation/file_list.h"
#include "generation/parameter_tables.h"
#include "generation/run_state.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class Tdm;
class Prompter;

// The boxes and options of the generation window.
struct EntradasGeracao {
    int cboMes = -1;  // 0 = January
    QString edNome, edCPF, evDtInicio = QStringLiteral("00/00/0000"), edCaminho, edUnidade;
    QString edEmpresa, lblNome, edDestino, LabNomeDestino;
    bool ChRelaciona = true;
    bool chLicitacao = false;
    bool ChCheio = false;
    bool CheckFazFiltroDataDiario = true;
    bool CheckFazConciliadas = false;
    ListaEscolha CheckTXT;
};

// What the run tells whoever shows it. Every call has an empty default.
class GeracaoObserver {
public:
    virtual ~GeracaoObserver() = default;
    virtual void execucaoIniciada() {}
    virtual void linhaIncluida(int /*linha*/, const LinhaArquivo &) {}
    virtual void linhaAlterada(int /*linha*/, const LinhaArquivo &) {}
    virtual void linhaRemovida(int /*linha*/) {}
    virtual void statusAlterado(const QString & /*lblStatus*/) {}
    // Rows written of the current file; `max` is 0 while the file's row count is not known (a large
    // result is counted only when its last row is read).
    virtual void progressoArquivo(int /*pos*/, int /*max*/) {}
    virtual void progressoTotal(int /*pos*/, int /*max*/) {}
    virtual void sqlRegistrado(const QString & /*texto*/) {}
    // After every record: the window repaints and, a few times a second, handles pending input, so
    // a "Cancelar" pressed during a long file stops the run at the next record.
    virtual void registroEscrito() {}
    // Between files: the window handles pending input ("Cancelar" among it).
    virtual void processaEventos() {}
    virtual void execucaoTerminada(bool /*houveErro*/) {}
    // The run stopped on a failure (its message was already shown); by default, an end with errors.
    virtual void execucaoFalhou(const QString & /*mensagem*/) { execucaoTerminada(true); }
};

class GeradorSigfis;
using Escritor = void (*)(GeradorSigfis &);

struct EscritorRegistrado {
    int ordem;         // place in the run
    const char *nome;  // "GERA_ORGAO"
    Escritor escritor;
};
// The writers of the run in their order, and the preparations run before them (defined with the
// writers).
const QVector<EscritorRegistrado> &escritoresDaExecucao();
const QVector<Escritor> &preparacoesDaExecucao();

class GeradorSigfis {
public:
    // Cancelada: the user stopped the run ("Cancelar", or an interrupt of the command line).
    enum class Resultado { EntradaInvalida, Sucesso, ComErros, Falhou, Cancelada };
    static constexpr int TotalEscritores = 65;

    GeradorSigfis(Tdm &dm, Prompter &prompter, GeracaoObserver *observer = nullptr);
    ~GeradorSigfis();

    EntradasGeracao entradas;
    RunState st;

    // --- The window's operations -------------------------------------------------------------
    // Opening: exercise year, saved inputs, choice list.
    void FormShow();
    void CboMesChange();
    // Leaving the entity box: fills the name, the management unit and the responsible person from
    // TABEMPRESA (warning when the entity has no court code). False when the entity does not exist:
    // the name is cleared (the window then says so and opens the look-up).
    bool edEmpresaExit();
    // Leaving the destination box; false when the destination does not exist for the entity.
    bool edDestinoExit();
    // What the user is told about a code that names no entity, or no destination of the entity.
    static QString entidadeNaoEncontrada(const QString &codigo);
    static QString destinoNaoEncontrado(const QString &codigo);
    void SALVA_PARAMETROS();
    void carregaParametros();
    QString arquivoParametros() const;
    // "Gerar Arquivos". After EntradaInvalida, `focoPedido` names the control to focus
    // ("btnAbrir" asks for the folder dialog; empty when none).
    Resultado executa();
    QString focoPedido;
    QString mensagemFalha;  // text of the error that stopped a failed or cancelled run
    // When set, asked once the inputs were checked and before anything is written: a non-empty
    // answer is shown and the run does not start (EntradaInvalida, the folder asked for again).
    std::function<QString()> confereAntesDeGravar;
    // A batch writes each entity and month into a folder of its own, which is not the user's saved
    // folder: false keeps the saved CAMINHO as it was.
    bool salvaPasta = true;
    // How long the reconciliation preparation waits for another generation that is preparing it.
    int esperaBloqueioSegundos = 120;
    // Asks the run to stop. It stops at the next record or file boundary: a file that was not
    // finished is removed and marked, and nothing after it is written.
    void cancela()
    {
        st.Parar = true;
        m_cancelada = true;
    }
    bool cancelamentoPedido() const { return m_cancelada; }

    const LogErros &log() const { return m_log; }
    const QVector<LinhaArquivo> &arquivos() const { return m_linhas; }
    const QStringList &sqlLog() const { return m_sql; }
    QString arquivoLog() const;

    // Debug mode of the window: "tce_debug.config" in the program folder or in the suite's fixed
    // folder.
    static bool modoDepuracao();
    // Text of "Lista de Arquivos Gerados": the .txt files of `pasta` with their descriptions.
    static QString listaArquivosGerados(const QString &pasta);
    // The text editor chosen by the user (QORM.INI [DOVOR] BLOCO_NOTAS).
    static QString editorDeTexto();
    static bool gravaEditorDeTexto(const QString &editor);
    // Double click on row `i` of the file list: opens the produced file in the text editor.
    // Returns whether the editor was started; every failure is silent except the missing editor.
    bool abreArquivoGerado(int i);

    // --- The writer frame --------------------------------------------------------------------
    bool ESCREVE_ESTATUS(const QString &CONDICAO);
    bool ARQUIVO_ESCOLHIDO() const;
    void CRIA_ARQUIVO();
    void ABRE_SQL(const Sql &sql);
    void INICIA_PROGRESSO();
    void PROXIMO_REGISTRO();
    void SEM_REGISTROS();
    void ESCREVE_ERRO(int SEQ, const QString &ID, const QString &Erro, const QString &Solucao);
    // Writes one record line (Windows-1252, CR LF). Lines are gathered and written in large blocks;
    // a block the disk takes only in part is cut back to its last whole record.
    void gravaLinha(const QString &linha);
    // The same for a record built field by field; an amount that did not fit its field is logged
    // with the file, the record's key and the value (the line is still written as its rule writes it).
    void gravaLinha(const Registro &r);
    // The amounts of this run that did not fit their fields.
    const QVector<EstouroNoArquivo> &estouros() const { return m_estouros; }
    // Writes what is gathered and closes the file; a failed write is reported (SigfisError) after the
    // file was closed with whole records only.
    void fechaArquivo();

    // The whole frame for the common writer: claims `arquivo`, runs `sql`, calls `porLinha` for
    // every row (the current row is `linha`), ends the file with its status.
    void geraArquivo(const QString &arquivo, const Sql &sql, const std::function<void()> &porLinha);
    // The frame for a writer that builds its lines in the program from the rows of `sql` (sums per
    // key, joins with small tables held in memory): claims `arquivo`, runs `sql`, calls `monta`, which
    // reads those rows (percorreLinhas) and returns how many lines it built, then `porLinha(i)` for
    // every line in order, the progress counting lines; no line: the file has no records.
    void geraArquivoMontado(const QString &arquivo, const Sql &sql, const std::function<int()> &monta,
                            const std::function<void(int)> &porLinha);
    // Walks the rows of the main statement once, fetched as they are walked; the current row is `linha`.
    void percorreLinhas(const std::function<void()> &porLinha);
    // Claims the file and reports it without records, running nothing.
    void geraArquivoVazio(const QString &arquivo);

    // When set, ABRE_SQL runs what it returns for the statement a writer gave: the comparison of a
    // rewritten statement with the one it replaced runs the same writer over either.
    std::function<Sql(const Sql &)> trocaConsulta;
    // The writer's rows computed by the program (from rows read once for several files) in place of
    // `equivalente`, a statement giving the same rows in the same order. The SQL log shows that
    // statement, and with trocaConsulta set it runs instead, so a test compares the two.
    void ABRE_CALCULADAS(const Sql &equivalente, const std::function<MemTable()> &calcula);
    // Rows a writer read that a later writer of the same run needs too, kept under a name (say, the
    // statement with its values) until that writer takes them; a new run forgets them.
    void guardaLinhas(const QString &nome, const MemTable &linhas) { m_guardadas.insert(nome, linhas); }
    std::optional<MemTable> tomaLinhas(const QString &nome)
    {
        if (!m_guardadas.contains(nome))
            return std::nullopt;
        return m_guardadas.take(nome);
    }

    // Rows of the main statement, fetched as they are walked, and the current row.
    CursorLinhas cdsAux;
    int linha = 0;
    QString str(const QString &col) const { return cdsAux.str(linha, col); }
    double num(const QString &col) const { return cdsAux.num(linha, col); }
    Decimal dec(const QString &col) const { return cdsAux.dec(linha, col); }
    QDate data(const QString &col) const { return cdsAux.date(linha, col); }
    QVariant valor(const QString &col) const { return cdsAux.value(linha, col); }

    // Per-row look-ups: statements prepared once per run.
    QSqlQuery &consulta(const QString &sqlText, const QVariantList &params);
    // The codes of a small register (the first column of `sqlText`), read once per run, for checks
    // of existence made per record without a statement each. Kept without their blanks on the right
    // (ordem_do_grupo::semBrancosADireita), so a value looked up the same way is found as the
    // engine's "=" would find it.
    const QSet<QString> &chaves(const QString &sqlText);
    QString DEVOLVE_FONTE(const QString &Campo);

    // Court parameter tables.
    TabelaParametros CdsXML;
    void CARREGA_TABDEF(const QString &tipo) { CdsXML.CARREGA_TABDEF(tipo); }
    QString BUSCA_CODIGO_TABDEF(const QString &codigo) const;
    void CHECA_PLANO(const QString &conta, const QString &codigoTce, const QString &descricao,
                     const QString &textoCorrente, const QString &fonte);

    // "Não Exportar Contas sem Relacionamento": the condition that drops accounts without court code,
    // written for the table alias each statement gives the chart; empty when the option is off.
    QString filtroRelacionamento(const QString &alias) const;

    // The entity code, bound where statements compare it: "01" and "1" are the same entity.
    QString entidade() const;
    QString DMExercicio() const;
    Tdm &dm() { return m_dm; }
    Prompter &prompter() { return m_prompter; }

private:
    // The entity's row (empty when the code names none) and the destination's row of the entity.
    MemTable leEntidade(const QString &codigo) const;
    MemTable leDestino(const QString &empresa, const QString &destino) const;
    bool verificaEntradas();
    bool verificaDiario();
    // After a failure: the current file, which holds only whole records, is set apart from the
    // finished ones; says what became of it.
    QString separaIncompleto();
    void iniciaLogDeErros();
    void salvaLog();
    void progressoTotal(int passo);
    int maximoProgresso() const;
    void atualizaLinha(int i);
    // The statement of the current file, in the SQL log.
    void registraSql(const Sql &sql);
    // The frame's loop over a file's lines: no line, the file has no records; otherwise `porLinha`
    // for each (the current line is `linha`), the progress moved, the file closed; then its status.
    void escreveLinhas(const std::function<bool()> &haLinha, const std::function<void()> &porLinha);
    void paraSeCancelada() const;
    // Ends a run that stopped before its end (a failure, or the user's cancel): the file being
    // written is marked, the message shown, the log saved and the observer told.
    Resultado interrompe(const QString &mensagem, bool cancelada);

    Tdm &m_dm;
    Prompter &m_prompter;
    GeracaoObserver m_semObservador;
    GeracaoObserver *m_obs;
    LogErros m_log;
    QVector<LinhaArquivo> m_linhas;
    QStringList m_sql;
    static constexpr qsizetype TamanhoBloco = 256 * 1024;
    void descarrega();
    void registraEstouros(const Registro &r);
    std::unique_ptr<QFile> m_saida;
    QByteArray m_pendente;  // whole records not yet written
    qint64 m_linhasGravadas = 0;
    bool m_cancelada = false;
    qint64 m_bytesGravados = 0;  // on disk
    bool m_arquivoCriado = false;  // the current file was created by this run (not one left there)
    int m_linhasMontadas = -1;  // lines built by the program for the current file; -1: its rows are its lines
    int m_gTodos = 0;
    int m_gParte = 0;
    QVector<EstouroNoArquivo> m_estouros;
    QHash<QString, QSqlQuery> m_consultas;
    QHash<QString, QString> m_fontes;
    QHash<QString, QSet<QString>> m_chaves;
    QHash<QString, MemTable> m_guardadas;
};
