// The error log of a run: one row per distinct problem (file, key and text, compared without regard
// to case), saved as LOG_ERROS.XML in the data-packet form.
#pragma once

#include <QSet>
#include <QString>
#include <QVector>

struct ErroRegistrado {
    int SEQ = 0;
    QString STATUS;  // "E" error, "A" warning
    QString TIPO;    // file name
    QString ID;      // record key
    QString ERRO;
    QString SOLUCAO;
    QString CORRIGIR() const { return SOLUCAO.left(250); }
};

class LogErros {
public:
    // Appends the problem unless the same file, key and text are already there; true when added.
    bool adiciona(int seq, bool aviso, const QString &tipo, const QString &id, const QString &erro,
                  const QString &solucao);
    void limpa();
    const QVector<ErroRegistrado> &erros() const { return m_erros; }
    bool vazio() const { return m_erros.isEmpty(); }

    // Saves the table (fields SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO, CORRIGIR); throws SigfisError.
    void salva(const QString &path) const;
    static LogErros carrega(const QString &path);

private:
    QVector<ErroRegistrado> m_erros;
    QSet<QString> m_chaves;
};
