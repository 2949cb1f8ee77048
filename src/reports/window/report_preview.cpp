// Print preview of a banded report, on A4 at the printer's resolution; the bands are laid out
// again whenever the preview repaints its pages.
#include "reports/window/report_preview.h"

#include "reports/window/report_renderer.h"

#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrinter>

void visualizaRelatorio(QWidget *parent, const std::function<void(RelatorioBandas &)> &monta)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    QPrintPreviewDialog preview(&printer, parent);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&monta](QPrinter *p) {
        RelatorioBandas r;
        monta(r);
        r.imprime(*p);
    });
    preview.exec();
}
