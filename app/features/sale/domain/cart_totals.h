#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace nelvo {

// The money figures of a cart, in minor units. Pricing fills the sale figures; settlement fills the
// payment ones (paid, change, due, balance applied, debt).
struct CartTotals {
    static constexpr std::string_view kModelName = "CartTotals";

    // The lines' gross amounts (price times quantity, rounded).
    std::int64_t subtotalMinor = 0;
    std::int64_t lineDiscountTotalMinor = 0;
    std::int64_t orderDiscountTotalMinor = 0;
    // Tax of the lines and of taxable fees (contained in the amounts for inclusive profiles).
    std::int64_t taxTotalMinor = 0;
    // The fee amounts before tax.
    std::int64_t feeTotalMinor = 0;
    // What the customer owes.
    std::int64_t grandTotalMinor = 0;
    std::int64_t paidTotalMinor = 0;
    // Cash to hand back.
    std::int64_t changeTotalMinor = 0;
    // What is still open.
    std::int64_t dueTotalMinor = 0;
    // Paid from the customer's prepaid balance.
    std::int64_t customerBalanceAppliedMinor = 0;
    // Booked as customer debt.
    std::int64_t debtAmountMinor = 0;
    // The lines' quantities, to three decimals.
    double totalQuantity = 0;
    int lineCount = 0;

    static CartTotals fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const CartTotals&) const = default;

    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("subtotalMinor", subtotalMinor);
        visit("lineDiscountTotalMinor", lineDiscountTotalMinor);
        visit("orderDiscountTotalMinor", orderDiscountTotalMinor);
        visit("taxTotalMinor", taxTotalMinor);
        visit("feeTotalMinor", feeTotalMinor);
        visit("grandTotalMinor", grandTotalMinor);
        visit("paidTotalMinor", paidTotalMinor);
        visit("changeTotalMinor", changeTotalMinor);
        visit("dueTotalMinor", dueTotalMinor);
        visit("customerBalanceAppliedMinor", customerBalanceAppliedMinor);
        visit("debtAmountMinor", debtAmountMinor);
        visit("totalQuantity", totalQuantity);
        visit("lineCount", lineCount);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::CartTotals)
