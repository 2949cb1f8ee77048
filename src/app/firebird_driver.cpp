#include "app/firebird_driver.h"
#include "app/firebird_ambiente.h"

#include "common/decimal.h"
#include "common/win1252.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVector>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ibase.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QDate kDataBase(1858, 11, 17);  // day zero of Firebird dates
const char kPropCharset[] = "sigfis_charset";
const char kPropEspera[] = "sigfis_espera_bloqueio";
constexpr ISC_LONG kFracoesPorSegundo = 10000;

// Read committed, waiting on locks: each statement sees what others committed before it. A lock
// timeout (seconds) may be set; without it a statement waits until the lock is released. A
// read-only transaction costs the database nothing to end, where ending one that may write forces
// a write to disk: a query run on its own (a look-up repeated for every record) gets one.
QByteArray tpb(int tempoLimite, bool somenteLeitura = false)
{
    QByteArray t;
    for (char c : {char(isc_tpb_version3), char(somenteLeitura ? isc_tpb_read : isc_tpb_write),
                   char(isc_tpb_read_committed), char(isc_tpb_rec_version), char(isc_tpb_wait)})
        t.append(c);
    if (tempoLimite > 0) {
        t.append(char(isc_tpb_lock_timeout));
        t.append(char(4));
        for (int i = 0; i < 4; ++i)
            t.append(char((tempoLimite >> (8 * i)) & 0xFF));
    }
    return t;
}

bool falhou(const ISC_STATUS *s)
{
    return s[0] == 1 && s[1] > 0;
}

// Walks the status vector and calls `f` with every error code it holds.
template <typename F>
void paraCadaCodigo(const ISC_STATUS *s, F f)
{
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && s[i] != isc_arg_end;) {
        const ISC_STATUS tipo = s[i];
        if (tipo == isc_arg_gds)
            f(s[i + 1]);
        i += tipo == isc_arg_cstring ? 3 : 2;
    }
}

// True when the operating system refused the engine a file or folder (the database file, or the
// engine's lock folder) for lack of permission.
bool acessoNegado(const ISC_STATUS *s)
{
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && s[i] != isc_arg_end;) {
        const ISC_STATUS tipo = s[i];
        if (tipo == isc_arg_unix && (s[i + 1] == EACCES || s[i + 1] == EPERM))
            return true;
        i += tipo == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

// Marks, in the native code of an error, the causes the program tells apart from the rest.
const QString kBancoEmUso = QString::number(isc_already_opened);
const QString kAcessoNegado = QStringLiteral("EACCES");

bool codigoDeConexaoPerdida(ISC_STATUS c)
{
    return c == isc_network_error || c == isc_net_read_err || c == isc_net_write_err
           || c == isc_lost_db_connection || c == isc_shutdown || c == isc_att_shutdown || c == isc_conn_lost
           || c == isc_bad_db_handle;
}

struct Sqlda {
    XSQLDA *da = nullptr;
    std::vector<std::unique_ptr<char[]>> dados;
    std::vector<ISC_SHORT> nulos;

    Sqlda() { aloca(1); }
    ~Sqlda() { std::free(da); }
    Sqlda(const Sqlda &) = delete;
    Sqlda &operator=(const Sqlda &) = delete;

    void aloca(int n)
    {
        std::free(da);
        da = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(n)));
        da->version = SQLDA_VERSION1;
        da->sqln = ISC_SHORT(n);
    }
    int campos() const { return da->sqld; }
    XSQLVAR &var(int i) { return da->sqlvar[i]; }

    // Buffers for what the statement described.
    void preparaBuffers()
    {
        dados.clear();
        nulos.assign(size_t(qMax(1, int(da->sqld))), 0);
        for (int i = 0; i < da->sqld; ++i) {
            XSQLVAR &v = da->sqlvar[i];
            qsizetype n = v.sqllen;
            if ((v.sqltype & ~1) == SQL_VARYING)
                n += 2;
            dados.emplace_back(new char[size_t(qMax<qsizetype>(n, 8))]());
            v.sqldata = dados.back().get();
            v.sqlind = &nulos[size_t(i)];
        }
    }
};

} // namespace

class FbDriver;

class FbResult : public QSqlResult {
public:
    explicit FbResult(const FbDriver *drv);
    ~FbResult() override;

protected:
    bool prepare(const QString &query) override;
    bool exec() override;
    bool reset(const QString &query) override;
    bool fetch(int i) override;
    bool fetchFirst() override;
    bool fetchLast() override { return false; }
    bool fetchNext() override;
    QVariant data(int i) override;
    bool isNull(int i) override;
    int size() override { return -1; }
    int numRowsAffected() override;
    QSqlRecord record() const override;
    void detachFromResultSet() override { fechaCursor(); }
    QVariant handle() const override { return QVariant(); }

private:
    FbDriver *drv() const;
    bool erro(const QString &texto, QSqlError::ErrorType tipo = QSqlError::StatementError);
    bool inicioTransacao(bool somenteLeitura);
    void fimTransacao(bool confirma);
    void fechaCursor();
    bool abandonaLeitura(const QSqlError &e);
    void liberaInstrucao();
    bool ligaParametros();
    bool gravaBlob(XSQLVAR &v, const QByteArray &bytes);
    QVariant leBlob(const ISC_QUAD &id, bool texto);
    QVariant valorDe(int i);

