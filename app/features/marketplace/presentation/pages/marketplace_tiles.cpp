/*
 * Turns listing and request records into the tiles that the tile list paints. Both functions build
 * the same frame of title, coloured status, parts line and chips, and differ in the later chips
 * and the price. A listing tile comes out with a price text in each case, while a request tile
 * leaves the price unset, so the two belong in lists built with and without price.
 */
#include "features/marketplace/presentation/pages/marketplace_tiles.h"

#include "core/format/number_format.h"
#include "features/marketplace/presentation/pages/marketplace_labels.h"
#include "l10n/app_localizations.h"

namespace nelvo {
namespace {

QString qtext(const std::string& text) {
    return QString::fromStdString(text);
}

// Product, quantity with its unit, and the place when there is one, joined with " • ".
QString partsLine(const FormatContext& format, const std::string& product, double quantity,
                  const std::string& unit, const std::optional<std::string>& place) {
    // "Rice", a quantity formatted as 12, "kg" and an empty place give "Rice • 12 kg"; an empty
    // place counts as none, so no bullet is left dangling.
    QStringList parts{qtext(product), formatCompactNumber(format, quantity) + u' ' + qtext(unit)};
    if (place && !place->empty()) {
        parts << qtext(*place);
    }
    return parts.join(QStringLiteral(" \u2022 "));
}

}  // namespace

MarketplaceTile marketplaceListingTile(const AppLocalizations& t, const FormatContext& format,
                                       const MarketplaceListingRecord& listing) {
    MarketplaceTile tile;
    tile.title = qtext(listing.title);
    tile.status = marketplaceStatusLabel(t, listing.status);
    tile.statusColor = marketplaceStatusColor(listing.status);
    tile.line = partsLine(format, listing.productName, listing.quantityAvailable, listing.unitCode,
                          listing.locationText);
    // The dash holds the place of a missing category, so visibility is the second chip either way.
    tile.chips << (listing.categoryName ? qtext(*listing.categoryName) : QStringLiteral("-"))
               << marketplaceVisibilityLabel(t, listing.visibility);
    if (listing.isDirectPurchaseEnabled) {
        tile.chips << t.marketplaceDirectBuy();
    }
    if (listing.isNegotiable) {
        tile.chips << t.marketplaceNegotiable();
    }
    const std::optional<double> price = marketplaceListingShownPrice(listing);
    MoneyFormatOptions options;
    options.currencyCode = listing.currencyCode;
    // With no price to show, the text takes the price's place and the row height reserved for it
    // stays in use.
    tile.price = price ? formatMoney(format, *price, options) : t.marketplacePricingOnRequest();
    return tile;
}

MarketplaceTile marketplaceRequestTile(const AppLocalizations& t, const FormatContext& format,
                                       const MarketplaceRequestRecord& request) {
    MarketplaceTile tile;
    tile.title = qtext(request.title);
    tile.status = marketplaceStatusLabel(t, request.status);
    tile.statusColor = marketplaceStatusColor(request.status);
    tile.line = partsLine(format, request.productName, request.quantityRequested, request.unitCode,
                          request.desiredLocationText);
    // As for listings, a dash stands in for a missing category and keeps urgency second.
    tile.chips << (request.categoryName ? qtext(*request.categoryName) : QStringLiteral("-"))
               << marketplaceUrgencyLabel(t, request.urgency);
    if (request.isNegotiable) {
        tile.chips << t.marketplaceNegotiable();
    }
    if (request.isQuoteRequested) {
        tile.chips << t.marketplaceQuoteNeeded();
    }
    return tile;
}

}  // namespace nelvo
