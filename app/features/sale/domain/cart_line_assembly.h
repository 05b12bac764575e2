#pragma once

#include "core/time/date_time.h"
#include "features/products/products.h"
#include "features/sale/domain/cart_line.h"
#include "features/sale/domain/cart_modifier_selection.h"
#include "features/sale/domain/cart_pricing_service.h"
#include "features/sale/domain/pos_cart.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace nelvo {

// How cart lines are made from catalogue products and kept in step with them. Pure: the caller
// passes the pricing service and the time.

// The product's variant or unit a line names; none when the line names none or the product no
// longer has it.
const PosVariant* variantById(const PosProduct& product, const std::optional<std::string>& id);
const PosUnit* unitByCode(const PosProduct& product, const std::optional<std::string>& code);

// The product's settings for `branchId`: none without a branch or without an entry for it.
const PosBranchAvailability* branchAvailabilityFor(const PosProduct& product,
                                                   const std::optional<std::string>& branchId);

// The catalogue price of one unit of a line in the cart's branch (its price override wins over
// the product price), with the unit's factor and the variant's and modifiers' adjustments.
std::int64_t catalogueUnitPriceMinor(const CartPricingService& pricing, const PosCart& cart,
                                     const PosProduct& product,
                                     std::span<const CartModifierSelection> modifiers, const PosUnit* unit,
                                     const PosVariant* variant);

struct NewCartLine {
    const PosProduct& product;
    const PosUnit* unit = nullptr;
    const PosVariant* variant = nullptr;
    std::vector<CartModifierSelection> modifiers{};
    std::optional<std::string> note{};
    double quantity = 1;
    std::int64_t cataloguePriceMinor = 0;
    // A price set at the counter; none sells at the catalogue price.
    std::optional<std::int64_t> unitPriceOverrideMinor{};
    DateTime now{};
};

// A line of the product as it is added: its id is the product id and the time in microseconds,
// the variant's codes win over the product's, and the snapshot is the product as given.
CartLine makeCartLine(const NewCartLine& in);

// `lines` with `line` added: merged into the first line of the same article (its quantity grows,
// everything else of it stays, the new line's id and price included are dropped), else appended.
std::vector<CartLine> addLineMerging(std::vector<CartLine> lines, CartLine line);

// The line brought up to date from its current product: names, codes, catalogue price and
// snapshot; quantity, own price, discount, modifiers and note stay. A variant or unit the product
// no longer has adds no adjustment or factor.
CartLine synchronizeCartLine(const CartPricingService& pricing, const PosCart& cart, const CartLine& line,
                             const PosProduct& product);

// The cart with each line whose product is in `products` synchronised; nothing when no line
// changed, so callers can tell an unchanged cart without comparing it.
template <class ProductLookup>
std::optional<PosCart> synchronizeCartLines(const CartPricingService& pricing, const PosCart& cart,
                                            ProductLookup&& productOf) {
    std::optional<PosCart> out;
    for (std::size_t i = 0; i < cart.lines.size(); ++i) {
        const CartLine& line = cart.lines[i];
        const PosProduct* product = productOf(line.productId);
        if (product == nullptr) {
            continue;
        }
        CartLine next = synchronizeCartLine(pricing, cart, line, *product);
        if (next == line) {
            continue;
        }
        if (!out) {
            out = cart;
        }
        out->lines[i] = std::move(next);
    }
    return out;
}

}  // namespace nelvo
