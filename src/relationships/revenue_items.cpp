#include "relationships/revenue_items.h"

#include "app/database.h"
#include "common/busca_texto.h"
#include "common/funcoes.h"
#include "relationships/save_transaction.h"

using namespace Qt::StringLiterals;

QStringList RelacaoReceitas::entidades(const Tdm &dm)
{
    const MemTable t = dm.abre(
        {u"SELECT (CAST(TABEMPRESA.EMPRESA AS VARCHAR(2))||CAST(' - ' AS VARCHAR(5))||CAST(TABEMPRESA.NOME AS "
         "VARCHAR(80)))  ENTIDADE FROM TABEMPRESA ORDER BY NOME"_s,
         {}});
    QStringList itens{u"<CONSOLIDADO>"_s};
    for (int i = 0; i < t.rowCount(); ++i)
        itens << t.str(i, u"ENTIDADE"_s);
    return itens;
}

int RelacaoReceitas::empresaDoItem(const QString &item)
{
    if (item == u"<CONSOLIDADO>"_s)
        return 0;
    const int codigo = item.section(u" - "_s, 0, 0).trimmed().toInt();
    return codigo > 0 ? codigo : 0;
}

void RelacaoReceitas::abre(const Tdm &dm, int empresa)
{
    QString sql = u"SELECT RECDIS.COD_TCE, RECDIS.FICHA,RECDIS.CODRE,RECTAB.NOMRE, RECDIS.BALCO, RECDIS.EXP_TCE "
                  "FROM RECDIS INNER JOIN RECTAB ON RECTAB.CODRE=RECDIS.CODRE WHERE RECDIS.EXTRA='N' "_s;
    QVariantList params;
    if (empresa > 0) {
        sql += u" AND RECDIS.EMPRESA = ? "_s;
        params << empresa;
    }
    sql += u" ORDER BY RECDIS.FICHA"_s;
    const MemTable t = dm.abre({sql, params});
    m_linhas.clear();
    for (int i = 0; i < t.rowCount(); ++i) {
        LinhaReceita l;
        l.COD_TCE = l.codTceGravado = t.str(i, u"COD_TCE"_s);
        l.FICHA = t.value(i, u"FICHA"_s).toInt();
        l.CODRE = t.str(i, u"CODRE"_s);
        l.NOMRE = t.str(i, u"NOMRE"_s);
        l.BALCO = t.str(i, u"BALCO"_s);
        l.EXP_TCE = l.expTceGravado = t.str(i, u"EXP_TCE"_s);
        m_linhas.append(l);
    }
}

int RelacaoReceitas::localiza(int ficha) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].FICHA == ficha)
            return i;
    return -1;
}

void RelacaoReceitas::defineCodTce(int i, const QString &codigo)
{
    m_linhas[i].COD_TCE = codigo.left(kTamanhoCodTce);
}

void RelacaoReceitas::defineExpTce(int i, const QString &valor)
{
    m_linhas[i].EXP_TCE = valor.left(1);
}

void RelacaoReceitas::marcaTodos(bool exporta)
{
    for (LinhaReceita &l : m_linhas)
        l.EXP_TCE = exporta ? u"S"_s : u"N"_s;
}

bool RelacaoReceitas::pendente() const
{
    for (const LinhaReceita &l : m_linhas)
        if (l.alterada())
            return true;
    return false;
}

bool RelacaoReceitas::salva(QSqlDatabase db)
{
    QVector<AlteracaoLinha> alteracoes;
    for (const LinhaReceita &l : m_linhas)
        if (l.alterada())
            alteracoes.append({{textoOuNulo(l.COD_TCE), textoOuNulo(l.EXP_TCE), l.FICHA},
                               u"da ficha de receita %1"_s.arg(l.FICHA)});
    if (alteracoes.isEmpty())
        return false;
    gravaLinhas(db, u"UPDATE RECDIS SET COD_TCE = ?, EXP_TCE = ? WHERE FICHA = ?"_s, alteracoes);
    for (LinhaReceita &l : m_linhas) {
        l.codTceGravado = l.COD_TCE;
        l.expTceGravado = l.EXP_TCE;
    }
    return true;
}

int RelacaoReceitas::codigoDesconhecido(const TabelaTribunal &tabela) const
{
    if (!tabela.carregada())
        return -1;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].COD_TCE != m_linhas[i].codTceGravado && !m_linhas[i].COD_TCE.isEmpty()
            && !itemTceConhecido(tabela, m_linhas[i].COD_TCE))
            return i;
    return -1;
}

bool itemTceConhecido(const TabelaTribunal &tabela, const QString &codigo)
{
    const QString digitos = SO_NUMEROS(codigo);
    return !digitos.isEmpty() && tabela.localiza(digitos) >= 0;
}

QString tituloItemTce(const TabelaTribunal &tabela, const QString &codigo)
{
    const int i = tabela.localiza(codigo);
    return i < 0 ? QString() : QString(17, u' ') + codigo + u"  "_s + tabela.descricao(i);
}

QString ConsultaItens::arquivoDoTag(int tag)
{
    return tag == 1 ? u"ESP_RECEITA_RJ_2013.XML"_s : u"ESP_DESPESA_RJ_2013.XML"_s;
}

bool ConsultaItens::carrega(int tag, const QString &ano)
{
    m_ano = ano;
    const bool ok = m_tabela.carrega(arquivoDoTag(tag));
    pesquisa(QString());
    return ok;
}

void ConsultaItens::pesquisa(const QString &texto)
{
    m_listadas.clear();
    // Only the exercise's rows: a description found in another year's rows would offer a code
    // the court does not take this year.
    for (const int i : m_tabela.linhasDoAno(m_ano))
        if (texto.isEmpty() || m_tabela.codigo(i).contains(texto) || CONTEM_BUSCA(m_tabela.descricao(i), texto))
            m_listadas.append(i);
}
