#include "validation/validator.h"

#include "common/falha_arquivo.h"
#include "common/funcoes.h"
#include "common/formato_numerico.h"
#include "common/sigfis_error.h"
#include "common/win1252.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <algorithm>

using namespace Qt::StringLiterals;

QString nomeNivel(Nivel n)
{
    return n == Nivel::Impeditivo ? u"impeditivo"_s : u"alerta"_s;
}

QString Achado::chaveComparacao() const
{
    return regra + u'|' + arquivo.toUpper() + u'|' + referencia + u'|' + mensagem;
}

int ResultadoValidacao::impeditivos() const
{
    return int(std::count_if(achados.begin(), achados.end(), [](const Achado &a) { return a.nivel == Nivel::Impeditivo; }));
}

int ResultadoValidacao::alertas() const
{
    return int(achados.size()) - impeditivos();
}

int ResultadoValidacao::codigoSaida() const
{
    if (!falha.isEmpty())
        return 2;
    return impeditivos() > 0 ? 1 : 0;
}

QString competenciaLegivel(const QString &aaaamm)
{
    return aaaamm.size() == 6 ? aaaamm.mid(4, 2) + u'/' + aaaamm.left(4) : aaaamm;
}

namespace {

// Collects the findings of a file, keeping at most `limite` of each rule (all when 0) and counting the rest.
class Coletor {
public:
    Coletor(QVector<Achado> &destino, const QString &arquivo, int limite)
        : m_destino(destino), m_arquivo(arquivo), m_limite(limite) {}
    ~Coletor()
    {
        for (auto it = m_excedentes.cbegin(); it != m_excedentes.cend(); ++it) {
            Achado a;
            a.regra = it.key();
            a.arquivo = m_arquivo;
            a.nivel = m_nivelExcedente.value(it.key());
            a.mensagem = u"Mais %1 ocorrência(s) desta regra neste arquivo."_s.arg(it.value());
            a.referencia = u"excedentes"_s;
            m_destino.append(a);
        }
    }
    void add(const QString &regra, int linha, int coluna, Nivel nivel, const QString &mensagem, const QString &referencia)
    {
        int &n = m_contagem[regra];
        if (++n > m_limite && m_limite > 0) {
            ++m_excedentes[regra];
            if (nivel == Nivel::Impeditivo || !m_nivelExcedente.contains(regra))
                m_nivelExcedente[regra] = nivel;
            return;
        }
        m_destino.append({regra, m_arquivo, linha, coluna, nivel, mensagem, referencia});
    }

private:
    QVector<Achado> &m_destino;
    QString m_arquivo;
    int m_limite;
    QHash<QString, int> m_contagem;
    QMap<QString, int> m_excedentes;
    QHash<QString, Nivel> m_nivelExcedente;
};

struct ArquivoLido {
    QString nome;
    const LayoutArquivo *layout = nullptr;
    QStringList linhas;         // decoded, without line ends
    QVector<bool> larguraOk;
};

bool soDigitos(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool soBrancos(QStringView s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' '; });
}

bool numericoValido(const QString &v)
{
    qsizetype i = 0;
    while (i < v.size() && v[i] == u' ')
        ++i;
    return soDigitos(QStringView(v).mid(i));
}

bool digitosValidos(const QString &v)
{
    qsizetype i = 0;
    while (i < v.size() && v[i] >= u'0' && v[i] <= u'9')
        ++i;
    return soBrancos(QStringView(v).mid(i));
}

bool valorValido(const QString &v)
{
    if (v.isEmpty())
        return false;
    if (v[0] == u'-')
        return v.size() > 1 && soDigitos(QStringView(v).mid(1));
    return soDigitos(v);
}

bool dataValida(const QString &v)
{
    if (soBrancos(v))
        return true;
    if (v.size() != 8 || !soDigitos(v))
        return false;
    return QDate(v.mid(4, 4).toInt(), v.mid(2, 2).toInt(), v.left(2).toInt()).isValid();
}

bool competenciaValida(const QString &v)
{
    if (soBrancos(v))
        return true;
    if (v.size() != 6 || !soDigitos(v))
        return false;
    const int mes = v.mid(4, 2).toInt();
    return mes >= 1 && mes <= 12 && v.left(4).toInt() >= 1900;
}

QString hex(uchar b)
{
    return QString::number(b, 16).toUpper().rightJustified(2, u'0');
}

QString mostra(const QString &v)
{
    return u"\""_s + v + u"\""_s;
}

} // namespace

