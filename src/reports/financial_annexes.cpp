#include "reports/financial_annexes.h"

#include "app/database.h"
#include "common/formato_numerico.h"
#include "common/funcoes.h"

using namespace Qt::StringLiterals;

namespace {

// Money of the bank reconciliation lists.
QString moeda(const Decimal &v)
{
    return FORMATA_FLOAT(u"$#,0.00;-$#,0.00"_s, v);
}

Decimal soma(const MemTable &t, const QString &coluna)
{
    Decimal s;
    for (int r = 0; r < t.rowCount(); ++r)
        s += t.dec(r, coluna);
    return s;
}

int anoDoExercicio(const QString &ExercAno)
{
    QString t = ExercAno;
    t.remove(u' ');
    const int y = t.toInt();
    if (t.size() == 2)
        return y > 50 ? 1900 + y : 2000 + y;
    return y;
}

} // namespace

DocumentoAnexo GeraModelo2(Tdm &dm, const ContextoAnexo &ctx)
{
    Sql sql{u"SELECT   E.NOME, D.CODIF, F.NOME AS FORNECEDOR, D.VADEM, D.PROC, D.DATAE, (D.DATAE+60) AS DTLIMITE, "
            "D.PROC AS PROC_AD,   A.DTPRESTACAO, A.DTPRESTACAO AS DTPRESTACAO_AD, A.OBS FROM   DESPES D   "
            "INNER JOIN DESDIS     I ON I.FICHA = D.FICHA   INNER JOIN TABEMPRESA E ON E.EMPRESA = I.EMPRESA   "
            "INNER JOIN DESPESAD   A ON A.PKEMP = D.PKEMP   INNER JOIN DESFOR     F ON F.CODIF = D.CODIF WHERE   "
            "D.TPEM = 'AD' "_s,
            {}};
    if (ctx.CODEMP != 0) {
        sql.text += u" AND e.EMPRESA = ? "_s;
        sql.params << ctx.CODEMP;
    } else {
        sql.text += u' ';
    }
    sql.text += u"ORDER BY D.DATAE "_s;
    const MemTable t = dm.abre(sql);
    const Municipio m = leMunicipio(dm);

    DocumentoAnexo doc = documentoDoModelo(dm, u"Modelo 2"_s, true, ctx.CODEMP, ctx.AnoATUAL, {u"DEMONSTRATIVO DOS ADIANTAMENTOS CONCEDIDOS"_s});
    const double w[] = {3.2, 1.4, 1.1, 0.9, 1.2, 1.1, 0.9, 1.1, 3.0};
    QString grupo;
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString nome = t.str(r, u"NOME"_s);
        if (r == 0 || nome != grupo) {
            grupo = nome;
            if (r > 0)
                doc.espaco(4);
            doc.grupo(u"Órgão / Entidade / Fundo: "_s + nome);
            doc.texto(u"Município:"_s, m.cidade, 25);
            doc.texto(u"Exercício:"_s, m.exercicio, 25);
            doc.colunas({cab(QString(), w[0] + w[1] + w[2] + w[3] + w[4]), cab(u"COMPROVAÇÃO"_s, w[5] + w[6]),
                         cab(QString(), w[7] + w[8])});
            doc.colunas({cab(u"RESPONSÁVEL"_s, w[0]), cab(u"VALOR CONCEDIDO R$"_s, w[1]), cab(u"PROCESSO Nº"_s, w[2]),
                         cab(u"DATA"_s, w[3]), cab(u"DATA LIMITE PARA APLICAÇÃO"_s, w[4]), cab(u"PROCESSO Nº"_s, w[5]),
                         cab(u"DATA"_s, w[6]), cab(u"DATA DA APROVAÇÃO"_s, w[7]), cab(u"OBSERVAÇÕES"_s, w[8])});
        }
        doc.linha({memo(t.str(r, u"FORNECEDOR"_s), w[0]), dir(valorRel(t.dec(r, u"VADEM"_s)), w[1]),
                   cen(t.str(r, u"PROC"_s), w[2]), cen(dataBr(t.date(r, u"DATAE"_s)), w[3]),
                   cen(dataBr(t.date(r, u"DTLIMITE"_s)), w[4]), cen(t.str(r, u"PROC_AD"_s), w[5]),
                   cen(dataBr(t.date(r, u"DTPRESTACAO"_s)), w[6]), cen(dataBr(t.date(r, u"DTPRESTACAO_AD"_s)), w[7]),
                   memo(t.str(r, u"OBS"_s), w[8])});
    }
    fechaComAssinaturas(doc, ctx);
    return doc;
}

