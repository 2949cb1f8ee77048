// The explanations shown for the database's error texts, one row per marker, and the lock message
// read through a connection of its own.
#include "app/error_translation.h"
#include "recording_prompter.h"
#include "test_db.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Icon = Prompter::Icon;

namespace {

const QString CR(u'\r');

struct Caixa {
    QString titulo;
    QString texto;
    Icon icone;
};

struct Caso {
    const char *nome;
    QString erro;
    QList<Caixa> esperado;
    bool finaliza;
};

void confere(const RecordingPrompter &p, const QList<Caixa> &esperado)
{
    ASSERT_EQ(p.shown.size(), esperado.size());
    for (int i = 0; i < esperado.size(); ++i) {
        EXPECT_EQ(p.shown[i].title, esperado[i].titulo) << i;
        EXPECT_EQ(p.shown[i].text, esperado[i].texto) << i;
        EXPECT_EQ(p.shown[i].icon, esperado[i].icone) << i;
    }
}

const QString atencao = u"Atenção!!! \r\r"_s;

} // namespace

TEST(TrataErro, MarcadoresETextos)
{
    const QString fk = u"violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table \"DESPES\""_s;
    const QString pkDead = u"deadlock; violation of PRIMARY or UNIQUE KEY constraint \"PK_X\""_s;
    const QList<Caso> casos = {
        {"chave estrangeira", fk,
         {{u"Erro"_s,
           atencao + u"Existem Registros que dependem do Registro que você está tentando alterar ou excluir...\r"
                     "A Operação será cancelada.\r\r Erro de chave estrangeira:\nFK_DESPES_1\""_s,
           Icon::Error}},
         false},
        {"deadlock e chave primária", pkDead,
         {{u"Atenção"_s,
           u"Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema entre em "
           "contato com seu representante ou suporte técnico, informando o problema abaixo.\r\r"
           "Descrição do problema: \r"_s
               + pkDead,
           Icon::Warning},
          {u"Erro"_s,
           atencao + u"Violação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r"
                     "DEADLOCK; VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_X\""_s,
           Icon::Error}},
         true},
        {"checagem sem aspas até o fim", u"exception VALOR_MENOR_ANULADO sobra"_s,
         {{u"Erro"_s,
           atencao + u"Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma "
                     "anulação! \rA Operação será cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO sobra"_s,
           Icon::Error}},
         false},
        {"índice único", u"attempt to store duplicate value (visible to active transactions) in unique index \"IX\""_s,
         {{u"Erro"_s,
           atencao + u"Violação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r"
                     "ATTEMPT TO STORE DUPLICATE VALUE (VISIBLE TO ACTIVE TRANSACTIONS) IN UNIQUE INDEX \"IX\""_s,
           Icon::Error}},
         false},
        {"campo obrigatório", u"validation error: column NOME must have a value"_s,
         {{u"Erro"_s, atencao + u"Campo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"_s, Icon::Error}},
         false},
        {"coluna desconhecida", u"Column unknown: xpto"_s,
         {{u"Erro"_s,
           atencao + u"Campo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do TABDEF...\r\r"
                     "Pode ser Necessário Atualizar o Banco do Exercicio Anterior\r\r"
                     "Erro Campo Não Encontrado:COLUMN UNKNOWN: XPTO"_s,
           Icon::Error}},
         false},
        {"sem marcador", u"conexão perdida"_s,
         {{u"Erro"_s, u"Ocorreram Problemas...\rconexão perdida"_s, Icon::Error}}, false},
        // Accented upper-case letters are not folded: "FALHA CATASTRÓFICA" is not the marker.
        {"marcador acentuado só em minúsculas", u"FALHA CATASTRÓFICA"_s,
         {{u"Erro"_s, u"Ocorreram Problemas...\rFALHA CATASTRÓFICA"_s, Icon::Error}}, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        RecordingPrompter p;
        EXPECT_EQ(TRATA_ERRO(c.erro, p), c.finaliza);
        confere(p, c.esperado);
    }
}

TEST(TrataErro, BancoBloqueadoLeQuemBloqueouPorOutraConexao)
{
    TestDb banco;
    const QString erro = u"Operação não permitida, banco de dados bloqueado!"_s;
    banco.exec(u"INSERT INTO CADCLI (MEXER, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES ('2013', 'S', 'MARIA', 'Fechamento do mês')"_s);
    {
        RecordingPrompter p;
        EXPECT_FALSE(TRATA_ERRO(erro, p));
        confere(p, {{u"Erro"_s,
                     atencao + u"Operação não permitida, banco de dados bloqueado para manutenção!\r\r"
                               "A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: MARIA\r"
                               "Mensagem do usuário: Fechamento do mês\r\rErro:"_s
                         + erro,
                     Icon::Error}});
    }
    banco.exec(u"UPDATE CADCLI SET BLOQBANCO = 'N'"_s);
    {
        RecordingPrompter p;
        TRATA_ERRO(u"xx falha catastrófica"_s, p);
        confere(p, {{u"Erro"_s, u"xx falha catastrófica"_s, Icon::Error}});
    }
}

TEST(TrataErro, BancoInacessivelViraMensagemGenerica)
{
    TestDb banco;
    QFile::remove(banco.dbPath);
    RecordingPrompter p;
    const QString erro = u"Falha catastrófica"_s;
    TRATA_ERRO(erro, p);
    confere(p, {{u"Erro"_s, u"Ocorreram Problemas...\r"_s + erro, Icon::Error}});
}
