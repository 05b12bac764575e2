/*
 * Saves pictures of the product editor to the screenshots folder, as a sheet for a new product and
 * as a page for an existing one. Six looks combine language, theme and window size, which gives
 * twelve files. Nothing compares the pictures: the test fails when the page's editor does not
 * appear or a file cannot be written.
 */
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/products/presentation/product_editor_page.h"

#include "eventually.h"
#include "product_editor_fixture.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

class ProductEditorScreenshots : public test::ProductEditorTest {};

PosProduct sampleProduct() {
    PosProduct p;
    p.id = "p1";
    p.storeId = "MAIN";
    p.name = "Green tea 500 g";
    p.brandName = "Nelvo Farms";
    p.sku = "TEA-500";
    p.priceMinor = 1250;
    p.costMinor = 800;
    p.stockOnHand = 18;
    p.stockThresholdLow = 5;
    p.trackInventory = true;
    PosUnit piece;
    piece.code = "piece";
    piece.name = "Piece";
    piece.isBaseUnit = piece.isSaleUnit = true;
    p.units = {piece};
    PosVariant small;
    small.id = "v1";
    small.name = "Loose leaf";
    // The variants' stock of 10 here and 8 below adds up to the product's 18, so the figures in
    // the picture agree.
    small.stockOnHand = 10;
    small.isDefault = true;
    PosVariant bags;
    bags.id = "v2";
    bags.name = "Tea bags";
    bags.priceAdjustmentMinor = 150;
    bags.stockOnHand = 8;
    p.variants = {small, bags};
    return p;
}

TEST_F(ProductEditorScreenshots, SheetAndPage) {
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    for (const Look& look : {Look{"en", ThemeMode::light, {1280, 900}, "wide-light"},
                             Look{"en", ThemeMode::dark, {1280, 900}, "wide-dark"},
                             Look{"ar", ThemeMode::light, {1280, 900}, "wide-arabic"},
                             Look{"en", ThemeMode::light, {640, 1000}, "narrow-light"},
                             Look{"en", ThemeMode::light, {1280, 3000}, "whole-form"},
                             Look{"ar", ThemeMode::dark, {640, 1000}, "narrow-dark-arabic"}}) {
        SCOPED_TRACE(look.name);
        // Applied before the widgets are built and, thanks to the inner blocks, still in force
        // when they are destroyed.
        test::ScreenshotLook applied(look.language, look.mode);
        {
            ProductEditorSheetHooks hooks;
            hooks.ports = productEditorSavePorts(&container);
            ProductEditorSheet sheet({"MAIN", {}, {}, std::nullopt}, std::move(hooks));
            sheet.resize(look.size);
            sheet.show();
            // Runs the event loop, so that layout and painting caused by show can happen before
            // the grab.
            QTest::qWait(50);
            // look.name ends up in the file name, as in product-editor-sheet-wide-light.png, so
            // two looks with the same name would overwrite each other's picture.
            ASSERT_TRUE(sheet.grab().save(
                dir + QStringLiteral("/product-editor-sheet-%1.png").arg(QLatin1String(look.name))));
        }
        {
            // The product is handed over, so it need not be stored first.
            ProductEditorPage page(&container, &router, {"MAIN", {}, {}, sampleProduct(), std::nullopt});
            page.resize(look.size);
            page.show();
            ASSERT_EVENTUALLY(page.editor() && page.editor()->isVisible());
            QTest::qWait(250);
            ASSERT_TRUE(page.grab().save(
                dir + QStringLiteral("/product-editor-page-%1.png").arg(QLatin1String(look.name))));
        }
    }
}

}  // namespace
}  // namespace nelvo
