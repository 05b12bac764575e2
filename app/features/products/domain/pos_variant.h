#pragma once

#include "core/json/json.h"
#include "core/value/field_update.h"
#include "core/json/json_object.h"
#include "core/json/model_fields.h"
#include "core/text/text_map.h"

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

    std::string id{};
    std::optional<std::string> variantKey{};
    std::string name{};
    TextMap localizedName{};
    TextMap optionValues{};
    std::optional<std::string> sku{};
    std::optional<std::string> barcode{};
    std::optional<std::string> primaryBarcode{};
    std::optional<std::string> sourceOrigin{};
    std::int64_t priceAdjustmentMinor = 0;
    double stockOnHand = 0;
    // Unlike a product, a variant tracks inventory unless told otherwise.
    bool trackInventory = true;
    bool isDefault = false;
    bool isActive = true;
    JsonObject metadata{};

    static PosVariant fromApi(const Json& json);
    static PosVariant fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosVariant&) const = default;

    // The fields a copyWith replaces: a required field named with a value is replaced, a field that
    // may be absent is set by a value and cleared by std::nullopt; unnamed fields keep theirs.
    struct Changes {
        std::optional<std::string> id{};
        FieldUpdate<std::string> variantKey{};
        std::optional<std::string> name{};
        std::optional<TextMap> localizedName{};
        std::optional<TextMap> optionValues{};
        FieldUpdate<std::string> sku{};
        FieldUpdate<std::string> barcode{};
        FieldUpdate<std::string> primaryBarcode{};
        FieldUpdate<std::string> sourceOrigin{};
        std::optional<std::int64_t> priceAdjustmentMinor{};
        std::optional<double> stockOnHand{};
        std::optional<bool> trackInventory{};
        std::optional<bool> isDefault{};
        std::optional<bool> isActive{};
        std::optional<JsonObject> metadata{};
    };
    PosVariant copyWith(const Changes& changes) const;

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
