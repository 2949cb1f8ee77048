// The court's parameter tables (expense items, revenue items, funding sources, chart of accounts),
// one loaded at a time as the shared table, indexed by their search keys for constant-time look-ups.
#pragma once

#include "common/data_packet.h"

#include <QHash>
#include <QString>
#include <QVector>
#include <memory>

class TabelaParametros {
public:
    // Kinds: "ESPDES", "ESPREC", "FONTREC", "PLANO".
    static QString arquivoDoTipo(const QString &tipo);  // full path through CAMINHO

    // Loads the kind's file, replacing the table held; files already read in this run are reused.
    // Throws SigfisError naming the file when it is missing or malformed.
    void CARREGA_TABDEF(const QString &tipo);
    // Reads every kind whose file exists, whole, so a run never starts on a table it cannot read.
    // Empty when all were read; else what is wrong, naming the table and its file.
    QString carregaTodas();
    // Loads a table from a given file (tests, windows); `soTipo1` applies the chart's filter.
    void carrega(const QString &tipo, const QString &path, bool soTipo1);
    QString tipoCarregado() const { return m_tipo; }

    // Nearest code the court accepts, against the item table loaded; `ano` the exercise year.
    QString BUSCA_CODIGO_TABDEF(const QString &codigo, const QString &ano) const;

    // Visible row with ANO and CODIGO (and foncodigo2 when given); -1 when none.
    int localiza(const QString &ano, const QString &codigo, const QString &fonte = QString()) const;
    const DataPacket &dados() const { return *m_dados; }
    const QVector<int> &linhasVisiveis() const { return m_visiveis; }

private:
    struct Carga {
        std::shared_ptr<DataPacket> dados;
        QVector<int> visiveis;
        QHash<QString, int> porCodigo, porCodigoFonte;
    };
    static Carga indexa(std::shared_ptr<DataPacket> dados, bool soTipo1);

    QString m_tipo;
    std::shared_ptr<DataPacket> m_dados = std::make_shared<DataPacket>();
    QVector<int> m_visiveis;
    QHash<QString, int> m_porCodigo, m_porCodigoFonte;
    QHash<QString, Carga> m_cache;  // path -> loaded and indexed file
};
