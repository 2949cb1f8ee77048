// The item writers check a court code against the loaded item table by code alone, whatever the
// year of the row (the first row holding the code answers), unlike the year-keyed search of
// BUSCA_CODIGO_TABDEF. Built once per file from the loaded table.
#pragma once

#include "generation/parameter_tables.h"

#include <QHash>
#include <QString>

class IndiceItens {
public:
    explicit IndiceItens(const TabelaParametros &t)
    {
        const DataPacket &d = t.dados();
        const int fCod = d.fieldIndex(QStringLiteral("CODIGO"));
        const int fTipo = d.fieldIndex(QStringLiteral("TIPO"));
        if (fCod < 0)
            return;
        for (int r : t.linhasVisiveis()) {
            const QString cod = d.value(r, fCod).toString();
            if (!m_tipo.contains(cod))
                m_tipo.insert(cod, fTipo < 0 ? QString() : d.value(r, fTipo).toString());
        }
    }

    bool contem(const QString &codigo) const { return m_tipo.contains(codigo); }
    // TIPO of the first row holding the code; empty when none.
    QString tipo(const QString &codigo) const { return m_tipo.value(codigo); }

private:
    QHash<QString, QString> m_tipo;
};
