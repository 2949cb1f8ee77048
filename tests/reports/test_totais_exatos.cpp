// Report totals are exact sums of the amounts as the columns hold them: a hundred thousand items of
// one cent total 1.000,00 exactly, not the drift of a sum of binary fractions.
#include "app/database.h"
#include "recording_prompter.h"
#include "reports/annex_frame.h"
#include "reports/financial_annexes.h"
#include "test_db.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TotaisDeRelatorio, CemMilCentavosSomamExatamenteMilReais)
{
    TestDb banco(false);
    RecordingPrompter prompter;
    Tdm dm(prompter);
    ASSERT_TRUE(dm.conectar());
    // Ten digits crossed five times: 100.000 cheques of one cent, none reconciled.
    QString digitos = u"SELECT 0 AS X FROM RDB$DATABASE"_s;
    for (int d = 1; d <= 9; ++d)
        digitos += u" UNION ALL SELECT %1 FROM RDB$DATABASE"_s.arg(d);
    QString de;
    for (const QChar t : u"ABCDE"_s)
        de += (de.isEmpty() ? u""_s : u", "_s) + u"("_s + digitos + u") "_s + t;
    banco.exec(u"INSERT INTO ORDCAI (CONTA, DTLAN, CHEQN, NOME, DEBIT, CREDI) SELECT '12345', DATE '2013-03-10',"
               " A.X || B.X || C.X || D.X || E.X, 'CHEQUE', 0.01, 0 FROM "_s
               + de);

    ContextoAnexo ctx;
    ctx.AnoATUAL = u"2013"_s;
    ctx.MesRef = u"03"_s;
    const ConciliacaoConta c = calculaConciliacao(dm, ctx, u"12345"_s, QDate(2013, 3, 31));
    ASSERT_EQ(c.anexo1.rowCount(), 100000);
    EXPECT_EQ(c.T1, Decimal(100000, 2));
    EXPECT_EQ(valorRel(c.T1), u"1.000,00"_s);
    EXPECT_EQ(valorRel(c.V4), u"1.000,00"_s);
    EXPECT_EQ(valorRel(c.V5), u"-1.000,00"_s);
}
