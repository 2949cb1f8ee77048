#include "reports/payment_annexes.h"

#include "app/database.h"
#include "common/busca_texto.h"
#include "common/funcoes.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Both dates typed and valid; AvisoAnexo otherwise.
void datasDoPeriodo(const QString &inicial, const QString &final, QDate &ini, QDate &fim)
{
    if (SO_NUMEROS(inicial).isEmpty() || SO_NUMEROS(final).isEmpty())
        throw AvisoAnexo(u"A Data Inicial e Final, devem ser devidamente preenchidas..."_s);
    ini = dataDeTexto(inicial);
    fim = dataDeTexto(final);
    if (!ini.isValid())
        throw AvisoAnexo(u"Data inválida: "_s + inicial);
    if (!fim.isValid())
        throw AvisoAnexo(u"Data inválida: "_s + final);
}

QString linhaDoTipo(bool orcamentaria, bool extra)
{
    if (orcamentaria && extra)
        return QString();
    if (orcamentaria)
        return u"ORÇAMENTÁRIA"_s;
    if (extra)
        return u"EXTRA ORÇAMENTÁRIA"_s;
    return u"Orçamentário"_s;
}

QString periodo(const QDate &ini, const QDate &fim)
{
    return u"Período: "_s + dataBr(ini) + u" até "_s + dataBr(fim);
}

// Credit kind of an allocation F: 'S' supplementary, 'E' special, 'Ex' extraordinary.
const QString kSuplementar = u"(F.DOTAC <> 0 OR (F.DOTAC = 0 AND F.CREDITO = 'OR'))"_s;
const QString kEspecial = u"(F.DOTAC = 0 AND (F.CREDITO IS NULL OR F.CREDITO = 'ES'))"_s;
const QString kExtraordinario = u"(F.DOTAC = 0 AND F.CREDITO = 'EX')"_s;

} // namespace

OpcoesAnexoIX opcoesIniciaisAnexoIX(const ContextoAnexo &ctx)
{
    OpcoesAnexoIX op;
    op.inicial = dataBr(ctx.inicioMes());
    op.final = dataBr(ctx.fimMes());
    return op;
}

QString recursoDaConta(Tdm &dm, const QString &conta)
{
    const MemTable t = dm.abreBusca({u"select conta, recur from descon where conta = ?"_s, {conta.trimmed()}});
    return t.rowCount() > 0 ? t.str(0, u"RECUR"_s) : QString();
}

