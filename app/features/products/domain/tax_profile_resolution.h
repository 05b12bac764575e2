#pragma once

#include "features/products/domain/pos_product.h"
#include "features/products/domain/pos_tax_profile.h"

#include <optional>
#include <span>
#include <string_view>

namespace nelvo {

// The store's default tax profile (it also taxes a cart's taxable fees): among the active default
// profiles, the first of the store, else the first that belongs to no store. Without a store id
// only store-less profiles can be chosen.
std::optional<PosTaxProfile> resolveDefaultTaxProfile(std::span<const PosTaxProfile> profiles,
                                                      std::optional<std::string_view> storeId);

// The profile that taxes `product`: the one it carries, else the one its `taxProfileId` names
// (whatever its flags), else the store's default. None leaves the product untaxed.
std::optional<PosTaxProfile> resolveEffectiveTaxProfile(const PosProduct& product,
                                                        std::span<const PosTaxProfile> profiles);

}  // namespace nelvo
