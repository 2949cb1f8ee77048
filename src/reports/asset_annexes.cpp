#include "reports/asset_annexes.h"

#include "app/database.h"
#include "app/settings.h"
#include "common/falha_arquivo.h"
#include "common/formato_numerico.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "common/win1252.h"

#include <QFile>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

const QString kTituloPatrimonio = u"BENS PATRIMONIAS - "_s;

// Name of the entity of a row, read once per code.
class NomesDeEntidade {
public:
    explicit NomesDeEntidade(Tdm &dm) : m_dm(dm) {}
    QString nome(const QString &codigo)
    {
        const int n = ZEROS_ESQUERDA(codigo, 3).toInt();
        auto it = m_nomes.find(n);
        if (it == m_nomes.end())
            it = m_nomes.insert(n, Retorna_Entidade(m_dm, u"NOME"_s, n));
        return *it;
    }

private:
    Tdm &m_dm;
    QHash<int, QString> m_nomes;
};

// The entity filter on the destination unit, when an entity is chosen.
void filtroEntidade(Sql &sql, const ContextoAnexo &ctx, const QString &coluna)
{
    if (ctx.CODEMP != 0) {
        sql.text += u" AND ("_s + coluna + u" = ?) "_s;
        sql.params << ctx.CODEMP;
    }
}

QString quantidade(double q)
{
    return FORMATA_FLOAT(u"#,0.###"_s, q);
}

} // namespace

QStringList ordensModelo11()
{
    return {u"Código de Classificação"_s, u"Numero de Inventário"_s, u"Identificação"_s, u"Unidade de Medida"_s,
            u"Quantidade"_s, u"Valor Unitário"_s, u"Valor Global"_s, u"Observações"_s};
}

QStringList posicoesModelo11(const QString &ano)
{
    const QString t = u"Imprimir Arrolamento das Existências em 31/12/"_s;
    return {t + QString::number(ano.toInt() - 1), t + ano};
}

