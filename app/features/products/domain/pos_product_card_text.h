#pragma once

#include "features/products/domain/pos_product.h"

#include <optional>
#include <string>

namespace nelvo {

// The amount a product card shows in minor units, and whether it is only the lowest of several
// variant prices ("from ").
struct PosCardPrice {
    std::int64_t amountMinor = 0;
    bool from = false;
    bool operator==(const PosCardPrice&) const = default;
};
PosCardPrice posCardPrice(const PosProduct& product);

enum class PosStockTone { normal, low, out };

// How the stock line of a card is drawn: out at or below 0, low up to the product's threshold;
// untracked products are always normal (their line reads "∞").
PosStockTone posStockTone(const PosProduct& product, const std::optional<std::string>& activeBranchId);

// A product that opens a configuration step before it goes into the cart.
bool posProductNeedsConfiguration(const PosProduct& product);

// The product's thumbnail reference ("thumbnail", else "featured"), or none when absent or blank.
std::optional<std::string> posThumbnailReference(const PosProduct& product);

}  // namespace nelvo
