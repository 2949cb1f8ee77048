#include "validation/run_check.h"

#include "common/sigfis_error.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

QString ConferenciaExecucao::resumoValidacao() const
{
    if (!validacao.falha.isEmpty())
        return u"Validação não executada: "_s + validacao.falha;
    return u"Validação: %1 impeditivo(s), %2 alerta(s)."_s.arg(validacao.impeditivos()).arg(validacao.alertas());
}

Validador validadorComHistorico(const ArquivoDeExecucoes &arquivo)
{
    Validador v;
    const QString raiz = arquivo.raiz();
    v.setHistorico([raiz](const QString &ug, const QString &competencia) {
        return ArquivoDeExecucoes(raiz).historico(ug, competencia);
    });
    return v;
}

QStringList arquivosGravados(const GeradorSigfis &g)
{
    QStringList r;
    for (const LinhaArquivo &l : g.arquivos())
        if ((l.estado == u"1" || l.estado == u"2") && QFileInfo::exists(g.st.PastaDestino + l.arquivo))
            r << l.arquivo;
    return r;
}

namespace {

QString nomeResultado(GeradorSigfis::Resultado r)
{
    switch (r) {
    case GeradorSigfis::Resultado::Sucesso: return u"Sucesso"_s;
    case GeradorSigfis::Resultado::ComErros: return u"ComErros"_s;
    case GeradorSigfis::Resultado::Falhou: return u"Falhou"_s;
    case GeradorSigfis::Resultado::Cancelada: return u"Cancelada"_s;
    case GeradorSigfis::Resultado::EntradaInvalida: break;
    }
    return u"EntradaInvalida"_s;
}

QJsonObject parametros(const EntradasGeracao &e)
{
    return QJsonObject{
        {u"COMBOMES"_s, e.cboMes},         {u"NOME"_s, e.edNome},
        {u"CPF"_s, e.edCPF},               {u"DATA"_s, e.evDtInicio},
        {u"CAMINHO"_s, e.edCaminho},       {u"UNIDADE"_s, e.edUnidade},
        {u"COD_ENT"_s, e.edEmpresa},       {u"NOME_ENT"_s, e.lblNome},
        {u"COD_DESTINO"_s, e.edDestino},   {u"NOME_DESTINO"_s, e.LabNomeDestino},
        {u"RELACIONA"_s, e.ChRelaciona},   {u"LICITACAO"_s, e.chLicitacao},
        {u"CHEIO"_s, e.ChCheio},           {u"CONTACONTMES"_s, e.CheckFazFiltroDataDiario},
        {u"CONCILIADAS"_s, e.CheckFazConciliadas},
    };
}

} // namespace

ConferenciaExecucao confereExecucao(const GeradorSigfis &g, GeradorSigfis::Resultado r, const ArquivoDeExecucoes &arquivo,
                                    const RelatorioTotais &relatorio)
{
    ConferenciaExecucao c;
    const QStringList gravados = arquivosGravados(g);
    const QString pasta = g.st.PastaDestino;
    Validador v = validadorComHistorico(arquivo);
    v.setEstouros(g.estouros());
    if (gravados.isEmpty()) {
        c.validacao.pasta = pasta;
        c.validacao.falha = u"a execução não gravou arquivos."_s;
    } else {
        c.validacao = v.validaPasta(pasta, gravados);
    }
    try {
        c.totais = calculaTotais(arquivosTxtDaPasta(pasta, gravados));
    } catch (const SigfisError &e) {
        c.avisos << e.message();
    }

    Manifesto &m = c.manifesto;
    const EntradasGeracao &e = g.entradas;
    m.entidade = e.edEmpresa.trimmed();
    m.unidadeGestora = e.edUnidade.trimmed();
    m.exercicio = g.st.anoPeriodo().isEmpty() ? g.st.Mexer : g.st.anoPeriodo();
    m.mes = e.cboMes + 1;
    m.usuario = usuarioDoSistema();
    m.dataHora = QDateTime::currentDateTime();
    m.pastaOrigem = pasta;
    m.resultado = nomeResultado(r);
    m.parametros = parametros(e);
    for (int i = 0; i < e.CheckTXT.itens().size(); ++i)
        if (e.CheckTXT.marcado(i))
            m.arquivosEscolhidos << e.CheckTXT.itens()[i].toUpper();
    m.erros = g.log().erros();
    m.achados = c.validacao.achados;
    m.totais = c.totais;

    try {
        c.pastaArquivada = arquivo.arquiva(m, pasta, gravados, g.arquivoLog());
    } catch (const SigfisError &err) {
        c.avisos << u"A execução não foi arquivada: "_s + err.message();
        return c;
    }
    if (relatorio) {
        try {
            relatorio(c.pastaArquivada + QString::fromLatin1(kRelatorioTotais), c);
            m.relatorio = QString::fromLatin1(kRelatorioTotais);
            arquivo.regravaManifesto(m);
        } catch (const SigfisError &err) {
            c.avisos << u"O relatório dos totais de controle não foi gravado: "_s + err.message();
        }
    }
    if (const std::optional<Manifesto> ant = arquivo.anterior(m))
        c.comparacao = comparaExecucoes(*ant, m);
    return c;
}
