/*
 * Checks the round trip of the catalogue import form: a product snapshot seeds editable text
 * fields, a test edits them, and the draft built from the form is compared with the same snapshot.
 * A field that still means what the catalogue says leaves its override unset, while a changed one
 * is parsed and carried. The product used for seeding has to be handed to the draft step again,
 * because the difference between the two is what decides. The last test covers the flattening of
 * the category tree into indented names.
 */
#include "features/catalog/domain/catalog_import_form.h"

#include <gtest/gtest.h>

#include <functional>

namespace nelvo::catalog_import {
namespace {

// The cost has three decimals on purpose: it cannot survive seeding at two decimals, so even an
// untouched form yields a cost override. The price of 8 does survive, which lets the price cases
// start from no override.
CatalogProductSnapshot cola() {
    CatalogProductSnapshot product;
    product.id = "c-1";
    product.name = "Cola";
    product.sku = "COLA-1";
    product.defaultPrice = 8;
    product.defaultCost = 3.456;
    return product;
}

TEST(CatalogImportFormTest, SeedingShowsTheCatalogueValuesAtTwoDecimals) {
    const ImportForm seeded = seedOverrides(cola());
    EXPECT_EQ(seeded.nameOverride, "Cola");
    EXPECT_EQ(seeded.skuOverride, "COLA-1");
    EXPECT_EQ(seeded.priceOverride, "8.00");
    EXPECT_EQ(seeded.costOverride, "3.46");
    EXPECT_EQ(seeded.stockThresholdLow, "0");
    EXPECT_TRUE(seeded.active && seeded.sellable);
    EXPECT_FALSE(seeded.taxProfileId);

    // A missing SKU is seeded as empty text, and a third decimal of five rounds up, so 12.345 is
    // shown as 12.35.
    CatalogProductSnapshot halfCent = cola();
    halfCent.sku.reset();
    halfCent.defaultPrice = 12.345;
    const ImportForm rounded = seedOverrides(halfCent);
    EXPECT_EQ(rounded.priceOverride, "12.35");
    EXPECT_EQ(rounded.skuOverride, "");
}

// Each case changes one thing of the seeded form and says what the draft then carries.
TEST(CatalogImportFormTest, OnlyWhatDiffersFromTheCatalogueIsSent) {
    struct Case {
        const char* what;
        std::function<void(ImportForm&)> edit;
        std::function<void(const CatalogImportDraft&)> expect;
    };
    // Numbers are compared by value, so " 8.000 " equals the catalogue's 8 and is not sent. Text
    // that is not wholly a number, such as "9.5a" or "1,200", counts as no override instead of
    // being read in part. A low threshold of zero equals the seeded "0" and stays unset, but zero
    // typed as the high threshold or the compare-at price is carried as a real value.
    const std::vector<Case> cases{
        {"untouched", [](ImportForm&) {},
         [](const CatalogImportDraft& d) {
             EXPECT_FALSE(d.nameOverride || d.skuOverride || d.localReferenceCode || d.priceOverride ||
                          d.compareAtPriceOverride || d.stockThresholdLow || d.stockThresholdHigh ||
                          d.taxProfileId || d.localNotes);
             // 3.456 is seeded as 3.46, which is no longer the catalogue's number.
             EXPECT_EQ(d.costOverride, 3.46);
             // The flags are plain values without an unset state, so the draft carries them even
             // when nobody touched them.
             EXPECT_TRUE(d.isActive && d.isSellable);
             EXPECT_TRUE(d.barcodes.empty());
         }},
        {"price 9.5", [](ImportForm& f) { f.priceOverride = "9.5"; },
         [](const CatalogImportDraft& d) { EXPECT_EQ(d.priceOverride, 9.5); }},
        {"price 8 written otherwise", [](ImportForm& f) { f.priceOverride = " 8.000 "; },
         [](const CatalogImportDraft& d) { EXPECT_FALSE(d.priceOverride); }},
        {"letters in the price", [](ImportForm& f) { f.priceOverride = "9.5a"; },
         [](const CatalogImportDraft& d) { EXPECT_FALSE(d.priceOverride); }},
        {"grouped price", [](ImportForm& f) { f.priceOverride = "1,200"; },
         [](const CatalogImportDraft& d) { EXPECT_FALSE(d.priceOverride); }},
        {"name in another case", [](ImportForm& f) { f.nameOverride = "cola"; },
         [](const CatalogImportDraft& d) { EXPECT_EQ(d.nameOverride, "cola"); }},
        {"name with blanks around", [](ImportForm& f) { f.nameOverride = " Cola "; },
         [](const CatalogImportDraft& d) { EXPECT_FALSE(d.nameOverride); }},
        {"name emptied", [](ImportForm& f) { f.nameOverride = "  "; },
         [](const CatalogImportDraft& d) { EXPECT_FALSE(d.nameOverride); }},
        {"low threshold 0.0", [](ImportForm& f) { f.stockThresholdLow = "0.0"; },
         [](const CatalogImportDraft& d) { EXPECT_FALSE(d.stockThresholdLow); }},
        {"low threshold 2", [](ImportForm& f) { f.stockThresholdLow = "2"; },
         [](const CatalogImportDraft& d) { EXPECT_EQ(d.stockThresholdLow, 2.0); }},
        {"high threshold 0", [](ImportForm& f) { f.stockThresholdHigh = "0"; },
         [](const CatalogImportDraft& d) { EXPECT_EQ(d.stockThresholdHigh, 0.0); }},
        {"compare-at 0", [](ImportForm& f) { f.compareAtPriceOverride = "0"; },
         [](const CatalogImportDraft& d) { EXPECT_EQ(d.compareAtPriceOverride, 0.0); }},
        {"barcodes", [](ImportForm& f) { f.additionalBarcodes = "X1,,X2, X1 "; },
         [](const CatalogImportDraft& d) {
             // The text is split at commas, each piece is trimmed and empty pieces are dropped.
             // Order and repeats are kept, so X1 appears twice.
             EXPECT_EQ(d.barcodes, (std::vector<std::string>{"X1", "X2", "X1"}));
         }},
        {"only commas", [](ImportForm& f) { f.additionalBarcodes = " , ,"; },
         [](const CatalogImportDraft& d) { EXPECT_TRUE(d.barcodes.empty()); }},
        {"the catalogue SKU typed back", [](ImportForm& f) { f.skuOverride = "COLA-1"; },
         [](const CatalogImportDraft& d) { EXPECT_FALSE(d.skuOverride); }},
        {"notes, reference and flags",
         [](ImportForm& f) {
             f.localNotes = "  back shelf ";
             f.localReferenceCode = " R-9 ";
             f.taxProfileId = "vat";
             f.active = false;
             f.sellable = false;
         },
         [](const CatalogImportDraft& d) {
             EXPECT_EQ(d.localNotes, "back shelf");
             EXPECT_EQ(d.localReferenceCode, "R-9");
             EXPECT_EQ(d.taxProfileId, "vat");
             EXPECT_FALSE(d.isActive || d.isSellable);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh form for each case keeps one edit from leaking into the next.
        ImportForm form = seedOverrides(cola());
        c.edit(form);
        c.expect(buildDraft(form, cola()));
    }
}

TEST(CatalogImportFormTest, ASkuTypedForAProductWithoutOneIsSent) {
    CatalogProductSnapshot bare = cola();
    bare.sku.reset();
    ImportForm form = seedOverrides(bare);
    // Empty text against an absent SKU is no difference, so nothing is sent until something is
    // typed.
    EXPECT_FALSE(buildDraft(form, bare).skuOverride);
    form.skuOverride = "NEW-1";
    EXPECT_EQ(buildDraft(form, bare).skuOverride, "NEW-1");
}

TEST(CatalogImportFormTest, CategoriesFlattenParentsFirstWithTwoBlanksPerLevel) {
    const std::vector<CatalogCategorySummary> tree{
        {.id = "food",
         .name = "Food",
         .children = {{.id = "dairy", .name = "Dairy", .children = {{.id = "cheese", .name = "Cheese"}}},
                      {.id = "bread", .name = "Bread"}}},
        {.id = "drinks", .name = "Drinks"}};
    // The walk finishes a branch before moving to the next sibling: Cheese, two levels down with
    // four blanks, comes before Bread, which is one level down with two.
    const std::vector<FlatCategory> expected{{"food", "Food"},
                                             {"dairy", "  Dairy"},
                                             {"cheese", "    Cheese"},
                                             {"bread", "  Bread"},
                                             {"drinks", "Drinks"}};
    EXPECT_EQ(flattenCategories(tree), expected);
}

}  // namespace
}  // namespace nelvo::catalog_import
