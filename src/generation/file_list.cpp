/*
 * Maps each output file name to its description, keeps the fixed list of files the user may tick
 * with a ticked and an enabled flag per item, and turns a state code into its legend. The
 * constructor runs marcarDesmarcarTodos, which disables items ending in "(VETADO)" or "(FOLHA
 * PAGTO)". No method here enables them again: marca ignores them and escolheSomente reports them
 * as unknown. Items are matched without regard to case, but the suffix is part of the item text,
 * so "CARGO.TXT" alone never matches "CARGO.TXT (FOLHA PAGTO)".
 */
#include "generation/file_list.h"

#include <QHash>

using namespace Qt::StringLiterals;

QString DESCRICAO_ARQUIVO(const QString &arquivo)
{
    // A function-local static, so it is built on the first call only. Keys are upper-case file
    // names, and the leading numbers belong to the description text.
    static const QHash<QString, QString> d = {
        {u"CARGO.TXT"_s, u"01. Cadastro/Cargos  (Folha Pagto)"_s},
        {u"CONTACONT.TXT"_s, u"02. Cadastro/Plano de Contas"_s},
        {u"PROGRAMAPPA.TXT"_s, u"01. PPA/Programa"_s},
        {u"INDPROG.TXT"_s, u"02. PPA/Programa/Indicadores"_s},
        {u"ORGAO.TXT"_s, u"01. Orçamento/Órgão"_s},
        {u"UNIDORCA.TXT"_s, u"02. Orçamento/Unidade Orçamentária"_s},
        {u"PROGRAMA.TXT"_s, u"03. Orçamento/Programa"_s},
        {u"PROJATV.TXT"_s, u"04. Orçamento/Projeto-Atividade"_s},
        {u"ESPREC.TXT"_s, u"05. Orçamento/Itens de Receita"_s},
        {u"ESPDESP.TXT"_s, u"06. Orçamento/Itens de Despesa"_s},
        {u"FONTE.TXT"_s, u"07. Orçamento/Fonte Recurso"_s},
        {u"PREVREC.TXT"_s, u"08. Orçamento/Previsão Receita"_s},
        {u"DOTACAO.TXT"_s, u"09. Orçamento/Dotação Orçamentária"_s},
        {u"LICITACA.TXT"_s, u"01. Informes/Licitações"_s},
        {u"CONVLICT.TXT"_s, u"02. Informes/Licitações/Convidados"_s},
        {u"PUBLIC.TXT"_s, u"03. Informes/Licitações/Publicações"_s},
        {u"ITEMLIC.TXT"_s, u"04. Informes/Licitações/Itens"_s},
        {u"PARTLIC.TXT"_s, u"05. Informes/Licitações/Participantes"_s},
        {u"CPARTLIC.TXT"_s, u"06. Informes/Licitações/Participantes/Certidões"_s},
        {u"COTACAO.TXT"_s, u"07. Informes/Licitações/Cotações"_s},
        {u"DISPENSA.TXT"_s, u"08. Informes/Dispensas-Inexigibilidades"_s},
        {u"ALTORC.TXT"_s, u"09. Informes/exec. orçamentária/Alteração Orçamentária"_s},
        {u"RECLANC.TXT"_s, u"10. Informes/exec. orçamentária/Receita Arrecadada"_s},
        {u"APREVREC.TXT"_s, u"11. Informes/exec. orçamentária/Atualizar Prev. Receita"_s},
        {u"MOVCONTA.TXT"_s, u"12. Informes/Movimento Contábil"_s},
        {u"CONCILIA.TXT"_s, u"13. Informes/Conciliação Bancária"_s},
        {u"EMPENHO.TXT"_s, u"14. Informes/exec. orçamentária/Empenhos"_s},
        {u"ESTOREMP.TXT"_s, u"15. Informes/exec. orçamentária/Empenhos/Estornos"_s},
        {u"LIQEMP.TXT"_s, u"16. Informes/exec. orçamentária/Empenhos/Liquidações"_s},
        {u"PAGEMP.TXT"_s, u"17. Informes/exec. orçamentária/Empenhos/Pagamentos"_s},
        {u"RETENCAO.TXT"_s, u"18. Informes/exec. orçamentária/Empenhos/Pagamentos/Retenções"_s},
        {u"NOTAFISCAL.TXT"_s, u"19. Informes/exec. orçamentária/Empenhos/Pagamentos/Notas Fiscais"_s},
        {u"FOLHAPGT.TXT"_s, u"20. Informes/exec. orçamentária/Empenhos/Pagamentos/Folhas Pagamento"_s},
        {u"DIARIA.TXT"_s, u"21. Informes/exec. orçamentária/Empenhos/Pagamentos/Diárias"_s},
        {u"DOCDIVER.TXT"_s, u"22. Informes/exec. orçamentária/Empenhos/Pagamentos/Diversos"_s},
        {u"BILHETE.TXT"_s, u"47. Informes Mensais/Empenho/Pagamento"_s},
        {u"PROCESSO.TXT"_s, u"48. Informes Mensais/Empenho/Pagamento/Processo Pagamento"_s},
        {u"CONTRATO.TXT"_s, u"23. Informes/Contratos"_s},
        {u"MAOOBRA.TXT"_s, u"24. Informes/Mão de Obra"_s},
        {u"ADCONT.TXT"_s, u"25. Informes/Contratos/Aditivos"_s},
        {u"DIVFUNDA.TXT"_s, u"26. Informes/Inscrição Dívida Fundada"_s},
        {u"MOVDIVID.TXT"_s, u"27. Informes/Movimentação Dívida Fundada"_s},
        {u"CONVENIO.TXT"_s, u"28. Informes/Convênios"_s},
        {u"PARTCONV.TXT"_s, u"29. Informes/Convênios/Participantes"_s},
        {u"ADCONV.TXT"_s, u"30. Informes/Convênios/Aditivos"_s},
        {u"BOLSA.TXT"_s, u"31. Informes/Bolsa-Estágio"_s},
        {u"CONCURSO.TXT"_s, u"32. Informes/Concursos"_s},
        {u"AREA.TXT"_s, u"33. Informes/Concursos/Especialidades"_s},
        {u"RESCONC.TXT"_s, u"34. Informes/Concursos/Especialidades/Resultados"_s},
        {u"PESSOAL.TXT"_s, u"35. Informes/Atos de Pessoal"_s},
        {u"BENEFPEN.TXT"_s, u"36. Atos de Pessaol/Beneficiários Pensão"_s},
        {u"PROVAPO.TXT"_s, u"37. Atos de Pessaol/Proventos Aposentadoria"_s},
        {u"FISCAL.TXT"_s, u"38. Informes/Fiscais de Obra"_s},
        {u"OBRA.TXT"_s, u"39. Informes/Obras"_s},
        {u"OBRAFIS.TXT"_s, u"40. Informes/Obras/Fiscais"_s},
        {u"OBRAMED.TXT"_s, u"41. Informes/medição de obras"_s},
        {u"OBRACONTRATO.TXT"_s, u"49. Informes/Mensais/Obra Contrato"_s},
        {u"CONTRATAMDO.TXT"_s, u"42. Informes/contratação de mão de obra"_s},
        {u"REGULARIZA.TXT"_s, u"43. Informes/regularização de conciliação bancária"_s},
        {u"TERMOPARC.TXT"_s, u"44. Informes/Termo de Parceria"_s},
        {u"TERMOCONT.TXT"_s, u"99. Informes Mensais/Contratos/Termo de Cessão de Direito"_s},
        {u"PRORROGPARC.TXT"_s, u"45. Informes/Prorrogação de Termo de Parceria"_s},
        {u"RESTOSAP.TXT"_s, u"46. Informes/Restos a Pagar/Pagamentos/Cancelamentos"_s},
        {u"CERTCONT.TXT"_s, u"99. Informes Mensais/Contratos/Certidoes"_s},
        {u"CERTADITIVO.TXT"_s, u"99. Informes Mensais/Contratos/Certidões de Aditivo de Contrato"_s},
    };
    // Upper-casing lets "orgao.txt" find "ORGAO.TXT". A name not in the table gives an empty
    // string.
    return d.value(arquivo.toUpper());
}

