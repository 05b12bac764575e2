#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"
#include "features/products/domain/pos_modifier_option.h"
#include "core/text/text_map.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// A group of choices offered when a customizable product is added to the cart: between `minSelect`
// and `maxSelect` options (no maximum when none), each with a quantity of its own when
// `allowsQuantity`.
struct PosModifierGroup {
    static constexpr std::string_view kModelName = "PosModifierGroup";

    std::string id{};
    std::string name{};
    TextMap localizedName{};
    bool isRequired = false;
    int minSelect = 0;
    std::optional<int> maxSelect{};
    bool allowsQuantity = false;
    std::vector<PosModifierOption> options{};

    static PosModifierGroup fromApi(const Json& json);
    static PosModifierGroup fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosModifierGroup&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("id", id);
        visit("name", name);
        visit("localizedName", localizedName);
        visit("isRequired", isRequired);
        visit("minSelect", minSelect);
        visit("maxSelect", maxSelect);
        visit("allowsQuantity", allowsQuantity);
        visit("options", options);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosModifierGroup)