QString problemaDoCampo(const CampoLayout &c, const QString &v, Nivel *nivel)
{
    *nivel = Nivel::Impeditivo;
    switch (c.tipo) {
    case TipoCampo::Texto:
        return QString();
    case TipoCampo::Numerico:
        return numericoValido(v) ? QString() : u"deve ter só dígitos alinhados à direita"_s;
    case TipoCampo::Digitos:
        return digitosValidos(v) ? QString() : u"deve ter só dígitos alinhados à esquerda"_s;
    case TipoCampo::Brancos:
        *nivel = Nivel::Alerta;
        return soBrancos(v) ? QString() : u"deve estar em branco"_s;
    case TipoCampo::Constante:
        *nivel = Nivel::Alerta;
        return v == c.constante ? QString() : u"deve conter "_s + mostra(c.constante);
    case TipoCampo::Data:
        return dataValida(v) ? QString() : u"deve ser uma data ddmmaaaa válida ou ficar em branco"_s;
    case TipoCampo::Valor:
        return valorValido(v) ? QString() : u"deve ser um valor com centavos implícitos, preenchido com zeros"_s;
    case TipoCampo::ValorOuVazio:
        if (valorValido(v) || (v.startsWith(u'0') && soBrancos(QStringView(v).mid(1))))
            return QString();
        return u"deve ser um valor com centavos implícitos, preenchido com zeros"_s;
    case TipoCampo::Competencia:
        return competenciaValida(v) ? QString() : u"deve ser uma competência aaaamm válida"_s;
    }
    return QString();
}

namespace {

// The length of a UTF-8 multi-byte sequence starting at `i` (2 to 4), or 0 when there is none.
int sequenciaUtf8(const QByteArray &l, qsizetype i)
{
    const uchar b = uchar(l[i]);
    const int n = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    if (n == 0 || i + n > l.size())
        return 0;
    for (int k = 1; k < n; ++k)
        if ((uchar(l[i + k]) & 0xC0) != 0x80)
            return 0;
    return win1252::isValidUtf8(l.mid(i, n)) ? n : 0;
}

// A record of a Windows-1252 file that holds a valid UTF-8 sequence ("ç" as the two bytes C3 A7,
// read "Ã§") was almost surely written in the wrong encoding, although its width may still fit.
// One alert per line, showing the words around it read both ways.
void alertaUtf8NoRegistro(const QByteArray &l, int linha, Coletor &col)
{
    for (qsizetype i = 0; i < l.size(); ++i) {
        if (uchar(l[i]) < 0x80)
            continue;
        const int n = sequenciaUtf8(l, i);
        if (n == 0)
            continue;
        qsizetype a = i, b = i + n;
        while (a > 0 && i - a < 20 && l[a - 1] != ' ')
            --a;
        while (b < l.size() && b - i < 20 && l[b] != ' ')
            ++b;
        const QByteArray trecho = l.mid(a, b - a);
        col.add(u"LIN-UTF8"_s, linha, int(i) + 1, Nivel::Alerta,
                u"Os bytes %2 formam uma sequência UTF-8, e o arquivo deve estar em Windows-1252. Texto lido em "
                "Windows-1252 (como o SIGFIS lê): \"%1\"; lido em UTF-8: \"%3\". Confira a codificação."_s
                    .arg(win1252::decode(trecho), QString::fromLatin1(l.mid(i, n).toHex(' ').toUpper()),
                         QString::fromUtf8(trecho)),
                u"linha %1"_s.arg(linha));
        return;
    }
}

// Splits the bytes into lines, checking line ends and bytes; fills `lido`.
void leLinhas(const QByteArray &bruto, ArquivoLido &lido, Coletor &col)
{
    QByteArray bytes = bruto;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        col.add(u"LIN-CODIFICACAO"_s, 1, 1, Nivel::Impeditivo,
                u"O arquivo começa com a marca UTF-8 (BOM); os arquivos do SIGFIS são gravados em Windows-1252 sem marca."_s,
                u"BOM"_s);
        bytes.remove(0, 3);
    }
    bool temAlto = false;
    for (char ch : bytes)
        if (uchar(ch) >= 0x80) {
            temAlto = true;
            break;
        }
    const bool pareceUtf8 = temAlto && win1252::isValidUtf8(bytes);

