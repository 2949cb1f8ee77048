// The data module: the program's one connection to the exercise database, the shared queries and
// the names of the court's parameter files. Created first at start-up; lives for the whole run.
#pragma once

#include "app/mem_table.h"
#include "app/sql.h"

#include <QSqlDatabase>
#include <QString>

class Prompter;

struct DadosConexao {
    QString database;  // CAMINHO("B") + "QORM" + Ano + ".FDB"
    QString usuario;   // QORM.INI [QORM] Usuario_Banco, default "KVTQORM8"
    QString senha;     // QORM.INI [QORM] Senha_Banco, default "vexa"; never logged
};

class Tdm {
public:
    explicit Tdm(Prompter &prompter);
    ~Tdm();
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // Connect step and creation: checks that the database can be reached (else shows the message
    // and returns false: the program must end), opens the connection, reads the exercise year,
    // names the parameter files and makes the exercise's copy of the court chart of accounts.
    bool conectar();

    // Settings of the exercise database as QORM.INI gives them.
    static DadosConexao dadosConexao(const QString &pathCode = QStringLiteral("B"));
    // Opens and closes a trial connection to CAMINHO(code) + file, the first "D" of the code read
    // as "B". On failure `erro`, when given, receives the reason.
    static bool TESTA_CONEXAO(const QString &arquivo, const QString &codigo, class QSqlError *erro = nullptr);

    QSqlDatabase Conexao() const;
    // Runs a statement without result; false on any error (not shown).
    bool EXECUTA_SQL(const Sql &sql);
    // Reads a whole query into memory; throws SigfisError.
    MemTable abre(const Sql &sql) const;
    // A look-up of what the user typed: a value longer than its column finds no row.
    MemTable abreBusca(const Sql &sql) const;

    // True when the report may be printed now; false when the user asked to define signatures first.
    bool VerificaAssinatura(const QString &CodEMP);
    QString arquivoAssinatura() const;

    QString DMExercicio;
    MemTable QrCliente;
    QString ArqConfPlanoXML, ArqEspRecXML, ArqEspDesXML, ArqFontRecXML, ArqPlanoPadraoXML, ArqPlanoXML;

    static Tdm *instance() { return s_instance; }
    Prompter &prompter() const { return m_prompter; }

private:
    void copiaPlanoDeContas();

    Prompter &m_prompter;
    QString m_connectionName;
    static Tdm *s_instance;
};
