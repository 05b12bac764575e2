/*
 * Drives the product editor page as a user meets it, from a location or handed arguments to the
 * request that reaches the service and the return to the product list. The route helper builds the
 * page through the registry, so the query string is read on the way, while open constructs it
 * directly for a product already in hand. Waits poll until loading or saving has ended before the
 * request log is inspected. The last test reaches the editor as a dialog over the sale page.
 */
#include "features/products/presentation/product_editor_page.h"

#include "core/root/page_registry.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "eventually.h"
#include "features/products/presentation/product_editor/product_editor_payload.h"
#include "features/products/presentation/product_editor/product_editor_sheet.h"
#include "features/sale/presentation/pages/pos_page.h"
#include "product_editor_fixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

class ProductEditorPageTest : public test::ProductEditorTest {
protected:
    ProductEditorPage* open(ProductEditorPageArgs args) {
        ProductEditorPageHooks hooks;
        hooks.handleError = [this](std::exception_ptr) { ++handled; };
        page = std::make_unique<ProductEditorPage>(&container, &router, std::move(args), std::move(hooks));
        page->resize(1200, 900);
        page->show();
        return page.get();
    }
    // The page as the router builds it for a location.
    QWidget* route(const QString& location) {
        const PageRegistry::Builder* build =
            PageRegistry::instance().find(QStringLiteral("ProductEditorPage"));
        EXPECT_NE(build, nullptr);
        // The router moves first, because the builder is given router.current() and must see this
        // location's query.
        router.go(location);
        routed.reset((*build)(PageContext{router.current(), router, &container}));
        routed->resize(1200, 900);
        routed->show();
        return routed.get();
    }
    // Searches by object name at any depth and gives null when no child of type T has that name,
    // so renaming a widget in the page breaks these lookups.
    template <typename T>
    T* child(QWidget* in, const char* name) {
        return in->findChild<T*>(QString::fromLatin1(name));
    }
    QString title(QWidget* in) { return child<QLabel>(in, "productEditorPageTitle")->text(); }

    std::unique_ptr<ProductEditorPage> page;
    std::unique_ptr<QWidget> routed;
    int handled = 0;
};

TEST_F(ProductEditorPageTest, AnIdOfBlanksOpensANewProduct) {
    // %20%20 decodes to two blanks, which count as no id, so the page opens for a new product.
    QWidget* shown = route(QStringLiteral("/products/editor?product_id=%20%20"));
    EXPECT_EQ(title(shown), QStringLiteral("New product"));
    auto* editorPage = dynamic_cast<ProductEditorPage*>(shown);
    ASSERT_NE(editorPage, nullptr);
    EXPECT_FALSE(editorPage->editMode());
    ASSERT_EVENTUALLY(editorPage->editor() && editorPage->editor()->isVisible());
    auto* save = child<QPushButton>(shown, "productEditorPageSave");
    EXPECT_EQ(save->text(), QStringLiteral("Create product"));
}

TEST_F(ProductEditorPageTest, AnUnknownIdShowsTheWayBackToTheProducts) {
    QWidget* shown = route(QStringLiteral("/products/editor?product_id=nope"));
    // An id was given, so the title speaks of editing even before the read tells whether the
    // product exists.
    EXPECT_EQ(title(shown), QStringLiteral("Edit product"));
    EXPECT_TRUE(child<QWidget>(shown, "productEditorPageSkeleton")->isVisible());
    auto* failure = child<QWidget>(shown, "productEditorLoadFailure");
    ASSERT_EVENTUALLY(failure->isVisible());
    EXPECT_EQ(child<QLabel>(shown, "productEditorLoadFailureMessage")->text(),
              QStringLiteral("The requested resource could not be found."));
    EXPECT_FALSE(child<QPushButton>(shown, "productEditorPageSave")->isVisible());
    auto* back = child<QPushButton>(shown, "productEditorLoadFailureBack");
    EXPECT_EQ(back->text(), QStringLiteral("Store products"));
    back->click();
    EXPECT_EQ(location(), QStringLiteral("/products"));
}

