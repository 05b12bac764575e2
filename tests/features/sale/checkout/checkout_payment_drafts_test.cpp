/*
 * Checks the payment rows of the checkout without a sheet or service: how a row's text becomes a
 * payment, which methods a row may offer, and how amounts follow the total. CheckoutPaymentDrafts
 * starts with one cash row for the whole total. Once there are several rows, rebalanceFirst()
 * gives the first one whatever the others leave. The last test covers checkoutValidationError(),
 * which judges settled totals and payments and gives at most one problem.
 */
#include "features/sale/presentation/checkout/checkout_payment_drafts.h"

#include "core/format/typed_number.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

TEST(PaymentDraft, BecomesAPaymentOnlyWithAnAmountAndCashNeverTendersLess) {
    struct Case {
        PaymentDraft draft;
        std::optional<CartPayment> expected;
    };
    // Cash received below the amount, or unreadable, is lifted to the amount: 80 with 50 received
    // gives 8000 and 8000. A card ignores the received field altogether. An amount of 0.001 is
    // less than one minor unit, so it makes no payment, just like a negative or unreadable one.
    const Case cases[] = {
        {{.method = "cash", .amount = "80", .tendered = "100"}, CartPayment{"cash", 8000, 10000, {}}},
        {{.method = "cash", .amount = "80", .tendered = "50"}, CartPayment{"cash", 8000, 8000, {}}},
        {{.method = "cash", .amount = "80", .tendered = "abc"}, CartPayment{"cash", 8000, 8000, {}}},
        {{.method = "card", .amount = "12.5", .tendered = "99"}, CartPayment{"card", 1250, std::nullopt, {}}},
        // Drafts hold the plain form the fields write; a comma never reaches them as a number.
        {{.method = "card", .amount = "12,5"}, std::nullopt},
        {{.method = "card", .amount = "0.001"}, std::nullopt},
        {{.method = "cash", .amount = "abc"}, std::nullopt},
        {{.method = "cash", .amount = "-5"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draft.method + " " + c.draft.amount + " / " + c.draft.tendered);
        EXPECT_EQ(c.draft.toPayment(), c.expected);
    }
}

TEST(PaymentMethods, OfferCreditAndPrepaidOnlyWhenAllowedAndEachMethodOnce) {
    EXPECT_EQ(offeredPaymentMethods({}),
              (std::vector<std::string>{"cash", "bank_transfer", "mobile_money", "card", "internal_wallet"}));
    // Without a customer, the two permissions together add just one method to the basic five. Once
    // there is a customer, prepaid_balance closes the list.
    EXPECT_EQ(offeredPaymentMethods({.canUseCredit = true, .canUsePrepaidBalance = true}).size(), 6u);
    EXPECT_EQ(offeredPaymentMethods({.canUseCredit = true, .canUsePrepaidBalance = true, .hasCustomer = true})
                  .back(),
              "prepaid_balance");

    // The checkout opens with cash, so four adds use up the other four methods in the order they
    // are offered, ending with internal_wallet. A fifth add has no free method left and is
    // refused.
    CheckoutPaymentDrafts payments = CheckoutPaymentDrafts::forPayingCheckout(1000);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(payments.add({}));
    }
    EXPECT_EQ(payments.drafts().back().method, "internal_wallet");
    EXPECT_FALSE(payments.add({})) << "all five methods in use";
    // A row may keep its own method but not take one that another row holds, so here row 1 is left
    // with its own.
    EXPECT_EQ(methodsOfferedForRow({}, payments.drafts(), 1), (std::vector<std::string>{"bank_transfer"}));
}

TEST(CheckoutPaymentDrafts, TheOnlyRowCannotBeRemoved) {
    CheckoutPaymentDrafts payments = CheckoutPaymentDrafts::forPayingCheckout(1000);
    EXPECT_FALSE(payments.canRemove());
    EXPECT_FALSE(payments.remove(0));
    EXPECT_EQ(payments.drafts().size(), 1u);
    ASSERT_TRUE(payments.add({}));
    // With two rows even the first may go. The bank_transfer row moves up to the front and, now
    // alone, is protected in turn.
    EXPECT_TRUE(payments.remove(0));
    EXPECT_EQ(payments.drafts().front().method, "bank_transfer");
    EXPECT_FALSE(payments.remove(0));
}

