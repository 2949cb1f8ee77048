// The validator of court files: checks every court file of a folder (made here or elsewhere)
// against the record layouts — line width, CR LF endings, Windows-1252 bytes, field kinds,
// repeated keys — and the links between files (commitments of LIQEMP, PAGEMP and ESTOREMP found in
// EMPENHO of the month or of an archived earlier month; bidding items found with their bidding).
#pragma once

#include "common/registro.h"
#include "validation/layouts.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

enum class Nivel { Impeditivo, Alerta };
QString nomeNivel(Nivel n);  // "impeditivo", "alerta"

struct Achado {
    QString regra;    // rule id, "LIN-LARGURA"
    QString arquivo;  // file name as found in the folder
    int linha = 0;    // from 1; 0 for the whole file
    int coluna = 0;   // from 1; 0 for the whole line
    Nivel nivel = Nivel::Impeditivo;
    QString mensagem;
    // What identifies the same problem in another run of the month (the record's key or the line
    // and the field), so that runs can be compared although lines move.
    QString referencia;

    QString chaveComparacao() const;
};

// What earlier archived months of the exercise tell the link checks.
struct HistoricoVinculos {
    QSet<QString> empenhos;     // commitment numbers sent in EMPENHO of earlier months
    QSet<QString> licitacoes;   // process numbers sent in LICITACA or DISPENSA of earlier months
    // Every earlier month of the exercise has an archived run that produced EMPENHO: a commitment
    // found nowhere was never sent, and the finding blocks.
    bool completo = false;
    QString descricao;          // "meses arquivados: 01, 02" (shown with the alerts)
};

struct ResultadoValidacao {
    QString pasta;
    QStringList arquivos;        // court files checked, as named in the folder
    QVector<Achado> achados;
    QString unidadeGestora;      // the folder's management unit: the one given, else the one most lines carry
    QString competencia;         // the folder's yyyymm: the one given, else the one most records of the month carry
    QString falha;               // why the validation could not run (empty when it ran)

    int impeditivos() const;
    int alertas() const;
    // 0 nothing blocking (clean or alerts only), 1 a blocking finding, 2 could not run.
    int codigoSaida() const;
};

class Validador {
public:
    // Findings of one rule in one file beyond this many are summed up in one last finding.
    static constexpr int LimitePorRegra = 20;

    // Gives the history of earlier months for a management unit and competence (yyyymm).
    using FonteHistorico = std::function<HistoricoVinculos(const QString &unidadeGestora, const QString &competencia)>;
    void setHistorico(FonteHistorico f) { m_historico = std::move(f); }
    // The management unit and competence (yyyymm) the folder is for, when known (the run that wrote
    // it, the user). Left empty, each is the value most records carry.
    void setReferencia(const QString &unidadeGestora, const QString &competencia)
    {
        m_unidade = unidadeGestora;
        m_competencia = competencia;
    }
    // 0 keeps every finding: a viewer of records needs the finding of each record it shows.
    void setLimitePorRegra(int limite) { m_limite = limite; }
    // The amounts the run that wrote the files found too long for their fields: each is reported on
    // its line (CAMPO-ESTOURO), since the file carries it cut as the field's rule writes it.
    void setEstouros(QVector<EstouroNoArquivo> estouros) { m_estouros = std::move(estouros); }

    // Every ".txt" file of the folder (any letter case). Only the files named in `somente` when
    // it is not empty (a generation checks what it wrote).
    ResultadoValidacao validaPasta(const QString &pasta, const QStringList &somente = {}) const;
    // One file's bytes, without the links between files.
    QVector<Achado> validaArquivo(const QString &nome, const QByteArray &bytes) const;
    // Several files given by name and bytes, with the links between them.
    ResultadoValidacao validaConteudo(const QVector<QPair<QString, QByteArray>> &arquivos) const;

private:
    FonteHistorico m_historico;
    QString m_unidade, m_competencia;
    int m_limite = LimitePorRegra;
    QVector<EstouroNoArquivo> m_estouros;
};

// The ".txt" files of a folder (any letter case), by name and bytes, in name order; only those named
// in `somente` when it is not empty. Throws SigfisError when the folder or a file cannot be read.
QVector<QPair<QString, QByteArray>> arquivosTxtDaPasta(const QString &pasta, const QStringList &somente = {});

// A yyyymm competence as "03/2013".
QString competenciaLegivel(const QString &aaaamm);

// Why a field's raw text does not fit the field's kind ("deve ser uma data ddmmaaaa válida ...");
// empty when it fits. `nivel` receives how grave the misfit is.
QString problemaDoCampo(const CampoLayout &c, const QString &v, Nivel *nivel);