    const QList<QByteArray> partes = bytes.split('\n');
    bool avisouUtf8 = false;
    for (int i = 0; i < partes.size(); ++i) {
        QByteArray l = partes[i];
        const bool ultima = i == partes.size() - 1;
        if (ultima && l.isEmpty())
            break;
        const int n = i + 1;
        const QString ref = u"linha %1"_s.arg(n);
        if (ultima) {
            col.add(u"LIN-FIM"_s, n, int(l.size()) + 1, Nivel::Impeditivo,
                    u"A última linha não termina com CR LF."_s, u"fim do arquivo"_s);
            if (l.endsWith('\r'))
                l.chop(1);
        } else if (l.endsWith('\r')) {
            l.chop(1);
        } else {
            col.add(u"LIN-FIM"_s, n, int(l.size()) + 1, Nivel::Impeditivo,
                    u"A linha termina só com LF; cada linha deve terminar com CR LF."_s, ref);
        }
        for (int b = 0; b < l.size(); ++b) {
            const uchar u = uchar(l[b]);
            if (u == '\r') {
                col.add(u"LIN-FIM"_s, n, b + 1, Nivel::Impeditivo,
                        u"CR isolado no meio da linha; cada registro ocupa uma linha terminada por CR LF."_s, ref);
            } else if (u < 0x20 || u == 0x7F) {
                col.add(u"LIN-CODIFICACAO"_s, n, b + 1, Nivel::Impeditivo,
                        u"Caractere de controle (byte 0x%1) no registro."_s.arg(hex(u)), ref);
            } else if (u == 0x81 || u == 0x8D || u == 0x8F || u == 0x90 || u == 0x9D) {
                col.add(u"LIN-CODIFICACAO"_s, n, b + 1, Nivel::Impeditivo,
                        u"O byte 0x%1 não é um caractere do Windows-1252."_s.arg(hex(u)), ref);
            } else if (u >= 0x80 && pareceUtf8 && !avisouUtf8) {
                avisouUtf8 = true;
                col.add(u"LIN-CODIFICACAO"_s, n, b + 1, Nivel::Impeditivo,
                        u"O arquivo está em UTF-8 (letras acentuadas com dois bytes); os arquivos do SIGFIS são gravados em Windows-1252."_s,
                        u"UTF-8"_s);
            }
        }
        if (!avisouUtf8)
            alertaUtf8NoRegistro(l, n, col);
        lido.linhas << win1252::decode(l);
    }
}

void validaCampos(ArquivoLido &lido, Coletor &col)
{
    const LayoutArquivo &lay = *lido.layout;
    QHash<QString, int> chaves;
    lido.larguraOk.resize(lido.linhas.size());
    for (int i = 0; i < lido.linhas.size(); ++i) {
        const QString &linha = lido.linhas[i];
        const int n = i + 1;
        if (linha.size() != lay.largura) {
            col.add(u"LIN-LARGURA"_s, n, int(qMin(linha.size(), qsizetype(lay.largura))) + 1, Nivel::Impeditivo,
                    u"A linha tem %1 caracteres; o leiaute de %2 tem %3."_s.arg(linha.size()).arg(lay.arquivo).arg(lay.largura),
                    u"linha %1"_s.arg(n));
            lido.larguraOk[i] = false;
            continue;
        }
        lido.larguraOk[i] = true;
        const QString chave = lay.chave.isEmpty() ? QString() : lay.chaveDaLinha(linha);
        const bool temChave = !chave.isEmpty() && !soBrancos(QString(chave).remove(u'/'));
        for (int f = 0; f < lay.campos.size(); ++f) {
            const CampoLayout &c = lay.campos[f];
            const QString v = lay.valor(linha, f);
            Nivel nivel;
            const QString problema = problemaDoCampo(c, v, &nivel);
            if (problema.isEmpty())
                continue;
            static const QHash<TipoCampo, QString> regras = {
                {TipoCampo::Numerico, u"CAMPO-NUMERICO"_s}, {TipoCampo::Digitos, u"CAMPO-DIGITOS"_s},
                {TipoCampo::Brancos, u"CAMPO-BRANCOS"_s}, {TipoCampo::Constante, u"CAMPO-CONSTANTE"_s},
                {TipoCampo::Data, u"CAMPO-DATA"_s}, {TipoCampo::Valor, u"CAMPO-VALOR"_s},
                {TipoCampo::ValorOuVazio, u"CAMPO-VALOR"_s}, {TipoCampo::Competencia, u"CAMPO-COMPETENCIA"_s}};
            col.add(regras.value(c.tipo), n, c.inicio, nivel,
                    u"Campo %1 (%2, posições %3 a %4) %5: %6."_s.arg(f + 1).arg(c.nome).arg(c.inicio)
                        .arg(c.inicio + c.largura - 1).arg(problema, mostra(v)),
                    (temChave ? chave : u"linha %1"_s.arg(n)) + u"/campo %1"_s.arg(f + 1));
        }
        if (!temChave)
            continue;
        const QString comparavel = lay.chaveComparavel(linha);
        const auto it = chaves.constFind(comparavel);
        if (it != chaves.constEnd()) {
            col.add(u"CHAVE-DUPLICADA"_s, n, lay.campos[lay.chave.first() - 1].inicio,
                    lay.chaveUnica ? Nivel::Impeditivo : Nivel::Alerta,
                    u"Registro com a mesma chave (%1) da linha %2."_s.arg(chave).arg(it.value()), chave);
        } else {
            chaves.insert(comparavel, n);
        }
    }
}

