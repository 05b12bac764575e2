/*
 * Drives the catalogue import page, the import sheet and the sale page that opens the sheet as
 * real widgets against the fixture's scripted service. Widgets are found by object name, and
 * because products load asynchronously the tests poll until the import button is enabled before
 * they act. The results are then read from the posted requests, the router's location, the
 * notification queue or the product providers. Further tests fix the layout breaks, the wording
 * that differs between page and sheet, and a set of screenshots.
 */
#include "features/catalog/presentation/catalog_import_page.h"
#include "features/catalog/presentation/catalog_import_sheet.h"
#include "features/catalog/presentation/catalog_import_sheet_views.h"

#include "catalog_import_fixture.h"
#include "core/root/page_registry.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/products/presentation/controllers/pos_catalogue_grid_model.h"
#include "features/sale/presentation/pages/pos_page.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace nelvo {
namespace {

// Adds to the shared fixture a way to build the page through the page registry and lookups by
// object name. The page built last is owned here, so the pointer that route() returns is valid
// only until the next route() or a reset of the owner.
class CatalogImportScreensTest : public test::CatalogImportTest {
protected:
    void TearDown() override {
        // A test may attach a queue that lives on its own stack and is gone by now, so the service
        // is detached before the rest of the fixture is taken down.
        NotificationService::attach(nullptr);
        test::CatalogImportTest::TearDown();
    }
    // The page as the router builds it, with `extra` as the navigation's argument.
    CatalogImportPage* route(std::any extra = {}) {
        const PageRegistry::Builder* build =
            PageRegistry::instance().find(QStringLiteral("CatalogImportPage"));
        EXPECT_NE(build, nullptr);
        // Only the state handed to the page is filled in here. The router itself is not moved, so
        // a later change of location() comes from the page.
        routeState.location = Location::parse(QStringLiteral("/products/catalog-import"));
        routeState.extra = std::move(extra);
        // The new page is fully built before reset() destroys the one held so far.
        routed.reset((*build)(PageContext{routeState, router, &container}));
        routed->resize(1280, 860);
        routed->show();
        return dynamic_cast<CatalogImportPage*>(routed.get());
    }
    template <typename T>
    static T* child(QWidget* in, const char* name) {
        // The search covers the whole subtree and needs both the type and the name to match; a
        // miss is reported with the name that was looked for.
        T* found = in->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QPushButton* importButton(QWidget* in) { return child<QPushButton>(in, "catalogImportImport"); }

    RouteState routeState;
    // Declared after routeState, so the page is destroyed before the state it was built with.
    std::unique_ptr<QWidget> routed;
};

// Without a store argument the page imports into the active store; a success closes the page and
// the catalogue providers read the new product.
TEST_F(CatalogImportScreensTest, ThePageImportsIntoTheActiveStoreAndCloses) {
    // The catalogue is read once while still empty. The read after the import can then find the
    // product only if the provider was refreshed, not because it was read for the first time.
    ASSERT_TRUE(test::runTask(container.future(productCatalogProvider)).empty());
    CatalogImportPage* page = route();
    ASSERT_NE(page, nullptr);
    ASSERT_EVENTUALLY(importButton(page)->isEnabled());
    EXPECT_EQ(child<QLabel>(page, "catalogImportProductName")->text(), QStringLiteral("Cola"));
    QLineEdit* name = child<NelvoInputFrame>(page, "catalogImportNameOverride")->editor();
    // The field is already seeded with "Cola", so the text is selected for the typing to replace
    // it; otherwise the new name would be mixed with the old one.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("House cola"));
    importButton(page)->click();
    ASSERT_EVENTUALLY(location() == QStringLiteral("/products"));
    const auto posted = importsOf("c-1");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].json()["store_id"], "MAIN");
    EXPECT_EQ(posted[0].json()["name_override"], "House cola");
    const std::vector<PosProduct> catalogue = test::runTask(container.future(productCatalogProvider));
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_EQ(catalogue[0].name, "House cola");
}