QString validaExercicioModelo5(const QString &ExercAno)
{
    if (FILTRA_NUMEROS(ExercAno).isEmpty())
        return u"Informe um Ano de Exercicio antes de Prosseguir!"_s;
    QString t = ExercAno;
    t.remove(u' ');
    bool valido = (t.size() == 2 || t.size() == 4) && SO_NUMEROS(t) == t;
    if (valido)
        valido = QDate(anoDoExercicio(t), 1, 1).isValid();
    return valido ? QString() : u"Informe um Ano de Exercicio Válido antes de Prosseguir!"_s;
}

QString exercicioQuatroDigitos(const QString &ExercAno)
{
    const QString t = ExercAno.trimmed();
    if (t.size() != 2 || SO_NUMEROS(t) != t)
        return ExercAno;
    return (t.toInt() < 30 ? u"20"_s : u"19"_s) + t;
}

DocumentoAnexo GeraModelo5(Tdm &dm, const ContextoAnexo &ctx, const OpcoesModelo5 &op)
{
    const QString aviso = validaExercicioModelo5(op.ExercAno);
    if (!aviso.isEmpty())
        throw AvisoAnexo(aviso);
    const int ano = anoDoExercicio(op.ExercAno);
    const QString coluna = op.processados ? u"A.PROCESSADO"_s : u"A.NPROCESSADO"_s;
    Sql sql{u"SELECT  D.PROC, F.NOME, T.FONCODIGOTCE, B.PROGRAMA, A.GRUPO, A.NEMPG, "_s + coluna
                + u" AS \"VADEM\" FROM CALCULA_APAGAR(?) A "_s
                + u" INNER JOIN DESDIS B ON B.FICHA = A.FICHA "_s + u" INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "_s
                + u" INNER JOIN DESFOR F ON F.CODIF = A.CODIF "_s
                + u" LEFT JOIN FONCODIGO T ON T.FONCODIGO = B.FONCODIGO "_s
                + u"WHERE (B.EXTRA = 'N' or B.BALCO LIKE '3211%') AND "_s + coluna + u" > 0 "_s,
            {QDate(ano, 12, 31)}};
    if (ctx.CODEMP != 0) {
        sql.text += u" AND B.EMPRESA = ? "_s;
        sql.params << ctx.CODEMP;
    }
    if (op.CheckExercicio) {
        sql.text += u"  and Substring(d.datae from 1 for 4) = ? "_s;
        sql.params << QString::number(ano);
    }
    const MemTable t = dm.abre(sql);
    const Municipio m = leMunicipio(dm);
    const QString anoTexto = QString::number(ano);

    DocumentoAnexo doc = documentoDoModelo(dm, u"Modelo 5"_s, true, ctx.CODEMP, anoTexto, {u"RELAÇÃO DE RESTOS A PAGAR"_s});
    doc.rotuloTransporte = u"TOTAL / TRANSPORTE"_s;
    doc.formatoTransporte = u"#,0.00;(#,0.00)"_s;
    const QString marca = u"( X )"_s, vazio = u"(   )"_s;
    doc.paragrafo((op.processados ? marca : vazio) + u" Processados        "_s + (op.processados ? vazio : marca)
                      + u" NãoProcessados"_s,
                  Alinhamento::Centro, true);
    doc.texto(u"Órgão / Entidade / Fundo:"_s, Retorna_Entidade(dm, u"NOME"_s, ctx.CODEMP));
    doc.texto(u"Município:"_s, m.cidade);
    doc.texto(u"Exercício:"_s, anoTexto);
    doc.texto(u"Nº da Conta Bancária:"_s, t.rowCount() > 0 ? t.str(0, u"FONCODIGOTCE"_s) : QString());
    const double w[] = {0.6, 1.3, 4.0, 1.2, 1.3, 0.8, 1.1, 1.5};
    doc.colunas({cab(u"Nº"_s, w[0]), cab(u"Nº Processo"_s, w[1]), cab(u"Nome / Razão Social"_s, w[2]),
                 cab(u"Programas de Trabalho"_s, w[3]), cab(u"Natureza da Trabalho"_s, w[4]), cab(u"Fonte"_s, w[5]),
                 cab(u"Nº do Empenho"_s, w[6]), cab(u"Valor R$"_s, w[7])});
    for (int r = 0; r < t.rowCount(); ++r) {
        const Decimal valor = t.dec(r, u"VADEM"_s);
        doc.linha({cen(QString::number(r + 1), w[0]), cen(t.str(r, u"PROC"_s), w[1]), memo(t.str(r, u"NOME"_s), w[2]),
                   cen(t.str(r, u"PROGRAMA"_s), w[3]), cen(t.str(r, u"GRUPO"_s), w[4]),
                   cen(t.str(r, u"FONCODIGOTCE"_s), w[5]), cen(t.str(r, u"NEMPG"_s), w[6]),
                   dir(valorParenteses(valor), w[7])},
                  valor);
    }
    fechaComAssinaturas(doc, ctx);
    return doc;
}

