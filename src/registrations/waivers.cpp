// The waiver register: choice lists, reading, checks, the one-transaction save and delete, and the
// look-up queries.
#include "registrations/waivers.h"

#include "app/database.h"
#include "common/busca_texto.h"
#include "common/entrada_digitada.h"
#include "common/formato_numerico.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "relationships/save_transaction.h"

#include <QLocale>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);

QVariant nulo(QMetaType::Type t)
{
    return QVariant(QMetaType(t));
}

QVariant texto(const QString &s, int tamanho)
{
    return textoOuNulo(s.left(tamanho));
}

// Converts a typed value for its column; a value that is not a number or a date stops the save.
QVariant numero(const QString &s, const QString &coluna)
{
    bool ok = false;
    const QVariant v = leValor(s, &ok);
    if (!ok)
        throw SigfisError(u"Campo %1 Inválido!"_s.arg(coluna));
    return v;
}

QVariant inteiro(const QString &s, const QString &coluna)
{
    const QVariant v = numero(s, coluna);
    if (v.isNull())
        return nulo(QMetaType::Int);
    const Decimal d = decimalDe(v);
    if (d.arredondado(0) != d)
        throw SigfisError(u"Campo %1 Inválido!"_s.arg(coluna));
    return QVariant(d.arredondado(0).unidades());
}

QVariant data(const QString &s, const QString &coluna)
{
    bool ok = false;
    const QVariant v = leData(s, &ok);
    if (!ok)
        throw SigfisError(u"Campo %1 Inválida!"_s.arg(coluna));
    return v;
}

// A required column left empty stops the save the way the database layer reports it, which
// TRATA_ERRO explains as a required field.
QVariant obrigatorio(const QVariant &v, const QString &coluna)
{
    if (v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        throw SigfisError(u"Field '%1' must have a value"_s.arg(coluna));
    return v;
}

// A typed amount below zero (a minus sign and some digit other than zero).
bool negativo(const QString &valor)
{
    const QString t = valor.trimmed();
    return t.startsWith(u'-') && SO_NUMEROS(t).contains(QRegularExpression(u"[1-9]"_s));
}

MemTable pesquisa(const Tdm &dm, const QString &tabela, const QStringList &colunas, const QString &ordem,
                  const QString &texto)
{
    // The rows read are searched in memory: the code and document columns as typed, the name
    // without regard to case or accents, whatever the database's character set.
    MemTable t = dm.abre({u"SELECT * FROM "_s + tabela + u"  ORDER BY "_s + ordem + u" ASCENDING"_s, {}});
    if (!texto.trimmed().isEmpty())
        t.mantemLinhas([&](int r) {
            return t.str(r, colunas[0]).contains(texto) || t.str(r, colunas[1]).contains(texto)
                   || CONTEM_BUSCA(t.str(r, colunas[2]), texto);
        });
    return t;
}

} // namespace

// ---- choice lists --------------------------------------------------------------------------------

QStringList modalidadesDispensa()
{
    return {u"05 - Dispensa"_s, u"06 - Inexigibilidade"_s};
}

QStringList tiposFundamento()
{
    return {u"01 - DECRETO"_s, u"02 - EDITAL"_s,     u"03 - LEI"_s,
            u"04 - PORTARIA"_s, u"05 - RESOLUÇÃO"_s, u"09 - OUTROS"_s};
}

