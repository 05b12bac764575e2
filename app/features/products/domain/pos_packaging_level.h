/*
 * Holds one packaging level as a plain value that can be read, written, compared and hashed.
 * visitFields pairs each member with its stored name for generic code, and those names are the
 * keys fromJson reads.
 */
#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "core/json/json_object.h"
#include "core/json/model_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A packaging level of a product (a box of 12, a carton) with its own code, unit, quantities and an
// optional price; barcodes may point at it. Archived when `archivedAt` is set.
struct PosPackagingLevel {
    static constexpr std::string_view kModelName = "PosPackagingLevel";

    std::string id{};
    std::optional<std::string> storeId{};
    std::optional<std::string> storeProductId{};
    std::string code{};
    std::string name{};
    std::optional<std::string> description{};
    std::optional<std::string> unitCode{};
    // Both quantities are kept as given; neither is worked out from the other in this type.
    double quantity = 1;
    double baseQuantity = 1;
    // In minor currency units; no value means that the level states no price.
    std::optional<std::int64_t> priceOverrideMinor{};
    bool isDefault = false;
    bool isSellable = true;
    bool isActive = true;
    int sortOrder = 0;
    std::optional<DateTime> archivedAt{};
    JsonObject metadata{};

    static PosPackagingLevel fromApi(const Json& json);
    static PosPackagingLevel fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    // Compares every member, metadata included, and the quantities exactly: 0.1 + 0.2 and 0.3
    // count as different.
    bool operator==(const PosPackagingLevel&) const = default;

    // A new member must be listed here by hand, whereas the defaulted comparison picks it up by
    // itself. The order matches the declarations above.
    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("storeId", storeId);
        visit("storeProductId", storeProductId);
        visit("code", code);
        visit("name", name);
        visit("description", description);
        visit("unitCode", unitCode);
        visit("quantity", quantity);
        visit("baseQuantity", baseQuantity);
        visit("priceOverrideMinor", priceOverrideMinor);
        visit("isDefault", isDefault);
        visit("isSellable", isSellable);
        visit("isActive", isActive);
        visit("sortOrder", sortOrder);
        visit("archivedAt", archivedAt);
        visit("metadata", metadata);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosPackagingLevel)
