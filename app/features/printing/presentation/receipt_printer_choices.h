#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace nelvo {

class AppLocalizations;

// One entry of the receipt printer drop-down: the stored name (empty: automatic) and its label.
struct ReceiptPrinterChoice {
    QString value;
    QString label;
    bool installed = true;
};

// Automatic first (with the system default's name when there is one), the installed printers in
// their order, then the configured printer when it is not installed: a printer that was unplugged
// stays selected, and says so, instead of silently switching receipts to another one.
std::vector<ReceiptPrinterChoice> receiptPrinterChoices(const AppLocalizations& texts,
                                                        const QStringList& installed,
                                                        const std::optional<QString>& defaultPrinter,
                                                        const QString& configured);

// What a test print reports: the printer that took the page, else which printer could not be used.
QString testPrintMessage(const AppLocalizations& texts, const std::optional<QString>& printedTo,
                         const QString& configured);

}  // namespace nelvo
