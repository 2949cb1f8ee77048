// Reconciliation and regularisation rows of two entities around March 2013, shared by the core and
// window tests of the reconciliation browse.
#pragma once

#include "app/database.h"
#include "recording_prompter.h"
#include "test_db.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace reconciliation_fixture {

using namespace Qt::StringLiterals;

class Banco {
public:
    Banco()
    {
        banco.exec(u"INSERT INTO CADCLI (MEXER) VALUES ('2013')"_s);
        const QVariant nulo(QMetaType::fromType<QDate>());
        struct C {
            int seq, empresa;
            QDate lanc;
            QVariant conc;
            const char *conta, *descricao;
            double valor;
        };
        const C conciliacoes[] = {
            {1, 1, QDate(2013, 3, 10), nulo, "0002", "TARIFA", 100.0},
            {2, 1, QDate(2013, 3, 5), QDate(2013, 4, 2), "0001", "CHEQUE 12", 200.0},
            {3, 1, QDate(2013, 2, 28), QDate(2013, 3, 5), "0001", "DEPOSITO FEV", 300.0},
            {1, 2, QDate(2013, 3, 31), nulo, "0009", "CAMARA TARIFA", 400.0},
            {4, 1, QDate(2013, 4, 1), nulo, "0001", "ABRIL", 500.0},
        };
        for (const C &c : conciliacoes)
            banco.exec(u"INSERT INTO CONCILIACAO_RJ (SEQUENCIAL, EMPRESA, DATALANC, DATACONC, CONTA, CHEQN, UNIDADE,"
                       " CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO, VALOR) VALUES (?, ?, ?, ?, ?, '12', '4521',"
                       " '111111900', '1', 'CC1', ?, ?)"_s,
                       {c.seq, c.empresa, c.lanc, c.conc, QString::fromUtf8(c.conta), QString::fromUtf8(c.descricao),
                        c.valor});
        struct R {
            int empresa;
            QVariant seq;
            const char *competreg;
            QDate datareg;
            const char *descricao;
            double valor;
        };
        const QVariant semVinculo(QMetaType::fromType<int>());
        const R regularizacoes[] = {
            {1, 3, "28/02/2013", QDate(2013, 3, 5), "REG FEV", 10.0},         // regularised in March
            {1, semVinculo, "15/03/2013", QDate(2013, 3, 20), "SEM VINCULO", 20.0},
            {1, 4, "01/04/2013", QDate(2013, 4, 3), "ABRIL", 30.0},           // April
            {2, 1, "31/03/2013", QDate(2013, 4, 2), "ENT2 ABRIL", 40.0},      // regularised in April
            {2, 1, "31/03/2013", QDate(2013, 3, 31), "ENT2 MARCO", 50.0},
        };
        for (const R &r : regularizacoes)
            banco.exec(u"INSERT INTO REGULARIZACAO_RJ (EMPRESA, SEQ_CONCILIA, COMPETREG, DATAREG, DESCRICAO, VALOR)"
                       " VALUES (?, ?, ?, ?, ?, ?)"_s,
                       {r.empresa, r.seq, QString::fromUtf8(r.competreg), r.datareg, QString::fromUtf8(r.descricao),
                        r.valor});
        dm = std::make_unique<Tdm>(prompter);
        EXPECT_TRUE(dm->conectar());
    }

    // The month the generation window saved (item index).
    void mesDaGeracao(int indice)
    {
        QFile f(banco.dataFolder + u"TCERJPARAM.INI"_s);
        f.open(QIODevice::WriteOnly);
        f.write("[PCERJ]\r\nCOMBOMES=" + QByteArray::number(indice) + "\r\n");
    }

    QString texto(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q(banco.db());
        q.prepare(sql);
        for (const QVariant &p : params)
            q.addBindValue(p);
        q.exec();
        return q.next() ? q.value(0).toString() : u"<NENHUM>"_s;
    }
    QString descricaoConciliacao(int empresa, int seq)
    {
        return texto(u"SELECT DESCRICAO FROM CONCILIACAO_RJ WHERE EMPRESA = ? AND SEQUENCIAL = ?"_s, {empresa, seq});
    }
    QString regularizacaoPorValor(double valor)
    {
        return texto(u"SELECT DESCRICAO FROM REGULARIZACAO_RJ WHERE VALOR = ?"_s, {valor});
    }

    TestDb banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;
};

} // namespace reconciliation_fixture
