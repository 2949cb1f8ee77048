// CONCILIA.TXT and REGULARIZA.TXT. The month's open reconciliation items and the regularisations of
// items reconciled in another month are first brought into CONCILIACAO_RJ and REGULARIZACAO_RJ
// (which the reconciliation window shows), then written from there.
#include "app/database.h"
#include "app/firebird_driver.h"
#include "app/prompter.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "generation/generator.h"
#include "writers/writers.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>

using namespace Qt::StringLiterals;

namespace {

const QString kFalhaGravacao = u"Erro ao Gravar os Dados da Conciliação. Contate o Suporte!"_s;

QVariant dataOuNulo(const QDate &d)
{
    return DATA_VAZIA(d) ? QVariant(QMetaType(QMetaType::QDate)) : QVariant(d);
}

QString chave(const QStringList &partes)
{
    return partes.join(QChar(0x1f));
}

// An amount as text, equal for equal values whatever their scale (1.50 and 1.5).
QString valorExato(const Decimal &d)
{
    qint64 unidades = d.unidades();
    int escala = d.escala();
    while (escala > 0 && unidades % 10 == 0) {
        unidades /= 10;
        --escala;
    }
    return QString::number(unidades) + u'E' + QString::number(-escala);
}

// Bank accounts kept without an entity are shared by the entities: each of their items is kept
// once, under the first entity whose generation brings it in, and reported by that entity only.
QVariant empresaDaLinha(const MemTable &t, int r, const GeradorSigfis &g)
{
    const QVariant v = t.value(r, u"EMPRESA"_s);
    return v.isNull() ? QVariant(g.entidade()) : v;
}

bool contaCompartilhada(const MemTable &t, int r)
{
    return t.value(r, u"EMPRESA"_s).isNull();
}

// The columns of the reconciliation tables are as wide as the court's layout says; longer values are
// cut before they are stored (and before they are compared with what is stored).
QString corta(const QString &s, int largura)
{
    return ESQUERDA(s, largura);
}

// A regularisation belongs to the month whose preparation selects it, the month in which its item
// was reconciled: for a ledger item that is DATAREG (it was recorded, in COMPETREG, in another month,
// earlier or later); for a bank item it is the statement date kept in COMPETREG (its DATAREG, the
// ledger booking, lies in an earlier month). A row is a ledger item's when its linked reconciliation
// row was reconciled on DATAREG. COMPETREG is dd/mm/yyyy text, compared in its yyyymmdd form.
const QString kCompetregAmd =
    u"(SUBSTRING(RS.COMPETREG FROM 7 FOR 4)||SUBSTRING(RS.COMPETREG FROM 4 FOR 2)||SUBSTRING(RS.COMPETREG FROM 1 FOR 2))"_s;
const QString kItemDoDiario = u"EXISTS (SELECT 1 FROM CONCILIACAO_RJ CL WHERE CL.EMPRESA = RS.EMPRESA"
                              " AND CL.SEQUENCIAL = RS.SEQ_CONCILIA AND CL.DATACONC = RS.DATAREG)"_s;
const QString kRegularizacaoDoMes =
    u" (("_s + kItemDoDiario + u" AND RS.DATAREG >= ? AND RS.DATAREG <= ?) OR (NOT "_s + kItemDoDiario
    + u" AND (("_s + kCompetregAmd + u" >= ? AND "_s + kCompetregAmd + u" <= ? AND RS.DATAREG < ?)"
      " OR (RS.DATAREG >= ? AND RS.DATAREG <= ? AND "_s + kCompetregAmd + u" <= ?)))) "_s;

QVariantList parametrosDoMes(const GeradorSigfis &g)
{
    const QString ini = g.st.DataInicio.toString(u"yyyyMMdd"_s), fim = g.st.DataFim.toString(u"yyyyMMdd"_s);
    return {g.st.DataInicio, g.st.DataFim, ini, fim, g.st.DataInicio, g.st.DataInicio, g.st.DataFim, fim};
}

QString mensagemConciliacaoOcupada()
{
    const QString cr(u'\r');
    return u"Outra geração dos arquivos do SIGFIS está atualizando a conciliação bancária deste banco de dados"
           " (outro usuário ou computador)."_s
           + cr + cr + u"Aguarde o término dela e gere os arquivos novamente. Esta geração não gravou nada nas"
                      " tabelas de conciliação e regularização."_s;
}

// Two generations at once (two workstations, the same month or not) would both read the next
// sequence number and the rows already kept, and both insert the same items. Each preparation
// therefore first takes the update lock of the municipality's one CADCLI row inside its own
// transaction: the database holds it until that transaction ends (commit, rollback, or the
// connection falls), nothing is added to the customer's schema, readers are never blocked, and the
// other preparation waits, then reads what the first committed. A lock file in the exercise folder
// would be left behind by a workstation that fell, and cannot be trusted across machines.
void reservaConciliacao(GeradorSigfis &g)
{
    QSqlQuery q = preparaSql(g.dm().Conexao(), u"SELECT MEXER FROM CADCLI WITH LOCK"_s);
    if (!q.exec() || (!q.next() && q.lastError().isValid())) {
        if (erroDeBloqueio(q.lastError()))
            throw SigfisError(mensagemConciliacaoOcupada());
        lancaErroBanco(q.lastError());
    }
    q.finish();
}

// All-or-nothing work on the shared connection: a transaction is started unless one is already
// open (then its owner ends it). `aplica` runs inside; a database error while applying rolls
// everything back and is reported with the preparations' message, and the run goes on. A lost
// connection, or another generation holding the reconciliation, stops the run: writing the files
// from tables this preparation could not bring up to date would send stale items.
template <typename Leitura, typename Aplicacao>
void emTransacao(GeradorSigfis &g, Leitura leitura, Aplicacao aplica)
{
    QSqlDatabase db = g.dm().Conexao();
    const bool daOutro = transacaoAberta(db);
    const bool propria = !daOutro && iniciaTransacaoComEspera(db, g.esperaBloqueioSegundos);
    if (!daOutro && !propria)
        lancaErroBanco(db.lastError());
    bool aplicando = false;
    try {
        reservaConciliacao(g);
        auto dados = leitura();
        aplicando = true;
        aplica(dados);
    } catch (const ConexaoPerdidaError &) {
        throw;
    } catch (const SigfisError &e) {
        // A statement may fail because the connection fell under it, whatever error it reports.
        if (conexaoPerdida(db))
            throw ConexaoPerdidaError(mensagemConexaoPerdida(e.message().section(u'\n', 0, 1)));
        if (propria)
            db.rollback();
        if (!aplicando)
            throw;
        g.prompter().message(u"Erro"_s, kFalhaGravacao, Prompter::Icon::Error);
        return;
    }
    if (propria && !db.commit()) {
        const QSqlError e = db.lastError();
        db.rollback();
        if (erroDeConexaoPerdida(e))
            lancaErroBanco(e);
        g.prompter().message(u"Erro"_s, kFalhaGravacao, Prompter::Icon::Error);
    }
}

} // namespace

