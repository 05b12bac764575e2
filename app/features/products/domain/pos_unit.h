#pragma once

#include "core/json/json.h"
#include "core/json/json_object.h"
#include "core/json/model_fields.h"
#include "core/text/text_map.h"

#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A unit of measure of a product (a piece, a box of 12). `code` names it in the product's unit
// roles and in cart lines; one of it holds `conversionFactor` base units, and its quantities have
// `precision` decimal places.
struct PosUnit {
    static constexpr std::string_view kModelName = "PosUnit";

    std::optional<std::string> id{};
    std::string code{};
    std::string name{};
    TextMap localizedName{};
    std::string unitType = "piece";
    double conversionFactor = 1;
    int precision = 0;
    bool isBaseUnit = false;
    bool isSaleUnit = false;
    bool isPurchaseUnit = false;
    bool isInventoryUnit = false;
    bool isEnabled = true;
    std::optional<std::string> sourceOrigin{};
    JsonObject metadata{};

    // The factor that prices and stock counts use: a missing, zero or negative factor (a service
    // unit without "conversion_factor" reads 0) counts as 1, so such a unit never sells for nothing
    // nor divides stock by zero.
    double effectiveConversionFactor() const;

    static PosUnit fromApi(const Json& json);
    static PosUnit fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosUnit&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("code", code);
        visit("name", name);
        visit("localizedName", localizedName);
        visit("unitType", unitType);
        visit("conversionFactor", conversionFactor);
        visit("precision", precision);
        visit("isBaseUnit", isBaseUnit);
        visit("isSaleUnit", isSaleUnit);
        visit("isPurchaseUnit", isPurchaseUnit);
        visit("isInventoryUnit", isInventoryUnit);
        visit("isEnabled", isEnabled);
        visit("sourceOrigin", sourceOrigin);
        visit("metadata", metadata);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosUnit)
