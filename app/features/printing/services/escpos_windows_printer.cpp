/*
 * Builds receipts and test pages as byte streams and sends them as raw jobs, and reads the names
 * of the printers there are. Both print methods build the bytes first and then go through send,
 * which reports the printer that took the job. Printing lets exceptions of the print system reach
 * the caller, while the two static queries log them and return an empty result.
 */
#include "features/printing/services/escpos_windows_printer.h"

#include "core/logging/nelvo_logger.h"
#include "features/printing/services/receipt_test_page.h"
#include "platform/raw_printing/raw_print_sender.h"

#include <algorithm>
#include <vector>

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("EscPosWindowsPrinter");
    return instance;
}

std::shared_ptr<RawPrinterPort> portOrPlatform(std::shared_ptr<RawPrinterPort> port) {
    return port ? std::move(port) : std::shared_ptr<RawPrinterPort>(createPlatformRawPrinterPort());
}

}  // namespace

EscPosWindowsPrinter::EscPosWindowsPrinter(QString printerName, ReceiptPaperWidth paperWidth,
                                           ReceiptPrinterEnvironment environment)
    : printerName_(std::move(printerName)), paperWidth_(paperWidth), environment_(std::move(environment)) {
    // Both build methods dereference the clock, so it must be set from here on. Only the pointer
    // is kept: a clock passed in has to outlive this object.
    if (!environment_.clock) {
        environment_.clock = &SystemClock::shared();
    }
}

QByteArray EscPosWindowsPrinter::buildReceipt(const SaleReceiptInputs& inputs,
                                              const PosSaleRecord& sale) const {
    return SaleReceiptBuilder(paperWidth_, environment_.logo, *environment_.clock).build(inputs, sale);
}

QByteArray EscPosWindowsPrinter::buildTestPage() const {
    return buildReceiptTestPage(paperWidth_, DateTime::now(*environment_.clock));
}

bool EscPosWindowsPrinter::printSale(const SaleReceiptInputs& inputs, const PosSaleRecord& sale) const {
    return send(buildReceipt(inputs, sale), "NelvoReceipt").has_value();
}

std::optional<QString> EscPosWindowsPrinter::printTestPage() const {
    return send(buildTestPage(), "NelvoTestPage");
}

std::optional<QString> EscPosWindowsPrinter::send(const QByteArray& bytes, const char* documentName) const {
    const std::shared_ptr<RawPrinterPort> port = portOrPlatform(environment_.port);
    // The conversion keeps every byte's bits: where char is signed, -23 becomes 233.
    const std::vector<unsigned char> job(bytes.begin(), bytes.end());
    const std::optional<std::string> printer =
        sendRawJob(*port, printerName_.toStdString(), job, documentName);
    // No printer took the job. printSale turns this into false, and printTestPage passes it on.
    if (!printer) {
        return std::nullopt;
    }
    return QString::fromStdString(*printer);
}

QStringList EscPosWindowsPrinter::installedPrinters(std::shared_ptr<RawPrinterPort> port) {
    QStringList names;
    try {
        // The port is obtained inside the try block, so a failure to create the platform's port is
        // handled like a failed read.
        for (const std::string& name : portOrPlatform(std::move(port))->printerNames()) {
            const QString printer = QString::fromStdString(name);
            if (!names.contains(printer)) {
                names << printer;
            }
        }
    } catch (const std::exception& e) {
        logger().warning("printers.list_failed", nullptr, errorText(e));
        // Names collected before the failure are dropped too; callers get a full list or an empty
        // one.
        return {};
    }
    // Sorted without regard to case; names that differ only in case keep the order the port gave
    // them. "zebra", "Beta", "alpha" becomes "alpha", "Beta", "zebra".
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.toLower() < b.toLower(); });
    return names;
}

std::optional<QString> EscPosWindowsPrinter::systemDefaultPrinter(std::shared_ptr<RawPrinterPort> port) {
    try {
        if (std::optional<std::string> name = portOrPlatform(std::move(port))->defaultPrinterName()) {
            return QString::fromStdString(*name);
        }
    } catch (const std::exception& e) {
        logger().warning("printers.default_failed", nullptr, errorText(e));
    }
    // Reached both when there is no default printer and when reading it failed; only the log tells
    // the two apart.
    return std::nullopt;
}

}  // namespace nelvo
