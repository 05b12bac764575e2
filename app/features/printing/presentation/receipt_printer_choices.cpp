/*
 * Builds the entries of the receipt printer drop-down from printer names, and picks the one
 * message that reports a test print.
 */
#include "features/printing/presentation/receipt_printer_choices.h"

#include "l10n/app_localizations.h"

namespace nelvo {

std::vector<ReceiptPrinterChoice> receiptPrinterChoices(const AppLocalizations& texts,
                                                        const QStringList& installed,
                                                        const std::optional<QString>& defaultPrinter,
                                                        const QString& configured) {
    std::vector<ReceiptPrinterChoice> choices;
    QString automatic = texts.printingSettingsReceiptPrinterAutomatic();
    if (defaultPrinter && !defaultPrinter->isEmpty()) {
        automatic += QStringLiteral(" \u00B7 ") + *defaultPrinter;
    }
    choices.push_back({QString(), automatic, true});
    for (const QString& name : installed) {
        choices.push_back({name, name, true});
    }
    // An empty configured name is already covered by the automatic entry. The match is exact: with
    // "Front" installed and "front" configured, the list becomes automatic, "Front" and a missing
    // "front" marked as not installed.
    if (!configured.isEmpty() && !installed.contains(configured, Qt::CaseSensitive)) {
        choices.push_back({configured, texts.printingSettingsReceiptPrinterMissing(configured), false});
    }
    return choices;
}

QString testPrintMessage(const AppLocalizations& texts, const std::optional<QString>& printedTo,
                         const QString& configured) {
    if (printedTo) {
        return texts.printingSettingsTestPrintSent(*printedTo);
    }
    // No printer took the page: name the configured one, or with automatic say that there was none
    // to use.
    if (!configured.isEmpty()) {
        return texts.printingSettingsTestPrintFailed(configured);
    }
    return texts.printingSettingsTestPrintNoPrinter();
}

}  // namespace nelvo