TEST_F(CatalogImportScreensTest, AFailedImportSaysSoAndKeepsTheForm) {
    NotificationQueueController queue;
    // The queue stands in for the visible notifications, so the failure message can be read back
    // as data.
    NotificationService::attach(&queue);
    CatalogImportPage* page = route(CatalogImportPageArgs{"MAIN", {}});
    ASSERT_EVENTUALLY(importButton(page)->isEnabled());
    QLineEdit* barcodes = child<NelvoInputFrame>(page, "catalogImportStoreBarcodes")->editor();
    QTest::keyClicks(barcodes, QStringLiteral("X1,,X2"));
    // The failure is held back for a moment so that the busy state can be observed between the
    // click and the answer.
    service.script("POST", "/catalog/products/:id/import-to-store",
                   test::FakeResponse::json(500, Json{{"message", "boom"}}).after(300));
    importButton(page)->click();
    QWidget* busy = child<QWidget>(page, "catalogImportImporting");
    // isVisibleTo() asks about visibility relative to the page, so the answer does not depend on
    // whether the window itself is on screen. The check directly follows the click, so the ring
    // has to be shown before the click returns.
    EXPECT_TRUE(busy->isVisibleTo(page)) << "a ring in place of the icon while importing";
    EXPECT_FALSE(importButton(page)->isEnabled());
    ASSERT_EVENTUALLY(queue.entries().size() == 1);
    EXPECT_FALSE(busy->isVisibleTo(page));
    EXPECT_EQ(queue.entries().front().title, QStringLiteral("Import failed"));
    EXPECT_EVENTUALLY(importButton(page)->isEnabled());
    // The text stays exactly as typed, double comma included, so the import can be tried again
    // without typing it anew.
    EXPECT_EQ(barcodes->text(), QStringLiteral("X1,,X2"));
    EXPECT_EQ(location(), QStringLiteral("/products/editor")) << "the page stayed";
}

TEST_F(CatalogImportScreensTest, WithNoStoreAtAllImportStaysDisabled) {
    // An explicit store wins over the active one, the active store fills in for a missing
    // argument, and without a container the result is empty text.
    EXPECT_EQ(catalogImportStoreId({"OTHER", {}}, &container), "OTHER");
    EXPECT_EQ(catalogImportStoreId({}, &container), "MAIN");
    EXPECT_EQ(catalogImportStoreId({}, nullptr), "");
    CatalogImportPageHooks hooks;
    hooks.ports = catalogImportPorts(&container);
    // Built directly and not through route(), because the registry's page would take the active
    // store from the container. The ports still come from the container, so products load as
    // usual.
    CatalogImportPage page("", {}, std::move(hooks));
    page.resize(1280, 860);
    page.show();
    // Once a product is selected and loading has ended, the missing store is the one thing left
    // that can keep the button disabled.
    ASSERT_EVENTUALLY(page.controller()->selected().has_value() && !page.controller()->loading());
    QTest::qWait(50);
    EXPECT_FALSE(importButton(&page)->isEnabled());
    importButton(&page)->click();
    // Gives a request that was sent by mistake the time to reach the service before its absence is
    // checked.
    QTest::qWait(50);
    EXPECT_TRUE(importsOf("c-1").empty());
}

TEST_F(CatalogImportScreensTest, TheCategoryPickerShowsTheTreeIndented) {
    CatalogImportPage* page = route();
    auto* picker = child<NelvoDropdown>(page, "catalogImportCategoryFilter");
    // Four entries are the "All categories" choice plus the three categories of the tree; the
    // count also tells that the tree has arrived.
    ASSERT_EVENTUALLY(picker->items().size() == 4);
    QStringList labels;
    for (const NelvoDropdownItem& item : picker->items()) {
        labels << item.label;
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("All categories"), QStringLiteral("Food"),
                                   QStringLiteral("  Bakery"), QStringLiteral("Drinks")}));
}

TEST_F(CatalogImportScreensTest, ThePanelsAndTheOverrideGridFollowTheWidth) {
    CatalogImportPage* page = route();
    ASSERT_EVENTUALLY(importButton(page)->isEnabled());
    struct Case {
        int width;
        bool sideBySide;
        int columns;
    };
    // The column count does not simply grow with the width. At 1000 the browser panel still takes
    // its fixed share, leaving the grid room for one column, while at 880 the panels are stacked
    // and the grid has the full width for two.
    for (const Case& c :
         {Case{1400, true, 2}, Case{1000, true, 1}, Case{880, false, 2}, Case{520, false, 1}}) {
        SCOPED_TRACE(c.width);
        page->resize(c.width, 860);
        // The new size takes effect through events, so the loop has to run before the layout is
        // read.
        QTest::qWait(20);
        EXPECT_EQ(page->sideBySide(), c.sideBySide);
        EXPECT_EQ(child<QWidget>(page, "catalogImportOverridesGrid")->property("columns").toInt(), c.columns);
        if (c.sideBySide) {
            EXPECT_EQ(child<QWidget>(page, "catalogImportBrowser")->width(),
                      CatalogImportPage::kBrowserWidth);
        }
    }
}

TEST_F(CatalogImportScreensTest, TheSheetStandsSideBySideOnlyAboveItsBreak) {
    CatalogImportSheet sheet(catalogImportPorts(&container), {.storeId = "MAIN"}, {});
    // The two sizes sit on either side of the break: 1101 is still side by side, 1100 is already
    // stacked.
    sheet.resize(1101, 800);
    sheet.show();
    QTest::qWait(20);
    EXPECT_TRUE(sheet.sideBySide());
    sheet.resize(1100, 800);
    QTest::qWait(20);
    EXPECT_FALSE(sheet.sideBySide());
    // When stacked, the browser has a fixed height and does not share the space with the form.
    EXPECT_EQ(child<QWidget>(&sheet, "catalogImportBrowser")->height(),
              CatalogImportSheet::kStackedBrowserHeight);
}