    ISC_STATUS_ARRAY m_st{};
    isc_stmt_handle m_stmt = 0;
    isc_tr_handle m_trLocal = 0;
    Sqlda m_saida, m_entrada;
    std::vector<QByteArray> m_textosEntrada;
    std::vector<std::pair<ISC_SHORT, ISC_SHORT>> m_descritos;  // type and length of each parameter
    int m_tipo = 0;
    bool m_cursorAberto = false;
    QVector<QVariant> m_linha;
    QSqlError m_erroBlob;  // a memo of the current row that could not be read
};

class FbDriver : public QSqlDriver {
public:
    explicit FbDriver(QObject *parent = nullptr) : QSqlDriver(parent) {}
    ~FbDriver() override { close(); }

    bool hasFeature(DriverFeature f) const override
    {
        switch (f) {
        case Transactions:
        case PreparedQueries:
        case PositionalPlaceholders:
        case Unicode:
        case BLOB:
        case LowPrecisionNumbers:
            return true;
        default:
            return false;
        }
    }

    bool open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
              const QString &connOpts) override
    {
        if (isOpen())
            close();
        QString forcado;
        for (const QString &o : connOpts.split(u';', Qt::SkipEmptyParts)) {
            const qsizetype igual = o.indexOf(u'=');
            const QString chave = igual > 0 ? o.left(igual).trimmed().toUpper() : QString();
            if (chave == u"CHARSET")
                forcado = o.mid(igual + 1).trimmed().toUpper();
            else if (chave == u"LOCK_TIMEOUT") {
                m_tpb = tpb(o.mid(igual + 1).trimmed().toInt());
                m_tpbLeitura = tpb(o.mid(igual + 1).trimmed().toInt(), true);
            }
        }
        QString alvo = db;
        if (!host.isEmpty())
            alvo = host + (port > 0 ? u"/"_s + QString::number(port) : QString()) + u":"_s + db;
        const QByteArray usuario = user.toUtf8(), senha = password.toUtf8();
        m_w1252 = forcado == u"WIN1252";
        if (!anexa(alvo, usuario, senha))
            return false;
        setOpen(true);
        const QString charsetBanco = forcado.isEmpty() ? charsetDoBanco() : QString();
        if (forcado.isEmpty() && charsetBanco.isEmpty()) {
            // The connection fell at once: nothing could be read.
            isc_detach_database(m_st, &m_db);
            m_db = 0;
            setOpen(false);
            setOpenError(true);
            return false;
        }
        if (charsetBanco == u"NONE") {
            // Text stored without a character set was written by Windows clients in their code page.
            isc_detach_database(m_st, &m_db);
            m_db = 0;
            m_w1252 = true;
            if (!anexa(alvo, usuario, senha)) {
                setOpen(false);
                return false;
            }
        }
        setProperty(kPropCharset, m_w1252 ? u"WIN1252"_s : u"UTF8"_s);
        setOpenError(false);
        return true;
    }

    void close() override
    {
        if (!m_db)
            return;
        if (m_tr)
            isc_rollback_transaction(m_st, &m_tr);
        m_tr = 0;
        isc_detach_database(m_st, &m_db);
        m_db = 0;
        setProperty(kPropCharset, QVariant());
        setOpen(false);
        setOpenError(false);
    }

    QSqlResult *createResult() const override { return new FbResult(this); }

    bool beginTransaction() override
    {
        if (!isOpen() || m_tr)
            return false;
        isc_db_handle db = m_db;
        // A caller may ask this one transaction to wait a bounded time for rows others hold.
        const int espera = property(kPropEspera).toInt();
        const QByteArray t = espera > 0 ? tpb(espera) : m_tpb;
        isc_start_transaction(m_st, &m_tr, 1, &db, short(t.size()), t.constData());
        return !erro(u"Não foi possível iniciar a transação."_s, QSqlError::TransactionError);
    }
    bool commitTransaction() override
    {
        if (!isOpen() || !m_tr)
            return false;
        isc_commit_transaction(m_st, &m_tr);
        if (falhou(m_st)) {
            erro(u"Não foi possível confirmar a transação."_s, QSqlError::TransactionError);
            isc_rollback_transaction(m_st, &m_tr);
            m_tr = 0;
            return false;
        }
        m_tr = 0;
        return true;
    }
    bool rollbackTransaction() override
    {
        if (!isOpen() || !m_tr)
            return false;
        isc_rollback_transaction(m_st, &m_tr);
        m_tr = 0;
        return !erro(u"Não foi possível desfazer a transação."_s, QSqlError::TransactionError);
    }

    QString texto(const char *p, qsizetype n) const
    {
        return m_w1252 ? win1252::decode(QByteArray::fromRawData(p, n)) : QString::fromUtf8(p, n);
    }
    QByteArray bytes(const QString &s) const { return m_w1252 ? win1252::encode(s) : s.toUtf8(); }

    QString mensagem(const ISC_STATUS *status) const
    {
        QStringList partes;
        char buf[1024];
        const ISC_STATUS *p = status;
        while (fb_interpret(buf, sizeof buf, &p) > 0)
            partes << texto(buf, qsizetype(std::strlen(buf)));
        return partes.join(u'\n');
    }
    QSqlError erroDe(const ISC_STATUS *s, const QString &textoDriver, QSqlError::ErrorType tipo) const
    {
        bool perdida = false;
        bool textoLongo = false;
        bool emUso = false;
        bool bloqueio = false;
        paraCadaCodigo(s, [&](ISC_STATUS c) {
            perdida = perdida || codigoDeConexaoPerdida(c);
            textoLongo = textoLongo || c == isc_string_truncation;
            emUso = emUso || c == isc_already_opened;
            bloqueio = bloqueio || c == isc_lock_conflict || c == isc_lock_timeout || c == isc_deadlock
                       || c == isc_update_conflict;
        });
        const QString nativo = textoLongo      ? QString::number(isc_string_truncation)
                               : emUso         ? kBancoEmUso
                               : bloqueio      ? QString::number(isc_lock_conflict)
                               : acessoNegado(s) ? kAcessoNegado
                                                 : QString::number(s[1]);
        return QSqlError(textoDriver, mensagem(s), perdida ? QSqlError::ConnectionError : tipo, nativo);
    }

    isc_db_handle m_db = 0;
    isc_tr_handle m_tr = 0;
    bool m_w1252 = false;
    QByteArray m_tpb = tpb(0);
    QByteArray m_tpbLeitura = tpb(0, true);

