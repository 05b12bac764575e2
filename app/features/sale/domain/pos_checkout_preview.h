#pragma once

#include "features/sale/domain/cart_totals.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace nelvo {

// Messages of one field of a checkout the service refused or questioned.
struct CheckoutFieldErrors {
    std::string field{};
    std::vector<std::string> messages{};

    bool operator==(const CheckoutFieldErrors&) const = default;
};

// What the service computes for a cart and its payments before checkout: its own totals, in minor
// units, and the validation errors per field in the order the service gave them.
struct PosCheckoutPreview {
    CartTotals totals{};
    std::vector<CheckoutFieldErrors> validationErrors{};

    // The first message of the first field that has one; none without any.
    std::optional<std::string> firstError() const;

    bool operator==(const PosCheckoutPreview&) const = default;
};

}  // namespace nelvo
