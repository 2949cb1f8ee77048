// Court codes of entities and budget units: reading, editing in memory, the one-transaction save
// and the remaining-payables unit check.
#include "relationships/entity_units.h"

#include "app/database.h"
#include "common/funcoes.h"
#include "relationships/save_transaction.h"

#include <QDate>

using namespace Qt::StringLiterals;

namespace {

// 1 January of the exercise, the date the remaining payables are computed on.
QVariant inicioDoExercicio(const Tdm &dm)
{
    bool ok = false;
    const int ano = dm.DMExercicio.trimmed().toInt(&ok);
    return ok ? QVariant(QDate(ano, 1, 1)) : QVariant(QMetaType::fromType<QDate>());
}

// Firebird refuses IN lists longer than 1500 items; the codes are asked for in slices.
constexpr int kFatiaIn = 1000;

} // namespace

QString codigoInteiro(const QString &codigo)
{
    return SO_NUMEROS(codigo).left(9);
}

QVariant valorCodigoInteiro(const QString &codigo)
{
    return codigo.isEmpty() ? QVariant(QMetaType::fromType<int>()) : QVariant(codigo.toInt());
}

// ---- entities ------------------------------------------------------------------------------------

void RelacaoEntidades::abre(const Tdm &dm)
{
    const MemTable t = dm.abre({u"select * from TABEMPRESA"_s, {}});
    m_linhas.clear();
    for (int i = 0; i < t.rowCount(); ++i) {
        LinhaEntidade l;
        l.EMPRESA = t.str(i, u"EMPRESA"_s);
        l.NOME = t.str(i, u"NOME"_s);
        l.CODAUDESP = l.gravado = t.str(i, u"CODAUDESP"_s);
        m_linhas.append(l);
    }
}

int RelacaoEntidades::localiza(const QString &empresa) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].EMPRESA == empresa)
            return i;
    return -1;
}

void RelacaoEntidades::defineCodigo(int i, const QString &codigo)
{
    m_linhas[i].CODAUDESP = codigoInteiro(codigo);
}

bool RelacaoEntidades::pendente() const
{
    for (const LinhaEntidade &l : m_linhas)
        if (l.alterada())
            return true;
    return false;
}

bool RelacaoEntidades::salva(QSqlDatabase db)
{
    QVector<AlteracaoLinha> alteracoes;
    QVector<int> posicoes;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (const LinhaEntidade &l = m_linhas[i]; l.alterada()) {
            alteracoes.append({{valorCodigoInteiro(l.CODAUDESP), l.EMPRESA.toInt(), valorCodigoInteiro(l.gravado)},
                               u"da entidade %1"_s.arg(l.EMPRESA)});
            posicoes << i;
        }
    if (alteracoes.isEmpty())
        return false;
    try {
        TransacaoGravacao transacao(db);
        aplicaLinhas(db,
                     u"UPDATE TABEMPRESA SET CODAUDESP = ? WHERE EMPRESA = ? AND CODAUDESP IS NOT DISTINCT FROM ?"_s,
                     alteracoes);
        transacao.confirma();
    } catch (const LinhasAlteradasError &e) {
        releLinhasAlteradas(
            db, e, m_linhas, posicoes, alteracoes,
            [](const LinhaEntidade &l) {
                return Sql{u"SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = ?"_s, {l.EMPRESA.toInt()}};
            },
            [](LinhaEntidade &l, const MemTable &t) { l.CODAUDESP = l.gravado = t.str(0, u"CODAUDESP"_s); });
    }
    for (LinhaEntidade &l : m_linhas)
        l.gravado = l.CODAUDESP;
    return true;
}

// ---- budget units --------------------------------------------------------------------------------