private:
    bool erro(const QString &textoDriver, QSqlError::ErrorType tipo)
    {
        if (!falhou(m_st))
            return false;
        setLastError(erroDe(m_st, textoDriver, tipo));
        return true;
    }

    bool anexa(const QString &alvo, const QByteArray &usuario, const QByteArray &senha)
    {
        const QByteArray charset = m_w1252 ? "WIN1252" : "UTF8";
        QByteArray dpb;
        dpb.append(char(isc_dpb_version1));
        auto item = [&](char codigo, const QByteArray &valor) {
            dpb.append(codigo);
            dpb.append(char(qMin<qsizetype>(valor.size(), 255)));
            dpb.append(valor.left(255));
        };
        item(char(isc_dpb_user_name), usuario);
        item(char(isc_dpb_password), senha);
        item(char(isc_dpb_lc_ctype), charset);
        item(char(isc_dpb_utf8_filename), QByteArray());  // the path below is UTF-8
        const QByteArray nome = alvo.toUtf8();
        m_db = 0;
        isc_attach_database(m_st, 0, nome.constData(), &m_db, short(dpb.size()), dpb.constData());
        if (falhou(m_st)) {
            setLastError(erroDe(m_st, u"Não foi possível abrir o banco de dados."_s, QSqlError::ConnectionError));
            setOpenError(true);
            m_db = 0;
            return false;
        }
        return true;
    }

    QString charsetDoBanco()
    {
        // Empty when the question failed (its error is the connection's).
        QString r;
        QSqlQuery q(createResult());
        const bool ok = q.exec(u"SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE"_s);
        if (ok && q.next())
            r = q.value(0).toString().trimmed().toUpper();
        if (!ok || q.lastError().isValid()) {
            setLastError(q.lastError());
            return QString();
        }
        return r.isEmpty() ? u"NONE"_s : r;
    }

    ISC_STATUS_ARRAY m_st{};
};

// ---- result --------------------------------------------------------------------------------

FbResult::FbResult(const FbDriver *drv) : QSqlResult(drv) {}

FbResult::~FbResult()
{
    fechaCursor();
    liberaInstrucao();
}

FbDriver *FbResult::drv() const
{
    return const_cast<FbDriver *>(static_cast<const FbDriver *>(driver()));
}

bool FbResult::erro(const QString &texto, QSqlError::ErrorType tipo)
{
    if (!falhou(m_st))
        return false;
    setLastError(drv()->erroDe(m_st, texto, tipo));
    return true;
}

bool FbResult::inicioTransacao(bool somenteLeitura)
{
    if (drv()->m_tr || m_trLocal)
        return true;
    isc_db_handle db = drv()->m_db;
    const QByteArray &t = somenteLeitura ? drv()->m_tpbLeitura : drv()->m_tpb;
    isc_start_transaction(m_st, &m_trLocal, 1, &db, short(t.size()), t.constData());
    return !erro(u"Não foi possível iniciar a transação."_s, QSqlError::TransactionError);
}

