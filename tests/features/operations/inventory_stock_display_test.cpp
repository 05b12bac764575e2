/*
 * Checks how stock rows are prepared for display: overlaid with live catalogue figures, filtered,
 * sorted, grouped by product and branch, and counted. The same work exists in two forms, as free
 * functions over whole records and as InventoryStockTable, which answers with places into its
 * rows. The early tests pin the rules with small numbers. The later ones generate rows from fixed
 * seeds and hold the table to the free functions and to OperationsLocalDataSource::passes(), so a
 * rule changed in one form has to change in the other.
 */
#include "features/operations/domain/inventory_stock_display.h"

#include "core/search/recent_searches.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/domain/inventory_stock_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>

namespace nelvo {
namespace {

// The id is built before the arguments are moved away, and the name is taken from the record for
// the same reason. Two rows of the same product and branch get the same id, such as p1@b1.
InventoryStockRecord stock(std::string product, std::string branch = "b1") {
    InventoryStockRecord record;
    record.id = product + "@" + branch;
    record.storeProductId = std::move(product);
    record.branchId = std::move(branch);
    record.productName = "Product " + record.storeProductId;
    return record;
}

// A product whose stock is tracked and that has no variants. A threshold of 0 stands for none, so
// rows keep their own reorder level.
InventoryCatalogProduct tracked(std::string id, double stock, double threshold = 0) {
    return InventoryCatalogProduct{std::move(id), true, stock, threshold, {}};
}

// One stored row and one product in, the figures after alignment out; shown is expected both on
// hand and available.
struct AlignCase {
    const char* name;
    InventoryStockRecord record;
    InventoryCatalogProduct product;
    double shown;
    double reorder;
    std::string status;
};

TEST(InventoryStockDisplayTest, AlignmentOverlaysTheLiveStockAndRecomputesTheStatus) {
    InventoryStockRecord plain = stock("p1");
    plain.availableQuantity = 5;
    InventoryStockRecord withMinimum = plain;
    withMinimum.minimumLevel = 4;
    InventoryStockRecord withReorder = plain;
    withReorder.reorderLevel = 4;
    withReorder.status = "healthy";
    InventoryStockRecord kept = plain;
    kept.status = "custom";
    // The row has 5 available, so any other figure comes from the catalogue. A stock of -2 is
    // shown as 0; 6 is under the threshold of 8; 4 is exactly at the minimum, which already counts
    // as critical; and 8 is above the kept reorder level of 4. The untracked product's 99 is
    // ignored, so the row's 5 and its status stay.
    const AlignCase cases[] = {
        {"negative tracked stock shows 0", plain, tracked("p1", -2), 0, 0, "out_of_stock"},
        {"threshold 8 with 6 live", plain, tracked("p1", 6, 8), 6, 8, "low"},
        {"minimum 4 with 4 live", withMinimum, tracked("p1", 4), 4, 0, "critical"},
        {"threshold 0 keeps the row's reorder level", withReorder, tracked("p1", 8), 8, 4, "healthy"},
        {"untracked product shows the row's available", kept, {"p1", false, 99, 0, {}}, 5, 0, "custom"},
    };
    for (const AlignCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto aligned = alignInventoryStocksWithCatalog({c.record}, {c.product});
        ASSERT_EQ(aligned.size(), 1u);
        EXPECT_EQ(aligned[0].onHandQuantity, c.shown);
        EXPECT_EQ(aligned[0].availableQuantity, c.shown);
        EXPECT_EQ(aligned[0].reorderLevel, c.reorder);
        EXPECT_EQ(aligned[0].status, c.status);
    }
}

TEST(InventoryStockDisplayTest, AVariantRowTakesItsVariantsFiguresMatchedByIdOrName) {
    // The product's own 50 and 10 must not appear in the variant rows; they would show that the
    // variant was not found.
    InventoryCatalogProduct product = tracked("p1", 50, 10);
    // The SKU and barcode are optional, and an empty text differs from an absent value: the empty
    // SKU of Large replaces the row's old one.
    product.variants = {{"v1", "Small", "S-SKU", std::nullopt, 3, true},
                        {"v2", "Large", "", "L-BC", 7, true}};
    InventoryStockRecord byName = stock("p1");
    // Matched to Large despite its case and outer spaces, as the padded id below is matched to v1.
    byName.variantName = "  lARGE ";
    byName.sku = "old";
    byName.barcode = "old-bc";
    byName.reorderLevel = 9;
    InventoryStockRecord byId = stock("p1");
    byId.storeProductVariantId = " v1";
    const auto aligned = alignInventoryStocksWithCatalog({byName, byId}, {product});
    EXPECT_EQ(aligned[0].availableQuantity, 7);
    EXPECT_EQ(aligned[0].reorderLevel, 9) << "a variant keeps its row's reorder level";
    // 7 available is under the row's own reorder level of 9, hence low.
    EXPECT_EQ(aligned[0].status, "low");
    EXPECT_EQ(aligned[0].sku, "") << "an empty variant SKU is present";
    EXPECT_EQ(aligned[0].barcode, "L-BC");
    EXPECT_EQ(aligned[1].availableQuantity, 3);
    EXPECT_EQ(aligned[1].sku, "S-SKU");
}

TEST(InventoryStockDisplayTest, RowsOfUnknownProductsAreDroppedUnlessTheCatalogueIsEmpty) {
    // The third row's product id is padded and still counts as p1, so two rows survive a catalogue
    // that knows only p1.
    const std::vector<InventoryStockRecord> rows{stock("p1"), stock("gone"), stock(" p1 ", "b2")};
    EXPECT_EQ(filterInventoryStocksToKnownProducts(rows, {tracked("p1", 1)}).size(), 2u);
    // An empty catalogue means nothing is known about the products, not that there are none, so no
    // row is dropped and none is changed.
    EXPECT_EQ(filterInventoryStocksToKnownProducts(rows, {}).size(), 3u);
    EXPECT_EQ(alignInventoryStocksWithCatalog(rows, {}), rows);
    EXPECT_EQ(InventoryStockTable(rows, std::vector{tracked("p1", 1)}).size(), 2u);
    EXPECT_EQ(InventoryStockTable(rows, {}).size(), 3u);
}

TEST(InventoryStockDisplayTest, AProductLevelRowAndThreeVariantsMakeOneGroupWithTheProductFigures) {
    InventoryStockRecord product = stock("p1");
    product.availableQuantity = 10;
    product.onHandQuantity = 12;
    product.reorderLevel = 4;
    product.inventoryValue = 100;
    std::vector<InventoryStockRecord> rows;
    for (const char* variant : {"v1", "v2", "v3"}) {
        InventoryStockRecord row = stock("p1");
        row.storeProductVariantId = variant;
        row.availableQuantity = 1;
        row.reorderLevel = 5;
        rows.push_back(row);
    }
    // The product-level row goes between the variants, so the group has to find it by what it is
    // and not by standing first.
    rows.insert(rows.begin() + 1, product);
    const auto groups = groupInventoryStocksForDisplay(rows);
    ASSERT_EQ(groups.size(), 1u);
    // The representative is a place in the rows passed in; here it is the product-level row at
    // place 1.
    EXPECT_EQ(groups[0].representative, 1u);
    EXPECT_EQ(groups[0].variantCount, 3);
    // The product's 10 is taken as it stands and the three variants are not added to it, which
    // would give 13.
    EXPECT_EQ(groups[0].availableQuantity, 10);
    EXPECT_EQ(groups[0].onHandQuantity, 12);
    EXPECT_EQ(groups[0].reorderLevel, 4);
    EXPECT_EQ(groups[0].inventoryValue, 100);
    EXPECT_EQ(groups[0].status, "healthy");

    // Without the product-level row the variants are summed, levels too.
    rows.erase(rows.begin() + 1);
    const auto variantsOnly = groupInventoryStocksForDisplay(rows);
    ASSERT_EQ(variantsOnly.size(), 1u);
    EXPECT_EQ(variantsOnly[0].availableQuantity, 3);
    // Three variants at 1 available and level 5 give 3 against 15, so the sum is low as well.
    EXPECT_EQ(variantsOnly[0].reorderLevel, 15);
    EXPECT_EQ(variantsOnly[0].status, "low");
}

TEST(InventoryStockDisplayTest, RepeatedScopesCollapseAndBranchesMakeTheirOwnGroups) {
    InventoryStockRecord first = stock("p1");
    first.availableQuantity = 1;
    // Same product and branch as the first row and no variant on either, so both describe one
    // scope and only one of them may count.
    InventoryStockRecord withUnit = stock("p1");
    withUnit.availableQuantity = 2;
    withUnit.baseUnitCode = "pc";
    // The repeat stands at place 2, behind p2, yet the group keeps the position of its first row:
    // p1 in b1, then p2, then p1 in b2.
    const std::vector<InventoryStockRecord> rows{first, stock("p2"), withUnit, stock("p1", "b2")};
    const auto groups = groupInventoryStocksForDisplay(rows);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].representative, 2u) << "the later row names a base unit the earlier lacks";
    // The figure of the chosen row is used alone; adding the two would give 3.
    EXPECT_EQ(groups[0].availableQuantity, 2);
    EXPECT_EQ(rows[groups[1].representative].storeProductId, "p2");
    EXPECT_EQ(rows[groups[2].representative].branchId, "b2");
}

