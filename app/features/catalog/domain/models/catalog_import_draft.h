#pragma once

#include "core/json/json.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What a store changes when it takes a global catalogue product over. A value of none keeps
// following the catalogue; money is in major units, as the catalogue's own prices.
struct CatalogImportDraft {
    std::optional<std::string> nameOverride{};
    std::optional<std::string> skuOverride{};
    std::optional<std::string> localReferenceCode{};
    std::optional<double> priceOverride{};
    std::optional<double> compareAtPriceOverride{};
    std::optional<double> costOverride{};
    std::optional<double> stockThresholdLow{};
    std::optional<double> stockThresholdHigh{};
    std::optional<std::string> taxProfileId{};
    std::optional<std::string> localNotes{};
    bool isActive = true;
    bool isSellable = true;
    // Extra codes of the store's own, in order.
    std::vector<std::string> barcodes{};

    // The import request's body: every key present, an unset value sent as null, each barcode as an active,
    // non-primary "custom" code.
    Json importBody(const std::string& storeId) const;
    bool operator==(const CatalogImportDraft&) const = default;
};

}  // namespace nelvo
