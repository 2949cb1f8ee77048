// The report signatures: ASSINATURA_RELATORIO.XML in the exercise data folder, one record per
// entity with three signature sides (left, centre, right), each printed or not, with name, post,
// CPF and the role it was filled from. Read by every annex report, written by TFDefineAssina.
#pragma once

#include "common/data_packet.h"

#include <QString>
#include <QStringList>

class Tdm;

struct LadoAssinatura {
    bool faz = false;  // print this side
    QString nome, cargo, cpf;
    int tipo = 0;  // index of the role chosen in the window (0 = none)
};

struct AssinaturaEntidade {
    enum Lado { Esquerda, Centro, Direita };
    LadoAssinatura lados[3];
};

// The suffix of each side's fields: "_ESQUERDA", "_CENTRO", "_DIREITA".
QString sufixoLado(int lado);
// The entity code as the store keeps it: the digits zero-filled to four, cut to the last four,
// without leading zeros ("0007" and "7" give "7"; "0" is the consolidated view).
QString codigoAssinatura(const QString &codEmp);

class ArmazemAssinaturas {
public:
    explicit ArmazemAssinaturas(const QString &arquivo);

    // Opens the file (either data-packet form); a missing one is created empty and saved at once,
    // in binary form. A store without the entity code cannot be a signature store: it fails as
    // unreadable; fields an older store lacks are added. Throws DataPacketError.
    void abre();
    // As abre(), but a store that cannot be read leaves the table empty and returns false with
    // the reason in `erro`: the reports it only decorates print without signatures.
    bool abreSeLegivel(QString *erro);
    // Starts a new, empty store in place of an unreadable one, which is kept beside it
    // (DataPacket::setAsideUnreadable). Returns the kept file's name. Throws DataPacketError.
    QString recomeca();
    // Record of the entity; -1 when it has none.
    int localiza(const QString &codEmp) const;
    // The entity's sides; every side off and empty when it has no record.
    AssinaturaEntidade registro(const QString &codEmp) const;
    // Edits the entity's record, or inserts one, and saves the file in the client dataset's binary
    // form, as the suite keeps it. Throws DataPacketError.
    void grava(const QString &codEmp, const AssinaturaEntidade &a);

    static DataPacket tabelaVazia();

private:
    QString m_arquivo;
    DataPacket m_tabela;
};

// The message of a report whose signature store cannot be read (`erro` names the file and the
// problem): the report prints without signatures.
QString avisoAssinaturaIlegivel(const QString &erro);

// Roles of the signature window: "", "AUTORIDADE", "CONTADOR", "TESOUREIRO",
// "AUTORIZADOR DE DESPESA", "SECRETÁRIO DE FINANÇAS".
QStringList papeisAssinatura();
// Name, post and CPF of role `papel` (index of papeisAssinatura(), 1 to 5) from the entity's
// TABEMPRESA row; false when the entity has no row or the role is the empty one.
bool ladoDoCadastro(Tdm &dm, const QString &codEmp, int papel, LadoAssinatura &lado);
