/*
 * Checks how a catalogue product is converted into the product offered in the document editor. The
 * conversion finds the tax profile by id in the list passed in, and picks one unit and one barcode
 * from several optional sources. Missing sources leave the result empty and do not fail.
 */
#include "features/documents/presentation/controllers/document_editor_controller.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

PosTaxProfile profile(std::string id, double rate, bool inclusive) {
    PosTaxProfile tax;
    tax.id = std::move(id);
    tax.rate = rate;
    tax.isInclusive = inclusive;
    // Marked active, so the lookup is tested on usable profiles only.
    tax.isActive = true;
    return tax;
}

TEST(DocumentEditorController, AProductTakesTheTaxItsProfileIdNamesAmongTheStoresProfiles) {
    PosProduct product;
    product.id = "p1";
    product.taxProfileId = "vat";
    // The matching profile is second, after one with rate 0, so taking the first profile would
    // give the wrong rate.
    const DocumentEditorProduct taxed =
        documentEditorProduct(product, {profile("zero", 0, false), profile("vat", 16.5, true)});
    EXPECT_EQ(taxed.taxProfileId, std::optional<std::string>("vat"));
    EXPECT_EQ(taxed.taxRate, std::optional<double>(16.5));
    EXPECT_TRUE(taxed.taxInclusive);

    // Without the store's profiles (offline) the product keeps the id it carries, untaxed here.
    const DocumentEditorProduct offline = documentEditorProduct(product, {});
    EXPECT_EQ(offline.taxProfileId, std::optional<std::string>("vat"));
    EXPECT_FALSE(offline.taxRate);
    EXPECT_FALSE(offline.taxInclusive);
}

TEST(DocumentEditorController, TheUnitAndBarcodeFallBackInOrder) {
    struct Case {
        std::optional<std::string> sale;
        std::optional<std::string> base;
        std::optional<std::string> primary;
        std::vector<std::string> barcodes;
        std::optional<std::string> unit;
        std::optional<std::string> barcode;
    };
    // The sale unit goes before the base unit, and the primary barcode before the list. Without a
    // primary one the first list entry, 600200, is used; with no source at all both stay unset.
    const Case cases[] = {
        {"box", "pcs", "600100", {"600200"}, "box", "600100"},
        {std::nullopt, "pcs", std::nullopt, {"600200", "600300"}, "pcs", "600200"},
        {std::nullopt, std::nullopt, std::nullopt, {}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        PosProduct product;
        product.saleUnitCode = c.sale;
        product.baseUnitCode = c.base;
        product.primaryBarcode = c.primary;
        product.barcodes = c.barcodes;
        const DocumentEditorProduct offered = documentEditorProduct(product, {});
        EXPECT_EQ(offered.unitCode, c.unit);
        EXPECT_EQ(offered.barcode, c.barcode);
    }
}

}  // namespace
}  // namespace nelvo
