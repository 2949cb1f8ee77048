// The relationship of the budgetary revenue allocations (RECDIS) with the court's revenue items
// (RECDIS.COD_TCE, read by ESPREC and PREVREC) and their export flag EXP_TCE; and the consultation
// of the court's revenue and expense item tables.
#pragma once

#include "relationships/court_table.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

class Tdm;

struct LinhaReceita {
    QString COD_TCE;
    int FICHA = 0;
    QString CODRE;
    QString NOMRE;
    QString BALCO;
    QString EXP_TCE;
    QString codTceGravado, expTceGravado;  // as the database holds them
    bool alterada() const { return COD_TCE != codTceGravado || EXP_TCE != expTceGravado; }
};

class RelacaoReceitas {
public:
    static constexpr int kTamanhoCodTce = 18;  // width of RECDIS.COD_TCE

    // "<CONSOLIDADO>" followed by "code - name" of every entity, ordered by name. Throws SigfisError.
    static QStringList entidades(const Tdm &dm);
    // Entity whose allocations an item of that list selects; 0 for all (the consolidated item, or
    // an item whose code is not positive).
    static int empresaDoItem(const QString &item);

    // Reads the budgetary allocations of `empresa` (0: every entity); pending changes are dropped.
    // Throws SigfisError.
    void abre(const Tdm &dm, int empresa = 0);

    int linhas() const { return int(m_linhas.size()); }
    const LinhaReceita &linha(int i) const { return m_linhas[i]; }
    int localiza(int ficha) const;

    void defineCodTce(int i, const QString &codigo);  // cut to the column's width
    void defineExpTce(int i, const QString &valor);
    // Sets EXP_TCE of every listed allocation to "S" or "N".
    void marcaTodos(bool exporta);
    bool pendente() const;
    // The first changed allocation whose court code the item table does not know; -1 when there
    // is none or the table is not loaded. An emptied code is allowed.
    int codigoDesconhecido(const TabelaTribunal &tabela) const;

    // Writes every changed allocation, keyed by FICHA, in one transaction; false when there was
    // nothing to write. On failure rolled back, changes kept pending, SigfisError with the message.
    bool salva(QSqlDatabase db);

private:
    QVector<LinhaReceita> m_linhas;
};

// A revenue item code is known when its digits are a CODIGO of the item table; empty never is.
bool itemTceConhecido(const TabelaTribunal &tabela, const QString &codigo);
// Title panel for an allocation's code: 17 blanks, the code, 2 blanks and the description; empty
// when the code is not in the table.
QString tituloItemTce(const TabelaTribunal &tabela, const QString &codigo);

// The consultation of an item table: tag 1 the revenue items, any other tag the expense items.
class ConsultaItens {
public:
    static QString arquivoDoTag(int tag);

    // Loads the tag's table and lists the items of exercise `ano`; false when the file is missing.
    // Throws SigfisError when it cannot be read.
    bool carrega(int tag, const QString &ano);
    // With text: the codes of the exercise containing it, and the descriptions of any exercise
    // containing it (without regard to case). Without text: the items of the exercise.
    void pesquisa(const QString &texto);

    const TabelaTribunal &tabela() const { return m_tabela; }
    // Rows of the table listed, in the table's order.
    const QVector<int> &listadas() const { return m_listadas; }

private:
    TabelaTribunal m_tabela;
    QString m_ano;
    QVector<int> m_listadas;
};
