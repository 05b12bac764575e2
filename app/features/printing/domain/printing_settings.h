#pragma once

#include "core/json/json.h"
#include "features/printing/domain/sale_print_format.h"
#include "features/printing/services/receipt_paper.h"

#include <QString>

#include <optional>

namespace nelvo {

// The printing preferences of this device.
struct PrintingSettings {
    bool autoPrintReceiptAfterCheckout = true;
    SalePrintFormat autoPrintFormat = SalePrintFormat::thermal;
    bool showCheckoutSuccessDialog = false;
    bool returnToPosAfterCheckout = true;
    QString receiptPrinterName{};  // empty: the printer is chosen automatically
    ReceiptPaperWidth receiptPaperWidth = ReceiptPaperWidth::mm80;

    static const PrintingSettings& defaults();

    // Each key is read by itself, so one bad or missing value never discards the others; a value
    // that is not an object gives the defaults.
    static PrintingSettings fromJson(const Json& json);
    // All six keys, always: a stored value reads back unchanged.
    Json toJson() const;

    struct Changes {
        std::optional<bool> autoPrintReceiptAfterCheckout{};
        std::optional<SalePrintFormat> autoPrintFormat{};
        std::optional<bool> showCheckoutSuccessDialog{};
        std::optional<bool> returnToPosAfterCheckout{};
        std::optional<QString> receiptPrinterName{};
        std::optional<ReceiptPaperWidth> receiptPaperWidth{};
    };
    PrintingSettings copyWith(const Changes& changes) const;

    bool operator==(const PrintingSettings&) const = default;
};

}  // namespace nelvo