void FbResult::fimTransacao(bool confirma)
{
    if (!m_trLocal)
        return;
    ISC_STATUS_ARRAY st{};
    if (confirma) {
        isc_commit_transaction(st, &m_trLocal);
        if (falhou(st)) {
            setLastError(drv()->erroDe(st, u"Não foi possível confirmar a transação."_s, QSqlError::TransactionError));
            isc_rollback_transaction(st, &m_trLocal);
        }
    } else {
        isc_rollback_transaction(st, &m_trLocal);
    }
    m_trLocal = 0;
}

void FbResult::fechaCursor()
{
    if (m_cursorAberto && m_stmt) {
        ISC_STATUS_ARRAY st{};
        isc_dsql_free_statement(st, &m_stmt, DSQL_close);
    }
    m_cursorAberto = false;
    fimTransacao(true);
}

void FbResult::liberaInstrucao()
{
    if (m_stmt) {
        ISC_STATUS_ARRAY st{};
        isc_dsql_free_statement(st, &m_stmt, DSQL_drop);
    }
    m_stmt = 0;
}

bool FbResult::reset(const QString &query)
{
    return prepare(query) && exec();
}

bool FbResult::prepare(const QString &query)
{
    fechaCursor();
    liberaInstrucao();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    setLastError(QSqlError());
    if (!driver() || !driver()->isOpen())
        return false;
    isc_db_handle db = drv()->m_db;
    isc_dsql_allocate_statement(m_st, &db, &m_stmt);
    if (erro(u"Não foi possível preparar a instrução."_s))
        return false;
    if (!inicioTransacao(true))
        return false;
    isc_tr_handle tr = drv()->m_tr ? drv()->m_tr : m_trLocal;
    const QByteArray texto = drv()->bytes(query);
    m_saida.aloca(1);
    isc_dsql_prepare(m_st, &tr, &m_stmt, 0, texto.constData(), SQL_DIALECT_V6, m_saida.da);
    const bool falhouPreparo = erro(u"Não foi possível preparar a instrução."_s);
    fimTransacao(!falhouPreparo);
    if (falhouPreparo) {
        liberaInstrucao();
        return false;
    }
    if (m_saida.da->sqld > m_saida.da->sqln) {
        m_saida.aloca(m_saida.da->sqld);
        isc_dsql_describe(m_st, &m_stmt, SQL_DIALECT_V6, m_saida.da);
        if (erro(u"Não foi possível descrever a instrução."_s))
            return false;
    }
    m_saida.preparaBuffers();
    m_entrada.aloca(1);
    isc_dsql_describe_bind(m_st, &m_stmt, SQL_DIALECT_V6, m_entrada.da);
    if (erro(u"Não foi possível descrever os parâmetros."_s))
        return false;
    if (m_entrada.da->sqld > m_entrada.da->sqln) {
        m_entrada.aloca(m_entrada.da->sqld);
        isc_dsql_describe_bind(m_st, &m_stmt, SQL_DIALECT_V6, m_entrada.da);
        if (erro(u"Não foi possível descrever os parâmetros."_s))
            return false;
    }
    m_descritos.clear();
    for (int i = 0; i < m_entrada.campos(); ++i)
        m_descritos.emplace_back(ISC_SHORT(m_entrada.var(i).sqltype & ~1), m_entrada.var(i).sqllen);
    char item = isc_info_sql_stmt_type;
    char buf[16] = {};
    isc_dsql_sql_info(m_st, &m_stmt, 1, &item, sizeof buf, buf);
    if (erro(u"Não foi possível descrever a instrução."_s))
        return false;
    m_tipo = buf[0] == isc_info_sql_stmt_type ? int(isc_vax_integer(buf + 3, short(isc_vax_integer(buf + 1, 2)))) : 0;
    setSelect(m_tipo == isc_info_sql_stmt_select || m_tipo == isc_info_sql_stmt_select_for_upd);
    return true;
}

bool FbResult::gravaBlob(XSQLVAR &v, const QByteArray &bytes)
{
    isc_db_handle db = drv()->m_db;
    isc_tr_handle tr = drv()->m_tr ? drv()->m_tr : m_trLocal;
    isc_blob_handle blob = 0;
    auto *id = reinterpret_cast<ISC_QUAD *>(v.sqldata);
    isc_create_blob2(m_st, &db, &tr, &blob, id, 0, nullptr);
    if (erro(u"Não foi possível gravar o campo de texto longo."_s))
        return false;
    for (qsizetype pos = 0; pos < bytes.size(); pos += 32000) {
        const qsizetype n = qMin<qsizetype>(32000, bytes.size() - pos);
        isc_put_segment(m_st, &blob, ISC_USHORT(n), bytes.constData() + pos);
        if (erro(u"Não foi possível gravar o campo de texto longo."_s)) {
            ISC_STATUS_ARRAY st{};
            isc_cancel_blob(st, &blob);
            return false;
        }
    }
    isc_close_blob(m_st, &blob);
    return !erro(u"Não foi possível gravar o campo de texto longo."_s);
}

