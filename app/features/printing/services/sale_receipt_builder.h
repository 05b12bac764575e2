#pragma once

#include "core/json/json.h"
#include "core/time/clock.h"
#include "features/printing/services/receipt_logo.h"
#include "features/printing/services/receipt_paper.h"
#include "features/printing/services/receipt_raster_text.h"
#include "features/printing/services/receipt_text_layout.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace nelvo {

struct PosSaleRecord;
class EscPosStream;

// What a sale receipt is made of besides the sale itself.
struct SaleReceiptInputs {
    Json branding = Json::object();          // "store_name" and "branch_name" are read
    QString currencyCode;                    // in front of every amount; sets its fraction digits
    std::optional<QString> fiscalQrValue{};  // absent or empty: no fiscal QR block
};

// The ESC/POS stream of one sale receipt: text in the printer's font, pictures only for the logo
// and for merchant texts that the printer's code page cannot hold, and the printer's own CODE128
// and QR symbols.
class SaleReceiptBuilder {
public:
    SaleReceiptBuilder(ReceiptPaperWidth paperWidth, ReceiptLogoSource logo, const Clock& clock);

    QByteArray build(const SaleReceiptInputs& inputs, const PosSaleRecord& sale) const;

private:
    // Store, branch, customer, item and note texts: drawn when the code page cannot hold them.
    void merchantLine(EscPosStream& out, const QString& text, const RasterLineOptions& options = {}) const;
    void merchantRow(EscPosStream& out, const QString& label, const QString& value) const;

    ReceiptPaperWidth paperWidth_;
    ReceiptTextLayout layout_;
    ReceiptLogoSource logo_;
    const Clock& clock_;
};

}  // namespace nelvo
