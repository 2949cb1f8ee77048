// sigfis_bench: the benchmark of a full generation run against the raw cost of reading its data.
//   sigfis_bench popula ARQ.FDB ESCALA PASTA_PLANO   fills a schema-only database with a synthetic
//                                                    large month and writes the chart of accounts
//   sigfis_bench gerar PASTA_SAIDA                   full run of March 2013 (QORM_HOME selects the
//                                                    exercise), with rows and seconds per file
//   sigfis_bench varredura                           the scan: every source table of the run read
//                                                    once, with the columns the writers use
// Each command prints "chave=valor" lines for scripts/bench.
#include "app/database.h"
#include "app/firebird_driver.h"
#include "app/mem_table.h"
#include "app/prompter.h"
#include "app/sql.h"
#include "common/data_packet.h"
#include "common/sigfis_error.h"
#include "generation/generator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

class SemMensagens : public Prompter {
public:
    void message(const QString &, const QString &, Icon) override {}
    bool ask(const QString &, const QString &, bool d) override { return d; }
};

double cpu()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec + ts.tv_nsec / 1e9;
}

double picoMemoriaMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

int popula(const QStringList &a)
{
    if (a.size() != 5)
        return 2;
    const QString fdb = a[2];
    const int escala = a[3].toInt();
    QFile f(QStringLiteral(SIGFIS_SOURCE_DIR "/bench/populate.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return 2;
    QString sql = QString::fromUtf8(f.readAll());
    sql = sql.mid(sql.indexOf(u"EXECUTE BLOCK"_s)).replace(u"{N}"_s, QString::number(escala));
    {
        QSqlDatabase db = adicionaConexaoFirebird(u"popula"_s);
        db.setDatabaseName(fdb);
        db.setUserName(u"SYSDBA"_s);
        if (!db.open()) {
            QTextStream(stderr) << db.lastError().text() << "\n";
            return 2;
        }
        // An explicit transaction: the driver does not commit an EXECUTE BLOCK by itself.
        db.transaction();
        {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                QTextStream(stderr) << q.lastError().text() << "\n";
                return 2;
            }
        }
        if (!db.commit()) {
            QTextStream(stderr) << db.lastError().text() << "\n";
            return 2;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(u"popula"_s);

    // The exercise's chart of accounts: the court codes the synthetic ledger uses.
    DataPacket plano({{u"ANO"_s, u"string"_s, 4, 0, {}}, {u"CODIGO"_s, u"string"_s, 34, 0, {}},
                      {u"TIPO"_s, u"string"_s, 1, 0, {}}, {u"DESCRICAO"_s, u"string"_s, 200, 0, {}},
                      {u"seq"_s, u"i4"_s, 0, 0, {}}, {u"foncodigo2"_s, u"string"_s, 4, 0, {}}});
    auto linha = [&](const QString &codigo, int seq) {
        const int r = plano.appendRow();
        plano.setValue(r, 0, u"2013"_s);
        plano.setValue(r, 1, codigo);
        plano.setValue(r, 2, u"1"_s);
        plano.setValue(r, 3, u"CONTA "_s + codigo);
        plano.setValue(r, 4, qint64(seq));
    };
    linha(u"111110100"_s, 1);
    for (int i = 0; i < 1000; ++i)
        linha(u"2"_s + QString::number(i).rightJustified(8, u'0'), i + 2);
    plano.save(a[4] + u"/PLANO_CONTAS_RJ.XML"_s);
    return 0;
}

// Times every file of the run, from its claim to its status: wall-clock and processor seconds.
class TempoPorArquivo : public GeracaoObserver {
public:
    void inicia() { m_relogio.start(); }
    void linhaIncluida(int linha, const LinhaArquivo &) override { m_inicio.insert(linha, {m_relogio.nsecsElapsed() / 1e9, cpu()}); }
    void linhaAlterada(int linha, const LinhaArquivo &l) override
    {
        if (l.estado != u"0" && !m_tempos.contains(linha)) {
            const Tempo i = m_inicio.value(linha);
            m_tempos.insert(linha, {m_relogio.nsecsElapsed() / 1e9 - i.segundos, cpu() - i.cpu});
        }
    }
    struct Tempo {
        double segundos = 0;
        double cpu = 0;
    };
    Tempo de(int linha) const { return m_tempos.value(linha); }

private:
    QElapsedTimer m_relogio;
    QHash<int, Tempo> m_inicio;
    QHash<int, Tempo> m_tempos;
};

int gerar(const QStringList &a)
{
    if (a.size() != 3)
        return 2;
    SemMensagens prompter;
    Tdm dm(prompter);
    if (!dm.conectar())
        return 2;
    TempoPorArquivo tempos;
    GeradorSigfis g(dm, prompter, &tempos);
    g.FormShow();
    EntradasGeracao &e = g.entradas;
    e.cboMes = 2;
    e.edEmpresa = u"1"_s;
    e.edUnidade = u"0123"_s;
    e.edNome = u"RESPONSAVEL"_s;
    e.edCPF = u"11144477735"_s;
    e.edCaminho = a[2].endsWith(u'/') ? a[2] : a[2] + u'/';
    e.CheckTXT.marcarDesmarcarTodos(true);
    // ARQUIVOS=Empenho.txt,LiqEmp.txt times only those files.
    if (qEnvironmentVariableIsSet("ARQUIVOS"))
        e.CheckTXT.escolheSomente(qEnvironmentVariable("ARQUIVOS").split(u','));
    QElapsedTimer t;
    t.start();
    tempos.inicia();
    const auto r = g.executa();
    const double s = t.nsecsElapsed() / 1e9;
    if (r == GeradorSigfis::Resultado::Falhou || r == GeradorSigfis::Resultado::EntradaInvalida) {
        QTextStream(stderr) << "falhou: " << g.mensagemFalha << "\n";
        return 2;
    }
    for (int i = 0; i < g.arquivos().size(); ++i) {
        const LinhaArquivo &l = g.arquivos()[i];
        out() << "arquivo=" << l.arquivo << "\t" << (l.estado == u"3" ? u"0"_s : l.registros) << "\t"
              << QString::number(tempos.de(i).segundos, 'f', 3) << "\t" << QString::number(tempos.de(i).cpu, 'f', 3) << "\n";
    }
    out() << "erros=" << g.log().erros().size() << "\n";
    out() << "segundos=" << QString::number(s, 'f', 3) << "\n";
    out() << "cpu=" << QString::number(cpu(), 'f', 3) << "\n";
    out() << "memoria_mib=" << QString::number(picoMemoriaMiB(), 'f', 1) << "\n";
    return 0;
}

// Every source table of the run with every column that some writer (or a preparation or look-up of
// the run) reads from it. The tables the run keeps itself (reconciliation, regularisation) are not
// sources.
const QList<QPair<const char *, const char *>> &tabelasDaExecucao()
{
    static const QList<QPair<const char *, const char *>> t = {
        {"CADCLI", "MEXER, OBRIG_DIARIA_LIQ"},
        {"TABEMPRESA", "EMPRESA, NOME, CODAUDESP, NOME_AUTORID, CPF_AUTORID"},
        {"FONCODIGO", "FONCODIGO, FONCODIGODESC, TIPO, FONCODIGOTCE"},
        {"TABORGAO", "PODER, ORGAO, NOME"},
        {"TABUNIDADE", "PODER, ORGAO, CODLO, NOME, CODAUDESP"},
        {"TABPROGRAMA", "PROGRAMA, NOME, OBJETIVO"},
        {"TABPROJATIV", "PROJATIV, NOME, TIPO"},
        {"TABCATEC", "CATEC, NOME"},
        {"PPA_CADASTRO", "CODLEI, ANOINI, ANOFIM"},
        {"PPA_PROGRAMA", "CODPROG, PROGRAMA, CODLEI"},
        {"PPA_ACOES", "CODPROG, ANO1, ANO2, ANO3, ANO4"},
        {"PPA_METAS", "CODMETA, CODPROG, DESCRICAO, INDICER, INDICEF"},
        {"DESORC", "EMPRESA, PODER, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, DOTAC"},
        {"DESDIS", "FICHA, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, ACAO, CATEC, ELEMENTO,"
                   " FONCODIGO, DOTAC, EXTRA, ESPECIAL, RPROC, BALCO, DT_INSERIR"},
        {"CADDECRETO", "DECRETO, DTLAN, HISTORICO"},
        {"DESALD", "FICHA, IE, DECRETO, DTLAN, VALOR"},
        {"RECTAB", "CODRE, NOMRE"},
        {"RECDIS", "FICHA, EMPRESA, CODRE, COD_TCE, EXTRA, VINGRUPO, VINCODIGO, TOTOR"},
        {"RECALP", "FICHA, DTLAN, VALOR"},
        {"RECEIT", "FICHA, DTLAN, VAREC, PKEMP, CONTA"},
        {"DESFOR", "CODIF, NOME, INSMF"},
        {"DESFORCRC", "CODIF, TIPOCERT_TCE, DATAEMICRC, DOCNUMCRC, DATAFIM, DESCCERTIDAO"},
        {"DESPES", "PKEMP, NEMPG, FICHA, CODIF, DATAE, VADEM, PRODU, TPEM, SUBEM, CATEC, PROCLIC, NUMLIC, LICIT, INCISO,"
                   " PROC, CONTRATO, CONVENIO, VINGRUPO, VINCODIGO, PKEMPA, DTLIQ, CODLO_ANT"},
        {"DESSUB", "PKEMP, NUMSUB, DTLIQ, VALIQ, DTPAG, VAPAG"},
        {"RATEIO_PAGAMENTO", "PKEMP, NEMPG, NUMSUB, ORDPG, DTLAN, CONTA, CHEQN, VALOR"},
        {"DESPESAD", "PKEMP, TIPO, DTPRESTACAO, MATRICULA, NOMESERV, MOTIVO, DATASAI, HORASAI, DATACHE, HORACHE, NUMBILH,"
                     " CNPJEMI, NOMEEMI, DATABILH, DESTINO, VALORBILH"},
        {"NOTA", "PKEMP, NOTA, SERIE, DTLAN, VALOR"},
        {"CADFISCAL", "CODIGO, NOME, CREA, CPF"},
        {"CONPLA_TCE", "BALCO, TITCO, CODIGO_TCE, D_C, TIPO"},
        {"CONDIA_TCE", "BALCO, CONTA, UG, DATAE, IE, DEBIT, CREDI"},
        {"DESCON", "CONTA, EMPRESA, BANCO, AGENCIA, RECUR, BALCO, BALCO_TCE, FONCODIGO"},
        {"ORDCAI", "CONTA, DTLAN, CHEQN, NOME, DTCONCILIA, DEBIT, CREDI"},
        {"ORDCAIBANCO", "CONTA, DTCONCILIA, DTCONTABILIZADO, CHEQN, NOME, DEBIT, CREDI"},
        {"CENTROCUSTO", "CODCCUSTO, EMPRESA, DESTINO"},
        {"CADEST", "CADPRO, DISC1, UNID1"},
        {"CADLIC", "NUMLIC, PROCLIC, NUMPRO, MODLIC, DISCR, DISCR7, DATAE, DTPUB, NOMPUBL, NROPUBL, DTENC, DTADJ, DTHOM,"
                   " DTREAL, VALOR, EMPRESA, INCISO_TCE"},
        {"CADLICITACAO", "PROCLIC"},
        {"CADPRO", "NUMLIC, CADPRO, ITEM, ITEMP, CODIF, ULT_SESSAO, CODCCUSTO, FICHA, QUAN1, VAUN1, SUBEM"},
        {"CADPRO_FINAL", "NUMLIC, ULT_SESSAO, CODIF, ITEMP, VATOF"},
        {"CADLOTELIC", "NUMLIC, LOTELIC, DESCR"},
        {"PROLIC", "NUMLIC, CODIF, NOME, STATUS"},
        {"PUBLICLIC", "NUMLIC, DTPUB, TIPOPUBL"},
        {"CONTRATOS", "CODIGO, EMPRESA, NPROLI, OBJETO, CODIF, DTASSI, VIGENI, VIGENF, VEICPUB, DTPUBL, VALCON, TIPOCO, FLEGAL"},
        {"CONTRATOSADITAMENTO", "CONTRATO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR"},
        {"CADCONV", "CONVENIO, NUMCONV, NOME, ESPECIF, CODIF, DATA, DTVENC, LEGISLACAONUM, VALOR, DTPUB, VINGRUPO, VINCODIGO,"
                    " FONCODIGO"},
        {"CADCONVADITAMENTO", "CONVENIO, TERMO, DESCRICAO, DTLAN, DATAENCERRAMENTO, VALOR"},
        {"DISPINEX", "CODIGO, NUMDISP, MODALIDADE, DT_INICIO, OBJETO, BALSE_LEGAL, VALOR, DT_PUBL, VEIC_PUBL, CPF_RESP,"
                     " DT_RETIF, EMPRESA"},
        {"PARTDISP", "CODIGO, CODIF"},
    };
    return t;
}

// The floor no statement shape can beat: every row of every source table fetched once through the
// same driver, every value read, nothing written.
int varredura(const QStringList &a)
{
    if (a.size() != 2)
        return 2;
    SemMensagens prompter;
    Tdm dm(prompter);
    if (!dm.conectar())
        return 2;
    QElapsedTimer t;
    t.start();
    qint64 linhas = 0;
    for (const auto &[tabela, colunas] : tabelasDaExecucao()) {
        QElapsedTimer tt;
        tt.start();
        QSqlQuery q = executaSql(dm.Conexao(), {u"SELECT "_s + QLatin1StringView(colunas) + u" FROM "_s + QLatin1StringView(tabela), {}});
        const int n = q.record().count();
        qint64 daTabela = 0;
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                (void)q.value(i);
            ++daTabela;
        }
        verificaLeitura(q);
        linhas += daTabela;
        out() << "tabela=" << tabela << "\t" << daTabela << "\t" << QString::number(tt.nsecsElapsed() / 1e9, 'f', 3) << "\n";
    }
    out() << "linhas=" << linhas << "\n";
    out() << "segundos=" << QString::number(t.nsecsElapsed() / 1e9, 'f', 3) << "\n";
    out() << "cpu=" << QString::number(cpu(), 'f', 3) << "\n";
    out() << "memoria_mib=" << QString::number(picoMemoriaMiB(), 'f', 1) << "\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    try {
        if (a.size() > 1 && a[1] == u"popula")
            return popula(a);
        if (a.size() > 1 && a[1] == u"gerar")
            return gerar(a);
        if (a.size() > 1 && a[1] == u"varredura")
            return varredura(a);
    } catch (const SigfisError &e) {
        QTextStream(stderr) << e.message() << "\n";
        return 2;
    }
    QTextStream(stderr) << "uso: sigfis_bench popula ARQ.FDB ESCALA PASTA | gerar PASTA | varredura\n";
    return 2;
}
