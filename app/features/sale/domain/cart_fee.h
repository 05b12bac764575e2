#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A fee added to the order (delivery, service): "percentage" takes `percent` of the lines' taxable
// amount, any other method is the fixed `amountMinor`; taxed with the store's default profile when
// `isTaxable`.
struct CartFee {
    static constexpr std::string_view kModelName = "CartFee";

    std::string name{};
    std::string calculationMethod = "fixed";
    std::int64_t amountMinor = 0;
    double percent = 0;
    bool isTaxable = false;

    static CartFee fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const CartFee&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("name", name);
        visit("calculationMethod", calculationMethod);
        visit("amountMinor", amountMinor);
        visit("percent", percent);
        visit("isTaxable", isTaxable);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::CartFee)
