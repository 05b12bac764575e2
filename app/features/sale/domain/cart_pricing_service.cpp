/*
 * Turns a cart into totals and works out how much of a product stock still allows. Totals come
 * from two passes over the lines: the first finds each line's net, the second taxes what is left
 * after the order discount has been shared out, and fees follow on that reduced base. Stock
 * questions go through a key naming the pool a product or variant draws from, so cart lines with
 * the same key count against the same stock. Quantities are compared in base units and turned back
 * into the asked unit at the end. The service holds only its minor step and changes neither cart
 * nor product.
 */
#include "features/sale/domain/cart_pricing_service.h"

#include "core/money/currency_tables.h"
#include "features/sale/domain/sale_rounding.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace nelvo {
namespace {

// `tax` is the tax part alone and `amount` the charge with that tax in it, so callers add up
// `amount` and report `tax` separately.
struct TaxResult {
    std::int64_t tax = 0;
    std::int64_t amount = 0;
};

bool isPercentage(std::string_view kind) {
    return kind == "percentage";
}

// The unit the quantity is in: the given one, else the product's sale unit, else its base unit.
const PosUnit* resolvedUnit(const PosProduct& product, const PosUnit* unit) {
    if (unit != nullptr) {
        return unit;
    }
    // The result points into `product.units`, so it must not outlive the product. A code that
    // matches no unit gives null, which unitFactor counts as factor 1.
    const std::optional<std::string>& code =
        product.saleUnitCode ? product.saleUnitCode : product.baseUnitCode;
    if (!code || code->empty()) {
        return nullptr;
    }
    for (const PosUnit& candidate : product.units) {
        if (candidate.code == *code) {
            return &candidate;
        }
    }
    return nullptr;
}

double unitFactor(const PosProduct& product, const PosUnit* unit) {
    const PosUnit* resolved = resolvedUnit(product, unit);
    return resolved ? resolved->effectiveConversionFactor() : 1.0;
}

int quantityScale(const PosProduct& product, const PosUnit* unit) {
    const PosUnit* resolved = resolvedUnit(product, unit);
    // The finer of the two precisions wins: a unit with 0 decimals on a product with 3 still
    // allows 3.
    return std::max(resolved ? resolved->precision : 0, product.quantityPrecision);
}

// Floors to `scale` decimals. A value that is a whole number of steps but for the binary error of
// the multiplication (0.29 x 100 = 28.999999999999996) counts as that number of steps.
double floorToScale(double value, int scale) {
    // Infinity and NaN pass through unchanged, since there is no step to floor them to.
    if (!std::isfinite(value)) {
        return value;
    }
    if (scale < 1) {
        return std::floor(value);
    }
    const double factor = std::pow(10.0, scale);
    const double scaled = value * factor;
    const double nearest = std::round(scaled);
    // The tolerance grows with the value but stays far below one step, so real fractions are still
    // cut: 1.259 at scale 2 gives 125.9, which is 0.1 from 126, and floors to 1.25.
    const double steps =
        std::fabs(scaled - nearest) <= 1e-9 * std::max(1.0, std::fabs(scaled)) ? nearest : std::floor(scaled);
    return steps / factor;
}

double productLevelStock(const PosProduct& product, const PosBranchAvailability* branch) {
    return branch ? branch->stockOnHand : product.stockOnHand;
}

// Variants without stock of their own that share the product's stock.
bool usesSharedProductInventoryPool(const PosProduct& product, const PosBranchAvailability* branch,
                                    const PosVariant* variant) {
    if (variant == nullptr || !variant->trackInventory || !product.trackInventory) {
        return false;
    }
    int tracking = 0;
    double variantStock = 0;
    for (const PosVariant& v : product.variants) {
        if (v.trackInventory) {
            ++tracking;
            // Negative stock counts as zero so that one oversold variant can't hide another's
            // stock: -3 and 2 add up to 2, and the variants keep their own stock.
            variantStock += std::max(v.stockOnHand, 0.0);
        }
    }
    // The pool is shared only when at least two variants track stock, none of them has any and the
    // product does. With a product stock of 5 and two variants at 0, both draw on the 5; a single
    // tracked variant at 0 is simply out of stock.
    return tracking > 1 && productLevelStock(product, branch) > 0 && variantStock <= 0;
}

bool tracksVariantStock(const PosProduct& product, const PosBranchAvailability* branch,
                        const PosVariant* variant) {
    return variant != nullptr && variant->trackInventory &&
           !usesSharedProductInventoryPool(product, branch, variant);
}

// Names the stock a sale draws from. A variant with stock of its own gets its own key, other
// variants of a tracked product share the product's key, and no key means no stock limit. The
// choice must match trackedStockOnHand, or reservations would be taken off the wrong stock.
std::optional<std::string> inventoryKey(const PosProduct& product, const PosBranchAvailability* branch,
                                        const PosVariant* variant) {
    if (tracksVariantStock(product, branch, variant)) {
        return "variant:" + product.id + ":" + variant->id;
    }
    if (product.trackInventory) {
        return "product:" + product.id;
    }
    return std::nullopt;
}

double trackedStockOnHand(const PosProduct& product, const PosBranchAvailability* branch,
                          const PosVariant* variant) {
    const double stock = tracksVariantStock(product, branch, variant) ? variant->stockOnHand
                                                                      : productLevelStock(product, branch);
    return std::max(stock, 0.0);
}

// Looks in the line's own snapshot, so the pointer is valid only as long as that snapshot. Null
// means the line is counted as the plain product.
const PosVariant* lineVariant(const CartLine& line) {
    if (!line.variantId || line.variantId->empty()) {
        return nullptr;
    }
    for (const PosVariant& v : line.productSnapshot->variants) {
        if (v.id == *line.variantId) {
            return &v;
        }
    }
    return nullptr;
}

// Null for a missing or unknown code; unitFactor then falls back to the snapshot's sale or base
// unit.
const PosUnit* lineUnit(const CartLine& line) {
    if (line.unitCode) {
        for (const PosUnit& u : line.productSnapshot->units) {
            if (u.code == *line.unitCode) {
                return &u;
            }
        }
    }
    return nullptr;
}

}  // namespace

