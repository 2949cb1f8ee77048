// Responsible persons: the lists of the window, its checks, the one-transaction saves and the
// all-or-nothing conversions of the older stores.
#include "registrations/responsible_persons.h"

#include "app/database.h"
#include "common/busca_texto.h"
#include "common/funcoes.h"
#include "common/ini_file.h"
#include "common/sigfis_error.h"
#include "relationships/save_transaction.h"

#include <QFile>
#include <QHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

QVariant dataOuNula(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
}

// A text cut to its column, NULL when empty.
QVariant coluna(const QString &s, int tamanho)
{
    return textoOuNulo(s.trimmed().left(tamanho));
}

const QString kInsercao =
    u"INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, MATRICULA, CARGO, RG, ORGAO_EXP, CPF, ENDERECO, NUMERO,"
    " COMPLEMENTO, BAIRRO, MUNICIPIO, ESTADO, CEP, DDDFONE, FONE, FILIACAO, DATA_INICIO, DATA_FIM, EMAIL, CRC,"
    " UF_CRC, TIPO_RELAT, TIPO_RESP) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;

// The values of kInsercao for a person known only by the register window's columns.
QVariantList valoresBasicos(int empresa, int codigo, const Responsavel &r)
{
    QVariantList v{empresa, codigo, coluna(r.NOME, 60), coluna(r.MATRICULA, 30), coluna(r.CARGO, 50)};
    for (int i = 0; i < 18; ++i)  // RG to UF_CRC
        v << QVariant(QMetaType::fromType<QString>());
    v[18] = QVariant(QMetaType::fromType<QDate>());
    v[19] = QVariant(QMetaType::fromType<QDate>());
    v << coluna(r.TIPO_RELAT, 30) << coluna(r.TIPO_RESP, 30);
    return v;
}

} // namespace

QStringList tiposAssinatura()
{
    return {u"ELABORADO"_s, u"CONFERIDO"_s, u"VISTO"_s};
}

QStringList tiposResponsabilidade(const QString &tipoAssinatura)
{
    if (tipoAssinatura == u"ELABORADO")
        return {u"CONTADOR"_s, u"RESPONSÁVEL PELOS BENS"_s, u"RESP. PELOS BENS ALMOXARIFADO"_s};
    if (tipoAssinatura == u"CONFERIDO")
        return {u"SECRETÁRIO DE FINANÇAS"_s, u"RESPONSÁVEL PELOS CHEQUES"_s, u"COORDENADOR GERAL PATRIMÔNIO"_s,
                u"COORD. GERAL ALMOXARIFADO"_s};
    if (tipoAssinatura == u"VISTO")
        return {u"PREFEITO MUNICIPAL"_s, u"SECRETÁRIO DE ADMINISTRAÇÃO"_s};
    return {};
}

QString anexosDoResponsavel(const QString &tipoResponsabilidade)
{
    static const QHash<QString, QString> anexos = {
        {u"CONTADOR"_s, u"2,5,6 e IX"_s},
        {u"RESPONSÁVEL PELOS BENS"_s, u"11,12 e 17"_s},
        {u"COORDENADOR GERAL PATRIMÔNIO"_s, u"11,12 e 17"_s},
        {u"RESP. PELOS BENS ALMOXARIFADO"_s, u"20 e 21"_s},
        {u"COORD. GERAL ALMOXARIFADO"_s, u"20 e 21"_s},
        {u"SECRETÁRIO DE FINANÇAS"_s, u"2,5 e IX"_s},
        {u"PREFEITO MUNICIPAL"_s, u"2,5 e IX"_s},
        {u"SECRETÁRIO DE ADMINISTRAÇÃO"_s, u"11,12,17,20 e 21"_s},
    };
    if (tipoResponsabilidade == u"RESPONSÁVEL PELOS CHEQUES")
        return u"Aplica-se ao Anexo 6"_s;
    const QString a = anexos.value(tipoResponsabilidade);
    return a.isEmpty() ? QString() : u"Aplica-se aos Anexos "_s + a;
}

