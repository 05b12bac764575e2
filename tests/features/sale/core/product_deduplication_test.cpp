/*
 * Checks how the repository recognises one product under several ids: a key built from the first
 * filled identity groups the duplicates, and a ranking picks the one that stays. Both functions
 * are static and work on plain values, so no database or service is needed. The fixtures put
 * products in store "s1", which is why it appears in the keys.
 */
#include "features/sale/data/repositories/pos_repository.h"

#include "product_list_fixtures.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::namedProduct;
using test::productIds;

TEST(ProductDeduplicationTest, KeysFollowTheFirstIdentityThatIsFilled) {
    PosProduct catalog = namedProduct("a", "Milk");
    catalog.centralCatalogItemId = " CAT-1 ";
    catalog.sku = "S";
    // The catalogue id wins over the SKU and is trimmed and lowercased.
    EXPECT_EQ(PosRepository::_productDeduplicationKey(catalog), "catalog:s1:store_native:cat-1");

    PosProduct bySku = namedProduct("b", "Milk");
    bySku.sku = " Ab ";
    EXPECT_EQ(PosRepository::_productDeduplicationKey(bySku), "sku:s1:store_native:ab");

    PosProduct byBarcode = namedProduct("c", "Milk");
    byBarcode.primaryBarcode = "  9 9 ";
    byBarcode.barcodes = {"50", "7"};
    // The smallest barcode is chosen as text, so "50" comes before "7". Unlike the keys above,
    // this one carries no source type.
    EXPECT_EQ(PosRepository::_productDeduplicationKey(byBarcode), "barcode:s1:50");

    PosProduct byName = namedProduct("d", " Milk ");
    byName.brandName = "Dairy";
    byName.categoryId = "C";
    EXPECT_EQ(PosRepository::_productDeduplicationKey(byName), "name:s1:milk:dairy:c");
}

TEST(ProductDeduplicationTest, TheBetterScoredDuplicateTakesTheFirstPlace) {
    PosProduct inactive = namedProduct("p1", "Bread");
    inactive.sku = "B1";
    inactive.isActive = false;
    PosProduct other = namedProduct("p2", "Butter");
    PosProduct active = namedProduct("p3", "Bread");
    active.sku = "b1";
    // "B1" and "b1" give one key. The active p3 wins and moves to p1's place, ahead of p2.
    EXPECT_EQ(productIds(PosRepository::_deduplicateProducts({inactive, other, active})),
              (std::vector<std::string>{"p3", "p2"}));
}

TEST(ProductDeduplicationTest, TiesGoToTheLaterSyncThenTheGreaterId) {
    PosProduct a = namedProduct("id-10", "Tea");
    a.sku = "T";
    PosProduct b = namedProduct("id-2", "Tea");
    b.sku = "T";
    // Ids compare as text: "id-2" is greater than "id-10" because '2' follows '1'.
    EXPECT_EQ(productIds(PosRepository::_deduplicateProducts({a, b})), (std::vector<std::string>{"id-2"}));
    // Any sync time beats none, and it is compared before the id.
    a.lastSyncedAt = DateTime::fromMillisecondsSinceEpoch(5);
    EXPECT_EQ(productIds(PosRepository::_deduplicateProducts({a, b})), (std::vector<std::string>{"id-10"}));
}

TEST(ProductDeduplicationTest, OnlyTheSmallestBarcodeCollides) {
    PosProduct a = namedProduct("a", "One");
    a.barcodes = {"111", "999"};
    PosProduct b = namedProduct("b", "Two");
    b.barcodes = {"222", "999"};
    PosProduct c = namedProduct("c", "Three");
    c.barcodes = {"111"};
    // a and c share the smallest barcode "111", and c wins the tie by its id. b's smallest is
    // "222", so the common "999" does not join it to them.
    EXPECT_EQ(productIds(PosRepository::_deduplicateProducts({a, b, c})),
              (std::vector<std::string>{"c", "b"}));
}

TEST(ProductDeduplicationTest, SeveralGroupsKeepTheOrderOfTheirFirstPlaces) {
    // Two duplicate groups interleaved with single products: each group's best sits where the group
    // first appeared, and the others keep their order.
    auto withSku = [](std::string id, std::string sku, bool active) {
        // All share one name, so only the SKU can keep the groups apart.
        PosProduct p = namedProduct(std::move(id), "Item");
        p.sku = std::move(sku);
        p.isActive = active;
        return p;
    };
    const std::vector<PosProduct> products{withSku("a1", "A", false), withSku("x", "X", true),
                                           withSku("b1", "B", false), withSku("a2", "A", true),
                                           withSku("y", "Y", true),   withSku("b2", "B", true),
                                           withSku("a3", "A", false), withSku("z", "Z", true)};
    EXPECT_EQ(productIds(PosRepository::_deduplicateProducts(products)),
              (std::vector<std::string>{"a2", "x", "b2", "y", "z"}));
}

}  // namespace
}  // namespace nelvo
