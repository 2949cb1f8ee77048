#include "reports/stock_annexes.h"

#include "app/database.h"
#include "app/settings.h"
#include "common/data_packet.h"
#include "common/extenso.h"
#include "common/formato_numerico.h"
#include "common/funcoes.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace {

const QString kTituloAlmoxarifado = u"BENS EM ALMOXARIFADO - "_s;

QString quantidade(double q)
{
    return FORMATA_FLOAT(u"#,0.000;(#,0.000)"_s, q);
}

// The entity argument of the stock procedures: the chosen entity, or -1 for all of them.
int entidadeDoEstoque(const ContextoAnexo &ctx)
{
    return ctx.CODEMP != 0 ? ctx.CODEMP : -1;
}

} // namespace

bool modelo20PorUnidade(Tdm &dm)
{
    const MemTable t = dm.abre({u"SELECT * FROM CADCLI"_s, {}});
    return t.rowCount() > 0 && t.str(0, u"ESTOQUE_SETOR"_s).trimmed() == u"1";
}

DocumentoAnexo GeraModelo20(Tdm &dm, const ContextoAnexo &ctx, bool porUnidade)
{
    const QDate primeiro = ctx.inicioAno(), ultimo = ctx.fimAno();
    const QString produto = u"  B.NOME_GRUPO,   B.SUBGRUPO,   B.NOME_SUBGRUPO,   B.PRODUTO,   B.DESCRICAO,   B.UNIDADE,   "
                            "B.DESCRICAO_DETALHADA,   B.PRECO_MEDIO, "_s;
    Sql sql;
    if (porUnidade) {
        sql = {u"SELECT   d.Empresa,   B.GRUPO,   P.BALCO_TCE_SAIDA AS BALCO, "_s + produto
                   + u"  CAST(B.DESTINO AS VARCHAR(30)) AS \"DESTINO\",   CAST(B.DESCDESTINO AS VARCHAR(255)) AS "
                     "\"DESCDESTINO\",   B.SALDO_ANTERIOR,   B.ENTRADA,   B.SAIDA,   B.VALOR_ANTERIOR,   B.VALOR_ENTRADA,   "
                     "B.VALOR_SAIDA,   B.VALOR_ATUAL,   B.SALDO_ATUAL "
                     "FROM BALANCETE_COMPRAS_DESTINO(?, ?,?,'___.___.___','%') B "
                     "RIGHT JOIN DESTINO D ON D.cod = B.destino "
                     "INNER JOIN CADEST P ON P.CADPRO = B.PRODUTO "_s,
               {entidadeDoEstoque(ctx), primeiro, ultimo}};
        if (ctx.CODEMP != 0) {
            sql.text += u"  where  (d.empresa = ?) "_s;
            sql.params << ctx.CODEMP;
        }
        sql.text += u"ORDER BY B.DESTINO, B.DESCRICAO"_s;
    } else {
        QString somas;
        for (const QString &c : {u"SALDO_ANTERIOR"_s, u"ENTRADA"_s, u"SAIDA"_s, u"VALOR_ANTERIOR"_s, u"VALOR_ENTRADA"_s,
                                 u"VALOR_SAIDA"_s, u"VALOR_ATUAL"_s, u"SALDO_ATUAL"_s})
            somas += (somas.isEmpty() ? u"   "_s : u",   "_s) + u"COALESCE(SUM(B."_s + c + u") , 0) AS "_s + c;
        sql = {u"SELECT   '1' As empresa,   B.GRUPO,   P.BALCO_TCE_SAIDA AS BALCO, "_s + produto
                   + u"  CAST('000000000' AS VARCHAR(30)) AS \"DESTINO\",   CAST('GERAL' AS VARCHAR(255)) AS "
                     "\"DESCDESTINO\","_s
                   + somas + u" FROM BALANCETE_COMPRAS(?,?,?,'___.___.___') B "_s
                   + u"INNER JOIN CADEST P ON P.CADPRO = B.PRODUTO "_s + u"GROUP by 1,2,3,4,5,6,7,8,9,10,11,12 "_s
                   + u"ORDER BY B.DESCRICAO "_s,
               {-1, primeiro, ultimo}};
    }
    const MemTable t = dm.abre(sql);
    const Municipio m = leMunicipio(dm);

    DocumentoAnexo doc = documentoDoModelo(dm, u"Modelo 20"_s, true, ctx.CODEMP, ctx.AnoATUAL,
                                           {kTituloAlmoxarifado + u"ARROLAMENTO DAS EXISTÊNCIAS EM "_s + ctx.DataRef});
    const double w[] = {1.3, 4.0, 0.8, 1.2, 1.1, 1.1, 1.2, 1.1, 1.3};
    QString destino;
    Decimal soma;
    auto total = [&] {
        doc.total({esq(u"A TRANSPORTAR/TOTAL"_s, w[0] + w[1] + w[2] + w[3] + w[4] + w[5] + w[6] + w[7]),
                   dir(valorParenteses(soma), w[8])});
    };
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString d = t.str(r, u"DESTINO"_s);
        if (r == 0 || d != destino) {
            if (r > 0) {
                total();
                doc.espaco(4);
            }
            destino = d;
            soma = Decimal();
            const int entidade = porUnidade ? t.str(r, u"EMPRESA"_s).toInt() : ctx.CODEMP;
            doc.texto(u"Órgão / Entidade:"_s, Retorna_Entidade(dm, u"NOME"_s, entidade));
            doc.texto(u"Unidade de Controle:"_s, t.str(r, u"DESCDESTINO"_s));
            doc.texto(u"Município:"_s, m.cidade);
            doc.colunas({cab(QString(), w[0] + w[1] + w[2] + w[3]), cab(u"Movimentação em QTD"_s, w[4] + w[5]),
                         cab(QString(), w[6]), cab(u"Valor R$"_s, w[7] + w[8])});
            doc.colunas({cab(u"Código de Classificação"_s, w[0]), cab(u"Especificação"_s, w[1]),
                         cab(u"Unidade Medida"_s, w[2]), cab(u"Saldo do Período Anterior"_s, w[3]),
                         cab(u"Entradas"_s, w[4]), cab(u"Saidas"_s, w[5]), cab(u"Quantidade Inventariada"_s, w[6]),
                         cab(u"Unitário"_s, w[7]), cab(u"Total"_s, w[8])});
        }
        const Decimal valor = t.dec(r, u"VALOR_ATUAL"_s);
        soma += valor;
        doc.linha({cen(t.str(r, u"BALCO"_s), w[0]), memo(t.str(r, u"DESCRICAO"_s), w[1]), cen(t.str(r, u"UNIDADE"_s), w[2]),
                   dir(quantidade(t.num(r, u"SALDO_ANTERIOR"_s)), w[3]), dir(quantidade(t.num(r, u"ENTRADA"_s)), w[4]),
                   dir(quantidade(t.num(r, u"SAIDA"_s)), w[5]), dir(quantidade(t.num(r, u"SALDO_ATUAL"_s)), w[6]),
                   dir(valorParenteses(t.dec(r, u"PRECO_MEDIO"_s)), w[7]), dir(valorParenteses(valor), w[8])});
    }
    if (t.rowCount() > 0)
        total();
    fechaComAssinaturas(doc, ctx);
    return doc;
}

