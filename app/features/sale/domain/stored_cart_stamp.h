#pragma once

#include "core/time/date_time.h"
#include "features/sale/domain/cart_totals.h"
#include "features/sale/domain/pos_cart.h"

#include <string>

namespace nelvo {

// What storing a cart sets on it: the storage id it is kept under, its totals as the checkout
// prices it and the time of the write. The stored cart is the cart given with its stamp applied.
struct StoredCartStamp {
    std::string id;
    CartTotals totals;
    DateTime updatedAt;

    void applyTo(PosCart& cart) const {
        cart.id = id;
        cart.totals = totals;
        cart.updatedAt = updatedAt;
    }
};

}  // namespace nelvo
