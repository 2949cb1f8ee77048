#include "reports/annex_catalog.h"

#include "app/database.h"
#include "app/platform.h"
#include "app/prompter.h"
#include "app/settings.h"
#include "reports/asset_annexes.h"
#include "reports/financial_annexes.h"
#include "reports/payment_annexes.h"
#include "reports/stock_annexes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

const QVector<EntradaAnexo> &entradasAnexos()
{
    static const QVector<EntradaAnexo> entradas = {
        {u"MODELO 1"_s, u"Relação dos Responsáveis - *doc"_s, u"Modelo.01.doc"_s, {}, {}},
        {u"MODELO 2"_s, u"Demonstrativos dos Adiantamentos Concedidos"_s, {}, u"TFRelD200_Modelo2"_s, u"2"_s},
        {u"MODELO 5"_s, u"Relação de Restos a Pagar"_s, {}, u"TFRelD200_Modelo5"_s, u"5"_s},
        {u"MODELO 6"_s, u"Conciliação Bancária"_s, {}, u"TFRelD200_Modelo6"_s, u"6"_s},
        {u"MODELO 7"_s, u"Termo de Verificação dos Valores Existentes na Tesouraria - *doc"_s, u"Modelo.07.doc"_s, {}, {}},
        {u"MODELO 8"_s, u"Relatório do Responsável pelo Setor Contábil - *doc"_s, u"Modelo.08.doc"_s, {}, {}},
        {u"MODELO 9"_s, u"Termo de Transferência de Responsabilidade - *doc"_s, u"Modelo.09.doc"_s, {}, {}},
        {u"MODELO 10"_s, u"Termo de Entrega de Bens e Valores - *doc"_s, u"Modelo.10.doc"_s, {}, {}},
        {u"MODELO 11"_s, u"Bens Patrimoniais (Arrolamento das Existências)"_s, {}, u"TFRelD200_Modelo11"_s, u"11"_s},
        {u"MODELO 12"_s, u"Bens Patrimoniais (Demonstrativo da Movimentação)"_s, {}, u"TFRelD200_Modelo12"_s, u"12"_s},
        {u"MODELO 13"_s, u"Termo de Conferência Anual - *doc"_s, u"Modelo.13.doc"_s, {}, {}},
        {u"MODELO 14"_s, u"Pronunciamento do Diregente - *doc"_s, u"Modelo.14.doc"_s, {}, {}},
        {u"MODELO 15"_s, u"Declaração do Responsável pelo Setor Contábil - *doc"_s, u"Modelo.15.doc"_s, {}, {}},
        {u"MODELO 16"_s, u"Termo de Transferência de Responsabilidade - *doc"_s, u"Modelo.16.doc"_s, {}, {}},
        {u"MODELO 17"_s, u"Bens Patrimoniais (Termo de Baixa Definitiva)"_s, {}, u"TFRelD200_Modelo17"_s, u"17"_s},
        {u"MODELO 18"_s, u"Ficha Individual de Bens Patrimoniais - FBP"_s, {}, u"TFRelD200_Modelo18"_s, u"18"_s},
        {u"MODELO 19"_s, u"Termo de Entrega de Bens e Valores - *doc"_s, u"Modelo.19.doc"_s, {}, {}},
        {u"MODELO 20"_s, u"Bens em Almoxarifado (Arrolamento das Existências)"_s, {}, u"TFRelD200_Modelo20"_s, u"20"_s},
        {u"MODELO 21"_s, u"Bens em Almoxarifado - Demonstrativo Mensal das Operações"_s, {}, u"TFRelD200_Modelo21"_s,
         u"21"_s},
        {u"MODELO 22"_s, u"Bens em Almoxarifado - Termo de Verficação - *doc"_s, u"Modelo.22.doc"_s, {}, {}},
        {u"MODELO 23"_s, u"Bens em Almoxarifado - Pronunciamento do Dirigente - *doc"_s, u"Modelo.23.doc"_s, {}, {}},
        {u"MODELO 24"_s, u"Bens em Almoxarifado - Declaração do Responsável Pelo Setor Contábil - *doc"_s,
         u"Modelo.24.doc"_s, {}, {}},
        {u"MODELO 25"_s, u"Bens em Almoxarifado - Termo de Transferência de Responsabilidade - *doc"_s,
         u"Modelo.25.doc"_s, {}, {}},
        {u"MODELO 26"_s, u"Bens em Almoxarifado - Termo de Entrega de Bens e Valores - *doc"_s, u"Modelo.26.doc"_s, {}, {}},
        {u"ANEXO IX"_s, u"Relação de Pagamentos Realizados"_s, {}, u"TFAnexo_IX"_s, u"IX"_s},
        {u"Quadro"_s, u"Relação de Pagamentos Realizados da Educação"_s, {}, u"TFAnexo_Pagamentos"_s, u"EDUCACAO"_s},
        {u"Quadro A"_s, u"Consolidado"_s, {}, u"TFRelD200_QuadroA"_s, u"QUADRO-A"_s},
    };
    return entradas;
}