DocumentoAnexo GeraAnexoIX(Tdm &dm, const ContextoAnexo &ctx, const OpcoesAnexoIX &op)
{
    QDate ini, fim;
    datasDoPeriodo(op.inicial, op.final, ini, fim);
    // A link that does not exist would print an empty report as if nothing had been paid.
    if (!op.grupo.trimmed().isEmpty()) {
        Sql existe{u"SELECT FIRST 1 VINGRUPO FROM VINCODIGO WHERE VINGRUPO LIKE CAST(? AS VARCHAR(20))"_s,
                   {op.grupo.trimmed() + u'%'}};
        if (!op.codigo.trimmed().isEmpty()) {
            existe.text += u" AND VINCODIGO LIKE CAST(? AS VARCHAR(20))"_s;
            existe.params << op.codigo.trimmed() + u'%';
        }
        if (dm.abre(existe).rowCount() == 0)
            throw AvisoAnexo(u"Vínculo não encontrado: grupo %1, código %2.\r\rEscolha o vínculo na pesquisa de "
                             "vínculos (botão \"...\")."_s
                                 .arg(op.grupo.trimmed(), op.codigo.trimmed()));
    }
    Sql sql{u"SELECT   dd.Empresa as Empresa, VW.NEMPG, DP.DATAE, VW.VAPAG, VW.DESCO, VW.DTPAG,   "
            "(SELECT FIRST 1 CONTA FROM CHEQORD WHERE CHEQORD.ORDPG=VW.ORDPG) AS CONTA,   "
            "(select first 1 CHEQN from CHEQORD where CHEQORD.ORDPG=VW.ORDPG) as NROCHEQUE,   DP.PROC, DF.NOME FROM   "
            "VIEWVAPAG_ORDPG(?,?) VW "
            "  INNER JOIN DESPES DP ON DP.PKEMP = VW.PKEMP "
            "  INNER JOIN DESDIS DD ON DD.FICHA = VW.FICHA "
            "  INNER JOIN DESFOR DF ON DF.CODIF = VW.CODIF "
            "WHERE "
            "  DD.FICHA IS NOT NULL "_s,
            {ini, fim}};
    if (ctx.CODEMP != 0) {
        sql.text += u" and DD.Empresa = ?"_s;
        sql.params << ctx.CODEMP;
    }
    // An empty group gives '%', which leaves out the commitments without a link group.
    // The pattern is longer than the column, so it is typed apart from it.
    sql.text += u" and DP.vingrupo like CAST(? AS VARCHAR(20)) "_s;
    sql.params << op.grupo.trimmed() + u'%';
    if (!op.codigo.trimmed().isEmpty()) {
        sql.text += u" and DP.vincodigo like CAST(? AS VARCHAR(20)) "_s;
        sql.params << op.codigo.trimmed() + u'%';
    }
    if (op.orcamentaria && !op.extra)
        sql.text += u" and DD.extra ='N' "_s;
    else if (op.extra && !op.orcamentaria)
        sql.text += u" and DD.extra ='S' "_s;
    sql.text += u" ORDER BY 1,2 "_s;
    const MemTable t = dm.abre(sql);
    const QString conta = op.conta.trimmed();

    DocumentoAnexo doc;
    doc.nome = u"Anexo IX"_s;
    doc.papel = DocumentoAnexo::Papel::Carta;
    doc.paisagem = true;
    QString filtro;
    if (!op.grupo.trimmed().isEmpty() || !conta.isEmpty()) {
        filtro = u"VINGRUPO = "_s + op.grupo.trimmed() + u" VINCODIGO = "_s + op.codigo.trimmed();
        if (!conta.isEmpty())
            filtro += u" - CONTA BANCÁRIA: "_s + conta + u" -"_s;
    }
    doc.cabecalho.titulos = {u"ANEXO IX - RELAÇÃO DE PAGAMENTOS REALIZADOS"_s,
                             Retorna_Entidade(dm, u"NOME"_s, ctx.CODEMP), periodo(ini, fim), filtro,
                             linhaDoTipo(op.orcamentaria, op.extra)};
    if (ctx.CODEMP == 0)
        doc.cabecalho.linhaMarcador = 1;
    const double w[] = {1.0, 1.1, 1.3, 1.2, 1.1, 1.1, 1.2, 4.0};
    doc.colunas({cab(u"Nº do Empenho"_s, w[0]), cab(u"Data do Empenho"_s, w[1]), cab(u"Valor Pago"_s, w[2]),
                 cab(u"Descontos"_s, w[3]), cab(u"Data do Pagamento"_s, w[4]), cab(u"Conta Pagadora"_s, w[5]),
                 cab(u"Nº do Documento"_s, w[6]), cab(u"Credor"_s, w[7])});
    Decimal pago, descontos;
    QHash<QString, QString> nomes;
    for (int r = 0; r < t.rowCount(); ++r) {
        if (!conta.isEmpty() && t.str(r, u"CONTA"_s) != conta)
            continue;
        const QString empresa = t.str(r, u"EMPRESA"_s);
        if (ctx.CODEMP == 0 && !nomes.contains(empresa))
            nomes.insert(empresa, Retorna_Entidade(dm, u"NOME"_s, empresa.toInt()));
        pago += t.dec(r, u"VAPAG"_s);
        descontos += t.dec(r, u"DESCO"_s);
        doc.linha({cen(t.str(r, u"NEMPG"_s), w[0]), cen(dataBr(t.date(r, u"DATAE"_s)), w[1]),
                   dir(valorRel(t.dec(r, u"VAPAG"_s)), w[2]), dir(valorRel(t.dec(r, u"DESCO"_s)), w[3]),
                   cen(dataBr(t.date(r, u"DTPAG"_s)), w[4]), cen(t.str(r, u"CONTA"_s), w[5]),
                   cen(t.str(r, u"NROCHEQUE"_s), w[6]), memo(t.str(r, u"NOME"_s), w[7])},
                  Decimal(), nomes.value(empresa));
    }
    doc.total({esq(u"Total Geral"_s, w[0] + w[1]), dir(valorRel(pago), w[2]), dir(valorRel(descontos), w[3]),
               esq(QString(), w[4] + w[5] + w[6] + w[7])});
    fechaComAssinaturas(doc, ctx);
    return doc;
}

