/*
 * Exercises the rules behind the inventory detail view and its edit forms: which stock row is
 * shown, how an adjustment is limited, checked and turned into a request body, how threshold and
 * price texts become drafts and bodies, and what the movement and insight texts say. Three small
 * builders supply rows, units and variants, and each test changes only the fields it depends on.
 * The adjustment tests follow one path: the limit computed from the rows is the kind of value the
 * quantity check takes, and the body is built from a row and a draft. Throughout, an absent
 * optional means something other than zero, so the two are checked apart.
 */
#include "features/operations/domain/inventory_adjustment_rules.h"
#include "features/operations/domain/inventory_detail_rows.h"
#include "features/operations/domain/inventory_stock_edit_drafts.h"
#include "features/operations/presentation/pages/inventory_detail_texts.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Builds a row of product "p1" in branch "b1", so rows made here belong together unless a test
// changes a key. Leaving out the variant id and name gives a product-level row.
InventoryStockRecord stockRow(std::string id, std::optional<std::string> variantId = std::nullopt,
                              std::optional<std::string> variantName = std::nullopt, double available = 0,
                              std::optional<std::string> unit = std::nullopt) {
    InventoryStockRecord row;
    row.id = std::move(id);
    row.storeProductId = "p1";
    row.branchId = "b1";
    row.productName = "Rice";
    row.storeProductVariantId = std::move(variantId);
    row.variantName = std::move(variantName);
    row.availableQuantity = available;
    row.baseUnitCode = std::move(unit);
    return row;
}

// The factor says how many base units one of this unit holds: a case with factor 6 is six pieces.
// Code and name are the same text.
PosUnit unit(std::string code, double factor, bool enabled = true, bool sale = false) {
    PosUnit u;
    u.code = code;
    u.name = code;
    u.conversionFactor = factor;
    u.isEnabled = enabled;
    u.isSaleUnit = sale;
    return u;
}

// Tracks inventory and is active by default, with no stock on hand. Cases that depend on the
// untracked or inactive path pass those flags explicitly.
PosVariant variant(std::string id, std::string name, double stock = 0, bool track = true,
                   bool active = true) {
    PosVariant v;
    v.id = std::move(id);
    v.name = std::move(name);
    v.stockOnHand = stock;
    v.trackInventory = track;
    v.isActive = active;
    return v;
}

TEST(InventoryDetailRows, TheShownRowFollowsTheSelectionAmongTheBranchRows) {
    const InventoryStockRecord opening = stockRow("s-product", std::nullopt, std::nullopt, 10, "piece");
    // A variant row comes first, so a product-level lookup that simply took the first row would
    // return "s-large" instead of "s-product".
    const std::vector<InventoryStockRecord> rows{
        stockRow("s-large", "v-large", "Large", 4, "piece"), opening,
        stockRow("s-product-box", std::nullopt, std::nullopt, 10, "box"),
        stockRow("s-small", "v-small", "Small", 6)};
    // In the cases below, a selected variant id goes first and is compared without its surrounding
    // spaces. Only when no id is given does the opening row's variant name take part, which is why
    // "v-gone" stays on "s-x" although "large" would match a row by name.
    const struct {
        const char* name;
        std::optional<std::string> unit;
        std::optional<std::string> variant;
        InventoryStockRecord initial;
        const char* shown;
    } cases[] = {
        {"a product-level opening row shows its product's representative", std::nullopt, std::nullopt,
         opening, "s-product"},
        {"product-level rows collapse to one representative, whatever the unit asked", std::string("box"),
         std::nullopt, opening, "s-product"},
        {"a reported variant id shows that variant's row", std::string("piece"), std::string(" v-small "),
         opening, "s-small"},
        {"an id no row carries keeps the opening row, even when its variant name matches", std::nullopt,
         std::string("v-gone"), stockRow("s-x", std::nullopt, std::string("large")), "s-x"},
        {"without an id the opening row's variant name finds the row, regardless of case", std::nullopt,
         std::nullopt, stockRow("s-x", std::nullopt, std::string(" LARGE ")), "s-large"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolveInventoryDetailStock(rows, c.initial, c.unit, c.variant).id, c.shown) << c.name;
    }
    EXPECT_EQ(resolveInventoryDetailStock({}, opening, std::nullopt, std::string("v-small")).id, "s-product")
        << "without branch rows the opening row stays";
    // This row would match by variant id, but its branch is "b2" while the opening row's is "b1".
    // Showing it would report another branch's 99 units as local stock.
    InventoryStockRecord otherBranch = stockRow("s-other", "v-small", "Small", 99);
    otherBranch.branchId = "b2";
    EXPECT_EQ(resolveInventoryDetailStock({otherBranch}, opening, std::nullopt, std::string("v-small")).id,
              "s-product")
        << "rows of another branch are not the product's rows here";
}