ListaEscolha::ListaEscolha()
{
    // Indices into m_marcado and m_habilitado follow this list, so inserting an item shifts the
    // index of every item after it.
    m_itens = QStringList{
        u"AREA.TXT (FOLHA PAGTO)"_s, u"ADCONT.TXT"_s, u"ADCONV.TXT"_s, u"ALTORC.TXT"_s, u"APREVREC.TXT"_s,
        u"BENEFPEN.TXT (FOLHA PAGTO)"_s, u"BILHETE.TXT"_s, u"BOLSA.TXT (FOLHA PAGTO)"_s,
        u"CARGO.TXT (FOLHA PAGTO)"_s, u"CERTADITIVO.TXT"_s, u"CERTCONT.TXT"_s, u"CONCILIA.TXT"_s,
        u"CONCURSO.TXT (FOLHA PAGTO)"_s, u"CONTACONT.TXT"_s, u"CONTRATAMDO.TXT"_s, u"CONTRATO.TXT"_s,
        u"CONVENIO.TXT"_s, u"CONVLICT.TXT"_s, u"COTACAO.TXT"_s, u"CPARTLIC.TXT"_s, u"DIARIA.TXT"_s,
        u"DISPENSA.TXT"_s, u"DIVFUNDA.TXT"_s, u"DOCDIVER.TXT"_s, u"DOTACAO.TXT"_s, u"EMPENHO.TXT"_s,
        u"ESPDESP.TXT"_s, u"ESPREC.TXT"_s, u"ESTOREMP.TXT"_s, u"FISCAL.TXT"_s, u"FOLHAPGT.TXT"_s,
        u"FONTE.TXT"_s, u"ITEMLIC.TXT"_s, u"INDPROG.TXT"_s, u"LICITACA.TXT"_s, u"LIQEMP.TXT"_s,
        u"MAOOBRA.TXT (FOLHA PAGTO)"_s, u"MOVCONTA.TXT"_s, u"MOVDIVID.TXT"_s, u"NOTAFISCAL.TXT"_s,
        u"OBRACONTRATO.TXT (VETADO)"_s, u"OBRAFIS.TXT (VETADO)"_s, u"OBRAMED.TXT (VETADO)"_s,
        u"OBRA.TXT (VETADO)"_s, u"ORGAO.TXT"_s, u"PAGEMP.TXT"_s, u"PARTCONV.TXT"_s, u"PARTLIC.TXT"_s,
        u"PESSOAL.TXT (FOLHA PAGTO)"_s, u"PREVREC.TXT"_s, u"PROCESSO.TXT"_s, u"PROGRAMAPPA.TXT"_s,
        u"PROGRAMA.TXT"_s, u"PROJATV.TXT"_s, u"PRORROGPARC.TXT"_s, u"PROVAPO.TXT (FOLHA PAGTO)"_s,
        u"PUBLIC.TXT"_s, u"RECLANC.TXT"_s, u"REGULARIZA.TXT"_s, u"RESCONC.TXT (FOLHA PAGTO)"_s,
        u"RESTOSAP.TXT"_s, u"RETENCAO.TXT"_s, u"TERMOPARC.TXT"_s, u"UNIDORCA.TXT"_s};
    // Both flag vectors must have the list's size before marcarDesmarcarTodos indexes them.
    m_marcado.fill(false, m_itens.size());
    m_habilitado.fill(true, m_itens.size());
    // The object starts with every enabled item ticked and the suffixed items disabled and
    // unticked.
    marcarDesmarcarTodos(true);
}

