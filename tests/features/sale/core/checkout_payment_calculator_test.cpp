#include "features/sale/domain/checkout_payment_calculator.h"

#include "cart_fixtures.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

CartPayment pay(std::string method, std::int64_t amount, std::optional<std::int64_t> tendered = {},
                std::optional<std::string> reference = {}) {
    return CartPayment{.method = std::move(method),
                       .amountMinor = amount,
                       .tenderedAmountMinor = tendered,
                       .reference = reference};
}

CartTotals grandTotal(std::int64_t grand) {
    return CartTotals{.subtotalMinor = grand, .grandTotalMinor = grand, .totalQuantity = 2.5, .lineCount = 2};
}

TEST(CheckoutPaymentCalculator, SettlementTable) {
    struct Case {
        const char* name;
        std::int64_t grand;
        std::vector<CartPayment> entered;
        bool allowDebt;
        std::vector<CartPayment> applied;
        std::int64_t paid, change, due, balanceApplied, debt;
    };
    const Case cases[] = {
        {"cash over the total gives change",
         3000,
         {pay("cash", 5000)},
         false,
         {pay("cash", 3000, 5000)},
         3000,
         2000,
         0,
         0,
         0},
        {"tendered cash above its amount",
         3000,
         {pay("cash", 2000, 2500)},
         false,
         {pay("cash", 2000, 2500)},
         2000,
         500,
         1000,
         0,
         0},
        {"a card over what is left is cut to it and carries no tendered amount",
         3000,
         {pay("cash", 1000, 1000), pay("card", 5000, 6000, "auth-1")},
         false,
         {pay("cash", 1000, 1000), pay("card", 2000, std::nullopt, "auth-1")},
         3000,
         0,
         0,
         0,
         0},
        {"payments after the total is covered are dropped",
         3000,
         {pay("card", 3000), pay("cash", 500)},
         false,
         {pay("card", 3000)},
         3000,
         0,
         0,
         0,
         0},
        {"zero and negative payments are dropped wherever they stand",
         3000,
         {pay("cash", 0), pay("card", -100), pay("mobile_money", 1000), pay("cash", 0, 200)},
         false,
         {pay("mobile_money", 1000)},
         1000,
         0,
         2000,
         0,
         0},
        {"a grand total of 0 keeps no payment", 0, {pay("cash", 500, 1000)}, true, {}, 0, 0, 0, 0, 0},
        {"prepaid balance and credit, debt not allowed",
         3000,
         {pay("prepaid_balance", 1000), pay("credit", 500)},
         false,
         {pay("prepaid_balance", 1000), pay("credit", 500)},
         1500,
         0,
         1500,
         1000,
         500},
        {"prepaid balance and credit, debt allowed",
         3000,
         {pay("prepaid_balance", 1000), pay("credit", 500)},
         true,
         {pay("prepaid_balance", 1000), pay("credit", 500)},
         1500,
         0,
         0,
         1000,
         2000},
        {"no payments with debt allowed: the whole total is debt", 3000, {}, true, {}, 0, 0, 0, 0, 3000},
        {"no payments without debt", 3000, {}, false, {}, 0, 0, 3000, 0, 0},
        {"cash tendered below its amount counts the amount",
         3000,
         {pay("cash", 1000, 400)},
         false,
         {pay("cash", 1000, 1000)},
         1000,
         0,
         2000,
         0,
         0},
    };
    const CheckoutPaymentCalculator calculator;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CartTotals given = grandTotal(c.grand);
        given.paidTotalMinor = 77;  // replaced by the settlement
        given.changeTotalMinor = 77;
        const CheckoutPaymentResolution r = calculator.settleAgainstTotals(given, c.allowDebt, c.entered);
        EXPECT_EQ(r.payments, c.applied);
        EXPECT_EQ(r.totals.paidTotalMinor, c.paid);
        EXPECT_EQ(r.totals.changeTotalMinor, c.change);
        EXPECT_EQ(r.totals.dueTotalMinor, c.due);
        EXPECT_EQ(r.totals.customerBalanceAppliedMinor, c.balanceApplied);
        EXPECT_EQ(r.totals.debtAmountMinor, c.debt);
        EXPECT_EQ(r.totals.grandTotalMinor, c.grand);
        EXPECT_EQ(r.totals.subtotalMinor, c.grand);
        EXPECT_EQ(r.totals.totalQuantity, 2.5);
        EXPECT_EQ(r.totals.lineCount, 2);
    }
}

TEST(CheckoutPaymentCalculator, SettlePricesTheCartFirst) {
    PosCart cart;
    cart.id = "c";
    cart.lines = {test::cartLine(1000, 1, std::nullopt, std::nullopt, "a"),
                  test::cartLine(1000, 1, std::nullopt, std::nullopt, "b")};
    cart.lines[1].productSnapshot.edit().id = "taxed";
    cart.fees = {test::fixedFee(100, true)};
    const TaxProfileResolver resolver = [](const PosProduct& product) -> std::optional<PosTaxProfile> {
        return product.id == "taxed" ? std::optional(test::taxProfile(10, false)) : std::nullopt;
    };
    const CheckoutPaymentCalculator calculator(CartPricingService::forCurrency("USD"));
    const CheckoutPaymentResolution r =
        calculator.settle(cart, std::vector{pay("cash", 5000)}, false, test::taxProfile(20, false), resolver);
    EXPECT_EQ(r.totals.taxTotalMinor, 100 + 20);
    EXPECT_EQ(r.totals.grandTotalMinor, 2220);
    EXPECT_EQ(r.totals.paidTotalMinor, 2220);
    EXPECT_EQ(r.totals.changeTotalMinor, 2780);
    EXPECT_EQ(r.payments, std::vector{pay("cash", 2220, 5000)});
}

}  // namespace
}  // namespace nelvo
