#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"
#include "core/text/text_map.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace nelvo {

// One choice of a modifier group; chosen, it becomes a cart line's modifier selection and adds
// `priceAdjustmentMinor` to the line's unit price.
struct PosModifierOption {
    static constexpr std::string_view kModelName = "PosModifierOption";

    std::string id{};
    std::string name{};
    TextMap localizedName{};
    std::int64_t priceAdjustmentMinor = 0;
    bool affectsInventory = false;
    bool isDefault = false;
    bool isActive = true;

    static PosModifierOption fromApi(const Json& json);
    static PosModifierOption fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosModifierOption&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("name", name);
        visit("localizedName", localizedName);
        visit("priceAdjustmentMinor", priceAdjustmentMinor);
        visit("affectsInventory", affectsInventory);
        visit("isDefault", isDefault);
        visit("isActive", isActive);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosModifierOption)