QString maisFrequente(const QHash<QString, int> &contagem)
{
    QString melhor;
    int n = 0;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it)
        if (it.value() > n || (it.value() == n && it.key() < melhor)) {
            melhor = it.key();
            n = it.value();
        }
    return melhor;
}

const ArquivoLido *procura(const QVector<ArquivoLido> &lidos, const QString &arquivo)
{
    for (const ArquivoLido &l : lidos)
        if (l.layout && l.layout->arquivo == arquivo)
            return &l;
    return nullptr;
}

// The trimmed values of the field with `papel` in the well-formed lines of a file.
QSet<QString> valores(const ArquivoLido *a, Papel papel, int corte = 0)
{
    QSet<QString> s;
    if (!a)
        return s;
    const int f = a->layout->campo(papel);
    for (int i = 0; f >= 0 && i < a->linhas.size(); ++i)
        if (a->larguraOk[i]) {
            QString v = a->layout->valor(a->linhas[i], f);
            if (corte > 0)
                v = v.left(corte);
            s.insert(v.trimmed());
        }
    return s;
}

void validaVinculos(const QVector<ArquivoLido> &lidos, const HistoricoVinculos &hist, const QString &competencia,
                    QVector<Achado> &achados, int limite)
{
    QSet<QString> empenhos;
    for (const QString &e : valores(procura(lidos, u"EMPENHO.TXT"_s), Papel::Empenho))
        empenhos.insert(numeroNormalizado(e));
    QSet<QString> empenhosArquivados;
    for (const QString &e : hist.empenhos)
        empenhosArquivados.insert(numeroNormalizado(e));
    // The exercise of a commitment, where a file tells it (PAGEMP and RESTOSAP carry it). A
    // commitment of an earlier exercise is a remaining payable, sent in that exercise's EMPENHO.
    QHash<QString, QString> anoDoEmpenho;
    for (const QString &arq : {u"PAGEMP.TXT"_s, u"RESTOSAP.TXT"_s}) {
        const ArquivoLido *a = procura(lidos, arq);
        if (!a)
            continue;
        const int fe = a->layout->campo(Papel::Empenho), fa = a->layout->campo(Papel::AnoEmpenho);
        for (int i = 0; i < a->linhas.size(); ++i)
            if (a->larguraOk[i])
                anoDoEmpenho.insert(numeroNormalizado(a->layout->valor(a->linhas[i], fe)),
                                    a->layout->valor(a->linhas[i], fa).trimmed());
    }
    const QString ano = competencia.left(4);
    for (const QString &arq : {u"ESTOREMP.TXT"_s, u"LIQEMP.TXT"_s, u"PAGEMP.TXT"_s}) {
        const ArquivoLido *a = procura(lidos, arq);
        if (!a)
            continue;
        Coletor col(achados, a->nome, limite);
        const int f = a->layout->campo(Papel::Empenho);
        const CampoLayout &c = a->layout->campos[f];
        for (int i = 0; i < a->linhas.size(); ++i) {
            if (!a->larguraOk[i])
                continue;
            const QString num = numeroNormalizado(a->layout->valor(a->linhas[i], f));
            if (num.isEmpty()) {
                // The reversal's statement writes a reversal whose origin commitment the suite no
                // longer finds with this field blank: the data to check is the suite's, not the file.
                if (arq == u"ESTOREMP.TXT")
                    col.add(u"VINCULO-EMPENHO"_s, i + 1, c.inicio, Nivel::Alerta,
                            u"Estorno sem número do empenho estornado (campo %1): o empenho de origem do estorno não "
                            "foi encontrado na contabilidade. Confira o estorno e o empenho que ele anula antes de enviar."_s
                                .arg(f + 1),
                            u"linha %1"_s.arg(i + 1));
                else
                    col.add(u"VINCULO-EMPENHO"_s, i + 1, c.inicio, Nivel::Impeditivo,
                            u"Registro sem número de empenho (campo %1)."_s.arg(f + 1), u"linha %1"_s.arg(i + 1));
                continue;
            }
            const QString anoEmpenho = anoDoEmpenho.value(num);
            if (empenhos.contains(num) || empenhosArquivados.contains(num) || (!anoEmpenho.isEmpty() && anoEmpenho < ano))
                continue;
            // Blocking only when it is certain: the commitment is of this exercise and every earlier
            // month of it is archived.
            const bool certo = hist.completo && anoEmpenho == ano;
            QString msg = u"O empenho %1 não está no EMPENHO.TXT do mês nem no de um mês anterior arquivado."_s.arg(num);
            if (!hist.completo)
                msg += u" Histórico incompleto (%1): confira se o empenho foi enviado em outro mês."_s.arg(
                    hist.descricao.isEmpty() ? u"nenhum mês anterior arquivado"_s : hist.descricao);
            else if (!certo)
                msg += u" Confira se é um empenho de exercício anterior (restos a pagar)."_s;
            col.add(u"VINCULO-EMPENHO"_s, i + 1, c.inicio, certo ? Nivel::Impeditivo : Nivel::Alerta, msg, num);
        }
    }
    if (const ArquivoLido *itens = procura(lidos, u"ITEMLIC.TXT"_s)) {
        const QSet<QString> licitacoes = valores(procura(lidos, u"LICITACA.TXT"_s), Papel::Licitacao);
        const ArquivoLido *disp = procura(lidos, u"DISPENSA.TXT"_s);
        const QSet<QString> dispensas = valores(disp, Papel::Licitacao);
        const int largDispensa = disp ? disp->layout->campos[disp->layout->campo(Papel::Licitacao)].largura : 0;
        Coletor col(achados, itens->nome, limite);
        const int f = itens->layout->campo(Papel::Licitacao);
        for (int i = 0; i < itens->linhas.size(); ++i) {
            if (!itens->larguraOk[i])
                continue;
            const QString bruto = itens->layout->valor(itens->linhas[i], f);
            const QString num = bruto.trimmed();
            if (licitacoes.contains(num) || hist.licitacoes.contains(num)
                || (largDispensa > 0 && dispensas.contains(bruto.left(largDispensa).trimmed())))
                continue;
            // The items' statement also writes items of biddings that LICITACA leaves out (not yet
            // adjudicated, a cost centre without entity) or sent in a month not archived here: the
            // accountant decides, so it is an alert saying what to check.
            QString msg = u"O item é da licitação %1, que não está no LICITACA.TXT nem no DISPENSA.TXT do mês nem de um mês "
                          "anterior arquivado. Confira se a licitação foi enviada em outro mês; se não foi, confira no módulo "
                          "de compras o encerramento e a adjudicação da licitação e o centro de custo da sua entidade."_s
                              .arg(mostra(num));
            if (!hist.completo)
                msg += u" Histórico incompleto (%1)."_s.arg(hist.descricao.isEmpty() ? u"nenhum mês anterior arquivado"_s
                                                                                     : hist.descricao);
            col.add(u"VINCULO-LICITACAO"_s, i + 1, itens->layout->campos[f].inicio, Nivel::Alerta, msg,
                    num + u"/linha %1"_s.arg(i + 1));
        }
    }
}

