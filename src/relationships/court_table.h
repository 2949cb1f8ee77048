// The court's code tables that the suite's auxiliary-tables module leaves in the TABDEF folder
// (funding sources, revenue items, expense items), as the relationship windows read them: to
// describe the code of a row, to paint a code the court does not know, and to pick a code.
#pragma once

#include "common/data_packet.h"

#include <QHash>
#include <QString>
#include <QVector>

class TabelaTribunal {
public:
    // Full path of a TABDEF file, its name matched without regard to case.
    static QString arquivo(const QString &nome);

    // False, with the table left empty, when the file does not exist; throws SigfisError naming
    // the file when it cannot be read.
    bool carrega(const QString &nome);
    bool carregada() const { return m_carregada; }

    int linhas() const { return m_dados.rowCount(); }
    QString codigo(int linha) const { return m_dados.text(linha, QStringLiteral("CODIGO")); }
    QString descricao(int linha) const { return m_dados.text(linha, QStringLiteral("DESCRICAO")); }
    QString tipo(int linha) const { return m_dados.text(linha, QStringLiteral("TIPO")); }
    QString ano(int linha) const { return m_dados.text(linha, QStringLiteral("ANO")); }

    // The rows of the exercise `ano`, in file order: the tables hold several years, and a look-up
    // offers only the year being worked on. A table without years gives every row.
    QVector<int> linhasDoAno(const QString &ano) const;

    // First row whose CODIGO is exactly `codigo`; -1 when none (or nothing loaded).
    int localiza(const QString &codigo) const;

private:
    DataPacket m_dados;
    QHash<QString, int> m_porCodigo;
    bool m_carregada = false;
};