QString declaracaoModelo21(const QString &data, bool consumo, const Decimal &valor)
{
    return u"Declaro que o estoque em "_s + data
        + (consumo ? u" de Material de Consumo, importa em R$ "_s : u" de Material Permanente, importa em R$ "_s)
        + FORMATA_FLOAT(u"#,0.00"_s, valor) + u" ( "_s + VALOR_EXTENSO(valor).toUpper() + u" )"_s;
}

Modelo21::Modelo21(Tdm &dm, const ContextoAnexo &ctx) : m_dm(dm), m_ctx(ctx) {}

QStringList Modelo21::tipos()
{
    return {u"Material de Consumo (3311xx)"_s, u"Material Permanente (123xx)"_s,
            u"Ambos (Consumo e Permanente) (3311xx e 123xx)"_s};
}

QString Modelo21::arquivo()
{
    return CAMINHO(u"D"_s) + u"MODELO21_RJ.XML"_s;
}

QString Modelo21::dataS() const
{
    return dataBr(m_ctx.fimMes());
}

Decimal Modelo21::saldoEntradas() const
{
    return m_reg.SALDO_ANTERIOR + m_reg.COMPRAS + m_reg.DOACOES + m_reg.TRANSFERENCIAS + m_reg.DEVOLUCOES;
}

