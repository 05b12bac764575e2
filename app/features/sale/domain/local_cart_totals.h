#pragma once

#include "features/products/products.h"
#include "features/sale/domain/cart_pricing_service.h"
#include "features/sale/domain/cart_totals.h"
#include "features/sale/domain/pos_cart.h"

#include <optional>
#include <span>
#include <string_view>

namespace nelvo {

// The totals of a cart as this device prices it: every product taxed by its effective profile
// among `profiles`, the taxable fees by the default profile of `storeId`. The cart pane and the
// checkout's own figures both come from here, so they cannot disagree.
CartTotals localCartTotals(const CartPricingService& pricing, const PosCart& cart,
                           std::span<const PosTaxProfile> profiles, std::optional<std::string_view> storeId);

}  // namespace nelvo
