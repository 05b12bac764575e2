/*
 * Turns one product into a PDF of identical label pages, one for each copy. The content is
 * collected top to bottom in a list of elements, wrapped in a bordered box and handed to the page
 * writer with the copy count. The chosen format decides the page size, some text sizes and which
 * parts appear. The copies helpers share one range, so typed text and direct requests end up
 * within the same limits.
 */
#include "services/product_label_pdf.h"

#include "services/pdf/pdf_document.h"
#include "services/pdf/pdf_symbols.h"
#include "services/print_text_helpers.h"

#include <QPageSize>

#include <algorithm>

namespace nelvo {

namespace {

using namespace pdf;

// The direction is set only for content that reads right to left, so an Arabic name is laid out
// properly on an English label.
ElementPtr labelText(const QString& content, TextStyle style, TextAlign align = TextAlign::start,
                     int maxLines = 0) {
    TextOptions options{style, align, maxLines};
    if (serviceUsesRtlDirection(content)) {
        options.direction = Direction::rightToLeft;
    }
    return text(content, options);
}

}  // namespace

ProductLabelPageFormat productLabelPageFormat(ProductPrintFormat format) {
    switch (format) {
        case ProductPrintFormat::barcodeOnly:
            return {58, 32, 4};
        case ProductPrintFormat::labelCompact:
            return {70, 40, 4};
        case ProductPrintFormat::labelWide:
            return {90, 50, 5};
    }
    // Reached only by a value outside the enumerators; it gets the compact size.
    return {70, 40, 4};
}

// Clamps while the value is still 64 bits wide, so 5000000000 becomes 200 instead of being cut
// down to some other int. Zero and negative counts become 1.
int clampLabelCopies(std::int64_t copies) {
    return static_cast<int>(std::clamp<std::int64_t>(copies, 1, 200));
}

// "500" gives 200, but "2.5" or a number too large for 64 bits fails to parse and gives 1.
int labelCopiesFromText(const QString& text) {
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok ? clampLabelCopies(value) : 1;
}

QByteArray layOutProductLabelPdf(const ProductLabelInputs& in, const PosProduct& product) {
    const QString language = normalizeServiceLanguageCode(in.languageCode);
    const bool barcodeOnly = in.format == ProductPrintFormat::barcodeOnly;
    const bool wide = in.format == ProductPrintFormat::labelWide;

    std::vector<ElementPtr> items;
    if (!barcodeOnly && in.wordmark) {
        items.push_back(image(*in.wordmark, 14, HorizontalPlace::center));
        items.push_back(gap(6));
    }
    items.push_back(
        labelText(QString::fromStdString(product.name), {wide ? 12.0 : 10.0, true}, TextAlign::start, 2));
    const QString variant = in.variantKey.value_or(QString());
    if (!variant.isEmpty()) {
        items.push_back(gap(2));
        items.push_back(labelText(variant, {8}));
    }
    const QString unit = in.unitCode.value_or(QString());
    if (!unit.isEmpty()) {
        items.push_back(gap(2));
        items.push_back(labelText(
            serviceText(language, {QStringLiteral("الوحدة"), QStringLiteral("Unit"), QStringLiteral("Unite"),
                                   QStringLiteral("Yuniti"), QStringLiteral("Unidade")}) +
                QStringLiteral(": ") + unit,
            {8}));
    }
    if (!barcodeOnly) {
        items.push_back(gap(4));
        items.push_back(labelText(
            serviceText(language, {QStringLiteral("السعر"), QStringLiteral("Price"), QStringLiteral("Prix"),
                                   QStringLiteral("Mtengo"), QStringLiteral("Preco")}) +
                QStringLiteral(": ") + formatServiceMoney(in.currencyCode, product.priceMinor),
            {8, true}));
    }
    items.push_back(flexibleGap());
    // Code 128 of the text character for character, whatever the barcode's type. The quiet zone is
    // part of the drawing, so the box's border never stands in the scanner's margin.
    const BarcodeSymbol bars = barcodeSymbol(QStringLiteral("Code128"), in.barcode);
    items.push_back(symbol(modulesWithQuietZone(bars), std::nullopt, barcodeOnly ? 34 : 26));
    items.push_back(gap(4));
    items.push_back(labelText(in.barcode, {8}, TextAlign::center));
    if (wide) {
        // The SKU stands in only when the product has no local reference code set.
        const QString reference = QString::fromStdString(
            product.localReferenceCode ? *product.localReferenceCode : product.sku.value_or(std::string()));
        if (!reference.isEmpty()) {
            items.push_back(gap(2));
            items.push_back(labelText(reference, {8}, TextAlign::center));
        }
    }
    const ElementPtr label = box(column(std::move(items)), {8, std::nullopt, 1, QColor(0xE0, 0xE0, 0xE0), 8});

    const ProductLabelPageFormat page = productLabelPageFormat(in.format);
    // The page margin is given in points: 4 mm is 4 * 72 / 25.4, about 11.3. ExactMatch keeps Qt
    // from swapping the label's size for a standard one close to it. The copies are clamped again
    // because a caller can fill the inputs without the helpers above.
    return writeRepeatedPages(
        {{QPageSize(QSizeF(page.widthMm, page.heightMm), QPageSize::Millimeter, QString(),
                    QPageSize::ExactMatch),
          page.marginMm * 72.0 / 25.4},
         in.fonts,
         language == QLatin1String("ar") ? Direction::rightToLeft : Direction::leftToRight,
         QString::fromStdString(product.name)},
        label, clampLabelCopies(in.copies));
}

}  // namespace nelvo
