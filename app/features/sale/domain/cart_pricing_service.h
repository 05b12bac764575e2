#pragma once

#include "features/products/products.h"
#include "features/sale/domain/cart_modifier_selection.h"
#include "features/sale/domain/cart_totals.h"
#include "features/sale/domain/pos_cart.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// Chooses the tax profile of a line's product; none falls back to the profile the product carries.
using TaxProfileResolver = std::function<std::optional<PosTaxProfile>(const PosProduct&)>;

struct CartPricingOptions {
    TaxProfileResolver resolveTaxProfile{};
    // Taxes the taxable fees; none leaves them untaxed.
    std::optional<PosTaxProfile> feeTaxProfile{};
};

// Where stock is looked up: the branch entry of the product for the cart's branch, the unit the
// quantity is in (none: the product's sale unit, else its base unit), the variant, and a line to
// leave out of what the cart already holds (the line being changed).
struct StockScope {
    const PosBranchAvailability* branch = nullptr;
    const PosUnit* unit = nullptr;
    const PosVariant* variant = nullptr;
    std::optional<std::string> excludeLineId = std::nullopt;
};

// Prices a cart exactly in minor units, rounded to the currency's minor step, and limits quantities
// to the stock on hand. Pure: no storage, no clock.
//
// Every product of doubles (price times quantity, amount times a rate) is rounded to the nearest
// integer with halves away from zero, then to the minor step.
class CartPricingService {
public:
    explicit CartPricingService(std::int64_t minorStep = 1);
    // Step 100 for the currencies sold in whole units, 1 for all others and without a code.
    static CartPricingService forCurrency(std::optional<std::string_view> currencyCode);

    std::int64_t minorStep() const { return minorStep_; }
    // step x round(amount / step) for a step above 1 (250 -> 300, -250 -> -300 at step 100).
    std::int64_t roundToMinorStep(std::int64_t amount) const;

    // The cart's totals: line gross, line discount, the order discount shared over the line nets,
    // tax inclusive or exclusive per profile, fees with their tax. The payment figures are those
    // the cart's totals already hold (settlement writes them); due is what the payments leave open.
    CartTotals calculate(const PosCart& cart, const CartPricingOptions& options = {}) const;

    // The catalogue price of one unit of a line: the branch's price override or the product price,
    // times the unit's factor, plus the variant's and the modifiers' adjustments; never negative.
    std::int64_t lineUnitPriceMinor(const PosProduct& product, const PosBranchAvailability* branch,
                                    std::span<const CartModifierSelection> modifiers, const PosUnit* unit,
                                    const PosVariant* variant) const;

    // The largest quantity, in the scope's unit, that stock still allows beside what the cart holds;
    // none when the product is not limited by stock.
    std::optional<double> maxAvailableQuantity(const PosCart& cart, const PosProduct& product,
                                               const StockScope& scope = {}) const;

    // `requested` limited to 0 ... max(available, preserveAtLeast); unchanged without a limit.
    // Callers pass a line's current quantity as `preserveAtLeast` so an existing line is never cut
    // below what it already holds.
    double clampQuantityToAvailable(const PosCart& cart, const PosProduct& product, double requested,
                                    const StockScope& scope = {}, double preserveAtLeast = 0) const;

private:
    // R(round(value)): a product of doubles in minor units.
    std::int64_t roundProduct(double value) const;
    std::int64_t discountMinor(std::int64_t base, const std::optional<CartDiscount>& discount) const;
    std::vector<std::int64_t> allocateOrderDiscount(const std::vector<std::int64_t>& nets,
                                                    std::int64_t discount) const;

    std::int64_t minorStep_;
};

}  // namespace nelvo
