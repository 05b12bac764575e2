/*
 * Turns hand-built products into the values a product page shows and checks the texts, picture
 * addresses and table cells. Each case fills a PosProduct, passes it to productDetailView with the
 * same English texts, dollar format and service address, and reads the returned ProductDetailView.
 * The cases share nothing but constants, so they can run in any order.
 */
#include "features/products/presentation/product_detail_view.h"

#include "view_test_format.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

const AppLocalizations& en() {
    return test::englishTexts();
}

const QUrl kService(QStringLiteral("https://shop.example.test/api"));

TEST(ProductDetailView, GalleryEntriesAreFetchedOnlyFromTheWeb) {
    PosProduct product;
    // The first two entries give addresses. The four after them give three slots without one, so
    // an entry that may not be fetched can keep its place as an empty slot instead of vanishing.
    product.media =
        JsonObject(Json{{"gallery", Json::array({"/storage/products/a.png", "https://cdn.example.test/b.png",
                                                 "file:///etc/passwd", "C:/photos/c.png", "", 7})}});
    const ProductDetailView view = productDetailView(en(), test::usdFormat(), product, kService);
    ASSERT_EQ(view.gallery.size(), 5u);
    // Stops the case when the slot is empty, since the next line reads through it.
    ASSERT_TRUE(view.gallery[0]);
    EXPECT_EQ(view.gallery[0]->host(), QStringLiteral("shop.example.test"));
    EXPECT_EQ(view.gallery[1], QUrl(QStringLiteral("https://cdn.example.test/b.png")));
    EXPECT_FALSE(view.gallery[2]);
    EXPECT_FALSE(view.gallery[3]);
    EXPECT_FALSE(view.gallery[4]);
}

TEST(ProductDetailView, VariantRowsPriceFromTheProductAndShowUntrackedStockAsInfinite) {
    PosProduct product;
    product.priceMinor = 1000;
    PosVariant tracked;
    tracked.name = "Large";
    tracked.sku = "L-1";
    tracked.priceAdjustmentMinor = 250;
    tracked.trackInventory = true;
    tracked.stockOnHand = 3;
    PosVariant untracked;
    untracked.name = "Small";
    untracked.barcode = "600100";
    untracked.trackInventory = false;
    product.variants = {tracked, untracked};
    const ProductDetailView view = productDetailView(en(), test::usdFormat(), product, kService);
    ASSERT_EQ(view.variants.size(), 2u);
    EXPECT_EQ(view.variants[0][0], QStringLiteral("Large"));
    // SKU and barcode share one cell, SKU first, with a dash for the one that is missing.
    EXPECT_EQ(view.variants[0][1], QStringLiteral("L-1\n-"));
    // 1000 plus the adjustment of 250 is 1250 minor units, shown as 12.50. Looking for the digits
    // alone leaves the currency sign to the format.
    EXPECT_TRUE(view.variants[0][2].contains(QStringLiteral("12.50"))) << view.variants[0][2].toStdString();
    EXPECT_EQ(view.variants[0][3], QStringLiteral("3.0"));
    EXPECT_EQ(view.variants[1][1], QStringLiteral("-\n600100"));
    EXPECT_EQ(view.variants[1][3], QStringLiteral("\u221E"));
}

TEST(ProductDetailView, AnAbsentPartLeavesItsBlockEmpty) {
    const ProductDetailView bare = productDetailView(en(), test::usdFormat(), PosProduct{}, kService);
    EXPECT_TRUE(bare.facts.isEmpty());
    EXPECT_TRUE(bare.gallery.empty());
    EXPECT_TRUE(bare.description.isEmpty());
    EXPECT_TRUE(bare.variants.empty());
    EXPECT_TRUE(bare.specifications.isEmpty());
    EXPECT_TRUE(bare.barcodes.isEmpty());

    PosProduct product;
    product.sku = "PAINT-1";
    product.brandName = "Crown";
    product.barcodes = {"600100"};
    const ProductDetailView view = productDetailView(en(), test::usdFormat(), product, kService);
    // The SKU goes through its localized label while the brand stands as it is, and missing parts
    // add no blank entry.
    EXPECT_EQ(view.facts,
              (QStringList{en().productsSku(QStringLiteral("PAINT-1")), QStringLiteral("Crown")}));
    EXPECT_EQ(view.barcodes, QStringList{QStringLiteral("600100")});
}

}  // namespace
}  // namespace nelvo
