#include "desktop/window/catalogo_janelas.h"

#include "app/window/ajuda.h"
#include "desktop/window/primeira_execucao.h"
#include "desktop/window/principal.h"
#include "generation/window/gera_arquivo_txt.h"
#include "generation/window/janelas_texto.h"
#include "generation/window/pesquisa.h"
#include "registrations/window/dispensa_inexig.h"
#include "registrations/window/licitacao_dispensa.h"
#include "registrations/window/pesquisas_dispensa.h"
#include "registrations/window/responsaveis.h"
#include "relationships/window/allocation_dates_window.h"
#include "relationships/window/concilia.h"
#include "relationships/window/entity_unit_windows.h"
#include "relationships/window/funding_source_window.h"
#include "relationships/window/plano_contas.h"
#include "relationships/window/revenue_window.h"
#include "reports/window/anexos.h"
#include "reports/window/annex_windows.h"
#include "reports/window/define_assina.h"
#include "reports/window/payment_windows.h"
#include "run/window/abas_conferencia.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

using Ambiente = AmbienteDasJanelas;

// The demo month of the manual: March 2013 of the prefeitura (entity 1).
ContextoAnexo contextoDemo()
{
    ContextoAnexo ctx;
    ctx.CODEMP = 1;
    ctx.AnoATUAL = u"2013"_s;
    ctx.MesRef = u"03"_s;
    return ctx;
}

// The generation window after generating the demo month, showing `aba`.
void geraOMes(QWidget *janela, Ambiente &a, const std::function<QWidget *(TfrmGeraArquivoTXT *)> &aba)
{
    auto *w = static_cast<TfrmGeraArquivoTXT *>(janela);
    w->cboMes->setCurrentIndex(2);
    w->edEmpresa->setText(u"1"_s);
    w->edUnidade->setText(u"4521"_s);  // the prefeitura's court unit in the demo
    w->edNome->setText(u"JOSÉ ANTÔNIO DE ARAÚJO"_s);
    w->edCPF->setText(u"29401739072"_s);
    w->evDtInicio->setText(u"01/01/2013"_s);
    w->edCaminho->setText(a.pastaSaida);
    w->btnGeraArq->click();
    if (aba)
        w->PageControl1->setCurrentWidget(aba(w));
}

} // namespace

