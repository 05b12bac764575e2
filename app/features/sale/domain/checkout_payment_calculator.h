#pragma once

#include "features/sale/domain/cart_payment.h"
#include "features/sale/domain/cart_pricing_service.h"
#include "features/sale/domain/cart_totals.h"
#include "features/sale/domain/checkout_payment_resolution.h"
#include "features/sale/domain/pos_cart.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace nelvo {

// Settles the payments a cashier enters against a cart's grand total: keeps them in order up to the
// total and works out what was paid, the change for cash, what came from the customer's prepaid
// balance, what is still due and what becomes customer debt. Whether an uncovered rest may become
// debt is the caller's decision (a cart with a customer, a user allowed to give credit).
class CheckoutPaymentCalculator {
public:
    explicit CheckoutPaymentCalculator(CartPricingService pricing = CartPricingService())
        : pricing_(pricing) {}

    // Prices the cart (fee tax profile and tax-profile resolver as for calculate) and settles.
    CheckoutPaymentResolution settle(const PosCart& cart, std::span<const CartPayment> payments,
                                     bool allowDebt,
                                     std::optional<PosTaxProfile> feeTaxProfile = std::nullopt,
                                     TaxProfileResolver resolveTaxProfile = {}) const;

    CheckoutPaymentResolution settleAgainstTotals(const CartTotals& totals, bool allowDebt,
                                                  std::span<const CartPayment> payments) const;

    // The payments in order, each cut to what is still to cover; those of 0 or less, and all that
    // come once the amount is covered, are dropped. Cash keeps what was tendered (at least what it
    // pays); other methods carry no tendered amount.
    static std::vector<CartPayment> normalizePayments(std::span<const CartPayment> payments,
                                                      std::int64_t amountToCover);

    const CartPricingService& pricing() const { return pricing_; }

private:
    CartPricingService pricing_;
};

}  // namespace nelvo
