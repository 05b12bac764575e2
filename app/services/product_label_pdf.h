#pragma once

#include "features/products/domain/pos_product.h"
#include "services/pdf/pdf_layout.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>

namespace nelvo {

// The fixed label layouts; each page is one label of the format's size.
enum class ProductPrintFormat { barcodeOnly, labelCompact, labelWide };

struct ProductLabelPageFormat {
    double widthMm;
    double heightMm;
    double marginMm;
};
ProductLabelPageFormat productLabelPageFormat(ProductPrintFormat format);

// The copies field as typed: trimmed, read as a whole number and kept within 1..200; blank or
// unreadable text counts as 1.
int labelCopiesFromText(const QString& text);
int clampLabelCopies(std::int64_t copies);

struct ProductLabelInputs {
    QString barcode;
    int copies = 1;
    ProductPrintFormat format = ProductPrintFormat::labelCompact;
    QString languageCode = QStringLiteral("en");  // normalised here
    QString currencyCode;
    std::optional<QString> unitCode{};
    std::optional<QString> variantKey{};
    std::optional<QImage> wordmark{};
    pdf::FontFamilies fonts{};
};

// One page per copy, each with the product's name, variant, unit, price (not on barcode-only
// labels) and the barcode with its quiet zone: EAN-13 for a valid EAN-13 value, else Code 128.
// std::invalid_argument when Code 128 cannot hold the barcode text.
QByteArray layOutProductLabelPdf(const ProductLabelInputs& inputs, const PosProduct& product);

}  // namespace nelvo
