/*
 * Checks how a supplier assignment catalogue is built, searched, sorted and filtered. A builder
 * takes the store's categories and then the products, and build() hands back a shared read-only
 * catalogue. Its select() takes a filter and the set of linked product ids and returns numeric
 * places, which idsOf turns back into product ids for comparison. No catalogue is shared between
 * tests: they call sampleCatalog afresh or, for replacement, build a small one of their own.
 */
#include "features/operations/domain/supplier_assignment_catalog.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// Fields not set here keep their PosProduct defaults. The expectations rely on a product being
// active by default, as only the old product below sets isActive.
PosProduct product(const std::string& id, const std::string& name, double stock,
                   std::optional<std::string> sku = std::nullopt) {
    PosProduct p;
    p.id = id;
    p.name = name;
    p.stockOnHand = stock;
    p.sku = std::move(sku);
    return p;
}

// Keeps the order of the places, so comparing the result checks the sorting as well as the
// membership.
std::vector<std::string> idsOf(const SupplierAssignmentCatalog& catalog,
                               const std::vector<std::uint32_t>& places) {
    std::vector<std::string> ids;
    for (const std::uint32_t place : places) {
        ids.push_back(catalog.product(place).id);
    }
    return ids;
}

// Six products over two categories, one inactive, one known only by its second barcode.
std::shared_ptr<const SupplierAssignmentCatalog> sampleCatalog() {
    PosCategory drinks;
    drinks.id = "c-drinks";
    drinks.name = "Drinks";
    // The builder is given only c-drinks. The c-x category further down reaches the catalogue
    // solely through the product that embeds it.
    SupplierAssignmentCatalog::Builder builder({drinks});
    PosProduct tea = product("tea", "Tea", 5, "T-1");
    tea.categoryId = "c-drinks";
    tea.brandName = "Leafy";
    builder.add(tea);
    // A lower-case name among capitalised ones: compared byte by byte it would sort after Tea, so
    // its expected place before Soap depends on the lower-casing.
    PosProduct coffee = product("coffee", "coffee", 5, "C-9");
    coffee.categoryId = "c-drinks";
    builder.add(coffee);
    // Bread has neither a SKU nor a categoryId, so it leads the SKU order and takes its label from
    // the subcategory name.
    PosProduct bread = product("bread", "Bread", 12);
    bread.primaryBarcode = "111";
    bread.barcodes = {"111", "222333"};
    bread.subcategoryName = "Bakery";
    builder.add(bread);
    builder.add(product("apple", "Apple", 12, "A-1"));
    // The inactive product has the largest stock, so it would head the stockDesc order if the
    // default filter let it through.
    PosProduct old = product("old", "Old stock", 50, "O-1");
    old.isActive = false;
    builder.add(old);
    PosProduct own = product("own", "Soap", 1);
    PosCategory embedded;
    embedded.id = "c-x";
    embedded.name = "Household";
    own.category = embedded;
    own.categoryId = "c-x";
    builder.add(own);
    return builder.build();
}

TEST(SupplierAssignmentCatalogTest, SortsOrderByLowerCasedNamesAndBreakTiesByName) {
    const auto catalog = sampleCatalog();
    const std::unordered_set<std::string> none;
    const struct {
        SupplierProductSort sort;
        std::vector<std::string> ids;
    } cases[] = {
        {SupplierProductSort::nameAsc, {"apple", "bread", "coffee", "own", "tea"}},
        {SupplierProductSort::nameDesc, {"tea", "own", "coffee", "bread", "apple"}},
        // 12, 12, 5, 5, 1: equal stocks by name.
        {SupplierProductSort::stockDesc, {"apple", "bread", "coffee", "tea", "own"}},
        // Products without a SKU first, they by name.
        {SupplierProductSort::skuAsc, {"bread", "own", "apple", "coffee", "tea"}},
    };
    for (const auto& c : cases) {
        SupplierAssignmentFilter filter;
        filter.sort = c.sort;
        EXPECT_EQ(idsOf(*catalog, catalog->select(filter, none)), c.ids) << int(c.sort);
    }
}