// Two files of one court file whose names differ only in letter case: both would be packed, and
// on Windows (and for the court) they are one file.
void validaNomesRepetidos(const QStringList &nomes, QVector<Achado> &achados)
{
    QHash<QString, QString> primeiro;
    for (const QString &nome : nomes) {
        const QString chave = nome.toUpper();
        const auto it = primeiro.constFind(chave);
        if (it == primeiro.constEnd()) {
            primeiro.insert(chave, nome);
            continue;
        }
        achados.append({u"ARQ-NOME-REPETIDO"_s, nome, 0, 0, Nivel::Impeditivo,
                        u"A pasta tem dois arquivos %1 (\"%2\" e \"%3\"): os nomes só diferem nas maiúsculas e "
                        "minúsculas, e no Windows e no SIGFIS são o mesmo arquivo. Deixe na pasta só o da geração certa."_s
                            .arg(chave, it.value(), nome),
                        chave});
    }
}

QString nomeDoCampo(const LayoutArquivo &lay, int f)
{
    const CampoLayout &c = lay.campos[f];
    return u"Campo %1 (%2, posições %3 a %4)"_s.arg(f + 1).arg(c.nome).arg(c.inicio).arg(c.inicio + c.largura - 1);
}

// The records against the folder's management unit and month, and the fields the file's statement
// always fills (dates and competences of the month, years, documents).
void validaRegistrosDoMes(const ArquivoLido &lido, const QString &unidade, bool unidadeInformada,
                          const QString &competencia, QVector<Achado> &achados, int limite)
{
    const LayoutArquivo &lay = *lido.layout;
    Coletor col(achados, lido.nome, limite);
    const int fug = lay.campo(Papel::UnidadeGestora);
    const QString ugPasta = numeroNormalizado(unidade);
    if (fug >= 0 && ugPasta == u"0") {
        col.add(u"REG-UNIDADE"_s, 0, lay.campos[fug].inicio, Nivel::Impeditivo,
                u"A unidade gestora dos registros é 0, que não é código de unidade do SIGFIS. Gere de novo com o código "
                "da unidade gestora (menu Relacionamento > Entidades Contábeis)."_s,
                u"unidade 0"_s);
    }
    const QVector<ExigenciaCampo> exigencias = exigenciasDoArquivo(lay.arquivo);
    const int anoPasta = competencia.left(4).toInt();
    const QString mesLegivel = competenciaLegivel(competencia);
    for (int i = 0; i < lido.linhas.size(); ++i) {
        if (!lido.larguraOk[i])
            continue;
        const QString &linha = lido.linhas[i];
        const int n = i + 1;
        const QString chave = lay.chave.isEmpty() ? QString() : lay.chaveDaLinha(linha);
        const QString ref = soBrancos(QString(chave).remove(u'/')) ? u"linha %1"_s.arg(n) : chave;
        if (fug >= 0 && soBrancos(lay.valor(linha, fug))) {
            col.add(u"CAMPO-OBRIGATORIO"_s, n, lay.campos[fug].inicio, Nivel::Impeditivo,
                    nomeDoCampo(lay, fug) + u" em branco: o arquivo sempre o preenche."_s, ref + u"/unidade"_s);
        } else if (fug >= 0 && !ugPasta.isEmpty() && ugPasta != u"0") {
            const QString v = lay.valor(linha, fug);
            if (numericoValido(v) && numeroNormalizado(v) != ugPasta)
                col.add(u"REG-UNIDADE"_s, n, lay.campos[fug].inicio, Nivel::Impeditivo,
                        u"O registro é da unidade gestora %1, e a pasta é da unidade %2%3: o arquivo de uma unidade leva só "
                        "os registros dela."_s.arg(v.trimmed(), unidade.trimmed(),
                                                   unidadeInformada ? QString() : u" (a da maioria dos registros)"_s),
                        ref + u"/unidade"_s);
        }
        for (const ExigenciaCampo &e : exigencias) {
            const int f = e.campo - 1;
            const int coluna = lay.campos[f].inicio;
            const QString v = lay.valor(linha, f);
            const QString refCampo = ref + u"/campo %1"_s.arg(e.campo);
            // A document from the registers is written as the suite holds it, blank or invalid, and
            // the run logs it: what to fix is the register, and the accountant decides.
            const bool doCadastro = e.exigencia == Exigencia::Documento;
            if (soBrancos(v)) {
                if (doCadastro)
                    col.add(u"REG-DOCUMENTO"_s, n, coluna, Nivel::Alerta,
                            nomeDoCampo(lay, f) + u" em branco. Confira o CPF ou CNPJ no cadastro de origem e gere de novo."_s,
                            refCampo);
                else
                    col.add(u"CAMPO-OBRIGATORIO"_s, n, coluna, Nivel::Impeditivo,
                            nomeDoCampo(lay, f) + u" em branco: o arquivo sempre o preenche."_s, refCampo);
                continue;
            }
            switch (e.exigencia) {
            case Exigencia::Obrigatorio:
                break;
            case Exigencia::DataDoMes:
                if (competencia.size() == 6 && dataValida(v) && v.mid(4, 4) + v.mid(2, 2) != competencia)
                    col.add(u"REG-MES"_s, n, coluna, Nivel::Impeditivo,
                            nomeDoCampo(lay, f) + u": a data %1 está fora do mês da pasta (%2); o arquivo traz só os "
                                                  "registros do mês."_s.arg(mostra(v), mesLegivel),
                            refCampo);
                break;
            case Exigencia::CompetenciaDoMes:
                if (competencia.size() == 6 && competenciaValida(v) && v != competencia)
                    col.add(u"REG-MES"_s, n, coluna, Nivel::Impeditivo,
                            nomeDoCampo(lay, f) + u": a competência %1 não é a da pasta (%2)."_s.arg(mostra(v), mesLegivel),
                            refCampo);
                break;
            case Exigencia::AnoDoMes:
            case Exigencia::AnoAteOMes: {
                if (!numericoValido(v))
                    break;
                const int ano = v.trimmed().toInt();
                const bool doMes = e.exigencia == Exigencia::AnoDoMes;
                const bool ok = anoPasta == 0 ? ano >= 1900 && ano <= 2099
                                              : (doMes ? ano == anoPasta : ano >= 1900 && ano <= anoPasta);
                if (!ok)
                    col.add(u"REG-ANO"_s, n, coluna, Nivel::Impeditivo,
                            nomeDoCampo(lay, f) + (anoPasta == 0 ? u": %1 não é um ano válido."_s.arg(mostra(v))
                                                   : doMes ? u": o ano %1 não é o da competência da pasta (%2)."_s.arg(mostra(v), mesLegivel)
                                                           : u": o ano %1 não é válido para a competência da pasta (%2)."_s.arg(mostra(v), mesLegivel)),
                            refCampo);
                break;
            }
            case Exigencia::DocumentoInformado:
            case Exigencia::Documento:
                // A field already found malformed is told once, by its kind.
                if (digitosValidos(v) && !documentoValido(v))
                    col.add(u"REG-DOCUMENTO"_s, n, coluna, doCadastro ? Nivel::Alerta : Nivel::Impeditivo,
                            nomeDoCampo(lay, f) + u": %1 não é um CPF nem um CNPJ válido. Corrija o cadastro de origem "
                                                  "(CPF com 11 dígitos, CNPJ com 14) e gere de novo."_s.arg(mostra(v.trimmed())),
                            refCampo);
                break;
            }
        }
    }
}

