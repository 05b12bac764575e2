/*
 * Checks how the text that a cashier types for fees, discount and note turns into cart values and
 * back. Rows and discounts that amount to nothing must vanish instead of reaching the cart as
 * zeros. Money typed as text becomes minor units, so "1.5" is 150.
 */
#include "features/sale/presentation/checkout/checkout_order_entries.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The draft has to carry the calculation method through the edit. Without it, "12.5" would be read
// as a fixed amount of 1250 minor units instead of 12.5 percent.
TEST(CheckoutOrderEntries, APercentageFeeStaysAPercentageWhenEdited) {
    FeeDraft draft =
        FeeDraft::fromFee(CartFee{.name = "Service", .calculationMethod = "percentage", .percent = 10});
    EXPECT_EQ(draft.value, "10.00");
    draft.value = "12.5";
    const auto fee = draft.toFee();
    ASSERT_TRUE(fee);
    EXPECT_EQ(fee->calculationMethod, "percentage");
    EXPECT_EQ(fee->percent, 12.5);
    EXPECT_EQ(fee->amountMinor, 0);
}

// The first row fails on its blank name and the second on its zero value. The third is kept with
// the spaces around its name trimmed.
TEST(CheckoutOrderEntries, BlankOrEmptyFeeRowsAreLeftOut) {
    CheckoutOrderEntries entries;
    entries.feeDrafts = {
        {.name = " ", .value = "5"}, {.name = "Delivery", .value = "0"}, {.name = " Wrap ", .value = "1.5"}};
    const auto fees = entries.resolvedFees();
    ASSERT_EQ(fees.size(), 1u);
    EXPECT_EQ(fees[0].name, "Wrap");
    EXPECT_EQ(fees[0].amountMinor, 150);
}

TEST(CheckoutOrderEntries, TheDiscountTextGivesADiscountOnlyAboveZero) {
    struct Case {
        std::string type;
        std::string value;
        std::optional<CartDiscount> expected;
    };
    const Case cases[] = {
        {"percentage", "abc", std::nullopt},
        {"percentage", "0", std::nullopt},
        {"percentage", "15",
         CartDiscount{.type = "percentage", .valuePercent = 15, .name = "Order discount"}},
        {"fixed", "0.5", CartDiscount{.type = "fixed", .valueMinor = 50, .name = "Order discount"}},
        {"fixed", "-3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.value);
        CheckoutOrderEntries entries{
            .discountEnabled = true, .discountType = c.type, .discountValue = c.value};
        EXPECT_EQ(entries.orderDiscount("Order discount"), c.expected);
    }
    // The switch decides before the value does: "5" alone would be a valid discount.
    CheckoutOrderEntries off{.discountEnabled = false, .discountValue = "5"};
    EXPECT_FALSE(off.orderDiscount("Order discount"));
}

TEST(CheckoutOrderEntries, ACartOpensWithItsDiscountFeesAndNote) {
    PosCart cart = PosCart::empty("cart");
    cart.orderDiscount = CartDiscount{.type = "percentage", .valuePercent = 10};
    cart.note = "Gift";
    const CheckoutOrderEntries entries = CheckoutOrderEntries::fromCart(cart);
    EXPECT_TRUE(entries.discountEnabled);
    EXPECT_EQ(entries.discountType, "percentage");
    EXPECT_EQ(entries.discountValue, "10.00");
    EXPECT_EQ(entries.note, "Gift");
    // A cart without a discount opens the field with a plain "0", not with the two decimals of a
    // real value.
    EXPECT_EQ(CheckoutOrderEntries::fromCart(PosCart::empty("cart")).discountValue, "0");
}

}  // namespace
}  // namespace nelvo
