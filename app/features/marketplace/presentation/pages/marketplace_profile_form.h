#pragma once

#include "features/marketplace/domain/models/marketplace_inputs.h"
#include "features/marketplace/domain/models/marketplace_records.h"

#include <QString>

#include <string>
#include <vector>

namespace nelvo {

// "tea ,, sugar , " -> {"tea", "sugar"}: cut at commas, pieces trimmed, empty ones dropped.
std::vector<std::string> marketplaceSplitCategoryFocus(const QString& text);

// What the profile editor holds while it is open. A sales model or visibility outside the offered
// choices stays as it was until the user picks another.
struct MarketplaceProfileForm {
    QString displayName;
    QString shortDescription;
    QString businessType = QStringLiteral("retailer");
    QString categoryFocus;
    QString city;
    QString area;
    QString locationText;
    std::string salesModel = "mixed";
    std::string visibility = "public";
    bool showContactDetails = false;

    // The profile's values; none gives the defaults above.
    static MarketplaceProfileForm of(const MarketplaceMerchantProfileRecord* profile);
    // Texts trimmed, the focus split, always active.
    MarketplaceProfileInput toInput() const;
};

}  // namespace nelvo