Decimal Modelo21::saldoSaidas() const
{
    return m_reg.REQUISICAO_USO + m_reg.BAIXAS;
}

void Modelo21::escolheTipo(int tipo)
{
    m_tipo = tipo;
    m_reg = DemonstrativoModelo21{};
    m_reg.Empresa = m_ctx.CODEMP;
    QFile::remove(arquivo());
    auto le = [&](const QString &grupo) {
        const MemTable t = m_dm.abre(
            {u"SELECT   COALESCE(SUM(B.VALOR_ANTERIOR), 0) AS SALDO_ANTERIOR,   COALESCE(SUM(B.VALOR_ENTRADA), 0) AS "
             "COMPRAS,   COALESCE(SUM(B.VALOR_SAIDA), 0) AS REQUISICOES_USO,   COALESCE(SUM(B.VALOR_ATUAL), 0) AS "
             "VALORES_ESTOQUE FROM "
             "  BALANCETE_COMPRAS_PROD_PTCES(?, ?,?, '___.___.___') B "
             "  INNER JOIN CADEST P ON P.CADPRO = B.PRODUTO "
             " WHERE (B.GRUPO LIKE ?) "_s,
             {entidadeDoEstoque(m_ctx), m_ctx.inicioMes(), m_ctx.fimMes(), grupo}});
        m_reg.SALDO_ANTERIOR += t.dec(0, u"SALDO_ANTERIOR"_s);
        m_reg.COMPRAS += t.dec(0, u"COMPRAS"_s);
        m_reg.REQUISICAO_USO += t.dec(0, u"REQUISICOES_USO"_s);
        m_reg.VALORES_ESTOQUE += t.dec(0, u"VALORES_ESTOQUE"_s);
        m_reg.SOMA_ENTRADAS = m_reg.SALDO_ANTERIOR + m_reg.COMPRAS;
        m_reg.SOMA_SAIDAS = m_reg.REQUISICAO_USO;
    };
    if (tipo == Consumo || tipo == Ambos) {
        le(u"3311%"_s);
        m_reg.VALOREXTENSO = declaracaoModelo21(dataS(), true, m_reg.VALORES_ESTOQUE);
    }
    if (tipo == Permanente || tipo == Ambos) {
        le(u"123%"_s);
        m_reg.VALOREXTENSO = declaracaoModelo21(dataS(), false, m_reg.VALORES_ESTOQUE);
    }
    gravaArquivo();
}

void Modelo21::gravaArquivo()
{
    QVector<DataPacketField> f;
    f.append({u"Empresa"_s, u"i4"_s, 0, 0, {}});
    for (const QString &c : {u"SALDO_ANTERIOR"_s, u"COMPRAS"_s, u"DOACOES"_s, u"TRANSFERENCIAS"_s, u"DEVOLUCOES"_s,
                             u"SOMA_ENTRADAS"_s, u"REQUISICAO_USO"_s, u"BAIXAS"_s, u"SOMA_SAIDAS"_s, u"VALORES_ESTOQUE"_s})
        f.append({c, u"r8"_s, 0, 0, {}});
    f.append({u"VALOREXTENSO"_s, u"string"_s, 255, 0, {}});
    DataPacket p(f);
    const int r = p.appendRow();
    const DemonstrativoModelo21 &g = m_reg;
    const Decimal valores[] = {g.SALDO_ANTERIOR, g.COMPRAS,        g.DOACOES, g.TRANSFERENCIAS, g.DEVOLUCOES,
                              g.SOMA_ENTRADAS,  g.REQUISICAO_USO, g.BAIXAS,  g.SOMA_SAIDAS,    g.VALORES_ESTOQUE};
    p.setValue(r, 0, qint64(g.Empresa));
    for (int i = 0; i < 10; ++i)
        p.setValue(r, i + 1, QVariant::fromValue(valores[i]));
    p.setValue(r, 11, g.VALOREXTENSO.left(255));
    try {
        p.save(arquivo());
    } catch (const DataPacketError &) {
        throw SigfisError(u"Ocorreu um erro na gravação. Tente Novamente!"_s);
    }
}

