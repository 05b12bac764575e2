#pragma once

#include "features/sale/domain/cart_discount.h"
#include "features/sale/domain/cart_fee.h"
#include "features/sale/domain/pos_cart.h"

#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// One fee row as typed. A row that came from a percentage fee keeps its method, so editing its
// value changes the percent instead of turning it into a fixed amount.
struct FeeDraft {
    std::string name{};
    std::string value = "0";
    std::string calculationMethod = "fixed";
    bool isTaxable = false;

    static FeeDraft fromFee(const CartFee& fee);
    // None for a blank name or a value that adds nothing.
    std::optional<CartFee> toFee() const;
};

// The discount, fees and note of a checkout while they are edited; they reach the cart only at
// confirmation.
struct CheckoutOrderEntries {
    std::string note{};
    bool discountEnabled = false;
    std::string discountType = "fixed";
    std::string discountValue = "0";
    std::vector<FeeDraft> feeDrafts{};

    static CheckoutOrderEntries fromCart(const PosCart& cart);

    std::optional<CartDiscount> orderDiscount(const std::string& discountName) const;
    std::vector<CartFee> resolvedFees() const;
    std::optional<std::string> trimmedNote() const;
    // The cart as it would be completed with these entries.
    PosCart previewCart(const PosCart& cart, const std::string& discountName) const;
};

// "0" without a discount; a percentage with two decimals; else the amount.
std::string discountText(const std::optional<CartDiscount>& discount);
std::string twoDecimals(double value);
// Unreadable text counts 0.
double parseNumberText(const std::string& text);

}  // namespace nelvo
