// Paints an annex report (DocumentoAnexo) with the banded renderer: the page header with the logo,
// the entity lines, the year and "Página n de m", the titles; the page foot with the model's name
// and, when the model has one, the running total; then every band. Output to any paged device
// (the printer of the preview) or to a PDF file. Needs QtGui only, so the command line can use it.
#pragma once

#include "reports/annex_document.h"
#include "reports/window/report_renderer.h"

#include <memory>

// Builds the renderer of the document; keep it alive while it paints.
std::unique_ptr<RelatorioBandas> montaAnexo(const DocumentoAnexo &doc);
// Writes the PDF; returns the number of pages. Throws SigfisError when the file cannot be written.
int salvaAnexoPdf(const DocumentoAnexo &doc, const QString &arquivo);