// Amounts the run that wrote the file found with more digits than their fields hold: the file
// carries them cut, as the field's rule writes them, so only the run can tell.
void validaEstouros(const ArquivoLido &lido, Coletor &col, const QVector<EstouroNoArquivo> &estouros)
{
    const LayoutArquivo &lay = *lido.layout;
    for (const EstouroNoArquivo &e : estouros) {
        if (QFileInfo(e.arquivo).fileName().compare(QFileInfo(lido.nome).fileName(), Qt::CaseInsensitive) != 0)
            continue;
        int f = 0;
        while (f < lay.campos.size() && lay.campos[f].inicio != e.campo.inicio)
            ++f;
        const QString nome = f < lay.campos.size() ? lay.campos[f].nome : u"valor"_s;
        const QString noArquivo = e.linha >= 1 && e.linha <= lido.linhas.size()
            ? lido.linhas[e.linha - 1].mid(e.campo.inicio - 1, e.campo.largura)
            : QString();
        col.add(u"CAMPO-ESTOURO"_s, e.linha, e.campo.inicio, Nivel::Impeditivo,
                u"Campo %1 (%2, posições %3 a %4): o valor %5 tem mais dígitos do que o campo comporta; o arquivo traz %6."_s
                    .arg(f + 1).arg(nome).arg(e.campo.inicio).arg(e.campo.inicio + e.campo.largura - 1)
                    .arg(FORMATA_FLOAT(u"#,0.00;-#,0.00"_s, e.campo.valor), mostra(noArquivo)),
                e.chave + u"/campo %1"_s.arg(f + 1));
    }
}

} // namespace

