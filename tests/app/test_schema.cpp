// The accounting database as the project builds it holds exactly the columns this system may rely
// on: the lists below are that claim, per table, view and procedure, and a column added to the
// schema (or dropped from it) fails here until the list says so.
#include "app/mem_table.h"
#include "test_db.h"

#include <QMap>
#include <QSqlError>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Lista = QMap<QString, QStringList>;

QStringList cols(const char *texto)
{
    return QString::fromLatin1(texto).split(u' ', Qt::SkipEmptyParts);
}

// The columns the statements of this system read or write, per table and view. A customer's
// database is only expected to have these.
const Lista kColunas = {
    {u"CADCLI"_s, cols("EMPRESA MEXER CLNT1 ENDERE CGC CID EST BLOQBANCO BLOQNOME BLOQMSG OBRIG_DIARIA_LIQ ESTOQUE_SETOR")},
    {u"TABEMPRESA"_s,
     cols("EMPRESA NOME ENDERECO BAIRRO FONE FAX BANCO AGENCIA CONTA CONTATO TIPO MNOME CODIF CODAUDESP CGC NEMPG NEMP "
          "PODER "
          // Authority, accountant, treasurer, authorising officer, finance secretary and manager.
          "NOME_AUTORID CPF_AUTORID CARGO_AUTORID CARGO_AUTORIDADE RG_AUTORID RG_EMISSOR_AUTORID END_AUTORID "
          "BAIRRO_AUTORID CIDADE_AUTORID UF_AUTORID CEP_AUTORID FONE_AUTORID FILIACAO_AUTORID EMAIL_AUTORID "
          "INIMANDATO_AUTORIDADE FIMMANDATO_AUTORIDADE "
          "NOME_CONT CPF_CONT CARGO_CONTADOR RG_CONT RG_EMISSOR_CONT END_CONT BAIRRO_CONT CIDADE_CONT UF_CONT CEP_CONT "
          "FONE_CONT FILIACAO_CONT EMAIL_CONT CRC_CONT UF_CRC_CONT INIMANDATO_CONTADOR FIMMANDATO_CONTADOR "
          "NOME_TESOU CPF_TESOU CARGO_TESOU CARGO_TESOUREIRO RG_TESOU RG_EMISSOR_TESOU END_TESOU BAIRRO_TESOU "
          "CIDADE_TESOU UF_TESOU CEP_TESOU FONE_TESOU FILIACAO_TESOU EMAIL_TESOU INIMANDATO_TESOUREIRO "
          "FIMMANDATO_TESOUREIRO "
          "NOME_ORDENA CPF_ORDENA CARGO_ORDENA CARGO_ORDENADOR RG_ORDENA RG_EMISSOR_ORDENA END_ORDENA BAIRRO_ORDENA "
          "CIDADE_ORDENA UF_ORDENA CEP_ORDENA FONE_ORDENA FILIACAO_ORDENA EMAIL_ORDENA INIMANDATO_ORDENADOR "
          "FIMMANDATO_ORDENADOR "
          "NOME_FINAN CPF_FINAN CARGO_FINAN CARGO_FINANCAS RG_FINAN RG_EMISSOR_FINAN END_FINAN BAIRRO_FINAN "
          "CIDADE_FINAN UF_FINAN CEP_FINAN FONE_FINAN FILIACAO_FINAN EMAIL_FINAN INIMANDATO_FINANCAS "
          "FIMMANDATO_FINANCAS "
          "NOME_GESTOR CPF_GESTOR CARGO_GESTOR RG_GESTOR RG_EMISSOR_GESTOR END_GESTOR BAIRRO_GESTOR CIDADE_GESTOR "
          "UF_GESTOR CEP_GESTOR FONE_GESTOR FILIACAO_GESTOR EMAIL_GESTOR INIMANDATO_GESTOR FIMMANDATO_GESTOR")},
    {u"VERSAO"_s, cols("NROSCRIPT")},
    {u"LOGO"_s, cols("LOGO")},
    {u"TABORGAO"_s, cols("PODER ORGAO NOME")},
    {u"TABUNIDADE"_s, cols("PODER ORGAO UNIDADE CODLO NOME CODAUDESP")},
    {u"TABPROGRAMA"_s, cols("PROGRAMA NOME OBJETIVO")},
    {u"TABPROJATIV"_s, cols("PROJATIV NOME TIPO")},
    {u"TABCATEC"_s, cols("CATEC NOME")},
    {u"FONGRUPO"_s, cols("FONGRUPO FONGRUPODESC")},
    {u"FONCODIGO"_s, cols("FONCODIGO FONCODIGODESC TIPO FONCODIGOTCE")},
    {u"VINGRUPO"_s, cols("VINGRUPO VINGRUPONOME")},
    {u"VINCODIGO"_s, cols("VINGRUPO VINCODIGO VINCODIGONOME")},
    {u"PPA_CADASTRO"_s, cols("CODLEI ANOINI ANOFIM")},
    {u"PPA_PROGRAMA"_s, cols("CODPROG PROGRAMA CODLEI")},
    {u"PPA_ACOES"_s, cols("CODPROG ANO1 ANO2 ANO3 ANO4")},
    {u"PPA_METAS"_s, cols("CODMETA CODPROG DESCRICAO INDICER INDICEF")},
    {u"DESORC"_s, cols("EMPRESA PODER CODLO FUNCAO SUBFUNCAO PROGRAMA PROJATIV DOTAC")},
    {u"DESDIS"_s, cols("FICHA EMPRESA PODER ORGAO CODLO FUNCAO SUBFUNCAO PROGRAMA PROJATIV ACAO CATEC ELEMENTO FONGRUPO "
                       "FONCODIGO VINGRUPO VINCODIGO TIPO DOTAC EXTRA ESPECIAL CREDITO RPROC BALCO COD_TCE BALCO_TCE "
                       "DT_INSERIR")},
    {u"CADDECRETO"_s, cols("DECRETO LEI DTLAN DATAPUB HISTORICO")},
    {u"DESALD"_s, cols("FICHA IE DECRETO DTLAN VALOR")},
    {u"RECTAB"_s, cols("CODRE NOMRE")},
    {u"RECDIS"_s, cols("FICHA EMPRESA CODRE COD_TCE BALCO BALCO_TCE EXP_TCE EXTRA VINGRUPO VINCODIGO TOTOR")},
    {u"RECALP"_s, cols("FICHA DTLAN VALOR")},
    {u"RECEIT"_s, cols("FICHA DTLAN VAREC PKEMP CONTA")},
    {u"DESFOR"_s, cols("CODIF NOME INSMF")},
    {u"DESFORCRC"_s, cols("CODIF TIPOCERT_TCE DATAEMICRC DOCNUMCRC DATAFIM DESCCERTIDAO")},
    {u"DESPES"_s, cols("PKEMP NEMPG FICHA CODIF DATAE VADEM PRODU TPEM SUBEM CATEC PROCLIC NUMLIC LICIT INCISO PROC "
                       "CONTRATO CONVENIO VINGRUPO VINCODIGO PKEMPA DTLIQ CODLO_ANT")},
    {u"DESSUB"_s, cols("PKEMP NUMSUB DTPAG VAPAG")},
    {u"RATEIO_PAGAMENTO"_s, cols("PKEMP NEMPG NUMSUB ORDPG DTLAN CONTA CHEQN VALOR")},
    {u"DESPESAD"_s, cols("PKEMP TIPO DTPRESTACAO OBS MATRICULA NOMESERV MOTIVO DATASAI HORASAI DATACHE HORACHE NUMBILH "
                         "CNPJEMI NOMEEMI DATABILH DESTINO VALORBILH")},
    {u"TCMCE_DIARIA"_s, cols("PKEMP NUMSUB MATRICULA NOME MOTIVO DT_SAIDA DT_CHEGADA")},
    {u"NOTA"_s, cols("PKEMP NOTA SERIE DTLAN VALOR")},
    {u"CADFISCAL"_s, cols("CODIGO NOME CREA CPF")},
    {u"CONPLA_TCE"_s, cols("BALCO TITCO CODIGO_TCE D_C TIPO")},
    {u"CONDIA_TCE"_s, cols("SEQUENCIA BALCO CONTA UG DATAE IE DEBIT CREDI")},
    {u"DESCON"_s, cols("CONTA EMPRESA BANCO AGENCIA CONTAC RECUR BALCO BALCO_TCE FONCODIGO TIPO VINGRUPO VINCODIGO "
                       "DEBIT CREDI SALDO")},
    {u"ORDCAI"_s, cols("CONTA DTLAN CHEQN NOME DTCONCILIA DEBIT CREDI")},
    {u"ORDCAIBANCO"_s, cols("CONTA DTCONCILIA DTCONTABILIZADO CHEQN NOME DEBIT CREDI")},
    {u"CHEQORD"_s, cols("ORDPG CONTA CHEQN")},
    {u"DESTINO"_s, cols("COD DESTI EMPRESA")},
    {u"CENTROCUSTO"_s, cols("CODCCUSTO EMPRESA DESTINO")},
    {u"CADEST"_s, cols("CADPRO DISC1 UNID1 BALCO_TCE_SAIDA")},
    {u"CADLIC"_s, cols("NUMLIC PROCLIC NUMPRO ANO MODLIC DISCR DISCR7 DATAE DTPUB NOMPUBL NROPUBL DTENC DTADJ DTHOM "
                       "DTREAL VALOR EMPRESA COMP INCISO_TCE")},
    {u"CADLICITACAO"_s, cols("PROCLIC")},
    {u"CADPRO"_s, cols("NUMLIC CADPRO ITEM ITEMP CODIF ULT_SESSAO CODCCUSTO FICHA QUAN1 VAUN1 SUBEM")},
    {u"CADPRO_FINAL"_s, cols("NUMLIC ULT_SESSAO CODIF ITEMP VATOF")},
    {u"CADLOTELIC"_s, cols("NUMLIC LOTELIC DESCR")},
    {u"PROLIC"_s, cols("NUMLIC CODIF NOME STATUS")},
    {u"PUBLICLIC"_s, cols("NUMLIC DTPUB TIPOPUBL")},
    {u"CONTRATOS"_s, cols("CODIGO EMPRESA NPROLI OBJETO CODIF DTASSI VIGENI VIGENF VEICPUB DTPUBL VALCON TIPOCO FLEGAL")},
    {u"CONTRATOSADITAMENTO"_s, cols("CONTRATO TERMO DESCRICAO DTLAN DATAENCERRAMENTO VALOR")},
    {u"CADCONV"_s, cols("CONVENIO NUMCONV NOME ESPECIF CODIF DATA DTVENC LEGISLACAONUM VALOR DTPUB VINGRUPO VINCODIGO "
                        "FONCODIGO")},
    {u"CADCONVADITAMENTO"_s, cols("CONVENIO TERMO DESCRICAO DTLAN DATAENCERRAMENTO VALOR")},
    {u"PT_CADPATD"_s, cols("CODIGO_DES NAUNI_DES EMPRESA_DES")},
    {u"PT_CADPATS"_s, cols("CODIGO_SET NOSET_SET CODIGO_DES_SET EMPRESA_SET")},
    {u"PT_CADPAT"_s, cols("CODIGO_PAT DISCR_PAT CODIGO_CPL_PAT CODIGO_GRU_PAT CHAPA_PAT QUAN_PAT OBS_PAT "
                          "CODIGO_SET_ATU_PAT")},
    {u"PT_TIPOMOV"_s, cols("CODIGO_TMV DESCRICAO_TMV")},
    {u"PT_MOVBEM"_s, cols("CODIGO_MOV CODIGO_PAT_MOV TIPO_MOV DATA_MOV VALOR_MOV CODIGO_SET_MOV CODIGO_CPL_MOV "
                          "DOCUMENTO_MOV HISTORICO_MOV")},
    {u"TCEPI_AGENTEPOLITICO"_s, cols("CODIGO")},
    {u"TCEPI_GESTOR"_s, cols("UNIDADE CODIGO_AG")},
    {u"CONCILIACAO_RJ"_s, cols("SEQUENCIAL EMPRESA DATALANC DATACONC CONTA CHEQN UNIDADE CONTA_CONTABIL TIPO "
                               "CONTA_CORRENTE DESCRICAO VALOR")},
    {u"REGULARIZACAO_RJ"_s, cols("EMPRESA SEQ_CONCILIA COMPETREG DATAREG DESCRICAO VALOR")},
    {u"RESPONSAVEIS"_s, cols("EMPRESA CODIGO NOME CARGO RG ORGAO_EXP CPF ENDERECO NUMERO COMPLEMENTO BAIRRO MUNICIPIO "
                             "ESTADO CEP DDDFONE FONE FILIACAO DATA_INICIO DATA_FIM EMAIL ATIVO MATRICULA TIPO_RESP "
                             "TIPO_RELAT CRC UF_CRC")},
    {u"DISPINEX"_s, cols("CODIGO NUMDISP MODALIDADE TIPO_FUNDAM NUM_FUNDAM NUM_COMISSAO DT_INICIO OBJETO BALSE_LEGAL "
                         "VALOR DT_PUBL VEIC_PUBL NUMCONV CPF_RESP NOME_RESP CARGO_RESP DESCR_RESP CANCELADO MOT_CANC "
                         "DT_PUBL_CANC DT_RETIF EMPRESA")},
    {u"PARTDISP"_s, cols("CODIGO ITEM CODIF CADPRO QUANT VALOR_TOTAL")},
    {u"CERTDISP"_s, cols("CODIGO CODIF NCERT TIPO DT_CERT DT_VALI ESPECIF")},
    // Views.
    {u"VIEWLIQ"_s, cols("PKEMP NUMSUB DATAE VADEM")},
    {u"VIEWVAPAG"_s, cols("PKEMP FICHA CODIF NEMPG DTPAG VAPAG NUMSUB TPEM")},
};