void ListaEscolha::marca(int i, bool v)
{
    // A disabled item keeps its false tick. The index is not range-checked here.
    if (m_habilitado[i])
        m_marcado[i] = v;
}

void ListaEscolha::marcarDesmarcarTodos(bool marcar)
{
    for (int i = 0; i < m_itens.size(); ++i) {
        // Example: "OBRA.TXT (VETADO)" upper-cased has "(VETADO)" as its last 8 characters, so it
        // is disabled. "(FOLHA PAGTO)" is 13 characters long, hence right(13).
        const QString up = m_itens[i].toUpper();
        if (up.right(8) == u"(VETADO)" || up.right(13) == u"(FOLHA PAGTO)") {
            // A later call with marcar true still leaves these items unticked, because nothing
            // here enables them again.
            m_habilitado[i] = false;
            m_marcado[i] = false;
        } else {
            m_marcado[i] = marcar;
        }
    }
}

int ListaEscolha::indice(const QString &item) const
{
    // A linear search without regard to case; it returns -1 when no item matches.
    for (int i = 0; i < m_itens.size(); ++i)
        if (m_itens[i].compare(item, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList ListaEscolha::escolheSomente(const QStringList &arquivos)
{
    QStringList desconhecidos;
    // Every tick is cleared first, disabled items included, so only the names given end up ticked.
    for (int i = 0; i < m_itens.size(); ++i)
        m_marcado[i] = false;
    for (const QString &a : arquivos) {
        // The name is trimmed for the lookup but reported back as given. A name given twice ticks
        // the same item again.
        const int i = indice(a.trimmed());
        // A disabled item is returned along with the unknown names instead of being ticked.
        if (i < 0 || !m_habilitado[i])
            desconhecidos << a;
        else
            m_marcado[i] = true;
    }
    return desconhecidos;
}

bool ListaEscolha::escolhido(const QString &arquivo) const
{
    // A name not in the list gives -1 and so false.
    const int i = indice(arquivo.toUpper());
    return i >= 0 && m_marcado[i];
}

QString legendaEstado(const QString &estado)
{
    // "0" to "3" are the states ESCREVE_ESTATUS stores. Every other value, including the "4" that
    // interrompe sets on a cancelled file, reads as not generated.
    if (estado == u"0")
        return u"Sendo Preenchido"_s;
    if (estado == u"1")
        return u"Gerado com Sucesso"_s;
    if (estado == u"2")
        return u"Dados incorretos no arquivo"_s;
    if (estado == u"3")
        return u"Nenhuma Informação Encontrada"_s;
    return u"Não Gerado"_s;
}