TEST(CheckoutPaymentDrafts, TheFirstOfSeveralTakesTheRestAndItsCashFollows) {
    CheckoutPaymentDrafts payments = CheckoutPaymentDrafts::forPayingCheckout(8000);
    ASSERT_TRUE(payments.add({}));
    payments.setAmount(1, "30.00");
    // 80.00 less the 30.00 of the second row leaves 50.00 for the first. Its cash received was
    // still the prefilled 80.00, equal to the old amount, so it moves along.
    payments.rebalanceFirst(8000);
    EXPECT_EQ(payments.drafts()[0].amount, "50.00");
    EXPECT_EQ(payments.drafts()[0].tendered, "50.00") << "it equalled the old amount";

    // Cash received now differs from the amount, which marks it as typed by hand. The first row
    // becomes 80.00 - 10.00 = 70.00 while the text stays at 60.00; only the resulting payment is
    // lifted to 7000.
    payments.setTendered(0, "60.00");
    payments.setAmount(1, "10.00");
    payments.rebalanceFirst(8000);
    EXPECT_EQ(payments.drafts()[0].amount, "70.00");
    EXPECT_EQ(payments.drafts()[0].tendered, "60.00") << "what the cashier typed stays";
    EXPECT_EQ(payments.drafts()[0].toPayment()->tenderedAmountMinor, 7000) << "it never tenders less";

    // The other row alone exceeds the total, and 80.00 - 200.00 is held at zero instead of going
    // negative.
    payments.setAmount(1, "200");
    payments.rebalanceFirst(8000);
    EXPECT_EQ(payments.drafts()[0].amount, "0.00");

    // Without the focus this step would refill the first row with 70.00 and overwrite what is
    // being typed.
    payments.setFocus(0, true, false);
    payments.setAmount(1, "10");
    payments.rebalanceFirst(8000);
    EXPECT_EQ(payments.drafts()[0].amount, "0.00") << "not refilled while typed in";
}

TEST(CheckoutPaymentDrafts, ASingleRowIsNeverRebalancedAndOnlyAnUntouchedCashRowSyncs) {
    CheckoutPaymentDrafts payments = CheckoutPaymentDrafts::forPayingCheckout(10000);
    // A lone row may differ from the total, so a new total of 50.00 leaves its 100.00 alone.
    payments.rebalanceFirst(5000);
    EXPECT_EQ(payments.drafts()[0].amount, "100.00");
    // The result tells whether the row changed: the first call moves 100.00 to 98.50, the second
    // finds nothing to do. After the switch to card, a total of 50.00 no longer reaches the row.
    EXPECT_TRUE(payments.syncUntouchedSingleCash(9850));
    EXPECT_FALSE(payments.syncUntouchedSingleCash(9850));
    payments.setMethod(0, "card");
    EXPECT_FALSE(payments.syncUntouchedSingleCash(5000));
    EXPECT_EQ(payments.drafts()[0].amount, "98.50");
}

TEST(CheckoutPaymentDrafts, LoweringTheCashAmountTakesThePrefilledCashReceivedAlong) {
    CheckoutPaymentDrafts payments = CheckoutPaymentDrafts::forPayingCheckout(6450);
    // If the received cash stayed at the prefilled 64.50, a payment of 50.00 would seem to owe
    // 14.50 in change.
    payments.setAmount(0, "50.00");
    EXPECT_EQ(payments.drafts()[0].tendered, "50.00");
    const std::optional<CartPayment> short_ = payments.drafts()[0].toPayment();
    ASSERT_TRUE(short_.has_value());
    EXPECT_EQ(short_->tenderedAmountMinor, 5000) << "no change on a payment below the total";

    payments.setTendered(0, "100.00");
    payments.setAmount(0, "64.50");
    EXPECT_EQ(payments.drafts()[0].tendered, "100.00") << "cash the cashier typed stays";
}

