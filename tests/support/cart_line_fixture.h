#pragma once

#include "features/sale/domain/cart_line.h"

#include <cstdint>
#include <optional>
#include <string>

namespace nelvo::test {

// A line of one product at one price, as the cart holds it: the product's snapshot carries the
// line's name and price.
inline CartLine cartLine(std::int64_t unitPriceMinor, double quantity,
                         std::optional<PosTaxProfile> profile = {}, std::optional<CartDiscount> discount = {},
                         std::string id = "line", std::string name = "Product") {
    CartLine line;
    line.id = std::move(id);
    line.productId = "p";
    line.productName = name;
    line.quantity = quantity;
    line.unitPriceMinor = unitPriceMinor;
    line.baseUnitPriceMinor = unitPriceMinor;
    line.discount = std::move(discount);
    line.productSnapshot.edit().id = "p";
    line.productSnapshot.edit().storeId = "s-1";
    line.productSnapshot.edit().name = std::move(name);
    line.productSnapshot.edit().priceMinor = unitPriceMinor;
    line.productSnapshot.edit().taxProfile = std::move(profile);
    return line;
}

}  // namespace nelvo::test
