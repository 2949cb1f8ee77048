#include "generation_fixture.h"

#include "common/data_packet.h"
#include "common/win1252.h"

#include <QFile>

#include <QDir>

using namespace Qt::StringLiterals;

void GeracaoTeste::SetUp()
{
    banco = std::make_unique<TestDb>();
    banco->copiaTabdef();
    // The run refuses to start without the four parameter files; tests that do not need their
    // contents get empty ones.
    for (const QString &nome : {u"FONTE_RECURSO_RJ_2013.XML"_s, u"ESP_DESPESA_RJ_2013.XML"_s,
                                u"ESP_RECEITA_RJ_2013.XML"_s, u"PLANO_CONTAS_RJ.XML"_s}) {
        if (!QFile::exists(banco->tabdefFolder + nome))
            DataPacket({{u"ANO"_s, u"string"_s, 4, 0, {}}, {u"CODIGO"_s, u"string"_s, 34, 0, {}},
                        {u"TIPO"_s, u"string"_s, 1, 0, {}}, {u"DESCRICAO"_s, u"string"_s, 200, 0, {}}})
                .save(banco->tabdefFolder + nome);
    }
    saida = banco->root + u"saida/"_s;
    QDir().mkpath(saida);
}

void GeracaoTeste::TearDown()
{
    g.reset();
    dm.reset();
    banco.reset();
}

void GeracaoTeste::dadosBasicos()
{
    banco->execAll({
        u"INSERT INTO CADCLI (MEXER, CLNT1, ENDERE, CGC) VALUES ('2013', 'PREFEITURA MUNICIPAL DE TESTE', 'RUA A, 1', '29138369000147')"_s,
        u"INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, NOME_AUTORID, CPF_AUTORID) VALUES (1, 'PREFEITURA', '0123', 'JOSE DA SILVA', '111.444.777-35')"_s,
    });
}

void GeracaoTeste::abre(GeracaoObserver *observador)
{
    dm = std::make_unique<Tdm>(prompter);
    ASSERT_TRUE(dm->conectar());
    g = std::make_unique<GeradorSigfis>(*dm, prompter, observador);
    g->FormShow();
    EntradasGeracao &e = g->entradas;
    e.cboMes = 2;
    e.edEmpresa = u"1"_s;
    e.edUnidade = u"0123"_s;
    e.edNome = u"JOSE DA SILVA"_s;
    e.edCPF = u"111.444.777-35"_s;
    e.evDtInicio = u"01/01/2013"_s;
    e.edCaminho = saida;
}

void GeracaoTeste::executaSomente(const QStringList &arquivos, std::initializer_list<Escritor> escritores)
{
    g->entradas.CheckTXT.escolheSomente(arquivos);
    g->st.Mexer = dm->DMExercicio;
    g->CboMesChange();
    g->st.PastaDestino = g->entradas.edCaminho;
    g->st.UnidadeGestora = g->entradas.edUnidade;
    g->st.FiltroRelacionamento = g->filtroRelacionamento(u"b"_s);
    for (Escritor e : escritores)
        e(*g);
}

QStringList GeracaoTeste::linhas(const QString &arquivo) const
{
    const QByteArray bytes = leArquivo(saida + arquivo);
    EXPECT_TRUE(bytes.isEmpty() || bytes.endsWith("\r\n")) << "última linha sem CR LF";
    QStringList out = win1252::decode(bytes).split(u"\r\n"_s);
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

QString campos(std::initializer_list<QString> partes)
{
    QString s;
    for (const QString &p : partes)
        s += p;
    return s;
}
