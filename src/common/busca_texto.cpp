// Accent- and case-insensitive search of text, by decomposing each letter and dropping its marks.
#include "common/busca_texto.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QString CHAVE_BUSCA(const QString &texto)
{
    const QString decomposto = texto.normalized(QString::NormalizationForm_KD);
    QString chave;
    chave.reserve(decomposto.size());
    for (const QChar c : decomposto)
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_SpacingCombining
            && c.category() != QChar::Mark_Enclosing)
            chave += c;
    return chave.toCaseFolded();
}

bool CONTEM_BUSCA(const QString &texto, const QString &procurado)
{
    const QString p = CHAVE_BUSCA(procurado.trimmed());
    return p.isEmpty() || CHAVE_BUSCA(texto).contains(p);
}

bool CONTEM_PALAVRAS(const QStringList &textos, const QString &palavras)
{
    static const QRegularExpression separadores(u"[\\s;]+"_s);
    const QStringList lista = palavras.split(separadores, Qt::SkipEmptyParts);
    for (const QString &palavra : lista) {
        const QString chave = CHAVE_BUSCA(palavra);
        QRegularExpression curinga;
        if (chave.contains(u'%') || chave.contains(u'_')) {
            QString padrao;
            for (const QChar c : chave)
                padrao += c == u'%' ? u".*"_s : c == u'_' ? u"."_s : QRegularExpression::escape(QString(c));
            curinga.setPattern(padrao);
        }
        bool achou = false;
        for (const QString &t : textos)
            achou = achou || (curinga.pattern().isEmpty() ? CHAVE_BUSCA(t).contains(chave)
                                                          : curinga.match(CHAVE_BUSCA(t)).hasMatch());
        if (!achou)
            return false;
    }
    return true;
}
