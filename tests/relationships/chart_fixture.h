// Data shared by the chart-of-accounts relationship tests: a small court chart written by hand into
// TABDEF and a handful of local accounts in CONPLA_TCE.
#pragma once

#include "app/database.h"
#include "common/data_packet.h"
#include "recording_prompter.h"
#include "test_db.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace chart_fixture {

using namespace Qt::StringLiterals;

struct ContaTce {
    QString ano, codigo, tipo, descricao;
};

// Court chart: headings (TIPO 0), accounts that take entries (TIPO 1), a code that exists only for
// 2012, a code repeated per funding source, and a code too long for CONPLA_TCE.CODIGO_TCE.
inline QVector<ContaTce> elenco()
{
    return {{u"2013"_s, u"100000000"_s, u"0"_s, u"ATIVO"_s},
            {u"2013"_s, u"111110100"_s, u"1"_s, u"Caixa"_s},
            {u"2013"_s, u"111111900"_s, u"1"_s, u"Bancos Conta Movimento"_s},
            {u"2013"_s, u"111111900"_s, u"1"_s, u"Bancos Conta Movimento - fonte 2"_s},
            {u"2013"_s, u"211110100"_s, u"1"_s, u"Pessoal a Pagar"_s},
            {u"2013"_s, u"311110100"_s, u"1"_s, u"Remuneração a Pessoal"_s},
            {u"2012"_s, u"821110199"_s, u"1"_s, u"Conta Antiga"_s},
            {u"2013"_s, QString(45, u'7'), u"1"_s, u"Código longo demais"_s}};
}

inline void gravaElenco(const QString &path, const QVector<ContaTce> &contas = elenco())
{
    DataPacket p({{u"ANO"_s, u"string"_s, 4, 0, {}},
                  {u"CODIGO"_s, u"string"_s, 34, 0, {}},
                  {u"TIPO"_s, u"string"_s, 1, 0, {}},
                  {u"DESCRICAO"_s, u"string"_s, 255, 0, {}},
                  {u"seq"_s, u"i4"_s, 0, 0, {}}});
    int seq = 1;
    for (const ContaTce &c : contas) {
        const int r = p.appendRow();
        p.setValue(r, u"ANO"_s, c.ano);
        p.setValue(r, u"CODIGO"_s, c.codigo);
        p.setValue(r, u"TIPO"_s, c.tipo);
        p.setValue(r, u"DESCRICAO"_s, c.descricao);
        p.setValue(r, u"seq"_s, qint64(seq++));
    }
    p.save(path);
}

// Exchange file rows (BALCO, SIGFIS).
inline void gravaTroca(const QString &path, const QVector<QPair<QString, QString>> &linhas)
{
    DataPacket p({{u"BALCO"_s, u"string"_s, 20, 0, {}},
                  {u"SIGFIS"_s, u"string"_s, 30, 0, {}},
                  {u"SEQTCE"_s, u"string"_s, 10, 0, {}}});
    for (const auto &l : linhas) {
        const int r = p.appendRow();
        p.setValue(r, u"BALCO"_s, l.first);
        p.setValue(r, u"SIGFIS"_s, l.second);
    }
    p.save(path);
}

// An exercise with the court chart in TABDEF and the data module connected.
class Banco {
public:
    explicit Banco(bool comElenco = true)
    {
        banco.exec(u"INSERT INTO CADCLI (MEXER) VALUES ('2013')"_s);
        if (comElenco)
            gravaElenco(banco.tabdefFolder + u"PLANO_CONTAS_RJ.XML"_s);
        dm = std::make_unique<Tdm>(prompter);
        EXPECT_TRUE(dm->conectar());
    }

    // Local account: BALCO, TITCO, CODIGO_TCE (empty text = NULL), TIPO.
    void conta(const QString &balco, const QString &tipo, const QString &codigo = QString())
    {
        banco.exec(u"INSERT INTO CONPLA_TCE (BALCO, TITCO, CODIGO_TCE, TIPO) VALUES (?, ?, ?, ?)"_s,
                   {balco, u"CONTA "_s + balco, codigo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(codigo),
                    tipo});
    }

    // CODIGO_TCE as stored; "<NULL>" for NULL.
    QString codigoNoBanco(const QString &balco)
    {
        QSqlQuery q(banco.db());
        q.prepare(u"SELECT CODIGO_TCE FROM CONPLA_TCE WHERE BALCO = ?"_s);
        q.addBindValue(balco);
        q.exec();
        if (!q.next())
            return u"<SEM CONTA>"_s;
        return q.value(0).isNull() ? u"<NULL>"_s : q.value(0).toString();
    }

    QStringList textos() const
    {
        QStringList out;
        for (const auto &e : prompter.shown)
            out << e.text;
        return out;
    }

    TestDb banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
};

} // namespace chart_fixture
