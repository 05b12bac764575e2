#pragma once

#include "core/json/json.h"
#include "features/pos_core/domain/json_object.h"
#include "features/pos_core/domain/model_fields.h"
#include "features/pos_core/domain/text_map.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A variant of a product (a size, a colour, any combination of option values). Cart lines name it
// by `id`, barcodes and the product payload by `variantKey`. Choosing it adds
// `priceAdjustmentMinor` (which may be negative) to the line's unit price.
struct PosVariant {
    static constexpr std::string_view kModelName = "PosVariant";

    std::string id;
    std::optional<std::string> variantKey;
    std::string name;
    TextMap localizedName;
    TextMap optionValues;
    std::optional<std::string> sku;
    std::optional<std::string> barcode;
    std::optional<std::string> primaryBarcode;
    std::optional<std::string> sourceOrigin;
    std::int64_t priceAdjustmentMinor = 0;
    double stockOnHand = 0;
    // Unlike a product, a variant tracks inventory unless told otherwise.
    bool trackInventory = true;
    bool isDefault = false;
    bool isActive = true;
    JsonObject metadata;

    static PosVariant fromApi(const Json& json);
    static PosVariant fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosVariant&) const = default;

    // A copy changed by `change` (the data layer merges stock levels this way).
    template <typename Change>
    PosVariant copyWith(Change&& change) const {
        PosVariant copy = *this;
        change(copy);
        return copy;
    }

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("variantKey", variantKey);
        visit("name", name);
        visit("localizedName", localizedName);
        visit("optionValues", optionValues);
        visit("sku", sku);
        visit("barcode", barcode);
        visit("primaryBarcode", primaryBarcode);
        visit("sourceOrigin", sourceOrigin);
        visit("priceAdjustmentMinor", priceAdjustmentMinor);
        visit("stockOnHand", stockOnHand);
        visit("trackInventory", trackInventory);
        visit("isDefault", isDefault);
        visit("isActive", isActive);
        visit("metadata", metadata);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosVariant)
