// Print preview of a banded report.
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