TEST(InventoryStockDisplayTest, UnderAllBranchesAProductInThreeBranchesCountsOnce) {
    std::vector<InventoryStockRecord> rows;
    // The same product is out of stock in three branches, each with a value of 2.
    for (const char* branch : {"b1", "b2", "b3"}) {
        InventoryStockRecord row = stock("p1", branch);
        row.status = "out_of_stock";
        row.inventoryValue = 2;
        rows.push_back(row);
    }
    rows.push_back(stock("p2"));
    rows.back().availableQuantity = 5;
    const InventoryStockTable table(rows, {});
    const auto visible = table.visible({});
    const auto groups = table.groups(visible);
    // Two products are counted although there are four rows, and p1 adds one to a status count and
    // not three. The value does add up over the branches: 2 + 2 + 2 = 6.
    EXPECT_EQ(table.metrics(visible, groups), (InventoryMetrics{2, 1, 1, 6}));
    // The free functions have to give the same metrics as the table.
    EXPECT_EQ(inventoryMetrics(rows, groupInventoryStocksForDisplay(rows)), (InventoryMetrics{2, 1, 1, 6}));
}

TEST(InventoryStockDisplayTest, FiltersCountTheirActivePartsAndASortCountsToo) {
    InventoryAdvancedFilters filters;
    EXPECT_EQ(filters.activeCount(), 0);
    filters.sortBy = InventorySort::valueHigh;
    EXPECT_EQ(filters.activeCount(), 1);
    EXPECT_TRUE(filters.hasActiveFilters());
    // An empty category is no filter, so the count stays at the one for the sort.
    filters.categoryName = "";
    EXPECT_EQ(filters.activeCount(), 1);
    filters.categoryName = "Drinks";
    filters.lowOnly = filters.outOfStockOnly = filters.variantsOnly = filters.barcodeOnly = true;
    // Four flags, the category and the sort make six.
    EXPECT_EQ(filters.activeCount(), 6);
    // An empty argument to copyWith() keeps the current value, so only the low flag changes and
    // the out-of-stock flag stays set.
    const InventoryAdvancedFilters copy = filters.copyWith(false, std::nullopt);
    EXPECT_FALSE(copy.lowOnly);
    EXPECT_TRUE(copy.outOfStockOnly);
    EXPECT_EQ(copy.categoryName, "Drinks");
    EXPECT_EQ(copy.sortBy, InventorySort::valueHigh);
}