// The sheet is the compact twin: its tiles carry the status pill and the SKU, barcode and
// publication chips, and its preview names a missing description.
TEST_F(CatalogImportScreensTest, TheSheetShowsItsOwnTilesAndPreview) {
    CatalogImportSheet sheet(catalogImportPorts(&container), {.storeId = "MAIN"}, {});
    sheet.resize(1280, 860);
    sheet.show();
    ASSERT_EVENTUALLY(importButton(&sheet)->isEnabled());
    // Collects the texts of all labels with one name below a widget, so the comparisons cover
    // their number and order as well as their wording.
    const auto texts = [](QWidget* in, const char* name) {
        QStringList found;
        for (const QLabel* label : in->findChildren<QLabel*>(QString::fromLatin1(name))) {
            found << label->text();
        }
        return found;
    };
    struct Tile {
        const char* id;
        const char* status;
        QStringList chips;
    };
    // The chips stand in the order SKU, barcode, publication. A missing value keeps its place with
    // a text of its own, so c-3 still has three chips.
    const Tile tiles[] = {{"c-1", "Active", {"COLA-1", "5449", "Published"}},
                          {"c-2", "Active", {"BRD-1", "No barcode", "Not published"}},
                          {"c-3", "Draft", {"No SKU", "No barcode", "Not published"}}};
    const QList<QPushButton*> rows = sheet.findChildren<QPushButton*>(QStringLiteral("catalogImportRow"));
    ASSERT_EQ(rows.size(), 3);
    for (const Tile& tile : tiles) {
        SCOPED_TRACE(tile.id);
        // Rows are matched by their product id, so the test does not depend on the order in which
        // the list shows them.
        const auto row = std::ranges::find_if(rows, [&](const QPushButton* candidate) {
            return candidate->property("productId").toString() == QLatin1String(tile.id);
        });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(texts(*row, "catalogImportRowStatus"), QStringList{QString::fromLatin1(tile.status)});
        EXPECT_EQ(texts(*row, "catalogImportRowChip"), tile.chips);
        EXPECT_EQ((*row)->findChildren<QLabel*>(QStringLiteral("catalogImportStatusDot")).size(), 0);
    }
    // Cola is selected after the load: no description, a box of twelve, one variant.
    EXPECT_EQ(texts(&sheet, "catalogImportDescription"),
              QStringList{QStringLiteral("No description provided.")});
    EXPECT_EQ(texts(&sheet, "catalogImportCategoryChip"), QStringList{QStringLiteral("Drinks")});
    // The sheet writes the factor with the letter x, the page further down with the multiplication
    // sign. Both show a whole factor with one decimal, 12.0.
    EXPECT_EQ(texts(&sheet, "catalogImportUnitChip"), QStringList{QStringLiteral("Box (BX) x12.0")});

    // The page keeps its own rows: a status dot, no chips, no description line.
    CatalogImportPage* page = route(CatalogImportPageArgs{"MAIN", {}});
    ASSERT_EVENTUALLY(importButton(page)->isEnabled());
    EXPECT_EQ(page->findChildren<QLabel*>(QStringLiteral("catalogImportStatusDot")).size(), 3);
    EXPECT_TRUE(texts(page, "catalogImportRowChip").isEmpty());
    EXPECT_TRUE(texts(page, "catalogImportDescription").isEmpty());
    EXPECT_EQ(texts(page, "catalogImportUnitChip"), QStringList{QStringLiteral("Box (BX) ×12.0")});
}

TEST(CatalogImportStructureText, EachScreenJoinsOptionsAndUnitsItsOwnWay) {
    using catalog_import_ui::Look;
    PosVariant variant;
    // Two options are needed to see the separator: a bullet on the sheet, a middle dot on the
    // page. The pairs keep the order in which they are stored.
    variant.optionValues = {{"Colour", "Red"}, {"Size", "L"}};
    PosUnit unit;
    unit.name = "Crate";
    unit.code = "CR";
    unit.conversionFactor = 2.5;
    EXPECT_EQ(catalog_import_ui::variantOptionsText(variant, Look::sheet),
              QStringLiteral("Colour: Red • Size: L"));
    EXPECT_EQ(catalog_import_ui::variantOptionsText(variant, Look::page),
              QStringLiteral("Colour: Red · Size: L"));
    EXPECT_EQ(catalog_import_ui::unitChipText(unit, Look::sheet), QStringLiteral("Crate (CR) x2.5"));
    EXPECT_EQ(catalog_import_ui::unitChipText(unit, Look::page), QStringLiteral("Crate (CR) ×2.5"));
}

