#include "relationships/funding_sources.h"

#include "app/database.h"
#include "common/funcoes.h"
#include "relationships/court_table.h"
#include "relationships/save_transaction.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

void RelacaoFontes::abre(const Tdm &dm)
{
    const MemTable t = dm.abre({u"select * from FONCODIGO"_s, {}});
    m_linhas.clear();
    for (int i = 0; i < t.rowCount(); ++i) {
        LinhaFonte l;
        l.FONCODIGO = t.str(i, u"FONCODIGO"_s);
        l.FONCODIGODESC = t.str(i, u"FONCODIGODESC"_s);
        l.TIPO = t.str(i, u"TIPO"_s);
        l.FONCODIGOTCE = l.gravado = t.str(i, u"FONCODIGOTCE"_s);
        m_linhas.append(l);
    }
}

int RelacaoFontes::localiza(const QString &foncodigo) const
{
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].FONCODIGO == foncodigo)
            return i;
    return -1;
}

void RelacaoFontes::defineCodigoTce(int i, const QString &codigo)
{
    m_linhas[i].FONCODIGOTCE = codigo.left(kTamanhoCodigoTce);
}

bool RelacaoFontes::pendente() const
{
    for (const LinhaFonte &l : m_linhas)
        if (l.alterada())
            return true;
    return false;
}

bool RelacaoFontes::salva(QSqlDatabase db)
{
    // Keyed by the source and by the code read, so a code changed meanwhile by another workstation
    // is not overwritten blindly.
    QVector<AlteracaoLinha> alteracoes;
    QVector<int> posicoes;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (const LinhaFonte &l = m_linhas[i]; l.alterada()) {
            alteracoes.append({{textoOuNulo(l.FONCODIGOTCE), l.FONCODIGO, textoOuNulo(l.gravado)},
                               u"da fonte de recurso \"%1\""_s.arg(l.FONCODIGO)});
            posicoes << i;
        }
    if (alteracoes.isEmpty())
        return false;
    try {
        gravaLinhas(db,
                    u"UPDATE FONCODIGO SET FONCODIGOTCE = ? WHERE FONCODIGO = ? "
                    "AND FONCODIGOTCE IS NOT DISTINCT FROM ?"_s,
                    alteracoes);
    } catch (const LinhasAlteradasError &e) {
        releLinhasAlteradas(
            db, e, m_linhas, posicoes, alteracoes,
            [](const LinhaFonte &l) {
                return Sql{u"SELECT FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGO = ?"_s, {l.FONCODIGO}};
            },
            [](LinhaFonte &l, const MemTable &t) { l.FONCODIGOTCE = l.gravado = t.str(0, u"FONCODIGOTCE"_s); });
    }
    for (LinhaFonte &l : m_linhas)
        l.gravado = l.FONCODIGOTCE;
    return true;
}

int RelacaoFontes::codigoDesconhecido(const TabelaTribunal &tabela) const
{
    if (!tabela.carregada())
        return -1;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (m_linhas[i].alterada() && !m_linhas[i].FONCODIGOTCE.isEmpty()
            && !fonteTceConhecida(tabela, m_linhas[i].FONCODIGOTCE))
            return i;
    return -1;
}

bool fonteTceConhecida(const TabelaTribunal &tabela, const QString &codigo)
{
    const QString digitos = SO_NUMEROS(codigo);
    return !digitos.isEmpty() && tabela.localiza(digitos) >= 0;
}

QString tituloFonteTce(const TabelaTribunal &tabela, const QString &codigo)
{
    const int i = tabela.localiza(SO_NUMEROS(codigo));
    return i < 0 ? QString() : QString(17, u' ') + tabela.descricao(i);
}
