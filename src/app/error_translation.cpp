#include "app/error_translation.h"
#include "app/firebird_driver.h"

#include "app/database.h"
#include "app/prompter.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

QString maiusculasAscii(const QString &texto)
{
    QString s = texto;
    for (QChar &c : s)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
    return s;
}

QString TRECHO_ATE_ASPAS(const QString &msg, qsizetype pos)
{
    const qsizetype aspas = msg.indexOf(u'"', pos);
    const QString trecho = aspas < 0 ? msg.mid(pos) : msg.mid(pos, aspas - pos + 1);
    return u"\n"_s + trecho;
}

bool leBloqueioBanco(BloqueioBanco &b)
{
    const QString nome = u"TRATA_ERRO"_s;
    bool ok = false;
    try {
        const DadosConexao dados = Tdm::dadosConexao(u"B"_s);
        QSqlDatabase db = adicionaConexaoFirebird(nome);
        db.setDatabaseName(dados.database);
        db.setUserName(dados.usuario);
        db.setPassword(dados.senha);
                if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(u"SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"_s) && q.next()) {
                b.BLOQBANCO = q.value(0).toString();
                b.BLOQNOME = q.value(1).toString();
                b.BLOQMSG = q.value(2).toString();
                ok = true;
            }
        }
        db.close();
    } catch (...) {
        ok = false;
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}

bool TRATA_ERRO(const QString &msg, Prompter &prompter, const std::function<void()> &repinta, Deadlock deadlock)
{
    const QString CR(u'\r');
    const QString MSG = maiusculasAscii(msg);
    auto mostra = [&](const QString &titulo, const QString &texto, Prompter::Icon icone) {
        if (repinta)
            repinta();
        prompter.message(titulo, texto, icone);
    };
    auto erro = [&](const QString &texto) { mostra(u"Erro"_s, texto, Prompter::Icon::Error); };
    const QString atencao = u"Atenção!!! "_s + CR + CR;
    bool reconhecido = false;
    bool finalizar = false;

    if (MSG.contains(u"DEADLOCK"_s)) {
        reconhecido = true;
        finalizar = true;
        // A save that was rolled back and keeps the user's values does not end the program, so
        // its box does not announce it.
        const QString abertura = deadlock == Deadlock::Finaliza ? u"Ocorreram Problemas e o sistema será finalizado!"_s
                                                                : u"Ocorreram Problemas..."_s;
        mostra(u"Atenção"_s,
               abertura + CR + CR
                   + u"Tente novamente! Se persistir o problema entre em contato com seu representante ou suporte técnico, informando o problema abaixo."_s
                   + CR + CR + u"Descrição do problema: "_s + CR + msg,
               Prompter::Icon::Warning);
    }
    if (const qsizetype p = MSG.indexOf(u"VALOR_MENOR_ANULADO"_s); p >= 0) {
        reconhecido = true;
        erro(atencao
             + u"Erro de checagem! Com essa alteração o valor poderá ficar negativo devido já existir uma anulação! "_s
             + CR + u"A Operação será cancelada."_s + CR + CR + u" Checagem:"_s + TRECHO_ATE_ASPAS(msg, p));
    }
    if (const qsizetype p = MSG.indexOf(u"FK_"_s); p >= 0) {
        reconhecido = true;
        erro(atencao + u"Existem Registros que dependem do Registro que você está tentando alterar ou excluir..."_s
             + CR + u"A Operação será cancelada."_s + CR + CR + u" Erro de chave estrangeira:"_s
             + TRECHO_ATE_ASPAS(msg, p));
    }
    if (MSG.contains(u"UNIQUE INDEX"_s) || MSG.contains(u"PK_"_s)) {
        reconhecido = true;
        erro(atencao + u"Violação de Chave Primária! Registro já Existe..."_s + CR + CR
             + u"A Operação será cancelada."_s + CR + MSG);
    }
    if (MSG.contains(u"MUST HAVE A VALUE"_s)) {
        reconhecido = true;
        erro(atencao + u"Campo de Preenchimento Obrigatório!!!"_s + CR + CR + u"Favor Informar um Valor"_s);
    }
    if (MSG.contains(u"COLUMN UNKNOWN"_s)) {
        reconhecido = true;
        erro(atencao + u"Campo não encontrado na Tabela do Banco de Dados..."_s + CR
             + u"Efetuar Atualização do TABDEF..."_s + CR + CR
             + u"Pode ser Necessário Atualizar o Banco do Exercicio Anterior"_s + CR + CR
             + u"Erro Campo Não Encontrado:"_s + MSG);
    }
    bool falhouBloqueio = false;
    if (MSG.contains(u"OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"_s)
        || MSG.contains(u"FALHA CATASTRóFICA"_s)) {
        BloqueioBanco b;
        if (leBloqueioBanco(b)) {
            reconhecido = true;
            if (b.BLOQBANCO == u"S")
                erro(atencao + u"Operação não permitida, banco de dados bloqueado para manutenção!"_s + CR + CR
                     + u"A Operação será cancelada."_s + CR + CR + u"Usuário responsável pelo bloqueio: "_s
                     + b.BLOQNOME + CR + u"Mensagem do usuário: "_s + b.BLOQMSG + CR + CR + u"Erro:"_s + msg);
            else
                erro(msg);
        } else {
            falhouBloqueio = true;
        }
    }
    if (!reconhecido || falhouBloqueio)
        erro(u"Ocorreram Problemas..."_s + CR + msg);
    return finalizar;
}