QString TIPO_CONCILIACAO(const QString &ramo, const QString &descricao, const Decimal &credito, const Decimal &debito)
{
    if (descricao.startsWith(u"Saldo "_s))
        return u"3"_s;
    if (ramo == u"2" && credito.sinal() > 0)
        return u"1"_s;
    if (ramo == u"2" && debito.sinal() > 0)
        return u"4"_s;
    if (ramo == u"1" && credito.sinal() > 0)
        return u"2"_s;
    if (ramo == u"1" && debito.sinal() > 0)
        return u"5"_s;
    return u"4"_s;
}

namespace {

// The run prepares the reconciliation before its first writer and again in GERA_CONCILIA. The
// second preparation takes the source rows the first one read (nothing of the run writes the bank
// movements in between) when the first one kept them, that is when CONCILIA is to be written.
void preparaConciliacao(GeradorSigfis &g, bool guardaFonte)
{
    const RunState &st = g.st;
    g.st.FiltroRelacionamento = g.filtroRelacionamento(u"CP"_s);
    const QString &F = st.FiltroRelacionamento;
    const Sql fonte{
        u"SELECT   '1' as TIPO,   OC.CONTA,   OC.DTLAN,   OC.CHEQN,   OC.NOME,   OC.DTCONCILIA,   DC.EMPRESA,"
        "   CP.BALCO AS CD_CONTACONTABIL,   CP.CODIGO_TCE AS NU_SEQUENCIALTC,   DC.FONCODIGO,"
        "   COALESCE(DC.BANCO, '') || COALESCE(DC.AGENCIA, '') || COALESCE(DC.CONTA, '') AS CONTACORRENTE,"
        "   DC.RECUR AS DESCRCORRENTE,   SUM(Coalesce(OC.DEBIT, 0)) AS DEBIT,   SUM(Coalesce(OC.CREDI, 0)) AS CREDI "
        "FROM   ORDCAI OC   INNER JOIN DESCON DC ON DC.CONTA = OC.CONTA"
        "   LEFT JOIN CONPLA_TCE CP ON CP.BALCO = DC.BALCO_TCE WHERE   (DC.EMPRESA = ? OR DC.EMPRESA IS NULL) "_s
            + F
            + u"  AND ((DC.BALCO NOT LIKE '3111%')   and (OC.DTLAN >= ? AND OC.DTLAN <= ?"
              "  AND (OC.DEBIT <> 0 OR OC.CREDI <> 0))   OR (   (OC.DTCONCILIA IS NULL OR (OC.DTCONCILIA >= ?"
              " AND OC.DTCONCILIA <= ?))   AND (OC.DEBIT <> 0 OR OC.CREDI <> 0))) GROUP BY   1,2,3,4,5,6,7,8,9,10,11,12 "
              " union all  "
              "SELECT   '2' as TIPO,   ob.CONTA,   OB.DTCONCILIA as DTLAN,   ob.CHEQN,   ob.NOME,"
              "   OB.DTCONTABILIZADO as DTCONCILIA,   DC.EMPRESA,   CP.BALCO AS CD_CONTACONTABIL,"
              "   CP.CODIGO_TCE AS NU_SEQUENCIALTC,   DC.FONCODIGO,"
              "   COALESCE(DC.BANCO, '') || COALESCE(DC.AGENCIA, '') || COALESCE(DC.CONTA, '') AS CONTACORRENTE,"
              "   DC.RECUR AS DESCRCORRENTE,   SUM(Coalesce(ob.DEBIT, 0)) AS DEBIT,   SUM(Coalesce(ob.CREDI, 0)) AS CREDI "
              "FROM   PROCEDURE_ORDCAIBANCO_RJ(?, ?) OB   INNER JOIN DESCON DC ON DC.CONTA = ob.CONTA"
              "   LEFT JOIN CONPLA_TCE CP ON CP.BALCO = DC.BALCO_TCE WHERE   (DC.EMPRESA = ? OR DC.EMPRESA IS NULL) "_s
            + F
            + u"  AND (DC.BALCO NOT LIKE '3111%')   and (   (ob.DTCONCILIA IS NULL OR (ob.DTCONCILIA >= ?"
              " AND ob.DTCONCILIA <= ?))   AND (ob.DEBIT <> 0 OR ob.CREDI <> 0))"
              "   and (ob.dtconcilia is not null and ob.DTCONTABILIZADO is null) "
              "GROUP BY   1,2,3,4,5,6,7,8,9,10,11,12 ORDER BY   1,2,3,4,5,6,7,8,9,10,11 "_s,
        {g.entidade(), st.DataInicio, st.DataFim, st.DataInicio, st.DataFim, st.DataInicio, st.DataFim,
         g.entidade(), st.DataInicio, st.DataFim}};

    struct Leitura {
        MemTable fonte, tabela;
        int proxima = 1;
    };
    emTransacao(
        g,
        [&] {
            Leitura l;
            const MemTable seq = g.dm().abre(
                {u"SELECT   COALESCE(MAX(CS.SEQUENCIAL), 0) + 1 AS LANC FROM   CONCILIACAO_RJ CS where   cs.EMPRESA = ?"_s,
                 {g.entidade()}});
            l.proxima = seq.rowCount() > 0 ? int(seq.num(0, u"LANC"_s)) : 1;
            if (std::optional<MemTable> lida = g.tomaLinhas(fonte.paraLog())) {
                l.fonte = std::move(*lida);
            } else {
                l.fonte = g.dm().abre(fonte);
                if (guardaFonte)
                    g.guardaLinhas(fonte.paraLog(), l.fonte);
            }
            // The entity's rows, and the rows of the shared accounts whoever keeps them.
            l.tabela = g.dm().abre({u"select * from CONCILIACAO_RJ where EMPRESA = ? OR CONTA IN"
                                    " (SELECT D.CONTA FROM DESCON D WHERE D.EMPRESA IS NULL) order by EMPRESA, SEQUENCIAL"_s,
                                    {g.entidade()}});
            if (l.fonte.rowCount() > 0)
                g.CARREGA_TABDEF(u"PLANO"_s);
            return l;
        },
        [&](Leitura &l) {
            // Located by the ten columns; a shared account's item whatever entity and management unit
            // keep it.
            // What the table holds for the item: its amount is written only when it changed, so a
            // month prepared again (every run prepares it twice) writes nothing for its known items.
            struct Guardada {
                QVariant empresa;
                int sequencial;
                QVariant valor;
            };
            static const QStringList colunas = {u"DATALANC"_s, u"DATACONC"_s, u"CONTA"_s, u"CHEQN"_s, u"UNIDADE"_s,
                                                u"CONTA_CONTABIL"_s, u"TIPO"_s, u"CONTA_CORRENTE"_s, u"DESCRICAO"_s};
            const QString kQualquer = u"*"_s;
            QHash<QString, Guardada> existentes;
            QSet<QString> compartilhadas;
            for (int r = 0; r < l.fonte.rowCount(); ++r)
                if (contaCompartilhada(l.fonte, r))
                    compartilhadas.insert(corta(l.fonte.str(r, u"CONTA"_s), 12));
            for (int r = 0; r < l.tabela.rowCount(); ++r) {
                const bool minha = l.tabela.str(r, u"EMPRESA"_s) == g.entidade();
                const bool compartilhada = compartilhadas.contains(l.tabela.str(r, u"CONTA"_s));
                if (!minha && !compartilhada)
                    continue;
                QStringList partes{compartilhada ? kQualquer : l.tabela.str(r, u"EMPRESA"_s)};
                for (const QString &c : colunas)
                    partes << (compartilhada && c == u"UNIDADE" ? kQualquer : l.tabela.str(r, c));
                const QString k = chave(partes);
                if (!existentes.contains(k) || (minha && existentes[k].empresa.toString() != g.entidade()))
                    existentes.insert(k, {l.tabela.value(r, u"EMPRESA"_s), int(l.tabela.num(r, u"SEQUENCIAL"_s)),
                                          l.tabela.value(r, u"VALOR"_s)});
            }
            QSqlDatabase db = g.dm().Conexao();
            QSqlQuery altera = preparaSql(db, u"UPDATE CONCILIACAO_RJ SET VALOR = ? WHERE EMPRESA = ? AND SEQUENCIAL = ?"_s);
            QSqlQuery inclui = preparaSql(
                db, u"INSERT INTO CONCILIACAO_RJ (SEQUENCIAL, EMPRESA, DATALANC, DATACONC, CONTA, CHEQN, UNIDADE,"
                    " CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO, VALOR) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
            const MemTable &f = l.fonte;
            for (int r = 0; r < f.rowCount(); ++r) {
                g.CHECA_PLANO(f.str(r, u"CD_CONTACONTABIL"_s), f.str(r, u"NU_SEQUENCIALTC"_s),
                              f.str(r, u"DESCRCORRENTE"_s), f.str(r, u"CONTACORRENTE"_s), f.str(r, u"FONCODIGO"_s));
                const Decimal debito = f.dec(r, u"DEBIT"_s), credito = f.dec(r, u"CREDI"_s);
                const QString nome = corta(f.str(r, u"NOME"_s), 100);
                const QString tipo = TIPO_CONCILIACAO(f.str(r, u"TIPO"_s), f.str(r, u"NOME"_s), credito, debito);
                const Decimal valor = (debito.sinal() > 0 ? debito : credito).arredondado(2);
                const QVariant empresa = empresaDaLinha(f, r, g);
                const QDate lanc = f.date(r, u"DTLAN"_s), conc = f.date(r, u"DTCONCILIA"_s);
                const QString conta = corta(f.str(r, u"CONTA"_s), 12), cheque = corta(f.str(r, u"CHEQN"_s), 6);
                const QString unidade = corta(st.UnidadeGestora, 4), contabil = corta(st.ContaDigitos, 34);
                const QString corrente = corta(st.ContaCorrenteTCE, 30);
                const bool compartilhada = contaCompartilhada(f, r);
                const QString k = chave({compartilhada ? kQualquer : textoDe(empresa), textoDe(dataOuNulo(lanc)),
                                         textoDe(dataOuNulo(conc)), conta, cheque, compartilhada ? kQualquer : unidade,
                                         contabil, tipo, corrente, nome});
                auto it = existentes.find(k);
                if (it != existentes.end()) {
                    if (it->valor.isNull() || decimalDe(it->valor) != valor) {
                        executaPreparada(altera, {QVariant::fromValue(valor), it->empresa, it->sequencial});
                        it->valor = QVariant::fromValue(valor);
                    }
                    continue;
                }
                executaPreparada(inclui, {l.proxima, empresa, dataOuNulo(lanc), dataOuNulo(conc), conta, cheque, unidade,
                                          contabil, tipo, corrente, nome, QVariant::fromValue(valor)});
                existentes.insert(k, {empresa, l.proxima, QVariant::fromValue(valor)});
                ++l.proxima;
            }
        });
}

} // namespace

void PREPARA_CONCILIACAO(GeradorSigfis &g)
{
    preparaConciliacao(g, g.entradas.CheckTXT.escolhido(u"CONCILIA.TXT"_s));
}

void PREPARA_REGULARIZACAO(GeradorSigfis &g)
{
    const RunState &st = g.st;
    const QString colunas =
        u"SELECT   CP.BALCO as cd_ContaContabil,   CP.CODIGO_TCE as nu_SequencialTC,   DC.foncodigo,   DC.conta as conta,"
        "   Coalesce(DC.banco,'')||Coalesce(DC.agencia,'')||Coalesce(DC.conta,'') as contaCorrente,"
        "   DC.recur as descrCorrente,"_s;
    const QString juncoes = u"   INNER JOIN DESCON DC ON DC.CONTA = OC.CONTA   LEFT JOIN CONPLA_TCE CP ON CP.BALCO = DC.BALCO_TCE "_s;
    const Sql fonte{
        colunas
            + u"   OC.DTLAN as dataConcilia,   OC.CHEQN,   '04' AS TIPO,   OC.NOME,   OC.DTCONCILIA as dataRegulariza,"
              "   DC.EMPRESA,   SUM(OC.CREDI + OC.DEBIT) AS VALOR FROM   ORDCAI OC"_s
            + juncoes
            + u"WHERE   (DC.EMPRESA = ? OR DC.EMPRESA IS NULL)   AND (DC.BALCO NOT LIKE '3111%')"
              "   AND ((EXTRACT(Year FROM OC.DTLAN)||Lpad(EXTRACT(MONTH FROM OC.DTLAN),2,'0')) <>"
              " (EXTRACT(Year FROM OC.DTCONCILIA)||Lpad(EXTRACT(MONTH FROM OC.DTCONCILIA),2,'0')))"
              "   AND (OC.DTCONCILIA >= ? And OC.DTCONCILIA <= ?) GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ,9 ,10 ,11, 12 "
              " union all  "_s
            + colunas
            + u"   OC.dtconcilia as dataConcilia,   OC.CHEQN,   '04' AS TIPO,   OC.NOME,"
              "   OC.dtcontabilizado as dataRegulariza,   DC.EMPRESA,"
              "   SUM(coalesce(OC.CREDI, 0) + coalesce(OC.DEBIT, 0)) AS VALOR FROM   PROCEDURE_ORDCAIBANCO_RJ(?, ?) OC"_s
            + juncoes
            + u"WHERE   (DC.EMPRESA = ? OR DC.EMPRESA IS NULL)   AND (DC.BALCO NOT LIKE '3111%')"
              "   AND ((EXTRACT(YEAR FROM OC.dtconcilia) || LPAD(EXTRACT(MONTH FROM OC.dtconcilia), 2, '0')) <>"
              "        (EXTRACT(YEAR FROM OC.dtcontabilizado) || LPAD(EXTRACT(MONTH FROM OC.dtcontabilizado), 2, '0')))"
              "   AND (OC.DTCONCILIA >= ? AND OC.DTCONCILIA <= ?)   AND (OC.DTCONTABILIZADO < ?) "
              "GROUP BY   1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12"_s,
        {g.entidade(), st.DataInicio, st.DataFim, st.DataInicio, st.DataFim, g.entidade(), st.DataInicio,
         st.DataFim, st.DataInicio}};

    struct Leitura {
        MemTable fonte, conciliacoes, existentes;
    };
    emTransacao(
        g,
        [&] {
            Leitura l;
            l.fonte = g.dm().abre(fonte);
            if (l.fonte.rowCount() > 0)
                g.CARREGA_TABDEF(u"PLANO"_s);
            l.conciliacoes = g.dm().abre({u"SELECT * FROM CONCILIACAO_RJ CS where CS.EMPRESA = ? OR CS.CONTA IN"
                                          " (SELECT D.CONTA FROM DESCON D WHERE D.EMPRESA IS NULL)"
                                          " order by CS.EMPRESA, CS.SEQUENCIAL"_s,
                                          {g.entidade()}});
            return l;
        },
        [&](Leitura &l) {
            // The month's regularisations are rebuilt: those of other months stay as they are. They
            // are deleted and stored again only when the rebuilt ones differ from those kept (a rerun
            // of the month usually finds them all as they were). A failed delete fails the whole
            // preparation, so nothing is ever stored twice.
            Sql apaga{u"Delete from   REGULARIZACAO_RJ RS where   RS.EMPRESA = ?  AND"_s + kRegularizacaoDoMes,
                      {g.entidade()}};
            apaga.params += parametrosDoMes(g);
            // Every row kept, marked when the delete takes it.
            MemTable doMes = g.dm().abre({u"select EMPRESA, SEQ_CONCILIA, COMPETREG, DATAREG, DESCRICAO, VALOR,"
                                          " CASE WHEN RS.EMPRESA = ?  AND"_s + kRegularizacaoDoMes
                                              + u"THEN 1 ELSE 0 END AS DO_MES from REGULARIZACAO_RJ RS"_s,
                                          apaga.params});
            l.existentes = doMes;
            l.existentes.mantemLinhas([&](int r) { return l.existentes.num(r, u"DO_MES"_s) == 0; });
            doMes.mantemLinhas([&](int r) { return doMes.num(r, u"DO_MES"_s) == 1; });
            // Linked by seven columns to the entity's reconciliation row (a shared account's item to
            // the row of whichever entity keeps it, under which the regularisation is kept too).
            static const QStringList colunasLigacao = {u"DATALANC"_s, u"UNIDADE"_s, u"CONTA_CONTABIL"_s,
                                                       u"CONTA_CORRENTE"_s, u"CONTA"_s, u"DESCRICAO"_s};
            struct Ligacao {
                QVariant empresa;
                int sequencial;
            };
            QHash<QString, Ligacao> ligacoes;
            for (int r = 0; r < l.conciliacoes.rowCount(); ++r) {
                const bool minha = l.conciliacoes.str(r, u"EMPRESA"_s) == g.entidade();
                for (const bool qualquer : {false, true}) {
                    if (!minha && !qualquer)
                        continue;
                    QStringList partes{qualquer ? u"*"_s : g.entidade()};
                    for (const QString &c : colunasLigacao)
                        partes << (qualquer && c == u"UNIDADE" ? u"*"_s : l.conciliacoes.str(r, c));
                    const QString k = chave(partes);
                    if (!ligacoes.contains(k))
                        ligacoes.insert(k, {l.conciliacoes.value(r, u"EMPRESA"_s), int(l.conciliacoes.num(r, u"SEQUENCIAL"_s))});
                }
            }
            // A row already kept is never kept twice.
            auto conteudo = [](const QVariant &empresa, const QVariant &ligacao, const QString &competreg, const QDate &reg,
                               const QString &descricao, const Decimal &valor) {
                return chave({textoDe(empresa), textoDe(ligacao), competreg, textoDe(dataOuNulo(reg)), descricao,
                              FORMATA_VALOR(2, valor)});
            };
            QSet<QString> guardadas;
            for (int r = 0; r < l.existentes.rowCount(); ++r)
                guardadas.insert(conteudo(l.existentes.value(r, u"EMPRESA"_s), l.existentes.value(r, u"SEQ_CONCILIA"_s),
                                          l.existentes.str(r, u"COMPETREG"_s), l.existentes.date(r, u"DATAREG"_s),
                                          l.existentes.str(r, u"DESCRICAO"_s), l.existentes.dec(r, u"VALOR"_s)));
            QVector<QVariantList> novas;
            const MemTable &f = l.fonte;
            for (int r = 0; r < f.rowCount(); ++r) {
                g.CHECA_PLANO(f.str(r, u"cd_ContaContabil"_s), f.str(r, u"nu_SequencialTC"_s),
                              f.str(r, u"descrCorrente"_s), f.str(r, u"contaCorrente"_s), f.str(r, u"foncodigo"_s));
                QVariant empresa = empresaDaLinha(f, r, g);
                const QDate concilia = f.date(r, u"dataConcilia"_s), regulariza = f.date(r, u"dataRegulariza"_s);
                const QString nome = corta(f.str(r, u"NOME"_s), 100);
                const QStringList partes{textoDe(dataOuNulo(concilia)), corta(st.UnidadeGestora, 4),
                                         corta(st.ContaDigitos, 34), corta(st.ContaCorrenteTCE, 30),
                                         corta(f.str(r, u"conta"_s), 12), nome};
                auto it = ligacoes.constFind(chave(QStringList{g.entidade()} + partes));
                if (it == ligacoes.constEnd() && contaCompartilhada(f, r)) {
                    QStringList qualquer = partes;
                    qualquer[1] = u"*"_s;  // the management unit of whichever entity keeps the item
                    it = ligacoes.constFind(chave(QStringList{u"*"_s} + qualquer));
                }
                QVariant ligacao(QMetaType(QMetaType::Int));
                if (it != ligacoes.constEnd()) {
                    ligacao = it->sequencial;
                    empresa = it->empresa;
                }
                const QString competreg = DATA_VAZIA(concilia) ? QString() : concilia.toString(u"dd/MM/yyyy"_s);
                const Decimal valor = f.dec(r, u"VALOR"_s);
                const QString k = conteudo(empresa, ligacao, competreg, regulariza, nome, valor);
                if (guardadas.contains(k))
                    continue;
                guardadas.insert(k);
                novas.append({empresa, ligacao,
                              competreg.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(competreg),
                              dataOuNulo(regulariza), nome, f.value(r, u"VALOR"_s)});
            }

            // The month's rows as kept and as rebuilt, value by value (a null apart from an empty
            // value, amounts by their exact value): equal, nothing is written. A rebuilt row without
            // description is never taken as kept (how an empty text is stored is the database's).
            auto exata = [](const QVariantList &v) -> std::optional<QString> {
                if (v[4].toString().isEmpty())
                    return std::nullopt;
                QStringList partes;
                for (int i = 0; i < v.size(); ++i) {
                    if (v[i].isNull())
                        partes << u"\u0001"_s;
                    else if (i == 5)
                        partes << valorExato(decimalDe(v[i]));
                    else
                        partes << textoDe(v[i]);
                }
                return chave(partes);
            };
            QHash<QString, int> diferenca;
            bool iguais = true;
            for (const QVariantList &v : std::as_const(novas)) {
                const std::optional<QString> k = exata(v);
                iguais = iguais && k.has_value();
                if (k)
                    ++diferenca[*k];
            }
            static const QStringList colunasLinha = {u"EMPRESA"_s, u"SEQ_CONCILIA"_s, u"COMPETREG"_s, u"DATAREG"_s,
                                                     u"DESCRICAO"_s, u"VALOR"_s};
            for (int r = 0; r < doMes.rowCount() && iguais; ++r) {
                QVariantList v;
                for (const QString &c : colunasLinha)
                    v << doMes.value(r, c);
                const std::optional<QString> k = exata(v);
                iguais = k.has_value() && --diferenca[*k] >= 0;
            }
            iguais = iguais && doMes.rowCount() == novas.size();
            if (iguais)
                return;
            executaSql(g.dm().Conexao(), apaga);
            QSqlQuery inclui = preparaSql(g.dm().Conexao(),
                                          u"INSERT INTO REGULARIZACAO_RJ (EMPRESA, SEQ_CONCILIA, COMPETREG, DATAREG,"
                                          " DESCRICAO, VALOR) VALUES (?, ?, ?, ?, ?, ?)"_s);
            for (const QVariantList &v : std::as_const(novas))
                executaPreparada(inclui, v);
        });
}

void GERA_CONCILIA(GeradorSigfis &g)
{
    g.st.ArquivoAtual = u"Concilia.txt"_s;
    if (!g.ESCREVE_ESTATUS(u"0"_s))
        return;
    preparaConciliacao(g, false);

    Sql sql{u"SELECT   CS.SEQUENCIAL,   CS.EMPRESA,   CS.DATALANC,   CS.DATACONC,   CS.CONTA,   CS.CHEQN,   CS.UNIDADE,"
            "   CS.CONTA_CONTABIL,   CS.TIPO,   CS.CONTA_CORRENTE,   CS.DESCRICAO,   CS.VALOR FROM   CONCILIACAO_RJ CS"
            " WHERE   CS.EMPRESA = ?  AND CS.DATALANC >= ? AND CS.DATALANC <= ?"_s,
            {g.entidade(), g.st.DataInicio, g.st.DataFim}};
    if (!g.entradas.CheckFazConciliadas)
        sql.text += u"  and ((cs.dataconc is null) or (cs.datalanc is null)) "_s;

    g.ABRE_SQL(sql);
    if (g.cdsAux.rowCount() == 0) {
        g.SEM_REGISTROS();
        g.ESCREVE_ESTATUS(g.st.StatusArquivo);
        return;
    }
    g.INICIA_PROGRESSO();
    while (g.linha < g.cdsAux.rowCount()) {
        const QString lanc = g.str(u"DATALANC"_s);  // dd/mm/yyyy
        const QString ano = lanc.mid(6, 4);
        Registro r;
        r.N(4, ano).N(4, g.str(u"UNIDADE"_s)).campo(COMPLETA_DIREITA(34, FILTRA_NUMEROS(g.str(u"CONTA_CONTABIL"_s))));
        r.N(6, ano + lanc.mid(3, 2)).C(1, u"0"_s).N(1, g.str(u"TIPO"_s)).T(100, g.str(u"DESCRICAO"_s));
        r.DT(g.data(u"DATALANC"_s)).V(g.dec(u"VALOR"_s)).N(8, g.str(u"SEQUENCIAL"_s)).X(30, g.str(u"CONTA_CORRENTE"_s));
        g.gravaLinha(r);
        g.PROXIMO_REGISTRO();
    }
    g.fechaArquivo();
    g.ESCREVE_ESTATUS(g.st.StatusArquivo);
}

void GERA_REGULARIZA(GeradorSigfis &g)
{
    g.st.ArquivoAtual = u"Regulariza.txt"_s;
    if (!g.ESCREVE_ESTATUS(u"0"_s))
        return;
    PREPARA_REGULARIZACAO(g);

    // Only the entity's own regularisations of the month, each with its own entity's reconciliation
    // row (sequence numbers repeat across entities). Regularisations linked to one reconciliation row
    // follow by their own columns, whatever the place the table keeps them in.
    Sql sql{u"SELECT   CS.SEQUENCIAL,   RS.EMPRESA,   CS.DATALANC as dataConcilia,   CS.CONTA_CONTABIL,   CS.TIPO,"
            "   CS.CONTA_CORRENTE,   RS.COMPETREG,   RS.DATAREG as dataRegulariza,   RS.DESCRICAO as nome,   RS.VALOR"
            " FROM REGULARIZACAO_RJ RS"
            "   LEFT JOIN CONCILIACAO_RJ CS ON CS.SEQUENCIAL = RS.SEQ_CONCILIA AND CS.EMPRESA = RS.EMPRESA"
            " WHERE   RS.EMPRESA = ?  AND CS.SEQUENCIAL IS NOT NULL  AND"_s
                + kRegularizacaoDoMes + u"Order by 1,2,3,4,5,6,7,8,9,10 "_s,
            {g.entidade()}};
    sql.params += parametrosDoMes(g);

    g.ABRE_SQL(sql);
    if (g.cdsAux.rowCount() == 0) {
        g.SEM_REGISTROS();
        g.ESCREVE_ESTATUS(g.st.StatusArquivo);
        return;
    }
    g.INICIA_PROGRESSO();
    while (g.linha < g.cdsAux.rowCount()) {
        const QDate concilia = g.data(u"dataConcilia"_s);
        const QString competreg = g.str(u"COMPETREG"_s);  // dd/mm/yyyy
        Registro r;
        r.X(4, g.st.Mexer).N(4, g.st.UnidadeGestora);
        r.campo(COMPLETA_DIREITA(34, FILTRA_NUMEROS(g.str(u"CONTA_CONTABIL"_s))));
        r.N(6, DATA_VAZIA(concilia) ? QString() : concilia.toString(u"yyyyMM"_s)).C(1, u"0"_s).N(1, g.str(u"TIPO"_s));
        r.DT(concilia).DT(g.data(u"dataRegulariza"_s)).X(8, g.str(u"SEQUENCIAL"_s));
        r.X(6, competreg.mid(6, 4) + competreg.mid(3, 2)).T(100, g.str(u"nome"_s)).V(g.dec(u"VALOR"_s));
        r.X(30, g.str(u"CONTA_CORRENTE"_s));
        g.gravaLinha(r);
        g.PROXIMO_REGISTRO();
    }
    g.fechaArquivo();
    g.ESCREVE_ESTATUS(g.st.StatusArquivo);
}