// The sheet hands each keystroke to the drafts as the language reads it, rebalances the first row
// after every one and writes back into the field any amount the drafts changed, so the next key
// lands after it. A half-typed cash received must survive each step.
TEST(CheckoutPaymentDrafts, ACashReceivedTypedKeyByKeyWithADecimalCommaIsKeptAsTyped) {
    const NumberSeparators portuguese{.group = QStringLiteral("."), .decimal = QStringLiteral(",")};
    // In this language the dot is the group sign and the comma the decimal sign, so the first two
    // texts take different paths through the reader; the third has no separator.
    for (const char* typed : {"20,00", "20.00", "25"}) {
        SCOPED_TRACE(typed);
        CheckoutPaymentDrafts payments = CheckoutPaymentDrafts::forPayingCheckout(3798);
        ASSERT_TRUE(payments.add({}));
        payments.setMethod(1, "card");
        payments.setAmount(1, "20.00");
        payments.rebalanceFirst(3798);
        // The first row covers 37.98 - 20.00 = 17.98. Early keys such as "2" are below that, which
        // is where a correction made too soon would spoil the typing.
        ASSERT_EQ(payments.drafts()[0].amount, "17.98");
        const QString keys = QString::fromLatin1(typed);
        QString field;
        for (const QChar key : keys) {
            field += key;
            // A text that is not a number goes to the drafts as it stands.
            const std::string plain = readTypedNumber(field, portuguese).value_or(field).toStdString();
            payments.setTendered(0, plain);
            payments.rebalanceFirst(3798);
            // Copies what the sheet does: a text changed by the drafts replaces the field, so a
            // wrong correction would also garble the keys that follow and show up in the final
            // amount.
            if (payments.drafts()[0].tendered != plain) {
                field = typedNumberText(QString::fromStdString(payments.drafts()[0].tendered), portuguese);
            }
        }
        const std::optional<CartPayment> cash = payments.drafts()[0].toPayment();
        ASSERT_TRUE(cash.has_value());
        EXPECT_EQ(cash->amountMinor, 1798);
        // The expected cash is the whole text read in one go by the same reader, so typing key by
        // key must end at the same figure as reading it all at once.
        EXPECT_EQ(cash->tenderedAmountMinor, readTypedMoney(keys, portuguese)->amountMinor())
            << payments.drafts()[0].tendered;
    }
}

// The arguments run grand total, due, prepaid applied, credit used. The cases below pass them by
// position, all in minor units.
CartTotals totals(std::int64_t grand, std::int64_t due, std::int64_t prepaid = 0, std::int64_t credit = 0) {
    CartTotals t;
    t.grandTotalMinor = grand;
    t.dueTotalMinor = due;
    t.customerBalanceAppliedMinor = prepaid;
    t.debtAmountMinor = credit;
    return t;
}

TEST(CheckoutValidation, ReportsTheFirstProblemInOrder) {
    // This customer has room for 50000 - 45000 = 5000 more credit, so 6000 is too much, and a
    // balance of 1000 cannot cover a prepaid payment of 1500.
    const PosCustomer customer{
        .id = "c-1", .creditLimitMinor = 50000, .prepaidBalanceMinor = 1000, .debtBalanceMinor = 45000};
    // A credit limit of 0 means no limit, so 900000 of debt still lets another 6000 through.
    const PosCustomer unlimited{.id = "c-2", .creditLimitMinor = 0, .debtBalanceMinor = 900000};
    const std::vector<CartPayment> cash{{"cash", 8000, 8000, {}}};
    const std::vector<CartPayment> credit{{"credit", 6000, {}, {}}};
    const std::vector<CartPayment> prepaid{{"prepaid_balance", 1500, {}, {}}};
    using E = CheckoutValidationError;
    struct Case {
        const char* name;
        CartTotals totals;
        std::vector<CartPayment> settled;
        std::optional<PosCustomer> customer;
        bool paying;
        // Holds back the mustSettle error while the server's totals are still awaited.
        bool suppress;
        std::optional<E> expected;
    };
    // With no payment and 8000 due, the result is noPayment and not the more general mustSettle.
    // In "must settle", 9000 less 8000 in cash leaves 1000 due; the same figures pass when
    // suppress is set.
    const Case cases[] = {
        {"non-paying", totals(8000, 8000), {}, std::nullopt, false, false, std::nullopt},
        {"nothing to pay", totals(0, 0), {}, std::nullopt, true, false, std::nullopt},
        {"no payment", totals(8000, 8000), {}, std::nullopt, true, false, E::noPayment},
        {"credit without customer", totals(6000, 0, 0, 6000), credit, std::nullopt, true, false,
         E::needsCustomer},
        {"prepaid too low", totals(1500, 0, 1500), prepaid, customer, true, false, E::insufficientPrepaid},
        {"credit limit", totals(6000, 0, 0, 6000), credit, customer, true, false, E::creditExceeded},
        {"no credit limit", totals(6000, 0, 0, 6000), credit, unlimited, true, false, std::nullopt},
        {"must settle", totals(9000, 1000), cash, std::nullopt, true, false, E::mustSettle},
        {"settle waits for server", totals(9000, 1000), cash, std::nullopt, true, true, std::nullopt},
        {"settled", totals(8000, 0), cash, std::nullopt, true, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(checkoutValidationError(c.totals, c.settled, c.customer, c.paying, c.suppress), c.expected);
    }
}

}  // namespace
}  // namespace nelvo
