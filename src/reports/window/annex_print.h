// The screen preview of an annex report, from which the user prints it. The tests replace the
// preview to receive the report instead.
#pragma once

#include "reports/annex_document.h"

#include <functional>

class QWidget;

// Shows the preview of the report (modal); the wait window stays up while the pages are painted.
void imprimeAnexo(const DocumentoAnexo &doc, QWidget *parent);
// Replaces the preview; an empty function restores it.
void defineImpressaoDeAnexos(std::function<void(const DocumentoAnexo &)> destino);