ConciliacaoConta calculaConciliacao(Tdm &dm, const ContextoAnexo &ctx, const QString &conta, const QDate &DataFIM)
{
    const int y = DataFIM.year();
    auto pendentesDoRazao = [&](const QString &f) {
        return dm.abre({u"SELECT   CONTA, CAST(DTLAN AS DATE) DTLAN, CHEQN, NOME, SUM(CREDI) AS CREDI, SUM(DEBIT) AS DEBIT "
                        "FROM   ORDCAI WHERE   CONTA = ? "
                        "  AND (DTCONCILIA IS NULL OR DTCONCILIA > ?) "
                        "  AND DTLAN <= ? "
                        "  AND ((NOME not LIKE 'Saldo de B%' ) OR (NOME IS NULL)) "_s
                            + f + u"GROUP BY CONTA,DTLAN,CHEQN,NOME "
                                  " "
                                  "UNION "
                                  " "
                                  "SELECT "
                                  "  CONTA, CAST(DTCONTABILIZADO AS DATE), CHEQN, NOME, SUM(CREDI), SUM(DEBIT) "
                                  "FROM "
                                  "  ORDCAIBANCO "
                                  "WHERE "
                                  "  CONTA = ? "
                                  "  AND (DTCONCILIA IS NULL OR (EXTRACT(YEAR FROM DTCONTABILIZADO) < ? "
                                  "  AND DTCONCILIA > ?)) "_s
                            + f + u"GROUP BY CONTA, DTCONTABILIZADO, CHEQN, NOME "_s,
                        {conta, DataFIM, DataFIM, conta, y, DataFIM}});
    };
    auto pendentesDoBanco = [&](const QString &f) {
        return dm.abre({u"SELECT * FROM   ORDCAIBANCO WHERE   CONTA = ? "
                        "  AND ((DTCONCILIA <= ? "
                        "  AND (DTCONTABILIZADO > ? "
                        "  OR DTCONTABILIZADO IS NULL ))) "_s
                            + f,
                        {conta, DataFIM, DataFIM}});
    };
    const QString debito = u" AND DEBIT <> 0 "_s, credito = u" AND CREDI <> 0 "_s;
    ConciliacaoConta c;
    c.anexo1 = pendentesDoRazao(debito);
    c.anexo2 = pendentesDoRazao(credito);
    c.anexo3 = pendentesDoBanco(debito);
    c.anexo4 = pendentesDoBanco(credito);
    c.T1 = soma(c.anexo1, u"DEBIT"_s);
    c.T2 = soma(c.anexo2, u"CREDI"_s);
    c.T3 = soma(c.anexo3, u"DEBIT"_s);
    c.T4 = soma(c.anexo4, u"CREDI"_s);
    c.V2 = c.T2 + c.T3;
    c.V4 = c.T1 + c.T4;
    c.V5 = c.V2 - c.V4;
    // A sum over no rows is null: it prints 0,00.
    const MemTable contabil = dm.abre({u"SELECT   (SUM(CREDI)-SUM(DEBIT)) AS SALDO_CONT FROM   ORDCAI WHERE   DTLAN <= ? "
                                       "  AND CONTA = ? "_s,
                                       {ctx.fimMes(), conta}});
    c.V1 = contabil.rowCount() > 0 ? contabil.dec(0, u"SALDO_CONT"_s) : Decimal();
    const MemTable banco = dm.abre({u"SELECT   (SUM(CREDI)-SUM(DEBIT)) AS SALDO_BANCO FROM   procedure_ORDCAIBANCO(?,?,?) "
                                    "WHERE "
                                    "  DTCONCILIA <= ? "
                                    "  AND ((DTCONTABILIZADO IS NULL OR DTCONTABILIZADO > ?) "
                                    "  OR (EXTRACT(YEAR FROM DTCONTABILIZADO) < ?)) "
                                    "  AND EXTRACT(YEAR FROM DTCONCILIA) >= ?"_s,
                                    {conta, ctx.inicioAno(), ctx.fimMes(), ctx.fimMes(), ctx.fimMes(), ctx.ano(), ctx.ano()}});
    c.V3 = banco.rowCount() > 0 ? banco.dec(0, u"SALDO_BANCO"_s) : Decimal();
    return c;
}

