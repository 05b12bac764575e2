/*
 * Checks how cart lines are built from a product, merged into a cart and brought up to date when
 * the catalogue moves. The product helper supplies the article, and lineOf prices it and turns it
 * into a line, which the tests then pass to the merging and synchronising functions. Two prices
 * matter throughout: baseUnitPriceMinor follows the catalogue, while unitPriceMinor is what the
 * line charges and differs only when an override was given.
 */
#include "features/sale/domain/cart_line_assembly.h"

#include <gtest/gtest.h>

#include <map>

namespace nelvo {
namespace {

// The variant has no SKU or barcode and the product no sale unit, so a line built from it has to
// fall back to the product's codes and its base unit. Choosing the variant adds 200 to the price.
PosProduct product(std::int64_t priceMinor) {
    PosProduct p;
    p.id = "p-1";
    p.name = "Tea";
    p.sku = "TEA";
    p.primaryBarcode = "600";
    p.baseUnitCode = "pc";
    p.priceMinor = priceMinor;
    PosVariant large;
    large.id = "v-large";
    large.name = "Large";
    large.priceAdjustmentMinor = 200;
    p.variants = {large};
    return p;
}

// Makes a line of two units at a fixed time. A variant must point into a product that is still
// alive during the call.
CartLine lineOf(const PosProduct& p, const PosVariant* variant = nullptr,
                std::optional<std::int64_t> overrideMinor = std::nullopt) {
    const CartPricingService pricing;
    // Priced against an empty cart, so no branch price can apply. The override is handed over
    // separately below and leaves this catalogue price as it is.
    const std::int64_t price = catalogueUnitPriceMinor(pricing, PosCart{}, p, {}, nullptr, variant);
    return makeCartLine({.product = p,
                         .variant = variant,
                         .quantity = 2,
                         .cataloguePriceMinor = price,
                         .unitPriceOverrideMinor = overrideMinor,
                         .now = DateTime::fromMicrosecondsSinceEpoch(1'700'000'000'123'456, true)});
}

TEST(CartLineAssemblyTest, NewLineTakesTheVariantsCodesElseTheProducts) {
    PosProduct p = product(1000);
    // The override of 900 becomes the charged price, while the base price stays at 1000 + 200 =
    // 1200.
    const CartLine plain = lineOf(p, &p.variants[0], 900);
    // The id is the product id and the time in microseconds, so two lines of one product made at
    // the same instant get the same id.
    EXPECT_EQ(plain.id, "p-1-1700000000123456");
    EXPECT_EQ(plain.sku, "TEA");
    EXPECT_EQ(plain.barcode, "600");
    EXPECT_EQ(plain.unitCode, "pc");
    EXPECT_EQ(plain.variantName, "Large");
    EXPECT_EQ(plain.unitPriceMinor, 900);
    EXPECT_EQ(plain.baseUnitPriceMinor, 1200);

    p.variants[0].sku = "TEA-L";
    p.variants[0].barcode = "601";
    p.saleUnitCode = "box";
    const CartLine own = lineOf(p, &p.variants[0]);
    EXPECT_EQ(own.sku, "TEA-L");
    EXPECT_EQ(own.barcode, "601");
    EXPECT_EQ(own.unitCode, "box");
    EXPECT_EQ(own.unitPriceMinor, 1200);
}

TEST(CartLineAssemblyTest, AnEqualArticleMergesIntoTheFirstLineAndADifferentNoteDoesNot) {
    const PosProduct p = product(1000);
    const CartLine first = lineOf(p);
    CartLine again = lineOf(p, nullptr, 500);
    // lineOf stamps the same time on both lines, so without a new id the check below could not
    // tell whose id was kept.
    again.id = "other-id";
    std::vector<CartLine> lines = addLineMerging({first}, again);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].id, first.id);
    // The quantities add up, 2 + 2 = 4, but the first line keeps its id and its price of 1000; the
    // 500 of the second is dropped.
    EXPECT_EQ(lines[0].quantity, 4);
    EXPECT_EQ(lines[0].unitPriceMinor, 1000);

    again.note = "no sugar";
    lines = addLineMerging(lines, again);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].note, "no sugar");
}

TEST(CartLineAssemblyTest, SynchronisationFollowsTheCatalogueUnlessTheLineHasItsOwnPrice) {
    const CartPricingService pricing;
    PosCart cart;
    cart.lines = {lineOf(product(1000)), lineOf(product(1000), nullptr, 900)};
    // Both lines came out with the same generated id, so the second needs one of its own.
    cart.lines[1].id = "own-price";
    PosProduct moved = product(1200);
    moved.name = "Green tea";
    const std::map<std::string, PosProduct> catalogue = {{"p-1", moved}};
    // The lookup hands out pointers into the map, which must outlive the call; null means the
    // product is not in the catalogue.
    const auto synced = synchronizeCartLines(pricing, cart, [&](const std::string& id) -> const PosProduct* {
        const auto it = catalogue.find(id);
        return it == catalogue.end() ? nullptr : &it->second;
    });
    ASSERT_TRUE(synced);
    EXPECT_EQ(synced->lines[0].unitPriceMinor, 1200);
    EXPECT_EQ(synced->lines[0].baseUnitPriceMinor, 1200);
    // This line charged 900 against a base of 1000, so it counts as having its own price: 900
    // stays and only the base moves to 1200.
    EXPECT_EQ(synced->lines[1].unitPriceMinor, 900);
    EXPECT_EQ(synced->lines[1].baseUnitPriceMinor, 1200);
    EXPECT_EQ(synced->lines[0].productName, "Green tea");
    EXPECT_EQ(synced->lines[0].productSnapshot, moved);
    EXPECT_EQ(synced->lines[0].quantity, 2);
    // Totals are carried over as they were, not worked out again from the new price.
    EXPECT_EQ(synced->totals, cart.totals);

    // Unchanged catalogue, or a product no longer there: nothing to store.
    const auto none = [](const std::string&) -> const PosProduct* { return nullptr; };
    EXPECT_FALSE(synchronizeCartLines(pricing, cart, none));
    // Synchronising a second time finds no difference, so the result is empty. That holds for the
    // line with its own price too.
    const auto same = synchronizeCartLines(pricing, *synced, [&](const std::string&) { return &moved; });
    EXPECT_FALSE(same);
}

TEST(CartLineAssemblyTest, ALineWhoseVariantIsGoneKeepsItsNameAndLosesTheAdjustment) {
    const CartPricingService pricing;
    PosProduct p = product(1000);
    PosCart cart;
    cart.lines = {lineOf(p, &p.variants[0])};
    ASSERT_EQ(cart.lines[0].unitPriceMinor, 1200);
    // The line now has only the variant's id and name to go by, as the variant itself is destroyed
    // here.
    p.variants.clear();
    p.sku.reset();
    const CartLine synced = synchronizeCartLine(pricing, cart, cart.lines[0], p);
    EXPECT_EQ(synced.variantId, "v-large");
    EXPECT_EQ(synced.variantName, "Large");
    // The line charged its base price of 1200, so it follows the catalogue down to 1000 once the
    // adjustment of 200 cannot be found.
    EXPECT_EQ(synced.unitPriceMinor, 1000);
    EXPECT_EQ(synced.sku, "TEA");  // the old SKU when neither variant nor product has one
}

TEST(CartLineAssemblyTest, TheCartsBranchChoosesTheBranchPrice) {
    const CartPricingService pricing;
    PosProduct p = product(1000);
    PosBranchAvailability city;
    city.branchId = "br-city";
    city.priceOverrideMinor = 800;
    p.branchSettings = {city};
    PosCart cart;
    EXPECT_EQ(catalogueUnitPriceMinor(pricing, cart, p, {}, nullptr, nullptr), 1000);
    cart.branchId = "br-city";
    EXPECT_EQ(catalogueUnitPriceMinor(pricing, cart, p, {}, nullptr, nullptr), 800);
    // A branch without settings of its own falls back to the product's price, just like a cart
    // without a branch.
    cart.branchId = "br-other";
    EXPECT_EQ(catalogueUnitPriceMinor(pricing, cart, p, {}, nullptr, nullptr), 1000);
}

}  // namespace
}  // namespace nelvo
