#pragma once

#include "core/format/format_context.h"
#include "features/products/domain/pos_product.h"
#include "l10n/app_localizations.h"

#include <QRgb>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <vector>

namespace nelvo {

// A modifier group of the detail sheet: its name over its options.
struct ProductDetailModifierGroup {
    QString name;
    QString options;
    bool operator==(const ProductDetailModifierGroup&) const = default;
};

// What the product detail sheet shows, block by block; an empty list is a block left out.
struct ProductDetailView {
    QString name;
    bool active = false;
    QString price;
    QString stock;
    QRgb stockColour = 0;  // 0: the default text colour
    QStringList facts;     // category, tax profile, SKU, brand
    // One entry per gallery image: its web address, none for one that cannot be fetched.
    std::vector<std::optional<QUrl>> gallery;
    QString description;
    // One row per variant: name, SKU over barcode, price and stock.
    std::vector<QStringList> variants;
    QStringList packagingLevels;
    QStringList units;
    std::vector<ProductDetailModifierGroup> modifierGroups;
    QStringList specifications;
    QStringList barcodes;
};

// The view of `product`; gallery entries the service names relative to itself resolve against
// `serviceBaseUrl`.
ProductDetailView productDetailView(const AppLocalizations& t, const FormatContext& format,
                                    const PosProduct& product, const QUrl& serviceBaseUrl);

}  // namespace nelvo