namespace {

void listaConciliacao(DocumentoAnexo &doc, const QString &anexo, const QString &titulo, const MemTable &t,
                      const QStringList &campos, const QStringList &cabecalhos, const QString &campoValor, const Decimal &total)
{
    doc.espaco(3);
    if (!anexo.isEmpty())
        doc.paragrafo(anexo, Alinhamento::Centro, true);
    doc.paragrafo(titulo, Alinhamento::Centro, true);
    QVector<CelulaAnexo> cabs;
    const double w[] = {1.2, 1.2, 3.5, 1.4};
    for (int i = 0; i < cabecalhos.size(); ++i)
        cabs << cab(cabecalhos[i], cabecalhos[i] == u"Valor" ? w[3] : campos[i] == u"NOME" ? w[2] : w[0]);
    doc.colunas(cabs);
    for (int r = 0; r < t.rowCount(); ++r) {
        QVector<CelulaAnexo> cels;
        for (int i = 0; i < campos.size(); ++i) {
            const QString &c = campos[i];
            if (c == campoValor)
                cels << dir(moeda(t.dec(r, c)), w[3]);
            else if (c == u"NOME")
                cels << memo(t.str(r, c), w[2]);
            else if (c.startsWith(u"DT"))
                cels << cen(dataBr(t.date(r, c)), w[0]);
            else
                cels << cen(t.str(r, c), w[0]);
        }
        doc.linha(cels);
    }
    QVector<CelulaAnexo> tot;
    for (int i = 0; i + 1 < campos.size(); ++i)
        tot << esq(i == 0 ? u"Total"_s : QString(), campos[i] == u"NOME" ? w[2] : w[0]);
    tot << dir(moeda(total), w[3]);
    doc.total(tot);
}

} // namespace

