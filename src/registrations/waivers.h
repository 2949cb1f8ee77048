// The waiver register of entities without the purchasing module (DISPINEX, with its items and
// participants PARTDISP and the participants' certificates CERTDISP), which DISPENSA.TXT reads
// beside the purchasing module's biddings; its choice lists (the legal-basis list is shared with
// the purchasing waivers); the checks and the one-transaction save of a waiver with its rows; and
// the queries of the supplier, product and covenant look-ups.
#pragma once

#include "app/mem_table.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

class Tdm;

// Choice lists: each item reads code, " - ", text.
QStringList modalidadesDispensa();
QStringList tiposFundamento();
QStringList basesLegais();
QStringList tiposCertidao();
// The item of `lista` whose code is the first two characters of a stored value; -1 when none.
int itemDoCodigo(const QStringList &lista, const QString &valor);
// Whether a legal basis (an item of basesLegais, or a value stored from one) serves a modality:
// a waiver ("05", "DISPENSA") rests on articles 17 and 24, a non-enforceability ("06",
// "INEXIGIBILIDADE") on article 25; the bidding modalities (33 to 35, 38) serve neither, and the
// other grounds (36, 37, 42) serve both. Without a modality every basis serves.
bool baseLegalServe(const QString &base, const QString &modalidade);

// Column sizes of what the window stores from its choice lists.
constexpr int kTamanhoModalidade = 2;
constexpr int kTamanhoTipoFundamento = 35;
constexpr int kTamanhoBaseLegal = 35;

// A waiver as the window shows it: every value as text (dates dd/mm/yyyy, amounts with a decimal
// comma), so what the user typed survives a refused save unchanged.
struct Dispensa {
    QString CODIGO;  // empty until the first save
    QString NUMDISP, MODALIDADE, TIPO_FUNDAM, NUM_FUNDAM, NUM_COMISSAO, DT_INICIO, OBJETO, BALSE_LEGAL, VALOR,
        DT_PUBL, VEIC_PUBL, NUMCONV, CPF_RESP, NOME_RESP, CARGO_RESP, DESCR_RESP, CANCELADO, MOT_CANC, DT_PUBL_CANC,
        DT_RETIF, EMPRESA;
};
struct ItemDispensa {
    QString ITEM, CODIF, CADPRO, QUANT, VALOR_TOTAL;
    bool vazio() const;
};
struct CertidaoDispensa {
    QString CODIF, NCERT, TIPO, DT_CERT, DT_VALI, ESPECIF;
    bool vazia() const;
};

// "SELECT * FROM DISPINEX ORDER BY CODIGO ASCENDING". Throws SigfisError.
MemTable listaDispensas(const Tdm &dm);
Dispensa dispensaDaLinha(const MemTable &t, int linha);
QVector<ItemDispensa> itensDaDispensa(const Tdm &dm, const QString &codigo);
QVector<CertidaoDispensa> certidoesDaDispensa(const Tdm &dm, const QString &codigo);
// The entities to choose from, by name.
MemTable empresasDispensa(const Tdm &dm);

// The first check the waiver fails: the message and the column to focus; empty when it may be saved.
struct FalhaDispensa {
    QString mensagem;
    QString campo;
};
FalhaDispensa validaDispensa(const Dispensa &d);
// The first certificate row with a date that cannot exist: the message, the row and the column
// to focus; an empty message when every row may be saved.
struct FalhaLinha {
    QString mensagem;
    int linha = -1;
    QString campo;
};
FalhaLinha validaCertidoes(const QVector<CertidaoDispensa> &certidoes);
// The same for the items and participants: a required column left empty, a negative quantity or
// total.
FalhaLinha validaItens(const QVector<ItemDispensa> &itens);

// Writes the waiver with its items and certificates (the rows shown replace the stored ones) in
// one transaction and returns its code: for a new waiver the highest code plus one. On failure
// everything is rolled back and SigfisError carries the database's reason.
int gravaDispensa(QSqlDatabase db, const Dispensa &d, const QVector<ItemDispensa> &itens,
                  const QVector<CertidaoDispensa> &certidoes);
// Deletes the waiver, its items and its certificates in one transaction.
void excluiDispensa(QSqlDatabase db, const QString &codigo);

// Look-ups: an empty text lists everything. Throw SigfisError.
MemTable pesquisaFornecedores(const Tdm &dm, const QString &texto);
MemTable pesquisaProdutos(const Tdm &dm, const QString &texto);
MemTable pesquisaConvenios(const Tdm &dm, const QString &texto);
bool convenioExiste(const Tdm &dm, const QString &convenio);

// Values typed in the Brazilian form: "1.234,56" (a plain "1234.5" is read too). Empty text is a
// null value; `ok` is false for text that is not a number or a date.
QVariant leValor(const QString &texto, bool *ok);
QVariant leData(const QString &texto, bool *ok);
// An amount shown for editing: "1.234,56"; empty for a null value.
QString textoValor(const QVariant &v, int decimais = 2);