TEST(InventoryStockDisplayTest, AdvancedFiltersMatchTheirRules) {
    // The category is padded and the unit in capitals, to show which comparisons trim and which
    // also ignore case.
    InventoryStockRecord record = stock("p1");
    record.categoryName = " Drinks ";
    record.baseUnitCode = "KG";
    record.status = "critical";
    InventoryAdvancedFilters category;
    category.categoryName = "Drinks";
    InventoryAdvancedFilters lowerCase;
    lowerCase.categoryName = "drinks";
    InventoryAdvancedFilters variants;
    variants.variantsOnly = true;
    InventoryAdvancedFilters barcode;
    barcode.barcodeOnly = true;
    InventoryAdvancedFilters out;
    out.outOfStockOnly = true;
    InventoryAdvancedFilters low;
    low.lowOnly = true;
    EXPECT_TRUE(matchesInventoryAdvancedFilters(record, category));
    EXPECT_FALSE(matchesInventoryAdvancedFilters(record, lowerCase)) << "the category matches in its case";
    EXPECT_FALSE(matchesInventoryAdvancedFilters(record, variants));
    EXPECT_FALSE(matchesInventoryAdvancedFilters(record, barcode));
    EXPECT_FALSE(matchesInventoryAdvancedFilters(record, out));
    // A critical row passes the low filter, though it does not pass the out-of-stock one.
    EXPECT_TRUE(matchesInventoryAdvancedFilters(record, low));
    // The search text is trimmed and matched without regard to case, and it reaches the base unit:
    // " kg " finds KG.
    EXPECT_TRUE(matchesInventoryAdvancedFilters(record, {}, " kg "));
    EXPECT_FALSE(matchesInventoryAdvancedFilters(record, {}, "tea"));

    const InventoryStockTable table(std::vector{record}, {});
    EXPECT_EQ(table.countMatching(category, "KG"), 1u);
    EXPECT_EQ(table.countMatching(lowerCase, ""), 0u);
    // The filter alone would match this row; the text has to match as well.
    EXPECT_EQ(table.countMatching(low, "nothing like it"), 0u);
}

