#pragma once

#include "features/marketplace/domain/models/marketplace_inputs.h"
#include "features/marketplace/domain/models/marketplace_records.h"
#include "features/products/products.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// A decimal number as typed: optional sign, digits, optional fraction and exponent. None for any
// other text, and for one too large to be finite ("1e999").
std::optional<double> marketplaceReadDecimal(const QString& text);
// A stored number as the editors show it: the shortest text that reads back the same, with a
// fraction always present (5 -> "5.0", 15.5 -> "15.5").
QString marketplaceNumberText(double value);

// What the listing editor holds while it is open.
struct MarketplaceListingForm {
    std::optional<std::string> productId;
    QString title;
    QString productName;
    QString category;
    QString description;
    QString quantity = QStringLiteral("1");
    QString price;
    QString location;
    std::string status = "active";
    std::string visibility = "public";
    bool directPurchase = false;
    bool negotiable = true;

    static MarketplaceListingForm of(const MarketplaceListingRecord* editing);
    // The product's name, category, description and price fill the fields; the freeform choice
    // (or an id not in the catalogue) keeps what was typed.
    void chooseProduct(const std::vector<PosProduct>& catalogue, std::optional<std::string> id);
    // Save waits until the quantity reads as a number and the price is empty or one.
    bool numbersRead() const;
    MarketplaceListingInput toInput(const std::vector<PosProduct>& catalogue,
                                    const MarketplaceListingRecord* editing,
                                    const std::optional<std::string>& tenantCurrency) const;
};

struct MarketplaceRequestForm {
    std::optional<std::string> productId;
    QString title;
    QString productName;
    QString category;
    QString description;
    QString quantity = QStringLiteral("1");
    QString targetPrice;
    QString desiredLocation;
    std::string urgency = "standard";
    std::string status = "active";
    std::string visibility = "public";
    bool negotiable = true;
    bool quoteRequested = true;

    static MarketplaceRequestForm of(const MarketplaceRequestRecord* editing);
    // Fills the titles and the category only.
    void chooseProduct(const std::vector<PosProduct>& catalogue, std::optional<std::string> id);
    bool numbersRead() const;
    MarketplaceRequestInput toInput(const std::vector<PosProduct>& catalogue,
                                    const MarketplaceRequestRecord* editing,
                                    const std::optional<std::string>& tenantCurrency) const;
};

}  // namespace nelvo