QStringList RelacaoUnidades::unidadesEmUso(const Tdm &dm)
{
    const MemTable t = dm.abre(
        {u"SELECT DISTINCT\r\n   T.CODLO AS \"CODLO\"\r\n FROM TABUNIDADE T\r\n"
         "   INNER JOIN DESDIS D               ON D.CODLO   = T.CODLO\r\n"
         "   INNER JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA\r\n"
         "   LEFT  JOIN TCEPI_GESTOR G         ON G.UNIDADE = SUBSTRING(COALESCE(T.CODLO,'') FROM 2 FOR 5)\r\n"
         "   LEFT  JOIN TCEPI_AGENTEPOLITICO A ON A.CODIGO  = G.CODIGO_AG\r\n"
         "WHERE (D.EXTRA = 'N') AND ((NOT T.CODLO IS NULL) AND (T.CODLO <> '')) \r\n"
         "UNION\r\n"
         // Units that commitments of an existing entity were moved from.
         "SELECT DISTINCT\r\n   P.CODLO_ANT AS \"CODLO\"\r\n FROM DESPES P\r\n"
         "   INNER JOIN DESDIS D               ON D.FICHA   = P.FICHA\r\n"
         "   INNER JOIN TABEMPRESA E           ON E.EMPRESA = D.EMPRESA\r\n"
         "WHERE (NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '') \r\n"
         "UNION\r\n"
         // Former units of the remaining payables.
         "SELECT DISTINCT\r\n   P.CODLO_ANT AS \"CODLO\"\r\n FROM CALCULA_APAGAR(?) C\r\n"
         "   INNER JOIN DESDIS D               ON D.FICHA   = C.FICHA\r\n"
         "   INNER JOIN DESPES P               ON P.PKEMP   = C.PKEMP\r\n"
         "WHERE (D.BALCO LIKE '3211%') AND (C.VADEM > 0) AND (NOT P.CODLO_ANT IS NULL) AND (P.CODLO_ANT <> '')"_s,
         {inicioDoExercicio(dm)}});
    QStringList codigos;
    for (int i = 0; i < t.rowCount(); ++i) {
        const QString c = t.str(i, u"CODLO"_s).trimmed();
        if (!c.isEmpty() && !codigos.contains(c))
            codigos << c;
    }
    return codigos;
}

bool RelacaoUnidades::abre(const Tdm &dm)
{
    m_linhas.clear();
    const QStringList codigos = unidadesEmUso(dm);
    if (codigos.isEmpty())
        return false;
    for (int inicio = 0; inicio < codigos.size(); inicio += kFatiaIn) {
        const QStringList fatia = codigos.mid(inicio, kFatiaIn);
        QStringList marcas;
        QVariantList valores;
        for (const QString &c : fatia) {
            marcas << u"?"_s;
            valores << c;
        }
        const MemTable t =
            dm.abre({u"SELECT * FROM TABUNIDADE WHERE TABUNIDADE.CODLO IN ("_s + marcas.join(u", "_s) + u")"_s, valores});
        for (int i = 0; i < t.rowCount(); ++i) {
            LinhaUnidade l;
            l.PODER = t.str(i, u"PODER"_s);
            l.ORGAO = t.str(i, u"ORGAO"_s);
            l.UNIDADE = t.str(i, u"UNIDADE"_s);
            l.CODLO = l.CODLO0 = t.str(i, u"CODLO"_s);
            l.NOME = l.NOME0 = t.str(i, u"NOME"_s);
            l.CODAUDESP = l.CODAUDESP0 = t.str(i, u"CODAUDESP"_s);
            m_linhas.append(l);
        }
    }
    return true;
}

int RelacaoUnidades::localiza(const QString &codlo) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].CODLO == codlo)
            return i;
    return -1;
}

void RelacaoUnidades::defineCodlo(int i, const QString &codlo)
{
    m_linhas[i].CODLO = codlo.left(kTamanhoCodlo);
}

void RelacaoUnidades::defineNome(int i, const QString &nome)
{
    m_linhas[i].NOME = nome.left(kTamanhoNome);
}

void RelacaoUnidades::defineCodigo(int i, const QString &codigo)
{
    m_linhas[i].CODAUDESP = codigoInteiro(codigo);
}

