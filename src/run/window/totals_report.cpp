#include "run/window/totals_report.h"

#include "app/database.h"
#include "common/sigfis_error.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

DadosMunicipio dadosMunicipio(const Tdm &dm)
{
    const MemTable &cli = dm.QrCliente;
    if (cli.rowCount() == 0)
        return {QString(), QString(), QString(), dm.DMExercicio};
    return {cli.str(0, u"CLNT1"_s), cli.str(0, u"ENDERE"_s), cli.str(0, u"CGC"_s), dm.DMExercicio};
}

void montaRelatorioTotais(RelatorioBandas &r, const ConferenciaExecucao &c, const DadosMunicipio &m)
{
    const Manifesto &man = c.manifesto;
    r.setCabecalho(RelatorioBandas::cabecalhoPadrao(
        u"TOTAIS DE CONTROLE - S I G F I S"_s,
        {m.nome, u"Entidade: "_s + man.entidade + u"   Unidade Gestora: "_s + man.unidadeGestora,
         u"Competência: "_s + competenciaLegivel(man.competencia()) + u"   Geração: "_s + man.id + u"   Usuário: "_s + man.usuario},
        m.exercicio));
    r.setRodape(RelatorioBandas::rodapePadrao(c.resumoValidacao()));
    using Col = RelatorioBandas::Coluna;
    const auto dir = Qt::AlignRight;

    r.grupo(u"Arquivos gerados"_s);
    r.cabecalhoColunas({{u"Arquivo"_s, 1.2, Qt::AlignLeft, true}, {u"Linhas"_s, 0.6, dir, true},
                        {u"Somas dos valores"_s, 3.2, Qt::AlignLeft, true}});
    for (const TotalArquivo &a : c.totais.arquivos) {
        QStringList somas;
        for (const SomaCampo &s : a.somas)
            somas << s.campo + u": "_s + formataCentavos(s.centavos);
        r.linha({Col{a.arquivo, 1.2}, Col{QString::number(a.linhas), 0.6, dir}, Col{somas.join(u"; "_s), 3.2}});
    }
    r.resumo({Col{u"Total de linhas"_s, 1.2, Qt::AlignLeft, true}, Col{QString::number(c.totais.totalLinhas()), 0.6, dir, true},
              Col{QString(), 3.2}});

    r.espaco(4);
    r.grupo(u"Empenhos: empenhado, estornado, liquidado e pago no mês"_s);
    r.cabecalhoColunas({{u"Empenho"_s, 0.8, Qt::AlignLeft, true}, {u"Empenhado"_s, 1, dir, true},
                        {u"Estornado"_s, 1, dir, true}, {u"Liquidado"_s, 1, dir, true}, {u"Pago"_s, 1, dir, true},
                        {u"Observação"_s, 1.6, Qt::AlignLeft, true}});
    qint64 emp = 0, est = 0, liq = 0, pag = 0;
    for (const TotalEmpenho &e : c.totais.empenhos) {
        r.linha({Col{e.empenho, 0.8}, Col{formataCentavos(e.empenhado), 1, dir}, Col{formataCentavos(e.estornado), 1, dir},
                 Col{formataCentavos(e.liquidado), 1, dir}, Col{formataCentavos(e.pago), 1, dir}, Col{e.observacao(), 1.6}});
        somaCentavos(emp, e.empenhado);
        somaCentavos(est, e.estornado);
        somaCentavos(liq, e.liquidado);
        somaCentavos(pag, e.pago);
    }
    r.resumo({Col{u"Totais"_s, 0.8, Qt::AlignLeft, true}, Col{formataCentavos(emp), 1, dir, true},
              Col{formataCentavos(est), 1, dir, true}, Col{formataCentavos(liq), 1, dir, true},
              Col{formataCentavos(pag), 1, dir, true}, Col{QString(), 1.6}});

    r.espaco(4);
    r.grupo(u"Validação dos arquivos"_s);
    r.texto(QString(), c.resumoValidacao(), 0);
    for (const Achado &a : c.validacao.achados)
        r.texto(nomeNivel(a.nivel) + u":"_s,
                u"["_s + a.regra + u"] "_s + a.arquivo + (a.linha > 0 ? u" linha %1"_s.arg(a.linha) : QString()) + u": "_s
                    + a.mensagem,
                24);
}

void salvaRelatorioTotais(const QString &pdf, const ConferenciaExecucao &c, const DadosMunicipio &m)
{
    RelatorioBandas r;
    montaRelatorioTotais(r, c, m);
    r.salvaPdf(pdf, u"Totais de controle"_s);
    if (!QFileInfo::exists(pdf))
        throw SigfisError(u"Não foi possível gravar o relatório: "_s + pdf);
}
