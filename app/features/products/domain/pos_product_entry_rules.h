#pragma once

#include "features/products/domain/pos_product.h"
#include "features/products/domain/pos_unit.h"
#include "features/products/domain/pos_variant.h"

#include <optional>

namespace nelvo {

// The product's own copy of a known variant (the known one itself when the product lacks it);
// without one, the active default, else the only active variant, else none.
std::optional<PosVariant> posResolvedVariantForQuickAdd(
    const PosProduct& product, const std::optional<PosVariant>& variant = std::nullopt);

// The product's own copy of a known unit (the known one itself when the product lacks it);
// without one, the first enabled sale unit, else the only enabled unit, else none.
std::optional<PosUnit> posResolvedUnitForQuickAdd(const PosProduct& product,
                                                  const std::optional<PosUnit>& unit = std::nullopt);

// Whether the cashier must choose before the product can enter the cart: a variant no rule can
// pick, modifier groups, or a product marked customizable.
bool posProductRequiresConfiguration(const PosProduct& product, const std::optional<PosVariant>& variant);

}  // namespace nelvo