TEST(InventoryStockDisplayTest, SortsFollowTheirKeysAndAVariantGroupFollowsItsLowestRow) {
    std::vector<InventoryStockRecord> rows;
    // The values below are twice these numbers, so ordering by value and by available gives the
    // same sequence.
    const double available[] = {5, 1, 9};
    const char* names[] = {"banana", "Apple", "cherry"};
    for (int i = 0; i < 3; ++i) {
        InventoryStockRecord row = stock("p" + std::to_string(i));
        row.productName = names[i];
        row.availableQuantity = available[i];
        row.inventoryValue = available[i] * 2;
        rows.push_back(row);
    }
    // Sorts the rows once through the free function and once through the table, requires both to
    // agree, and returns the first letters of the names in order. The string inside it hides the
    // outer array of names.
    const auto order = [&](InventorySort sort) {
        InventoryAdvancedFilters filters;
        filters.sortBy = sort;
        std::string names;
        for (const auto& row : applyInventoryAdvancedFilters(rows, filters)) {
            names += row.productName.substr(0, 1);
        }
        InventoryStockSelection selection;
        selection.filters = filters;
        const InventoryStockTable table(rows, {});
        std::string viaTable;
        for (std::uint32_t place : table.visible(selection)) {
            viaTable += table.record(place).productName.substr(0, 1);
        }
        EXPECT_EQ(names, viaTable);
        return names;
    };
    EXPECT_EQ(order(InventorySort::relevance), "bAc");
    // Case is ignored: by byte value a capital also comes first, so the order of banana and cherry
    // matters here only after Apple.
    EXPECT_EQ(order(InventorySort::nameAsc), "Abc");
    EXPECT_EQ(order(InventorySort::availableHigh), "cbA");
    EXPECT_EQ(order(InventorySort::availableLow), "Abc");
    EXPECT_EQ(order(InventorySort::valueHigh), "cbA");

    // Two variants of one product: the group sorts where its lowest row stands.
    InventoryStockRecord variant = rows[2];
    variant.storeProductVariantId = "v";
    variant.availableQuantity = 0.5;
    rows.push_back(variant);
    InventoryAdvancedFilters low;
    low.sortBy = InventorySort::availableLow;
    const auto sorted = applyInventoryAdvancedFilters(rows, low);
    const auto groups = groupInventoryStocksForDisplay(sorted);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(sorted[groups[0].representative].productName, "cherry");
}

TEST(InventoryStockDisplayTest, SuggestionsFollowTheVisibleRowsAndCategoriesIgnoreCase) {
    std::vector<InventoryStockRecord> rows{stock("p1"), stock("p2", "b2")};
    rows[0].categoryName = "beta";
    rows[1].categoryName = " Alpha ";
    // A suggestion is kept only when product and branch occur together in one row. The rows hold
    // p1 in b1 and p2 in b2, so the suggestion for p1 in b2 goes, even though both its parts are
    // visible separately.
    const std::vector<ReorderSuggestionRecord> suggestions{{"p2", "Two", "b2", "B2", 4, std::nullopt},
                                                           {"p1", "One", "b2", "B2", 4, std::nullopt},
                                                           {"p1", "One", "b1", "B1", 4, std::nullopt}};
    const auto kept = applyReorderAdvancedFilters(suggestions, rows);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].productId, "p2");
    EXPECT_EQ(kept[1].branchId, "b1");
    // With no visible rows there is nothing to suggest for, which is the opposite of the empty
    // catalogue that keeps all rows.
    EXPECT_TRUE(applyReorderAdvancedFilters(suggestions, {}).empty());
    const InventoryStockTable table(rows, {});
    EXPECT_EQ(table.reorder(suggestions, table.visible({})), kept);
    EXPECT_EQ(inventoryCategories(rows), (std::vector<std::string>{"Alpha", "beta"}));
    EXPECT_EQ(table.categories(), (std::vector<std::string>{"Alpha", "beta"}));
}

TEST(InventoryStockDisplayTest, RecentSearchesKeepEightExactTextsNewestFirst) {
    RecentSearches recent;
    // Nine texts are saved and eight are kept, so the oldest, search 1, drops out. The outer
    // spaces are trimmed before saving.
    for (int i = 1; i <= 9; ++i) {
        recent.save(QStringLiteral(" search %1 ").arg(i));
    }
    ASSERT_EQ(recent.entries().size(), 8);
    EXPECT_EQ(recent.entries().front(), "search 9");
    EXPECT_EQ(recent.entries().back(), "search 2");
    // Saving a known text again moves it to the front and does not add a second entry, so the size
    // stays at eight.
    recent.save("search 5");
    EXPECT_EQ(recent.entries().front(), "search 5");
    EXPECT_EQ(recent.entries().size(), 8);
    // A blank text is ignored.
    recent.save("   ");
    EXPECT_EQ(recent.entries().front(), "search 5");
    recent.save("SEARCH 5");
    EXPECT_EQ(recent.entries()[0], "SEARCH 5");
    EXPECT_EQ(recent.entries()[1], "search 5") << "texts differing in case are two entries";
    recent.remove("search 5");
    // With the lower-case text removed, the newest of the remaining searches follows SEARCH 5.
    EXPECT_EQ(recent.entries()[1], "search 9");
    std::vector<std::string> entries;
    for (const QString& entry : recent.entries()) {
        entries.push_back(entry.toStdString());
    }
    // An empty query offers all entries in their order; otherwise an entry is offered if it
    // contains the text in whatever case.
    EXPECT_EQ(auditAutocompleteOptions("", entries), entries);
    EXPECT_EQ(auditAutocompleteOptions("h 5", entries), (std::vector<std::string>{"SEARCH 5"}));
}