TEST(InventoryAdjustmentRules, TheLimitIsTheConfigurationsAvailableStockInTheChosenUnit) {
    PosProduct product;
    product.id = "p1";
    // The product's 40, the row's 21 and the variants' 9 and 30 all differ, so each expected limit
    // reveals which source it was taken from.
    product.stockOnHand = 40;
    product.units = {unit("piece", 1, true, true), unit("case", 6), unit("box", 12)};
    product.variants = {variant("v-red", "Red", 0, true), variant("v-blue", "Blue", 9, true),
                        variant("v-free", "Free", 9, false)};
    const InventoryStockRecord row = stockRow("s1", std::nullopt, std::nullopt, 21, "piece");
    const std::vector<InventoryStockRecord> rows{row, stockRow("s-red", "v-red", "Red", 30)};
    // The limit is the available quantity divided by the factor of the chosen unit: 21 / 6 = 3.5
    // cases, and 30 / 12 = 2.5 boxes for the variant with its own row. A factor of 0 is read as 1,
    // which avoids a division by zero and leaves 21.
    const struct {
        const char* name;
        std::optional<PosVariant> variant;
        std::optional<PosUnit> unit;
        std::optional<double> limit;
    } cases[] = {
        {"21 pieces in cases of 6", std::nullopt, unit("case", 6), 3.5},
        {"a variant's own row, in boxes of 12", variant("v-red", "Red"), unit("box", 12), 2.5},
        {"a tracked variant without a row of its own: its stock on hand", variant("v-blue", "Blue", 9, true),
         unit("piece", 1), 9},
        {"a variant that tracks no stock: the product's", variant("v-free", "Free", 9, false),
         unit("piece", 1), 40},
        {"no unit chosen: the initial unit's factor", std::nullopt, std::nullopt, 21},
        {"a factor of 0 counts as 1", std::nullopt, unit("odd", 0), 21},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(maxAdjustableInventoryQuantity(product, rows, row, c.variant, c.unit), c.limit) << c.name;
    }
    // Negative availability is clamped, so -3 gives a limit of 0.
    InventoryStockRecord negative = row;
    negative.availableQuantity = -3;
    EXPECT_EQ(maxAdjustableInventoryQuantity(product, {negative}, row, std::nullopt, std::nullopt), 0.0);
    // No limit and a limit of 0 must not be confused: checkInventoryAdjustment lets a decrease of
    // any size pass without a limit, but refuses it as out of stock at 0.
    EXPECT_EQ(maxAdjustableInventoryQuantity(product, {}, row, std::nullopt, std::nullopt), std::nullopt)
        << "without rows of the product and branch there is no limit";
}

TEST(InventoryAdjustmentRules, OnlyDecreasesAreHeldToTheLimitAndOnlyPositiveQuantitiesPass) {
    using R = InventoryAdjustmentRefusal;
    // The limit is inclusive: 3.5 of 3.5 passes and 4 does not. A limit of 0 has its own refusal,
    // outOfStock, instead of aboveLimit. Quantities arrive as typed text, so empty, zero, negative
    // and malformed entries are refused as invalid even for an increase.
    const struct {
        const char* quantity;
        const char* type;
        std::optional<double> limit;
        R refusal;
    } cases[] = {
        {"4", "decrease", 3.5, R::aboveLimit},
        {"3.5", "decrease", 3.5, R::none},
        {"1", "decrease", 0.0, R::outOfStock},
        {"1000", "decrease", std::nullopt, R::none},
        {"1000", "opening_balance", 0.0, R::none},
        {"1000", "correction", 2.0, R::none},
        {"1000", "increase", 2.0, R::none},
        {"", "increase", std::nullopt, R::invalidQuantity},
        {"0", "increase", std::nullopt, R::invalidQuantity},
        {"-2", "increase", std::nullopt, R::invalidQuantity},
        {"1.2.3", "increase", std::nullopt, R::invalidQuantity},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkInventoryAdjustment(c.quantity, c.type, c.limit).refusal, c.refusal)
            << c.quantity << " " << c.type;
    }
    // The check also returns the parsed number, here 2.25 with the spaces dropped.
    EXPECT_EQ(checkInventoryAdjustment(" 2.25 ", "increase", std::nullopt).quantity, 2.25);
    // A blank reason falls back to "manual_correction", since the request carries a reason code
    // even when none was entered.
    EXPECT_EQ(inventoryAdjustmentReasonCode("  "), "manual_correction");
    EXPECT_EQ(inventoryAdjustmentReasonCode(" damaged "), "damaged");
}

