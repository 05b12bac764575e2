/*
 * Checks the pure functions that combine fetched stock rows with what the till already knows; no
 * database or network is involved. mergeInventoryRefreshStocksWithProducts() lays a catalogue
 * product over the rows that name it, and withProtectedLocalStocks() puts stored rows back in
 * place of fetched ones for products with unsent sales. Rows are plain JSON as the service sends
 * them, so the cases include numbers sent as text, padded ids and missing keys.
 */
#include "features/operations/domain/inventory_refresh_merge.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

// The id is padded, so the rows naming p1 match only if ids are trimmed before they are compared.
// Stock is 7 for the product and 4 for its one variant, which lets a test tell from the figure
// which of the two was used.
PosProduct milk(double lowThreshold) {
    PosProduct product{.id = " p1 ", .storeId = "s1", .name = "Fresh milk"};
    product.sku = "MLK-1";
    product.primaryBarcode = "6001";
    product.category = PosCategory{.id = "c1", .storeId = "s1", .name = "Dairy"};
    product.stockOnHand = 7;
    product.stockThresholdLow = lowThreshold;
    product.costMinor = 250;
    product.variants = {PosVariant{.id = "v1", .name = "Large", .stockOnHand = 4}};
    return product;
}

// One row in and the figures expected out; lowThreshold goes into the product, the rest of the
// expectations are read from the merged row.
struct MergeCase {
    const char* what;
    Json row;
    double lowThreshold;
    double onHand;
    double available;
    double reorderLevel;
    const char* status;
};

TEST(InventoryRefreshMergeTest, TheCatalogueFiguresAreLaidOverEachRowOfItsProduct) {
    // None of these rows has an on_hand_quantity, so the catalogue supplies the stock. In the
    // reserved case that gives 4 - 5, which stops at 0 even though the reservation arrives as
    // text. A threshold of 5 replaces the row's reorder level of 9, which turns 7 available from
    // low into healthy. With both levels absent and 7 available, none of the low tests holds and
    // overstocked survives.
    const MergeCase cases[] = {
        {"a variant matched by name alone takes the variant's stock",
         {{"store_product_id", "p1"}, {"variant", {{"name", " LARGE "}}}, {"reorder_level", 2}},
         0,
         4,
         4,
         2,
         "healthy"},
        {"an unknown variant id without a name is a product-level row",
         {{"store_product_id", "p1"}, {"store_product_variant_id", "v9"}, {"reorder_level", 1}},
         0,
         7,
         7,
         1,
         "healthy"},
        {"a product-level row keeps its reorder level while the product has no threshold",
         {{"store_product_id", "p1"}, {"reorder_level", 9}},
         0,
         7,
         7,
         9,
         "low"},
        {"a product-level row takes a threshold of 5",
         {{"store_product_id", "p1"}, {"reorder_level", 9}},
         5,
         7,
         7,
         5,
         "healthy"},
        {"reserved beyond the stock leaves nothing available",
         {{"store_product_id", "p1"}, {"variant", {{"name", "large"}}}, {"reserved_quantity", "5"}},
         0,
         4,
         0,
         0,
         "out_of_stock"},
        {"at or under the minimum is critical",
         {{"store_product_id", "p1"}, {"minimum_level", 7}, {"reorder_level", 8}},
         0,
         7,
         7,
         8,
         "critical"},
        {"a row that passes no test keeps the service's status",
         {{"store_product_id", "p1"}, {"status", "overstocked"}},
         0,
         7,
         7,
         0,
         "overstocked"},
    };
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<Json> out =
            mergeInventoryRefreshStocksWithProducts({c.row}, {milk(c.lowThreshold)});
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0]["on_hand_quantity"].get<double>(), c.onHand);
        EXPECT_EQ(out[0]["available_quantity"].get<double>(), c.available);
        EXPECT_EQ(out[0]["reorder_level"].get<double>(), c.reorderLevel);
        EXPECT_EQ(out[0]["status"], c.status);
        // Value follows the stock on hand, not what is available: the reserved case has 0
        // available and is still worth 4 * 2.5 = 10.
        EXPECT_DOUBLE_EQ(out[0]["inventory_value"].get<double>(), c.onHand * 2.5);
        EXPECT_EQ(
            out[0]["product"],
            (Json{
                {"name", "Fresh milk"}, {"sku", "MLK-1"}, {"barcode", "6001"}, {"category_name", "Dairy"}}));
    }
}

