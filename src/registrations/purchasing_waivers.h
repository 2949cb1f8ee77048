// The legal basis of the purchasing module's waivers and non-enforceabilities: the homologated
// biddings of modalities DIS1 and INE9 up to the exercise, their filter and order in memory, and
// the save of CADLIC.INCISO_TCE, which DISPENSA.TXT uses when no commitment of the bidding carries
// a legal basis.
#pragma once

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

class Tdm;

struct LicitacaoDispensa {
    QString PROCLIC;
    QString NUMLIC;
    QDateTime DATAE;
    QString NUMPRO, ANOLIC, MODALIDADE, COMP, EMPRESA, DISCR;
    QString INCISO_TCE;
    QString gravado;  // INCISO_TCE as the database holds it
    // Month of DATAE ("03"), the dataset's computed field.
    QString MES() const;
};

// What the filter bar asks for; an empty box asks nothing.
struct FiltroLicitacao {
    QString numero;      // the number box, kept only when it holds more than its "/"
    QString modalidade;  // "DISPENSA" or "INEXIGIBILIDADE"
    QString mes;         // "01" to "12"
    QString numpro;
};
bool passaFiltro(const LicitacaoDispensa &l, const FiltroLicitacao &f);

class LicitacoesDispensa {
public:
    // Reads the list, ordered by MODALIDADE, NUMPRO and ANOLIC. Throws SigfisError.
    void abre(const Tdm &dm);
    int linhas() const { return int(m_linhas.size()); }
    const LicitacaoDispensa &linha(int i) const { return m_linhas[i]; }
    int localiza(const QString &numlic) const;
    // Orders the rows by one column of the grid (PROCLIC, NUMLIC, DATAE, NUMPRO, ANOLIC, MODALIDADE,
    // EMPRESA or INCISO_TCE).
    void ordena(const QString &coluna);

    // Writes the legal basis of one bidding at once, in its own transaction (INCISO_TCE and the
    // date read, by NUMLIC). On failure the value stays pending and SigfisError carries the
    // database's reason.
    void gravaInciso(QSqlDatabase db, int i, const QString &inciso);

private:
    QVector<LicitacaoDispensa> m_linhas;
};
