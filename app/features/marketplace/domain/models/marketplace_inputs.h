#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// The values an editor collected, as the body of one request. Every payload holds every key of its
// input, always, in a fixed order; a missing value is sent as null. Texts marked trimmed lose the
// blanks around them, and a text of blanks alone is sent as null.

struct MarketplaceProfileInput {
    std::string displayName{};
    std::optional<std::string> shortDescription{};  // trimmed
    std::optional<std::string> businessType{};      // trimmed
    std::vector<std::string> categoryFocus{};
    std::optional<std::string> city{};          // trimmed
    std::optional<std::string> area{};          // trimmed
    std::optional<std::string> locationText{};  // trimmed
    std::optional<std::string> salesModel{};    // trimmed
    std::string visibility = "public";
    bool showContactDetails = false;
    bool isActive = true;

    Json toPayload() const;
};

// "branch_id" is always sent as null: listings belong to the store.
struct MarketplaceListingInput {
    std::optional<std::string> storeProductId{};        // trimmed
    std::optional<std::string> centralCatalogItemId{};  // trimmed
    std::string sourceType{};
    std::string title{};                        // trimmed
    std::optional<std::string> description{};   // trimmed
    std::optional<std::string> categoryName{};  // trimmed
    std::string productName{};                  // trimmed
    double quantityAvailable = 0;
    std::optional<std::string> unitCode{};  // trimmed
    std::optional<std::string> unitName{};  // trimmed
    std::optional<double> priceAmount{};
    std::optional<double> priceMinAmount{};
    std::optional<double> priceMaxAmount{};
    std::optional<std::string> currencyCode{};  // trimmed
    std::optional<std::string> locationText{};  // trimmed
    std::string visibility = "public";
    std::string status = "active";
    bool isDirectPurchaseEnabled = false;
    bool isNegotiable = true;
    std::optional<std::string> primaryBarcode{};  // trimmed
    std::optional<std::string> sku{};             // trimmed

    Json toPayload() const;
};

// "branch_id" is always sent as null.
struct MarketplaceRequestInput {
    std::optional<std::string> productReferenceId{};    // trimmed
    std::optional<std::string> centralCatalogItemId{};  // trimmed
    std::string title{};                                // trimmed
    std::optional<std::string> description{};           // trimmed
    std::optional<std::string> categoryName{};          // trimmed
    std::string productName{};                          // trimmed
    double quantityRequested = 0;
    std::optional<std::string> unitCode{};  // trimmed
    std::optional<std::string> unitName{};  // trimmed
    std::optional<double> targetPriceAmount{};
    std::optional<std::string> currencyCode{};         // trimmed
    std::optional<std::string> desiredLocationText{};  // trimmed
    std::string urgency = "standard";
    std::string visibility = "public";
    std::string status = "active";
    bool isNegotiable = true;
    bool isQuoteRequested = true;
    std::optional<std::string> primaryBarcode{};  // trimmed
    std::optional<std::string> sku{};             // trimmed

    Json toPayload() const;
};

// The body of a new offer, and the payload of its draft. Every text is trimmed.
struct MarketplaceOfferInput {
    std::optional<std::string> listingId{};
    std::optional<std::string> requestId{};
    std::optional<std::string> offeredStoreProductId{};
    std::optional<std::string> title{};
    double offeredQuantity = 0;
    double offeredPriceAmount = 0;
    std::optional<std::string> unitCode{};
    std::optional<std::string> unitName{};
    std::optional<std::string> currencyCode{};
    std::optional<std::string> notes{};

    Json toPayload() const;
};

}  // namespace nelvo
