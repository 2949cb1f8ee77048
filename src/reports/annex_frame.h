// What the annex window publishes to the report models (chosen month and entity, period texts,
// place-date line, signature switches) and the frame every annex report shares: the entity lines
// of the header (`Retorna_Entidade`), the logo, the place-date line and the signature regions.
#pragma once

#include "reports/annex_document.h"
#include "common/sigfis_error.h"
#include "reports/signature_store.h"

#include <QDate>
#include <QString>

class Tdm;

struct ContextoAnexo {
    int CODEMP = 0;           // chosen entity, 0 for the consolidated view
    QString AnoATUAL;         // CADCLI.MEXER
    QString MesRef;           // "03"
    QString DataJan, DataDez; // "01.01.2013", "31.12.2013"
    QString DataRef;          // "São João/RJ, 31 de março de 2013."
    bool RegiaoESQ = false, RegiaoCEN = false, RegiaoDIR = false;
    QString DataInicialSQL, DataFinalSQL;  // "01.03.2013", "31.03.2013"
    QString DataInicial, DataFinal;        // "01/03/2013", "31/03/2013"
    AssinaturaEntidade assinatura;         // the entity's record in the signature store

    int ano() const { return AnoATUAL.toInt(); }
    int mes() const { return MesRef.toInt(); }
    QDate inicioMes() const { return QDate(ano(), mes(), 1); }
    QDate fimMes() const;
    QDate inicioAno() const { return QDate(ano(), 1, 1); }
    QDate fimAno() const { return QDate(ano(), 12, 31); }
};

// Steps 2 and 3 of a click on an annex: the period texts of month `mes` (1 to 12) of AnoATUAL,
// MesRef, DataJan, DataDez and the place-date line from CADCLI.
void preparaPeriodo(Tdm &dm, ContextoAnexo &ctx, int mes);
// The place-date line: city "/" state ", " the long date "."
QString linhaLocalData(const QString &cidade, const QString &estado, const QDate &data);
// The long date of the reports: "31 de março de 2013".
QString dataPorExtenso(const QDate &data);
// Copies the print switches of the entity's signature record into the context.
void aplicaAssinatura(ContextoAnexo &ctx, const AssinaturaEntidade &a);

// Header data of an entity: Campo "NOME", "ENDERECO", "CIDADE" or "CNPJ". An entity whose register
// does not ask for its own name (MNOME other than "T"), or without a row (the consolidated code 0),
// shows the municipality's name and address and no CNPJ.
QString Retorna_Entidade(Tdm &dm, const QString &Campo, int Entidade);
// The logo of the reports: blob LOGO of "select * from logo"; empty when there is none, also when
// the database has no LOGO table.
QByteArray logoDosRelatorios(Tdm &dm);
// The shared header of the models: logo, name, address and CNPJ of `entidade`, the year.
CabecalhoAnexo cabecalhoAnexo(Tdm &dm, int entidade, const QString &exercicio, const QStringList &titulos);
// The foot naming the model: "Deliberação TCE-RJ Nº 200/96 - Modelo 2".
QString rodapeModelo(const QString &modelo);
// A model of the Deliberação with the shared header of `entidade` and the foot naming it.
DocumentoAnexo documentoDoModelo(Tdm &dm, const QString &modelo, bool paisagem, int entidade, const QString &exercicio,
                                 const QStringList &titulos);
// The three signature regions as the switches ask ("Elaborado por", "Conferido por", "Visto
// por"); a region that is off is left blank.
QVector<AssinaturaAnexo> regioesAssinatura(const ContextoAnexo &ctx);
// The end of a report: the place-date line (`DtFinal`) and the signature regions.
void fechaComAssinaturas(DocumentoAnexo &doc, const ContextoAnexo &ctx);

// Municipality row (CADCLI), read once per report.
struct Municipio {
    QString nome, endereco, cidade, estado, exercicio;
};
Municipio leMunicipio(Tdm &dm);

// Dates as the reports print them.
QString dataBr(const QDate &d);
// A "dd/mm/yyyy" or "dd.mm.yyyy" text as a date; invalid when it is not one.
QDate dataDeTexto(const QString &texto);

// An input the report cannot print with ("Data precisa ser Informada."): shown with the title
// "Atenção", the window stays as it is.
class AvisoAnexo : public SigfisError {
public:
    using SigfisError::SigfisError;
};

// Amounts and quantities of the reports.
QString valorRel(const Decimal &v);     // "#,0.00;-#,0.00"
QString valorParenteses(const Decimal &v); // "#,0.00;(#,0.00)"
