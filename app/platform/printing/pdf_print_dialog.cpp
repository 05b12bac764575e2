#include "platform/printing/pdf_print_dialog.h"

#include "platform/services/desktop_platform_services.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>

namespace nelvo {

const Provider<std::shared_ptr<PdfPrintDialog>> pdfPrintDialogProvider{
    "pdfPrintDialogProvider", [](Ref&) -> std::shared_ptr<PdfPrintDialog> {
        return PlatformServices::instance().get<PdfPrintingService>(PdfPrintingService::kKind).dialog();
    }};

QCoro::Task<bool> QtPdfPrintDialog::printPdf(QWidget* parent, QString documentName, PdfBuilder buildPdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(documentName);
    if (dialog.exec() != QDialog::Accepted) {
        co_return false;
    }
    QByteArray bytes = buildPdf();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0) {
        throw std::runtime_error("the document to print could not be read back");
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw std::runtime_error("the printer could not be opened");
    }
    const QRect target = painter.viewport();
    for (int page = 0; page < document.pageCount(); ++page) {
        if (page > 0) {
            printer.newPage();
        }
        const QSizeF points = document.pagePointSize(page);
        const QSize size = points.scaled(target.size(), Qt::KeepAspectRatio).toSize();
        const QImage image = document.render(page, size);
        painter.drawImage(QRect(target.topLeft(), size), image);
    }
    painter.end();
    co_return true;
}

}  // namespace nelvo