OpcoesPagamentosEducacao opcoesIniciaisPagamentos(const ContextoAnexo &ctx)
{
    OpcoesPagamentosEducacao op;
    op.inicial = dataBr(ctx.inicioMes());
    op.final = dataBr(ctx.fimMes());
    return op;
}

DocumentoAnexo GeraPagamentosEducacao(Tdm &dm, const ContextoAnexo &ctx, const OpcoesPagamentosEducacao &op)
{
    QDate ini, fim;
    datasDoPeriodo(op.inicial, op.final, ini, fim);
    Sql sql{u"SELECT   P.NEMPG, E.DATAE, P.DTPAG, F.NOME, E.PRODU,   D.PROGRAMA, M.NOME AS PROGRAMA_NOME,   "
            "D.FONGRUPO, G.FONGRUPODESC, D.FONCODIGO, C.FONCODIGODESC,   D.VINGRUPO, D.VINCODIGO, V.VINCODIGONOME,   "
            "SUM(E.VADEM) AS VADEM,   SUM(P.VAPAG) AS VAPAG FROM VIEWVAPAG_ORDPG(?,?) P "
            "  INNER JOIN DESPES E     ON E.PKEMP     = P.PKEMP "
            "  INNER JOIN DESDIS D     ON D.FICHA     = P.FICHA "
            "  INNER JOIN DESFOR F     ON F.CODIF     = P.CODIF "
            "  LEFT JOIN TABPROGRAMA M ON M.PROGRAMA  = D.PROGRAMA "
            "  LEFT JOIN FONGRUPO G    ON G.FONGRUPO  = D.FONGRUPO "
            "  LEFT JOIN FONCODIGO C   ON C.FONCODIGO = D.FONCODIGO "
            "  LEFT JOIN VINCODIGO V   ON V.VINGRUPO  = D.VINGRUPO AND V.VINCODIGO = D.VINCODIGO "
            "WHERE "
            "    (D.FICHA IS NOT NULL)"_s,
            {ini, fim}};
    QString filtro = u"Função = 12 "_s;
    if (ctx.CODEMP != 0) {
        sql.text += u" AND (D.EMPRESA = ?) "_s;
        sql.params << ctx.CODEMP;
        filtro += u" - Empresa = "_s + QString::number(ctx.CODEMP);
    }
    if (op.funcao12)
        sql.text += u" AND (D.FUNCAO = 12) "_s;
    if (op.fundeb) {
        sql.text += u" AND ((UPPER(D.TIPO) = UPPER('FM')) "
                    "   OR (UPPER(D.TIPO) = UPPER('FO'))) "_s;
        filtro += u" - Tipo = \"FM\",\"FO\""_s;
    }
    if (op.orcamentaria && !op.extra)
        sql.text += u" AND (D.EXTRA ='N') "_s;
    else if (op.extra && !op.orcamentaria)
        sql.text += u" AND (D.EXTRA ='S') "_s;
    sql.text += u" GROUP BY "
                "   P.NEMPG, E.DATAE, P.DTPAG, F.NOME, E.PRODU, D.PROGRAMA, M.NOME, "
                "   D.FONGRUPO, G.FONGRUPODESC, D.FONCODIGO, C.FONCODIGODESC, "
                "   D.VINGRUPO, D.VINCODIGO, V.VINCODIGONOME "
                "ORDER BY 1,2 "_s;
    const MemTable t = dm.abre(sql);

    DocumentoAnexo doc;
    doc.nome = u"Pagamentos da Educação"_s;
    doc.paisagem = true;
    doc.cabecalho.titulos = {u"RELAÇÃO DE PAGAMENTOS REALIZADOS"_s, Retorna_Entidade(dm, u"NOME"_s, ctx.CODEMP),
                             periodo(ini, fim), filtro, linhaDoTipo(op.orcamentaria, op.extra)};
    doc.rodape = ctx.DataRef;
    const double w[] = {0.9, 1.0, 2.8, 4.0, 1.0, 0.8, 1.3, 1.0, 1.3};
    doc.colunas({cab(u"Nº do Empenho"_s, w[0]), cab(u"Data do Empenho"_s, w[1]), cab(u"Favorecido"_s, w[2]),
                 cab(u"Objeto"_s, w[3]), cab(u"Programa de Trabalho"_s, w[4]), cab(u"Fonte"_s, w[5]),
                 cab(u"Valor Empenhado"_s, w[6]), cab(u"Data do Pagamento"_s, w[7]), cab(u"Valor Pago"_s, w[8])});
    Decimal empenhado, pago;
    for (int r = 0; r < t.rowCount(); ++r) {
        empenhado += t.dec(r, u"VADEM"_s);
        pago += t.dec(r, u"VAPAG"_s);
        doc.linha({cen(t.str(r, u"NEMPG"_s), w[0]), cen(dataBr(t.date(r, u"DATAE"_s)), w[1]), memo(t.str(r, u"NOME"_s), w[2]),
                   memo(t.str(r, u"PRODU"_s), w[3]), cen(t.str(r, u"PROGRAMA"_s), w[4]), cen(t.str(r, u"FONCODIGO"_s), w[5]),
                   dir(valorRel(t.dec(r, u"VADEM"_s)), w[6]), cen(dataBr(t.date(r, u"DTPAG"_s)), w[7]),
                   dir(valorRel(t.dec(r, u"VAPAG"_s)), w[8])});
    }
    doc.total({esq(u"Total Geral"_s, w[0] + w[1] + w[2] + w[3] + w[4] + w[5]), dir(valorRel(empenhado), w[6]),
               esq(QString(), w[7]), dir(valorRel(pago), w[8])});
    if (ctx.RegiaoESQ || ctx.RegiaoCEN || ctx.RegiaoDIR) {
        doc.espaco(8);
        doc.assinaturas(regioesAssinatura(ctx));
    }
    return doc;
}