QStringList basesLegais()
{
    static const QStringList lista = [] {
        const char *romanos[] = {"I",     "II",    "III",   "IV",    "V",     "VI",    "VII",    "VIII",
                                 "IX",    "X",     "XI",    "XII",   "XIII",  "XIV",   "XV",     "XVI",
                                 "XVII",  "XVIII", "XIX",   "XX",    "XXI",   "XXII",  "XXIII",  "XXIV"};
        QStringList l;
        for (int i = 0; i < 24; ++i)
            l << ZEROS_INTEIRO(i + 1, 2) + u" - DISPENSAVEL, ART. 24, INCISO "_s + QString::fromLatin1(romanos[i])
                     + u", LEI 8.666/93"_s;
        l << u"26 - DISPENSAVEL, ART. 17, PARAGRAFO 2º, LEI 8.666/93"_s
          << u"27 - DISPENSAVEL, ART. 17, PARAGRAFO 4º, LEI 8.666/93"_s
          << u"28 - INEXIGIVEL, ART. 25, CAPUT LEI 8.666/93"_s << u"29 - INEXIGIVEL, ART. 25, INCISO I, LEI 8.666/93"_s
          << u"30 - INEXIGIVEL, ART. 25, INCISO II, LEI 8.666/93"_s
          << u"31 - INEXIGIVEL, ART. 25, INCISO III, LEI 8.666/93"_s << u"32 - DISPENSADO\t2000"_s
          << u"33 - CONCORRENCIA, ART.22, INCISO I, LEI 8.666/93"_s
          << u"34 - TOMADA PREÇOS, ART.22 INCISO II, LEI 8.666/93"_s
          << u"35 - CONVITE, ART. 22 INCISO III LEI 8.666/93"_s << u"36 - ART.42 PARAGRAFO 5º, LEI 8.666/93"_s
          << u"37 - ART.116 PARAGAFO 1º LEI 8.666/93"_s << u"38 - PREGÃO - LEI 10520 de 17.07.2002"_s
          << u"39 - DISPENSAVEL, ART. 24, INCISO XXV, LEI 8.666/93"_s
          << u"40 - DISPENSAVEL, ART. 24, INCISO XXVI, LEI 8.666/93"_s
          << u"41 - DISPENSAVEL, ART. 24, INCISO XXVII, LEI 8.666/93"_s
          << u"42 - DACAO EM PAGAMENTO, ARTIGO 14, LEI 5666/05"_s;
        return l;
    }();
    return lista;
}

QStringList tiposCertidao()
{
    return {u"01 - INSS"_s,        u"02 - Fazenda Federal"_s, u"03 - Fazenda Estadual"_s,
            u"04 - Fazenda Municipal"_s, u"05 - FGTS"_s,      u"99 - Outras"_s};
}

int itemDoCodigo(const QStringList &lista, const QString &valor)
{
    const QString codigo = valor.left(2);
    if (codigo.size() < 2)
        return -1;
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].startsWith(codigo))
            return i;
    return -1;
}

bool baseLegalServe(const QString &base, const QString &modalidade)
{
    const int codigo = base.left(2).toInt();
    const QString m = modalidade.trimmed().toUpper();
    const bool dispensa = m.startsWith(u"05"_s) || m == u"DISPENSA"_s;
    const bool inexigibilidade = m.startsWith(u"06"_s) || m == u"INEXIGIBILIDADE"_s;
    if (!dispensa && !inexigibilidade)
        return true;
    if (codigo == 33 || codigo == 34 || codigo == 35 || codigo == 38)
        return false;
    const bool art25 = codigo >= 28 && codigo <= 31;
    const bool outras = codigo == 36 || codigo == 37 || codigo == 42;
    return outras || (inexigibilidade ? art25 : !art25);
}

// ---- values --------------------------------------------------------------------------------------

QVariant leValor(const QString &texto, bool *ok)
{
    QString s = texto.trimmed().remove(u' ');
    *ok = true;
    if (s.isEmpty())
        return QVariant(QMetaType::fromType<Decimal>());
    if (s.contains(u',')) {
        s.remove(u'.').replace(u',', u'.');
    } else if (s.count(u'.') > 0) {
        // Without a comma, dots that group thousands ("1.500") are told apart from a decimal point.
        const QStringList grupos = s.split(u'.');
        bool milhares = grupos.size() > 1;
        for (int i = 1; i < grupos.size(); ++i)
            milhares = milhares && grupos[i].size() == 3;
        if (milhares)
            s.remove(u'.');
    }
    // Exact: the amount typed is the amount saved, whatever its size.
    const std::optional<Decimal> v = Decimal::deTexto(s);
    *ok = v.has_value();
    return *ok ? QVariant::fromValue(*v) : QVariant();
}

QVariant leData(const QString &texto, bool *ok)
{
    const Digitado d = CONFERE_DATA(texto);
    *ok = d != Digitado::Invalido;
    if (d == Digitado::Vazio)
        return nulo(QMetaType::QDate);
    return *ok ? QVariant(LE_DATA_DIGITADA(texto)) : QVariant();
}

QString textoValor(const QVariant &v, int decimais)
{
    if (v.isNull())
        return QString();
    return FORMATA_FLOAT(decimais > 0 ? u"#,0."_s + QString(decimais, u'0') : u"#,0"_s, decimalDe(v));
}

bool ItemDispensa::vazio() const
{
    return (ITEM + CODIF + SO_NUMEROS(CADPRO) + QUANT + VALOR_TOTAL).trimmed().isEmpty();
}

