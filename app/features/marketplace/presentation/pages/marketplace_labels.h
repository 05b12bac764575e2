#pragma once

#include "features/marketplace/domain/models/marketplace_records.h"
#include "features/products/products.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AppLocalizations;

// The words shown for the marketplace's stored values. Each compares exactly (case matters); any
// other value, an empty one too, is shown through marketplaceHumanizeIdentifier.
QString marketplaceStatusLabel(const AppLocalizations& texts, const std::string& value);
QString marketplaceUrgencyLabel(const AppLocalizations& texts, const std::string& value);
QString marketplaceVisibilityLabel(const AppLocalizations& texts, const std::string& value);
// A merchant's sales model and business type alike.
QString marketplaceSalesModelLabel(const AppLocalizations& texts, const std::string& value);
// The context a conversation is about.
QString marketplaceContextLabel(const AppLocalizations& texts, const std::string& value);
QString marketplaceDraftTypeLabel(const AppLocalizations& texts, const std::string& type);
// "market_seller" -> "Market Seller": pieces split at blanks and underscores, each capitalised.
QString marketplaceHumanizeIdentifier(const std::string& value);

// The colour of a status's group; none for a status outside the groups (the theme's own).
std::optional<QColor> marketplaceStatusColor(const std::string& status);

// The label of the messages tab's badge: none below 1, "99+" from 100.
std::optional<QString> marketplaceUnreadBadgeText(std::int64_t count);
// The badge on an unread conversation's icon: none below 1, "9+" from 10.
std::optional<QString> marketplaceThreadBadgeText(std::int64_t count);
// "all", "received" and "sent" as the offers' direction menu shows them.
QString marketplaceOfferDirectionLabel(const AppLocalizations& texts, const std::string& direction);

// The price a listing shows: the first of its amount, its minimum and its maximum; none when it
// has none of them (shown as "Pricing on request"). 0 is a price.
std::optional<double> marketplaceListingShownPrice(const MarketplaceListingRecord& listing);

// Whether a listing's or request's "Edit" shows: only on the own merchant's records, for a user
// who may manage them; never while the own profile is unknown.
bool marketplaceMayEdit(const std::string& ownerProfileId, const std::optional<std::string>& myProfileId,
                        bool mayManage);

// A product's category name, else its subcategory name, trimmed; "" when neither is set.
std::string marketplaceProductCategoryLabel(const PosProduct& product);
const PosProduct* marketplaceFindProductById(const std::vector<PosProduct>& products,
                                             const std::optional<std::string>& id);

}  // namespace nelvo
