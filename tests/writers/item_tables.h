// Small court item tables (expense or revenue items) written by the tests into the TABDEF folder,
// so each test states exactly which codes the court accepts.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

struct ItemCorte {
    QString ano, codigo, tipo;
};

// Replaces `arquivo` (any case of its name) in `pasta` with a data packet of the given rows.
inline void gravaTabelaItens(const QString &pasta, const QString &arquivo, std::initializer_list<ItemCorte> itens)
{
    QDir dir(pasta);
    for (const QString &f : dir.entryList(QDir::Files))
        if (f.compare(arquivo, Qt::CaseInsensitive) == 0)
            dir.remove(f);
    QString xml = QStringLiteral(
        "<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
        "<FIELD attrname=\"ANO\" fieldtype=\"string\" WIDTH=\"4\"/>"
        "<FIELD attrname=\"CODIGO\" fieldtype=\"string\" WIDTH=\"34\"/>"
        "<FIELD attrname=\"TIPO\" fieldtype=\"string\" WIDTH=\"1\"/>"
        "<FIELD attrname=\"DESCRICAO\" fieldtype=\"string\" WIDTH=\"100\"/>"
        "</FIELDS><PARAMS/></METADATA><ROWDATA>\n");
    for (const ItemCorte &i : itens)
        xml += QStringLiteral("<ROW ANO=\"%1\" CODIGO=\"%2\" TIPO=\"%3\" DESCRICAO=\"ITEM %2\"/>\n")
                   .arg(i.ano, i.codigo, i.tipo);
    xml += QStringLiteral("</ROWDATA></DATAPACKET>\n");
    QFile f(pasta + arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(xml.toUtf8());
}