// Columns that only the suite's views and procedures read inside: no statement of this system
// names them. Each is the source of something a view or procedure returns.
const Lista kSoDasVisoesEProcedimentos = {
    {u"DESSUB"_s, cols("DTLIQ VALIQ DESCO ORDPG")},              // VIEWLIQ, CALCULA_APAGAR, VIEWVAPAG_ORDPG
    {u"CADEST"_s, cols("DISCR GRUPO SUBGRUPO")},                 // the stock balance procedures
    {u"CADGRUPO"_s, cols("GRUPO NOME")},                         // NOME_GRUPO
    {u"CADSUBGRUPO"_s, cols("GRUPO SUBGRUPO NOME")},             // NOME_SUBGRUPO
    {u"MOVEST"_s, cols("EMPRESA DESTINO CADPRO DATA TIPO QUANTIDADE VALOR")},  // the stock movements
};

// What each selectable procedure returns: only what the statements read.
const QStringList kEstoque = cols("GRUPO NOME_GRUPO SUBGRUPO NOME_SUBGRUPO PRODUTO DESCRICAO UNIDADE "
                                  "DESCRICAO_DETALHADA PRECO_MEDIO SALDO_ANTERIOR ENTRADA SAIDA SALDO_ATUAL "
                                  "VALOR_ANTERIOR VALOR_ENTRADA VALOR_SAIDA VALOR_ATUAL");
