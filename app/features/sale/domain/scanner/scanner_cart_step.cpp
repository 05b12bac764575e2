/*
 * Takes 1 off the line's quantity: 2.5 gives 1.5, while 1 or 0.5 gives none.
 */
#include "features/sale/domain/scanner/scanner_cart_step.h"

#include "features/sale/domain/cart_line.h"

namespace nelvo {

std::optional<double> quantityAfterDecrement(const CartLine& line) {
    const double next = line.quantity - 1;
    if (next > 0) {
        return next;
    }
    return std::nullopt;
}

}  // namespace nelvo
