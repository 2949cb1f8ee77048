// The small pictures of the generation window, drawn rather than shipped: the state of a file in
// the list and the kind of a logged problem.
#pragma once

#include <QIcon>
#include <QString>

namespace icones {
// "0" being written, "1" written, "2" with errors, "3" nothing found, anything else not generated.
QIcon estadoArquivo(const QString &estado);
// "E": red cross; "A": orange exclamation shield.
QIcon statusErro(const QString &status);
}