TEST_F(ProductEditorPageTest, AStoreProductIsSavedAsTheEditorBuiltItAndTheUserReturnsToTheList) {
    storeProduct("p1", "Tea");
    QWidget* shown = route(QStringLiteral("/products/editor?product_id=p1"));
    auto* editorPage = dynamic_cast<ProductEditorPage*>(shown);
    ASSERT_EVENTUALLY(editorPage->editor() && editorPage->editor()->isVisible());
    auto* save = child<QPushButton>(shown, "productEditorPageSave");
    ASSERT_EVENTUALLY(save->isVisible());
    EXPECT_EQ(save->text(), QStringLiteral("Save product"));
    EXPECT_FALSE(save->isEnabled()) << "nothing changed yet";
    // Read once, so the save's invalidation is seen by a holder of the old value.
    ASSERT_EQ(test::runTask(container.future(productByIdProvider("p1")))->name, "Tea");
    QLineEdit* name =
        editorPage->editor()->findChild<NelvoInputFrame*>(QStringLiteral("productEditorName"))->editor();
    name->setFocus();
    // Real key events change the form the way a user's typing does; " 2" lands after "Tea" and
    // gives "Tea 2".
    QTest::keyClicks(name, QStringLiteral(" 2"));
    ASSERT_TRUE(save->isEnabled());
    save->click();
    // The page goes back to the list once the save is through, which makes the location the signal
    // that the request can be inspected.
    ASSERT_EVENTUALLY(location() == QStringLiteral("/products"));
    const auto puts = service.requestsTo("PUT", "/products/p1");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].json()["name"], "Tea 2");
    // A product without an inherited snapshot is sent without either key, so nothing in the
    // request ties it to the catalogue.
    EXPECT_FALSE(puts[0].json().contains("inherited_snapshot"));
    EXPECT_FALSE(puts[0].json().contains("override_map"));
    EXPECT_EQ(test::runTask(container.future(productByIdProvider("p1")))->name, "Tea 2");
}

// Only the store's own settings, which the catalogue does not hold, travel as overrides.
TEST_F(ProductEditorPageTest, AnUntouchedCatalogueProductKeepsFollowingTheCatalogue) {
    PosProduct p = storeProduct("p2", "Rice", {{"source_type", "catalog_projection"}});
    p.sourceType = "catalog_projection";
    // The catalogue holds exactly what the form sends, the price as a whole number.
    const Json sent =
        product_editor::buildProductEditorPayload(product_editor::ProductEditorState({"MAIN", {}, {}, p}));
    Json snapshot = Json::object();
    // These values are copied from the payload, so by construction none of them differs from the
    // catalogue. stock_threshold_low is not among them, which is why it comes back as an override
    // below.
    for (const char* key : {"name", "sku", "stock_on_hand", "quantity_precision", "track_inventory",
                            "is_customizable", "is_sellable", "is_active", "base_unit_code", "sale_unit_code",
                            "units", "variants", "modifier_groups", "barcodes"}) {
        snapshot[key] = sent[key];
    }
    // Were the whole number 10 held to differ from the price the form sends, default_price would
    // turn up in override_map and the last check would fail.
    snapshot["default_price"] = 10;
    snapshot["default_cost"] = 0;
    p.inheritedSnapshot = JsonObject(snapshot);
    ProductEditorPage* shown = open({"MAIN", {}, {}, p, std::nullopt});
    ASSERT_EVENTUALLY(shown->editor() && shown->editor()->isVisible());
    // Called on the editor directly, because nothing was edited and the page's save button stays
    // disabled until something is.
    shown->editor()->save();
    ASSERT_EVENTUALLY(location() == QStringLiteral("/products"));
    const auto puts = service.requestsTo("PUT", "/products/p2");
    ASSERT_EQ(puts.size(), 1u);
    EXPECT_EQ(puts[0].json()["inherited_snapshot"], snapshot);
    ASSERT_TRUE(puts[0].json().contains("override_map"));
    // The text is compared, so the map must hold this one key and its value must be a
    // floating-point zero, which dumps as 0.0 and not as 0.
    EXPECT_EQ(puts[0].json()["override_map"].dump(), R"({"stock_threshold_low":0.0})");
}

TEST_F(ProductEditorPageTest, TheSalePageAddsAProductInTheSheet) {
    const PageRegistry::Builder* build = PageRegistry::instance().find(QStringLiteral("PosPage"));
    ASSERT_NE(build, nullptr);
    router.go(QStringLiteral("/pos"));
    std::unique_ptr<QWidget> sale((*build)(PageContext{router.current(), router, &container}));
    sale->resize(1280, 800);
    sale->show();
    QPushButton* add = nullptr;
    ASSERT_EVENTUALLY((add = sale->findChild<QPushButton*>(QStringLiteral("posAddProduct"))) &&
                      add->isVisible());
    // click has to return while the dialog is still open; a dialog run with exec would hold the
    // test at this line.
    add->click();
    QDialog* dialog = nullptr;
    ASSERT_EVENTUALLY((dialog = sale->window()->findChild<QDialog*>(QStringLiteral("productEditorDialog"))) &&
                      dialog->isVisible());
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("productEditorTitle"))->text(),
              QStringLiteral("Create product"));
    dialog->reject();
}

}  // namespace
}  // namespace nelvo
