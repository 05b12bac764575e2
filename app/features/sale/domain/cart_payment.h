#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

// A payment line taken at checkout: `amountMinor` is what it pays of the sale and
// `tenderedAmountMinor` the cash handed over, when known. "cash", "prepaid_balance" and "credit"
// settle in their own ways; every other method ("card", "bank_transfer", "mobile_money", ...)
// simply pays.
struct CartPayment {
    static constexpr std::string_view kModelName = "CartPayment";

    std::string method{};
    std::int64_t amountMinor = 0;
    std::optional<std::int64_t> tenderedAmountMinor{};
    std::optional<std::string> reference{};

    static CartPayment fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const CartPayment&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("method", method);
        visit("amountMinor", amountMinor);
        visit("tenderedAmountMinor", tenderedAmountMinor);
        visit("reference", reference);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::CartPayment)