// The sale page's "Import catalog" opens the sheet; what it imports shows in the sale grid.
TEST_F(CatalogImportScreensTest, TheSalePageImportsFromTheSheetIntoItsGrid) {
    const PageRegistry::Builder* build = PageRegistry::instance().find(QStringLiteral("PosPage"));
    ASSERT_NE(build, nullptr);
    // The router moves first, so that the current state given to the sale page is the one for
    // /pos.
    router.go(QStringLiteral("/pos"));
    std::unique_ptr<QWidget> sale((*build)(PageContext{router.current(), router, &container}));
    sale->resize(1280, 800);
    sale->show();
    auto* pos = dynamic_cast<PosPage*>(sale.get());
    ASSERT_NE(pos, nullptr);
    QPushButton* open = nullptr;
    // The lookup is part of the polled condition, so it is repeated until the button exists and is
    // visible. The dialog below is awaited in the same way.
    ASSERT_EVENTUALLY((open = sale->findChild<QPushButton*>(QStringLiteral("posImportCatalog"))) &&
                      open->isVisible());
    open->click();
    QDialog* dialog = nullptr;
    ASSERT_EVENTUALLY((dialog = sale->window()->findChild<QDialog*>(QStringLiteral("catalogImportDialog"))) &&
                      dialog->isVisible());
    ASSERT_EVENTUALLY(importButton(dialog)->isEnabled());
    QPushButton* bread = nullptr;
    for (QPushButton* row : dialog->findChildren<QPushButton*>(QStringLiteral("catalogImportRow"))) {
        if (row->property("productId").toString() == QStringLiteral("c-2")) {
            bread = row;
        }
    }
    ASSERT_NE(bread, nullptr);
    bread->click();
    // The enabled button alone could still belong to the product selected before. Waiting for the
    // preview to name Bread as well ensures that the click imports c-2.
    ASSERT_EVENTUALLY(child<QLabel>(dialog, "catalogImportProductName")->text() == QStringLiteral("Bread") &&
                      importButton(dialog)->isEnabled());
    importButton(dialog)->click();
    // The dialog counts as closed whether it has been deleted or merely hidden. It is looked up
    // anew each time, since a pointer kept from before could dangle.
    ASSERT_EVENTUALLY(
        sale->window()->findChild<QDialog*>(QStringLiteral("catalogImportDialog")) == nullptr ||
        !sale->window()->findChild<QDialog*>(QStringLiteral("catalogImportDialog"))->isVisible());
    ASSERT_EQ(importsOf("c-2").size(), 1u);
    const std::string imported = "imp-1";
    // The grid holds the product under its id in the store, not under the catalogue's c-2. Exactly
    // one hit shows both that the grid was refreshed and that the product was not added twice.
    ASSERT_EVENTUALLY(std::ranges::count(pos->gridModel()->ids(), imported) == 1);
}

TEST_F(CatalogImportScreensTest, Screenshots) {
    const QString dir = test::screenshotsFolder();
    using Look = test::ScreenshotCase;
    // Four looks cover both languages, both themes and both widths without taking every
    // combination. A failed ASSERT ends the test, so the looks after it are not captured.
    for (const Look& look : {Look{"en", ThemeMode::light, {1280, 860}, "wide-en-light"},
                             Look{"ar", ThemeMode::dark, {1280, 860}, "wide-ar-dark"},
                             Look{"en", ThemeMode::dark, {720, 1100}, "narrow-en-dark"},
                             Look{"ar", ThemeMode::light, {720, 1100}, "narrow-ar-light"}}) {
        SCOPED_TRACE(look.name);
        // Applied before the widgets are built, and alive until both pictures of this look have
        // been taken.
        test::ScreenshotLook applied(look.language, look.mode);
        {
            CatalogImportPage* page = route(CatalogImportPageArgs{"MAIN", {}});
            page->resize(look.size);
            ASSERT_EVENTUALLY(importButton(page)->isEnabled());
            QTest::qWait(80);
            ASSERT_TRUE(
                page->grab().save(dir + QStringLiteral("/catalog-import-page-%1.png").arg(look.name)));
            // The page goes away before the sheet is built, while its language and theme are still
            // applied.
            routed.reset();
        }
        {
            CatalogImportSheet sheet(catalogImportPorts(&container), {.storeId = "MAIN"}, {});
            sheet.resize(look.size.width() == 1280 ? QSize(1280, 860) : QSize(720, 1100));
            sheet.show();
            ASSERT_EVENTUALLY(importButton(&sheet)->isEnabled());
            QTest::qWait(80);
            ASSERT_TRUE(
                sheet.grab().save(dir + QStringLiteral("/catalog-import-sheet-%1.png").arg(look.name)));
        }
    }
}

}  // namespace
}  // namespace nelvo
