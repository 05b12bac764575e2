#pragma once

#include "core/json/json.h"
#include "features/products/domain/pos_unit.h"
#include "features/products/domain/pos_variant.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// One product of the global catalogue as the service describes it, for browsing and import.
// Prices are major units, as the catalogue keeps them.
struct CatalogProductSnapshot {
    std::string id{};
    std::string name{};
    std::optional<std::string> description{};
    std::optional<std::string> sku{};
    std::optional<std::string> referenceCode{};
    std::optional<std::string> primaryBarcode{};
    std::optional<std::string> categoryName{};
    double defaultPrice = 0;
    double defaultCost = 0;
    std::string status = "draft";
    std::string visibility = "discoverable";
    bool isPublished = false;
    bool isCustomizable = false;
    std::optional<std::string> thumbnailUrl{};
    std::optional<std::string> featuredUrl{};
    std::vector<PosUnit> units{};
    std::vector<PosVariant> variants{};

    // Tolerant of missing values; any scalar is taken where text is expected. A "units" or
    // "variants" element that is not an object, or a media URL that is not text, throws
    // JsonDecodeError: a half-read product must not be offered for import.
    static CatalogProductSnapshot fromApi(const Json& json);
    bool operator==(const CatalogProductSnapshot&) const = default;
};

}  // namespace nelvo