TEST(InventoryStockDisplayTest, SuggestionTextsComeFromRecentSearchesThenTheRows) {
    std::vector<InventoryStockRecord> rows;
    for (int i = 0; i < 20; ++i) {
        InventoryStockRecord row = stock("p" + std::to_string(i));
        row.productName = "Milk " + std::to_string(i);
        // Each row has the same padded SKU, which has to be offered once and trimmed.
        row.sku = " MILK-SKU ";
        rows.push_back(row);
    }
    // The first row's name no longer matches but its SKU does, so MILK-SKU comes ahead of the
    // names of the rows behind it.
    rows[0].productName = "Bread";
    const InventoryStockTable table(rows, {});
    const auto options = table.autocompleteOptions("milk", {"old milk", "tea"}, {});
    // Recent searches that match come first, then texts from the rows, eight in all: one search,
    // one SKU and six names.
    EXPECT_EQ(options, (std::vector<std::string>{"old milk", "MILK-SKU", "Milk 1", "Milk 2", "Milk 3",
                                                 "Milk 4", "Milk 5", "Milk 6"}));
    EXPECT_EQ(table.autocompleteOptions("  ", {"tea"}, {}), (std::vector<std::string>{"tea"}));
}

// The page's search runs over the rows in memory: it must keep exactly the rows the stock watch
// would have passed for the same search and flags.
TEST(InventoryStockDisplayTest, TheInMemorySearchKeepsTheRowsOfTheStockWatch) {
    // A fixed seed gives the same numbers on each run, so a failure can be repeated.
    std::mt19937 random(73);
    // Accents, mixed case, an empty word and a blank one are included because the two searches
    // could most easily differ in how they fold case and trim.
    const char* words[] = {"Milk", "mílk", "Tea", "TEA bag", "Bread", "çay", "Café", "", " "};
    const char* statuses[] = {"healthy", "low", "critical", "out_of_stock", "LOW"};
    const auto pick = [&](auto& list) { return std::string(list[random() % std::size(list)]); };
    std::vector<InventoryStockRecord> rows;
    for (int i = 0; i < 5000; ++i) {
        // 900 is a multiple of 3, so a product always falls in the same branch and ids repeat: row
        // 0 and row 900 are both p0@b0. The comparison below is therefore of whole lists of ids in
        // order, with their repeats.
        InventoryStockRecord row = stock("p" + std::to_string(i % 900), "b" + std::to_string(i % 3));
        row.productName = pick(words) + " " + std::to_string(i % 50);
        row.status = pick(statuses);
        if (random() % 2) {
            row.branchName = pick(words);
        }
        if (random() % 2) {
            row.sku = pick(words) + "-" + std::to_string(i % 7);
        }
        if (random() % 3 == 0) {
            row.barcode = std::to_string(4000000 + i);
        }
        if (random() % 2) {
            row.categoryName = pick(words);
        }
        rows.push_back(row);
    }
    const InventoryStockTable table(rows, {});
    const char* queries[] = {"", "milk", " TEA ", "ea b", "7", "bread 4", "café", "-3", "zzz", "40001"};
    for (const char* query : queries) {
        // The two low bits of flags switch the low and out-of-stock filters, so 0 to 3 covers both
        // off, each alone and both on.
        for (int flags = 0; flags < 4; ++flags) {
            SCOPED_TRACE(std::string(query) + " / " + std::to_string(flags));
            InventoryStockFilter filter{bool(flags & 1), bool(flags & 2), query};
            std::vector<std::string> expected;
            for (const auto& row : rows) {
                // passes() decides row by row and is the reference here; the table's search has to
                // reach the same answer.
                if (OperationsLocalDataSource::passes(row, std::nullopt, filter)) {
                    expected.push_back(row.id);
                }
            }
            // The selection takes the text first and the flags after it, while the filter above
            // takes the text last.
            InventoryStockSelection selection{query, filter.lowOnly, filter.outOfStockOnly, {}};
            std::vector<std::string> actual;
            for (std::uint32_t place : table.visible(selection)) {
                actual.push_back(table.record(place).id);
            }
            EXPECT_EQ(actual, expected);
        }
    }
}

