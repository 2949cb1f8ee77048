// Shared set-up of the relationship tests: a fresh exercise, the data module connected to it, and
// a trigger that makes the database refuse one chosen update, to prove a save is all or nothing.
#pragma once

#include "app/database.h"
#include "common/data_packet.h"
#include "recording_prompter.h"
#include "test_db.h"

#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

struct ExercicioRelacionamento {
    TestDb banco;
    RecordingPrompter prompter;
    std::unique_ptr<Tdm> dm;

    ExercicioRelacionamento()
    {
        banco.exec(QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2013', 'MUNICIPIO TESTE')"));
    }
    Tdm &conecta()
    {
        dm = std::make_unique<Tdm>(prompter);
        EXPECT_TRUE(dm->conectar());
        return *dm;
    }
    // The database refuses any update of `tabela` whose `condicao` holds for the NEW row.
    void recusaAtualizacao(const QString &tabela, const QString &condicao)
    {
        banco.exec(QStringLiteral("CREATE EXCEPTION E_RECUSA_TESTE 'gravacao recusada pelo banco'"));
        // The program connects as the suite's user, not as the owner of the exception.
        banco.exec(QStringLiteral("GRANT USAGE ON EXCEPTION E_RECUSA_TESTE TO PUBLIC"));
        banco.exec(QStringLiteral("CREATE TRIGGER T_RECUSA_TESTE FOR %1 BEFORE UPDATE AS BEGIN IF (%2) THEN "
                                  "EXCEPTION E_RECUSA_TESTE; END")
                       .arg(tabela, condicao));
    }
    QVariant valor(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q(banco.db());
        q.prepare(sql);
        for (int i = 0; i < params.size(); ++i)
            q.bindValue(i, params[i]);
        if (!q.exec() || !q.next()) {
            ADD_FAILURE() << "sem resultado: " << sql.toStdString();
            return {};
        }
        return q.value(0);
    }
    // Writes a court table in the TABDEF folder with rows of ANO, CODIGO, TIPO, DESCRICAO.
    void tabelaTribunal(const QString &arquivo, const QList<QStringList> &linhas)
    {
        DataPacket p({{QStringLiteral("ANO"), QStringLiteral("string"), 4, 0, {}},
                      {QStringLiteral("CODIGO"), QStringLiteral("string"), 18, 0, {}},
                      {QStringLiteral("TIPO"), QStringLiteral("string"), 1, 0, {}},
                      {QStringLiteral("DESCRICAO"), QStringLiteral("string"), 255, 0, {}}});
        for (const QStringList &l : linhas) {
            const int r = p.appendRow();
            for (int c = 0; c < 4; ++c)
                p.setValue(r, c, l[c]);
        }
        p.save(banco.tabdefFolder + arquivo);
    }
};

inline const QString kPrefixoFalha = QStringLiteral("Erro ao gravar as alterações. Nenhuma alteração foi salva.\r\r");