FalhaResponsavel validaResponsavel(const Responsavel &r)
{
    if (TEXTO_VAZIO(r.EMPRESA))
        return {u"Código da Empresa do Responsável precisa ser Informado!"_s, u"EMPRESA"_s};
    if (TEXTO_VAZIO(r.NOME))
        return {u"O Nome do Responsável precisa ser Informado!"_s, u"NOME"_s};
    if (TEXTO_VAZIO(r.TIPO_RELAT))
        return {u"O Tipo de Assinatura precisa ser informado!"_s, u"TIPO_RELAT"_s};
    if (TEXTO_VAZIO(r.CARGO))
        return {u"O Cargo precisa ser informado!"_s, u"CARGO"_s};
    return {};
}

int proximoCodigoResponsavel(const Tdm &dm)
{
    // The highest code, not the code of whichever row an unordered read happens to end on.
    const MemTable t = dm.abre({u"SELECT COALESCE(MAX(CODIGO), 0) AS CODIGO FROM RESPONSAVEIS"_s, {}});
    return (t.rowCount() > 0 ? t.value(0, u"CODIGO"_s).toInt() : 0) + 1;
}

MemTable listaResponsaveis(const Tdm &dm, const QString &pesquisa)
{
    // The search is made on the rows read, so "conceicao" finds "Conceição" whatever the
    // database's character set.
    MemTable t = dm.abre({u"SELECT  * FROM RESPONSAVEIS R ORDER BY R.EMPRESA, R.CODIGO"_s, {}});
    if (!pesquisa.isEmpty())
        t.mantemLinhas([&](int r) {
            return t.str(r, u"CODIGO"_s).contains(pesquisa) || CONTEM_BUSCA(t.str(r, u"NOME"_s), pesquisa);
        });
    return t;
}

bool leResponsavel(const Tdm &dm, const QString &empresa, const QString &codigo, Responsavel &r)
{
    const MemTable t = dm.abre({u"SELECT * FROM RESPONSAVEIS RS\r\nWHERE \r\nEMPRESA = ?\r\nAND CODIGO = ?"_s,
                                {empresa.toInt(), codigo.toInt()}});
    if (t.rowCount() == 0)
        return false;
    r.EMPRESA = t.str(0, u"EMPRESA"_s);
    r.CODIGO = t.str(0, u"CODIGO"_s);
    r.NOME = t.str(0, u"NOME"_s);
    r.MATRICULA = t.str(0, u"MATRICULA"_s);
    r.TIPO_RELAT = t.str(0, u"TIPO_RELAT"_s);
    r.TIPO_RESP = t.str(0, u"TIPO_RESP"_s);
    r.CARGO = t.str(0, u"CARGO"_s);
    return true;
}

QString nomeDaEmpresa(const Tdm &dm, const QString &empresa, bool *achou)
{
    bool numero = false;
    const int codigo = empresa.trimmed().toInt(&numero);
    MemTable t;
    if (numero)
        t = dm.abre({u"select empresa,nome from TABEMPRESA where empresa = ? "_s, {codigo}});
    if (achou)
        *achou = t.rowCount() > 0;
    return t.rowCount() > 0 ? t.str(0, u"NOME"_s) : QString();
}

int gravaResponsavel(QSqlDatabase db, const Responsavel &r, const QString &empresaGravada)
{
    TransacaoGravacao transacao(db);
    int codigo = r.CODIGO.toInt();
    if (empresaGravada.isEmpty()) {
        QSqlQuery q =
            executaNaGravacao(db, {u"SELECT COALESCE(MAX(CODIGO), 0) AS CODIGO FROM RESPONSAVEIS"_s, {}});
        codigo = (q.next() ? q.value(0).toInt() : 0) + 1;
        executaNaGravacao(db, {kInsercao, valoresBasicos(r.EMPRESA.toInt(), codigo, r)});
    } else {
        aplicaLinhas(db,
                     u"UPDATE RESPONSAVEIS SET EMPRESA = ?, NOME = ?, MATRICULA = ?, TIPO_RELAT = ?, TIPO_RESP = ?,"
                     " CARGO = ? WHERE EMPRESA = ? AND CODIGO = ?"_s,
                     {{{r.EMPRESA.toInt(), coluna(r.NOME, 60), coluna(r.MATRICULA, 30), coluna(r.TIPO_RELAT, 30),
                        coluna(r.TIPO_RESP, 30), coluna(r.CARGO, 50), empresaGravada.toInt(), r.CODIGO.toInt()},
                       u"do responsável %1"_s.arg(r.CODIGO)}});
    }
    transacao.confirma();
    return codigo;
}