// The search reads the rows' texts laid end to end: a key that would run from one row's text into
// the next, or that holds the byte between them, matches no row, and a match in the first or the
// last text still finds its row, in stored order and in a sorted one.
TEST(InventoryStockDisplayTest, ASearchMatchesWithinOneRowsTextOnly) {
    std::vector<InventoryStockRecord> rows;
    for (const auto& [name, category, status] :
         {std::tuple{"Alpha", "Tea", "healthy"}, std::tuple{"Bread", "", "low"},
          std::tuple{"Zest", "Tea", "low"}}) {
        InventoryStockRecord row = stock(std::string(name), "b1");
        row.productName = name;
        row.categoryName = category;
        row.status = status;
        // Zest has the least available, so sorting by lowest available moves it ahead of the rows
        // stored before it.
        row.availableQuantity = row.productName == "Zest" ? 1 : 5;
        rows.push_back(row);
    }
    const InventoryStockTable table(rows, {});
    struct Case {
        std::string query;
        std::vector<std::string> names;
    };
    // The names are in stored order. The text teab would match only if Alpha's category ran on
    // into Bread's name. The literal with the \x01 byte is split in two because a hex escape takes
    // in as many hex digits as follow, and the b of bread is one.
    const Case cases[] = {
        {"tea", {"Alpha", "Zest"}},
        {"alpha", {"Alpha"}},
        {"est", {"Zest"}},
        {"teab", {}},
        {"tea bread", {}},
        {"tea\x01"
         "bread",
         {}},
        {"\x01", {}},
        {"bread", {"Bread"}},
    };
    for (const Case& c : cases) {
        for (const bool lowOnly : {false, true}) {
            for (const InventorySort sort : {InventorySort::relevance, InventorySort::availableLow}) {
                SCOPED_TRACE(c.query + (lowOnly ? " / low" : "") + " / sort " + std::to_string(int(sort)));
                InventoryStockSelection selection{c.query, lowOnly, false, {}};
                selection.filters.sortBy = sort;
                std::vector<std::string> expected;
                for (const std::string& name : c.names) {
                    // Alpha is the only healthy row, so the low flag removes it and no other.
                    if (!lowOnly || name != "Alpha") {
                        expected.push_back(name);
                    }
                }
                // Moves the last name to the front: Alpha, Zest becomes Zest, Alpha, since 1
                // available sorts before 5. With a single name left there is nothing to reorder.
                if (sort == InventorySort::availableLow && expected.size() > 1 && expected.back() == "Zest") {
                    std::rotate(expected.begin(), expected.end() - 1, expected.end());
                }
                std::vector<std::string> actual;
                for (std::uint32_t place : table.visible(selection)) {
                    actual.push_back(table.record(place).productName);
                }
                EXPECT_EQ(actual, expected);
            }
        }
    }
}

