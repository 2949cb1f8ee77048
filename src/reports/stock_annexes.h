// The stock annexes: Model 20 (stock of each product for the exercise, per destination or
// consolidated, as the purchasing setting says) and Model 21 (the month's statement of stock
// operations, editable, with the declaration of the stock value in figures and in words; the
// statement is also kept in MODELO21_RJ.XML).
#pragma once

#include "reports/annex_frame.h"

class Tdm;

// CADCLI.ESTOQUE_SETOR "1": per unit/sector; anything else: consolidated.
bool modelo20PorUnidade(Tdm &dm);
DocumentoAnexo GeraModelo20(Tdm &dm, const ContextoAnexo &ctx, bool porUnidade);

struct DemonstrativoModelo21 {
    int Empresa = 0;
    Decimal SALDO_ANTERIOR, COMPRAS, DOACOES, TRANSFERENCIAS, DEVOLUCOES, SOMA_ENTRADAS, REQUISICAO_USO, BAIXAS,
        SOMA_SAIDAS, VALORES_ESTOQUE;
    QString VALOREXTENSO;
};

// "Declaro que o estoque em 31/03/2013 de Material de Consumo, importa em R$ 1.234,56 ( MIL ... )".
QString declaracaoModelo21(const QString &data, bool consumo, const Decimal &valor);

class Modelo21 {
public:
    enum Tipo { Nenhum = -1, Consumo = 0, Permanente = 1, Ambos = 2 };
    Modelo21(Tdm &dm, const ContextoAnexo &ctx);

    static QStringList tipos();
    static QString arquivo();  // CAMINHO("D") + "MODELO21_RJ.XML"

    // Rebuilds the statement from the stock procedures for the type and rewrites the file.
    void escolheTipo(int tipo);
    int tipo() const { return m_tipo; }
    // The statement date S: the reference month's last day, dd/mm/yyyy.
    QString dataS() const;
    DemonstrativoModelo21 &registro() { return m_reg; }
    const DemonstrativoModelo21 &registro() const { return m_reg; }
    // The computed edits.
    Decimal saldoEntradas() const;
    Decimal saldoSaidas() const;
    Decimal valoresEstoque() const { return m_reg.VALORES_ESTOQUE; }
    // The computed edits into the record, the declaration rebuilt, the file saved. Throws
    // SigfisError("Ocorreu um erro na gravação. Tente Novamente!") when it cannot be written.
    void salva();
    // Saves silently and returns the report; AvisoAnexo when no type is chosen.
    DocumentoAnexo documento();

private:
    void gravaArquivo();

    Tdm &m_dm;
    ContextoAnexo m_ctx;
    int m_tipo = Nenhum;
    DemonstrativoModelo21 m_reg;
};
