#include "reports/window/annex_print.h"

#include "app/window/fundo_modal.h"
#include "reports/window/annex_render.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace {

std::function<void(const DocumentoAnexo &)> &destinoDosAnexos()
{
    static std::function<void(const DocumentoAnexo &)> destino;
    return destino;
}

} // namespace

void defineImpressaoDeAnexos(std::function<void(const DocumentoAnexo &)> destino)
{
    destinoDosAnexos() = std::move(destino);
}

void imprimeAnexo(const DocumentoAnexo &doc, QWidget *parent)
{
    if (destinoDosAnexos()) {
        destinoDosAnexos()(doc);
        return;
    }
    const std::unique_ptr<RelatorioBandas> r = montaAnexo(doc);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.nome);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(doc.nome);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&r](QPrinter *p) {
        Tfrmaguarde aguarde;
        aguarde.show();
        QApplication::processEvents();
        r->imprime(*p);
    });
    preview.showMaximized();
    preview.exec();
}