// Values are handed over in the type that best carries them; the server converts them to what the
// statement expects (a text into a number column, say), so nothing is guessed or cut here.
bool FbResult::ligaParametros()
{
    const QVector<QVariant> &valores = boundValues();
    if (valores.size() != m_entrada.campos()) {
        setLastError(QSqlError(u"A instrução espera %1 parâmetro(s) e recebeu %2."_s.arg(m_entrada.campos()).arg(valores.size()),
                               QString(), QSqlError::StatementError));
        return false;
    }
    m_textosEntrada.assign(size_t(valores.size()), QByteArray());
    m_entrada.nulos.assign(size_t(qMax(1, int(valores.size()))), 0);
    m_entrada.dados.clear();
    for (int i = 0; i < valores.size(); ++i) {
        XSQLVAR &v = m_entrada.var(i);
        const QVariant &val = valores[i];
        v.sqlind = &m_entrada.nulos[size_t(i)];
        const int tipoDescrito = m_descritos[size_t(i)].first;
        v.sqltype = ISC_SHORT(tipoDescrito | 1);
        v.sqllen = m_descritos[size_t(i)].second;
        const int id = val.metaType().id();
        const bool nulo = !val.isValid() || val.isNull()
                          || (id == QMetaType::QString && val.toString().isNull())
                          || (id == QMetaType::QByteArray && val.toByteArray().isNull());
        auto buffer = [&](qsizetype n) {
            m_entrada.dados.emplace_back(new char[size_t(qMax<qsizetype>(n, 8))]());
            v.sqldata = m_entrada.dados.back().get();
            return v.sqldata;
        };
        if (nulo) {
            *v.sqlind = -1;
            buffer(qMax<qsizetype>(v.sqllen + 2, 8));
            continue;
        }
        if (tipoDescrito == SQL_BLOB) {
            v.sqltype = SQL_BLOB | 1;
            buffer(sizeof(ISC_QUAD));
            const QByteArray b = id == QMetaType::QByteArray ? val.toByteArray() : drv()->bytes(val.toString());
            if (!gravaBlob(v, b))
                return false;
            continue;
        }
        if (id == qMetaTypeId<Decimal>()) {
            // An exact amount goes as the scaled integer it is; the engine rescales it to the column.
            const Decimal d = val.value<Decimal>();
            v.sqltype = SQL_INT64 | 1;
            v.sqlscale = ISC_SHORT(-d.escala());
            v.sqllen = sizeof(ISC_INT64);
            const ISC_INT64 n = d.unidades();
            std::memcpy(buffer(sizeof n), &n, sizeof n);
            continue;
        }
        switch (id) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Long:
        case QMetaType::ULong: {
            v.sqltype = SQL_INT64 | 1;
            v.sqlscale = 0;
            v.sqllen = sizeof(ISC_INT64);
            const ISC_INT64 n = val.toLongLong();
            std::memcpy(buffer(sizeof n), &n, sizeof n);
            break;
        }
        case QMetaType::Double:
        case QMetaType::Float: {
            v.sqltype = SQL_DOUBLE | 1;
            v.sqlscale = 0;
            v.sqllen = sizeof(double);
            const double d = val.toDouble();
            std::memcpy(buffer(sizeof d), &d, sizeof d);
            break;
        }
        case QMetaType::Bool: {
            v.sqltype = SQL_SHORT | 1;
            v.sqlscale = 0;
            v.sqllen = sizeof(ISC_SHORT);
            const ISC_SHORT n = val.toBool() ? 1 : 0;
            std::memcpy(buffer(sizeof n), &n, sizeof n);
            break;
        }
        case QMetaType::QDate: {
            v.sqltype = SQL_TYPE_DATE | 1;
            v.sqllen = sizeof(ISC_DATE);
            const ISC_DATE d = ISC_DATE(kDataBase.daysTo(val.toDate()));
            std::memcpy(buffer(sizeof d), &d, sizeof d);
            break;
        }
        case QMetaType::QDateTime: {
            v.sqltype = SQL_TIMESTAMP | 1;
            v.sqllen = sizeof(ISC_TIMESTAMP);
            const QDateTime dt = val.toDateTime();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = ISC_DATE(kDataBase.daysTo(dt.date()));
            ts.timestamp_time = ISC_TIME(dt.time().msecsSinceStartOfDay() * (kFracoesPorSegundo / 1000));
            std::memcpy(buffer(sizeof ts), &ts, sizeof ts);
            break;
        }
        case QMetaType::QTime: {
            v.sqltype = SQL_TYPE_TIME | 1;
            v.sqllen = sizeof(ISC_TIME);
            const ISC_TIME t = ISC_TIME(val.toTime().msecsSinceStartOfDay() * (kFracoesPorSegundo / 1000));
            std::memcpy(buffer(sizeof t), &t, sizeof t);
            break;
        }
        default: {
            // Text, and anything else in its text form, as VARCHAR in the connection's character set.
            QByteArray &b = m_textosEntrada[size_t(i)];
            b = id == QMetaType::QByteArray ? val.toByteArray() : drv()->bytes(val.toString());
            if (b.size() > 32765) {
                setLastError(QSqlError(u"Texto longo demais para um parâmetro."_s, QString(), QSqlError::StatementError));
                return false;
            }
            v.sqltype = SQL_VARYING | 1;
            v.sqllen = ISC_SHORT(b.size());
            char *p = buffer(b.size() + 2);
            const ISC_USHORT n = ISC_USHORT(b.size());
            std::memcpy(p, &n, sizeof n);
            std::memcpy(p + 2, b.constData(), size_t(b.size()));
            break;
        }
        }
    }
    return true;
}