// The table keeps only the figures alignment changes and reads the rest from the stored rows, so
// over a catalogue that changes quantities, levels, statuses, SKUs and barcodes it must show what
// the whole aligned records would: the same rows in the same order, the same records, groups,
// figures and counts.
TEST(InventoryStockDisplayTest, TheTableShowsWhatTheWholeAlignedRecordsWouldOverALiveCatalogue) {
    std::mt19937 random(7373);
    // True in about the given share of calls, out of a hundred.
    const auto chance = [&](int percent) { return int(random() % 100) < percent; };
    std::vector<InventoryCatalogProduct> catalog;
    for (int p = 0; p < 60; ++p) {
        // Stock runs from -2 to 9 and the threshold is often 0, so the floor at zero and the
        // fallback to the row's own level both occur. Values in braces are evaluated from left to
        // right, which keeps the sequence of random numbers fixed.
        InventoryCatalogProduct product{"p" + std::to_string(p),
                                        chance(70),
                                        double(int(random() % 12) - 2),
                                        double(random() % 3 == 0 ? 0 : random() % 8),
                                        {}};
        // The bound is never above 2, so only v0 and v1 can exist. Rows below also name v2, which
        // no product has, and so cover the unknown variant.
        for (int v = 0; v < int(random() % 3); ++v) {
            InventoryCatalogVariant variant{
                "v" + std::to_string(v), "Size " + std::to_string(v), std::nullopt, std::nullopt, 0, true};
            if (chance(50)) {
                variant.sku = "VS-" + std::to_string(p) + "-" + std::to_string(v);
            }
            if (chance(50)) {
                variant.barcode = std::to_string(7000 + 10 * p + v);
            }
            // Starts at -1, so that variants need the floor at zero as well.
            variant.stockOnHand = double(int(random() % 9) - 1);
            variant.trackInventory = chance(80);
            product.variants.push_back(variant);
        }
        catalog.push_back(product);
    }
    const char* statuses[] = {"healthy", "low", "critical", "out_of_stock", "custom"};
    const char* categories[] = {"Drinks", " Bakery ", "drinks"};
    std::vector<InventoryStockRecord> rows;
    for (int i = 0; i < 600; ++i) {
        // One product in ten is unknown to the catalogue.
        InventoryStockRecord row =
            stock("p" + std::to_string(random() % 66), "b" + std::to_string(random() % 2));
        row.status = statuses[random() % std::size(statuses)];
        row.availableQuantity = double(random() % 10);
        row.onHandQuantity = row.availableQuantity + double(random() % 3);
        row.inTransitQuantity = double(random() % 4);
        row.reorderLevel = double(random() % 6);
        row.minimumLevel = double(random() % 3);
        // Quarters are held exactly by a double, so a total does not depend on the order in which
        // the values are added.
        row.inventoryValue = double(random() % 500) / 4;
        row.sku = "S-" + row.storeProductId;
        if (chance(50)) {
            row.barcode = std::to_string(9000 + i);
        }
        if (chance(70)) {
            row.categoryName = categories[random() % std::size(categories)];
        }
        if (chance(20)) {
            row.baseUnitCode = "pc";
        }
        // About a quarter of the rows name a variant by padded id, a quarter by a name in another
        // case, and the rest are product-level rows.
        switch (random() % 4) {
            case 0:
                row.storeProductVariantId = " v" + std::to_string(random() % 3);
                break;
            case 1:
                row.variantName = "size " + std::to_string(random() % 3);
                break;
            default:
                break;
        }
        rows.push_back(row);
    }
    // Unknown products are removed first and the rest aligned, which is the order the table has to
    // reproduce.
    const std::vector<InventoryStockRecord> aligned =
        alignInventoryStocksWithCatalog(filterInventoryStocksToKnownProducts(rows, catalog), catalog);
    // The same rows without the alignment. Place i means the same row here, in the aligned list
    // and in the table, and the checks below depend on that.
    const std::vector<InventoryStockRecord> stored = filterInventoryStocksToKnownProducts(rows, catalog);
    const InventoryStockTable table(rows, catalog);
    ASSERT_EQ(table.size(), aligned.size());
    // Makes sure the data really holds unknown products; otherwise dropping them would go
    // untested.
    ASSERT_LT(aligned.size(), rows.size());
    for (std::uint32_t i = 0; i < aligned.size(); ++i) {
        ASSERT_EQ(table.record(i), aligned[i]) << i;
    }

    const char* queries[] = {"", "s-p1", "size", "700", "bakery", "p4"};
    // The first set is left empty to cover no filter at all. The last asks for a category no row
    // has, so it has to give empty results.
    std::vector<InventoryAdvancedFilters> filterCases(5);
    filterCases[1].lowOnly = true;
    filterCases[2].outOfStockOnly = true;
    filterCases[2].barcodeOnly = true;
    filterCases[3].categoryName = "Bakery";
    filterCases[3].variantsOnly = true;
    filterCases[4].categoryName = "Tea";
    // Taken by value, because the loop writes the sort into it and the list has to stay as it was.
    for (InventoryAdvancedFilters filters : filterCases) {
        for (InventorySort sort : kInventorySorts) {
            filters.sortBy = sort;
            for (const char* query : queries) {
                for (int flags = 0; flags < 4; ++flags) {
                    SCOPED_TRACE(std::string(query) + " / " + std::to_string(flags) + " / sort " +
                                 std::to_string(int(sort)) + " / " + std::to_string(filters.activeCount()));
                    const InventoryStockFilter watched{bool(flags & 1), bool(flags & 2), query};
                    std::vector<std::uint32_t> expected;
                    for (std::uint32_t i = 0; i < aligned.size(); ++i) {
                        // The search text and the two flags are judged on the stored row, the
                        // advanced filters on the aligned one. A row stored as low that alignment
                        // makes healthy therefore passes the low flag but not the low filter.
                        if (OperationsLocalDataSource::passes(stored[i], std::nullopt, watched) &&
                            matchesInventoryAdvancedFilters(aligned[i], filters)) {
                            expected.push_back(i);
                        }
                    }
                    sortInventoryIndices(expected, sort, aligned);
                    const InventoryStockView shown =
                        table.view({query, watched.lowOnly, watched.outOfStockOnly, filters});
                    // A fatal check, since the groups and metrics below are worked out from the
                    // expected rows and would only repeat the same failure.
                    ASSERT_EQ(shown.visible, expected);
                    // These groups refer to places in the full list, as the table's do.
                    const auto groups =
                        groupInventoryStockPlaces(aligned, inventoryStockKeys(aligned), expected);
                    EXPECT_EQ(shown.groups, groups);
                    // The metrics are worked out the other way, from copies of the visible rows
                    // alone, where the groups refer to places in the copy.
                    std::vector<InventoryStockRecord> visible;
                    for (std::uint32_t place : expected) {
                        visible.push_back(aligned[place]);
                    }
                    EXPECT_EQ(shown.metrics,
                              inventoryMetrics(visible, groupInventoryStocksForDisplay(visible)));
                    // The count depends on the filters and the text only, not on the two flags,
                    // and here the text too is matched against the aligned record.
                    std::size_t matching = 0;
                    for (const InventoryStockRecord& record : aligned) {
                        matching += matchesInventoryAdvancedFilters(record, filters, query) ? 1 : 0;
                    }
                    EXPECT_EQ(table.countMatching(filters, query), matching);
                }
            }
        }
    }
}