QVector<Achado> Validador::validaArquivo(const QString &nome, const QByteArray &bytes) const
{
    ResultadoValidacao r = validaConteudo({{nome, bytes}});
    r.achados.erase(std::remove_if(r.achados.begin(), r.achados.end(),
                                   [](const Achado &a) { return a.regra.startsWith(u"VINCULO-"); }),
                    r.achados.end());
    return r.achados;
}

ResultadoValidacao Validador::validaConteudo(const QVector<QPair<QString, QByteArray>> &arquivos) const
{
    ResultadoValidacao r;
    QVector<ArquivoLido> lidos;
    QHash<QString, int> ugs, competencias, competenciasDoMes;
    for (const auto &[nome, bytes] : arquivos) {
        r.arquivos << nome;
        Coletor col(r.achados, nome, m_limite);
        ArquivoLido lido;
        lido.nome = nome;
        lido.layout = layoutDoArquivo(nome);
        if (!lido.layout) {
            col.add(u"ARQ-SEM-LEIAUTE"_s, 0, 0, Nivel::Alerta,
                    u"Arquivo sem leiaute de registros conhecido; não foi verificado."_s, QString());
            continue;
        }
        if (bytes.isEmpty()) {
            col.add(u"ARQ-VAZIO"_s, 0, 0, Nivel::Alerta, u"Arquivo sem registros."_s, QString());
            continue;
        }
        leLinhas(bytes, lido, col);
        validaCampos(lido, col);
        validaEstouros(lido, col, m_estouros);
        const LayoutArquivo &lay = *lido.layout;
        QSet<int> doMes;
        for (const ExigenciaCampo &e : exigenciasDoArquivo(lay.arquivo))
            if (e.exigencia == Exigencia::CompetenciaDoMes)
                doMes.insert(e.campo - 1);
        for (int i = 0; i < lido.linhas.size(); ++i) {
            if (!lido.larguraOk[i])
                continue;
            for (int f = 0; f < lay.campos.size(); ++f) {
                const QString v = lay.valor(lido.linhas[i], f).trimmed();
                if (v.isEmpty())
                    continue;
                if (lay.campos[f].papel == Papel::UnidadeGestora)
                    ++ugs[v];
                else if (lay.campos[f].tipo == TipoCampo::Competencia && competenciaValida(v))
                    ++(doMes.contains(f) ? competenciasDoMes : competencias)[v];
            }
        }
        lidos.append(lido);
    }
    validaNomesRepetidos(r.arquivos, r.achados);
    // The folder's month: the one given, else the one most records of the month carry (other
    // competences, such as the original month of a regularised item, refer to other months).
    r.unidadeGestora = m_unidade.trimmed().isEmpty() ? maisFrequente(ugs) : m_unidade.trimmed();
    r.competencia = !m_competencia.isEmpty() ? m_competencia
                    : !competenciasDoMes.isEmpty() ? maisFrequente(competenciasDoMes) : maisFrequente(competencias);
    for (const ArquivoLido &lido : lidos)
        validaRegistrosDoMes(lido, r.unidadeGestora, !m_unidade.trimmed().isEmpty(), r.competencia, r.achados, m_limite);
    const HistoricoVinculos hist = m_historico && !r.competencia.isEmpty()
                                       ? m_historico(r.unidadeGestora, r.competencia)
                                       : HistoricoVinculos();
    validaVinculos(lidos, hist, r.competencia, r.achados, m_limite);
    return r;
}

