#pragma once

#include "core/json/json.h"
#include "features/products/products.h"
#include "features/sale/domain/cart_line.h"

namespace nelvo {

// The product of a stored cart or sale line: only what pricing, the stock limit and the sale
// payload read of it (identity, tax, units, variants, stock and branch entries), without defaults.
// A cart that loads reads its products back from the catalogue; a product gone from it still
// prices from these. Rows that hold the whole product load as before.
Json storedLineProductJson(const PosProduct& product);

// A line as a cart or sale row holds it, its product as above.
Json storedCartLineJson(const CartLine& line);

}  // namespace nelvo
