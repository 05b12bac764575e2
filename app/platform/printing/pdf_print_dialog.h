#pragma once

#include "core/state/provider.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace nelvo {

// The system print dialog for a document we render ourselves as PDF. The document is built only
// once the user has confirmed the dialog, and keeps its own page format whatever the dialog offers.
class PdfPrintDialog {
public:
    using PdfBuilder = std::function<QByteArray()>;

    virtual ~PdfPrintDialog() = default;
    // True when the document went to the printer; false when the user cancelled.
    virtual QCoro::Task<bool> printPdf(QWidget* parent, QString documentName, PdfBuilder buildPdf) = 0;
};

// Over QPrintDialog and QPrinter: each PDF page is rasterised at the printer's resolution.
class QtPdfPrintDialog final : public PdfPrintDialog {
public:
    QCoro::Task<bool> printPdf(QWidget* parent, QString documentName, PdfBuilder buildPdf) override;
};

// The platform's print dialog: the one of the registered PDF printing service.
extern const Provider<std::shared_ptr<PdfPrintDialog>> pdfPrintDialogProvider;

}  // namespace nelvo
