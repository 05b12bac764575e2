#pragma once

#include "core/time/clock.h"
#include "features/printing/services/receipt_logo.h"
#include "features/printing/services/receipt_paper.h"
#include "features/printing/services/sale_receipt_builder.h"
#include "platform/raw_printing/raw_printer_port.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace nelvo {

// What a receipt printer object works with; tests replace each part.
struct ReceiptPrinterEnvironment {
    std::shared_ptr<RawPrinterPort> port{};  // none: the platform's print system
    const Clock* clock = &SystemClock::shared();
    ReceiptLogoSource logo = bundledReceiptLogo;
};

// A thermal receipt printer as the printing settings name it: builds the ESC/POS streams of a sale
// receipt and of the test page and sends each as one raw job. An empty name picks the printer
// automatically (the fallback model, then the system default). Made anew for every print; it keeps
// nothing between calls. The send blocks until the print system has the job.
class EscPosWindowsPrinter {
public:
    EscPosWindowsPrinter(QString printerName, ReceiptPaperWidth paperWidth,
                         ReceiptPrinterEnvironment environment = {});

    const QString& printerName() const { return printerName_; }
    ReceiptPaperWidth paperWidth() const { return paperWidth_; }

    // True when a printer took every byte of the receipt ("NelvoReceipt"). RawPrinterUnavailable
    // and building errors reach the caller.
    bool printSale(const SaleReceiptInputs& inputs, const PosSaleRecord& sale) const;
    // The printer that took the whole test page ("NelvoTestPage"), or nothing.
    std::optional<QString> printTestPage() const;

    QByteArray buildReceipt(const SaleReceiptInputs& inputs, const PosSaleRecord& sale) const;
    QByteArray buildTestPage() const;

    // The system's printers, each name once, ordered by their lower-case forms; empty when the
    // print system cannot be asked.
    static QStringList installedPrinters(std::shared_ptr<RawPrinterPort> port = {});
    static std::optional<QString> systemDefaultPrinter(std::shared_ptr<RawPrinterPort> port = {});

private:
    std::optional<QString> send(const QByteArray& bytes, const char* documentName) const;

    QString printerName_;
    ReceiptPaperWidth paperWidth_;
    ReceiptPrinterEnvironment environment_;
};

}  // namespace nelvo
