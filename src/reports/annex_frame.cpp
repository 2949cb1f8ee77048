#include "reports/annex_frame.h"

#include "app/database.h"
#include "common/formato_numerico.h"
#include "common/funcoes.h"

using namespace Qt::StringLiterals;

QDate ContextoAnexo::fimMes() const
{
    return QDate(ano(), mes(), ULTIMO_DIA(mes(), ano()));
}

Municipio leMunicipio(Tdm &dm)
{
    const MemTable t = dm.abre({u"SELECT * FROM CADCLI"_s, {}});
    Municipio m;
    if (t.rowCount() > 0) {
        m.nome = t.str(0, u"CLNT1"_s);
        m.endereco = t.str(0, u"ENDERE"_s);
        m.cidade = t.str(0, u"CID"_s);
        m.estado = t.str(0, u"EST"_s);
        m.exercicio = t.str(0, u"MEXER"_s).trimmed();
    }
    return m;
}

QString dataBr(const QDate &d)
{
    return d.isValid() ? d.toString(u"dd/MM/yyyy"_s) : QString();
}

QDate dataDeTexto(const QString &texto)
{
    QString t = texto.trimmed();
    t.replace(u'.', u'/');
    return QDate::fromString(t, u"dd/MM/yyyy"_s);
}

QString dataPorExtenso(const QDate &data)
{
    return ZEROS_INTEIRO(data.day(), 2) + u" de "_s + NOME_MES(QString::number(data.month())).toLower() + u" de "_s
        + QString::number(data.year());
}

QString linhaLocalData(const QString &cidade, const QString &estado, const QDate &data)
{
    return cidade + u'/' + estado + u", "_s + dataPorExtenso(data) + u'.';
}

void preparaPeriodo(Tdm &dm, ContextoAnexo &ctx, int mes)
{
    const QString ano = ctx.AnoATUAL;
    const QString mm = ZEROS_INTEIRO(mes, 2);
    const QString ultimo = ZEROS_INTEIRO(ULTIMO_DIA(mes, ano.toInt()), 2);
    ctx.MesRef = mm;
    ctx.DataInicialSQL = u"01."_s + mm + u'.' + ano;
    ctx.DataFinalSQL = ultimo + u'.' + mm + u'.' + ano;
    ctx.DataInicial = u"01/"_s + mm + u'/' + ano;
    ctx.DataFinal = ultimo + u'/' + mm + u'/' + ano;
    ctx.DataJan = u"01.01."_s + ano;
    ctx.DataDez = u"31.12."_s + ano;
    const Municipio m = leMunicipio(dm);
    ctx.DataRef = linhaLocalData(m.cidade, m.estado, ctx.fimMes());
}

void aplicaAssinatura(ContextoAnexo &ctx, const AssinaturaEntidade &a)
{
    ctx.assinatura = a;
    ctx.RegiaoESQ = a.lados[AssinaturaEntidade::Esquerda].faz;
    ctx.RegiaoCEN = a.lados[AssinaturaEntidade::Centro].faz;
    ctx.RegiaoDIR = a.lados[AssinaturaEntidade::Direita].faz;
}

QString Retorna_Entidade(Tdm &dm, const QString &Campo, int Entidade)
{
    const MemTable e = dm.abre({u"SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"_s, {Entidade}});
    const Municipio m = leMunicipio(dm);
    const bool propria = e.rowCount() > 0 && e.str(0, u"MNOME"_s).trimmed() == u"T";
    if (Campo == u"NOME")
        return propria ? e.str(0, u"NOME"_s) : m.nome;
    if (Campo == u"ENDERECO")
        return propria ? e.str(0, u"ENDERECO"_s) : m.endereco;
    if (Campo == u"CNPJ")
        return propria ? e.str(0, u"CGC"_s) : QString();
    if (Campo == u"CIDADE")
        return m.cidade;
    return QString();
}

QByteArray logoDosRelatorios(Tdm &dm)
{
    // Some bodies never had the logo table (some suites lack it): the reports print without a logo.
    // A picture that cannot be read is left out by the renderer the same way.
    if (dm.abre({u"SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = ?"_s, {u"LOGO"_s}}).rowCount() == 0)
        return {};
    const MemTable t = dm.abre({u"select * from logo"_s, {}});
    return t.rowCount() > 0 ? t.value(0, u"LOGO"_s).toByteArray() : QByteArray();
}

CabecalhoAnexo cabecalhoAnexo(Tdm &dm, int entidade, const QString &exercicio, const QStringList &titulos)
{
    CabecalhoAnexo c;
    c.logo = logoDosRelatorios(dm);
    c.linhasEntidade = {Retorna_Entidade(dm, u"NOME"_s, entidade), Retorna_Entidade(dm, u"ENDERECO"_s, entidade)};
    const QString cnpj = Retorna_Entidade(dm, u"CNPJ"_s, entidade);
    c.linhasEntidade << (cnpj.isEmpty() ? QString() : u"CNPJ: "_s + cnpj);
    c.exercicio = exercicio;
    c.titulos = titulos;
    return c;
}

QString rodapeModelo(const QString &modelo)
{
    return u"Deliberação TCE-RJ Nº 200/96 - "_s + modelo;
}

DocumentoAnexo documentoDoModelo(Tdm &dm, const QString &modelo, bool paisagem, int entidade, const QString &exercicio,
                                 const QStringList &titulos)
{
    DocumentoAnexo doc;
    doc.nome = modelo;
    doc.paisagem = paisagem;
    doc.cabecalho = cabecalhoAnexo(dm, entidade, exercicio, titulos);
    doc.rodape = rodapeModelo(modelo);
    return doc;
}

QVector<AssinaturaAnexo> regioesAssinatura(const ContextoAnexo &ctx)
{
    static const QString legendas[3] = {u"Elaborado por"_s, u"Conferido por"_s, u"Visto por"_s};
    const bool liga[3] = {ctx.RegiaoESQ, ctx.RegiaoCEN, ctx.RegiaoDIR};
    QVector<AssinaturaAnexo> out;
    for (int lado = 0; lado < 3; ++lado) {
        const LadoAssinatura &l = ctx.assinatura.lados[lado];
        out.append(liga[lado] ? AssinaturaAnexo{legendas[lado], l.nome, l.cargo, l.cpf} : AssinaturaAnexo{});
    }
    return out;
}

void fechaComAssinaturas(DocumentoAnexo &doc, const ContextoAnexo &ctx)
{
    doc.espaco(6);
    doc.paragrafo(ctx.DataRef, Alinhamento::Direita);
    if (ctx.RegiaoESQ || ctx.RegiaoCEN || ctx.RegiaoDIR) {
        doc.espaco(4);
        doc.assinaturas(regioesAssinatura(ctx));
    }
}

QString valorRel(const Decimal &v)
{
    return FORMATA_FLOAT(u"#,0.00;-#,0.00"_s, v);
}

QString valorParenteses(const Decimal &v)
{
    return FORMATA_FLOAT(u"#,0.00;(#,0.00)"_s, v);
}
