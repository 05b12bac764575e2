/*
 * Feeds thousands of generated carts and payment lists through the pricing and settlement code and
 * checks rules that must hold for every one, rather than fixed answers. One generator with a
 * single random engine supplies both tests, so the order of the draws decides what each round
 * sees. The first test prices a cart and checks that the figures add up to the grand total. The
 * second starts from a bare grand total, settles random payments against it and checks that paid,
 * due and debt account for all of it. An ASSERT ends its test at the first bad round, and the
 * trace then names that round and its totals.
 */
#include "features/sale/domain/cart_pricing_service.h"
#include "features/sale/domain/checkout_payment_calculator.h"

#include "cart_fixtures.h"

#include <gtest/gtest.h>

#include <QString>

#include <random>

namespace nelvo {
namespace {

// Random carts (fixed seed, so a failure replays): lines with and without discounts and taxes, order
// discounts, fixed and percentage fees, taxable or not, in one tax mode per cart, at steps 1 and 100.
class RandomCarts {
public:
    explicit RandomCarts(std::uint64_t seed) : rng_(seed) {}

    // Both ends are included, so low must not be above high. Each call moves the shared engine on,
    // which means that a draw added or removed anywhere changes all the values after it.
    int integer(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    // The draw is from 1 to 100, so 0 percent never happens and 100 percent always does.
    bool chance(int percent) { return integer(1, 100) <= percent; }

    // One call in five gives no profile at all, which is a different case from a profile with a
    // rate of 0; both must come out untaxed.
    std::optional<PosTaxProfile> profile(bool inclusive) {
        static constexpr double kRates[] = {0, 5, 10, 16.5, 25};
        if (chance(20)) {
            return std::nullopt;
        }
        // The index range has to match the five entries of kRates.
        return test::taxProfile(kRates[integer(0, 4)], inclusive);
    }

    // None, fixed and percentage are equally likely. The scale only sets the size of a fixed
    // discount.
    std::optional<CartDiscount> discount(std::int64_t scale) {
        const int kind = integer(0, 2);
        if (kind == 0) {
            return std::nullopt;
        }
        // The upper bound is half as much again as the scale, so some discounts are larger than
        // what they apply to: a scale of 1000 allows up to 1501. The + 1 still lets a scale of 0
        // give a discount of 1, and the cap is applied in 64 bits before the cast to int.
        if (kind == 1) {
            return test::fixedDiscount(
                integer(0, static_cast<int>(std::min<std::int64_t>(scale * 3 / 2 + 1, 2000000))));
        }
        // Tenths of a percent from 0 to 120.0, so rates above 100 % are tried too.
        return test::percentDiscount(integer(0, 1200) / 10.0);
    }

    // The cart gets no earlier totals, so its due amount has to equal its grand total.
    PosCart cart(bool inclusive) {
        PosCart cart;
        cart.id = "c";
        // Zero lines is a wanted case: fees and an order discount then meet an empty cart.
        const int lines = integer(0, 8);
        for (int i = 0; i < lines; ++i) {
            const std::int64_t price = integer(0, 100000);
            // From 0.001 to 50, in thousandths, the same three decimals that the total quantity is
            // compared at.
            const double quantity = integer(1, 50000) / 1000.0;
            cart.lines.push_back(test::cartLine(price, quantity, profile(inclusive), discount(price),
                                                "l" + std::to_string(i)));
        }
        // The scale here is fixed and does not follow the lines, so a small cart often gets an
        // order discount above its whole value.
        cart.orderDiscount = discount(200000);
        const int fees = integer(0, 3);
        for (int i = 0; i < fees; ++i) {
            // Fixed fees start at -100 to include amounts that must not lower the total.
            cart.fees.push_back(chance(50) ? test::fixedFee(integer(-100, 5000), chance(50))
                                           : test::percentFee(integer(0, 300) / 10.0, chance(50)));
        }
        return cart;
    }

    // Makes raw entries as a cashier might key them: zero and negative amounts, the same method
    // twice, and sums far above the total.
    std::vector<CartPayment> payments(std::int64_t grand) {
        static const char* kMethods[] = {"cash", "card", "prepaid_balance", "credit", "mobile_money"};
        std::vector<CartPayment> entered;
        const int count = integer(0, 4);
        for (int i = 0; i < count; ++i) {
            CartPayment p;
            p.method = kMethods[integer(0, 4)];
            p.amountMinor = integer(-100, static_cast<int>(std::min<std::int64_t>(grand, 1000000)) + 500);
            if (chance(30)) {
                // Set for any method and as much as 50 below the amount, although the settled
                // payments may carry a tendered amount for cash only.
                p.tenderedAmountMinor = p.amountMinor + integer(-50, 2000);
            }
            entered.push_back(p);
        }
        return entered;
    }

private:
    // The one state behind all draws.
    std::mt19937_64 rng_;
};

TEST(CartPricingProperty, GrandTotalIsTheSumOfItsParts) {
    RandomCarts random(20250301);
    for (int round = 0; round < 3000; ++round) {
        // Drawn once per round and used for the lines and the fee profile alike, because the sum
        // checked below has one form for inclusive and another for exclusive taxes.
        const bool inclusive = random.chance(50);
        const std::int64_t step = random.chance(30) ? 100 : 1;
        const PosCart cart = random.cart(inclusive);
        CartPricingOptions options;
        options.feeTaxProfile = random.profile(inclusive);
        const CartTotals t = CartPricingService(step).calculate(cart, options);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + t.toString());

        for (const std::int64_t figure :
             {t.subtotalMinor, t.lineDiscountTotalMinor, t.orderDiscountTotalMinor, t.taxTotalMinor,
              t.feeTotalMinor, t.grandTotalMinor, t.dueTotalMinor}) {
            ASSERT_GE(figure, 0);
        }
        // Discounts are cut to what they apply to: line discounts to the subtotal, then the order
        // discount to what the line discounts leave.
        ASSERT_LE(t.lineDiscountTotalMinor, t.subtotalMinor);
        ASSERT_LE(t.orderDiscountTotalMinor, t.subtotalMinor - t.lineDiscountTotalMinor);
        // With 900 left after discounts, a fee of 50 and a tax of 90, the grand total is 1040 when
        // taxes are exclusive and 950 when they are inclusive.
        const std::int64_t afterDiscounts =
            t.subtotalMinor - t.lineDiscountTotalMinor - t.orderDiscountTotalMinor;
        // Inclusive taxes are inside the amounts; exclusive ones come on top.
        ASSERT_EQ(t.grandTotalMinor, afterDiscounts + t.feeTotalMinor + (inclusive ? 0 : t.taxTotalMinor));
        ASSERT_EQ(t.dueTotalMinor, t.grandTotalMinor);
        ASSERT_EQ(t.lineCount, static_cast<int>(cart.lines.size()));
        // Added up in line order and rounded to three decimals through text, since the comparison
        // is exact and a plain sum of doubles can be off in its last digits.
        double quantity = 0;
        for (const CartLine& line : cart.lines) {
            quantity += line.quantity;
        }
        ASSERT_EQ(t.totalQuantity, QString::number(quantity, 'f', 3).toDouble());
    }
}

TEST(CartPricingProperty, SettlementAccountsForTheWholeTotal) {
    RandomCarts random(77);
    const CheckoutPaymentCalculator calculator;
    for (int round = 0; round < 3000; ++round) {
        CartTotals totals;
        // Only the grand total is set. One round in ten has nothing to pay, where every entered
        // payment is too much.
        totals.grandTotalMinor = random.chance(10) ? 0 : random.integer(1, 1000000);
        const bool allowDebt = random.chance(50);
        const std::vector<CartPayment> entered = random.payments(totals.grandTotalMinor);
        const CheckoutPaymentResolution r = calculator.settleAgainstTotals(totals, allowDebt, entered);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + r.totals.toString());
        std::int64_t applied = 0;
        std::int64_t credit = 0;
        // Entries that settle nothing must be gone from the result, and a tendered amount must be
        // there for cash and for no other method.
        for (const CartPayment& p : r.payments) {
            ASSERT_GT(p.amountMinor, 0);
            ASSERT_EQ(p.tenderedAmountMinor.has_value(), p.method == "cash");
            applied += p.amountMinor;
            // Credit counts as a payment and as debt at once, so it is summed apart to be taken
            // out of the debt once below.
            credit += p.method == "credit" ? p.amountMinor : 0;
        }
        const CartTotals& s = r.totals;
        ASSERT_EQ(applied, s.paidTotalMinor);
        ASSERT_LE(s.paidTotalMinor, s.grandTotalMinor);
        ASSERT_GE(s.changeTotalMinor, 0);
        ASSERT_GE(s.dueTotalMinor, 0);
        // Take a total of 1000 with 600 in cash and 100 on credit. With debt allowed, paid is 700,
        // due 0 and debt 400, so 700 + 0 + (400 - 100) gives 1000. Without it, due is 300 and debt
        // 100, so 700 + 300 + 0 gives 1000 again.
        ASSERT_EQ(s.paidTotalMinor + s.dueTotalMinor + (s.debtAmountMinor - credit), s.grandTotalMinor);
        // Where debt is allowed the unpaid rest moves into it and nothing stays due; otherwise the
        // debt is just what was put on credit.
        if (allowDebt) {
            ASSERT_EQ(s.dueTotalMinor, 0);
        } else {
            ASSERT_EQ(s.debtAmountMinor, credit);
        }
    }
}

}  // namespace
}  // namespace nelvo
