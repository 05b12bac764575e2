/*
 * Picks the tax profiles for the cart and leaves the arithmetic to the pricing service.
 */
#include "features/sale/domain/local_cart_totals.h"

#include "features/products/products.h"

namespace nelvo {

CartTotals localCartTotals(const CartPricingService& pricing, const PosCart& cart,
                           std::span<const PosTaxProfile> profiles, std::optional<std::string_view> storeId) {
    CartPricingOptions options;
    options.feeTaxProfile = resolveDefaultTaxProfile(profiles, storeId);
    // The capture copies the span, not the profiles, so they must stay alive while calculate uses
    // the resolver.
    options.resolveTaxProfile = [profiles](const PosProduct& product) {
        return resolveEffectiveTaxProfile(product, profiles);
    };
    return pricing.calculate(cart, options);
}

}  // namespace nelvo