DocumentoAnexo GeraQuadroA(Tdm &dm, const ContextoAnexo &ctx, const OpcoesQuadroA &op)
{
    // Blank, or the empty mask of a date edit ("  /  /    ", "//").
    auto preenchida = [](const QString &d) { return !SO_NUMEROS(d).isEmpty(); };
    QDate ini, fim;
    if (preenchida(op.inicio) && preenchida(op.fim)) {
        ini = dataDeTexto(op.inicio);
        fim = dataDeTexto(op.fim);
        if (!ini.isValid())
            throw AvisoAnexo(u"Data inválida: "_s + op.inicio);
        if (!fim.isValid())
            throw AvisoAnexo(u"Data inválida: "_s + op.fim);
    } else if (op.mes >= 1 && op.mes <= 12) {
        ini = QDate(ctx.ano(), op.mes, 1);
        fim = QDate(ctx.ano(), op.mes, ULTIMO_DIA(op.mes, ctx.ano()));
    } else {
        throw AvisoAnexo(u"Escolha o Mês de Referência ou Informe um Período !"_s);
    }

    // Each alteration of a decree published in the period, with the credit kind of its allocation;
    // the five sources are then summed per decree and kind over the alterations dated in the period.
    const MemTable decretos = dm.abre(
        {u"SELECT X.LEI, X.DECRETO, X.DATAPUB, X.TIPO, "
         "  COALESCE(SUM(CASE WHEN X.IE = '3' OR X.IE = '5' THEN X.VALOR END), 0) AS SUPERAVIT, "
         "  COALESCE(SUM(CASE WHEN X.IE = '2' AND X.VALOR > 0 AND X.FONGRUPO IN ('02', '05') THEN X.VALOR END), 0) "
         "AS EXCESSO_CONVENIOS, "
         "  COALESCE(SUM(CASE WHEN X.IE = '2' AND X.VALOR > 0 AND COALESCE(X.FONGRUPO, '') NOT IN ('02', '05') "
         "THEN X.VALOR END), 0) AS EXCESSO_OUTROS, "
         "  COALESCE(SUM(CASE WHEN X.IE = '1' AND X.VALOR > 0 THEN X.VALOR END), 0) AS ANULACAO, "
         "  COALESCE(SUM(CASE WHEN X.IE = '4' THEN X.VALOR END), 0) AS OP_CREDITO "
         "FROM (SELECT D.LEI, D.DECRETO, D.DATAPUB, "
         "        CASE WHEN "_s
             + kSuplementar + u" THEN 'S' WHEN "_s + kEspecial + u" THEN 'E' WHEN "_s + kExtraordinario
             + u" THEN 'Ex' END AS TIPO, "
               "        S.IE, F.FONGRUPO, "
               "        CASE WHEN S.DTLAN >= ? AND S.DTLAN <= ? THEN S.VALOR END AS VALOR "
               "      FROM CADDECRETO D "
               "        INNER JOIN DESALD S ON S.DECRETO = D.DECRETO "
               "        INNER JOIN DESDIS F ON F.FICHA   = S.FICHA "
               "      WHERE (D.DATAPUB>=? AND D.DATAPUB<=?)) X "
               "GROUP BY 1, 2, 3, 4 "
               "ORDER BY 2, 3"_s,
         {ini, fim, ini, fim}});
    auto alteracoes = [&](const QString &tipo) {
        return u"SELECT SUM(S.VALOR) FROM DESALD S INNER JOIN DESDIS F ON F.FICHA = S.FICHA WHERE "_s + tipo
            + u" AND S.DTLAN >= ? AND S.DTLAN <= ? AND S.IE >= '1' AND S.VALOR > 0 "_s;
    };
    const MemTable resumo = dm.abre(
        {u"SELECT CAST('(A) Orçamento Inicial - LOA' AS VARCHAR(60)) AS DESCRICAO, "
         "       CAST(SUM(F.DOTAC) AS NUMERIC(15,2)) AS VALOR FROM DESDIS F "
         "UNION ALL SELECT '(B) Alterações', CAST(NULL AS NUMERIC(15,2)) FROM RDB$DATABASE "
         "UNION ALL SELECT '        Créditos Extraordinários', ("_s
             + alteracoes(kExtraordinario) + u") FROM RDB$DATABASE "
                                             "UNION ALL SELECT '        Créditos Suplementares', ("_s
             + alteracoes(kSuplementar) + u") FROM RDB$DATABASE "
                                          "UNION ALL SELECT '        Créditos Especiais', ("_s
             + alteracoes(kEspecial) + u") FROM RDB$DATABASE "
                                       "UNION ALL SELECT '(C) Anulação de Dotação (deduzir)', "
                                       "  -(SELECT SUM(S.VALOR) FROM DESALD S WHERE S.IE = '1' AND S.VALOR > 0 "
                                       "    AND S.DTLAN >= ? AND S.DTLAN <= ?) FROM RDB$DATABASE"_s,
         {ini, fim, ini, fim, ini, fim, ini, fim}});

    DocumentoAnexo doc;
    doc.nome = u"Quadro A"_s;
    doc.paisagem = true;
    doc.cabecalho = cabecalhoAnexo(dm, ctx.CODEMP, ctx.AnoATUAL,
                                   {u"QUADRO A - CONSOLIDADO (REF. AO OFÍCIO-CIRCULAR Nº 08/2011 - PRS/GAP)"_s,
                                    u"REFERÊNTE AO PERÍODO DE "_s + dataBr(ini) + u" ATÉ "_s + dataBr(fim)});
    doc.rodape = u"Deliberação TCE-RJ Nº 199"_s;
    const double w[] = {1.1, 1.0, 1.2, 1.2, 1.2, 1.2, 1.2, 1.2, 0.8, 2.0};
    doc.colunas({cab(QString(), w[0] + w[1] + w[2]), cab(u"FONTE DE RECURSO"_s, w[3] + w[4] + w[5] + w[6] + w[7]),
                 cab(QString(), w[8] + w[9])});
    doc.colunas({cab(QString(), w[0] + w[1] + w[2] + w[3]), cab(u"EXCESSO DE ARRECADAÇÃO"_s, w[4] + w[5]),
                 cab(QString(), w[6] + w[7] + w[8] + w[9])});
    doc.colunas({cab(u"LEI AUTORIZATIVA"_s, w[0]), cab(u"DECRETO Nº"_s, w[1]), cab(u"DATA DA PUBLICAÇÃO DO DECRETO"_s, w[2]),
                 cab(u"SUPERÁVIT"_s, w[3]), cab(u"CONVÊNIOS"_s, w[4]), cab(u"OUTROS"_s, w[5]), cab(u"ANULAÇÃO"_s, w[6]),
                 cab(u"OPERAÇÕES DE CRÉDITO"_s, w[7]), cab(u"TIPO DE CRÉDITO *"_s, w[8]),
                 cab(u"EXCEÇÕES PREVISTAS NA LDO (notas explicativa)"_s, w[9])});
    const QStringList fontes{u"SUPERAVIT"_s, u"EXCESSO_CONVENIOS"_s, u"EXCESSO_OUTROS"_s, u"ANULACAO"_s, u"OP_CREDITO"_s};
    Decimal totais[5];
    for (int r = 0; r < decretos.rowCount(); ++r) {
        Decimal v[5];
        bool algum = false;
        for (int i = 0; i < 5; ++i) {
            v[i] = decretos.dec(r, fontes[i]);
            algum = algum || FORMATA_VALOR(2, v[i]).remove(u'-') != u"0,00";
        }
        if (!algum)
            continue;
        QVector<CelulaAnexo> l{cen(decretos.str(r, u"LEI"_s), w[0]), cen(decretos.str(r, u"DECRETO"_s), w[1]),
                               cen(dataBr(decretos.date(r, u"DATAPUB"_s)), w[2])};
        for (int i = 0; i < 5; ++i) {
            totais[i] += v[i];
            l << dir(valorRel(v[i]), w[3 + i]);
        }
        l << cen(decretos.str(r, u"TIPO"_s), w[8]) << esq(QString(), w[9]);
        doc.linha(l);
    }
    QVector<CelulaAnexo> tot{esq(u"TOTAL"_s, w[0] + w[1] + w[2])};
    for (int i = 0; i < 5; ++i)
        tot << dir(valorRel(totais[i]), w[3 + i]);
    tot << esq(QString(), w[8] + w[9]);
    doc.total(tot);
    doc.paragrafo(u"* S - Suplementar             E - Especial              Ex - Extraordinário"_s);

    doc.espaco(5);
    const double wr[] = {4.0, 1.6, 5.5};
    doc.colunas({cab(u"DESCRIÇÃO"_s, wr[0]), cab(u"VALOR (R$)"_s, wr[1]), cab(QString(), wr[2])});
    Decimal orcamento;
    for (int r = 0; r < resumo.rowCount(); ++r) {
        const QVariant v = resumo.value(r, u"VALOR"_s);
        orcamento += decimalDe(v);
        doc.linha({esq(resumo.str(r, u"DESCRICAO"_s), wr[0]), dir(v.isNull() ? QString() : valorRel(decimalDe(v)), wr[1]),
                   esq(QString(), wr[2])});
    }
    doc.total({esq(u"(D) ORÇAMENTO FINAL APURADO (A+B-C)"_s, wr[0]), dir(valorRel(orcamento), wr[1]), esq(QString(), wr[2])});
    fechaComAssinaturas(doc, ctx);
    return doc;
}

