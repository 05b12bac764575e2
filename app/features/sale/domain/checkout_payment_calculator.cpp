/*
 * Turns the payments entered for a cart into the amounts that count and the payment figures of its
 * totals. settle prices the cart first, settleAgainstTotals starts from known totals, and both go
 * through normalizePayments, so the sums run over payments already cut to the grand total.
 */
#include "features/sale/domain/checkout_payment_calculator.h"

#include <algorithm>

namespace nelvo {

CheckoutPaymentResolution CheckoutPaymentCalculator::settle(const PosCart& cart,
                                                            std::span<const CartPayment> payments,
                                                            bool allowDebt,
                                                            std::optional<PosTaxProfile> feeTaxProfile,
                                                            TaxProfileResolver resolveTaxProfile) const {
    CartPricingOptions options;
    options.resolveTaxProfile = std::move(resolveTaxProfile);
    options.feeTaxProfile = std::move(feeTaxProfile);
    return settleAgainstTotals(pricing_.calculate(cart, options), allowDebt, payments);
}

std::vector<CartPayment> CheckoutPaymentCalculator::normalizePayments(std::span<const CartPayment> payments,
                                                                      std::int64_t amountToCover) {
    std::vector<CartPayment> applied;
    std::int64_t left = amountToCover;
    for (const CartPayment& payment : payments) {
        if (left <= 0) {
            break;
        }
        if (payment.amountMinor <= 0) {
            continue;
        }
        CartPayment normalized;
        normalized.method = payment.method;
        normalized.reference = payment.reference;
        // The payment that reaches the total is cut: with 1000 to cover, 700 by card and 500 in
        // cash become 700 and 300.
        normalized.amountMinor = std::min(payment.amountMinor, left);
        if (payment.method == "cash") {
            // The fallback is the uncut amount, so those 500 in cash stay tendered as 500 and give
            // 200 change. The max lifts a tendered amount that is below the applied one.
            normalized.tenderedAmountMinor =
                std::max(payment.tenderedAmountMinor.value_or(payment.amountMinor), normalized.amountMinor);
        }
        left -= normalized.amountMinor;
        applied.push_back(std::move(normalized));
    }
    return applied;
}

CheckoutPaymentResolution CheckoutPaymentCalculator::settleAgainstTotals(
    const CartTotals& totals, bool allowDebt, std::span<const CartPayment> payments) const {
    CheckoutPaymentResolution resolution;
    resolution.payments = normalizePayments(payments, totals.grandTotalMinor);
    std::int64_t paid = 0;
    std::int64_t change = 0;
    std::int64_t balanceApplied = 0;
    std::int64_t credit = 0;
    for (const CartPayment& payment : resolution.payments) {
        paid += payment.amountMinor;
        // A payment without a tendered amount counts as exact and adds no change.
        change += std::max<std::int64_t>(
            payment.tenderedAmountMinor.value_or(payment.amountMinor) - payment.amountMinor, 0);
        if (payment.method == "prepaid_balance") {
            balanceApplied += payment.amountMinor;
        } else if (payment.method == "credit") {
            // Credit is also part of paid, so it lowers what is due.
            credit += payment.amountMinor;
        }
    }
    std::int64_t due = std::max<std::int64_t>(totals.grandTotalMinor - paid, 0);
    std::int64_t debt = credit;
    // With a total of 1000, 300 in cash and 200 on credit, debt becomes 700 and due 0; without
    // allowDebt they stay 200 and 500.
    if (allowDebt && due > 0) {
        debt += due;
        due = 0;
    }
    CartTotals& settled = resolution.totals;
    // Copied first, so the payment figures below replace those the incoming totals carried.
    settled = totals;
    settled.paidTotalMinor = paid;
    settled.changeTotalMinor = change;
    settled.dueTotalMinor = due;
    settled.customerBalanceAppliedMinor = balanceApplied;
    settled.debtAmountMinor = debt;
    return resolution;
}

}  // namespace nelvo