// A query is matched as one piece of a single product's text, not word by word: "apple a-1" runs
// from the end of the name into the SKU, while "t-1 111" would need tea's SKU and bread's barcode
// together. Hits come in the default name order, hence coffee before tea for "drinks".
TEST(SupplierAssignmentCatalogTest, TheSearchCoversEveryTextOfAProductAndRunsAcrossNeighbours) {
    const auto catalog = sampleCatalog();
    const std::unordered_set<std::string> none;
    const struct {
        const char* query;
        std::vector<std::string> ids;
    } cases[] = {
        {"222333", {"bread"}},          // the second barcode only
        {"  TEA ", {"tea"}},            // trimmed, any case
        {"leafy", {"tea"}},             // brand
        {"bakery", {"bread"}},          // subcategory, which is also its category label
        {"drinks", {"coffee", "tea"}},  // the store's category name
        {"household", {"own"}},         // the category the product carries
        {"t-1 111", {}},                // no product holds both
        {"a-1", {"apple"}},
        {"c-9 ", {"coffee"}},
        {"9  ", {"coffee"}},
        {"apple a-1", {"apple"}},  // from the name into the SKU
        {"old stock", {}},         // inactive products stay out
    };
    for (const auto& c : cases) {
        SupplierAssignmentFilter filter;
        filter.query = c.query;
        EXPECT_EQ(idsOf(*catalog, catalog->select(filter, none)), c.ids) << c.query;
    }
}

// One filter object is changed step by step, so a setting stays in force until a later line undoes
// it.
TEST(SupplierAssignmentCatalogTest, InactiveCategoryAndLinkedFiltersCombine) {
    const auto catalog = sampleCatalog();
    SupplierAssignmentFilter filter;
    filter.showInactive = true;
    EXPECT_EQ(catalog->select(filter, {}).size(), 6u);
    // showInactive is still on here, but old has no category and so drops out.
    filter.categoryId = "c-drinks";
    EXPECT_EQ(idsOf(*catalog, catalog->select(filter, {})), (std::vector<std::string>{"coffee", "tea"}));
    filter.categoryId.reset();
    filter.linkedOnly = true;
    filter.showInactive = false;
    // Three linked ids leave one result: old is inactive, elsewhere is not in the catalogue, and
    // tea passes.
    EXPECT_EQ(idsOf(*catalog, catalog->select(filter, {"old", "tea", "elsewhere"})),
              (std::vector<std::string>{"tea"}))
        << "a linked inactive product is not listed while inactive ones are hidden";
    // The label has several sources: the builder's category for tea, the embedded category for
    // own, the subcategory name for bread. Apple has none of these and gets an empty text.
    EXPECT_EQ(catalog->categoryLabel(*catalog->find("tea")), "Drinks");
    EXPECT_EQ(catalog->categoryLabel(*catalog->find("own")), "Household");
    EXPECT_EQ(catalog->categoryLabel(*catalog->find("bread")), "Bakery");
    EXPECT_EQ(catalog->categoryLabel(*catalog->find("apple")), "");
}

// Adding p1, p2 and p1 again must leave two products. The replacement has to reach the search text
// too, or "first" would still find p1.
TEST(SupplierAssignmentCatalogTest, ALaterCopyOfAProductReplacesTheEarlierOne) {
    SupplierAssignmentCatalog::Builder builder({});
    builder.add(product("p1", "First name", 1));
    builder.add(product("p2", "Other", 1));
    builder.add(product("p1", "Second name", 1));
    const auto catalog = builder.build();
    EXPECT_EQ(catalog->size(), 2u);
    SupplierAssignmentFilter filter;
    filter.query = "first";
    EXPECT_TRUE(catalog->select(filter, {}).empty()) << "the replaced text is gone";
    filter.query = "second";
    EXPECT_EQ(idsOf(*catalog, catalog->select(filter, {})), (std::vector<std::string>{"p1"}));
}

}  // namespace
}  // namespace nelvo