void Modelo21::salva()
{
    m_reg.SOMA_ENTRADAS = saldoEntradas();
    m_reg.SOMA_SAIDAS = saldoSaidas();
    m_reg.VALOREXTENSO = declaracaoModelo21(dataS(), m_tipo == Consumo, m_reg.VALORES_ESTOQUE);
    gravaArquivo();
}

DocumentoAnexo Modelo21::documento()
{
    if (m_tipo == Nenhum)
        throw AvisoAnexo(u"Escolha um Tipo antes de Prosseguir!"_s);
    salva();
    const Municipio m = leMunicipio(m_dm);
    const DemonstrativoModelo21 &g = m_reg;
    auto moeda = [](const Decimal &v) { return FORMATA_FLOAT(u"$#,0.00;-$#,0.00"_s, v); };

    DocumentoAnexo doc = documentoDoModelo(m_dm, u"Modelo 21"_s, false, m_ctx.CODEMP, m_ctx.AnoATUAL,
                                           {u"BENS EM ALMOXARIFADO"_s, u"DEMONSTRATIVO MENSAL DAS OPERAÇÕES"_s});
    doc.texto(u"Órgão / Entidade:"_s, Retorna_Entidade(m_dm, u"NOME"_s, m_ctx.CODEMP));
    doc.texto(u"Município:"_s, m.cidade);
    doc.paragrafo(u"Mês de "_s + NOME_MES(m_ctx.MesRef).toLower() + u" de "_s + m_ctx.AnoATUAL, Alinhamento::Esquerda,
                  true);
    const QString marca = u"( x )"_s, vazio = u"(   )"_s;
    doc.paragrafo((m_tipo != Consumo ? marca : vazio) + u" 01 - MATERIAL PERMANENTE        "_s
                  + (m_tipo != Permanente ? marca : vazio) + u" 02 - MATERIAL DE CONSUMO"_s);
    doc.espaco(2);
    const double w[] = {5.0, 1.5, 1.5};
    doc.colunas({cab(u"DISCRIMINAÇÃO"_s, w[0]), cab(u"R$"_s, w[1]), cab(u"R$"_s, w[2])});
    auto item = [&](const QString &rotulo, const Decimal &v) { doc.linha({esq(rotulo, w[0]), dir(moeda(v), w[1]), esq(QString(), w[2])}); };
    auto soma = [&](const QString &rotulo, const Decimal &v) { doc.linha({esq(rotulo, w[0]), esq(QString(), w[1]), dir(moeda(v), w[2])}); };
    auto titulo = [&](const QString &rotulo) { doc.linha({esq(rotulo, w[0] + w[1] + w[2])}); };
    soma(u"01 - SALDO DO MÊS ANTERIOR"_s, g.SALDO_ANTERIOR);
    titulo(u"02 - ENTRADAS"_s);
    item(u" - Compras (1)"_s, g.COMPRAS);
    item(u" - Doações (2)"_s, g.DOACOES);
    item(u" - Transferências (3)"_s, g.TRANSFERENCIAS);
    item(u" - Devoluções (4)"_s, g.DEVOLUCOES);
    soma(u"03 - SOMA ENTRADAS (01 + 02)"_s, g.SOMA_ENTRADAS);
    titulo(u"04 - SAÍDAS"_s);
    item(u" - Requisições para uso (5)"_s, g.REQUISICAO_USO);
    item(u" - Baixas (6)"_s, g.BAIXAS);
    soma(u"05 - SOMA SAIDAS (04)"_s, g.SOMA_SAIDAS);
    doc.total({esq(u"06 - VALORES EM ESTOQUE EM "_s + dataS() + u" (03 - 05)"_s, w[0] + w[1]),
               dir(moeda(g.VALORES_ESTOQUE), w[2])});
    doc.espaco(6);
    doc.paragrafo(g.VALOREXTENSO);
    fechaComAssinaturas(doc, m_ctx);
    return doc;
}
