#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// An option chosen for a cart line from one of the product's modifier groups, with its own
// quantity; its price adjustment times that quantity is added to the line's unit price.
struct CartModifierSelection {
    static constexpr std::string_view kModelName = "CartModifierSelection";

    std::string groupId{};
    std::string groupName{};
    std::string optionId{};
    std::string optionName{};
    double quantity = 1;
    std::int64_t priceAdjustmentMinor = 0;
    bool affectsInventory = false;

    static CartModifierSelection fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const CartModifierSelection&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("groupId", groupId);
        visit("groupName", groupName);
        visit("optionId", optionId);
        visit("optionName", optionName);
        visit("quantity", quantity);
        visit("priceAdjustmentMinor", priceAdjustmentMinor);
        visit("affectsInventory", affectsInventory);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::CartModifierSelection)
