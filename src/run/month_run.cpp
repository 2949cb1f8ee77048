#include "run/month_run.h"

#include "app/prompter.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "generation/output_paths.h"
#include "run/folder_manifest.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;

QString ConferenciaExecucao::resumoValidacao() const
{
    if (!validacao.falha.isEmpty())
        return u"Validação não executada: "_s + validacao.falha;
    return u"Validação: %1 impeditivo(s), %2 alerta(s)."_s.arg(validacao.impeditivos()).arg(validacao.alertas());
}

QString ConferenciaExecucao::semComparacao() const
{
    if (pastaArquivada.isEmpty())
        return {};
    if (!manifesto.referencia())
        return manifesto.completa()
                   ? u"Execução parcial (só os arquivos escolhidos): arquivada como tal, não é a referência do mês e não é comparada."_s
                   : u"Execução que não terminou: arquivada como tal, não é a referência do mês e não é comparada."_s;
    return u"Primeira execução arquivada deste mês: não há execução anterior para comparar."_s;
}

QString novoIdDeExecucao()
{
    return QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s) + u'-'
           + QString::number(QRandomGenerator::global()->bounded(0x10000), 16).rightJustified(4, u'0');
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

Validador validadorDoExercicio()
{
    try {
        return validadorComHistorico(ArquivoDeExecucoes(ArquivoDeExecucoes::raizPadrao()));
    } catch (const SigfisError &) {
        return Validador();
    }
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

namespace {

// The parts of a run's manifest that its inputs give.
Manifesto manifestoDaExecucao(const GeradorSigfis &g, GeradorSigfis::Resultado r, const QString &execucao)
{
    Manifesto m;
    const EntradasGeracao &e = g.entradas;
    m.execucao = execucao;
    m.entidade = e.edEmpresa.trimmed();
    m.unidadeGestora = e.edUnidade.trimmed();
    m.exercicio = g.st.anoPeriodo().isEmpty() ? g.st.Mexer : g.st.anoPeriodo();
    m.mes = e.cboMes + 1;
    m.usuario = usuarioDoSistema();
    m.dataHora = QDateTime::currentDateTime();
    m.pastaOrigem = g.st.PastaDestino;
    m.resultado = nomeResultado(r);
    m.parametros = parametros(e);
    for (int i = 0; i < e.CheckTXT.itens().size(); ++i)
        if (e.CheckTXT.marcado(i))
            m.arquivosEscolhidos << e.CheckTXT.itens()[i].toUpper();
    return m;
}

} // namespace

ConferenciaExecucao confereExecucao(const GeradorSigfis &g, GeradorSigfis::Resultado r, const ArquivoDeExecucoes &arquivo,
                                    const RelatorioTotais &relatorio, const QString &execucao)
{
    ConferenciaExecucao c;
    const QStringList gravados = arquivosGravados(g);
    const QString pasta = g.st.PastaDestino;
    Validador v = validadorComHistorico(arquivo);
    v.setEstouros(g.estouros());
    // The run knows its unit and month: every record is checked against them, not against a guess.
    const QString ano = g.st.anoPeriodo().isEmpty() ? g.st.Mexer : g.st.anoPeriodo();
    v.setReferencia(g.entradas.edUnidade, ano + ZEROS_INTEIRO(g.entradas.cboMes + 1, 2));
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
    m = manifestoDaExecucao(g, r, execucao.isEmpty() ? novoIdDeExecucao() : execucao);
    m.erros = g.log().erros();
    m.achados = c.validacao.achados;
    m.totais = c.totais;

    try {
        c.pastaArquivada = arquivo.arquiva(m, pasta, gravados, g.arquivoLog());
    } catch (const SigfisError &err) {
        c.avisos << u"A execução não foi arquivada: "_s + err.message();
        m.arquivos = descreveArquivos(pasta, gravados);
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

// ---- the month's run ---------------------------------------------------------------------------

int ResultadoDoMes::codigoSaida() const
{
    switch (resultado) {
    case GeradorSigfis::Resultado::Cancelada: return -1;
    case GeradorSigfis::Resultado::EntradaInvalida:
    case GeradorSigfis::Resultado::Falhou: return 2;
    case GeradorSigfis::Resultado::ComErros: return 1;
    case GeradorSigfis::Resultado::Sucesso: break;
    }
    if (conferencia && (conferencia->validacao.impeditivos() > 0 || !conferencia->validacao.falha.isEmpty()))
        return conferencia->validacao.falha.isEmpty() ? 1 : 2;
    return 0;
}

ExecucaoDoMes::ExecucaoDoMes(Tdm &dm, Prompter &prompter, GeracaoObserver *observer)
    : m_g(dm, prompter, observer)
{
}

QString ExecucaoDoMes::confereAPasta()
{
    const QString pasta = m_g.entradas.edCaminho;
    QString defeito;
    const std::optional<Manifesto> anterior = leManifestoDaPasta(pasta, &defeito);
    m_inicio = manifestoDaExecucao(m_g, GeradorSigfis::Resultado::Sucesso, novoIdDeExecucao());
    m_inicio.resultado = u"EmAndamento"_s;
    m_inicio.pastaOrigem = pasta;
    if (anterior) {
        // The files of another entity, unit or month are never replaced nor removed by this run.
        const bool outro = anterior->entidade.toLongLong() != m_inicio.entidade.toLongLong()
                           || anterior->unidadeGestora.toInt() != m_inicio.unidadeGestora.toInt()
                           || anterior->competencia() != m_inicio.competencia();
        if (outro)
            return u"A pasta "_s + pasta + u" guarda os arquivos da entidade "_s + anterior->entidade
                   + u", unidade gestora "_s + anterior->unidadeGestora + u", competência "_s
                   + competenciaLegivel(anterior->competencia()) + u" (geração "_s + anterior->execucao + u")."_s
                   + u"\r\rEscolha outra pasta para a entidade "_s + m_inicio.entidade + u", competência "_s
                   + competenciaLegivel(m_inicio.competencia())
                   + u": os arquivos de outra entidade, unidade ou mês não são substituídos nem apagados."_s;
    } else if (!defeito.isEmpty()) {
        return defeito + u"\r\rApague-o ou escolha outra pasta: sem ele não se sabe de que mês são os arquivos da pasta."_s;
    }
    // Marks the folder before the first file is written: a run that never ends leaves it marked.
    try {
        gravaManifestoDaPasta(pasta, m_inicio);
    } catch (const SigfisError &e) {
        return e.message();
    }
    return {};
}

ResultadoDoMes ExecucaoDoMes::executa()
{
    ResultadoDoMes res;
    m_g.confereAntesDeGravar = [this] { return confereAPasta(); };
    m_inicio = Manifesto();
    res.resultado = m_g.executa();
    m_g.confereAntesDeGravar = nullptr;
    if (res.resultado == GeradorSigfis::Resultado::EntradaInvalida)
        return res;
    res.execucao = m_inicio.execucao;
    res.cancelamentoTardio = m_g.cancelamentoPedido() && res.resultado != GeradorSigfis::Resultado::Cancelada;
    const QString pasta = m_g.st.PastaDestino;
    Manifesto final;
    if (res.resultado == GeradorSigfis::Resultado::Cancelada) {
        // An incomplete set: neither validated nor archived, but marked as cancelled in its folder.
        final = manifestoDaExecucao(m_g, res.resultado, res.execucao);
        final.arquivos = descreveArquivos(pasta, arquivosGravados(m_g));
    } else {
        try {
            res.conferencia = confereExecucao(m_g, res.resultado,
                                              ArquivoDeExecucoes(raizHistorico.isEmpty() ? raizDoHistorico() : raizHistorico),
                                              relatorio, res.execucao);
            final = res.conferencia->manifesto;
        } catch (const SigfisError &e) {
            res.avisos << u"A geração não foi conferida nem arquivada: "_s + e.message();
            final = manifestoDaExecucao(m_g, res.resultado, res.execucao);
            final.arquivos = descreveArquivos(pasta, arquivosGravados(m_g));
        }
    }
    try {
        gravaManifestoDaPasta(pasta, final);
    } catch (const SigfisError &e) {
        res.avisos << e.message();
    }
    return res;
}