DocumentoAnexo GeraModelo6(Tdm &dm, const ContextoAnexo &ctx, const OpcoesModelo6 &op)
{
    if (!op.CheckTodas && (op.conta.trimmed().isEmpty() || op.empresa.trimmed().isEmpty()))
        throw AvisoAnexo(u"Conta precisa ser Informada. Pesquise uma Conta!"_s);
    if (!op.DataFIM.isValid())
        throw AvisoAnexo(u"Data precisa ser Informada."_s);
    const int empresa = op.empresa.trimmed().toInt();
    Sql sql{u"SELECT * FROM   DESCON WHERE   DESCON.EMPRESA = ?"_s, {empresa}};
    if (op.CheckTodas) {
        sql.text += u' ';
    } else {
        sql.text += u" AND DESCON.Conta = ? "_s;
        sql.params << op.conta.trimmed();
    }
    sql.text += u" ORDER BY DESCON.CONTA"_s;
    // The account is typed by the user: a text longer than the column names no account.
    const MemTable contas = dm.abreBusca(sql);
    if (contas.rowCount() == 0)
        throw AvisoAnexo(u"Nenhuma Conta Encontrada para Essa Entidade!"_s);
    const Municipio m = leMunicipio(dm);
    const QString nomeEntidade = Retorna_Entidade(dm, u"NOME"_s, empresa);

    DocumentoAnexo doc = documentoDoModelo(dm, u"Modelo 6"_s, false, empresa, ctx.AnoATUAL, {u"CONCILIAÇÃO BANCÁRIA"_s});
    for (int r = 0; r < contas.rowCount(); ++r) {
        const QString conta = contas.str(r, u"CONTA"_s);
        const ConciliacaoConta c = calculaConciliacao(dm, ctx, conta, op.DataFIM);
        if (r > 0)
            doc.quebraPagina();
        doc.texto(u"Entidade:"_s, nomeEntidade);
        doc.texto(u"Município:"_s, m.cidade);
        doc.texto(u"Mês:"_s, NOME_MES(ctx.MesRef) + u" de "_s + ctx.AnoATUAL);
        doc.texto(u"Conta Bancária nº:"_s, contas.str(r, u"CONTAC"_s));
        doc.texto(u"Banco:"_s, contas.str(r, u"BANCO"_s));
        doc.texto(u"Demonstração da Conta:"_s, conta + u" - "_s + contas.str(r, u"RECUR"_s));
        doc.espaco(3);

        // Each of the four lines shows its own list's total; the sum of each pair stands beside
        // "(SOMAR)" or "(SUBTRAIR)", so no line reads as if it held its pair's sum.
        const double w[] = {4.4, 1.3, 1.0, 1.5};
        doc.linha({esq(u"SALDO DO EXTRATO DE CONTA NO ÚLTIMO DIA DO MÊS"_s, w[0]),
                   cen(u"( "_s + dataBr(op.DataFIM) + u" )"_s, w[1] + w[2]), dir(valorRel(c.V3), w[3])});
        doc.linha({esq(u"saldo dos Anexo I e Anexo II"_s, w[0]), esq(QString(), w[1] + w[2] + w[3])});
        doc.linha({esq(u"1 - Depósitos ainda não creditados no extrato - ANEXO I"_s, w[0]), dir(valorRel(c.T2), w[1]),
                   esq(QString(), w[2] + w[3])});
        doc.linha({esq(u"2 - Débitos vários não contabilizados - ANEXO II"_s, w[0]), dir(valorRel(c.T3), w[1]),
                   cen(u"(SOMAR)"_s, w[2]), dir(valorRel(c.V2), w[3])});
        doc.linha({esq(u"3 - Cheques emitidos e ainda não apresentados"_s, w[0]), dir(valorRel(c.T1), w[1]),
                   esq(QString(), w[2] + w[3])});
        doc.linha({esq(u"4 - Créditos vários não contabilizados - ANEXO III"_s, w[0]), dir(valorRel(c.T4), w[1]),
                   cen(u"(SUBTRAIR)"_s, w[2]), dir(valorRel(c.V4), w[3])});
        doc.total({esq(u"SUB-TOTAL"_s, w[0] + w[1] + w[2]), dir(valorRel(c.V5), w[3])});
        doc.total({esq(u"SALDO QUE TEM QUE COINCIDIR COM OS REGISTRO CONTÁBEIS:"_s, w[0] + w[1] + w[2]),
                   dir(valorRel(c.V1), w[3])});

        listaConciliacao(doc, QString(), u"CHEQUES  EMITIDOS E AINDA NÃO PROCESSADOS "_s, c.anexo1,
                         {u"CHEQN"_s, u"DEBIT"_s}, {u"Número"_s, u"Valor"_s}, u"DEBIT"_s, c.T1);
        listaConciliacao(doc, u"ANEXO I"_s, u"DEPÓSITOS AINDA NÃO CREDITADOS NO EXTRATO"_s, c.anexo2,
                         {u"DTLAN"_s, u"CHEQN"_s, u"NOME"_s, u"CREDI"_s},
                         {u"Data"_s, u"Número"_s, u"Natureza do Crédito"_s, u"Valor"_s}, u"CREDI"_s, c.T2);
        listaConciliacao(doc, u"ANEXO II"_s, u"DÉBITOS VÁRIOS NÃO CONTABILIZADOS"_s, c.anexo3,
                         {u"DTCONTABILIZADO"_s, u"NOME"_s, u"DEBIT"_s}, {u"Data"_s, u"Natureza do Crédito"_s, u"Valor"_s},
                         u"DEBIT"_s, c.T3);
        listaConciliacao(doc, u"ANEXO III"_s, u"CRÉDITOS VÁRIOS NÃO CONTABILIZADOS"_s, c.anexo4,
                         {u"DTCONTABILIZADO"_s, u"NOME"_s, u"CREDI"_s}, {u"Data"_s, u"Natureza do Crédito"_s, u"Valor"_s},
                         u"CREDI"_s, c.T4);
        fechaComAssinaturas(doc, ctx);
    }
    return doc;
}