bool CertidaoDispensa::vazia() const
{
    return (CODIF + NCERT + TIPO + SO_NUMEROS(DT_CERT) + SO_NUMEROS(DT_VALI) + ESPECIF).trimmed().isEmpty();
}

// ---- reading -------------------------------------------------------------------------------------

MemTable listaDispensas(const Tdm &dm)
{
    return dm.abre({u"SELECT * FROM DISPINEX ORDER BY CODIGO ASCENDING"_s, {}});
}

Dispensa dispensaDaLinha(const MemTable &t, int i)
{
    auto s = [&](const QString &c) { return t.str(i, c); };
    Dispensa d;
    d.CODIGO = s(u"CODIGO"_s);
    d.NUMDISP = s(u"NUMDISP"_s);
    d.MODALIDADE = s(u"MODALIDADE"_s);
    d.TIPO_FUNDAM = s(u"TIPO_FUNDAM"_s);
    d.NUM_FUNDAM = s(u"NUM_FUNDAM"_s);
    d.NUM_COMISSAO = s(u"NUM_COMISSAO"_s);
    d.DT_INICIO = s(u"DT_INICIO"_s);
    d.OBJETO = s(u"OBJETO"_s);
    d.BALSE_LEGAL = s(u"BALSE_LEGAL"_s);
    d.VALOR = textoValor(t.value(i, u"VALOR"_s));
    d.DT_PUBL = s(u"DT_PUBL"_s);
    d.VEIC_PUBL = s(u"VEIC_PUBL"_s);
    d.NUMCONV = s(u"NUMCONV"_s);
    d.CPF_RESP = s(u"CPF_RESP"_s);
    d.NOME_RESP = s(u"NOME_RESP"_s);
    d.CARGO_RESP = s(u"CARGO_RESP"_s);
    d.DESCR_RESP = s(u"DESCR_RESP"_s);
    d.CANCELADO = s(u"CANCELADO"_s);
    d.MOT_CANC = s(u"MOT_CANC"_s);
    d.DT_PUBL_CANC = s(u"DT_PUBL_CANC"_s);
    d.DT_RETIF = s(u"DT_RETIF"_s);
    d.EMPRESA = s(u"EMPRESA"_s);
    return d;
}

QVector<ItemDispensa> itensDaDispensa(const Tdm &dm, const QString &codigo)
{
    const MemTable t = dm.abre({u"SELECT * FROM PARTDISP WHERE CODIGO = ?"_s, {codigo.toInt()}});
    QVector<ItemDispensa> itens;
    for (int i = 0; i < t.rowCount(); ++i)
        itens.append({t.str(i, u"ITEM"_s), t.str(i, u"CODIF"_s), t.str(i, u"CADPRO"_s),
                      // An empty quantity stays empty: an edit of the waiver must not write 0 over it.
                      t.value(i, u"QUANT"_s).isNull()
                          ? QString()
                          : kBrasil.toString(t.num(i, u"QUANT"_s), 'f', QLocale::FloatingPointShortest),
                      textoValor(t.value(i, u"VALOR_TOTAL"_s))});
    return itens;
}

QVector<CertidaoDispensa> certidoesDaDispensa(const Tdm &dm, const QString &codigo)
{
    const MemTable t = dm.abre({u"SELECT * FROM CERTDISP WHERE CODIGO = ?"_s, {codigo.toInt()}});
    QVector<CertidaoDispensa> certidoes;
    for (int i = 0; i < t.rowCount(); ++i)
        certidoes.append({t.str(i, u"CODIF"_s), t.str(i, u"NCERT"_s), t.str(i, u"TIPO"_s), t.str(i, u"DT_CERT"_s),
                          t.str(i, u"DT_VALI"_s), t.str(i, u"ESPECIF"_s)});
    return certidoes;
}

MemTable empresasDispensa(const Tdm &dm)
{
    return dm.abre({u"SELECT * FROM TABEMPRESA ORDER BY NOME ASCENDING"_s, {}});
}

// ---- checks and saving ---------------------------------------------------------------------------