DocumentoAnexo GeraModelo11(Tdm &dm, const ContextoAnexo &ctx, const OpcoesModelo11 &op)
{
    const int ano = ctx.ano() - (op.posicao == 0 ? 1 : 0);
    const QDate D(ano, 12, 31);
    const QString caso = u"  CASE WHEN P.codigo_cpl_pat LIKE '1231%' THEN 'BENS MOVEIS'   WHEN P.codigo_cpl_pat LIKE "
                         "'1232%' THEN 'BENS IMOVEIS'   ELSE '' END "_s;
    const QString valorNaData = u"  COALESCE((SELECT SUM(PT_MOVBEM.VALOR_MOV) FROM PT_MOVBEM WHERE "
                                "            ((PT_MOVBEM.DATA_MOV <=?) AND "
                                "             (PT_MOVBEM.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV))),0) "_s;
    Sql deOnde{u"FROM "
               "  PT_MOVBEM M "
               "  INNER JOIN PT_CADPAT  P  ON P.CODIGO_PAT  = M.CODIGO_PAT_MOV "
               "  LEFT  JOIN PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT "
               "  LEFT  JOIN PT_CADPATD SD ON SD.CODIGO_DES = SP.CODIGO_DES_SET "
               "WHERE "
               "  (M.TIPO_MOV = 'A') "
               "  and P.codigo_cpl_pat is not null "
               "  AND (M.DATA_MOV <=?) "
               "  AND (NOT EXISTS (SELECT B.CODIGO_PAT_MOV FROM PT_MOVBEM B WHERE B.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV "
               "AND B.TIPO_MOV = 'B' AND B.DATA_MOV <=?)) "_s,
               {D, D}};
    filtroEntidade(deOnde, ctx, u"SD.EMPRESA_DES"_s);

    // Totals of movable and immovable goods, only when they are printed apart.
    Decimal moveis, imoveis;
    if (op.CheckSeparaBens) {
        const MemTable tot = dm.abre({u"SELECT DISTINCT "_s + caso + u" as TIPO, "_s + u"  Sum("_s + valorNaData
                                          + u"  ) AS VALOR "_s + deOnde.text + u" "_s + u"Group by 1 "_s,
                                      QVariantList{D} + deOnde.params});
        for (int r = 0; r < tot.rowCount(); ++r) {
            const QString tipo = TIRA_ESPACOS(tot.str(r, u"TIPO"_s));
            if (tipo == u"BENSMOVEIS")
                moveis += tot.dec(r, u"VALOR"_s);
            else if (tipo == u"BENSIMOVEIS")
                imoveis += tot.dec(r, u"VALOR"_s);
        }
    }

    static const char16_t *const ordens[] = {u" 7, 3, M.DATA_MOV ",  u" 8, 9, 3, M.DATA_MOV ", u" 6, 3, M.DATA_MOV ",
                                             u" 3, M.DATA_MOV ",     u" 10, 3, M.DATA_MOV ",   u" 12, 3, M.DATA_MOV ",
                                             u" 12, 3, M.DATA_MOV ", u" 11, 3, M.DATA_MOV "};
    const int ordem = op.ComboOrdem >= 0 && op.ComboOrdem < 8 ? op.ComboOrdem : 0;
    const MemTable t = dm.abre({u"SELECT DISTINCT "_s + (op.CheckSeparaBens ? caso : u"'BENS MOVEIS E IMOVEIS '"_s)
                                    + u" as TIPO, "
                                      "  SD.EMPRESA_DES as EMPRESA, "
                                      "  M.CODIGO_PAT_MOV, "
                                      "  CAST(P.CODIGO_SET_ATU_PAT AS VARCHAR(10)) AS UNIDADE, "
                                      "  CAST(SP.NOSET_SET AS VARCHAR(100)) AS DESCR_UNIDADE, "
                                      "  CAST(SD.NAUNI_DES AS VARCHAR(100)) AS DESCR_SUBUNIDADE, "
                                      "  P.DISCR_PAT, "
                                      "  P.codigo_cpl_pat as BALCO_PAT, "
                                      "  P.CODIGO_GRU_PAT, "
                                      "  P.CHAPA_PAT, "
                                      "  P.QUAN_PAT, "
                                      "  P.OBS_PAT, "_s
                                    + valorNaData + u"  AS VALOR "_s + deOnde.text + u"ORDER BY "_s
                                    + QString::fromUtf16(ordens[ordem]),
                                QVariantList{D} + deOnde.params});

    DocumentoAnexo doc = documentoDoModelo(dm, u"Modelo 11"_s, true, ctx.CODEMP, ctx.AnoATUAL,
                                           {kTituloPatrimonio + u"ARROLAMENTO DAS EXISTÊNCIAS EM 31/12/"_s + QString::number(ano)});
    if (ctx.CODEMP == 0)
        doc.cabecalho.linhaMarcador = 0;
    NomesDeEntidade nomes(dm);

    const double w[] = {1.3, 1.0, 1.0, 4.0, 0.8, 0.8, 1.3, 1.3, 2.5};
    const double wRotulo = w[0] + w[1] + w[2] + w[3] + w[4] + w[5] + w[6];
    auto totalDe = [&](const QString &rotulo, const Decimal &valor) {
        doc.total({esq(rotulo, wRotulo), dir(valorRel(valor), w[7]), esq(QString(), w[8])});
    };
    QString unidade, subunidade, tipo;
    Decimal somaUnidade, somaTipo, somaGeral;
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString u = t.str(r, u"DESCR_UNIDADE"_s), s = t.str(r, u"DESCR_SUBUNIDADE"_s), k = t.str(r, u"TIPO"_s);
        const bool novaUnidade = r == 0 || u != unidade;
        const bool novaSub = novaUnidade || s != subunidade;
        const bool novoTipo = novaSub || k != tipo;
        if (r > 0 && novoTipo)
            totalDe(u"TOTAL "_s + tipo, somaTipo);
        if (r > 0 && novaUnidade) {
            totalDe(u"A TRANSPORTAR/TOTAL"_s, somaUnidade);
            if (op.chPag)
                doc.quebraPagina();
            else
                doc.espaco(3);
        }
        if (novaUnidade) {
            unidade = u;
            somaUnidade = Decimal();
        }
        if (novaSub) {
            subunidade = s;
            doc.texto(u"Órgão / Entidade:"_s, u);
            doc.texto(u"Unidade de Controle:"_s, s);
            doc.colunas({cab(u"Código de Classificação"_s, w[0]), cab(u"Número de Inventário"_s, w[1] + w[2]),
                         cab(u"Características de Identificação"_s, w[3]), cab(u"Unidade Medida"_s, w[4]),
                         cab(u"Quant."_s, w[5]), cab(u"Valor R$ Unitário"_s, w[6]), cab(u"Global"_s, w[7]),
                         cab(u"Observações"_s, w[8])});
        }
        if (novoTipo) {
            tipo = k;
            somaTipo = Decimal();
            doc.paragrafo(k, Alinhamento::Esquerda, true);
        }
        const Decimal valor = t.dec(r, u"VALOR"_s);
        somaUnidade += valor;
        somaTipo += valor;
        somaGeral += valor;
        doc.linha({cen(t.str(r, u"BALCO_PAT"_s), w[0]), cen(FORMATA_FLOAT(u"000"_s, t.num(r, u"CODIGO_GRU_PAT"_s)), w[1]),
                   cen(t.str(r, u"CHAPA_PAT"_s), w[2]), memo(t.str(r, u"DISCR_PAT"_s), w[3]), cen(u"UN"_s, w[4]),
                   dir(quantidade(t.num(r, u"QUAN_PAT"_s)), w[5]), dir(valorRel(valor), w[6]), dir(valorRel(valor), w[7]),
                   memo(t.str(r, u"OBS_PAT"_s), w[8])},
                  Decimal(), nomes.nome(t.str(r, u"EMPRESA"_s)));
    }
    if (t.rowCount() > 0) {
        totalDe(u"TOTAL "_s + tipo, somaTipo);
        totalDe(u"A TRANSPORTAR/TOTAL"_s, somaUnidade);
    }
    doc.espaco(3);
    totalDe(u"TOTAL GERAL"_s, somaGeral);
    if (op.CheckSeparaBens) {
        const QString mascara = u"###.###.##0,00"_s;
        doc.total({esq(u"TOTAL GERAL BENS MÓVEIS"_s, wRotulo), dir(FORMATA_MASCARA(mascara, moveis).trimmed(), w[7]),
                   esq(QString(), w[8])});
        doc.total({esq(u"TOTAL GERAL BENS IMOVEIS"_s, wRotulo), dir(FORMATA_MASCARA(mascara, imoveis).trimmed(), w[7]),
                   esq(QString(), w[8])});
    }
    fechaComAssinaturas(doc, ctx);
    return doc;
}