bool FbResult::exec()
{
    fechaCursor();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
    setLastError(QSqlError());
    if (!m_stmt || !driver() || !driver()->isOpen())
        return false;
    // A plain query outside the caller's transaction reads only; anything else may write.
    if (!inicioTransacao(m_tipo == isc_info_sql_stmt_select))
        return false;
    if (!ligaParametros()) {
        fimTransacao(false);
        return false;
    }
    isc_tr_handle tr = drv()->m_tr ? drv()->m_tr : m_trLocal;
    XSQLDA *entrada = m_entrada.campos() > 0 ? m_entrada.da : nullptr;
    if (m_tipo == isc_info_sql_stmt_exec_procedure)
        isc_dsql_execute2(m_st, &tr, &m_stmt, SQL_DIALECT_V6, entrada, m_saida.campos() > 0 ? m_saida.da : nullptr);
    else
        isc_dsql_execute(m_st, &tr, &m_stmt, SQL_DIALECT_V6, entrada);
    if (erro(u"Não foi possível executar a instrução."_s)) {
        fimTransacao(false);
        return false;
    }
    if (isSelect()) {
        m_cursorAberto = true;
    } else {
        if (m_tipo == isc_info_sql_stmt_exec_procedure && m_saida.campos() > 0) {
            m_linha.resize(m_saida.campos());
            for (int c = 0; c < m_saida.campos(); ++c)
                m_linha[c] = valorDe(c);
        }
        fimTransacao(true);
        if (lastError().isValid())
            return false;
    }
    setActive(true);
    return true;
}

// A fetch that failed ends the statement's rows and its work: the error is kept for the caller and
// nothing read in that transaction is taken as complete.
bool FbResult::abandonaLeitura(const QSqlError &e)
{
    setLastError(e);
    m_cursorAberto = false;
    ISC_STATUS_ARRAY st{};
    isc_dsql_free_statement(st, &m_stmt, DSQL_close);
    fimTransacao(false);
    setAt(QSql::AfterLastRow);
    return false;
}

bool FbResult::fetchNext()
{
    if (m_tipo == isc_info_sql_stmt_exec_procedure) {
        if (at() == QSql::BeforeFirstRow && m_saida.campos() > 0) {
            setAt(0);
            return true;
        }
        setAt(QSql::AfterLastRow);
        return false;
    }
    if (!m_cursorAberto)
        return false;
    const ISC_STATUS r = isc_dsql_fetch(m_st, &m_stmt, SQL_DIALECT_V6, m_saida.da);
    if (r == 100) {
        fechaCursor();
        setAt(QSql::AfterLastRow);
        return false;
    }
    if (falhou(m_st))  // an interrupted fetch is an error, never the end of the rows
        return abandonaLeitura(drv()->erroDe(m_st, u"Não foi possível ler os dados."_s, QSqlError::StatementError));
    m_linha.resize(m_saida.campos());
    m_erroBlob = QSqlError();
    for (int c = 0; c < m_saida.campos(); ++c)
        m_linha[c] = valorDe(c);
    if (m_erroBlob.isValid())
        return abandonaLeitura(m_erroBlob);
    setAt(at() < 0 ? 0 : at() + 1);
    return true;
}

bool FbResult::fetch(int i)
{
    if (i == at() + 1 || (at() == QSql::BeforeFirstRow && i == 0))
        return fetchNext();
    return false;
}

bool FbResult::fetchFirst()
{
    return at() == QSql::BeforeFirstRow && fetchNext();
}

QVariant FbResult::leBlob(const ISC_QUAD &idOriginal, bool texto)
{
    isc_db_handle db = drv()->m_db;
    isc_tr_handle tr = drv()->m_tr ? drv()->m_tr : m_trLocal;
    isc_blob_handle blob = 0;
    ISC_QUAD id = idOriginal;
    ISC_STATUS_ARRAY st{};
    isc_open_blob2(st, &db, &tr, &blob, &id, 0, nullptr);
    QByteArray bytes;
    if (!falhou(st)) {
        char buf[16384];
        for (;;) {
            unsigned short lidos = 0;
            const ISC_STATUS r = isc_get_segment(st, &blob, &lidos, sizeof buf, buf);
            if (r == isc_segstr_eof)
                break;
            if (r != 0 && r != isc_segment) {
                // A memo cut short by a failure is an error of the fetch, never a shorter text.
                m_erroBlob = drv()->erroDe(st, u"Não foi possível ler os dados."_s, QSqlError::StatementError);
                ISC_STATUS_ARRAY fecha{};
                isc_cancel_blob(fecha, &blob);
                return QVariant();
            }
            bytes.append(buf, lidos);
        }
        isc_close_blob(st, &blob);
    } else {
        m_erroBlob = drv()->erroDe(st, u"Não foi possível ler os dados."_s, QSqlError::StatementError);
        return QVariant();
    }
    if (texto)
        return drv()->texto(bytes.constData(), bytes.size());
    return bytes;
}

