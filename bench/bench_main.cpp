// sigfis_bench: the benchmark of a full generation run against the raw cost of reading its data.
//   sigfis_bench popula ARQ.FDB ESCALA PASTA_PLANO   fills a schema-only database with a synthetic
//                                                    large month and writes the chart of accounts
//   sigfis_bench gerar PASTA_SAIDA CONSULTAS.json    full run of March 2013 (QORM_HOME selects the
//                                                    exercise); saves the main statements it ran
//   sigfis_bench base CONSULTAS.json                 runs and fully fetches the same statements
// Each command prints "chave=valor" lines for scripts/bench.
#include "app/database.h"
#include "app/firebird_driver.h"
#include "app/prompter.h"
#include "app/sql.h"
#include "common/data_packet.h"
#include "common/sigfis_error.h"
#include "generation/generator.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

double picoMemoriaMiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

QJsonValue paraJson(const QVariant &v)
{
    if (v.isNull())
        return QJsonValue();
    if (v.metaType().id() == QMetaType::QDate)
        return u"d:"_s + v.toDate().toString(Qt::ISODate);
    return u"s:"_s + v.toString();
}

QVariant deJson(const QJsonValue &j)
{
    if (j.isNull())
        return QVariant();
    const QString s = j.toString();
    if (s.startsWith(u"d:"_s))
        return QDate::fromString(s.mid(2), Qt::ISODate);
    return s.mid(2);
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

int gerar(const QStringList &a)
{
    if (a.size() != 4)
        return 2;
    SemMensagens prompter;
    Tdm dm(prompter);
    if (!dm.conectar())
        return 2;
    GeradorSigfis g(dm, prompter);
    g.FormShow();
    EntradasGeracao &e = g.entradas;
    e.cboMes = 2;
    e.edEmpresa = u"1"_s;
    e.edUnidade = u"0123"_s;
    e.edNome = u"RESPONSAVEL"_s;
    e.edCPF = u"11144477735"_s;
    e.edCaminho = a[2].endsWith(u'/') ? a[2] : a[2] + u'/';
    e.CheckTXT.marcarDesmarcarTodos(true);
    QElapsedTimer t;
    t.start();
    const auto r = g.executa();
    const double s = t.nsecsElapsed() / 1e9;
    if (r == GeradorSigfis::Resultado::Falhou || r == GeradorSigfis::Resultado::EntradaInvalida) {
        QTextStream(stderr) << "falhou: " << g.mensagemFalha << "\n";
        return 2;
    }
    QJsonArray consultas;
    for (const Sql &sql : g.consultasPrincipais()) {
        QJsonArray ps;
        for (const QVariant &v : sql.params)
            ps.append(paraJson(v));
        consultas.append(QJsonObject{{u"sql"_s, sql.text}, {u"params"_s, ps}});
    }
    QFile f(a[3]);
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(consultas).toJson());
    for (const LinhaArquivo &l : g.arquivos())
        out() << "arquivo=" << l.arquivo << "\t" << (l.registros.isEmpty() ? u"0"_s : l.registros) << "\n";
    out() << "erros=" << g.log().erros().size() << "\n";
    out() << "segundos=" << QString::number(s, 'f', 3) << "\n";
    out() << "memoria_mib=" << QString::number(picoMemoriaMiB(), 'f', 1) << "\n";
    return 0;
}

int base(const QStringList &a)
{
    if (a.size() != 3)
        return 2;
    QFile f(a[2]);
    if (!f.open(QIODevice::ReadOnly))
        return 2;
    const QJsonArray consultas = QJsonDocument::fromJson(f.readAll()).array();
    SemMensagens prompter;
    Tdm dm(prompter);
    if (!dm.conectar())
        return 2;
    QElapsedTimer t;
    t.start();
    qint64 linhas = 0;
    for (const QJsonValue &c : consultas) {
        Sql sql{c[u"sql"_s].toString(), {}};
        for (const QJsonValue &p : c[u"params"_s].toArray())
            sql.params.append(deJson(p));
        QElapsedTimer tc;
        tc.start();
        QSqlQuery q = executaSql(dm.Conexao(), sql);
        const int n = q.record().count();
        qint64 daConsulta = 0;
        while (q.next()) {
            for (int i = 0; i < n; ++i)
                (void)q.value(i);
            ++daConsulta;
        }
        linhas += daConsulta;
        out() << "consulta=" << QString::number(tc.nsecsElapsed() / 1e9, 'f', 3) << "s\t" << daConsulta << "\t"
              << sql.text.simplified().left(90) << "\n";
    }
    out() << "linhas=" << linhas << "\n";
    out() << "segundos=" << QString::number(t.nsecsElapsed() / 1e9, 'f', 3) << "\n";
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
        if (a.size() > 1 && a[1] == u"base")
            return base(a);
    } catch (const SigfisError &e) {
        QTextStream(stderr) << e.message() << "\n";
        return 2;
    }
    QTextStream(stderr) << "uso: sigfis_bench popula ARQ.FDB ESCALA PASTA | gerar PASTA CONSULTAS.json | base CONSULTAS.json\n";
    return 2;
}