namespace {

// One of the four sums of Model 12 over the movements of the row's account (and sector).
QString somaMovimentos(const QString &condicao, bool porSetor, bool comEntidade)
{
    return u"  COALESCE((SELECT SUM(PT_MOVBEM.VALOR_MOV) FROM PT_MOVBEM "
           "    INNER JOIN PT_CADPAT  ON PT_CADPAT.CODIGO_PAT = PT_MOVBEM.CODIGO_PAT_MOV "
           "    LEFT  JOIN PT_CADPATS ON PT_CADPATS.CODIGO_SET = PT_MOVBEM.CODIGO_SET_MOV "
           "    LEFT  JOIN PT_CADPATD ON PT_CADPATD.CODIGO_DES = PT_CADPATS.CODIGO_DES_SET "
           "    WHERE (COALESCE(PT_MOVBEM.codigo_cpl_mov,'000000000') = COALESCE(M.codigo_cpl_mov,'000000000')) "_s
        + (porSetor ? u"    AND (PT_MOVBEM.CODIGO_SET_MOV = M.CODIGO_SET_MOV) "_s : QString()) + u"    AND "_s + condicao
        + (comEntidade ? u" AND (PT_CADPATD.EMPRESA_DES = ?) "_s : QString()) + u"),0) "_s;
}

} // namespace