// A step below 1 is raised to 1, so the step is never zero or negative.
CartPricingService::CartPricingService(std::int64_t minorStep)
    : minorStep_(std::max<std::int64_t>(minorStep, 1)) {}

CartPricingService CartPricingService::forCurrency(std::optional<std::string_view> currencyCode) {
    return CartPricingService(saleMinorStep(currencyCode.value_or(std::string_view())));
}

std::int64_t CartPricingService::roundToMinorStep(std::int64_t amount) const {
    if (minorStep_ <= 1) {
        return amount;
    }
    return minorStep_ * roundToWholeMinor(static_cast<double>(amount) / static_cast<double>(minorStep_));
}

// Rounds twice, and the order shows in the result: at step 100, 149.6 first becomes 150 and then
// 200, where rounding straight to the step would give 100.
std::int64_t CartPricingService::roundProduct(double value) const {
    return roundToMinorStep(roundToWholeMinor(value));
}

// A percentage is taken of `base`, a fixed discount as it stands, and both are held within 0 and
// `base`: 15 percent of 1000 is 150, and a fixed 1500 on 1000 gives 1000. The net left over
// therefore can't go negative.
std::int64_t CartPricingService::discountMinor(std::int64_t base,
                                               const std::optional<CartDiscount>& discount) const {
    if (!discount || base < 1) {
        return 0;
    }
    const std::int64_t value = isPercentage(discount->type)
                                   ? roundProduct(static_cast<double>(base) * discount->valuePercent / 100.0)
                                   : discount->valueMinor;
    return std::clamp<std::int64_t>(value, 0, base);
}

namespace {

// Inclusive tax is carved out of the amount, exclusive tax is put on top. At 10 percent, an
// inclusive 1100 holds 1100 x 10 / 110 = 100 tax and stays 1100, while an exclusive 1000 gets 100
// tax and becomes 1100.
TaxResult applyTax(const CartPricingService& pricing, std::int64_t amount, const PosTaxProfile* profile) {
    // Written as a negated comparison so that a NaN rate also counts as untaxed.
    if (profile == nullptr || !(profile->rate > 0)) {
        return {0, std::max<std::int64_t>(amount, 0)};
    }
    const double rate = profile->rate;
    if (profile->isInclusive) {
        const std::int64_t tax =
            pricing.roundToMinorStep(roundToWholeMinor(static_cast<double>(amount) * rate / (100.0 + rate)));
        return {tax, std::max<std::int64_t>(amount, 0)};
    }
    const std::int64_t tax =
        pricing.roundToMinorStep(roundToWholeMinor(static_cast<double>(amount) * rate / 100.0));
    return {tax, std::max<std::int64_t>(amount + tax, 0)};
}

}  // namespace