QVector<JanelaDoCatalogo> catalogoDeJanelas()
{
    const auto ctx = contextoDemo();
    return {
        {u"principal"_s, [](Ambiente &a) { return new TFrmPrincipalRJ(a.dm, a.prompter); }, {}},
        {u"primeira_execucao"_s, [](Ambiente &a) { return new TFrmPrimeiraExecucao(a.prompter); }, {}},
        {u"ajuda"_s, [](Ambiente &) { return new JanelaAjuda(); },
         [](QWidget *w, Ambiente &) { static_cast<JanelaAjuda *>(w)->mostraSecao(u"Gerar Arquivos"_s); }},
        {u"gerar_arquivos"_s, [](Ambiente &a) { return new TfrmGeraArquivoTXT(a.dm, a.prompter); },
         [](QWidget *w, Ambiente &a) { geraOMes(w, a, [](TfrmGeraArquivoTXT *g) { return g->TabGeracao; }); }},
        {u"gerar_log_erros"_s, [](Ambiente &a) { return new TfrmGeraArquivoTXT(a.dm, a.prompter); },
         [](QWidget *w, Ambiente &a) { geraOMes(w, a, [](TfrmGeraArquivoTXT *g) { return g->TabErros; }); }},
        {u"gerar_validacao"_s, [](Ambiente &a) { return new TfrmGeraArquivoTXT(a.dm, a.prompter); },
         [](QWidget *w, Ambiente &a) { geraOMes(w, a, [](TfrmGeraArquivoTXT *g) { return g->TabValidacao; }); }},
        {u"erros"_s, [](Ambiente &) { return new TFrmErros(); }, {}},
        {u"caminho_notas"_s, [](Ambiente &a) { return new TfrmCaminhoNotas(a.prompter); }, {}},
        {u"pesquisa_entidade"_s,
         [](Ambiente &a) { return new TFrmPesquisaEmpresa(TFrmPesquisaEmpresa::consulta(a.dm)); }, {}},
        {u"entidades"_s, [](Ambiente &a) { return new TFSIGFISEntidade(a.dm, a.prompter); }, {}},
        {u"unidades"_s, [](Ambiente &a) { return new TFSigfisUnidade(a.dm, a.prompter); }, {}},
        {u"fontes"_s, [](Ambiente &a) { return new TFFonte(a.dm, a.prompter); }, {}},
        {u"fontes_tce"_s, [](Ambiente &a) { return new TFLFonte(a.dm, a.prompter); }, {}},
        {u"receitas"_s, [](Ambiente &a) { return new TFM9(a.dm, a.prompter); }, {}},
        {u"consulta_receitas"_s, [](Ambiente &a) { return new TFLReceita(a.dm, a.prompter, 1); }, {}},
        {u"plano_contas"_s, [](Ambiente &a) { return new TFPlanoContas(a.dm, a.prompter); }, {}},
        {u"plano_tce"_s, [](Ambiente &a) { return new TFLTCE(a.dm, a.prompter, QString()); }, {}},
        {u"pesquisa_conta"_s, [](Ambiente &a) { return new TFrmpesqconta(a.dm, a.prompter, QString(), QString()); }, {}},
        {u"conciliacao"_s, [](Ambiente &a) { return new TFrmConcilia(a.dm, a.prompter); }, {}},
        {u"dotacao"_s, [](Ambiente &a) { return new TfrmDateDesdis(a.dm, a.prompter); }, {}},
        {u"responsaveis"_s, [](Ambiente &a) { return new TFrmCadResponsaveis(a.dm, a.prompter); }, {}},
        {u"dispensas"_s, [](Ambiente &a) { return new TFrmDispensaInexig(a.dm, a.prompter); }, {}},
        {u"compras"_s, [](Ambiente &a) { return new TFrmLicitacaoDispensa(a.dm, a.prompter); }, {}},
        {u"pesquisa_fornecedores"_s, [](Ambiente &a) { return new TFrmPesFornec(a.dm, a.prompter); }, {}},
        {u"pesquisa_certidoes"_s, [](Ambiente &) { return new TFrmPesCert(); }, {}},
        {u"anexos"_s, [](Ambiente &a) { return new TfrmRJ_ANEXOS(a.dm, a.prompter); }, {}},
        {u"assinaturas"_s, [](Ambiente &a) { return new TFDefineAssina(a.dm, a.prompter); }, {}},
        {u"modelo5"_s, [ctx](Ambiente &a) { return new TFRelD200_Modelo5(a.dm, a.prompter, ctx); }, {}},
        {u"modelo6"_s, [ctx](Ambiente &a) { return new TFRelD200_Modelo6(a.dm, a.prompter, ctx); }, {}},
        {u"modelo11"_s, [ctx](Ambiente &a) { return new TFRelD200_Modelo11(a.dm, a.prompter, ctx); }, {}},
        {u"modelo12"_s, [ctx](Ambiente &a) { return new TFRelD200_Modelo12(a.dm, a.prompter, ctx); }, {}},
        {u"modelo17"_s, [ctx](Ambiente &a) { return new TFRelD200_Modelo17(a.dm, a.prompter, ctx); }, {}},
        {u"modelo18"_s, [ctx](Ambiente &a) { return new TFRelD200_Modelo18(a.dm, a.prompter, ctx); }, {}},
        {u"modelo20"_s, [ctx](Ambiente &a) { return new TFRelD200_Modelo20(a.dm, a.prompter, ctx); }, {}},
        {u"modelo21"_s, [ctx](Ambiente &a) { return new TFRelD200_Modelo21(a.dm, a.prompter, ctx); }, {}},
        {u"anexo_ix"_s, [ctx](Ambiente &a) { return new TFAnexo_IX(a.dm, a.prompter, ctx); }, {}},
        {u"pagamentos_educacao"_s, [ctx](Ambiente &a) { return new TFAnexo_Pagamentos(a.dm, a.prompter, ctx); }, {}},
        {u"quadro_a"_s, [ctx](Ambiente &a) { return new TFRelD200_QuadroA(a.dm, a.prompter, ctx); }, {}},
        {u"pesquisa_vinculo"_s, [](Ambiente &a) { return new TFrmPesquisaVinculo(a.dm, a.prompter); }, {}},
    };
}

void mostraParaFoto(QWidget *janela, const JanelaDoCatalogo &entrada, AmbienteDasJanelas &ambiente)
{
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    if (qobject_cast<TFrmPrincipalRJ *>(janela)) {
        janela->showMaximized();
    } else {
        janela->show();
        QApplication::processEvents();
        const QSize minimo = janela->minimumSizeHint().expandedTo(janela->minimumSize());
        janela->resize(janela->size().boundedTo(tela.size()).expandedTo(minimo));
        janela->move(tela.topLeft());
    }
    QApplication::processEvents();
    if (entrada.prepara)
        entrada.prepara(janela, ambiente);
    QApplication::processEvents();
}
