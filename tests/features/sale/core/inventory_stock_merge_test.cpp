/*
 * Pins how stock records of branches are laid over products, for a single product, for a whole
 * catalogue and through a prebuilt index. Hand-written cases fix the rules one by one, and random
 * stores then compare the fast merge with a reference that looks at every record. Further tests
 * cover handing back an unchanged list, an index that outlives its rows, the collapse of duplicate
 * records and the comparison of variant names. Every test builds its own data with the small
 * builders, so none depends on another.
 */
#include "features/products/domain/inventory_stock_merge.h"

#include "stock_merge_reference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>

namespace nelvo {

// Failures show the product's fields rather than its bytes.
void PrintTo(const PosProduct& product, std::ostream* out) {
    *out << product.toString();
}

namespace {

PosVariant variant(const std::string& id, const std::string& name, double stock, bool tracked = true) {
    return {.id = id, .name = name, .stockOnHand = stock, .trackInventory = tracked};
}

// Not sellable and with its own price, unlike an entry the merge appends, so a merge that replaced
// an existing entry instead of updating it would fail the comparison.
PosBranchAvailability entry(const std::string& branch, double stock, double threshold) {
    return {.branchId = branch,
            .branchName = "Branch " + branch,
            .isSellable = false,
            .priceOverrideMinor = 950,
            .stockOnHand = stock,
            .stockThresholdLow = threshold};
}

// The id "p1" is also the default product of Rec, so a record applies to this product unless the
// case names another one.
PosProduct product(double stock, double threshold, std::vector<PosVariant> variants = {},
                   std::vector<PosBranchAvailability> branches = {}) {
    return {.id = "p1",
            .storeId = "s1",
            .name = "Tea",
            .trackInventory = true,
            .stockOnHand = stock,
            .stockThresholdLow = threshold,
            .variants = std::move(variants),
            .branchSettings = std::move(branches)};
}

// Short form of a stock record: left alone it is a product-level record of "p1" in "b1" with
// nothing available. Designated initialisers must follow the order of these fields, so a new field
// has to be placed with the existing cases in mind.
struct Rec {
    std::string branch = "b1";
    double available = 0;
    double reorder = 0;
    std::optional<std::string> variantId{};
    std::optional<std::string> variantName{};
    std::optional<std::string> baseUnit{};
    std::string productId = "p1";
    std::optional<std::string> branchName{};
};

// Record fields that Rec does not carry, such as the record's own id, keep their defaults.
InventoryStockRecord record(const Rec& r) {
    return {.storeProductId = r.productId,
            .branchId = r.branch,
            .branchName = r.branchName,
            .storeProductVariantId = r.variantId,
            .variantName = r.variantName,
            .baseUnitCode = r.baseUnit,
            .availableQuantity = r.available,
            .reorderLevel = r.reorder};
}

// Works on its own copy and returns it, so an expected product that differs in one detail can be
// written as a single expression.
template <class F>
PosProduct changed(PosProduct p, F&& change) {
    change(p);
    return p;
}

// The whole product is compared with the expected one, so a case also fails when the merge touches
// a field it should leave alone.
struct MergeCase {
    const char* name;
    PosProduct input;
    std::vector<Rec> stocks;
    std::optional<std::string> branch;
    PosProduct expected;
};

// Thresholds follow their own rule. Without a branch a product-level record leaves the product's
// threshold as it is, while matched variant records replace it with their sum; with a branch the
// product-level threshold is taken over.
TEST(InventoryStockMergeTest, BranchStockOverlaysProductsAsEachCaseSays) {
    // In the case of matching by id or name, "v1" takes 3, "Large" takes -4 shown as 0, and "Tin"
    // keeps 5, which makes 8. The threshold is 1 + 2 + 4 = 7, so the record of the unknown
    // "v-gone" still counts towards it. Where tracked variants hold stock and only a product-level
    // record exists, 2 and -1 give 2: the negative one counts as 0, the untracked 40 is left out,
    // and the record's 5 is not used.
    const std::vector<MergeCase> cases = {
        {"product-level stock replaces the product's; without a branch its threshold stays",
         product(10, 2),
         {{.available = 4, .reorder = 3}},
         std::nullopt,
         product(4, 2)},
        {"negative stock never shows below zero",
         product(10, 2),
         {{.available = -3}},
         std::nullopt,
         product(0, 2)},
        {"with a branch its entry takes stock and threshold and keeps its prices and flags",
         product(10, 2, {}, {entry("b0", 1, 1), entry("b1", 9, 1)}),
         {{.available = 4, .reorder = 3}},
         "b1",
         product(4, 3, {}, {entry("b0", 1, 1), entry("b1", 4, 3)})},
        {"a missing branch entry is appended, active and sellable, named by the records",
         product(10, 2),
         {{.available = 4, .reorder = 3}, {.available = 1, .variantId = "v9", .branchName = "Main"}},
         "b1",
         changed(product(4, 3),
                 [](PosProduct& p) {
                     // The name "Main" comes from the variant record, as the product-level record
                     // has none. That record matches no variant and adds nothing to the stock,
                     // which stays 4 and not 5.
                     p.branchSettings.push_back(
                         {.branchId = "b1", .branchName = "Main", .stockOnHand = 4, .stockThresholdLow = 3});
                 })},
        {"records of another branch are passed over when a branch is given",
         product(10, 2),
         {{.branch = "b2", .available = 4}},
         "b1",
         product(10, 2)},
        {"without a branch, branches are not added up: the first product-level record counts",
         product(10, 2),
         {{.branch = "b2", .available = 6}, {.branch = "b1", .available = 4}},
         std::nullopt,
         product(6, 2)},
        {"of duplicate product-level records the one with a base unit represents the scope",
         product(10, 2),
         {{.available = 1}, {.available = 7, .baseUnit = "pc"}, {.available = 8, .baseUnit = "box"}},
         std::nullopt,
         product(7, 2)},
        {"variant records set matched variants by id, or by name regardless of blanks and case; "
         "unmatched variants keep and count their stock",
         product(10, 2, {variant("v1", "Small", 1), variant("v2", "Large", 2), variant("v3", "Tin", 5)}),
         {{.available = 3, .reorder = 1, .variantId = "v1"},
          {.available = -4, .reorder = 2, .variantName = "  LARGE "},
          {.available = 9, .reorder = 4, .variantId = "v-gone"}},
         std::nullopt,
         product(8, 7, {variant("v1", "Small", 3), variant("v2", "Large", 0), variant("v3", "Tin", 5)})},
        {"a product-level threshold wins over the sum of the variant records'",
         product(10, 2, {variant("v1", "Small", 1)}, {entry("b1", 0, 1)}),
         {{.available = 3, .reorder = 1, .variantId = "v1"}, {.available = 20, .reorder = 6}},
         "b1",
         product(3, 6, {variant("v1", "Small", 3)}, {entry("b1", 3, 6)})},
        {"variant records that match no variant: the first one's stock, thresholds unchanged",
         product(10, 2, {variant("v1", "Small", 1)}, {entry("b1", 0, 5)}),
         {{.available = -2, .reorder = 4, .variantId = "x1"},
          {.available = 6, .reorder = 4, .variantId = "x2"}},
         "b1",
         product(0, 2, {variant("v1", "Small", 1)}, {entry("b1", 0, 5)})},
        {"product-level stock only: tracked variants holding stock tell the product's (clamped), not the "
         "record",
         product(10, 2,
                 {variant("v1", "Small", 2), variant("v2", "Large", -1), variant("v3", "Loose", 40, false)},
                 {entry("b1", 0, 1)}),
         {{.available = 5}},
         "b1",
         product(2, 0,
                 {variant("v1", "Small", 2), variant("v2", "Large", -1), variant("v3", "Loose", 40, false)},
                 {entry("b1", 2, 0)})},
        {"product-level stock only: a single tracked variant without stock takes the record's",
         product(10, 2, {variant("v1", "Small", 0), variant("v2", "Loose", 3, false)}),
         {{.available = 5}},
         std::nullopt,
         product(5, 2, {variant("v1", "Small", 5), variant("v2", "Loose", 3, false)})},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<InventoryStockRecord> stocks;
        for (const Rec& r : c.stocks) {
            stocks.push_back(record(r));
        }
        EXPECT_EQ(projectInventoryStocksIntoProduct(c.input, stocks, c.branch), c.expected);
    }
}

TEST(InventoryStockMergeTest, ProductsWithoutStockRowsKeepTheirOwnFiguresAndTheirPlace) {
    PosProduct tracked = product(10, 2, {variant("v1", "Small", 4)}, {entry("b1", 3, 1)});
    PosProduct other = tracked;
    other.id = "p2";
    PosProduct third = other;
    third.id = "p3";
    // Only "p1" has a record, and it stands in the middle, so a merge that gathered the changed
    // products at either end would be noticed.
    const std::vector<PosProduct> merged = mergeInventoryStocksIntoProductCatalog(
        {other, tracked, third}, {record({.available = 1, .productId = "p1"})}, std::nullopt);
    ASSERT_EQ(merged.size(), 3u);
    EXPECT_EQ(merged[0], other);
    EXPECT_EQ(merged[1].id, "p1");
    EXPECT_EQ(merged[1].stockOnHand, 4);  // the tracked variant's stock
    EXPECT_EQ(merged[2], third);
}

// A catalogue of 100,000 products is merged on every change of the stock rows: when no record
// applies, the very list passed in comes back, without a copy of any product.
TEST(InventoryStockMergeTest, NothingToApplyHandsTheSameListBack) {
    // Nothing applies for three reasons: there are no records, the record names no product, or it
    // belongs to another branch than the one asked for.
    const std::vector<std::vector<InventoryStockRecord>> nothingApplies = {
        {},
        {record({.available = 4, .productId = ""})},
        {record({.branch = "b2", .available = 4})},
    };
    for (const auto& stocks : nothingApplies) {
        std::vector<PosProduct> products = {product(10, 2), product(3, 1)};
        // Taken before the move. Moving a vector keeps its buffer, so an equal address afterwards
        // proves that the list itself came back.
        const PosProduct* storage = products.data();
        const std::vector<PosProduct> merged =
            mergeInventoryStocksIntoProductCatalog(std::move(products), stocks, "b1");
        EXPECT_EQ(merged.data(), storage);
        EXPECT_EQ(merged[0], product(10, 2));
    }
    // A record without a product to go to must not create one.
    EXPECT_TRUE(mergeInventoryStocksIntoProductCatalog({}, {record({.available = 4})}, std::nullopt).empty());
}

// Products and records come from one seed, and most records name products of this same store.
struct RandomStore {
    std::vector<PosProduct> products;
    std::vector<InventoryStockRecord> stocks;
};

// Products with and without variants and branch entries, and records of several branches that
// name them by variant id (as stored, padded, unknown), by variant name in other spellings, at the
// product level, or name products that do not exist or none at all; some products have no record.
RandomStore randomStore(std::uint32_t seed, int productCount, int recordCount,
                        const std::string& idPrefix = "p") {
    // The engine's sequence is fixed by the standard, so a failing case can be repeated from its
    // seed with the same build.
    std::mt19937 random(seed);
    // Gives 0 to n - 1; n must be above zero, since it is the divisor.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::vector<std::string> names = {"Small", "Large", "Été", "Tin"};
    // Besides the names in other case and with blanks around them, one of them a no-break space,
    // there is a word that no variant carries and a blank one, which counts as no name.
    const std::vector<std::string> spellings = {"small", " LARGE ", "ÉTÉ", "tin\u00a0", "Other", " "};
    const std::vector<std::string> branches = {"b1", "b2", "b3"};
    RandomStore store;
    for (int i = 0; i < productCount; ++i) {
        // Stock runs from -5 to 14, so products that start below zero occur as well.
        PosProduct p = product(pick(20) - 5, pick(5));
        p.id = idPrefix + std::to_string(i);
        // At most three variants, numbered from v0, so the index into the four names stays in
        // range.
        const int variants = pick(4);
        for (int k = 0; k < variants; ++k) {
            p.variants.push_back(
                variant(p.id + "-v" + std::to_string(k), names[std::size_t(k)], pick(10) - 3, pick(4) != 0));
        }
        // Each entry is present about one time in three, so a merge for "b1" or "b2" has entries
        // to update and entries to append.
        for (const std::string& branch : {std::string("b1"), std::string("b2")}) {
            if (pick(3) == 0) {
                p.branchSettings.push_back(entry(branch, pick(9), pick(4)));
            }
        }
        store.products.push_back(std::move(p));
    }
    for (int r = 0; r < recordCount; ++r) {
        // Every tenth product has no record: its id is moved past the catalogue's.
        int target = pick(productCount + productCount / 5 + 1);
        // With 150 products a target of 19 becomes 169, which no product has, so products 9, 19,
        // 29 and so on get no record and must come back unchanged.
        target += target % 10 == 9 ? productCount : 0;
        Rec rec{.branch = branches[std::size_t(pick(3))],
                .available = double(pick(20) - 6),
                .reorder = double(pick(6))};
        rec.productId = pick(25) == 0 ? std::string() : idPrefix + std::to_string(target);
        // The suffix goes up to v3 while products stop at v2, so some of these ids name a variant
        // the product does not have.
        const std::string variantId = rec.productId + "-v" + std::to_string(pick(4));
        // Of seven draws, one stays at the product level, one has a blank variant id that must
        // count as product level, two name the variant exactly, one pads the id with blanks, one
        // uses an unknown id and the last goes by name.
        switch (pick(7)) {
            case 0:
                break;
            case 1:
                rec.variantId = pick(2) == 0 ? "" : "  ";
                break;
            case 2:
            case 3:
                rec.variantId = variantId;
                break;
            case 4:
                rec.variantId = " " + variantId + " ";
                break;
            case 5:
                rec.variantId = "x" + std::to_string(pick(3));
                break;
            default:
                rec.variantName = spellings[std::size_t(pick(int(spellings.size())))];
                break;
        }
        // A quarter of the records get a real unit and a quarter a blank one. The blank one must
        // not win when duplicates of a scope are compared.
        if (const int unit = pick(4); unit == 0) {
            rec.baseUnit = "pc";
        } else if (unit == 1) {
            rec.baseUnit = "  ";
        }
        if (pick(2) == 0) {
            rec.branchName = "Branch " + rec.branch;
        }
        store.stocks.push_back(record(rec));
    }
    return store;
}

TEST(InventoryStockMergeTest, MergesAgreeWithLookingAtEveryRecordOverRandomStores) {
    struct RandomCase {
        const char* name;
        std::uint32_t seed;
        int products;
        int records;
        std::optional<std::string> branch;
    };
    // The counts set how crowded a scope gets: 40 records leave most of 200 products untouched,
    // while 800 records over 20 products give many duplicates to choose from.
    const std::vector<RandomCase> cases = {
        {"one branch", 1, 150, 600, "b1"},
        {"every branch", 2, 150, 600, std::nullopt},
        {"an empty branch id counts as every branch", 3, 100, 300, ""},
        {"a branch no record names", 4, 100, 300, "b9"},
        {"few records", 5, 200, 40, "b2"},
        {"many records per product", 6, 20, 800, "b1"},
        {"many records per product, every branch", 7, 20, 800, std::nullopt},
    };
    for (const RandomCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RandomStore store = randomStore(c.seed, c.products, c.records);
        // The reference goes through every record for each product and needs no index, so an error
        // in the index cannot hide in the expected result.
        const std::vector<PosProduct> expected =
            testing::mergeStocksLookingAtEveryRecord(store.products, store.stocks, c.branch);
        std::size_t changed = 0;
        // Guards against a comparison that passes because nothing happened: apart from "b9", which
        // no record names, some products must change but not all of them.
        for (std::size_t i = 0; i < expected.size(); ++i) {
            changed += expected[i] == store.products[i] ? 0 : 1;
        }
        if (c.branch != "b9") {
            EXPECT_GT(changed, 0u);
            EXPECT_LT(changed, expected.size());
        }
        EXPECT_EQ(mergeInventoryStocksIntoProductCatalog(store.products, store.stocks, c.branch), expected);

        // One index, built once, serves the whole catalogue and each product alone.
        const InventoryStockIndex index(store.stocks, c.branch);
        EXPECT_EQ(mergeInventoryStocksIntoProductCatalog(store.products, index), expected);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            // The merge of a single product edits it in place, so it works on a copy and the store
            // stays as it was for the next step.
            PosProduct one = store.products[i];
            mergeInventoryStocksIntoProduct(one, index);
            EXPECT_EQ(one, expected[i]) << one.id;
        }
    }
}

// The index is shared past the rows it was built from (the stream replaces them on every change),
// so it must hold its own copy of every text it compares or hands out.
TEST(InventoryStockMergeTest, AnIndexKeepsItsTextsWhenTheRowsChangeUnderIt) {
    // The prefix of 40 characters makes the product ids too long for the buffer inside a string
    // object, so their text lies on the heap.
    RandomStore store = randomStore(8, 3000, 9000, std::string(40, 'q'));
    const std::string longId(20000, 'v');
    store.products[0].variants.push_back(variant(longId, "Bulk", 1));
    // The only record for the very long variant id, which checks that the index copies a text of
    // 20,000 characters whole.
    store.stocks.push_back(record({.available = 12, .variantId = longId, .productId = store.products[0].id}));
    // Must be worked out before the rows are overwritten below, since the reference reads the rows
    // themselves.
    const std::vector<PosProduct> expected =
        testing::mergeStocksLookingAtEveryRecord(store.products, store.stocks, "b1");
    const InventoryStockIndex index(store.stocks, "b1");
    // Each text is overwritten in place at its old length, so its memory stays valid. An index
    // that only pointed into the rows would read '#' and fail by comparison, not by undefined
    // behaviour.
    for (InventoryStockRecord& stock : store.stocks) {
        for (std::string* text : {&stock.storeProductId, &stock.branchId}) {
            std::fill(text->begin(), text->end(), '#');
        }
        for (std::optional<std::string>* text :
             {&stock.storeProductVariantId, &stock.variantName, &stock.branchName}) {
            // Absent texts are skipped, because reading an empty optional is undefined.
            if (*text) {
                std::fill((*text)->begin(), (*text)->end(), '#');
            }
        }
    }
    EXPECT_EQ(mergeInventoryStocksIntoProductCatalog(store.products, index), expected);
    // The long variant started at 1, so 12 shows that its record was found and applied.
    EXPECT_EQ(expected[0].variants.back().stockOnHand, 12);
}

TEST(InventoryStockMergeTest, ScopesCollapseToOneRepresentativeInFirstAppearanceOrder) {
    // The id serves as a label here, so the result shows which of several equal records was kept.
    auto named = [](const char* id, Rec r) {
        InventoryStockRecord stock = record(r);
        stock.id = id;
        return stock;
    };
    // Nine records fall into four scopes. The first with a real unit represents its scope but
    // takes the place where the scope first appeared: "product with unit" stands in the position
    // of "product". In "b2" neither record has a unit, so the earlier "other branch" stays. A
    // variant known only by name forms a scope of its own, apart from "v1".
    const std::vector<InventoryStockRecord> collapsed = collapseInventoryStockScopes({
        named("product", {}),
        named("variant", {.variantId = "v1"}),
        named("product with unit", {.baseUnit = "pc"}),
        named("same variant, blanks around its id", {.variantId = " v1 ", .baseUnit = "pc"}),
        named("other branch", {.branch = "b2"}),
        named("by name", {.variantName = " Red "}),
        named("same name, other case", {.variantName = "RED", .baseUnit = "pc"}),
        named("blank unit does not count", {.baseUnit = "  "}),
        named("blank variant id counts as product level", {.branch = "b2", .variantId = "  "}),
    });
    std::vector<std::string> ids;
    for (const InventoryStockRecord& stock : collapsed) {
        ids.push_back(stock.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"product with unit", "same variant, blanks around its id",
                                             "other branch", "same name, other case"}));
}

TEST(InventoryStockMergeTest, VariantNamesNormaliseByBlanksAndCase) {
    EXPECT_EQ(normalizedInventoryVariantName(std::nullopt), "");
    EXPECT_EQ(normalizedInventoryVariantName(" \t "), "");
    // Trimming covers the no-break space, and lowering the case goes beyond ASCII, so "É" becomes
    // "é". The blank inside the name is kept.
    EXPECT_EQ(normalizedInventoryVariantName("  Été LARGE\u00a0"), "été large");
    // A record is product level only when both variant id and name are blank or absent; a name
    // alone makes it a variant record.
    EXPECT_TRUE(isProductLevelInventoryStock(record({.variantId = " ", .variantName = " "})));
    EXPECT_FALSE(isProductLevelInventoryStock(record({.variantName = "Red"})));
}

}  // namespace
}  // namespace nelvo
