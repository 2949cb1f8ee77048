// Relationship of the local chart of accounts (CONPLA_TCE) with the court's chart of accounts:
// the working list that the relationship window edits (a data-packet file in TABDEF), the check of
// typed codes against the court chart, the save of the court codes into CONPLA_TCE, the exchange
// file, and the two look-ups of this subject: court accounts and bank accounts (DESCON).
#pragma once

#include "app/sql.h"
#include "common/data_packet.h"
#include "relationships/court_table.h"
#include "relationships/save_transaction.h"

#include <QString>
#include <QVector>

class Tdm;
class Prompter;

// The window's list of local accounts with their court codes. The database is written only by
// salva(); until then the list file holds the user's work.
class RelacionamentoPlano {
public:
    RelacionamentoPlano(Tdm &dm, Prompter &prompter);

    QString arquivoLista() const;   // CONFIG_PLANO_CONTAS_RJ_2013.XML in TABDEF
    QString arquivoElenco() const;  // the court chart in TABDEF
    QString arquivoModelo() const;  // the standard model in TABDEF

    // Opening: rebuilds the list file (binary form) from CONPLA_TCE (left as it was when the table
    // has no rows; set aside when it cannot be read), reloads it and loads the court chart, warning when the chart file is missing.
    void abre();
    // True when no local account has a court code in the database.
    bool semRelacionamento() const;
    // The question of the opening: with nothing related yet, offers the standard model; on Yes
    // imports it and saves.
    void ofereceModelo();

    // Rows shown, in BALCO order, after the display filter.
    int linhas() const { return int(m_visiveis.size()); }
    QString valor(int linha, const QString &campo) const;
    // TIPO "0": a synthetic local account, which never takes a court code.
    bool sintetica(int linha) const;
    // Reloads the list from its file; `somenteSemRelacionamento` shows the accounts still without
    // a code (a synthetic one only when its code is NULL).
    void mostraSemRelacionamento(bool somenteSemRelacionamento);
    bool somenteSemRelacionamento() const { return m_somenteSem; }

    // A code typed or imported for a row. With the court chart loaded and a non-empty code: returns
    // the title text of a known code; an unknown one is kept but the user is told.
    QString alteraCodigo(int linha, const QString &codigo);
    // "17 blanks, code, 2 blanks, description" of a court code; empty when not in the chart.
    QString titulo(const QString &codigo) const;
    bool codigoNoElenco(const QString &codigo) const;
    bool elencoCarregado() const { return m_elenco.carregada(); }
    // Warns that the court chart is missing (the message of the opening).
    void avisaElencoAusente() const;

    // The look-up's choice for a row: a court account that takes entries gets into the list and
    // the list file is saved at once; a heading account is refused with a message. True when set.
    bool aplicaEscolha(int linha, const QString &codigo, const QString &tipoTce);

    // Whether the list holds codes the database does not (typed, picked or imported, not saved):
    // what Salvar would write. Throws SigfisError.
    bool pendente() const;

    void salvaLista() const;
    // Writes the codes of the accounts that take entries into CONPLA_TCE in one transaction: only
    // codes of the court chart and only accounts present in the table; an emptied code leaves the
    // database value. Returns the number of accounts written, -1 after a rolled-back failure (the
    // user was told).
    int salva();

    // Exchange file (BALCO, SIGFIS, SEQTCE). False when nothing was done.
    bool exporta(const QString &path);
    bool importa(const QString &path);
    // The standard model of TABDEF; refused when the court chart is missing there.
    bool importaModelo();

    static DataPacket listaVazia();
    static DataPacket arquivoTrocaVazio();

private:
    // A list file that cannot be read is set aside, with a message, before the opening rebuilds it.
    void guardaListaIlegivel();
    void recarregaLista();
    QString alteraCodigoDoArquivo(int linhaArquivo, const QString &codigo);
    void aplicaFiltro();
    int linhaDoArquivo(int linha) const { return m_visiveis[linha]; }
    // The rows Salvar writes: analytic accounts whose court code, known to the court's chart,
    // differs from the database's.
    QVector<AlteracaoLinha> alteracoesPendentes() const;

    Tdm &m_dm;
    Prompter &m_prompter;
    DataPacket m_lista;
    QVector<int> m_visiveis;  // rows of m_lista, in BALCO order
    bool m_somenteSem = false;
    TabelaTribunal m_elenco;
};

// The court accounts of one exercise as the look-up lists them: the first row of each code,
// ordered by code, searched by description or code.
class ListaContasTce {
public:
    // Where the look-up keeps its list: a file of its own in the exercise's data folder, beside
    // (never over) the chart copy that the generation run loads as its parameter table.
    static QString arquivoLista();

    // Builds the list from the court chart file and saves it; false when the chart file is missing.
    bool carrega(const QString &arquivoElenco, const QString &ano);
    // Blank text: every row (or the analytic ones). The text is compared in upper case.
    void filtra(const QString &texto, bool somenteAnaliticas);

    int linhas() const { return int(m_visiveis.size()); }
    QString codigo(int linha) const;
    QString descricao(int linha) const;
    QString tipo(int linha) const;

private:
    DataPacket m_lista;
    QVector<int> m_visiveis;
};

// Query of the bank account look-up: entity and account searched as the suite's search boxes do
// (first word at the start, later words anywhere), the bank compared exactly; ordered by RECUR.
Sql consultaContasBancarias(const QString &empresa, const QString &conta, const QString &banco);
