#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A discount of a cart line or of the whole order: "percentage" takes `valuePercent` (10 means
// 10 %) of the amount, any other type is the fixed amount `valueMinor`.
struct CartDiscount {
    static constexpr std::string_view kModelName = "CartDiscount";

    std::string type = "fixed";
    std::int64_t valueMinor = 0;
    double valuePercent = 0;
    std::optional<std::string> name{};

    static CartDiscount fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const CartDiscount&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("type", type);
        visit("valueMinor", valueMinor);
        visit("valuePercent", valuePercent);
        visit("name", name);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::CartDiscount)