MemTable carregaVinculos(Tdm &dm, const QString &pesquisa, bool somenteComFichaOuConta)
{
    if (!pesquisa.trimmed().isEmpty()) {
        // Each word typed must be in the link's name or codes, without regard to case or accents
        // ("saude" finds "Saúde", "001" finds code 001), whatever the database's character set: the
        // rows read are searched in memory.
        MemTable t = dm.abre({u"SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
                              "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINGRUPO.VINGRUPONOME,"
                              "VINCODIGO.VINCODIGONOME"_s,
                              {}});
        t.mantemLinhas([&](int r) {
            return CONTEM_PALAVRAS({t.str(r, u"VINCODIGONOME"_s), t.str(r, u"VINCODIGO"_s), t.str(r, u"VINGRUPO"_s)},
                                   pesquisa);
        });
        return t;
    }
    if (somenteComFichaOuConta) {
        return dm.abre({u"SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO "
                        "INNER JOIN VINGRUPO ON VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO "
                        "WHERE EXISTS (SELECT 1 FROM RECDIS R WHERE R.VINGRUPO = VINCODIGO.VINGRUPO "
                        "              AND R.VINCODIGO = VINCODIGO.VINCODIGO) "
                        "   OR EXISTS (SELECT 1 FROM DESDIS D WHERE D.VINGRUPO = VINCODIGO.VINGRUPO "
                        "              AND D.VINCODIGO = VINCODIGO.VINCODIGO) "
                        "   OR EXISTS (SELECT 1 FROM DESCON C WHERE C.VINGRUPO = VINCODIGO.VINGRUPO "
                        "              AND C.VINCODIGO = VINCODIGO.VINCODIGO) "
                        "ORDER BY VINCODIGO.VINGRUPO, VINCODIGO.VINCODIGO"_s,
                        {}});
    }
    return dm.abre({u"SELECT VINCODIGO.*,VINGRUPO.VINGRUPONOME FROM VINCODIGO LEFT JOIN VINGRUPO ON "
                    "VINGRUPO.VINGRUPO=VINCODIGO.VINGRUPO ORDER BY VINCODIGO.VINGRUPO,VINCODIGO.VINCODIGO"_s,
                    {}});
}
