/*
 * Seeds one purchase entry, two purchase orders and three transfers, then drives the purchases and
 * transfers pages through their sheets and saves a picture at each stop. SetUp fills the stores
 * before a page exists, and each test then builds a new page for every look in kLooks, waits for
 * its list, opens sheets and closes them again. The pages read through the fixture's shared
 * container, so the seeded records serve all four passes. Apart from a few checks that a list or
 * sheet appeared, the result is meant for the eye: no picture is compared with a stored one.
 */
#include "design_system/controls/nelvo_input_frame.h"
#include "features/operations/presentation/components/operations_product_picker.h"
#include "features/operations/presentation/components/operations_tab_pane.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/purchase_editor_sheet.h"
#include "features/operations/presentation/pages/purchase_entry_sheets.h"
#include "features/operations/presentation/pages/purchases_page.h"
#include "features/operations/presentation/pages/transfer_editor_sheet.h"
#include "features/operations/presentation/pages/transfers_page.h"

#include "eventually.h"
#include "purchasing_fixture.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::kPurchasingStore;
using test::runTask;

// The purchasing and transfer screens with a few records of each kind, photographed in both
// languages, wide and narrow, into the build's screenshots folder.
class PurchasingScreenshotsTest : public test::PurchasingScreenTest {
protected:
    // The records are varied so that one picture shows several cases: a line partly received (3 of
    // 8) beside one not received at all (0 of 5), and orders and transfers in different statuses.
    // The amounts in the first entry line follow from each other: 8 at 2 gives 16, and 16 times
    // the rate 0.054795 gives 0.88 in the base currency.
    void SetUp() override {
        // A fatal failure inside the base SetUp returns only from that function. The macro makes
        // this one stop as well, before it uses the service and the local store.
        ASSERT_NO_FATAL_FAILURE(PurchasingScreenTest::SetUp());
        const Json entry{{"id", "e1"},
                         {"store_id", kPurchasingStore},
                         {"branch_id", "b1"},
                         {"entry_number", "PE-0007"},
                         {"status", "posted"},
                         {"grand_total", 9125},
                         {"currency_code", "ZAR"},
                         {"base_currency_code", "USD"},
                         {"exchange_rate", 0.054795},
                         {"base_currency_grand_total", 500},
                         {"supplier", {{"id", "sup1"}, {"name", "Acme Supplies"}}},
                         {"branch", {{"name", "Main"}}},
                         {"lines", Json::array({{{"id", "l1"},
                                                 {"store_product_id", "p1"},
                                                 {"product", {{"name", "Tea"}}},
                                                 {"unit_code", "pc"},
                                                 {"ordered_quantity", 8},
                                                 {"received_quantity", 3},
                                                 {"unit_cost", 2},
                                                 {"line_total", 16},
                                                 {"line_total_base_currency", 0.88}},
                                                {{"id", "l2"},
                                                 {"store_product_id", "p2"},
                                                 {"product", {{"name", "Coffee"}}},
                                                 {"unit_code", "kg"},
                                                 {"ordered_quantity", 5},
                                                 {"received_quantity", 0},
                                                 {"unit_cost", 40},
                                                 {"line_total", 200}}})}};
        // The same entry goes into the fake service and the local store, so both sources agree on
        // e1 whichever one a screen reads.
        test::fakeOperations(service)["purchase_entries"] = Json::array({entry});
        runTask(local->replacePurchaseEntries(kPurchasingStore, {entry}));
        runTask(
            local->replacePurchaseOrders(kPurchasingStore, {Json{{"id", "o1"},
                                                                 {"store_id", kPurchasingStore},
                                                                 {"branch_id", "b1"},
                                                                 {"purchase_number", "PO-0012"},
                                                                 {"status", "draft"},
                                                                 {"total", 1250.5},
                                                                 {"supplier", {{"name", "Acme Supplies"}}},
                                                                 {"branch", {{"name", "Main"}}}},
                                                            Json{{"id", "o2"},
                                                                 {"store_id", kPurchasingStore},
                                                                 {"branch_id", "b2"},
                                                                 {"purchase_number", "PO-0011"},
                                                                 {"status", "received"},
                                                                 {"total", 310},
                                                                 {"supplier", {{"name", "Blue Farm"}}},
                                                                 {"branch", {{"name", "Harbour"}}}}}));
        // Builds one transfer from b1 to b2, with the id also forming its number: "0003" becomes
        // "TR-0003". Across the three calls the statuses cover one that can be dispatched, one
        // that can be received and one that is finished.
        const auto transfer = [](const char* id, const char* status, bool document) {
            Json record{
                {"id", id},
                {"store_id", kPurchasingStore},
                {"transfer_number", std::string("TR-") + id},
                {"status", status},
                {"from_branch_id", "b1"},
                {"to_branch_id", "b2"},
                {"from_branch", {{"name", "Main"}}},
                {"to_branch", {{"name", "Harbour"}}},
                {"requested_at", "2026-03-01T09:30:00Z"},
                {"lines",
                 Json::array({{{"id", "l1"}, {"store_product_id", "p1"}, {"requested_quantity", 3}}})}};
            // Only the in-transit transfer gets a document. For the others the key is left out
            // altogether, not set to null.
            if (document) {
                record["document"] = {{"document_type", "stock_transfer_note"},
                                      {"document_number", "STN-4"},
                                      {"status", "issued"}};
            }
            return record;
        };
        runTask(local->replaceTransfers(
            kPurchasingStore, {transfer("0003", "pending", false), transfer("0002", "in_transit", true),
                               transfer("0001", "received", false)}));
    }

