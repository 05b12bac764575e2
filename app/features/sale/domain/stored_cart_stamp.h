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

// Where the totals of a cart write come from. `TotalsGiven`: the cart's own, which the caller
// priced from these very lines with the same service and tax profiles the write is handed; a cart
// without totals is priced by the write all the same.
enum class CartWritePricing { PriceHere, TotalsGiven };

}  // namespace nelvo