TEST(InventoryAdjustmentRules, TheBodyKeepsItsKeyOrderAndLeavesEmptyOptionalKeysOut) {
    InventoryStockRecord row = stockRow("s1", std::nullopt, std::nullopt, 21, "piece");
    InventoryAdjustmentDraft draft;
    draft.quantity = 2;
    draft.unitCode = "piece";
    Json body = inventoryAdjustmentRequestBody("MAIN", row, draft);
    // Comparing the dumped text pins the key order and the number form 2.0 as well as the values.
    // An empty note is sent as null at the top level but is left out of the line, as are the
    // variant and the cost.
    EXPECT_EQ(
        body.dump(),
        R"({"store_id":"MAIN","branch_id":"b1","adjustment_type":"increase","reason_code":"manual_correction",)"
        R"("note":null,"lines":[{"store_product_id":"p1","unit_code":"piece","quantity":2.0}]})");
    row.averageCost = 4.5;
    // With no unit in the row and, below, none in the draft, the line still names one: it falls
    // back to "piece".
    row.baseUnitCode.reset();
    draft.note = "broken seal";
    draft.variantId = "v1";
    draft.unitCode.reset();
    body = inventoryAdjustmentRequestBody("MAIN", row, draft);
    // A note that is set appears twice, once for the whole adjustment and once in its line.
    EXPECT_EQ(body["note"], "broken seal");
    EXPECT_EQ(
        body["lines"][0].dump(),
        R"({"store_product_id":"p1","variant_id":"v1","unit_code":"piece","quantity":2.0,"unit_cost":4.5,)"
        R"("note":"broken seal"})");
}

TEST(InventoryAdjustmentRules, InitialAndVisibleChoicesKeepTheSelectedOneWhereverItIs) {
    PosProduct product;
    product.id = "p1";
    product.inventoryUnitCode = "case";
    // Only "piece" is enabled, and "v1" is inactive, so whatever else appears in the visible lists
    // is there because it is the selected choice.
    product.units = {unit("piece", 1, true, true), unit("case", 6, false), unit("pallet", 100, false)};
    product.variants = {variant("v1", "Red", 0, true, false), variant("v2", "Blue")};
    // The row names no base unit and no variant id. The unit must therefore come from the product,
    // and the variant from the name, matched without regard to spaces or case.
    InventoryStockRecord row = stockRow("s1", std::nullopt, std::string(" red "));
    const auto initialUnit = initialInventoryAdjustmentUnit(product, row);
    // The optional is dereferenced next, so the test has to stop here if no unit was found.
    ASSERT_TRUE(initialUnit);
    EXPECT_EQ(initialUnit->code, "case") << "the product's inventory unit when the row names none";
    const auto initialVariant = initialInventoryAdjustmentVariant(product, row);
    ASSERT_TRUE(initialVariant);
    EXPECT_EQ(initialVariant->id, "v1") << "by the row's variant name";
    std::vector<std::string> codes;
    // The selected "case" stays in product order although it is disabled; "pallet", disabled and
    // not selected, is dropped.
    for (const PosUnit& u : visibleInventoryAdjustmentUnits(product, initialUnit)) {
        codes.push_back(u.code);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"piece", "case"}))
        << "a disabled unit shows only when selected";
    std::vector<std::string> ids;
    // "v1" is left out as inactive this time, because the selection is "v9".
    for (const PosVariant& v : visibleInventoryAdjustmentVariants(product, variant("v9", "Gone"))) {
        ids.push_back(v.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"v2", "v9"})) << "a selection the product lacks is appended";
    // Without a chosen unit the code is that of the product's initial unit; without a product it
    // is the row's own base unit, "kg" below.
    EXPECT_EQ(inventoryAdjustmentUnitCode(product, std::nullopt, row), "case");
    EXPECT_EQ(inventoryAdjustmentUnitCode(std::nullopt, std::nullopt, stockRow("s", {}, {}, 0, "kg")), "kg");
}

