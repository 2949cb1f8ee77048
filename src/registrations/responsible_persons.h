// The register of responsible persons (RESPONSAVEIS): who signs the court annexes of each entity,
// with a signature type and an office. Reading, the checks and the one-transaction saves of the
// register window, and the one-time conversions of the two older stores of the same data (the
// person columns of TABEMPRESA and the persons of the DOVOR section of QORM.INI).
#pragma once

#include "app/mem_table.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Tdm;

// The columns the register window edits.
struct Responsavel {
    QString EMPRESA;
    QString CODIGO;
    QString NOME;
    QString MATRICULA;
    QString TIPO_RELAT;  // signature type
    QString TIPO_RESP;   // office
    QString CARGO;
};

// "ELABORADO", "CONFERIDO", "VISTO".
QStringList tiposAssinatura();
// The offices offered for a signature type; none for any other text.
QStringList tiposResponsabilidade(const QString &tipoAssinatura);
// The text telling which annexes an office signs ("Aplica-se aos Anexos 2,5,6 e IX"); empty when
// the office signs none.
QString anexosDoResponsavel(const QString &tipoResponsabilidade);

// The first check the row fails: the message and the column to focus (EMPRESA, NOME, TIPO_RELAT or
// CARGO). An empty message when the row may be saved.
struct FalhaResponsavel {
    QString mensagem;
    QString campo;
};
FalhaResponsavel validaResponsavel(const Responsavel &r);

// The next person code: one sequence over every entity. Throws SigfisError.
int proximoCodigoResponsavel(const Tdm &dm);
// The list of the window, filtered by a part of the code or of the name when `pesquisa` is not
// empty. Throws SigfisError.
MemTable listaResponsaveis(const Tdm &dm, const QString &pesquisa);
// One row; false when the register does not hold it. Throws SigfisError.
bool leResponsavel(const Tdm &dm, const QString &empresa, const QString &codigo, Responsavel &r);
// Name of an entity; empty when the code is not an entity. Throws SigfisError.
QString nomeDaEmpresa(const Tdm &dm, const QString &empresa, bool *achou = nullptr);

// Writes the row in one transaction and returns its code: a new row when `empresaGravada` is empty
// (its code is the next one, taken inside the transaction, so a code another workstation saved
// meanwhile is never reused), else the update of the row stored under (empresaGravada, CODIGO).
// On failure everything is rolled back and SigfisError carries the database's reason.
int gravaResponsavel(QSqlDatabase db, const Responsavel &r, const QString &empresaGravada);
// Deletes one row in one transaction; SigfisError as above.
void excluiResponsavel(QSqlDatabase db, const QString &empresa, const QString &codigo);

// What a conversion did: the rows added, or the reason it failed (then nothing was changed).
struct ResultadoConversao {
    int linhas = 0;
    QString erro;
};
// While the register is empty, one row per person named in the entity table (accountant,
// treasurer, authorising officer, finance secretary, authority, manager of each entity).
ResultadoConversao converteResponsaveisDeEmpresas(const Tdm &dm);
// One row per person named in the DOVOR section of the INI file at `arquivoIni`; then the person
// keys leave the section. Rows and INI change together or not at all.
ResultadoConversao converteResponsaveisDoIni(const Tdm &dm, const QString &arquivoIni);
