#include "cli/cli_mostrar.h"
#include "cli/cli_opcoes.h"

#include "cli/cli_validacao.h"
#include "common/funcoes.h"
#include "common/sigfis_error.h"
#include "validation/record_view.h"
#include "run/month_run.h"

#include <QCommandLineParser>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

constexpr int kPorPagina = 20;

QTextStream &erro()
{
    static QTextStream s(stderr);
    return s;
}

// One line per record: line number, key, findings and the first values read.
QString resumo(const RegistrosDoArquivo &r, int i)
{
    int imp = 0;
    const QVector<Achado> achs = r.achados(i);
    for (const Achado &a : achs)
        imp += a.nivel == Nivel::Impeditivo;
    return ALINHA_DIREITA(QString::number(i + 1), 7) + u"  "_s + COMPLETA_DIREITA(24, r.chave(i)) + u' '
           + ALINHA_DIREITA(QString::number(imp), 11) + ALINHA_DIREITA(QString::number(achs.size() - imp), 8) + u"  "_s
           + resumoDoRegistro(r.campos(i));
}

} // namespace

int comandoMostrar(const QStringList &args)
{
    QTextStream &saida = saidaPadrao();
    QCommandLineParser p;
    p.setApplicationDescription(
        u"Mostra os registros de um arquivo do SIGFIS campo a campo, como o Tribunal os lê: número, nome, posições e "
        "tipo de cada campo, o valor lido e o conteúdo entre colchetes, com os achados da validação ao lado do campo. "
        "Sem --linha nem --chave, mostra uma página de registros. Saída 0: nada impeditivo nos registros mostrados; "
        "1: há erro impeditivo; 2: o arquivo não pôde ser lido."_s);
    p.addPositionalArgument(u"arquivo"_s, u"Arquivo .txt do SIGFIS (de qualquer pasta)."_s);
    const QCommandLineOption linha(u"linha"_s, u"Mostra o registro da linha N (a partir de 1)."_s, u"N"_s);
    const QCommandLineOption chave(u"chave"_s,
                                   u"Mostra os registros da chave (\"0123/45/2013\") ou de um dos seus campos (o número do empenho); "
                                   "nos arquivos sem chave, de qualquer campo."_s,
                                   u"valor"_s);
    const QCommandLineOption campos(u"campos"_s, u"Mostra também a página campo a campo (o registro escolhido já é mostrado assim)."_s);
    const QCommandLineOption pagina(u"pagina"_s, u"Página de %1 registros a mostrar (padrão: 1)."_s.arg(kPorPagina), u"N"_s);
    p.addOptions({linha, chave, campos, pagina});
    const QString uso = u"Uso: sigfis mostrar ARQUIVO [--linha N | --chave VALOR] [--campos] [--pagina N]"_s;
    if (const int fim = analisaOpcoes(p, args, u"mostrar"_s, 1, 1); fim >= 0)
        return fim;
    if (p.isSet(linha) && p.isSet(chave)) {
        erro() << "Use --linha ou --chave, não os dois.\n" << uso << "\n";
        return 2;
    }
    auto numero = [&](const QCommandLineOption &o, int *n) {
        bool ok = false;
        *n = p.value(o).toInt(&ok);
        if (!ok || *n < 1) {
            erro() << "Número inválido em --" << o.names().first() << ": " << p.value(o) << "\n";
            return false;
        }
        return true;
    };

    std::optional<RegistrosDoArquivo> lido;
    try {
        lido = RegistrosDoArquivo::abre(p.positionalArguments().first(), validadorDoExercicio());
    } catch (const SigfisError &e) {
        erro() << e.message() << "\n";
        return 2;
    }
    const RegistrosDoArquivo &r = *lido;
    const LayoutArquivo &lay = r.layout();

    QVector<int> escolhidos;
    bool campoACampo = p.isSet(campos);
    QString rodape;
    if (p.isSet(linha)) {
        int n = 0;
        if (!numero(linha, &n))
            return 2;
        if (n > r.registros()) {
            erro() << "O arquivo " << r.nome() << " tem " << r.registros() << " registro(s); não há linha " << n << ".\n";
            return 2;
        }
        escolhidos << n - 1;
        campoACampo = true;
    } else if (p.isSet(chave)) {
        escolhidos = r.porChave(p.value(chave));
        if (escolhidos.isEmpty()) {
            erro() << "Nenhum registro de " << r.nome() << " com a chave " << p.value(chave) << ".\n";
            return 2;
        }
        campoACampo = true;
    } else {
        int pag = 1;
        if (p.isSet(pagina) && !numero(pagina, &pag))
            return 2;
        const int paginas = qMax(1, (r.registros() + kPorPagina - 1) / kPorPagina);
        pag = qMin(pag, paginas);
        for (int i = (pag - 1) * kPorPagina; i < qMin(r.registros(), pag * kPorPagina); ++i)
            escolhidos << i;
        if (!escolhidos.isEmpty())
            rodape = u"Página %1 de %2 (registros %3 a %4 de %5)."_s.arg(pag).arg(paginas).arg(escolhidos.first() + 1)
                         .arg(escolhidos.last() + 1).arg(r.registros());
    }

    saida << "Arquivo: " << r.caminho() << "\n"
          << "Leiaute: " << lay.arquivo << ", " << lay.largura << " posições por linha, " << lay.campos.size() << " campos";
    if (!lay.chave.isEmpty()) {
        QStringList nomes;
        for (int n : lay.chave)
            nomes << u"%1 (%2)"_s.arg(n).arg(lay.campos[n - 1].nome);
        saida << "; chave: " << nomes.join(u", "_s);
    }
    saida << "\nRegistros: " << r.registros() << "\n";
    bool impeditivo = false;
    for (const Achado &a : r.achadosDoArquivo()) {
        saida << ">> " << textoDoAchado(a) << "\n";
        impeditivo = impeditivo || a.nivel == Nivel::Impeditivo;
    }
    if (r.registros() == 0)
        saida << "O arquivo não tem registros.\n";
    if (!campoACampo && !escolhidos.isEmpty())
        saida << "\n" << ALINHA_DIREITA(u"Linha"_s, 7) << "  " << COMPLETA_DIREITA(24, u"Chave"_s) << " "
              << ALINHA_DIREITA(u"Impeditivos"_s, 11) << ALINHA_DIREITA(u"Alertas"_s, 8) << "  Valores\n"
              << REPETE(120, u'-') << "\n";
    for (int i : escolhidos) {
        saida << (campoACampo ? u"\n"_s + r.texto(i) : resumo(r, i)) << "\n";
        impeditivo = impeditivo || r.temImpeditivo(i);
    }
    if (!rodape.isEmpty())
        saida << "\n" << rodape << " Use --pagina N para outra página, --linha N ou --chave VALOR para um registro.\n";
    saida.flush();
    erro().flush();
    return impeditivo ? 1 : 0;
}