TEST(InventoryStockEditDrafts, ThresholdsOpenAsStoredAndRefuseWhatIsNoNumberOrNegative) {
    InventoryStockRecord row = stockRow("s1");
    row.reorderLevel = 7;
    row.minimumLevel = 2.5;
    row.reorderQuantity = 12;
    const InventoryThresholdTexts texts = inventoryThresholdTexts(row);
    // The texts run in the order reorder level, minimum, preferred, reorder quantity, maximum. An
    // unset optional level opens as an empty text, and a whole number keeps one decimal.
    EXPECT_EQ(texts, (InventoryThresholdTexts{"7.0", "2.5", "", "12.0", ""}));
    const auto unchanged = inventoryThresholdDraft(texts);
    ASSERT_TRUE(unchanged);
    // Opening and saving without an edit must not change anything: the empty texts return as null,
    // not as 0, so unset levels stay unset.
    EXPECT_EQ(inventoryThresholdBody(*unchanged).dump(),
              R"({"reorder_level":7.0,"minimum_level":2.5,"preferred_level":null,"reorder_quantity":12.0,)"
              R"("maximum_level":null})");
    const auto cleared = inventoryThresholdDraft({"7", "", "", "", "40"});
    ASSERT_TRUE(cleared);
    EXPECT_EQ(cleared->reorderQuantity, 0) << "an emptied required field is 0";
    EXPECT_EQ(cleared->maximumLevel, 40.0);
    // The bad text sits in the preferred level, which may be empty. Being optional does not excuse
    // malformed input: one such field refuses the whole draft.
    for (const char* refused : {"-2", "-", "1.2.3", "abc"}) {
        EXPECT_FALSE(inventoryThresholdDraft({"7", "2", refused, "1", ""})) << refused;
    }
}

TEST(InventoryStockEditDrafts, PricesOpenWithTwoDecimalsAndSaveMajorUnits) {
    PosProduct product;
    product.id = "p1";
    product.name = "Rice";
    product.priceMinor = 2000;
    product.compareAtPriceMinor = 2500;
    // Prices are stored in minor units and shown as major ones with two decimals, so 2000 opens as
    // "20.00".
    EXPECT_EQ(inventoryPriceTexts(product), (std::array<std::string, 2>{"20.00", "25.00"}));
    product.compareAtPriceMinor.reset();
    product.priceMinor = 1250;
    EXPECT_EQ(inventoryPriceTexts(product)[0], "12.50");
    EXPECT_EQ(inventoryPriceTexts(product)[1], "");

    // The draft holds 2000 minor units again, and the body divides back to 20.0. It replaces the
    // product's stored 1250.
    const auto draft = inventoryPriceDraft("20.00", "");
    ASSERT_TRUE(draft);
    const Json body = inventoryPriceProductBody(product, *draft);
    EXPECT_EQ(body["price"], 20.0);
    // The key must be present with null, so that clearing the field is sent explicitly. The
    // contains() check runs first because the const body may only be indexed by a key it has.
    EXPECT_TRUE(body.contains("compare_at_price") && body["compare_at_price"].is_null());
    EXPECT_EQ(body["name"], "Rice") << "the rest of the product travels as stored";
    // An empty price counts as 0, while an empty compare-at price means none. "12.5" becomes 1250
    // minor units.
    EXPECT_EQ(inventoryPriceDraft("", "12.5"), (InventoryPriceDraft{0, 1250}));
    // The fields hold the plain form; a comma never reaches here as a decimal mark.
    for (const char* refused : {"1.2.3", "-", "-1", "12,5"}) {
        EXPECT_FALSE(inventoryPriceDraft(refused, "")) << refused;
        EXPECT_FALSE(inventoryPriceDraft("1", refused)) << refused;
    }
}

