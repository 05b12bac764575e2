#pragma once

#include "features/sale/data/datasources/stored_cart_line.h"
#include "features/sale/domain/cart_line.h"

#include <vector>

namespace nelvo::test {

// The lines as a cart row gives them back: each product cut to what a stored line keeps of it.
inline std::vector<CartLine> linesAsStored(std::vector<CartLine> lines) {
    for (CartLine& line : lines) {
        line.productSnapshot = PosProduct::fromJson(storedLineProductJson(line.productSnapshot));
    }
    return lines;
}

}  // namespace nelvo::test