void excluiResponsavel(QSqlDatabase db, const QString &empresa, const QString &codigo)
{
    TransacaoGravacao transacao(db);
    aplicaLinhas(db, u"DELETE FROM RESPONSAVEIS WHERE EMPRESA = ? AND CODIGO = ?"_s,
                 {{{empresa.toInt(), codigo.toInt()}, u"do responsável %1"_s.arg(codigo)}});
    transacao.confirma();
}

// ---- conversions ---------------------------------------------------------------------------------

ResultadoConversao converteResponsaveisDeEmpresas(const Tdm &dm)
{
    // Suffix of the person's columns, of the position and mandate columns, and the role written.
    struct Papel {
        QString sufixo, sufixoLongo, tipo;
    };
    const Papel papeis[] = {
        {u"_CONT"_s, u"_CONTADOR"_s, u"CONTADOR"_s},     {u"_TESOU"_s, u"_TESOUREIRO"_s, u"TESOUREIRO"_s},
        {u"_ORDENA"_s, u"_ORDENADOR"_s, u"ORDENADOR"_s}, {u"_FINAN"_s, u"_FINANCAS"_s, u"FINANÇAS"_s},
        {u"_AUTORID"_s, u"_AUTORIDADE"_s, u"AUTORIDADE"_s}, {u"_GESTOR"_s, u"_GESTOR"_s, u"AUTORIDADE"_s},
    };
    ResultadoConversao res;
    try {
        if (dm.abre({u"Select * From Responsaveis  "_s, {}}).rowCount() > 0)
            return res;
        const MemTable e = dm.abre({u"Select * From TabEmpresa ORDER BY EMPRESA"_s, {}});
        QSqlDatabase db = dm.Conexao();
        TransacaoGravacao transacao(db);
        int codigo = proximoCodigoResponsavel(dm);
        for (int i = 0; i < e.rowCount(); ++i) {
            for (const Papel &p : papeis) {
                auto c = [&](const QString &nome) { return e.str(i, nome + p.sufixo); };
                if (TEXTO_VAZIO(c(u"NOME"_s)))
                    continue;
                const QString fone = SO_NUMEROS(c(u"FONE"_s));
                const bool contador = p.sufixo == u"_CONT";
                const QVariantList v{
                    e.value(i, u"EMPRESA"_s).toInt(), codigo, coluna(c(u"NOME"_s), 60), textoOuNulo(QString()),
                    coluna(e.str(i, u"CARGO"_s + p.sufixoLongo), 50), coluna(c(u"RG"_s), 14),
                    coluna(c(u"RG_EMISSOR"_s), 10), coluna(c(u"CPF"_s), 14), coluna(c(u"END"_s), 50),
                    coluna(DIREITA(SO_NUMEROS(c(u"END"_s)), 4), 4), textoOuNulo(QString()), coluna(c(u"BAIRRO"_s), 30),
                    coluna(c(u"CIDADE"_s), 60), coluna(c(u"UF"_s), 2), coluna(c(u"CEP"_s), 8), coluna(fone.left(2), 2),
                    coluna(fone.mid(2, 10), 8), coluna(c(u"FILIACAO"_s), 40),
                    dataOuNula(e.date(i, u"INIMANDATO"_s + p.sufixoLongo)),
                    dataOuNula(e.date(i, u"FIMMANDATO"_s + p.sufixoLongo)), coluna(c(u"EMAIL"_s), 50),
                    coluna(contador ? e.str(i, u"CRC_CONT"_s) : QString(), 20),
                    coluna(contador ? e.str(i, u"UF_CRC_CONT"_s) : QString(), 2), p.tipo,
                    textoOuNulo(QString())};
                executaNaGravacao(db, {kInsercao, v});
                ++codigo;
                ++res.linhas;
            }
        }
        transacao.confirma();
    } catch (const SigfisError &e) {
        return {0, e.message()};
    }
    return res;
}