TEST(InventoryDetailTexts, MovementsReadTheirTypeDirectionQuantityAndUnit) {
    // The English texts are used directly, so the expected labels do not depend on the system's
    // language.
    AppLocalizationsEn t;
    // Known types map to fixed labels by exact match: "transfer" becomes "Transfers", but
    // "stock_transfer" is not recognised and is shown with its underscore turned into a space.
    const std::pair<const char*, const char*> labels[] = {{"sale", "Sale"},
                                                          {"return_", "Return"},
                                                          {"adjust", "Adjustment"},
                                                          {"transfer", "Transfers"},
                                                          {"opening_stock", "Opening balance"},
                                                          {"stock_transfer", "stock transfer"},
                                                          {"stock_count", "stock count"},
                                                          {"Sale", "Sale"}};
    for (const auto& [type, label] : labels) {
        EXPECT_EQ(inventoryMovementTypeLabel(t, type), QString::fromUtf8(label)) << type;
    }
    InventoryMovementRecord out;
    out.movementType = "sale";
    out.direction = "out";
    out.quantity = 2;
    out.unitCode = "box";
    out.referenceType = "sale_invoice";
    const InventoryMovementTileTexts tile = inventoryMovementTileTexts(t, FormatContext{}, out);
    // The stored quantity is positive; the direction supplies the sign, giving -2 for "out" and +3
    // for "in".
    EXPECT_EQ(tile.trailing, QStringLiteral("-2 box"));
    EXPECT_EQ(tile.subtitle, QStringLiteral("sale_invoice")) << "the reference without a reason or a time";
    // The copy keeps the "sale_invoice" reference, so the subtitle checked below shows that a
    // reason code takes the reference's place.
    InventoryMovementRecord in = out;
    in.direction = "in";
    in.quantity = 3;
    in.unitCode = "piece";
    in.reasonCode = "damaged";
    EXPECT_EQ(inventoryMovementTileTexts(t, FormatContext{}, in).trailing, QStringLiteral("+3 piece"));
    EXPECT_EQ(inventoryMovementTileTexts(t, FormatContext{}, in).subtitle, QStringLiteral("damaged"));
}

TEST(InventoryDetailTexts, TheHeaderLineAndTheInsightCards) {
    AppLocalizationsEn t;
    InventoryStockRecord row = stockRow("s1");
    // With no branch name, variant name or barcode, the line is a lone dash. Otherwise only the
    // parts that are set are joined, with the caller's separator between them.
    EXPECT_EQ(inventoryDetailIdentityLine(row, QStringLiteral("  \u2022  ")), QStringLiteral("-"));
    row.branchName = "Main";
    row.variantName = "Large";
    row.barcode = "600123";
    EXPECT_EQ(inventoryDetailIdentityLine(row, QStringLiteral(" | ")),
              QStringLiteral("Main | Large | 600123"));

    // No cards at all, rather than a set of dashes, when "insights" is missing or is an array
    // instead of an object.
    EXPECT_FALSE(inventoryInsightCards(t, Json{{"data", Json::object()}}));
    EXPECT_FALSE(inventoryInsightCards(t, Json{{"insights", Json::array()}}));
    // Three keys are given, one of them null, yet the set has seven cards in fixed positions. A
    // missing or null value shows as a dash, a number as plain text, and a string as it came.
    const auto cards = inventoryInsightCards(
        t, Json{{"insights",
                 {{"available_stock", 12}, {"units_sold", nullptr}, {"sales_velocity", "1.5/day"}}}});
    ASSERT_TRUE(cards);
    // The checks below index up to position 5, so a shorter list has to end the test here.
    ASSERT_EQ(cards->size(), 7u);
    EXPECT_EQ((*cards)[0], (std::pair{QStringLiteral("Available"), QStringLiteral("12")}));
    EXPECT_EQ((*cards)[1].second, QStringLiteral("-")) << "absent";
    EXPECT_EQ((*cards)[4].second, QStringLiteral("-")) << "null";
    EXPECT_EQ((*cards)[5].second, QStringLiteral("1.5/day"));
}

}  // namespace
}  // namespace nelvo