DocumentoAnexo GeraModelo12(Tdm &dm, const ContextoAnexo &ctx, const OpcoesModelo12 &op)
{
    const bool analitico = op.tipo == 0;
    const QDate J = ctx.inicioAno(), Z = ctx.fimAno();
    const bool comEntidade = ctx.CODEMP != 0;
    QVariantList params;
    auto soma = [&](const QString &condicao, const QVariantList &datas) {
        params << datas;
        if (comEntidade)
            params << ctx.CODEMP;
        return somaMovimentos(condicao, analitico, comEntidade);
    };
    QString colunas = analitico ? u"SELECT SD.EMPRESA_DES as Empresa, "
                                  "  CAST(EP.NOME AS VARCHAR(100)) AS DESCR_UNIDADE, "
                                  "  M.CODIGO_SET_MOV, "
                                  "  CAST(SP.NOSET_SET AS VARCHAR(100)) AS DESCR_SUBUNIDADE, "_s
                                : u"SELECT   1 as Empresa, "_s;
    colunas += u"  COALESCE(M.codigo_cpl_mov,'000000000') AS BALCO, "
               "  COALESCE(C.TITCO, 'SEM DENOMINAÇÃO') AS TITCO, "
               "  COALESCE((SUBstring(M.codigo_cpl_mov FROM 1 FOR 7)||'00'),'000000000') AS BALCOTITULO, "
               "  COALESCE((SELECT FIRST 1 T.TITCO FROM CONPLA_TCE T "
               "            WHERE T.BALCO = SUBSTRING(M.codigo_cpl_mov FROM 1 FOR 7)||'00'), 'SEM DENOMINAÇÃO') AS TITULO, "_s;
    colunas += soma(u"(PT_MOVBEM.DATA_MOV < ?)"_s, {J}) + u" AS SALDO_ANTERIOR, "_s;
    colunas += soma(u"(PT_MOVBEM.TIPO_MOV IN ('A', 'R')) AND (PT_MOVBEM.DATA_MOV >= ? AND PT_MOVBEM.DATA_MOV <= ?)"_s, {J, Z})
        + u" AS ENTRADAS0, "_s;
    colunas += soma(u"(PT_MOVBEM.TIPO_MOV = 'B') AND (PT_MOVBEM.DATA_MOV >= ? AND PT_MOVBEM.DATA_MOV <= ?)"_s, {J, Z})
        + u" AS SAIDAS, "_s;
    colunas += soma(u"(PT_MOVBEM.DATA_MOV <= ?)"_s, {Z}) + u" AS SALDO_ATUAL, "_s;
    Sql sql{colunas + u"  SUM(M.VALOR_MOV) "
                      "FROM PT_MOVBEM M "
                      "  INNER JOIN PT_CADPAT P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV "
                      "  LEFT  JOIN PT_CADPATS SP ON SP.CODIGO_SET = M.CODIGO_SET_MOV "
                      "  LEFT  JOIN PT_CADPATD SD ON SD.CODIGO_DES = SP.CODIGO_DES_SET "
                      "  LEFT  JOIN TABEMPRESA EP ON EP.EMPRESA    = SP.EMPRESA_SET "
                      "  LEFT  JOIN CONPLA_TCE  C ON  C.BALCO      = M.codigo_cpl_mov "
                      "WHERE "
                      "  (M.DATA_MOV<=?) "_s,
            params};
    sql.params << Z;
    filtroEntidade(sql, ctx, u"SD.EMPRESA_DES"_s);
    if (analitico) {
        sql.text += u"GROUP BY SD.EMPRESA_DES, EP.NOME, M.CODIGO_SET_MOV, SP.NOSET_SET, M.codigo_cpl_mov, C.TITCO "
                    "ORDER BY SD.EMPRESA_DES, EP.NOME, M.CODIGO_SET_MOV "_s;
    } else {
        sql.text += u" AND (M.VALOR_MOV <> 0) "
                    "GROUP BY EMPRESA, M.codigo_cpl_mov, C.TITCO "
                    "ORDER BY EMPRESA, M.codigo_cpl_mov, C.TITCO"_s;
    }
    const MemTable t = dm.abre(sql);

    DocumentoAnexo doc = documentoDoModelo(dm, u"Modelo 12"_s, true, ctx.CODEMP, ctx.AnoATUAL,
                                           {kTituloPatrimonio
                                            + (analitico ? u"DEMONSTRATIVO DA MOVIMENTAÇÃO DE "_s
                                                         : u"DEMONSTRATIVO DA MOVIMENTAÇÃO (RESUMO) DE "_s)
                                            + dataBr(J) + u" A "_s + dataBr(Z)});
    const double w[] = {1.4, 4.0, 1.4, 1.4, 1.4, 1.4};
    const QString saldoEm = u"Saldo em "_s + (analitico ? ctx.DataFinal : ctx.DataDez);
    auto cabecalhos = [&] {
        doc.colunas({cab(QString(), w[0] + w[1] + w[2]), cab(u"Movimento do Período"_s, w[3] + w[4]), cab(QString(), w[5])});
        doc.colunas({cab(u"Classificação Plano Contas"_s, w[0]), cab(u"Interpretação"_s, w[1]),
                     cab(u"Saldo Anterior em 31/12/"_s + QString::number(ctx.ano() - 1), w[2]), cab(u"Entradas"_s, w[3]),
                     cab(u"Saídas"_s, w[4]), cab(saldoEm, w[5])});
    };
    // The summary prints its last three columns with negatives in parentheses.
    auto fmt = [&](const Decimal &v, int coluna) { return !analitico && coluna >= 1 ? valorParenteses(v) : valorRel(v); };
    const QStringList somas{u"SALDO_ANTERIOR"_s, u"ENTRADAS0"_s, u"SAIDAS"_s, u"SALDO_ATUAL"_s};
    auto linhaTotal = [&](const QString &rotulo, const Decimal s[4]) {
        doc.total({esq(rotulo, w[0] + w[1]), dir(fmt(s[0], 0), w[2]), dir(fmt(s[1], 1), w[3]), dir(fmt(s[2], 2), w[4]),
                   dir(fmt(s[3], 3), w[5])});
    };
    Decimal grupo[4], geral[4];
    QString unidade, setor;
    bool algum = false;
    if (!analitico)
        cabecalhos();
    for (int r = 0; r < t.rowCount(); ++r) {
        Decimal v[4];
        bool mostra = false;
        for (int i = 0; i < 4; ++i) {
            v[i] = t.dec(r, somas[i]);
            mostra = mostra || FORMATA_VALOR(2, v[i]).remove(u'-') != u"0,00";
        }
        if (!mostra)
            continue;
        if (analitico) {
            const QString u = t.str(r, u"DESCR_UNIDADE"_s), s = t.str(r, u"CODIGO_SET_MOV"_s);
            if (!algum || u != unidade || s != setor) {
                if (algum) {
                    linhaTotal(u"A TRANSPORTAR/TOTAL"_s, grupo);
                    if (op.chPag)
                        doc.quebraPagina();
                    else
                        doc.espaco(3);
                }
                unidade = u;
                setor = s;
                for (Decimal &g : grupo)
                    g = Decimal();
                doc.texto(u"Órgão / Entidade:"_s, u);
                doc.texto(u"Unidade de Controle:"_s, t.str(r, u"DESCR_SUBUNIDADE"_s));
                cabecalhos();
            }
        }
        algum = true;
        for (int i = 0; i < 4; ++i) {
            grupo[i] += v[i];
            geral[i] += v[i];
        }
        doc.linha({cen(t.str(r, u"BALCO"_s), w[0]), memo(t.str(r, u"TITCO"_s), w[1]), dir(fmt(v[0], 0), w[2]),
                   dir(fmt(v[1], 1), w[3]), dir(fmt(v[2], 2), w[4]), dir(fmt(v[3], 3), w[5])});
    }
    if (analitico) {
        if (algum)
            linhaTotal(u"A TRANSPORTAR/TOTAL"_s, grupo);
        doc.espaco(3);
        linhaTotal(u"TOTAL GERAL"_s, geral);
    } else {
        linhaTotal(u"A TRANSPORTAR/TOTAL"_s, geral);
    }
    fechaComAssinaturas(doc, ctx);
    return doc;
}