QVariant FbResult::valorDe(int i)
{
    XSQLVAR &v = m_saida.var(i);
    const int tipo = v.sqltype & ~1;
    const char *buf = v.sqldata;
    // NUMERIC and DECIMAL columns: the scaled integer the engine holds, as an exact decimal.
    auto escala = [&](ISC_INT64 n) -> QVariant { return QVariant::fromValue(Decimal(n, -v.sqlscale)); };
    if ((v.sqltype & 1) && *v.sqlind < 0) {
        switch (tipo) {
        case SQL_VARYING:
        case SQL_TEXT:
            return QVariant(QMetaType::fromType<QString>());
        case SQL_TYPE_DATE:
            return QVariant(QMetaType::fromType<QDate>());
        case SQL_TIMESTAMP:
            return QVariant(QMetaType::fromType<QDateTime>());
        case SQL_TYPE_TIME:
            return QVariant(QMetaType::fromType<QTime>());
        case SQL_BLOB:
            return v.sqlsubtype == 1 ? QVariant(QMetaType::fromType<QString>()) : QVariant(QMetaType::fromType<QByteArray>());
        default:
            if (v.sqlscale < 0)
                return QVariant(QMetaType::fromType<Decimal>());
            return tipo == SQL_DOUBLE || tipo == SQL_FLOAT ? QVariant(QMetaType::fromType<double>())
                                                           : QVariant(QMetaType::fromType<qlonglong>());
        }
    }
    switch (tipo) {
    case SQL_VARYING: {
        ISC_USHORT n;
        std::memcpy(&n, buf, sizeof n);
        return drv()->texto(buf + 2, n);
    }
    case SQL_TEXT: {
        // CHAR(n) arrives filled with blanks to its width; the suite always saw it without them.
        qsizetype n = v.sqllen;
        while (n > 0 && buf[n - 1] == ' ')
            --n;
        return drv()->texto(buf, n);
    }
    case SQL_SHORT: {
        ISC_SHORT n;
        std::memcpy(&n, buf, sizeof n);
        return v.sqlscale < 0 ? escala(n) : QVariant(int(n));
    }
    case SQL_LONG: {
        ISC_LONG n;
        std::memcpy(&n, buf, sizeof n);
        return v.sqlscale < 0 ? escala(n) : QVariant(int(n));
    }
    case SQL_INT64: {
        ISC_INT64 n;
        std::memcpy(&n, buf, sizeof n);
        return v.sqlscale < 0 ? escala(n) : QVariant(qlonglong(n));
    }
    case SQL_FLOAT: {
        float f;
        std::memcpy(&f, buf, sizeof f);
        return double(f);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
        double d;
        std::memcpy(&d, buf, sizeof d);
        return d;
    }
    case SQL_TYPE_DATE: {
        ISC_DATE d;
        std::memcpy(&d, buf, sizeof d);
        return kDataBase.addDays(d);
    }
    case SQL_TYPE_TIME: {
        ISC_TIME t;
        std::memcpy(&t, buf, sizeof t);
        return QTime::fromMSecsSinceStartOfDay(int(t / (kFracoesPorSegundo / 1000)));
    }
    case SQL_TIMESTAMP: {
        ISC_TIMESTAMP ts;
        std::memcpy(&ts, buf, sizeof ts);
        return QDateTime(kDataBase.addDays(ts.timestamp_date),
                         QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / (kFracoesPorSegundo / 1000))));
    }
    case SQL_BLOB: {
        ISC_QUAD id;
        std::memcpy(&id, buf, sizeof id);
        return leBlob(id, v.sqlsubtype == 1);
    }
    case SQL_BOOLEAN:
        return bool(*reinterpret_cast<const unsigned char *>(buf));
    default:
        return QVariant();
    }
}

QVariant FbResult::data(int i)
{
    return i >= 0 && i < m_linha.size() ? m_linha[i] : QVariant();
}

bool FbResult::isNull(int i)
{
    return i < 0 || i >= m_linha.size() || m_linha[i].isNull();
}