FalhaDispensa validaDispensa(const Dispensa &d)
{
    if (QString(d.NUMDISP).remove(u'_').trimmed() == u"/" || d.NUMDISP.trimmed().isEmpty())
        return {u"Campo Número da Dispensa/Inexigibilidade Inválido!"_s, u"NUMDISP"_s};
    // The number's mask (9999/99) asks for every digit: "10/13" would reach the court unpadded.
    static const QRegularExpression numero(u"^\\d{4}/\\d{2}$"_s);
    if (!numero.match(d.NUMDISP.trimmed()).hasMatch())
        return {u"Campo Número da Dispensa/Inexigibilidade Inválido!\r\rInforme os quatro dígitos do número e os "
                "dois do ano, como 0010/13."_s,
                u"NUMDISP"_s};
    if (itemDoCodigo(modalidadesDispensa(), d.MODALIDADE) < 0)
        return {u"Campo Modalidade Inválido!"_s, u"MODALIDADE"_s};
    if (itemDoCodigo(tiposFundamento(), d.TIPO_FUNDAM) < 0)
        return {u"Campo Tipo de Fundamento Inválido!"_s, u"TIPO_FUNDAM"_s};
    if (itemDoCodigo(basesLegais(), d.BALSE_LEGAL) < 0)
        return {u"Campo Base Legal Inválido!"_s, u"BALSE_LEGAL"_s};
    if (!baseLegalServe(d.BALSE_LEGAL, d.MODALIDADE))
        return {u"Campo Base Legal Inválido!\r\rA base legal escolhida não se aplica à modalidade %1."_s.arg(
                    modalidadesDispensa().value(itemDoCodigo(modalidadesDispensa(), d.MODALIDADE))),
                u"BALSE_LEGAL"_s};
    if (TEXTO_VAZIO(d.OBJETO))
        return {u"Campo Objeto Inválido!"_s, u"OBJETO"_s};
    bool ok = false;
    // A value that is not a number cannot be stored either.
    if (leValor(d.VALOR, &ok).isNull() || !ok)
        return {u"Campo Valor Previsto Inválido!"_s, u"VALOR"_s};
    if (negativo(d.VALOR))
        return {u"Campo Valor Previsto Inválido!\r\rO valor não pode ser negativo."_s, u"VALOR"_s};
    // The date decides the month of DISPENSA.TXT: an impossible date is refused like a missing one.
    if (leData(d.DT_INICIO, &ok).isNull() || !ok)
        return {u"Campo Data Dispensa Inválida!"_s, u"DT_INICIO"_s};
    // The other dates and the covenant must at least be storable.
    const struct {
        QString valor, campo, mensagem;
    } datas[] = {{d.DT_PUBL, u"DT_PUBL"_s, u"Campo Data Public. Inválida!"_s},
                 {d.DT_PUBL_CANC, u"DT_PUBL_CANC"_s, u"Campo Data Public. do Cancelamento Inválida!"_s},
                 {d.DT_RETIF, u"DT_RETIF"_s, u"Campo Dt.Ratif.Ord. Inválida!"_s}};
    for (const auto &x : datas)
        if (leData(x.valor, &ok); !ok)
            return {x.mensagem, x.campo};
    if (!d.NUMCONV.trimmed().isEmpty() && SO_NUMEROS(d.NUMCONV) != d.NUMCONV.trimmed())
        return {u"Campo Convênio Inválido!"_s, u"NUMCONV"_s};
    // DISPENSA.TXT sends this CPF to the court: one that cannot be right is not stored.
    if (CONFERE_DOCUMENTO(d.CPF_RESP) == Digitado::Invalido)
        return {u"Campo CPF Responsável Inválido!\r\rInforme os 11 dígitos de um CPF válido."_s,
                u"CPF_RESP"_s};
    return {};
}

FalhaLinha validaCertidoes(const QVector<CertidaoDispensa> &certidoes)
{
    for (int i = 0; i < certidoes.size(); ++i) {
        const CertidaoDispensa &c = certidoes[i];
        if (c.vazia())
            continue;
        const struct {
            QString valor, campo, rotulo;
        } obrigatorios[] = {{c.CODIF, u"CODIF"_s, u"Cód.Fornec."_s},
                            {c.NCERT, u"NCERT"_s, u"Certidão"_s},
                            {c.TIPO, u"TIPO"_s, u"Tipo"_s}};
        for (const auto &x : obrigatorios)
            if (x.valor.trimmed().isEmpty())
                return {u"Campo %1 Obrigatório na Certidão da linha %2!"_s.arg(x.rotulo).arg(i + 1), i, x.campo};
        const struct {
            QString valor, campo, rotulo;
        } datas[] = {{c.DT_CERT, u"DT_CERT"_s, u"Data Certidão"_s}, {c.DT_VALI, u"DT_VALI"_s, u"Data Validade"_s}};
        for (const auto &x : datas)
            if (CONFERE_DATA(x.valor) == Digitado::Invalido)
                return {u"Campo %1 Inválida na Certidão da linha %2: %3!"_s.arg(x.rotulo).arg(i + 1).arg(x.valor.trimmed()),
                        i, x.campo};
        const QDate emitida = LE_DATA_DIGITADA(c.DT_CERT), validade = LE_DATA_DIGITADA(c.DT_VALI);
        if (emitida.isValid() && validade.isValid() && validade < emitida)
            return {u"Campo Data Validade Inválida na Certidão da linha %1: a certidão vale até %2 mas foi emitida "
                    "em %3!"_s.arg(i + 1)
                        .arg(validade.toString(u"dd/MM/yyyy"_s), emitida.toString(u"dd/MM/yyyy"_s)),
                    i, u"DT_VALI"_s};
    }
    return {};
}

