// The searches of the look-ups and of the register lists find accented names as a person types
// them (any case, with or without accents) in databases of each default character set: UTF8,
// WIN1252 and NONE (text stored as the Windows-1252 bytes old Windows clients wrote).
#include "app/database.h"
#include "recording_prompter.h"
#include "registrations/responsible_persons.h"
#include "registrations/waivers.h"
#include "reports/payment_annexes.h"
#include "test_db.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QStringList coluna(const MemTable &t, const QString &c)
{
    QStringList l;
    for (int i = 0; i < t.rowCount(); ++i)
        l << t.str(i, c);
    return l;
}

} // namespace

TEST(PesquisasComAcentos, AchamEmBancosDosTresConjuntosDeCaracteres)
{
    for (const QString &cs : {u"UTF8"_s, u"WIN1252"_s, u"NONE"_s}) {
        SCOPED_TRACE(cs.toStdString());
        TestDb banco(false, cs);
        banco.execAll({
            u"INSERT INTO CADCLI (EMPRESA, MEXER, CLNT1) VALUES (1, '2013', 'MUNICIPIO TESTE')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (5, 'Conceição Materiais Ltda', '29.138.369/0001-47')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (6, 'Simões & Filhos', '742.065.918-49')"_s,
            u"INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (7, 'Papelaria Central', '11.222.333/0001-81')"_s,
            u"INSERT INTO CADEST (CADPRO, DISC1, UNID1) VALUES ('008.001.001', 'Água mineral 20 l', 'GL')"_s,
            u"INSERT INTO CADCONV (CONVENIO, NUMCONV, NOME) VALUES (12, '778899/2012', 'Convênio Saúde')"_s,
            u"INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 1, 'Luiz Simões')"_s,
            u"INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 2, 'Maria da Conceição')"_s,
            u"INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (1, 10, 'Paula Andrade')"_s,
            u"INSERT INTO VINGRUPO (VINGRUPO, VINGRUPONOME) VALUES ('001', 'Recursos Próprios')"_s,
            u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '001', 'Ordinário')"_s,
            u"INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME) VALUES ('001', '102', 'Fundo de Saúde')"_s,
        });
        RecordingPrompter prompter;
        Tdm dm(prompter);
        ASSERT_TRUE(dm.conectar());

        struct Caso {
            QString texto;
            QStringList nomes;
        };
        for (const Caso &c : {Caso{u"Conceiç"_s, {u"Conceição Materiais Ltda"_s}},
                              Caso{u"conceicao"_s, {u"Conceição Materiais Ltda"_s}},
                              Caso{u"SIMÕES"_s, {u"Simões & Filhos"_s}},
                              // Without regard to accents "õ" is an "o".
                              Caso{u"õ"_s, {u"Conceição Materiais Ltda"_s, u"Simões & Filhos"_s}},
                              Caso{u"742"_s, {u"Simões & Filhos"_s}},
                              Caso{u"7"_s, {u"Conceição Materiais Ltda"_s, u"Papelaria Central"_s, u"Simões & Filhos"_s}},
                              Caso{u"'; DROP TABLE DESFOR"_s, {}}}) {
            SCOPED_TRACE(c.texto.toStdString());
            EXPECT_EQ(coluna(pesquisaFornecedores(dm, c.texto), u"NOME"_s), c.nomes);
        }
        EXPECT_EQ(coluna(pesquisaProdutos(dm, u"agua"_s), u"CADPRO"_s), QStringList{u"008.001.001"_s});
        EXPECT_EQ(coluna(pesquisaConvenios(dm, u"saude"_s), u"CONVENIO"_s), QStringList{u"12"_s});

        EXPECT_EQ(coluna(listaResponsaveis(dm, u"ç"_s), u"NOME"_s), QStringList{u"Maria da Conceição"_s});
        EXPECT_EQ(coluna(listaResponsaveis(dm, u"simoes"_s), u"NOME"_s), QStringList{u"Luiz Simões"_s});
        // A code is found by the digits typed, as typed.
        EXPECT_EQ(coluna(listaResponsaveis(dm, u"1"_s), u"CODIGO"_s), (QStringList{u"1"_s, u"10"_s}));

        EXPECT_EQ(coluna(carregaVinculos(dm, u"saude"_s, false), u"VINCODIGO"_s), QStringList{u"102"_s});
        EXPECT_EQ(coluna(carregaVinculos(dm, u"Saúde"_s, false), u"VINCODIGO"_s), QStringList{u"102"_s});
        EXPECT_EQ(coluna(carregaVinculos(dm, u"001 ordinario"_s, false), u"VINCODIGONOME"_s),
                  QStringList{u"Ordinário"_s});
        EXPECT_TRUE(prompter.shown.isEmpty());
    }
}