ResultadoConversao converteResponsaveisDoIni(const Tdm &dm, const QString &arquivoIni)
{
    struct Pessoa {
        QString nome, cargo, matricula, tipoRelat, tipoResp;
    };
    const Pessoa chaves[] = {
        {u"CONT_RESP"_s, u"CONT_CARGO"_s, u"CONT_MATRI"_s, u"ELABORADO"_s, u"CONTADOR"_s},
        {u"TESO_NOMECONF"_s, u"TESO_CARGOCONF"_s, u"TESO_MATRICONF"_s, u"CONFERIDO"_s, u"TESOUREIRO"_s},
        {u"ALMOX_RESP"_s, u"ALMOX_CARGO"_s, u"ALMOX_MATRI"_s, u"ELABORADO"_s, u"RESP. PELOS BENS ALMOXARIFADO"_s},
        {u"ALMOX_NOMECONF"_s, u"ALMOX_CARGOCONF"_s, u"ALMOX_MATRICONF"_s, u"CONFERIDO"_s, u"COORD. GERAL ALMOXARIFADO"_s},
        {u"ALMOX_NOMEVISTO"_s, u"ALMOX_CARGOVISTO"_s, u"ALMOX_MATRIVISTO"_s, u"VISTO"_s, u"SECRETÁRIO DE ADMINISTRAÇÃO"_s},
        {u"ELABORADOR"_s, u"ELE_MAT"_s, QString(), u"ELABORADO"_s, u"RESPONSÁVEL PELOS BENS"_s},
        {u"CONFERIDOR"_s, u"CON_MAT"_s, QString(), u"CONFERIDO"_s, u"COORDENADOR GERAL PATRIMÔNIO"_s},
    };
    const QString secao = u"DOVOR"_s;
    IniFile ini(arquivoIni);
    if (!ini.hasSection(secao))
        return {};
    // Only the person keys leave the section: it also holds the settings of other windows (the
    // text editor of the generated files), which must survive the conversion.
    QStringList presentes;
    bool algumNome = false;
    for (const Pessoa &p : chaves) {
        for (const QString &k : {p.nome, p.cargo, p.matricula})
            if (!k.isEmpty() && ini.hasKey(secao, k))
                presentes << k;
        algumNome = algumNome || !TEXTO_VAZIO(ini.read(secao, p.nome));
    }
    if (presentes.isEmpty())
        return {};

    ResultadoConversao res;
    QFile original(arquivoIni);
    const QByteArray conteudo = original.open(QIODevice::ReadOnly) ? original.readAll() : QByteArray();
    original.close();
    bool iniGravado = false;
    try {
        QSqlDatabase db = dm.Conexao();
        TransacaoGravacao transacao(db);
        if (algumNome) {
            const MemTable cli = dm.abre({u"select * from cadcli  "_s, {}});
            const QVariant empresa = cli.rowCount() > 0 ? cli.value(0, u"EMPRESA"_s) : QVariant();
            int codigo = proximoCodigoResponsavel(dm);
            for (const Pessoa &p : chaves) {
                Responsavel r;
                r.NOME = ini.read(secao, p.nome);
                if (TEXTO_VAZIO(r.NOME))
                    continue;
                r.CARGO = ini.read(secao, p.cargo);
                r.MATRICULA = p.matricula.isEmpty() ? QString() : ini.read(secao, p.matricula);
                r.TIPO_RELAT = p.tipoRelat;
                r.TIPO_RESP = p.tipoResp;
                QVariantList v = valoresBasicos(0, codigo, r);
                v[0] = empresa;
                executaNaGravacao(db, {kInsercao, v});
                ++codigo;
                ++res.linhas;
            }
        }
        // A key written twice would otherwise survive and be converted again at the next opening.
        for (const QString &k : presentes)
            while (ini.hasKey(secao, k))
                ini.eraseKey(secao, k);
        if (!ini.save())
            throw SigfisError(u"Não foi possível gravar o arquivo "_s + arquivoIni);
        iniGravado = true;
        transacao.confirma();
    } catch (const SigfisError &e) {
        // The rows were rolled back: the persons go back to the INI file too.
        if (iniGravado) {
            QFile f(arquivoIni);
            if (f.open(QIODevice::WriteOnly))
                f.write(conteudo);
        }
        return {0, e.message()};
    }
    return res;
}
