// The save of every relationship window: all pending changes in one transaction on the shared
// connection, so a failure in any row leaves the database exactly as it was.
#pragma once

#include "app/mem_table.h"
#include "app/sql.h"
#include "common/sigfis_error.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

class TransacaoGravacao {
public:
    // Throws SigfisError with the database's reason when the transaction cannot be started.
    explicit TransacaoGravacao(QSqlDatabase db);
    // Rolls back unless confirmed.
    ~TransacaoGravacao();
    TransacaoGravacao(const TransacaoGravacao &) = delete;
    TransacaoGravacao &operator=(const TransacaoGravacao &) = delete;

    // Commits; throws SigfisError with the database's reason when it refuses.
    void confirma();

private:
    QSqlDatabase m_db;
    bool m_aberta = false;
};

// One changed row: the values bound to the update and how the row is named in a message.
struct AlteracaoLinha {
    QVariantList valores;
    QString nome;
};

// A save that found rows changed or deleted by another workstation since they were read; nothing
// was written. `linhas` are the positions of those rows in the list of changes given to the save.
class LinhasAlteradasError : public SigfisError {
public:
    LinhasAlteradasError(const QString &mensagem, QVector<int> linhas)
        : SigfisError(mensagem), m_linhas(std::move(linhas)) {}
    const QVector<int> &linhas() const { return m_linhas; }

private:
    QVector<int> m_linhas;
};

// What the user is told once such rows were read again: which rows, that they now show what the
// other workstation saved and that the other edits wait on screen to be saved again.
QString mensagemLinhasRelidas(const QStringList &nomes);

// After a save refused by `e`: each row another workstation changed is read again with
// `consulta(linha)` and `aplica(linha, lida)` takes what is stored, or the row leaves `linhas`
// when it was deleted, so the next save compares with the database; the user's other edits stay
// pending. The refusal is raised again, naming the rows read again. `posicoes[k]` is the place in
// `linhas` of the k-th change given to the save.
template <typename Linha, typename Consulta, typename Aplica>
[[noreturn]] void releLinhasAlteradas(QSqlDatabase db, const LinhasAlteradasError &e, QVector<Linha> &linhas,
                                      const QVector<int> &posicoes, const QVector<AlteracaoLinha> &alteracoes,
                                      Consulta consulta, Aplica aplica)
{
    QStringList nomes;
    QVector<int> excluidas;
    for (int k : e.linhas()) {
        Linha &l = linhas[posicoes[k]];
        nomes << alteracoes[k].nome;
        QSqlQuery q = executaSql(db, consulta(l));
        MemTable lida;
        lida.load(q);
        if (lida.rowCount() == 0)
            excluidas.prepend(posicoes[k]);
        else
            aplica(l, lida);
    }
    for (int i : excluidas)
        linhas.removeAt(i);
    throw LinhasAlteradasError(mensagemLinhasRelidas(nomes), e.linhas());
}

// Runs `sql` once per row inside one transaction and commits. Each run must touch exactly one row:
// none means the row was deleted or changed by another workstation (LinhasAlteradasError naming
// every such row). On any failure everything is rolled back and SigfisError carries
// mensagemFalhaGravacao.
void gravaLinhas(QSqlDatabase db, const QString &sql, const QVector<AlteracaoLinha> &alteracoes);

// The same runs inside a transaction the caller holds open. SigfisError carries only the reason:
// the database's own text (for TRATA_ERRO to explain) or the text of a row that was not found.
void aplicaLinhas(QSqlDatabase db, const QString &sql, const QVector<AlteracaoLinha> &alteracoes);
// Runs one statement of a save inside the caller's transaction; SigfisError carries only the
// database's text, without the statement that executaSql appends to it.
QSqlQuery executaNaGravacao(QSqlDatabase db, const Sql &sql);

// The text shown when a save failed and was rolled back; `erro` is the reason.
QString mensagemFalhaGravacao(const QString &erro);
// Title of that message.
QString tituloFalhaGravacao();
// A null text value, bound for an emptied column.
QVariant textoOuNulo(const QString &s);
