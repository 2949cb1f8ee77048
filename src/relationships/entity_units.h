// The court codes of the suite's accounting entities (TABEMPRESA.CODAUDESP, the management unit of
// every file) and budget units (TABUNIDADE.CODAUDESP, the unit of UNIDORCA, DOTACAO and ALTORC),
// edited in memory and written together in one transaction; and the check of remaining payables
// whose former budget unit no longer exists.
#pragma once

#include "app/mem_table.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>

class Tdm;

struct LinhaEntidade {
    QString EMPRESA;
    QString NOME;
    QString CODAUDESP;
    QString gravado;  // CODAUDESP as the database holds it
    bool alterada() const { return CODAUDESP != gravado; }
};

class RelacaoEntidades {
public:
    // Every entity; pending changes are dropped. Throws SigfisError.
    void abre(const Tdm &dm);

    int linhas() const { return int(m_linhas.size()); }
    const LinhaEntidade &linha(int i) const { return m_linhas[i]; }
    int localiza(const QString &empresa) const;

    // The column is an integer: only the digits are kept.
    void defineCodigo(int i, const QString &codigo);
    bool pendente() const;

    // Writes every changed row in one transaction; false when there was nothing to write. A row is
    // written only while the database still holds the code it was read with. On any failure the
    // transaction is rolled back, the changes stay pending and SigfisError carries the database's
    // reason.
    bool salva(QSqlDatabase db);

private:
    QVector<LinhaEntidade> m_linhas;
};

struct LinhaUnidade {
    QString PODER, ORGAO, UNIDADE;  // key
    QString CODLO, NOME, CODAUDESP;
    QString CODLO0, NOME0, CODAUDESP0;  // as the database holds them
    bool alterada() const { return CODLO != CODLO0 || NOME != NOME0 || CODAUDESP != CODAUDESP0; }
};

class RelacaoUnidades {
public:
    static constexpr int kTamanhoCodlo = 8;
    static constexpr int kTamanhoNome = 60;

    // Codes of the budget units in use in the exercise: units of budgetary allocations, units that
    // commitments were moved from and former units of remaining payables. Throws SigfisError.
    static QStringList unidadesEmUso(const Tdm &dm);

    // The rows of TABUNIDADE whose local code is in use; false when no unit is in use (the grid
    // stays empty). Pending changes are dropped. Throws SigfisError.
    bool abre(const Tdm &dm);

    int linhas() const { return int(m_linhas.size()); }
    const LinhaUnidade &linha(int i) const { return m_linhas[i]; }
    int localiza(const QString &codlo) const;

    // Each value is cut to its column; the court code keeps only its digits.
    void defineCodlo(int i, const QString &codlo);
    void defineNome(int i, const QString &nome);
    void defineCodigo(int i, const QString &codigo);
    bool pendente() const;

    // As RelacaoEntidades::salva, keyed by PODER, ORGAO and UNIDADE.
    bool salva(QSqlDatabase db);

private:
    QVector<LinhaUnidade> m_linhas;
};

// Remaining-payable commitments whose former unit is not a budget unit of the exercise: columns
// EMPRESA, TIPO, CHAVE, VALOR, ERRO, SOLUCAO. Throws SigfisError.
MemTable verificaUnidadesRestos(const Tdm &dm);

// Text of an integer court code typed by the user: its digits, at most nine (an INTEGER column).
QString codigoInteiro(const QString &codigo);
// The value bound for such a code: NULL when empty.
QVariant valorCodigoInteiro(const QString &codigo);
