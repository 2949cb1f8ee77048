// What the main window does when it first shows: the entity of multi-entity mode, the
// identification of the municipality and program, the one-time move of the court codes of budget
// appropriations and revenue, and the checks that refuse out-of-date definitions or updater.
#pragma once

#include <QString>

class Tdm;
class Prompter;

// Registry key Software\QORM8 of the current user (an INI file outside Windows).
struct RegistroQorm8 {
    QString MULT, EMPRESA;
    static RegistroQorm8 le();
};

struct EntidadeAtual {
    bool multiEmpresa = false;
    QString empresa;  // code of the registry
    QString banner;   // "2. CAMARA MUNICIPAL", empty when not in multi-entity mode
};
// Multi-entity mode only for MULT exactly "SIM" and an entity code the database knows.
EntidadeAtual identificaEntidade(Tdm &dm, const RegistroQorm8 &reg);

struct Identificacao {
    QString cliente;    // CLNT1
    QString exercicio;  // "EXERC: 2013"
    QString versao;     // "VRS: 1.0.0.1"
    QString titulo;     // window caption
};
Identificacao identificacao(const Tdm &dm, const QString &versaoExe);

// Copies BALCO_TCE into COD_TCE (and empties BALCO_TCE) for DESDIS and for RECDIS, each only while
// no row of the table holds a court code yet.
void migraCodigosTce(Tdm &dm);
// False (after the message) when the definitions tables are too old to run.
bool verificaDefinicoes(Tdm &dm, Prompter &prompter);
// False (after the messages) when the auxiliary-tables updater in `pastaPrograma` is missing or
// older than 8.0.0.162.
bool verificaAtualizador(const QString &pastaPrograma, const QString &exercicio, Prompter &prompter);
