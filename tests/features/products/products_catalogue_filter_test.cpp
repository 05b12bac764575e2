/*
 * Checks what the products page lists, counts, suggests and prints. The fixture writes products to
 * the local store and reads them back in two ways, through the search index and as decoded
 * products put through filterProducts, and the filter tests require both to agree. Stock counts
 * are checked in the same spirit against a merge done product by product. The page rule tests at
 * the end call plain functions and need no store.
 */
#include "features/products/domain/products_catalogue_filter.h"

#include "core/format/number_format.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/products/data/product_search_index.h"
#include "features/products/domain/inventory_stock_index.h"
#include "features/products/domain/inventory_stock_merge.h"
#include "features/products/presentation/product_card_price_label.h"
#include "features/products/presentation/products_card_delegate.h"
#include "features/sale/core/pos_sync_fixture.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace nelvo {
namespace {

// Gives a product with only the basic fields set, at 10.00 in a currency of two decimals. It
// counts as active until a test clears the flag.
PosProduct product(const std::string& id, const std::string& name) {
    PosProduct p;
    p.id = id;
    p.storeId = "MAIN";
    p.name = name;
    p.priceMinor = 1000;
    return p;
}

class ProductsCatalogueFilterTest : public test::PosSyncTest {
protected:
    void store(const std::vector<PosProduct>& products) {
        for (const PosProduct& p : products) {
            test::runTask(local->upsertProduct(p));
        }
    }
    // Asks the repository on each call instead of keeping an index, so products stored earlier in
    // the test are found.
    std::shared_ptr<const ProductSearchIndex> index() {
        return test::runTask(repository->productSearchIndex("MAIN"));
    }
    ProductsListing listed(const ProductsFilterValues& filters, const InventoryStockIndex* stocks = nullptr) {
        // The local pointer keeps the index alive while both the low stock marks and the listing
        // read from it. Without stocks, the marks rest on the figures stored with the products.
        const std::shared_ptr<const ProductSearchIndex> current = index();
        return listProducts(*current, filters, ProductsLowStockMarks(*current, stocks));
    }
    std::vector<std::string> indexed(const ProductsFilterValues& filters) {
        const std::shared_ptr<const ProductSearchIndex> current = index();
        // Positions mean something only within the index that produced them, so the same index
        // turns them into ids.
        return productIdsAt(
            *current, listProducts(*current, filters, ProductsLowStockMarks(*current, nullptr)).positions);
    }
    // The slower path that the index is measured against. Inactive products are loaded as well,
    // which leaves it to the filter to drop them.
    std::vector<std::string> plain(const ProductsFilterValues& filters) {
        std::vector<std::string> ids;
        for (const PosProduct& p :
             filterProducts(test::runTask(repository->products(true, "MAIN")), filters)) {
            ids.push_back(p.id);
        }
        return ids;
    }
};

TEST_F(ProductsCatalogueFilterTest, TheFilterRuleLooksAtItsOwnFieldsOnly) {
    // Each product holds the searched text in a single field, so a missing or extra id in a result
    // points to the field at fault.
    PosProduct brand = product("brand", "Soap");
    brand.brandName = "ACME";
    PosProduct variantSku = product("variant-sku", "Shirt");
    PosVariant variant;
    variant.id = "v1";
    variant.name = "Large";
    variant.sku = "SH-ACME-L";
    variantSku.variants = {variant};
    PosProduct barcode = product("barcode", "Rice");
    barcode.barcodes = {"6001ACME55"};
    // The translation and the tag also contain the text, in different case, but neither field is
    // searched.
    PosProduct localised = product("localised", "Bread");
    localised.localizedName = TextMap{{"fr", "Pain Acme"}};
    PosProduct tagged = product("tagged", "Milk");
    tagged.tags = {"acme"};
    PosProduct categorised = product("categorised", "Tea");
    categorised.categoryId = "c7";
    categorised.category = PosCategory{.id = "c7", .storeId = "MAIN", .name = "Drinks"};
    PosProduct inactive = product("inactive", "Acme glue");
    inactive.isActive = false;
    store({brand, variantSku, barcode, localised, tagged, categorised, inactive});

    struct Case {
        const char* name;
        ProductsFilterValues filters;
        std::vector<std::string> ids;
    };
    // Results come in order of name, not of storing: Rice, Shirt, Soap gives barcode, variant-sku,
    // brand, and "Acme glue" goes before them once inactive products show. The last case would
    // match if name and brand were joined into one text, since they read "Soap" and "ACME".
    const std::vector<Case> cases{
        {"a padded query matches brand, variant SKU and barcode, not a translation or a tag",
         {false, " Acme ", std::nullopt},
         {"barcode", "variant-sku", "brand"}},
        {"inactive products show when asked",
         {true, "acme", std::nullopt},
         {"inactive", "barcode", "variant-sku", "brand"}},
        {"a padded category id matches", {false, "", std::string(" c7 ")}, {"categorised"}},
        {"the category's name is searched", {false, "drinks", std::nullopt}, {"categorised"}},
        {"a text across two fields matches nothing", {false, "soap acme", std::nullopt}, {}},
    };
    // Ids are compared in order here, which is possible for both paths because no two names are
    // equal.
    for (const Case& c : cases) {
        EXPECT_EQ(indexed(c.filters), c.ids) << c.name;
        EXPECT_EQ(plain(c.filters), c.ids) << c.name << " (decoded)";
    }
}

TEST_F(ProductsCatalogueFilterTest, TheIndexAgreesWithTheRuleOverDecodedProductsOnARandomCatalogue) {
    // The seed is fixed and numbers are drawn straight from the generator, so a failing round can
    // be repeated. Adding or removing a draw changes all the data after it.
    std::mt19937 random(20261216);
    // The words mix upper and lower case and include an accented capital. "c1" is also a category
    // id, and "44" can turn up inside SKUs and barcodes made of digits.
    const std::vector<std::string> words{"Acme", "tea", "Rice", "soap", "ÉCLAIR",
                                         "gl",   "c1",  "milk", "Zed",  "44"};
    auto word = [&] { return words[random() % words.size()]; };
    std::vector<PosProduct> products;
    for (int i = 0; i < 240; ++i) {
        PosProduct p = product("p" + std::to_string(i), word() + " " + word());
        p.isActive = random() % 4 != 0;
        if (random() % 2) {
            p.sku = word() + std::to_string(i);
        }
        if (random() % 3 == 0) {
            p.brandName = word();
        }
        if (random() % 3 == 0) {
            p.description = word() + " " + word();
        }
        if (random() % 4 == 0) {
            p.barcodes = {std::to_string(600000 + i), word()};
        }
        if (random() % 3 == 0) {
            const std::string category = "c" + std::to_string(random() % 3);
            // About half of the category ids are stored with blanks around them, while the
            // category object keeps the bare id. The filter below asks with a leading blank, so
            // both sides need trimming to meet.
            p.categoryId = random() % 2 ? category : " " + category + " ";
            p.category = PosCategory{.id = category, .storeId = "MAIN", .name = word()};
        }
        if (random() % 5 == 0) {
            PosVariant v;
            v.id = p.id + "-v";
            v.name = word();
            v.barcode = word();
            p.variants = {v};
        }
        if (random() % 6 == 0) {
            p.localizedName = TextMap{{"fr", word()}};
        }
        products.push_back(p);
    }
    store(products);
    for (int round = 0; round < 60; ++round) {
        ProductsFilterValues filters;
        filters.includeInactive = random() % 2;
        // The cut is made on a QString because it counts characters. Cutting the UTF-8 bytes could
        // split the accented letter and leave an invalid query.
        const QString prefix = QString::fromStdString(word()).left(int(1 + random() % 3));
        // Rounds 0, 5, 10 and so on, 12 of the 60, search for nothing, so that the activity and
        // category filters are also tried alone.
        filters.query = round % 5 == 0 ? std::string() : (random() % 2 ? " " : "") + prefix.toStdString();
        if (random() % 3 == 0) {
            filters.categoryId = " c" + std::to_string(random() % 3);
        }
        // Products of equal names may stand in either order.
        auto byIndex = indexed(filters);
        auto byRule = plain(filters);
        // The store's read of the list with its first cards lists the very same order.
        const ProductListing listing =
            test::runTask(repository->productListing(productsListRequest("MAIN", filters), products.size()));
        // This check has to come before the sorting below, because here the order itself must
        // match.
        EXPECT_EQ(listing.ids, byIndex)
            << "query '" << filters.query << "' inactive " << filters.includeInactive;
        // Only the comparison of the two paths ignores order, since random names can repeat and
        // equal names may be placed differently.
        std::ranges::sort(byIndex);
        std::ranges::sort(byRule);
        EXPECT_EQ(byIndex, byRule) << "query '" << filters.query << "' inactive " << filters.includeInactive;
    }
}

TEST_F(ProductsCatalogueFilterTest, TheMetricsCountTheStoreAndTheListedProducts) {
    // Sits exactly on its threshold, 3 against 3, and counts as low.
    PosProduct low = product("low", "Low");
    low.trackInventory = true;
    low.stockOnHand = 3;
    low.stockThresholdLow = 3;
    // Has no threshold of its own, yet nothing on hand still counts as low.
    PosProduct out = product("out", "Out");
    out.trackInventory = true;
    out.stockOnHand = 0;
    // Would be low by its figures, 0 against 5, but stock is not tracked, so it never counts.
    PosProduct untracked = product("untracked", "Untracked");
    untracked.stockOnHand = 0;
    untracked.stockThresholdLow = 5;
    PosProduct plenty = product("plenty", "Plenty");
    plenty.trackInventory = true;
    plenty.stockOnHand = 9;
    plenty.stockThresholdLow = 3;
    PosProduct inactive = product("inactive", "Inactive");
    inactive.isActive = false;
    inactive.trackInventory = true;
    store({low, out, untracked, plenty, inactive});

    // The default filters hide the inactive product, so the low ones are "low" and "out". Showing
    // it raises the count to 3, because it is tracked and its stock was never set. The product
    // count is 5 either way.
    const ProductsListing hidden = listed({});
    EXPECT_EQ(hidden.productCount, 5u) << "inactive products count whatever the filters";
    EXPECT_EQ(hidden.activeCount, 4u);
    EXPECT_EQ(hidden.lowStockCount, 2u) << "tracked at or below the threshold only";
    const ProductsListing shown = listed({true, "", std::nullopt});
    EXPECT_EQ(shown.lowStockCount, 3u);
    // An index without products and marks without figures must give zeros.
    const ProductsListing empty = listProducts(ProductSearchIndex(), {}, ProductsLowStockMarks());
    EXPECT_EQ(empty.productCount, 0u);
    EXPECT_EQ(empty.lowStockCount, 0u);
}

TEST_F(ProductsCatalogueFilterTest, LowStockCountsTheCardsFiguresWithTheBranchStockLaidOver) {
    std::vector<PosProduct> products;
    // Adds a tracked product to the list and also returns a copy. Changing the returned value
    // would not change what is stored.
    const auto tracked = [&](const std::string& id, double stock, double threshold) {
        PosProduct p = product(id, "Item " + id);
        p.trackInventory = true;
        p.stockOnHand = stock;
        p.stockThresholdLow = threshold;
        products.push_back(p);
        return p;
    };
    // By the stored figures only two of these are low: 1 against 5, and 2 against 2 for the
    // product without a record. The others are well above their thresholds, so further low ones
    // can come only from the branch records.
    tracked("plenty-stored-low-in-branch", 50, 5);
    tracked("low-stored-plenty-in-branch", 1, 5);
    tracked("reorder-level-lifts-threshold", 8, 2);
    tracked("negative-available", 9, 0);
    tracked("no-record", 2, 2);
    tracked("other-branch-only", 40, 5);
    PosProduct variants = tracked("variant-records-only", 30, 4);
    PosProduct untracked = product("untracked-empty-branch", "Item untracked");
    untracked.stockOnHand = 0;
    products.push_back(untracked);
    store(products);

    const auto record = [](const std::string& product, const std::string& branch, double available,
                           double reorder, std::optional<std::string> variant = std::nullopt) {
        InventoryStockRecord r;
        // The id must be built before the variant is moved into the record further down. The
        // variant is part of it, so two variants of one product in one branch get different ids.
        r.id = product + "@" + branch + variant.value_or("");
        r.storeProductId = product;
        r.branchId = branch;
        r.availableQuantity = available;
        r.reorderLevel = reorder;
        r.storeProductVariantId = std::move(variant);
        return r;
    };
    // The records contradict the stored figures on purpose, such as 50 on hand but 3 in the
    // branch, or 1 on hand but 90 there. Others differ in the reorder level, belong to another
    // branch or name a variant.
    const std::vector<InventoryStockRecord> records{
        record("plenty-stored-low-in-branch", "B1", 3, 4),
        record("low-stored-plenty-in-branch", "B1", 90, 5),
        record("reorder-level-lifts-threshold", "B1", 8, 10),
        record("negative-available", "B1", -4, 0),
        record("other-branch-only", "B2", 1, 9),
        record("variant-records-only", "B1", 2, 50, std::string("v-1")),
        record("variant-records-only", "B1", 70, 0, std::string("v-2")),
        record("untracked-empty-branch", "B1", 0, 10),
    };
    // Three choices are tried: a branch with most of the records, no branch at all, and a branch
    // that has no records.
    for (const std::optional<std::string>& branch :
         {std::optional<std::string>("B1"), std::optional<std::string>(), std::optional<std::string>("B3")}) {
        const InventoryStockIndex stocks(records, branch);
        std::size_t expected = 0;
        // The product is taken by value because the merge writes the branch figures into it. The
        // expected count thus comes from the merge itself, and the test needs no fixed number per
        // branch.
        for (PosProduct p : test::runTask(repository->products(true, "MAIN"))) {
            mergeInventoryStocksIntoProduct(p, stocks);
            expected += isLowStock(p.trackInventory, {p.stockOnHand, p.stockThresholdLow}) ? 1 : 0;
        }
        EXPECT_EQ(listed({true, "", std::nullopt}, &stocks).lowStockCount, expected)
            << "branch " << branch.value_or("(every branch)");
        // Without a stock index the count stays at 2, whichever branch the loop has reached.
        EXPECT_EQ(listed({true, "", std::nullopt}).lowStockCount, 2u) << "the stored figures alone";
    }
}

TEST_F(ProductsCatalogueFilterTest, SuggestionsReadOnPastTheManyProductsThatHoldTheQueryElsewhere) {
    std::vector<PosProduct> products;
    for (int i = 0; i < 300; ++i) {
        // All numbers have four digits, so the names sort evenly from "Bolt 1000" to "Bolt 1299",
        // and every one of them goes before "Zinc".
        PosProduct p = product("d" + std::to_string(1000 + i), "Bolt " + std::to_string(1000 + i));
        p.description = "zinc plated";
        products.push_back(p);
    }
    for (int i = 0; i < 3; ++i) {
        PosProduct p = product("n" + std::to_string(i), "Zinc sheet " + std::to_string(i));
        p.brandName = "Zincor";
        products.push_back(p);
    }
    store(products);
    // The first matching product gives its name and then its brand. The other two have the same
    // brand, which is not repeated, so three products give four suggestions. Stopping after a
    // fixed number of matching products would find none of them.
    EXPECT_EQ(productsAutocompleteOptions(index().get(), QStringLiteral("zinc"), {}),
              (QStringList{QStringLiteral("Zinc sheet 0"), QStringLiteral("Zincor"),
                           QStringLiteral("Zinc sheet 1"), QStringLiteral("Zinc sheet 2")}))
        << "the names come after 300 products that hold the text in their description only";
}

TEST_F(ProductsCatalogueFilterTest, ChipsNeedAProductOfTheirCategoryAndSuggestionsStopAtEight) {
    PosProduct active = product("a", "Apple juice");
    // The product has a leading blank in its category id and the category list below has a
    // trailing one. The chip appears only if both are trimmed.
    active.categoryId = " c1";
    active.category = PosCategory{.id = "c1", .storeId = "MAIN", .name = "Juices"};
    PosProduct dormant = product("d", "Apple cider");
    dormant.isActive = false;
    dormant.categoryId = "c2";
    dormant.category = PosCategory{.id = "c2", .storeId = "MAIN", .name = "Ciders"};
    std::vector<PosProduct> many{active, dormant};
    // With "Apple juice" these make 13 active products whose name matches, enough to overrun the
    // limit.
    for (int i = 0; i < 12; ++i) {
        PosProduct p = product("x" + std::to_string(i), "Apple " + std::to_string(10 + i));
        many.push_back(p);
    }
    store(many);
    const std::vector<PosCategory> categories{{.id = "c2", .name = "Ciders"},
                                              {.id = "c1 ", .name = "Juices"}};
    // Category c2 has only the inactive cider, so its chip shows only when inactive products are
    // included.
    EXPECT_EQ(chipCategories(categories, listed({}).chipCategoryIds).size(), 1u);
    EXPECT_EQ(chipCategories(categories, listed({true, "", std::nullopt}).chipCategoryIds).size(), 2u);

    // Of the recent searches only "Apple pie" contains the trimmed query. It takes the first
    // place, and product names fill the rest up to the limit.
    const QStringList suggestions = productsAutocompleteOptions(
        index().get(), QStringLiteral(" apple "), {QStringLiteral("Apple pie"), QStringLiteral("Pear")});
    ASSERT_EQ(suggestions.size(), kProductsSuggestionLimit);
    EXPECT_EQ(suggestions.front(), QStringLiteral("Apple pie")) << "matching recent searches come first";
    EXPECT_FALSE(suggestions.contains(QStringLiteral("Pear")));
    QStringList unique = suggestions;
    // removeDuplicates returns how many entries it took out, so 0 means that no suggestion occurs
    // twice.
    EXPECT_EQ(unique.removeDuplicates(), 0);
    // A query of blanks offers the recent searches alone, without any product names.
    EXPECT_EQ(productsAutocompleteOptions(index().get(), QStringLiteral("  "), {QStringLiteral("Pear")}),
              QStringList{QStringLiteral("Pear")});
}

TEST(ProductsPageRules, HeaderAndGridFollowTheirWidths) {
    // Each mode includes its lower edge: 900 still has labels and 600 still has icons, while one
    // pixel less moves to the next mode.
    EXPECT_EQ(productsHeaderMode(900), ProductsHeaderMode::labelled);
    EXPECT_EQ(productsHeaderMode(899), ProductsHeaderMode::iconsOnly);
    EXPECT_EQ(productsHeaderMode(600), ProductsHeaderMode::iconsOnly);
    EXPECT_EQ(productsHeaderMode(599), ProductsHeaderMode::overflow);
    // The grid edges work the other way round: 1280 and 940 belong to the smaller number of
    // columns, and one pixel more adds a column.
    EXPECT_EQ(productsGridColumns(1281), 4);
    EXPECT_EQ(productsGridColumns(1280), 3);
    EXPECT_EQ(productsGridColumns(941), 3);
    EXPECT_EQ(productsGridColumns(940), 2);
}

TEST(ProductsPageRules, CardPriceAndStockLabel) {
    const FormatContext format{NelvoLocale("en"), NelvoStoreScope{"USD", std::nullopt}};
    PosProduct p = product("p", "Shirt");
    p.priceMinor = 500;
    PosVariant up;
    up.priceAdjustmentMinor = 25;
    PosVariant down;
    down.priceAdjustmentMinor = -20;
    down.isActive = false;
    p.variants = {up, down};
    // The variants cost 500 + 25 = 525 and 500 - 20 = 480. They differ, so the lowest is shown
    // after "from", and it counts although that variant is inactive.
    EXPECT_EQ(productShelfPriceLabel(format, p), QStringLiteral("from USD 4.80"));
    p.variants = {up, up};
    // Both variants come to 525, so there is a single price and it includes the adjustment instead
    // of showing the base of 500.
    EXPECT_EQ(productShelfPriceLabel(format, p), QStringLiteral("USD 5.25")) << "equal adjustments: no from";
    EXPECT_EQ(productSalePriceLabel(format, p), QStringLiteral("USD 5.25"));

    // In the shop's currency and the user's language; the sale grid writes it as the till charges
    // it, as the cart beside it does.
    struct Shop {
        const char* language;
        const char* currency;
        std::int64_t priceMinor;
        QString shelf;
        QString sale;
    };
    // Minor amounts are hundredths in every currency here, also in those written without decimals:
    // 98000 gives JPY 980. For MWK, 291250 is 2912.50, which the shelf label rounds to 2,913 and
    // the sale label writes in full. The escapes are the no-break spaces that the French and
    // Portuguese formats use.
    for (const Shop& shop : {
             Shop{"en", "MWK", 291250, QStringLiteral("MWK 2,913"), QStringLiteral("MWK 2,912.50")},
             Shop{"fr", "XOF", 150000, QStringLiteral("1\u202f500\u00a0XOF"),
                  QStringLiteral("1\u202f500\u00a0XOF")},
             Shop{"en", "JPY", 98000, QStringLiteral("JPY 980"), QStringLiteral("JPY 980")},
             Shop{"pt", "ZAR", 4290, QStringLiteral("ZAR\u00a042,90"), QStringLiteral("ZAR\u00a042,90")},
         }) {
        const FormatContext shopFormat{NelvoLocale(shop.language),
                                       NelvoStoreScope{shop.currency, std::nullopt}};
        PosProduct plain = product("p", "Rice");
        plain.priceMinor = shop.priceMinor;
        EXPECT_EQ(productShelfPriceLabel(shopFormat, plain), shop.shelf) << shop.currency;
        EXPECT_EQ(productSalePriceLabel(shopFormat, plain), shop.sale) << shop.currency;
    }

    struct Case {
        double stock;
        double threshold;
        bool tracked;
        QRgb colour;
        const char* text;
    };
    // Zero or less takes the first colour, and a stock above zero but at or below its threshold
    // takes the second. A colour of 0 is expected for ample stock and for untracked products,
    // which show the infinity sign even at stock 0.
    for (const Case& c : std::vector<Case>{{0, 2, true, 0xFFB1452F, "Stock: 0"},
                                           {-3, 2, true, 0xFFB1452F, nullptr},
                                           {2, 2, true, 0xFFB17A00, "Stock: 2"},
                                           {5, 2, true, 0, "Stock: 5"},
                                           {0, 2, false, 0, "Stock: \u221E"}}) {
        const ProductsStockLabel label =
            productsStockLabel(format, QStringLiteral("Stock"), c.stock, c.threshold, c.tracked);
        EXPECT_EQ(label.colour, c.colour) << c.stock << " " << c.tracked;
        // A null text leaves the wording unchecked, so for a stock of -3 only the colour is
        // tested.
        if (c.text) {
            EXPECT_EQ(label.text, QString::fromUtf8(c.text));
        }
    }
}

TEST(ProductsPageRules, MediaAndSpecifications) {
    PosProduct p = product("p", "Tea");
    p.media = JsonObject(Json{{"featured", "f.png"}});
    // With nothing but a featured image, both the card and the gallery use it.
    EXPECT_EQ(productsCardImage(p), std::optional<std::string>("f.png"));
    EXPECT_EQ(productsGalleryImages(p), std::vector<std::string>{"f.png"});
    // This replaces the whole media object, so the featured image is gone. The card takes the
    // thumbnail, and the gallery keeps its text entries in order, dropping the number 3 and
    // leaving the thumbnail out.
    p.media = JsonObject(Json{{"thumbnail", "t.png"}, {"gallery", Json::array({"g1", 3, "g2"})}});
    EXPECT_EQ(productsCardImage(p), std::optional<std::string>("t.png"));
    EXPECT_EQ(productsGalleryImages(p), (std::vector<std::string>{"g1", "g2"}));
    // Underscores in the keys become blanks and the number 2 is written without decimals. The
    // is_demo entry yields no text at all.
    p.attributes = JsonObject(Json{{"shelf_life", "12 months"}, {"is_demo", true}, {"weight_kg", 2}});
    EXPECT_EQ(productsSpecificationTexts(p),
              (QStringList{QStringLiteral("shelf life: 12 months"), QStringLiteral("weight kg: 2")}));
}

}  // namespace
}  // namespace nelvo