FalhaLinha validaItens(const QVector<ItemDispensa> &itens)
{
    for (int i = 0; i < itens.size(); ++i) {
        const ItemDispensa &it = itens[i];
        if (it.vazio())
            continue;
        const struct {
            QString valor, campo, rotulo;
        } obrigatorios[] = {{it.ITEM, u"ITEM"_s, u"Item"_s},
                            {it.CODIF, u"CODIF"_s, u"Cód.Fornec."_s},
                            {SO_NUMEROS(it.CADPRO), u"CADPRO"_s, u"Cód.Produto"_s}};
        for (const auto &x : obrigatorios)
            if (x.valor.trimmed().isEmpty())
                return {u"Campo %1 Obrigatório no Item/Participante da linha %2!"_s.arg(x.rotulo).arg(i + 1), i, x.campo};
        if (negativo(it.QUANT))
            return {u"Campo Quantidade Inválido no Item/Participante da linha %1: não pode ser negativa!"_s.arg(i + 1),
                    i, u"QUANT"_s};
        if (negativo(it.VALOR_TOTAL))
            return {u"Campo Valor Total(R$) Inválido no Item/Participante da linha %1: não pode ser negativo!"_s.arg(i + 1),
                    i, u"VALOR_TOTAL"_s};
    }
    return {};
}