const Lista kProcedimentos = {
    {u"RECEITA_NIVEL"_s, cols("FICHA MES")},
    {u"VIEWVAPAG_ORDPG"_s, cols("PKEMP FICHA CODIF NEMPG ORDPG VAPAG DESCO DTPAG")},
    {u"CALCULA_APAGAR"_s, cols("PKEMP FICHA CODIF NEMPG GRUPO VADEM PROCESSADO NPROCESSADO")},
    {u"PROCEDURE_ORDCAIBANCO_RJ"_s, cols("CONTA DTCONCILIA DTCONTABILIZADO CHEQN NOME DEBIT CREDI")},
    {u"PROCEDURE_ORDCAIBANCO"_s, cols("DTCONCILIA DTCONTABILIZADO DEBIT CREDI")},
    {u"BALANCETE_COMPRAS"_s, kEstoque},
    {u"BALANCETE_COMPRAS_DESTINO"_s, cols("DESTINO DESCDESTINO") + kEstoque},
    {u"BALANCETE_COMPRAS_PROD_PTCES"_s, cols("PRODUTO GRUPO VALOR_ANTERIOR VALOR_ENTRADA VALOR_SAIDA VALOR_ATUAL")},
};

// Object name -> sorted column names, from a query returning (object, column).
Lista leDicionario(TestDb &banco, const QString &sql)
{
    QSqlQuery q(banco.db());
    if (!q.exec(sql)) {
        ADD_FAILURE() << q.lastError().text().toStdString();
        return {};
    }
    MemTable t;
    t.load(q);
    Lista l;
    for (int r = 0; r < t.rowCount(); ++r)
        l[t.at(r, 0).toString().trimmed()] << t.at(r, 1).toString().trimmed();
    for (QStringList &c : l)
        c.sort();
    return l;
}