QString arquivoModelo17()
{
    return CAMINHO(u"D"_s) + u"TCERJMODELO17.txt"_s;
}

QStringList leTextoModelo17()
{
    QFile f(arquivoModelo17());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString t = win1252::decodeAuto(f.readAll());
    t.replace(u"\r\n"_s, u"\n"_s);
    if (t.endsWith(u'\n'))
        t.chop(1);
    return t.isEmpty() ? QStringList() : t.split(u'\n');
}

void gravaTextoModelo17(const QStringList &linhas)
{
    const QString arquivo = arquivoModelo17();
    QFile::remove(arquivo);
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw SigfisError(u"Não foi possível gravar o arquivo "_s + arquivo + u": "_s + motivoFalhaArquivo(arquivo, f.errorString()));
    for (const QString &l : linhas)
        f.write(win1252::encode(l) + "\r\n");
    if (!f.flush())
        throw SigfisError(u"Não foi possível gravar o arquivo "_s + arquivo + u": "_s + motivoFalhaArquivo(arquivo, f.errorString()));
}

DocumentoAnexo GeraModelo17(Tdm &dm, const ContextoAnexo &ctx, const QStringList &tendoEmVista)
{
    Sql sql{u"SELECT DISTINCT "
            "  CAST(EP.EMPRESA AS VARCHAR(10)) AS UNIDADE, "
            "  CAST(EP.NOME AS VARCHAR(100)) AS DESCR_UNIDADE, "
            "  CAST(SP.NOSET_SET AS VARCHAR(100)) AS DESCR_SUBUNIDADE, "
            "  P.DISCR_PAT, "
            "  P.codigo_cpl_pat as BALCO_PAT, "
            "  P.CODIGO_GRU_PAT, "
            "  P.CHAPA_PAT, "
            "  P.QUAN_PAT, "
            "  P.OBS_PAT, "
            "  COALESCE((SELECT SUM(B.VALOR_MOV) FROM PT_MOVBEM B "
            "            WHERE (B.TIPO_MOV = 'B') AND (B.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV)),0) AS VALOR "
            "FROM PT_MOVBEM M "
            "  INNER JOIN PT_CADPAT  P  ON P.CODIGO_PAT  = M.CODIGO_PAT_MOV "
            "  LEFT  JOIN PT_CADPATS SP ON SP.CODIGO_SET = P.CODIGO_SET_ATU_PAT "
            "  LEFT  JOIN PT_CADPATD SD ON SD.CODIGO_DES = SP.CODIGO_DES_SET "
            "  LEFT  JOIN TABEMPRESA EP ON EP.EMPRESA    = SD.EMPRESA_DES "
            "WHERE "
            "     (M.TIPO_MOV = 'B') "
            " AND EXISTS (SELECT 1 FROM PT_MOVBEM WHERE  (PT_MOVBEM.TIPO_MOV = 'B') AND "
            "(PT_MOVBEM.CODIGO_PAT_MOV = M.CODIGO_PAT_MOV)) "
            " AND (M.DATA_MOV >=? AND M.DATA_MOV <=?) "_s,
            {ctx.inicioMes(), ctx.fimMes()}};
    filtroEntidade(sql, ctx, u"SD.EMPRESA_DES"_s);
    sql.text += u"ORDER BY EP.EMPRESA, SP.NOSET_SET, M.DATA_MOV"_s;
    const MemTable t = dm.abre(sql);
    const Municipio m = leMunicipio(dm);
    QString motivo;
    for (const QString &l : tendoEmVista)
        motivo += l;
    motivo = u"Tendo em vista: "_s + motivo.trimmed();

    DocumentoAnexo doc = documentoDoModelo(dm, u"Modelo 17"_s, true, ctx.CODEMP, ctx.AnoATUAL, {kTituloPatrimonio + u"TERMO DE BAIXA DEFINITIVA"_s});
    const double w[] = {1.4, 1.0, 1.0, 5.0, 0.8, 1.4, 1.4};
    QString unidade, subunidade;
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString u = t.str(r, u"DESCR_UNIDADE"_s), s = t.str(r, u"DESCR_SUBUNIDADE"_s);
        if (r == 0 || u != unidade || s != subunidade) {
            if (r > 0)
                doc.espaco(4);
            unidade = u;
            subunidade = s;
            doc.texto(u"Órgão / Entidade:"_s, u);
            doc.texto(u"Unidade de Controle:"_s, s);
            doc.texto(u"Município:"_s, m.cidade);
            doc.paragrafo(u"Mês de "_s + NOME_MES(ctx.MesRef) + u" de "_s + ctx.AnoATUAL, Alinhamento::Esquerda, true);
            doc.paragrafo(u"Os bens abaixo relacionados foram definitivamente baixados do patrimônio."_s);
            doc.paragrafo(motivo);
            doc.colunas({cab(u"Código de Classificação"_s, w[0]), cab(u"Número de Inventário"_s, w[1] + w[2]),
                         cab(u"Características de Identificação"_s, w[3]), cab(u"Quant."_s, w[4]),
                         cab(u"Valor R$ Unitário"_s, w[5]), cab(u"Global"_s, w[6])});
        }
        const Decimal valor = t.dec(r, u"VALOR"_s);
        doc.linha({cen(t.str(r, u"BALCO_PAT"_s), w[0]), cen(FORMATA_FLOAT(u"000"_s, t.num(r, u"CODIGO_GRU_PAT"_s)), w[1]),
                   cen(t.str(r, u"CHAPA_PAT"_s), w[2]), memo(t.str(r, u"DISCR_PAT"_s), w[3]),
                   dir(quantidade(t.num(r, u"QUAN_PAT"_s)), w[4]), dir(valorRel(valor), w[5]), dir(valorRel(valor), w[6])});
    }
    fechaComAssinaturas(doc, ctx);
    return doc;
}