int gravaDispensa(QSqlDatabase db, const Dispensa &d, const QVector<ItemDispensa> &itens,
                  const QVector<CertidaoDispensa> &certidoes)
{
    TransacaoGravacao transacao(db);
    int codigo = d.CODIGO.toInt();
    const QVariantList valores{
        texto(d.NUMDISP, 20), texto(d.MODALIDADE, kTamanhoModalidade), texto(d.TIPO_FUNDAM, kTamanhoTipoFundamento),
        texto(d.NUM_COMISSAO, 12), data(d.DT_INICIO, u"Data Dispensa"_s), texto(d.OBJETO, 255),
        texto(d.BALSE_LEGAL, kTamanhoBaseLegal), numero(d.VALOR, u"Valor Previsto"_s),
        data(d.DT_PUBL, u"Data Public."_s), texto(d.VEIC_PUBL, 120), inteiro(d.NUMCONV, u"Convênio"_s),
        texto(d.CPF_RESP, 14), texto(d.NOME_RESP, 100), texto(d.CARGO_RESP, 120), texto(d.DESCR_RESP, 120),
        texto(d.CANCELADO, 1), texto(d.MOT_CANC, 255), data(d.DT_PUBL_CANC, u"Data Public."_s),
        data(d.DT_RETIF, u"Dt.Ratif.Ord."_s), inteiro(d.EMPRESA, u"Entidade"_s)};
    const QString colunas = u"NUMDISP, MODALIDADE, TIPO_FUNDAM, NUM_COMISSAO, DT_INICIO, OBJETO, BALSE_LEGAL, VALOR,"
                            " DT_PUBL, VEIC_PUBL, NUMCONV, CPF_RESP, NOME_RESP, CARGO_RESP, DESCR_RESP, CANCELADO,"
                            " MOT_CANC, DT_PUBL_CANC, DT_RETIF, EMPRESA"_s;
    if (d.CODIGO.isEmpty()) {
        QSqlQuery q = executaNaGravacao(db, {u"SELECT COALESCE(MAX(CODIGO),0) AS CODIGO FROM DISPINEX "_s, {}});
        MemTable t;
        t.load(q);
        codigo = (t.rowCount() > 0 ? t.value(0, u"CODIGO"_s).toInt() : 0) + 1;
        QString marcas = u"?"_s;
        for (int i = 0; i < valores.size(); ++i)
            marcas += u", ?"_s;
        executaNaGravacao(db, {u"INSERT INTO DISPINEX (CODIGO, "_s + colunas + u") VALUES ("_s + marcas + u")"_s,
                               QVariantList{codigo} + valores});
    } else {
        QString sets = colunas;
        sets.replace(u","_s, u" = ?,"_s);
        aplicaLinhas(db, u"UPDATE DISPINEX SET "_s + sets + u" = ? WHERE CODIGO = ?"_s,
                     {{valores + QVariantList{codigo}, u"da dispensa %1"_s.arg(codigo)}});
    }
    // The rows shown replace the stored ones, all under the code of the waiver on screen.
    executaNaGravacao(db, {u"DELETE FROM PARTDISP WHERE CODIGO = ?"_s, {codigo}});
    for (const ItemDispensa &it : itens) {
        if (it.vazio())
            continue;
        const QString cadpro = SO_NUMEROS(it.CADPRO).isEmpty() ? QString() : it.CADPRO;
        executaNaGravacao(db, {u"INSERT INTO PARTDISP (CODIGO, ITEM, CODIF, CADPRO, QUANT, VALOR_TOTAL) "
                               "VALUES (?, ?, ?, ?, ?, ?)"_s,
                               {codigo, obrigatorio(inteiro(it.ITEM, u"Item"_s), u"ITEM"_s),
                                obrigatorio(inteiro(it.CODIF, u"Cód.Fornec."_s), u"CODIF"_s),
                                obrigatorio(texto(cadpro, 11), u"CADPRO"_s), numero(it.QUANT, u"Quantidade"_s),
                                numero(it.VALOR_TOTAL, u"Valor Total(R$)"_s)}});
    }
    executaNaGravacao(db, {u"DELETE FROM CERTDISP WHERE CODIGO = ?"_s, {codigo}});
    for (const CertidaoDispensa &c : certidoes) {
        if (c.vazia())
            continue;
        executaNaGravacao(db, {u"INSERT INTO CERTDISP (CODIGO, CODIF, NCERT, TIPO, DT_CERT, DT_VALI, ESPECIF) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
                               {codigo, obrigatorio(inteiro(c.CODIF, u"Cód.Fornec."_s), u"CODIF"_s),
                                obrigatorio(texto(c.NCERT, 20), u"NCERT"_s), obrigatorio(texto(c.TIPO, 30), u"TIPO"_s),
                                data(c.DT_CERT, u"Data Certidão"_s), data(c.DT_VALI, u"Data Validade"_s),
                                texto(c.ESPECIF, 255)}});
    }
    transacao.confirma();
    return codigo;
}

void excluiDispensa(QSqlDatabase db, const QString &codigo)
{
    TransacaoGravacao transacao(db);
    const int c = codigo.toInt();
    executaNaGravacao(db, {u"DELETE FROM PARTDISP WHERE CODIGO = ?"_s, {c}});
    executaNaGravacao(db, {u"DELETE FROM CERTDISP WHERE CODIGO = ?"_s, {c}});
    executaNaGravacao(db, {u"DELETE FROM DISPINEX WHERE CODIGO = ?"_s, {c}});
    transacao.confirma();
}

// ---- look-ups ------------------------------------------------------------------------------------

MemTable pesquisaFornecedores(const Tdm &dm, const QString &texto)
{
    return pesquisa(dm, u"DESFOR"_s, {u"codif"_s, u"INSMF"_s, u"NOME"_s}, u"NOME"_s, texto);
}

MemTable pesquisaProdutos(const Tdm &dm, const QString &texto)
{
    return pesquisa(dm, u"CADEST"_s, {u"cadpro"_s, u"unid1"_s, u"disc1"_s}, u"DISC1"_s, texto);
}

MemTable pesquisaConvenios(const Tdm &dm, const QString &texto)
{
    return pesquisa(dm, u"CADCONV"_s, {u"CONVENIO"_s, u"NUMCONV"_s, u"NOME"_s}, u"CONVENIO"_s, texto);
}

bool convenioExiste(const Tdm &dm, const QString &convenio)
{
    bool numero = false;
    const qint64 c = convenio.trimmed().toLongLong(&numero);
    return numero && dm.abre({u"SELECT * FROM CADCONV WHERE CONVENIO = ?"_s, {c}}).rowCount() > 0;
}
