#pragma once

#include "features/marketplace/domain/models/marketplace_records.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace nelvo {

class AppLocalizations;

// What the home tab's profile card shows of the own merchant profile.
struct MarketplaceProfileCardView {
    QString name;
    // The short description, else the location; "-" without a profile.
    QString description;
    // Business type, sales model, visibility and location, in that order; a shop without a
    // profile yet reads as a public mixed retailer with no location ("-").
    QStringList chips;
};

MarketplaceProfileCardView marketplaceProfileCardView(
    const AppLocalizations& texts, const std::optional<MarketplaceMerchantProfileRecord>& profile);

}  // namespace nelvo
