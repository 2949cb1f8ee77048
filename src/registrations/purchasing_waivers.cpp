// Purchasing waivers: the list of homologated DIS1/INE9 biddings, its filter and order, and the
// save of their legal basis.
#include "registrations/purchasing_waivers.h"

#include "app/database.h"
#include "relationships/save_transaction.h"

#include <algorithm>

using namespace Qt::StringLiterals;

QString LicitacaoDispensa::MES() const
{
    return DATAE.isValid() ? DATAE.date().toString(u"dd/MM/yyyy"_s).mid(3, 2) : QString();
}

bool passaFiltro(const LicitacaoDispensa &l, const FiltroLicitacao &f)
{
    if (QString(f.numero).remove(u'_').trimmed() != u"/" && !f.numero.trimmed().isEmpty()
        && !l.PROCLIC.startsWith(f.numero))
        return false;
    if (!f.modalidade.isEmpty() && l.MODALIDADE != f.modalidade)
        return false;
    if (!f.mes.isEmpty() && l.MES() != f.mes)
        return false;
    if (!f.numpro.trimmed().isEmpty() && l.NUMPRO != f.numpro.trimmed())
        return false;
    return true;
}

void LicitacoesDispensa::abre(const Tdm &dm)
{
    const MemTable t = dm.abre(
        {u"SELECT A.proclic, A.numlic, A.numpro, A.ano AS ANOLIC, A.DISCR, A.INCISO_TCE,\r\n"
         "CASE A.MODLIC\r\n"
         "  WHEN 'PP01' THEN 'PREGÃO PRESENCIAL'\r\n  WHEN 'PE01' THEN 'PREGÃO ELETRÔNICO'\r\n"
         "  WHEN 'CON4' THEN 'MAT / SERV - CONCORRENCIA'\r\n  WHEN 'DI01' THEN 'DISPENSA'\r\n"
         "  WHEN 'DIS1' THEN 'DISPENSA'\r\n  WHEN 'CCO2' THEN 'MAT / SERV - CONVITE'\r\n"
         "  WHEN 'TOM3' THEN 'MAT / SERV - TOMADA'\r\n  WHEN 'DI02' THEN 'OBRA DISPENSA'\r\n"
         "  WHEN 'CCO5' THEN 'OBRA CONVITE'\r\n  WHEN 'TOM6' THEN 'OBRA TOMADA'\r\n"
         "  WHEN 'CON7' THEN 'OBRA CONCORRENCIA'\r\n  WHEN 'IN01' THEN 'INEXIGIBILIDADE'\r\n"
         "  WHEN 'INE9' THEN 'INEXIGIBILIDADE'\r\n  WHEN 'LEIL' THEN 'LEILÃO'\r\n"
         "END AS MODALIDADE,\r\n"
         "A.DATAE, A.EMPRESA,\r\n"
         "CASE WHEN A.COMP = 3 THEN 'Homologada' else 'Em Andamento' END AS \"COMP\"\r\n"
         "FROM CADLIC A\r\n"
         "WHERE\r\n"
         "COMP = '3'\r\n"
         "AND A.MODLIC IN ('DIS1','INE9')\r\n"
         "AND EXTRACT(YEAR FROM A.datae) <= (SELECT MEXER FROM CADCLI)"_s,
         {}});
    m_linhas.clear();
    for (int i = 0; i < t.rowCount(); ++i) {
        LicitacaoDispensa l;
        l.PROCLIC = t.str(i, u"PROCLIC"_s);
        l.NUMLIC = t.str(i, u"NUMLIC"_s);
        l.DATAE = t.value(i, u"DATAE"_s).toDateTime();
        l.NUMPRO = t.str(i, u"NUMPRO"_s);
        l.ANOLIC = t.str(i, u"ANOLIC"_s);
        l.MODALIDADE = t.str(i, u"MODALIDADE"_s).trimmed();
        l.COMP = t.str(i, u"COMP"_s).trimmed();
        l.EMPRESA = t.str(i, u"EMPRESA"_s);
        l.DISCR = t.str(i, u"DISCR"_s);
        l.INCISO_TCE = l.gravado = t.str(i, u"INCISO_TCE"_s);
        m_linhas.append(l);
    }
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [](const LicitacaoDispensa &a, const LicitacaoDispensa &b) {
        if (a.MODALIDADE != b.MODALIDADE)
            return a.MODALIDADE < b.MODALIDADE;
        if (a.NUMPRO.toLongLong() != b.NUMPRO.toLongLong())
            return a.NUMPRO.toLongLong() < b.NUMPRO.toLongLong();
        return a.ANOLIC < b.ANOLIC;
    });
}

int LicitacoesDispensa::localiza(const QString &numlic) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].NUMLIC == numlic)
            return i;
    return -1;
}

void LicitacoesDispensa::ordena(const QString &coluna)
{
    auto chave = [&coluna](const LicitacaoDispensa &l) -> QVariant {
        if (coluna == u"NUMLIC")
            return l.NUMLIC.toLongLong();
        if (coluna == u"NUMPRO")
            return l.NUMPRO.toLongLong();
        if (coluna == u"EMPRESA")
            return l.EMPRESA.toLongLong();
        if (coluna == u"DATAE")
            return l.DATAE;
        if (coluna == u"PROCLIC")
            return l.PROCLIC;
        if (coluna == u"ANOLIC")
            return l.ANOLIC;
        if (coluna == u"MODALIDADE")
            return l.MODALIDADE;
        return l.INCISO_TCE;
    };
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [&](const LicitacaoDispensa &a, const LicitacaoDispensa &b) {
        return QVariant::compare(chave(a), chave(b)) == QPartialOrdering::Less;
    });
}

void LicitacoesDispensa::gravaInciso(QSqlDatabase db, int i, const QString &inciso)
{
    LicitacaoDispensa &l = m_linhas[i];
    l.INCISO_TCE = inciso.left(70);
    TransacaoGravacao transacao(db);
    aplicaLinhas(db, u"UPDATE CADLIC SET INCISO_TCE = ?, DATAE = ? WHERE NUMLIC = ?"_s,
                 {{{textoOuNulo(l.INCISO_TCE),
                    l.DATAE.isValid() ? QVariant(l.DATAE) : QVariant(QMetaType::fromType<QDateTime>()),
                    l.NUMLIC.toInt()},
                   u"da licitação %1"_s.arg(l.PROCLIC)}});
    transacao.confirma();
    l.gravado = l.INCISO_TCE;
}
