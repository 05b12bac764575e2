#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/printing/domain/sale_print_format.h"
#include "features/printing/services/receipt_paper.h"
#include "features/sale/domain/pos_sale_record.h"
#include "services/pdf/pdf_layout.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace nelvo {

// Everything a sale PDF shows besides the sale, resolved before layout.
struct SalePdfInputs {
    SalePrintFormat format = SalePrintFormat::a4;
    QString languageCode = QStringLiteral("en");  // any code; normalised here
    QString currencyCode;
    Json branding = Json::object();  // resolveSaleBrandingProfile
    std::optional<QImage> logo{};
    ReceiptPaperWidth paperWidth = ReceiptPaperWidth::mm80;  // the receipt-width page only
    DateTime printTime{};                                    // the sale's time, else now
    QString docType = QStringLiteral("sale");
    std::optional<QString> fiscalProviderInvoiceNumber{};
    std::optional<QString> fiscalQrValue{};
    pdf::FontFamilies fonts{};
};

// The reference printed for a sale: invoice number, else local invoice number, else local sale
// number.
QString saleReference(const PosSaleRecord& sale);

// The sale as a PDF: A4 for the A4 format, a page as wide as the receipt paper (240 mm high) for the
// thermal format; the column continues on further pages of the same size.
QByteArray layOutSalePdf(const SalePdfInputs& inputs, const PosSaleRecord& sale);

}  // namespace nelvo
