/*
 * Pins the cart arithmetic to exact figures: rounding, totals, unit prices and the stock a line
 * may still take. Amounts are integers in minor units, and a service's step decides what they are
 * rounded to. The price tests build carts with small helpers and compare the result with
 * hand-worked numbers, mostly from tables whose rows run through one loop. The stock tests put
 * lines that already hold goods into a cart, ask for the largest quantity left, and then check how
 * a wanted quantity is clamped to it.
 */
#include "features/sale/domain/cart_pricing_service.h"

#include "cart_fixtures.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::cartLine;
using test::fixedDiscount;
using test::fixedFee;
using test::percentDiscount;
using test::percentFee;
using test::taxProfile;

// Ties round away from zero on both sides: 250 becomes 300 and -250 becomes -300, while 249 and
// -249 go to 200 and -200.
TEST(CartPricingService, RoundToMinorStep) {
    // Lower case and the trailing space are deliberate: the currency code must still be
    // recognised.
    const CartPricingService whole = CartPricingService::forCurrency("jpy ");
    ASSERT_EQ(whole.minorStep(), 100);
    const std::pair<std::int64_t, std::int64_t> cases[] = {{250, 300}, {-250, -300}, {249, 200}, {-249, -200},
                                                           {0, 0},     {1050, 1100}, {100, 100}};
    for (const auto& [amount, rounded] : cases) {
        EXPECT_EQ(whole.roundToMinorStep(amount), rounded) << amount;
        // The default step is 1, which leaves every whole amount as it is.
        EXPECT_EQ(CartPricingService().roundToMinorStep(amount), amount);
    }
    EXPECT_EQ(CartPricingService::forCurrency("MWK").minorStep(), 1);
    EXPECT_EQ(CartPricingService::forCurrency(std::nullopt).minorStep(), 1);
    EXPECT_EQ(CartPricingService::forCurrency("UGX").minorStep(), 100);
    // A step of 0 is raised to 1, as rounding to multiples of 0 has no meaning.
    EXPECT_EQ(CartPricingService(0).minorStep(), 1);
}

// Builds the full set of totals for a cart without earlier payments: due equals grand, and paid,
// change, balance and debt keep their defaults.
CartTotals expectTotals(std::int64_t subtotal, std::int64_t lineDiscount, std::int64_t orderDiscount,
                        std::int64_t tax, std::int64_t fee, std::int64_t grand, double quantity, int lines) {
    CartTotals t;
    t.subtotalMinor = subtotal;
    t.lineDiscountTotalMinor = lineDiscount;
    t.orderDiscountTotalMinor = orderDiscount;
    t.taxTotalMinor = tax;
    t.feeTotalMinor = fee;
    t.grandTotalMinor = grand;
    t.dueTotalMinor = grand;
    t.totalQuantity = quantity;
    t.lineCount = lines;
    return t;
}

// Gives the lines new ids by position, "line-0", "line-1" and so on, and overwrites the ones they
// came with. Tests that look lines up by their own id therefore start from an empty cart and set
// its lines afterwards.
PosCart cartOf(std::vector<CartLine> lines, std::optional<CartDiscount> orderDiscount = {},
               std::vector<CartFee> fees = {}) {
    PosCart cart;
    cart.id = "c";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].id = "line-" + std::to_string(i);
    }
    cart.lines = std::move(lines);
    cart.orderDiscount = std::move(orderDiscount);
    cart.fees = std::move(fees);
    return cart;
}