QVector<QPair<QString, QByteArray>> arquivosTxtDaPasta(const QString &pasta, const QStringList &somente)
{
    const QDir dir(pasta);
    if (pasta.trimmed().isEmpty() || !dir.exists())
        throw SigfisError(u"Pasta não encontrada: "_s + pasta);
    QSet<QString> filtro;
    for (const QString &s : somente)
        filtro.insert(s.toUpper());
    QVector<QPair<QString, QByteArray>> arquivos;
    for (const QFileInfo &fi : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (fi.suffix().toLower() != u"txt")
            continue;
        if (!filtro.isEmpty() && !filtro.contains(fi.fileName().toUpper()))
            continue;
        QFile f(fi.absoluteFilePath());
        if (!f.open(QIODevice::ReadOnly))
            throw SigfisError(u"Não foi possível ler o arquivo: "_s + fi.absoluteFilePath() + u" ("_s + erroDoSistema(f.errorString()) + u")"_s);
        arquivos.append({fi.fileName(), f.readAll()});
    }
    return arquivos;
}

ResultadoValidacao Validador::validaPasta(const QString &pasta, const QStringList &somente) const
{
    ResultadoValidacao r;
    try {
        const QVector<QPair<QString, QByteArray>> arquivos = arquivosTxtDaPasta(pasta, somente);
        if (arquivos.isEmpty())
            r.falha = u"Nenhum arquivo .txt encontrado em: "_s + pasta;
        else
            r = validaConteudo(arquivos);
    } catch (const SigfisError &e) {
        r.falha = e.message();
    }
    r.pasta = pasta;
    return r;
}