DocumentoAnexo GeraModelo18(Tdm &dm, const ContextoAnexo &ctx, const OpcoesModelo18 &op)
{
    Sql sql{u"SELECT  E.NOME, S.NOSET_SET, P.CODIGO_PAT, P.DISCR_PAT, P.CODIGO_GRU_PAT, P.CHAPA_PAT,  "
            "P.codigo_cpl_pat as BALCO_PAT,  M.CODIGO_MOV, M.DATA_MOV, T.DESCRICAO_TMV, M.DOCUMENTO_MOV, "
            "M.HISTORICO_MOV, M.VALOR_MOV     FROM PT_MOVBEM M"
            "  INNER JOIN PT_CADPAT  P ON P.CODIGO_PAT = M.CODIGO_PAT_MOV "
            "  LEFT  JOIN PT_TIPOMOV T ON T.CODIGO_TMV = M.TIPO_MOV "
            "  LEFT  JOIN PT_CADPATS S ON S.CODIGO_SET = M.CODIGO_SET_MOV "
            "  LEFT  JOIN PT_CADPATD D ON D.CODIGO_DES = S.CODIGO_DES_SET "
            "  LEFT  JOIN TABEMPRESA E ON E.EMPRESA    = D.EMPRESA_DES "
            "WHERE "_s
                + (op.somenteBaixados ? u"(M.TIPO_MOV = 'B') "_s
                                      : u"(M.TIPO_MOV = 'A' OR M.TIPO_MOV = 'B' OR M.TIPO_MOV = 'R') "_s)
                + u"AND (M.DATA_MOV >=? AND M.DATA_MOV <=?) "_s,
            {ctx.inicioAno(), ctx.fimAno()}};
    filtroEntidade(sql, ctx, u"D.EMPRESA_DES"_s);
    sql.text += u"ORDER BY E.NOME, S.NOSET_SET, P.CODIGO_PAT, M.DATA_MOV"_s;
    const MemTable t = dm.abre(sql);
    const Municipio m = leMunicipio(dm);

    DocumentoAnexo doc = documentoDoModelo(dm, u"Modelo 18"_s, true, ctx.CODEMP, ctx.AnoATUAL, {u"FICHA INDIVIDUAL DE BENS PATRIMONIAIS - FBP"_s});
    const double w[] = {1.0, 1.5, 1.8, 5.0, 1.4};
    QString bem;
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString codigo = t.str(r, u"CODIGO_PAT"_s);
        if (r == 0 || codigo != bem) {
            if (r > 0)
                doc.espaco(4);
            bem = codigo;
            doc.grupo(u"Órgão / Entidade: "_s + t.str(r, u"NOME"_s));
            doc.texto(u"Unidade de Controle:"_s, t.str(r, u"NOSET_SET"_s));
            doc.texto(u"Município:"_s, m.cidade);
            doc.texto(u"Nº de Inventário:"_s, FORMATA_FLOAT(u"000"_s, t.num(r, u"CODIGO_GRU_PAT"_s)) + u" - "_s
                                                   + t.str(r, u"CHAPA_PAT"_s));
            doc.texto(u"Código de Classificação:"_s, t.str(r, u"BALCO_PAT"_s));
            doc.texto(u"Identificação:"_s, t.str(r, u"DISCR_PAT"_s));
            doc.colunas({cab(u"Data"_s, w[0]), cab(u"Operação"_s, w[1]), cab(u"Documento"_s, w[2]),
                         cab(u"Historico"_s, w[3]), cab(u"Valor"_s, w[4])});
        }
        doc.linha({cen(dataBr(t.date(r, u"DATA_MOV"_s)), w[0]), esq(t.str(r, u"DESCRICAO_TMV"_s), w[1]),
                   esq(t.str(r, u"DOCUMENTO_MOV"_s), w[2]), memo(t.str(r, u"HISTORICO_MOV"_s), w[3]),
                   dir(valorRel(t.dec(r, u"VALOR_MOV"_s)), w[4])});
    }
    fechaComAssinaturas(doc, ctx);
    return doc;
}
