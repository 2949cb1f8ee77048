#include "relationships/allocation_dates.h"

#include "app/database.h"
#include "relationships/save_transaction.h"

using namespace Qt::StringLiterals;

void DatasDotacao::abre(const Tdm &dm)
{
    const MemTable t = dm.abre(
        {u"SELECT\r\n A.FICHA, A.DT_INSERIR, A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV, A.FONCODIGO,\r\n A.FUNCAO, "
         "A.SUBFUNCAO, A.PROGRAMA, (A.PODER||A.ORGAO) AS ORGAO\r\nFROM DESDIS A\r\n WHERE A.EXTRA = 'N'\r\nGROUP BY\r\n "
         "A.FICHA, A.DT_INSERIR, A.EMPRESA, A.CATEC, A.CODLO, A.PROJATIV,\r\n A.FONCODIGO, A.FUNCAO, A.SUBFUNCAO, "
         "A.PROGRAMA, A.PODER, A.ORGAO"_s,
         {}});
    m_linhas.clear();
    for (int i = 0; i < t.rowCount(); ++i) {
        LinhaDotacao l;
        l.FICHA = t.value(i, u"FICHA"_s).toInt();
        l.DT_INSERIR = l.gravada = t.date(i, u"DT_INSERIR"_s);
        l.EMPRESA = t.value(i, u"EMPRESA"_s).toInt();
        l.CATEC = t.str(i, u"CATEC"_s);
        l.CODLO = t.str(i, u"CODLO"_s);
        l.PROJATIV = t.str(i, u"PROJATIV"_s);
        l.FONCODIGO = t.str(i, u"FONCODIGO"_s);
        l.FUNCAO = t.str(i, u"FUNCAO"_s);
        l.SUBFUNCAO = t.str(i, u"SUBFUNCAO"_s);
        l.PROGRAMA = t.str(i, u"PROGRAMA"_s);
        l.ORGAO = t.str(i, u"ORGAO"_s);
        m_linhas.append(l);
    }
}

int DatasDotacao::localiza(int ficha) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].FICHA == ficha)
            return i;
    return -1;
}

void DatasDotacao::defineData(int i, const QDate &data)
{
    m_linhas[i].DT_INSERIR = data.isValid() ? data : QDate();
}

bool DatasDotacao::alteraTodas(const QDate &data)
{
    if (!data.isValid())
        return false;
    for (LinhaDotacao &l : m_linhas)
        l.DT_INSERIR = data;
    return true;
}

void DatasDotacao::descarta()
{
    for (LinhaDotacao &l : m_linhas)
        l.DT_INSERIR = l.gravada;
}

bool DatasDotacao::pendente() const
{
    for (const LinhaDotacao &l : m_linhas)
        if (l.alterada())
            return true;
    return false;
}

bool DatasDotacao::salva(QSqlDatabase db)
{
    QVector<AlteracaoLinha> alteracoes;
    for (const LinhaDotacao &l : m_linhas)
        if (l.alterada())
            alteracoes.append({{l.DT_INSERIR.isValid() ? QVariant(l.DT_INSERIR) : QVariant(QMetaType::fromType<QDate>()),
                                l.FICHA},
                               u"da ficha de despesa %1"_s.arg(l.FICHA)});
    if (alteracoes.isEmpty())
        return false;
    gravaLinhas(db, u"UPDATE DESDIS SET DT_INSERIR = ? WHERE FICHA = ?"_s, alteracoes);
    for (LinhaDotacao &l : m_linhas)
        l.gravada = l.DT_INSERIR;
    return true;
}