bool RelacaoUnidades::pendente() const
{
    for (const LinhaUnidade &l : m_linhas)
        if (l.alterada())
            return true;
    return false;
}

bool RelacaoUnidades::salva(QSqlDatabase db)
{
    QVector<AlteracaoLinha> alteracoes;
    QVector<int> posicoes;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (const LinhaUnidade &l = m_linhas[i]; l.alterada()) {
            alteracoes.append({{textoOuNulo(l.CODLO), textoOuNulo(l.NOME), valorCodigoInteiro(l.CODAUDESP), l.PODER,
                                l.ORGAO, l.UNIDADE, textoOuNulo(l.CODLO0), textoOuNulo(l.NOME0),
                                valorCodigoInteiro(l.CODAUDESP0)},
                               u"da unidade orçamentária \"%1\""_s.arg(l.CODLO0)});
            posicoes << i;
        }
    if (alteracoes.isEmpty())
        return false;
    try {
        TransacaoGravacao transacao(db);
        aplicaLinhas(db,
                     u"UPDATE TABUNIDADE SET CODLO = ?, NOME = ?, CODAUDESP = ? "
                     "WHERE PODER = ? AND ORGAO = ? AND UNIDADE = ? AND CODLO IS NOT DISTINCT FROM ? "
                     "AND NOME IS NOT DISTINCT FROM ? AND CODAUDESP IS NOT DISTINCT FROM ?"_s,
                     alteracoes);
        transacao.confirma();
    } catch (const LinhasAlteradasError &e) {
        releLinhasAlteradas(
            db, e, m_linhas, posicoes, alteracoes,
            [](const LinhaUnidade &l) {
                return Sql{u"SELECT CODLO, NOME, CODAUDESP FROM TABUNIDADE WHERE PODER = ? AND ORGAO = ? AND UNIDADE = ?"_s,
                           {l.PODER, l.ORGAO, l.UNIDADE}};
            },
            [](LinhaUnidade &l, const MemTable &t) {
                l.CODLO = l.CODLO0 = t.str(0, u"CODLO"_s);
                l.NOME = l.NOME0 = t.str(0, u"NOME"_s);
                l.CODAUDESP = l.CODAUDESP0 = t.str(0, u"CODAUDESP"_s);
            });
    }
    for (LinhaUnidade &l : m_linhas) {
        l.CODLO0 = l.CODLO;
        l.NOME0 = l.NOME;
        l.CODAUDESP0 = l.CODAUDESP;
    }
    return true;
}

MemTable verificaUnidadesRestos(const Tdm &dm)
{
    return dm.abre(
        {u"SELECT DISTINCT   D.EMPRESA,   CAST('EMPENHO' AS VARCHAR(60)) AS \"TIPO\","
         "   CAST(P.NEMPG AS VARCHAR(30)) AS \"CHAVE\",   CAST(P.CODLO_ANT AS VARCHAR(30)) AS \"VALOR\","
         "   CAST('CÓDIGO DA UNIDADE ORÇAMENTÁRIA INEXISTENTE NO EXERCÍCIO ATUAL' AS VARCHAR(250)) AS \"ERRO\","
         "   CAST('ALTERE O EMPENHO DE RESTOS A PAGAR INFORMANDO UMA UNIDADE EXISTENTE' AS VARCHAR(250)) AS \"SOLUCAO\" "
         "FROM   CALCULA_APAGAR(?) C   INNER JOIN DESDIS D ON D.FICHA = C.FICHA "
         "  INNER JOIN DESPES P ON P.PKEMP = C.PKEMP "
         // A unit without local code must not hide every orphan (NOT IN over a NULL is never true).
         "WHERE   P.CODLO_ANT NOT IN(SELECT T.CODLO FROM TABUNIDADE T WHERE T.CODLO IS NOT NULL) "
         "ORDER BY 1, 2"_s,
         {inicioDoExercicio(dm)}});
}