Lista ordenada(Lista l)
{
    for (QStringList &c : l)
        c.sort();
    return l;
}

void comparaPorObjeto(const Lista &banco, const Lista &lista)
{
    for (auto it = banco.cbegin(); it != banco.cend(); ++it) {
        const QStringList esperadas = lista.value(it.key());
        for (const QString &c : it.value())
            EXPECT_TRUE(esperadas.contains(c)) << it.key().toStdString() << "." << c.toStdString()
                                               << " is in the schema but not in the list";
    }
    for (auto it = lista.cbegin(); it != lista.cend(); ++it) {
        const QStringList existentes = banco.value(it.key());
        for (const QString &c : it.value())
            EXPECT_TRUE(existentes.contains(c)) << it.key().toStdString() << "." << c.toStdString()
                                                << " is in the list but not in the schema";
    }
}

} // namespace

TEST(EsquemaColunas, TabelasEVisoesSoComAsColunasDaLista)
{
    TestDb banco;
    const Lista noBanco = leDicionario(
        banco, u"SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS RF "
               "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
               "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0"_s);
    ASSERT_FALSE(noBanco.isEmpty());
    Lista lista = kColunas;
    for (auto it = kSoDasVisoesEProcedimentos.cbegin(); it != kSoDasVisoesEProcedimentos.cend(); ++it)
        lista[it.key()] += it.value();
    comparaPorObjeto(noBanco, ordenada(lista));
    EXPECT_EQ(noBanco.keys(), lista.keys());
}

TEST(EsquemaColunas, ProcedimentosDevolvemSoAsColunasDaLista)
{
    TestDb banco;
    const Lista noBanco = leDicionario(
        banco, u"SELECT P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_NAME FROM RDB$PROCEDURE_PARAMETERS P "
               "JOIN RDB$PROCEDURES R ON R.RDB$PROCEDURE_NAME = P.RDB$PROCEDURE_NAME "
               "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND P.RDB$PARAMETER_TYPE = 1"_s);
    comparaPorObjeto(noBanco, ordenada(kProcedimentos));
    EXPECT_EQ(noBanco.keys(), kProcedimentos.keys());
}
