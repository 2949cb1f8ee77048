// The print preview every report window opens: the report's bands are laid out again each time the
// preview asks for its pages (page set-up changes included).
#pragma once

#include <functional>

class QWidget;
class RelatorioBandas;

void visualizaRelatorio(QWidget *parent, const std::function<void(RelatorioBandas &)> &monta);