// Shares the order discount over the lines in proportion to their nets. Each share is capped at
// its line's net and at what is left of the discount, and what rounding leaves over goes to earlier
// lines that still have room, so the shares always add up to the discount the totals report.
std::vector<std::int64_t> CartPricingService::allocateOrderDiscount(const std::vector<std::int64_t>& nets,
                                                                    std::int64_t discount) const {
    std::vector<std::int64_t> shares(nets.size(), 0);
    if (discount <= 0 || nets.empty()) {
        return shares;
    }
    std::int64_t total = 0;
    for (const std::int64_t net : nets) {
        total += net;
    }
    std::int64_t left = discount;
    for (std::size_t i = 0; i < nets.size(); ++i) {
        // The last line starts from all that is left instead of its own proportion, which takes up
        // the rounding: 100 over three nets of 100 gives 33, 33 and 34.
        std::int64_t share = left;
        if (i + 1 < nets.size()) {
            const double proportion =
                total > 0 ? static_cast<double>(nets[i]) / static_cast<double>(total) : 0.0;
            share = roundProduct(proportion * static_cast<double>(discount));
        }
        // Relies on nets that are not negative, as calculate passes them; std::clamp needs an
        // upper bound no lower than 0.
        share = std::clamp<std::int64_t>(share, 0, std::min(nets[i], left));
        shares[i] = share;
        left -= share;
    }
    // Needed when the last line has no room for the remainder. Nets of 100, 100, 100 and 0 with a
    // discount of 100 first get 33, 33, 33 and 0; the missing 1 then goes to the first line, which
    // ends at 34.
    for (std::size_t i = 0; i < nets.size() && left > 0; ++i) {
        const std::int64_t extra = std::min(nets[i] - shares[i], left);
        if (extra > 0) {
            shares[i] += extra;
            left -= extra;
        }
    }
    return shares;
}

// Example with step 1: a line of 1000, a 10 percent order discount, 10 percent exclusive tax and
// an untaxed 5 percent fee. Taxable is 900, tax 90, the fee 45 and the grand total 1035.
CartTotals CartPricingService::calculate(const PosCart& cart, const CartPricingOptions& options) const {
    const std::size_t count = cart.lines.size();
    std::vector<std::int64_t> nets;
    nets.reserve(count);
    std::vector<std::optional<PosTaxProfile>> resolved;
    if (options.resolveTaxProfile) {
        resolved.reserve(count);
    }
    CartTotals totals;
    double quantity = 0;
    for (const CartLine& line : cart.lines) {
        const std::int64_t gross = roundProduct(static_cast<double>(line.unitPriceMinor) * line.quantity);
        const std::int64_t lineDiscount = discountMinor(gross, line.discount);
        nets.push_back(std::max<std::int64_t>(gross - lineDiscount, 0));
        if (options.resolveTaxProfile) {
            // One entry is kept per line, empty ones included, because the second pass reads them
            // by line index.
            resolved.push_back(options.resolveTaxProfile(line.productSnapshot));
        }
        totals.subtotalMinor += gross;
        totals.lineDiscountTotalMinor += lineDiscount;
        quantity += line.quantity;
    }

    std::int64_t netSum = 0;
    for (const std::int64_t net : nets) {
        netSum += net;
    }
    // The order discount is taken from the nets after line discounts, so it can't exceed what the
    // lines still cost.
    totals.orderDiscountTotalMinor = discountMinor(netSum, cart.orderDiscount);
    const std::vector<std::int64_t> shares = allocateOrderDiscount(nets, totals.orderDiscountTotalMinor);

    std::int64_t feeBase = 0;
    std::int64_t linesAmount = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const PosTaxProfile* profile = nullptr;
        if (options.resolveTaxProfile && resolved[i]) {
            profile = &*resolved[i];
        } else if (cart.lines[i].productSnapshot->taxProfile) {
            profile = &*cart.lines[i].productSnapshot->taxProfile;
        }
        const std::int64_t taxable = std::max<std::int64_t>(nets[i] - shares[i], 0);
        const TaxResult taxed = applyTax(*this, taxable, profile);
        // Percentage fees are based on the discounted nets before exclusive tax is added;
        // inclusive tax is still inside them.
        feeBase += taxable;
        linesAmount += taxed.amount;
        totals.taxTotalMinor += taxed.tax;
    }

    std::int64_t feesAmount = 0;
    const PosTaxProfile* feeProfile = options.feeTaxProfile ? &*options.feeTaxProfile : nullptr;
    for (const CartFee& fee : cart.fees) {
        const std::int64_t amount = isPercentage(fee.calculationMethod)
                                        ? roundProduct(fee.percent / 100.0 * static_cast<double>(feeBase))
                                        : fee.amountMinor;
        if (amount <= 0) {
            continue;
        }
        if (fee.isTaxable) {
            const TaxResult taxed = applyTax(*this, amount, feeProfile);
            feesAmount += taxed.amount;
            totals.taxTotalMinor += taxed.tax;
        } else {
            feesAmount += amount;
        }
        // The fee total leaves out exclusive fee tax, which is in the tax total; the grand total
        // takes it in through `feesAmount`.
        totals.feeTotalMinor += amount;
    }

    totals.grandTotalMinor = linesAmount + feesAmount;
    // Must come before the due amount, which is worked out from the paid total copied here.
    if (cart.totals) {
        totals.paidTotalMinor = cart.totals->paidTotalMinor;
        totals.changeTotalMinor = cart.totals->changeTotalMinor;
        totals.customerBalanceAppliedMinor = cart.totals->customerBalanceAppliedMinor;
        totals.debtAmountMinor = cart.totals->debtAmountMinor;
    }
    totals.dueTotalMinor = std::max<std::int64_t>(totals.grandTotalMinor - totals.paidTotalMinor, 0);
    // Three decimals as the receipt shows them (0.1 + 0.2 is 0.3, not 0.30000000000000004).
    totals.totalQuantity = QString::number(quantity, 'f', 3).toDouble();
    totals.lineCount = static_cast<int>(count);
    return totals;
}