bool entradaDeRelatorio(int indice)
{
    const QString dois = QString::number(indice).rightJustified(2, u'0');
    return u"01,02,03,08,09,14,15,17,18,24,25,26"_s.split(u',').contains(dois);
}

bool entradaComAguarde(int indice)
{
    return indice == 1 || indice == 3 || indice == 15 || indice == 17 || indice == 18;
}

int indiceDaChave(const QString &chave)
{
    const QVector<EntradaAnexo> &e = entradasAnexos();
    for (int i = 0; i < e.size(); ++i)
        if (!e[i].chave.isEmpty() && e[i].chave.compare(chave.trimmed(), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool AbrirWord(const QString &NomeDoArquivo, Prompter &prompter)
{
    const QString bs = platform::separator();
    const QString origem = CAMINHO(u"TD"_s) + u"rj"_s + bs + NomeDoArquivo;
    if (!QFileInfo::exists(origem)) {
        prompter.message(u"ATENÇÃO"_s,
                         u"Arquivo Não encontrado, Efetue uma Atualização do Módulo: \"QORM - Auxiliares (Tabdef)\"!"_s
                             + u"\r\r"_s + origem,
                         Prompter::Icon::Warning);
        return false;
    }
    const QString pasta = CAMINHO(u"D"_s) + u"rj"_s + bs;
    QDir().mkpath(pasta);
    const QString copia = pasta + NomeDoArquivo;
    if (!QFileInfo::exists(copia))
        QFile::copy(origem, copia);
    if (!QFileInfo::exists(copia) || !ABRE_DOCUMENTO(copia)) {
        prompter.message(u"ATENÇÃO"_s, u"Não foi possível abrir o arquivo: "_s + copia, Prompter::Icon::Warning);
        return false;
    }
    return true;
}

ContextoAnexo contextoSemJanela(Tdm &dm, int mes, int entidade)
{
    ContextoAnexo ctx;
    ctx.CODEMP = entidade;
    ctx.AnoATUAL = leMunicipio(dm).exercicio;
    preparaPeriodo(dm, ctx, mes);
    // Only read: without a screen nobody is asked to define the signatures.
    if (QFileInfo::exists(dm.arquivoAssinatura())) {
        ArmazemAssinaturas armazem(dm.arquivoAssinatura());
        QString erro;
        if (armazem.abreSeLegivel(&erro))
            aplicaAssinatura(ctx, armazem.registro(QString::number(entidade)));
        else
            dm.prompter().message(u"Atenção"_s, avisoAssinaturaIlegivel(erro), Prompter::Icon::Warning);
    }
    return ctx;
}

DocumentoAnexo geraAnexoPadrao(Tdm &dm, const ContextoAnexo &ctx, const QString &chave)
{
    const QString k = chave.trimmed().toUpper();
    if (k == u"2")
        return GeraModelo2(dm, ctx);
    if (k == u"5") {
        OpcoesModelo5 op;
        op.ExercAno = ctx.AnoATUAL;
        return GeraModelo5(dm, ctx, op);
    }
    if (k == u"6") {
        OpcoesModelo6 op;
        op.empresa = QString::number(ctx.CODEMP);
        op.DataFIM = ctx.fimMes();
        op.CheckTodas = true;
        return GeraModelo6(dm, ctx, op);
    }
    if (k == u"11")
        return GeraModelo11(dm, ctx, OpcoesModelo11{});
    if (k == u"12")
        return GeraModelo12(dm, ctx, OpcoesModelo12{});
    if (k == u"17")
        return GeraModelo17(dm, ctx, leTextoModelo17());
    if (k == u"18")
        return GeraModelo18(dm, ctx, OpcoesModelo18{});
    if (k == u"20")
        return GeraModelo20(dm, ctx, modelo20PorUnidade(dm));
    if (k == u"21") {
        Modelo21 m(dm, ctx);
        m.escolheTipo(Modelo21::Ambos);
        return m.documento();
    }
    if (k == u"IX")
        return GeraAnexoIX(dm, ctx, opcoesIniciaisAnexoIX(ctx));
    if (k == u"EDUCACAO")
        return GeraPagamentosEducacao(dm, ctx, opcoesIniciaisPagamentos(ctx));
    if (k == u"QUADRO-A") {
        OpcoesQuadroA op;
        op.mes = ctx.mes();
        return GeraQuadroA(dm, ctx, op);
    }
    throw AvisoAnexo(u"Modelo desconhecido: "_s + chave);
}
