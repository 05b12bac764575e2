#pragma once

#include "features/sale/domain/cart_payment.h"
#include "features/sale/domain/cart_totals.h"

#include <vector>

namespace nelvo {

// Settled payments: the payments as they apply to the sale and the totals with the payment figures
// filled in.
struct CheckoutPaymentResolution {
    std::vector<CartPayment> payments{};
    CartTotals totals{};

    bool operator==(const CheckoutPaymentResolution&) const = default;
};

}  // namespace nelvo
