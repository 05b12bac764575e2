/*
 * Turns a PosProduct into the finished strings, colour and addresses that the detail sheet shows,
 * so the sheet itself formats nothing here. productDetailView fills the view field by field and
 * leaves the longer parts to the helpers above it, which read only their arguments and keep no
 * state. Missing optional values become an empty string, a dash or no entry at all, depending on
 * the field.
 */
#include "features/products/presentation/product_detail_view.h"

#include "core/format/number_format.h"
#include "core/network/server_media_url.h"
#include "features/products/domain/products_catalogue_filter.h"
#include "features/products/presentation/product_card_price_label.h"
#include "features/products/presentation/products_card_delegate.h"

namespace nelvo {
namespace {

// The bytes are decoded as UTF-8.
QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

// Scales by 100 before formatting, so 1250 minor units reach formatMoney as 12.5.
QString money(const FormatContext& format, std::int64_t minor) {
    return formatMoney(format, double(minor) / 100.0);
}

// Absent values add no placeholder, so a fact's position in the list does not tell which fact it
// is.
QStringList factsOf(const AppLocalizations& t, const PosProduct& product) {
    QStringList facts;
    if (product.category) {
        facts << qtext(product.category->name);
    }
    if (product.taxProfile) {
        facts << qtext(product.taxProfile->name);
    }
    if (product.sku) {
        facts << t.productsSku(qtext(*product.sku));
    }
    if (product.brandName) {
        facts << qtext(*product.brandName);
    }
    return facts;
}

// Gallery entries are addresses only: a text the service cannot resolve is tried as an address as
// it stands, never as a file.
std::vector<std::optional<QUrl>> galleryOf(const PosProduct& product, const QUrl& serviceBaseUrl) {
    std::vector<std::optional<QUrl>> gallery;
    for (const std::string& entry : productsGalleryImages(product)) {
        const QString text = qtext(entry);
        // A text the resolver returns nothing for is parsed unchanged. A bare "photo.jpg" then has
        // no scheme and fails the test below, while a full https address passes.
        const QUrl address(resolveServerMediaUrl(text, serviceBaseUrl).value_or(text));
        const bool web = address.isValid() && (address.scheme() == QLatin1String("http") ||
                                               address.scheme() == QLatin1String("https"));
        // A refused entry is pushed as none and not skipped, so the gallery keeps the length and
        // order of the product's images.
        gallery.push_back(web ? std::optional<QUrl>(address) : std::nullopt);
    }
    return gallery;
}

std::vector<QStringList> variantsOf(const FormatContext& format, const PosProduct& product) {
    std::vector<QStringList> rows;
    for (const PosVariant& variant : product.variants) {
        // SKU and barcode share one cell on two lines; a dash holds the place of a missing one so
        // the other stays on its own line.
        const QString codes =
            qtext(variant.sku.value_or("-")) + QLatin1Char('\n') + qtext(variant.barcode.value_or("-"));
        rows.push_back({qtext(variant.name), codes,
                        money(format, product.priceMinor + variant.priceAdjustmentMinor),
                        variant.trackInventory ? QString::number(variant.stockOnHand, 'f', 1)
                                               : QStringLiteral("\u221E")});
    }
    return rows;
}

}  // namespace

ProductDetailView productDetailView(const AppLocalizations& t, const FormatContext& format,
                                    const PosProduct& product, const QUrl& serviceBaseUrl) {
    ProductDetailView view;
    view.name = qtext(product.name);
    view.active = product.isActive;
    view.price = productShelfPriceLabel(format, product);
    // Text and colour come from one call, so they describe the same stock state.
    const ProductsStockLabel stock = productsStockLabel(format, t.productsStock(), product.stockOnHand,
                                                        product.stockThresholdLow, product.trackInventory);
    view.stock = stock.text;
    view.stockColour = stock.colour;
    view.facts = factsOf(t, product);
    view.gallery = galleryOf(product, serviceBaseUrl);
    view.description = qtext(product.description.value_or(std::string()));
    view.variants = variantsOf(format, product);
    for (const auto& level : product.packagingLevels) {
        // The quantity is written without decimals: 12 of "Box" reads "Box × 12".
        view.packagingLevels << qtext(level.name) + QStringLiteral(" \u00D7 ") +
                                    QString::number(level.quantity, 'f', 0);
    }
    for (const auto& unit : product.units) {
        view.units << qtext(unit.name) + QStringLiteral(" (") + qtext(unit.code) + QLatin1Char(')');
    }
    for (const auto& group : product.modifierGroups) {
        QStringList options;
        for (const auto& option : group.options) {
            options << qtext(option.name);
        }
        view.modifierGroups.push_back({qtext(group.name), options.join(QStringLiteral(", "))});
    }
    if (!product.attributes.empty()) {
        view.specifications = productsSpecificationTexts(product);
    }
    for (const auto& barcode : product.barcodes) {
        view.barcodes << qtext(barcode);
    }
    return view;
}

}  // namespace nelvo