int FbResult::numRowsAffected()
{
    if (!m_stmt)
        return -1;
    char item = isc_info_sql_records;
    char buf[64] = {};
    ISC_STATUS_ARRAY st{};
    isc_dsql_sql_info(st, &m_stmt, 1, &item, sizeof buf, buf);
    if (falhou(st) || buf[0] != isc_info_sql_records)
        return -1;
    int total = 0;
    for (char *p = buf + 3; *p != isc_info_end && p < buf + sizeof buf - 3;) {
        const char tipo = *p++;
        const short n = short(isc_vax_integer(p, 2));
        p += 2;
        const int valor = int(isc_vax_integer(p, n));
        p += n;
        if (tipo == isc_info_req_insert_count || tipo == isc_info_req_update_count || tipo == isc_info_req_delete_count)
            total += valor;
    }
    return total;
}

QSqlRecord FbResult::record() const
{
    QSqlRecord rec;
    if (!m_stmt)
        return rec;
    auto *self = const_cast<FbResult *>(this);
    for (int i = 0; i < m_saida.campos(); ++i) {
        const XSQLVAR &v = self->m_saida.var(i);
        const int tipo = v.sqltype & ~1;
        QMetaType mt;
        switch (tipo) {
        case SQL_VARYING:
        case SQL_TEXT:
            mt = QMetaType::fromType<QString>();
            break;
        case SQL_SHORT:
        case SQL_LONG:
            mt = v.sqlscale < 0 ? QMetaType::fromType<Decimal>() : QMetaType::fromType<int>();
            break;
        case SQL_INT64:
            mt = v.sqlscale < 0 ? QMetaType::fromType<Decimal>() : QMetaType::fromType<qlonglong>();
            break;
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            mt = QMetaType::fromType<double>();
            break;
        case SQL_TYPE_DATE:
            mt = QMetaType::fromType<QDate>();
            break;
        case SQL_TYPE_TIME:
            mt = QMetaType::fromType<QTime>();
            break;
        case SQL_TIMESTAMP:
            mt = QMetaType::fromType<QDateTime>();
            break;
        case SQL_BLOB:
            mt = v.sqlsubtype == 1 ? QMetaType::fromType<QString>() : QMetaType::fromType<QByteArray>();
            break;
        case SQL_BOOLEAN:
            mt = QMetaType::fromType<bool>();
            break;
        default:
            break;
        }
        QSqlField f(QString::fromUtf8(v.aliasname, v.aliasname_length).trimmed(), mt,
                    QString::fromUtf8(v.relname, v.relname_length).trimmed());
        f.setLength(v.sqllen);
        f.setPrecision(-v.sqlscale);
        f.setSqlType(v.sqltype);
        f.setRequiredStatus((v.sqltype & 1) ? QSqlField::Optional : QSqlField::Required);
        rec.append(f);
    }
    return rec;
}

// ---- public helpers ------------------------------------------------------------------------

QSqlDatabase adicionaConexaoFirebird(const QString &nome)
{
    preparaAmbienteFirebird();
    return QSqlDatabase::addDatabase(new FbDriver, nome);
}

QString charsetDaConexao(const QSqlDatabase &db)
{
    const QSqlDriver *d = db.driver();
    return d ? d->property(kPropCharset).toString() : QString();
}

bool erroDeConexaoPerdida(const QSqlError &e)
{
    return e.type() == QSqlError::ConnectionError;
}

bool erroDeBancoEmUso(const QSqlError &e)
{
    return e.nativeErrorCode() == kBancoEmUso;
}

bool erroDeAcessoNegado(const QSqlError &e)
{
    return e.nativeErrorCode() == kAcessoNegado;
}

bool erroDeArquivoQueNaoEBanco(const QSqlError &e)
{
    return e.nativeErrorCode() == QString::number(isc_bad_db_format);
}

bool erroDeBloqueio(const QSqlError &e)
{
    return e.nativeErrorCode() == QString::number(isc_lock_conflict);
}

bool iniciaTransacaoComEspera(QSqlDatabase &db, int segundos)
{
    QSqlDriver *d = db.driver();
    if (!d)
        return false;
    d->setProperty(kPropEspera, segundos);
    const bool ok = db.transaction();
    d->setProperty(kPropEspera, QVariant());
    return ok;
}

bool conexaoPerdida(const QSqlDatabase &db)
{
    const auto *d = dynamic_cast<const FbDriver *>(db.driver());
    if (!d || !d->m_db)
        return false;
    ISC_STATUS_ARRAY st{};
    isc_db_handle h = d->m_db;
    char item = isc_info_attachment_id;
    char resposta[32];
    isc_database_info(st, &h, 1, &item, sizeof resposta, resposta);
    bool perdida = false;
    if (falhou(st))
        paraCadaCodigo(st, [&](ISC_STATUS c) { perdida = perdida || codigoDeConexaoPerdida(c); });
    return perdida;
}

bool transacaoAberta(const QSqlDatabase &db)
{
    const auto *d = dynamic_cast<const FbDriver *>(db.driver());
    return d && d->m_tr;
}

bool erroDeTextoLongo(const QSqlError &e)
{
    return e.nativeErrorCode() == QString::number(isc_string_truncation);
}
