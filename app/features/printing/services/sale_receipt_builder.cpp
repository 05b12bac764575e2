/*
 * Builds the complete byte stream of a sale receipt from the branding, the fiscal value and the
 * sale record. The stream is written strictly top to bottom: logo, store heading, reference and
 * date, item lines, totals, payments, note, barcode, fiscal QR code and closing lines. Alignment,
 * bold and double height are printer modes that stay on until changed, so each section depends on
 * the state the one before it leaves. Names and notes pass through merchantLine or merchantRow,
 * which switch to a drawn picture when the printer's table lacks a character.
 */
#include "features/printing/services/sale_receipt_builder.h"

#include "features/sale/domain/pos_sale_record.h"
#include "features/sale/domain/sale_taken_total.h"

#include "core/json/json_text.h"
#include "core/money/rounding.h"
#include "core/text/trimmed_text.h"
#include "features/printing/services/escpos_stream.h"
#include "features/printing/services/receipt_formatting.h"
#include "features/printing/services/receipt_symbols.h"
#include "features/printing/services/receipt_text_encoding.h"

namespace nelvo {

namespace {

using Align = EscPosStream::Align;

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Gives nothing when the branding is no object or the key is missing or null, so the caller's
// fallback applies only in those cases.
std::optional<QString> brandingText(const Json& branding, const char* key) {
    if (!branding.is_object()) {
        return std::nullopt;
    }
    const auto it = branding.find(key);
    if (it == branding.end() || it->is_null()) {
        return std::nullopt;
    }
    return text(jsonValueText(*it));
}

// The pointer refers into the optional passed in, so it must not outlive that record.
const std::string* presentText(const std::optional<std::string>& value) {
    return value && !value->empty() ? &*value : nullptr;
}

// The invoice number once the service gave one, else the local one; a blank number counts as none,
// since it would make an empty barcode.
QString referenceOf(const PosSaleRecord& sale) {
    if (const std::string* number = presentText(sale.invoiceNumber)) {
        return text(*number);
    }
    if (const std::string* number = presentText(sale.localInvoiceNumber)) {
        return text(*number);
    }
    return text(sale.localSaleNumber);
}

QString itemName(const CartLine& line) {
    QString name = text(line.productName);
    if (line.variantName) {
        // A variant of blanks alone adds no dash; "Tea" with " Large " becomes "Tea - Large".
        const QString variant = trimmedText(text(*line.variantName));
        if (!variant.isEmpty()) {
            name += QStringLiteral(" - ") + variant;
        }
    }
    return name;
}

QString paymentMethodLabel(const std::string& method) {
    QString label = text(method);
    if (!label.isEmpty()) {
        // Indexing needs a first character, hence the check for an empty method; "cash" becomes
        // "Cash".
        label[0] = label[0].toUpper();
    }
    return label;
}

}  // namespace

SaleReceiptBuilder::SaleReceiptBuilder(ReceiptPaperWidth paperWidth, ReceiptLogoSource logo,
                                       const Clock& clock)
    : paperWidth_(paperWidth), layout_(paperWidth), logo_(std::move(logo)), clock_(clock) {}

// The options shape the drawn picture only. Text in the printer's font takes its look from the
// modes already set on the stream, so a caller has to set both to match.
void SaleReceiptBuilder::merchantLine(EscPosStream& out, const QString& line,
                                      const RasterLineOptions& options) const {
    if (needsRasterReceiptLine(line)) {
        out.bytes(rasterReceiptLine(line, dotsPerLine(paperWidth_), options));
    } else {
        out.line(line);
    }
}

void SaleReceiptBuilder::merchantRow(EscPosStream& out, const QString& label, const QString& value) const {
    // Only the value decides: labels are fixed English words that the printer's table holds.
    if (needsRasterReceiptLine(value)) {
        out.bytes(rasterReceiptLine(label, dotsPerLine(paperWidth_), {.right = value}));
    } else {
        out.text(layout_.row(label, value));
    }
}

QByteArray SaleReceiptBuilder::build(const SaleReceiptInputs& inputs, const PosSaleRecord& sale) const {
    const QString storeName =
        brandingText(inputs.branding, "store_name").value_or(QStringLiteral("Nelvo POS"));
    const QString branchName = brandingText(inputs.branding, "branch_name").value_or(QString());
    const QString reference = referenceOf(sale);
    // A sale without a sold time is dated by the clock at the moment of building.
    const DateTime date = sale.soldAt.value_or(DateTime::now(clock_));
    const QString note = text(sale.cartSnapshot.note.value_or(std::string()));
    const auto money = [&](std::int64_t minor) { return receiptMoney(inputs.currencyCode, minor); };
    const QString separator = layout_.separator();

    EscPosStream out;
    out.reset().codePage1252();

    if (logo_) {
        // A source that yields no logo also skips the line feed, so no gap is left at the top.
        if (const std::optional<ReceiptLogo> logo = logo_(dotsPerLine(paperWidth_))) {
            out.align(Align::center).raster(logo->widthBytes, logo->height, logo->raster).lineFeed();
        }
    }

    // The store name is enlarged in two ways, by double height in the printer's font and by scale
    // 1.5 when drawn. The mode is switched off right after it, or the branch name would print tall
    // as well.
    out.align(Align::center).doubleHeight(true);
    merchantLine(out, storeName, {.align = ReceiptTextAlign::center, .bold = true, .scale = 1.5});
    out.doubleHeight(false);
    if (!branchName.isEmpty()) {
        merchantLine(out, branchName, {.align = ReceiptTextAlign::center});
    }
    out.bold(true).line(u"SALES RECEIPT").bold(false).lineFeed().align(Align::left);

    out.text(separator)
        .text(layout_.row(QStringLiteral("Reference"), reference))
        .text(layout_.row(QStringLiteral("Date"), receiptDate(date)));
    if (const std::string* customer = presentText(sale.customerName)) {
        merchantRow(out, QStringLiteral("Customer"), text(*customer));
    }
    out.text(separator);

    for (const CartLine& line : sale.cartSnapshot.lines) {
        merchantLine(out, itemName(line));
        // Multiplied as a double because quantities can be fractions, then rounded to whole minor
        // units: 333 x 1.5 = 499.5 gives 500.
        const std::int64_t amount =
            roundHalfAwayFromZero(static_cast<double>(line.unitPriceMinor) * line.quantity);
        out.text(
            layout_.row(receiptQuantity(line.quantity) + QStringLiteral(" x ") + money(line.unitPriceMinor),
                        money(amount)));
    }

    // These totals come from the sale record and are not added up from the item rows above.
    out.text(separator)
        .text(layout_.row(QStringLiteral("Subtotal"), money(sale.subtotalMinor)))
        .text(layout_.row(QStringLiteral("Discounts"), money(sale.discountTotalMinor)))
        .text(layout_.row(QStringLiteral("Taxes"), money(sale.taxTotalMinor)))
        .text(layout_.row(QStringLiteral("Fees"), money(sale.feeTotalMinor)))
        .bold(true)
        .text(layout_.row(QStringLiteral("Grand Total"), money(sale.grandTotalMinor)))
        .bold(false)
        .text(layout_.row(QStringLiteral("Paid"), money(saleTakenTotalMinor(sale))));
    // The row appears only when some balance was used.
    if (sale.customerBalanceAppliedMinor > 0) {
        out.text(layout_.row(QStringLiteral("Credit Amount"), money(sale.customerBalanceAppliedMinor)));
    }
    out.text(separator);

    if (!sale.payments.empty()) {
        out.line(u"Payments");
        for (const CartPayment& payment : sale.payments) {
            out.text(layout_.row(paymentMethodLabel(payment.method), money(payment.amountMinor)));
        }
        out.text(separator);
    }

    if (!note.isEmpty()) {
        out.line(u"Note");
        // Each line of the note chooses between text and picture by itself, so one unusual
        // character does not turn the whole note into pictures. Empty lines are kept.
        for (const QString& piece : note.split(QLatin1Char('\n'))) {
            merchantLine(out, piece);
        }
        out.text(separator);
    }

    // The centring set here holds to the end of the receipt. No bytes are added for a reference
    // the barcode cannot carry, and the text line below still prints it.
    out.lineFeed().align(Align::center).bytes(code128Commands(reference, dotsPerLine(paperWidth_)));
    out.lineFeed().line(reference);

    if (inputs.fiscalQrValue && !inputs.fiscalQrValue->isEmpty()) {
        const QByteArray qr = qrCommands(*inputs.fiscalQrValue);
        // The caption is tied to the symbol: a value too long for the command yields no bytes, and
        // then neither is printed.
        if (!qr.isEmpty()) {
            out.lineFeed()
                .align(Align::center)
                .bytes(qr)
                .lineFeed()
                .line(u"MRA Fiscal Receipt - scan to verify");
        }
    }

    out.lineFeed();
    // Sent through merchantLine because it contains the store name, which may need drawing; the
    // whole sentence then becomes one picture.
    merchantLine(out, QStringLiteral("Thank you for choosing ") + storeName,
                 {.align = ReceiptTextAlign::center});
    out.line(u"Powered by Nelvo OS");
    out.printAndFeed(10).feedAndCut();
    return out.take();
}

}  // namespace nelvo