// A table keeps each group and every order worked out once, and a selection works in buffers its
// thread keeps between selections. After a stock write (quantities changed, a row put first and
// one dropped, so every place and group moves), selections of the new table and of the old one
// taken in turns on one thread must each show what their records give worked out afresh.
TEST(InventoryStockDisplayTest, TablesBeforeAndAfterAStockWriteEachShowWhatTheirRowsGiveAfresh) {
    std::mt19937 random(1273);
    const char* statuses[] = {"healthy", "low", "critical", "out_of_stock"};
    std::vector<InventoryStockRecord> rows;
    // 400 rows over 60 products and two branches leave many rows in shared groups, some of them
    // repeats of the same scope.
    for (int i = 0; i < 400; ++i) {
        InventoryStockRecord row =
            stock("p" + std::to_string(random() % 60), "b" + std::to_string(random() % 2));
        row.status = statuses[random() % std::size(statuses)];
        row.availableQuantity = double(random() % 9);
        row.onHandQuantity = row.availableQuantity;
        row.reorderLevel = double(random() % 5);
        // Eighths are exact in a double, so totals added in different orders still compare equal.
        row.inventoryValue = double(random() % 400) / 8;
        if (random() % 3 == 0) {
            row.storeProductVariantId = "v" + std::to_string(random() % 3);
        } else if (random() % 4 == 0) {
            row.variantName = "Size " + std::to_string(random() % 2);
        }
        rows.push_back(row);
    }
    std::vector<InventoryStockRecord> written = rows;
    for (int i = 0; i < 40; ++i) {
        // The same row may be drawn more than once, so at most 40 rows change.
        InventoryStockRecord& row = written[random() % written.size()];
        row.availableQuantity = double(random() % 9);
        row.status = statuses[random() % std::size(statuses)];
    }
    // Dropping place 123 and then adding a row in front moves the rows at 0 to 122 down by one,
    // while those behind return to their old places. The number of rows stays at 400.
    written.erase(written.begin() + 123);
    InventoryStockRecord added = stock("p-new", "b1");
    added.status = "low";
    written.insert(written.begin(), added);
    const InventoryStockTable before(rows, {});
    const InventoryStockTable after(written, {});

    // Works out the visible places, groups, low groups, metrics and reorder suggestions from the
    // records alone and compares them with the table's. The records must be the ones the table was
    // built from. A fatal check in here leaves only this lambda, and the loops below go on.
    const auto expectFresh = [](const InventoryStockTable& table,
                                const std::vector<InventoryStockRecord>& records,
                                const InventoryStockSelection& selection) {
        const InventoryStockFilter watched{selection.lowOnly, selection.outOfStockOnly, selection.query};
        std::vector<std::uint32_t> places;
        for (std::uint32_t i = 0; i < records.size(); ++i) {
            if (OperationsLocalDataSource::passes(records[i], std::nullopt, watched) &&
                matchesInventoryAdvancedFilters(records[i], selection.filters)) {
                places.push_back(i);
            }
        }
        sortInventoryIndices(places, selection.filters.sortBy, records);
        // Collected in the order of the sorted places, because the groups follow the order of the
        // rows they are given.
        std::vector<std::uint32_t> low;
        std::vector<InventoryStockRecord> visible;
        for (std::uint32_t place : places) {
            visible.push_back(records[place]);
            if (isLowInventoryStatus(records[place].status)) {
                low.push_back(place);
            }
        }
        const InventoryStockKeys keys = inventoryStockKeys(records);
        const InventoryStockView shown = table.view(selection);
        ASSERT_EQ(shown.visible, places);
        EXPECT_EQ(shown.groups, groupInventoryStockPlaces(records, keys, places));
        EXPECT_EQ(shown.lowGroups, groupInventoryStockPlaces(records, keys, low));
        EXPECT_EQ(shown.metrics, inventoryMetrics(visible, groupInventoryStocksForDisplay(visible)));
        std::vector<ReorderSuggestionRecord> suggestions;
        // Branch b2 and product p99 have no rows, so their suggestions have to be dropped, while
        // p-new exists in b1 of the later rows only.
        for (const char* branch : {"b0", "b1", "b2"}) {
            for (const char* product : {"p1", "p7", "p-new", "p59", "p99"}) {
                suggestions.push_back({product, "Product", branch, "", 3, std::nullopt});
            }
        }
        EXPECT_EQ(table.reorder(suggestions, shown.visible),
                  applyReorderAdvancedFilters(suggestions, visible));
    };
    std::vector<InventoryAdvancedFilters> filterCases(3);
    filterCases[1].variantsOnly = true;
    filterCases[2].lowOnly = true;
    for (InventoryAdvancedFilters filters : filterCases) {
        for (InventorySort sort : kInventorySorts) {
            filters.sortBy = sort;
            // No row here names b2, so that text covers an empty selection between fuller ones.
            for (const char* query : {"", "product p1", "b2"}) {
                for (const bool lowOnly : {false, true}) {
                    SCOPED_TRACE(std::string(query) + " / sort " + std::to_string(int(sort)) + " / " +
                                 std::to_string(filters.activeCount()) + (lowOnly ? " / low" : ""));
                    const InventoryStockSelection selection{query, lowOnly, false, filters};
                    // The two tables take turns with the same selection, so anything left in a
                    // shared buffer by one of them would show in the other's answer.
                    expectFresh(after, written, selection);
                    expectFresh(before, rows, selection);
                }
            }
        }
    }
}

}  // namespace
}  // namespace nelvo
