// Record lines written out by hand, field by field, from the court's layouts, for the validation
// tests: valid lines of a few files that tests then spoil one field at a time.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace linhas_teste {

inline QString esq(const QString &s, int w)
{
    return s.leftJustified(w, u' ', true);
}

inline QString dir(const QString &s, int w)
{
    return s.rightJustified(w, u' ', true);
}

inline QString brancos(int w)
{
    return QString(w, u' ');
}

inline QByteArray bytes(const QStringList &linhas)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += l.toLatin1() + "\r\n";
    return b;
}

// Valid lines of a few files, written out field by field from their layouts.
inline QString liqemp(const QString &empenho = u"64"_s, const QString &valor = u"0000000000450000"_s)
{
    return dir(u"45"_s, 4) + dir(empenho, 10) + u"0123"_s + u"20032013"_s + valor + u"2013"_s + u"201303"_s
           + dir(u"201"_s, 4) + dir(u"0"_s, 10);
}
inline const QString kLiqemp = liqemp();
inline const QString kOrgao = u"2013"_s + u"0123"_s + u" 201"_s + esq(u"GABINETE DO PREFEITO"_s, 50) + u"000000"_s + u"11144477735"_s
                       + u"1"_s + u"01012013"_s + u"1"_s;
inline const QString kPrograma = dir(u"12"_s, 4) + u"0"_s + u"0"_s + esq(u"GESTAO ADMINISTRATIVA"_s, 50) + u"0123"_s + u"2013"_s
                          + brancos(120) + u"0000000001000000"_s;
inline const QString kPublic = esq(u"000012/2013"_s, 36) + u"0123"_s + u"15022013"_s + dir(u"1"_s, 6)
                        + esq(u"DIARIO OFICIAL"_s, 50) + u"201302"_s;
inline const QString kNotaFiscal = u"0123"_s + dir(u"45"_s, 4) + dir(u"61"_s, 10) + u"25032013"_s + esq(u"12345"_s, 10) + u"2013"_s
                            + esq(u"1"_s, 3) + brancos(3) + esq(u"29138369000147"_s, 14) + esq(u"EMISSOR"_s, 50) + u"2"_s
                            + u"20032013"_s + u"0"_s + brancos(15) + brancos(16) + brancos(120) + u"201303"_s
                            + dir(u"201"_s, 4) + dir(u"0"_s, 10);

inline QString pagemp(const QString &empenho, const QString &ano = u"2013"_s,
                      const QString &valor = u"0000000000450000"_s)
{
    return u"0123"_s + dir(u"45"_s, 4) + dir(empenho, 10) + u"25032013"_s + ano + valor
           + esq(u"111110100"_s, 34) + brancos(34) + brancos(34) + brancos(41) + u"201303"_s + dir(u"201"_s, 4)
           + dir(u"0"_s, 10) + brancos(10) + esq(u"0010012345"_s, 30) + brancos(30) + brancos(30);
}

inline QString estoremp(const QString &empenho, const QString &valor = u"0000000000015000"_s)
{
    return u"0123"_s + dir(u"45"_s, 4) + dir(empenho, 10) + u"2013"_s + dir(u"301"_s, 6) + u"15032013"_s
           + esq(u"ESTORNO PARCIAL"_s, 120) + valor + u"2"_s + u"201303"_s + dir(u"201"_s, 4) + dir(u"0"_s, 10);
}

inline QString empenho(const QString &numero, const QString &valor = u"0000000000450000"_s)
{
    return u"0123"_s + dir(u"45"_s, 4) + dir(numero, 10) + brancos(36) + u"2013"_s + u"3"_s + dir(u"12"_s, 4)
           + dir(u"1"_s, 4) + brancos(14) + u"33903000"_s + valor + esq(u"MATERIAL DE EXPEDIENTE"_s, 255)
           + u"3"_s + u"07032013"_s + brancos(16) + esq(u"FORNECEDOR"_s, 50) + u"201303"_s + esq(u"29138369000147"_s, 14)
           + u"2"_s + dir(u"201"_s, 4) + brancos(16) + u"0"_s + u"04"_s + dir(u"122"_s, 4) + dir(u"1"_s, 4) + u"N"_s
           + u"N"_s + brancos(16) + brancos(16) + u"N"_s + u"N"_s + brancos(16) + u"0"_s;
}

inline const QString kItemlic = u"0123"_s + esq(u"000012/2013"_s, 36) + dir(u"1"_s, 6) + esq(u"PAPEL A4"_s, 60) + u"10032013"_s
                         + u"0000000000001000"_s + u"201303"_s + u"RES"_s;
inline const QString kDispensa = u"0123"_s + esq(u"000012/2013"_s, 16) + brancos(8) + u"29138369000147"_s + brancos(120)
                          + esq(u"11144477735"_s, 14) + u"01012013"_s + u"1 "_s + brancos(14) + brancos(8) + brancos(2)
                          + brancos(2) + esq(u"PAPEL"_s, 100) + u"0000000001500000"_s + esq(u"24II"_s, 16) + brancos(30)
                          + u"201303"_s + u"5"_s + brancos(1) + esq(u"FORNECEDOR"_s, 50) + u"5"_s + u"18032013"_s
                          + u"18032013"_s + u"2"_s;

} // namespace linhas_teste