// The catalogue holds one figure for the whole product; laid over every branch's row it gave each
// branch the same stock, and a refresh never showed what the service counted.
TEST(InventoryRefreshMergeTest, EachBranchRowKeepsItsOwnStockFigure) {
    // The product has 7 in the catalogue, a figure that may appear only in the third row, whose
    // own quantity cannot be read. The first row works from its own numbers: 3 - 1 = 2 available
    // and 3 * 2.5 = 7.5 in value. The second shows that a number sent as text counts as readable.
    const std::vector<Json> out = mergeInventoryRefreshStocksWithProducts(
        {Json{{"store_product_id", "p1"},
              {"branch_id", "b1"},
              {"on_hand_quantity", 3},
              {"reserved_quantity", 1}},
         Json{{"store_product_id", "p1"}, {"branch_id", "b2"}, {"on_hand_quantity", "12.5"}},
         Json{{"store_product_id", "p1"}, {"branch_id", "b3"}, {"on_hand_quantity", "n/a"}}},
        {milk(0)});
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0]["on_hand_quantity"].get<double>(), 3);
    EXPECT_EQ(out[0]["available_quantity"].get<double>(), 2);
    EXPECT_DOUBLE_EQ(out[0]["inventory_value"].get<double>(), 7.5);
    EXPECT_EQ(out[1]["on_hand_quantity"].get<double>(), 12.5);
    // A row without a readable figure takes the catalogue's.
    EXPECT_EQ(out[2]["on_hand_quantity"].get<double>(), 7);
}

TEST(InventoryRefreshMergeTest, AMatchedVariantNamesItselfAndRowsOfOtherProductsStayAsFetched) {
    const Json other{{"store_product_id", "p2"}, {"on_hand_quantity", 3}, {"status", "low"}};
    const std::vector<Json> out = mergeInventoryRefreshStocksWithProducts(
        {Json{{"store_product_id", "p1"}, {"store_product_variant_id", "v1"}, {"variant", {{"sku", "L"}}}},
         other},
        {milk(0)});
    ASSERT_EQ(out.size(), 2u);
    // The variant object is merged, not replaced: the SKU the service sent stays beside the id and
    // name from the catalogue.
    EXPECT_EQ(out[0]["variant"], (Json{{"sku", "L"}, {"id", "v1"}, {"name", "Large"}}));
    EXPECT_EQ(out[1], other);
}

TEST(InventoryRefreshMergeTest, ARowOfAProductWithAnUnsentSaleKeepsTheStoredRowOfTheSameId) {
    // The stored id is the number 11 and the fetched one the text "11", and the fetched product id
    // is padded; the two rows still have to be recognised as the same.
    const Json stored{{"id", 11}, {"store_product_id", "p1"}, {"on_hand_quantity", 1}};
    const std::vector<Json> fetched{
        {{"id", "11"}, {"store_product_id", " p1"}, {"on_hand_quantity", 50}},
        {{"id", "12"}, {"store_product_id", "p1"}, {"branch_id", "b2"}, {"on_hand_quantity", 60}},
        {{"id", "13"}, {"store_product_id", "p2"}, {"on_hand_quantity", 70}},
    };
    // Protection needs both an unsent sale and a stored row of the same id. Row 12 belongs to p1
    // but has no stored counterpart, and row 13 has one but its product is not protected, so both
    // stay as fetched.
    const std::map<std::string, std::vector<Json>> byProduct{
        {"p1", {stored}}, {"p2", {Json{{"id", "13"}, {"store_product_id", "p2"}}}}};
    const std::vector<Json> out = withProtectedLocalStocks(fetched, {"p1"}, byProduct);
    // The stored row takes the place of the fetched one whole, and the order of the rows does not
    // change.
    EXPECT_EQ(out, (std::vector<Json>{stored, fetched[1], fetched[2]}));
}

}  // namespace
}  // namespace nelvo
