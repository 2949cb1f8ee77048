// The sending date of each budgetary expense allocation (DESDIS.DT_INSERIR): DOTACAO.TXT sends an
// allocation in the month of that date, so changing it moves the allocation to another month's file.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

class Tdm;

struct LinhaDotacao {
    int FICHA = 0;
    QDate DT_INSERIR;  // invalid: no date
    int EMPRESA = 0;
    QString CATEC, CODLO, PROJATIV, FONCODIGO, FUNCAO, SUBFUNCAO, PROGRAMA, ORGAO;
    QDate gravada;  // DT_INSERIR as the database holds it
    bool alterada() const { return DT_INSERIR != gravada; }
};

class DatasDotacao {
public:
    // Reads the budgetary allocations of every entity; pending changes are dropped. Throws SigfisError.
    void abre(const Tdm &dm);

    int linhas() const { return int(m_linhas.size()); }
    const LinhaDotacao &linha(int i) const { return m_linhas[i]; }
    int localiza(int ficha) const;

    // An invalid date clears the allocation's date.
    void defineData(int i, const QDate &data);
    // Gives every listed allocation the date; false (nothing changed) when the date is not valid.
    bool alteraTodas(const QDate &data);
    // Drops every change not yet saved.
    void descarta();
    bool pendente() const;

    // Writes the changed dates, keyed by FICHA, in one transaction; false when there was nothing to
    // write. On failure rolled back, changes kept pending, SigfisError with the message.
    bool salva(QSqlDatabase db);

private:
    QVector<LinhaDotacao> m_linhas;
};