    // Saves the whole top-level window, not just the widget passed in, under a name made of the
    // screen and the look: "transfers" in the look "wide-en" becomes transfers-wide-en.png. The
    // wait runs the event loop so that pending layout and painting are done first. A picture that
    // can't be written fails the test but lets the remaining ones be taken.
    void save(QWidget* widget, const QString& name, const test::ScreenshotCase& look) {
        QTest::qWait(80);
        EXPECT_TRUE(widget->window()->grab().save(
            test::screenshotsFolder() + QStringLiteral("/%1-%2.png").arg(name, QLatin1String(look.name))));
    }

    // Rejects every dialog below the window, so a detail sheet and the sheet opened from it go
    // together. The wait then runs the event loop, which also carries out deferred deletions. That
    // matters because the tests find sheets by type, and a closed sheet still in the tree could be
    // found in place of the new one.
    static void closeSheets(QWidget* window) {
        for (QDialog* dialog : window->findChildren<QDialog*>()) {
            dialog->done(QDialog::Rejected);
        }
        QTest::qWait(20);
    }
};

// Each row gives language, theme, window size and the suffix for the file names. The suffix must
// be unique, or one look would overwrite the pictures of another. Dark mode is covered only by the
// narrow Arabic row.
const test::ScreenshotCase kLooks[] = {{"en", ThemeMode::light, QSize(1280, 900), "wide-en"},
                                       {"en", ThemeMode::light, QSize(720, 900), "narrow-en"},
                                       {"ar", ThemeMode::light, QSize(1280, 900), "wide-ar"},
                                       {"ar", ThemeMode::dark, QSize(720, 900), "narrow-ar-dark"}};

TEST_F(PurchasingScreenshotsTest, PurchasesPageAndSheets) {
    for (const test::ScreenshotCase& look : kLooks) {
        SCOPED_TRACE(look.name);
        // Declared before the page, so the look is in place while the widgets are built and the
        // page is destroyed first at the end of each pass.
        test::ScreenshotLook applied(look.language, look.mode);
        PurchasesPage page(&container);
        page.resize(look.size);
        page.show();
        // Without this wait the first picture could catch the pane while it is still loading.
        ASSERT_EVENTUALLY(page.pane(PurchasesPage::ordersTab)->state() == OperationsTabPane::State::list);
        save(&page, QStringLiteral("purchases-orders"), look);
        page.setTab(PurchasesPage::entriesTab);
        save(&page, QStringLiteral("purchases-entries"), look);

        page.openEntry(0);
        auto* detail = page.window()->findChild<PurchaseEntryDetailSheet*>();
        ASSERT_NE(detail, nullptr);
        // The provider is keyed by entry id, so this waits for the detail of e1 itself. The sheet
        // exists earlier than its data does.
        ASSERT_EVENTUALLY(!container.read(purchaseEntryDetailProvider(std::string("e1"))).isLoading());
        save(&page, QStringLiteral("purchase-entry-detail"), look);
        detail->openReceiveSheet();
        save(&page, QStringLiteral("purchase-receive-sheet"), look);
        closeSheets(page.window());
        // closeSheets has also closed the detail sheet, so the entry is opened again before its
        // return sheet can be reached.
        page.openEntry(0);
        page.window()->findChild<PurchaseEntryDetailSheet*>()->openReturnSheet();
        save(&page, QStringLiteral("purchase-return-sheet"), look);
        closeSheets(page.window());

        runTask(page.openPurchaseEditor(PurchaseMode::entry));
        auto* editor = page.window()->findChild<PurchaseEditorSheet*>();
        ASSERT_NE(editor, nullptr);
        editor->currencyField()->editor()->setText(QStringLiteral("ZAR"));
        // choose(0) takes the first result of the search just made, so the search has to come
        // first. The line added afterwards stays blank, which puts a filled line and an empty one
        // in the same picture.
        editor->lines()[0].product->search(QStringLiteral("t"));
        editor->lines()[0].product->choose(0);
        editor->addLine();
        save(&page, QStringLiteral("purchase-editor-sheet"), look);
        closeSheets(page.window());
    }
}

TEST_F(PurchasingScreenshotsTest, TransfersPageAndEditor) {
    for (const test::ScreenshotCase& look : kLooks) {
        SCOPED_TRACE(look.name);
        test::ScreenshotLook applied(look.language, look.mode);
        TransfersPage page(&container);
        page.resize(look.size);
        page.show();
        ASSERT_EVENTUALLY(page.pane(TransfersPage::transfersTab)->state() == OperationsTabPane::State::list);
        save(&page, QStringLiteral("transfers"), look);
        runTask(page.openTransferEditor());
        auto* editor = page.window()->findChild<TransferEditorSheet*>();
        ASSERT_NE(editor, nullptr);
        // The checks run without saving, so the picture shows the editor with whatever messages
        // they raise and no transfer is created.
        editor->validate();
        save(&page, QStringLiteral("transfer-editor-sheet"), look);
        closeSheets(page.window());
    }
}

}  // namespace
}  // namespace nelvo
