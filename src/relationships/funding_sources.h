// The relationship of the suite's funding sources (FONCODIGO) with the court's funding-source
// codes (FONCODIGO.FONCODIGOTCE), which FONTE.TXT writes and the generation maps every source by.
// The rows are edited in memory and written together on save.
#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVector>

class Tdm;
class TabelaTribunal;

struct LinhaFonte {
    QString FONCODIGO;
    QString FONCODIGODESC;
    QString TIPO;
    QString FONCODIGOTCE;
    QString gravado;  // FONCODIGOTCE as the database holds it
    bool alterada() const { return FONCODIGOTCE != gravado; }
};

class RelacaoFontes {
public:
    static constexpr int kTamanhoCodigoTce = 4;  // width of FONCODIGO.FONCODIGOTCE

    // Reads every funding source; pending changes are dropped. Throws SigfisError.
    void abre(const Tdm &dm);

    int linhas() const { return int(m_linhas.size()); }
    const LinhaFonte &linha(int i) const { return m_linhas[i]; }
    int localiza(const QString &foncodigo) const;

    // The code is kept as typed (separators included), cut to the column's width.
    void defineCodigoTce(int i, const QString &codigo);
    bool pendente() const;
    // The first changed row whose court code the court's table does not know; -1 when there is
    // none or the table is not loaded (nothing to check against). An emptied code is allowed.
    int codigoDesconhecido(const TabelaTribunal &tabela) const;

    // Writes every changed row in one transaction; false when there was nothing to write. A row is
    // written only when the database still holds the code it was read with. On any failure the
    // transaction is rolled back, the changes stay pending and SigfisError carries the message.
    bool salva(QSqlDatabase db);

private:
    QVector<LinhaFonte> m_linhas;
};

// A court code is known when its digits are a CODIGO of the court's table; an empty code never is.
bool fonteTceConhecida(const TabelaTribunal &tabela, const QString &codigo);
// Text of the title panel for a court code: 17 blanks and the court's description, or empty.
QString tituloFonteTce(const TabelaTribunal &tabela, const QString &codigo);
