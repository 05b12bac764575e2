#pragma once

#include <optional>

namespace nelvo {

struct CartLine;

// The change one press of a scanner cart tile's minus makes: a new quantity, or none to remove the
// line once it would reach 0.
std::optional<double> quantityAfterDecrement(const CartLine& line);

}  // namespace nelvo
