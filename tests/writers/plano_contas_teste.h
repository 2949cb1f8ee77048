// The exercise's copy of the court's chart of accounts, written for a test with only the rows it
// needs: (court code, sequence, funding source) of exercise 2013, all of TIPO "1".
#pragma once

#include "common/data_packet.h"

#include <QString>
#include <initializer_list>

struct ContaPlano {
    QString codigo, seq, fonte;
};

inline void gravaPlanoDeContas(const QString &pastaDados, std::initializer_list<ContaPlano> contas)
{
    using namespace Qt::StringLiterals;
    auto campo = [](const QString &nome, int largura) {
        DataPacketField f;
        f.name = nome;
        f.type = u"string"_s;
        f.width = largura;
        return f;
    };
    DataPacket p({campo(u"ANO"_s, 4), campo(u"CODIGO"_s, 40), campo(u"TIPO"_s, 1), campo(u"DESCRICAO"_s, 100),
                  campo(u"seq"_s, 10), campo(u"foncodigo2"_s, 4)});
    for (const ContaPlano &c : contas) {
        const int r = p.appendRow();
        p.setValue(r, u"ANO"_s, u"2013"_s);
        p.setValue(r, u"CODIGO"_s, c.codigo);
        p.setValue(r, u"TIPO"_s, u"1"_s);
        p.setValue(r, u"DESCRICAO"_s, u"CONTA "_s + c.codigo);
        p.setValue(r, u"seq"_s, c.seq);
        p.setValue(r, u"foncodigo2"_s, c.fonte);
    }
    p.save(pastaDados + u"PLANO_CONTAS_RJ.XML"_s);
}
