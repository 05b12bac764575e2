/*
 * Works out which barcodes a product label can carry, which one is chosen at first and how each is
 * captioned. Detailed barcodes take precedence over the plain texts; plain texts are wrapped by
 * plainLabelBarcode so that callers handle a single type.
 */
#include "features/printing/presentation/product_label_choices.h"

#include <QStringList>

namespace nelvo {

PosBarcode plainLabelBarcode(std::string text, bool primary) {
    PosBarcode option;
    option.barcode = std::move(text);
    option.barcodeType = "EAN13";
    option.sourceType = "external_standard";
    option.purpose = "sale";
    option.isActive = true;
    option.sortOrder = 0;
    option.isPrimary = primary;
    return option;
}

std::vector<PosBarcode> labelBarcodeOptions(const PosProduct& product) {
    // Details replace the plain texts entirely; the two are never merged.
    if (!product.barcodeDetails.empty()) {
        return product.barcodeDetails;
    }
    std::vector<PosBarcode> options;
    const std::string primary = product.primaryBarcode.value_or("");
    if (!primary.empty()) {
        options.push_back(plainLabelBarcode(primary, true));
    }
    for (const std::string& text : product.barcodes) {
        // Only repeats of the primary are dropped: primary A with the texts A, B, B gives A, B, B.
        if (!text.empty() && text != primary) {
            options.push_back(plainLabelBarcode(text));
        }
    }
    return options;
}

std::string initialLabelBarcode(const PosProduct& product) {
    for (const PosBarcode& detail : product.barcodeDetails) {
        if (detail.isPrimary) {
            return detail.barcode;
        }
    }
    if (!product.barcodeDetails.empty()) {
        return product.barcodeDetails.front().barcode;
    }
    // A primary that is set but empty is returned as it is, even if other texts exist; the print
    // sheet then keeps its button off until the user picks a barcode.
    if (product.primaryBarcode) {
        return *product.primaryBarcode;
    }
    return product.barcodes.empty() ? std::string() : product.barcodes.front();
}

QString labelBarcodeCaption(const PosBarcode& option) {
    QStringList parts{QString::fromStdString(option.barcode)};
    if (option.unitCode && !option.unitCode->empty()) {
        parts << QStringLiteral("(") + QString::fromStdString(*option.unitCode) + QStringLiteral(")");
    }
    if (option.variantKey && !option.variantKey->empty()) {
        parts << QStringLiteral("[") + QString::fromStdString(*option.variantKey) + QStringLiteral("]");
    }
    return parts.join(QLatin1Char(' '));
}

PosBarcode labelBarcodeFor(const std::vector<PosBarcode>& options, const std::string& chosen) {
    for (const PosBarcode& option : options) {
        if (option.barcode == chosen) {
            return option;
        }
    }
    // Reached when the chosen text is not among the options, so the caller gets a usable barcode
    // in either case.
    return plainLabelBarcode(chosen);
}

}  // namespace nelvo