// Example at step 1: a price of 500 with factor 12 is 6000, a variant adds 200 and a modifier of
// 50 taken twice adds 100, giving 6300. The floor at zero comes last, so a negative adjustment can
// still be offset by a later positive one.
std::int64_t CartPricingService::lineUnitPriceMinor(const PosProduct& product,
                                                    const PosBranchAvailability* branch,
                                                    std::span<const CartModifierSelection> modifiers,
                                                    const PosUnit* unit, const PosVariant* variant) const {
    const std::int64_t price =
        branch && branch->priceOverrideMinor ? *branch->priceOverrideMinor : product.priceMinor;
    // A unit without a usable factor sells at the base price, not for nothing.
    const double factor = unit ? unit->effectiveConversionFactor() : 1.0;
    std::int64_t total = roundProduct(static_cast<double>(price) * factor);
    total += variant ? variant->priceAdjustmentMinor : 0;
    for (const CartModifierSelection& selection : modifiers) {
        total += roundProduct(static_cast<double>(selection.priceAdjustmentMinor) * selection.quantity);
    }
    return std::max<std::int64_t>(total, 0);
}

std::optional<double> CartPricingService::maxAvailableQuantity(const PosCart& cart, const PosProduct& product,
                                                               const StockScope& scope) const {
    const std::optional<std::string> key = inventoryKey(product, scope.branch, scope.variant);
    if (!key) {
        return std::nullopt;
    }
    const double onHand = trackedStockOnHand(product, scope.branch, scope.variant);
    double reserved = 0;
    for (const CartLine& line : cart.lines) {
        // Leaving out the line being changed keeps its present quantity from counting against its
        // own new one.
        if (scope.excludeLineId && line.id == *scope.excludeLineId) {
            continue;
        }
        if (inventoryKey(line.productSnapshot, nullptr, lineVariant(line)) != key) {
            continue;
        }
        // Converted to base units, since lines of one product may be sold in different units. With
        // 10 on hand and one pack of 6 in the cart, 4 remain: 4 single pieces, or 0 whole packs.
        reserved += line.quantity * unitFactor(line.productSnapshot, lineUnit(line));
    }
    const double remaining = std::max(onHand - reserved, 0.0);
    return floorToScale(remaining / unitFactor(product, scope.unit), quantityScale(product, scope.unit));
}

double CartPricingService::clampQuantityToAvailable(const PosCart& cart, const PosProduct& product,
                                                    double requested, const StockScope& scope,
                                                    double preserveAtLeast) const {
    const std::optional<double> available = maxAvailableQuantity(cart, product, scope);
    if (!available) {
        return requested;
    }
    // With 3 available, 5 to preserve and 8 requested, the result is 5; a request of 2 stays 2, so
    // lowering a quantity still works.
    const double upper = std::max(preserveAtLeast, *available);
    return std::clamp(requested, 0.0, std::max(upper, 0.0));
}

}  // namespace nelvo