// Each row is one rule of the calculation, and its name says which. Rows differ in as little as
// possible, so a failing one points at the step that changed.
TEST(CartPricingService, CalculateTable) {
    // In the row with nets 600 and 400, the order discount of 100 is shared as 60 and 40. Tax is
    // then taken on 540 and 360, giving 54 + 36 = 90, and the grand total is 900 + 90 = 990.
    const PosTaxProfile exclusive10 = taxProfile(10, false);
    // Inclusive tax is taken out of the price: 1165 x 16.5 / 116.5 = 165, and the total stays
    // 1165.
    const PosTaxProfile inclusive165 = taxProfile(16.5, true);
    // The same rate on top of 1000 also gives 165, so the two modes meet at the same total of
    // 1165.
    const PosTaxProfile exclusive165 = taxProfile(16.5, false);
    struct Case {
        const char* name;
        PosCart cart;
        CartTotals expected;
        // The last two members have defaults and rows are filled by position, so a row with a fee
        // profile must spell out its step first.
        std::int64_t step = 1;
        // Taxes only the fees marked taxable; the lines bring their own profiles.
        std::optional<PosTaxProfile> feeProfile = std::nullopt;
    };
    // Rounding happens at each stage and not just at the end. At step 100, a price of 1234 becomes
    // 1200, its 10 % discount of 120 becomes 100, the 10 % fee on the remaining 1100 is 110 and
    // becomes 100, and the total is 1200. Quantities are rounded to three decimals before they are
    // multiplied: 1.23456 counts as 1.235 and gives 1235, and the tie 2.0625 counts as 2.063 and
    // gives 2063.
    const Case cases[] = {
        {"10 % line discount of 999 rounds to 100", cartOf({cartLine(333, 3, {}, percentDiscount(10))}),
         expectTotals(999, 100, 0, 0, 0, 899, 3, 1)},
        {"fixed line discount above gross is cut to it", cartOf({cartLine(300, 1, {}, fixedDiscount(500))}),
         expectTotals(300, 300, 0, 0, 0, 0, 1, 1)},
        {"fixed discount on a gross of 0 is 0", cartOf({cartLine(0, 1, {}, fixedDiscount(50))}),
         expectTotals(0, 0, 0, 0, 0, 0, 1, 1)},
        {"order discount 100 over nets 600 and 400, taxed 10 % on top",
         cartOf({cartLine(600, 1, exclusive10), cartLine(400, 1, exclusive10)}, fixedDiscount(100)),
         expectTotals(1000, 0, 100, 90, 0, 990, 2, 2)},
        {"order discount above the nets is cut to them", cartOf({cartLine(300, 1)}, fixedDiscount(1000)),
         expectTotals(300, 0, 300, 0, 0, 0, 1, 1)},
        {"percentage order discount", cartOf({cartLine(1000, 1), cartLine(500, 1)}, percentDiscount(10)),
         expectTotals(1500, 0, 150, 0, 0, 1350, 2, 2)},
        {"nets 3, 3, 0 absorb all 5 of the order discount",
         cartOf({cartLine(3, 1), cartLine(3, 1), cartLine(0, 1)}, fixedDiscount(5)),
         expectTotals(6, 0, 5, 0, 0, 1, 3, 3)},
        {"nets 1, 1, 1 with 2", cartOf({cartLine(1, 1), cartLine(1, 1), cartLine(1, 1)}, fixedDiscount(2)),
         expectTotals(3, 0, 2, 0, 0, 1, 3, 3)},
        {"inclusive 16.5 % on 1165", cartOf({cartLine(1165, 1, inclusive165)}),
         expectTotals(1165, 0, 0, 165, 0, 1165, 1, 1)},
        {"exclusive 16.5 % on 1000", cartOf({cartLine(1000, 1, exclusive165)}),
         expectTotals(1000, 0, 0, 165, 0, 1165, 1, 1)},
        {"a rate of 0 taxes nothing", cartOf({cartLine(1000, 1, taxProfile(0, false))}),
         expectTotals(1000, 0, 0, 0, 0, 1000, 1, 1)},
        {"10 % fee on 1005 is round(100.5)", cartOf({cartLine(1005, 1)}, {}, {percentFee(10)}),
         expectTotals(1005, 0, 0, 0, 101, 1106, 1, 1)},
        {"fee base is after discounts and before exclusive tax",
         cartOf({cartLine(1100, 1, exclusive10, fixedDiscount(100))}, {}, {percentFee(10)}),
         expectTotals(1100, 100, 0, 100, 100, 1200, 1, 1)},
        {"taxable fee with its own exclusive profile", cartOf({cartLine(1000, 1)}, {}, {fixedFee(200, true)}),
         expectTotals(1000, 0, 0, 20, 200, 1220, 1, 1), 1, exclusive10},
        {"taxable fee with an inclusive profile", cartOf({cartLine(1000, 1)}, {}, {fixedFee(200, true)}),
         expectTotals(1000, 0, 0, 40, 200, 1200, 1, 1), 1, taxProfile(25, true)},
        {"taxable fee without a fee profile", cartOf({cartLine(1000, 1)}, {}, {fixedFee(200, true)}),
         expectTotals(1000, 0, 0, 0, 200, 1200, 1, 1)},
        {"untaxable fee is not taxed by the fee profile", cartOf({cartLine(1000, 1)}, {}, {fixedFee(200)}),
         expectTotals(1000, 0, 0, 0, 200, 1200, 1, 1), 1, exclusive10},
        {"fees of 0 and percentage fees on an empty cart are left out",
         cartOf({}, {}, {fixedFee(0, true), fixedFee(-5), percentFee(10)}),
         expectTotals(0, 0, 0, 0, 0, 0, 0, 0), 1, exclusive10},
        {"quantities 0.1 and 0.2 sum to 0.3", cartOf({cartLine(100, 0.1), cartLine(100, 0.2)}),
         expectTotals(30, 0, 0, 0, 0, 30, 0.3, 2)},
        {"quantity to three decimals", cartOf({cartLine(1000, 1.23456)}),
         expectTotals(1235, 0, 0, 0, 0, 1235, 1.235, 1)},
        {"a quantity tie rounds away from zero", cartOf({cartLine(1000, 2.0625)}),
         expectTotals(2063, 0, 0, 0, 0, 2063, 2.063, 1)},
        {"step 100: 1000 x 1.5 taxed 8 % on top, the tax rounded to 100",
         cartOf({cartLine(1000, 1.5, taxProfile(8, false))}), expectTotals(1500, 0, 0, 100, 0, 1600, 1.5, 1),
         100},
        {"step 100: a gross of 250 becomes 300", cartOf({cartLine(250, 1)}),
         expectTotals(300, 0, 0, 0, 0, 300, 1, 1), 100},
        {"step 100: percentage discounts and fees round to 100",
         cartOf({cartLine(1234, 1, {}, percentDiscount(10))}, {}, {percentFee(10)}),
         expectTotals(1200, 100, 0, 0, 100, 1200, 1, 1), 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CartPricingOptions options;
        options.feeTaxProfile = c.feeProfile;
        // Compares the whole struct, so payment figures that should have stayed at their defaults
        // are checked as well.
        EXPECT_EQ(CartPricingService(c.step).calculate(c.cart, options), c.expected);
    }
}

// Both lines carry a 10 % profile in their snapshots, so the tax shows which source was used for
// each.
TEST(CartPricingService, ResolverWinsOverTheSnapshotProfileUnlessItGivesNone) {
    PosCart cart =
        cartOf({cartLine(1000, 1, taxProfile(10, false)), cartLine(1000, 1, taxProfile(10, false))});
    // The id is the only thing that sets the second product apart for the resolver below.
    cart.lines[1].productSnapshot.edit().id = "untaxed-by-resolver";
    CartPricingOptions options;
    // An empty answer means "no opinion", not "untaxed": the line falls back to its snapshot's
    // profile, whatever the id says.
    options.resolveTaxProfile = [](const PosProduct& product) -> std::optional<PosTaxProfile> {
        if (product.id == "untaxed-by-resolver") {
            return std::nullopt;
        }
        return taxProfile(20, false);
    };
    const CartTotals totals = CartPricingService().calculate(cart, options);
    // 20 % from the resolver on the first 1000, and 10 % from the snapshot on the second.
    EXPECT_EQ(totals.taxTotalMinor, 200 + 100);
    EXPECT_EQ(totals.grandTotalMinor, 2300);
}

// What has been paid is input taken over from the cart's earlier totals; the prices are always
// worked out afresh.
TEST(CartPricingService, PaymentFiguresComeFromTheCartTotals) {
    PosCart cart = cartOf({cartLine(3000, 1)});
    // Without earlier totals nothing counts as paid, so the whole price is due.
    EXPECT_EQ(CartPricingService().calculate(cart).dueTotalMinor, 3000);
    CartTotals previous;
    previous.paidTotalMinor = 1000;
    previous.changeTotalMinor = 20;
    previous.customerBalanceAppliedMinor = 300;
    previous.debtAmountMinor = 50;
    // A wrong figure on purpose: if it were carried over like the payment figures, the check for
    // 3000 would fail.
    previous.grandTotalMinor = 99;  // recomputed
    cart.totals = previous;
    const CartTotals totals = CartPricingService().calculate(cart);
    EXPECT_EQ(totals.grandTotalMinor, 3000);
    EXPECT_EQ(totals.paidTotalMinor, 1000);
    EXPECT_EQ(totals.changeTotalMinor, 20);
    EXPECT_EQ(totals.customerBalanceAppliedMinor, 300);
    EXPECT_EQ(totals.debtAmountMinor, 50);
    // Only the paid amount is subtracted, 3000 - 1000. The balance of 300 and the debt of 50 are
    // passed through and do not lower the due amount a second time.
    EXPECT_EQ(totals.dueTotalMinor, 2000);
    // Paying more than the total leaves 0 due, not -2000.
    cart.totals->paidTotalMinor = 5000;
    EXPECT_EQ(CartPricingService().calculate(cart).dueTotalMinor, 0);
}

// The factor says how many base units one of this unit holds, and the precision how many decimals
// its quantities may have.
PosUnit unit(const std::string& code, double factor, int precision = 0) {
    PosUnit u;
    u.code = code;
    u.name = code;
    u.conversionFactor = factor;
    u.precision = precision;
    return u;
}

// The price is built in a fixed order: the branch's override or else the product price, times the
// unit's factor, plus the variant's adjustment and the modifiers, never below 0 and rounded to the
// step.
TEST(CartPricingService, LineUnitPrice) {
    PosProduct product;
    product.priceMinor = 1000;
    PosBranchAvailability branch;
    // A branch that exists but sets no price must behave like no branch at all.
    PosBranchAvailability overriding;
    overriding.priceOverrideMinor = 800;
    const PosUnit box = unit("box", 6);
    // A factor of 0 is not multiplied in, or the bag would be free; the base price of 1000 stands.
    const PosUnit broken = unit("bag", 0);
    const PosUnit half = unit("half", 0.5);
    // The adjustment is added after the unit factor: 1000 x 6 - 50 = 5950. Applied before it, the
    // result would be 5700.
    PosVariant cheaper;
    cheaper.priceAdjustmentMinor = -50;
    // 1000 - 5000 would be negative, so this variant tests the floor at 0.
    PosVariant giveaway;
    giveaway.priceAdjustmentMinor = -5000;
    // Each modifier counts its price times its quantity: 2 x 250 = 500, and 0.5 x 75 = 37.5, which
    // rounds to 38. With the product price that makes 1538.
    const std::vector<CartModifierSelection> shots = {
        CartModifierSelection{"g", "G", "o", "Shot", 2, 250, false},
        CartModifierSelection{"g", "G", "p", "Syrup", 0.5, 75, false}};
    // The pointers may be null, which means that this part has no say in the price. They point to
    // the locals above, which outlive the table.
    struct Case {
        const char* name;
        const PosBranchAvailability* branch;
        std::vector<CartModifierSelection> modifiers;
        const PosUnit* unit;
        const PosVariant* variant;
        std::int64_t price;
        std::int64_t step = 1;
    };
    const Case cases[] = {
        {"product price", nullptr, {}, nullptr, nullptr, 1000},
        {"branch without override", &branch, {}, nullptr, nullptr, 1000},
        {"branch override", &overriding, {}, nullptr, nullptr, 800},
        {"unit factor", &overriding, {}, &box, nullptr, 4800},
        {"fractional factor", nullptr, {}, &half, nullptr, 500},
        {"a factor of 0 sells at the base price", nullptr, {}, &broken, nullptr, 1000},
        {"variant adjustment", nullptr, {}, &box, &cheaper, 5950},
        {"modifiers times their quantities", nullptr, shots, nullptr, nullptr, 1000 + 500 + 38},
        {"never negative", nullptr, {}, nullptr, &giveaway, 0},
        {"step 100", nullptr, {}, &half, nullptr, 500, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            CartPricingService(c.step).lineUnitPriceMinor(product, c.branch, c.modifiers, c.unit, c.variant),
            c.price);
    }
    // The table's row for step 100 gives 500, which needs no rounding; 250 does, and the tie goes
    // up to 300.
    product.priceMinor = 250;
    EXPECT_EQ(CartPricingService(100).lineUnitPriceMinor(product, nullptr, {}, nullptr, nullptr), 300);
}

// Tracks its stock and is sold by the piece, so a list of units passed in should contain "piece".
// The other units only matter where a test asks for them.
PosProduct stockedProduct(double stock, std::vector<PosUnit> units = {unit("piece", 1)}, int precision = 0) {
    PosProduct p;
    p.id = "p";
    p.storeId = "s";
    p.name = "Flour";
    p.trackInventory = true;
    p.stockOnHand = stock;
    p.units = std::move(units);
    p.saleUnitCode = "piece";
    p.quantityPrecision = precision;
    return p;
}

// A cart line that already takes up stock of the product. Without a unit code its quantity is
// counted in the product's sale unit. The price of 100 plays no part in the stock checks.
CartLine holding(const PosProduct& product, double quantity, std::string id,
                 std::optional<std::string> unitCode = {}, std::optional<std::string> variantId = {}) {
    CartLine line = cartLine(100, quantity, {}, {}, std::move(id));
    line.productId = product.id;
    line.productSnapshot = product;
    line.unitCode = std::move(unitCode);
    line.variantId = std::move(variantId);
    return line;
}

// The stock left in base units is divided by the unit's factor and cut down, not rounded, to the
// unit's decimals, so that no more is offered than there is.
TEST(CartPricingService, LargestAvailableQuantity) {
    const CartPricingService pricing;
    struct Case {
        const char* name;
        double stock;
        double reservedBase;
        double factor;
        int unitPrecision;
        std::optional<double> available;
    };
    // 5 on hand less 1 held leaves 4, or 2 boxes of 2. One piece in boxes of 3 is 0.333..., cut to
    // 0.33. The 0.29 row guards the cut itself: as doubles, 0.29 x 100 comes out slightly below
    // 29, and a plain floor would lose a hundredth.
    const Case cases[] = {
        {"5 on hand, 1 held, factor 2, scale 0", 5, 1, 2, 0, 2},
        {"7 on hand, factor 2, scale 1", 7, 0, 2, 1, 3.5},
        {"1 on hand, factor 3, scale 2", 1, 0, 3, 2, 0.33},
        {"0.29 on hand, scale 2, is 0.29 (not 0.28)", 0.29, 0, 1, 2, 0.29},
        {"more held than on hand", 2, 3, 1, 0, 0},
        {"negative stock counts as none", -4, 0, 1, 0, 0},
        {"a factor of 0 counts as 1", 5, 0, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PosProduct product =
            stockedProduct(c.stock, {unit("piece", 1), unit("box", c.factor, c.unitPrecision)});
        PosCart cart = cartOf({});
        // The other line is held in pieces with a factor of 1, so its quantity is the number of
        // base units taken.
        if (c.reservedBase > 0) {
            cart.lines.push_back(holding(product, c.reservedBase, "other", "piece"));
        }
        // Refers into the product's own unit list, so the product has to stay alive and its units
        // unchanged until the call below is done.
        const PosUnit& box = product.units[1];
        EXPECT_EQ(pricing.maxAvailableQuantity(cart, product, {.unit = &box}), c.available);
    }
}

// Lines in different units draw on one stock when they hold the same product, and each is
// converted to base units before it is subtracted.
TEST(CartPricingService, ReservedStockFollowsTheInventoryKey) {
    const CartPricingService pricing;
    PosProduct product = stockedProduct(10, {unit("piece", 1), unit("box", 4)});
    PosCart cart = cartOf({});
    cart.lines = {holding(product, 1, "boxes", "box"), holding(product, 2, "pieces", "piece"),
                  holding(product, 3, "default-unit")};
    cart.lines[0].id = "boxes";
    cart.lines[1].id = "pieces";
    cart.lines[2].id = "default-unit";
    // Same stock and units but another id: its 5 pieces must not reduce what is left of the first
    // product.
    PosProduct other = product;
    other.id = "q";
    cart.lines.push_back(holding(other, 5, "other-product"));
    EXPECT_EQ(pricing.maxAvailableQuantity(cart, product), 1);  // 10 - 4 - 2 - 3
    // Leaving out the line being edited gives back its 4 pieces: 10 - 2 - 3 = 5.
    EXPECT_EQ(pricing.maxAvailableQuantity(cart, product, {.excludeLineId = "boxes"}), 5);

    PosBranchAvailability branch;
    // The branch's stock takes the place of the product's and is not added to it: 20 - 9 = 11.
    branch.stockOnHand = 20;
    EXPECT_EQ(pricing.maxAvailableQuantity(cart, product, {.branch = &branch}), 11);

    // Without stock tracking there is no limit, shown by an empty result and not by a large
    // number. The clamp then returns the wanted quantity untouched, even a negative one.
    product.trackInventory = false;
    EXPECT_EQ(pricing.maxAvailableQuantity(cart, product), std::nullopt);
    EXPECT_EQ(pricing.clampQuantityToAvailable(cart, product, -3), -3);
    EXPECT_EQ(pricing.clampQuantityToAvailable(cart, product, 1e9), 1e9);
}

// Whether two variants compete for stock depends on whether they have any of their own.
TEST(CartPricingService, VariantStockAndTheSharedPool) {
    const CartPricingService pricing;
    PosProduct product = stockedProduct(10);
    PosVariant red;
    red.id = "red";
    red.name = "Red";
    red.stockOnHand = 4;
    PosVariant blue = red;
    blue.id = "blue";
    blue.stockOnHand = 6;
    product.variants = {red, blue};
    PosCart cart = cartOf({});
    cart.lines = {holding(product, 3, "l1", std::nullopt, "red"),
                  holding(product, 1, "l2", std::nullopt, "blue")};
    // Each variant has its own stock here, so only its own line counts: 4 - 3 = 1 for red and 6 -
    // 1 = 5 for blue.
    EXPECT_EQ(pricing.maxAvailableQuantity(cart, product, {.variant = &product.variants[0]}), 1);
    EXPECT_EQ(pricing.maxAvailableQuantity(cart, product, {.variant = &product.variants[1]}), 5);

    // Variants without stock of their own draw from the product's.
    product.variants[0].stockOnHand = 0;
    product.variants[1].stockOnHand = 0;
    // The lines carry a snapshot of the product, so it is set again to match the changed variants.
    for (CartLine& line : cart.lines) {
        line.productSnapshot = product;
    }
    // Now both lines draw on the shared 10, and either variant has 10 - 3 - 1 = 6 left.
    EXPECT_EQ(pricing.maxAvailableQuantity(cart, product, {.variant = &product.variants[0]}), 6);
    EXPECT_EQ(pricing.maxAvailableQuantity(cart, product, {.variant = &product.variants[1]}), 6);

    // A variant that does not track stock counts against the product.
    PosVariant loose = red;
    // Its own stock of 4, taken over from red, must be ignored; the answer is the product's 10.
    loose.trackInventory = false;
    EXPECT_EQ(pricing.maxAvailableQuantity(cartOf({}), product, {.variant = &loose}), 10);
}

// Stock can fall below what a cart line already holds. Such a line may keep its quantity but may
// not grow.
TEST(CartPricingService, ClampKeepsWhatALineAlreadyHolds) {
    const CartPricingService pricing;
    const PosProduct product = stockedProduct(1);
    PosCart cart = cartOf({});
    cart.lines = {holding(product, 3, "held")};
    // The line is left out of the reserved stock, so its own 3 pieces are not counted against it
    // and 1 is available.
    const StockScope scope{.excludeLineId = "held"};
    // The last argument is the quantity already held, and the limit is the larger of it and the
    // available 1. Wanting 3 or 4 therefore gives 3, while with nothing held, wanting 4 gives 1.
    EXPECT_EQ(pricing.clampQuantityToAvailable(cart, product, 3, scope, 3), 3);
    EXPECT_EQ(pricing.clampQuantityToAvailable(cart, product, 4, scope, 3), 3);
    EXPECT_EQ(pricing.clampQuantityToAvailable(cart, product, 4, scope, 0), 1);
    // With tracked stock a negative wish becomes 0, unlike the untracked product, where it passes
    // through.
    EXPECT_EQ(pricing.clampQuantityToAvailable(cart, product, -2, scope, 0), 0);
    // Without the scope the held line counts too: 1 - 3 is below zero, so nothing is left for a
    // new line.
    EXPECT_EQ(pricing.clampQuantityToAvailable(cart, product, 2), 0);
}

}  // namespace
}  // namespace nelvo
