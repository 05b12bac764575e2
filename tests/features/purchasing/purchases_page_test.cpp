/*
 * Drives the purchases page and its sheets as a user would, over the local tables and the fake
 * service of the fixture. A test sets up data, rights or a service answer first, opens a page or a
 * sheet, fills fields and submits, then checks three sides: the request that was sent, what the
 * widgets show, and what the local tables keep. The page, the sheets and the test share one
 * container, so a provider changed through it reaches the open page. Loads and closings finish in
 * the event loop, which is why many checks wait for a state instead of reading it at once.
 */
#include "features/operations/presentation/pages/purchases_page.h"

#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "design_system/display/nelvo_empty_state.h"
#include "features/operations/presentation/components/operations_card_list.h"
#include "features/operations/presentation/components/operations_product_picker.h"
#include "features/operations/presentation/components/operations_tab_pane.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/purchase_editor_sheet.h"
#include "features/operations/presentation/pages/purchase_entry_sheets.h"
#include "l10n/locale_controller.h"

#include "eventually.h"
#include "purchasing_fixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeRequest;
using test::FakeResponse;
using test::FakeService;
using test::kPurchasingStore;
using test::runTask;

// Adds the steps shared by the tests below to the fixture. The page works on the fixture's
// container, so rights, store and currency have to be set before open(), or their provider
// invalidated afterwards.
class PurchasesPageTest : public test::PurchasingScreenTest {
protected:
    // Waits until the orders tab has left its loading state, whether it ends as a list or empty.
    // The other tabs are not waited for, so a test that reads the drafts waits for that pane
    // itself.
    std::unique_ptr<PurchasesPage> open(int width = 1200) {
        auto page = std::make_unique<PurchasesPage>(&container);
        page->resize(width, 1000);
        page->show();
        EXPECT_EVENTUALLY(page->pane(PurchasesPage::ordersTab)->state() != OperationsTabPane::State::loading);
        return page;
    }

    // The sheet is looked up under the page's window, not inside the page, and stays owned by the
    // widget tree. The result may be null: ASSERT cannot be used in a function that returns a
    // value, so callers assert on the pointer before using it.
    PurchaseEditorSheet* openEditor(PurchasesPage& page, PurchaseMode mode) {
        runTask(page.openPurchaseEditor(mode));
        auto* sheet = page.window()->findChild<PurchaseEditorSheet*>();
        EXPECT_NE(sheet, nullptr);
        return sheet;
    }

    // Picks the first match for the typed text, so the text should fit one seeded product. `line`
    // must be the index of a line that the sheet already has. A failed ASSERT leaves this helper
    // but not the test that called it.
    static void chooseProduct(PurchaseEditorSheet& sheet, std::size_t line, const QString& typed) {
        OperationsProductPicker* picker = sheet.lines()[line].product;
        picker->search(typed);
        ASSERT_GT(picker->matches()->rowCount(), 0);
        picker->choose(0);
    }

    // Gives the body of the newest POST to `path`, or an empty Json when none was sent.
    Json lastBody(const char* path) const {
        const std::vector<FakeRequest> sent = service.requestsTo("POST", QString::fromLatin1(path));
        return sent.empty() ? Json() : sent.back().json();
    }

    // Stores one entry with a single line both in the fake service and in the local tables, so
    // that the record a test reads locally and the answers of the service start from the same
    // figures. What is still open is the difference of the two arguments: seedEntry(8, 3) leaves 5
    // to receive.
    void seedEntry(double ordered, double received) {
        const Json entry{{"id", "e1"},
                         {"store_id", kPurchasingStore},
                         {"branch_id", "b1"},
                         {"entry_number", "PE-1"},
                         {"status", "posted"},
                         {"supplier", {{"id", "sup1"}, {"name", "Acme Supplies"}}},
                         {"branch", {{"name", "Main"}}},
                         {"lines", Json::array({{{"id", "l1"},
                                                 {"store_product_id", "p1"},
                                                 {"product", {{"name", "Tea"}}},
                                                 {"unit_code", "pc"},
                                                 {"ordered_quantity", ordered},
                                                 {"received_quantity", received},
                                                 {"unit_cost", 2}}})}};
        test::fakeOperations(service)["purchase_entries"] = Json::array({entry});
        runTask(local->replacePurchaseEntries(kPurchasingStore, {entry}));
    }
};

TEST_F(PurchasesPageTest, AForeignCurrencyFillsTheKnownRateAndSendsItsCode) {
    service.state()["exchange_rates"] = Json::array({{{"id", "r1"},
                                                      {"base_currency", "USD"},
                                                      {"quote_currency", "ZAR"},
                                                      {"rate", 18.25},
                                                      {"status", "active"}}});
    const auto page = open();
    PurchaseEditorSheet* sheet = openEditor(*page, PurchaseMode::entry);
    ASSERT_NE(sheet, nullptr);
    // The rates load on their own after the sheet is open. Changing the currency before they are
    // in would leave no known rate to fill the field with.
    EXPECT_EVENTUALLY(container.read(exchangeRatesProvider).hasValue());
    EXPECT_EQ(sheet->currencyField()->editor()->text(), QStringLiteral("USD"));
    EXPECT_FALSE(sheet->rateShown());

    sheet->currencyField()->editor()->setText(QStringLiteral("usd"));
    EXPECT_FALSE(sheet->rateShown()) << "the store's own currency in lower case asks for no rate";
    sheet->currencyField()->editor()->setText(QStringLiteral("zar"));
    EXPECT_TRUE(sheet->rateShown());
    // The rate is written with six decimals, so the stored 18.25 reads 18.250000.
    EXPECT_EQ(sheet->rateField()->editor()->text(), QStringLiteral("18.250000"));

    chooseProduct(*sheet, 0, QStringLiteral("tea"));
    sheet->lines()[0].quantity->setText(QStringLiteral("4"));
    runTask(sheet->submit());
    const Json body = lastBody("/purchase-entries");
    // The code was typed as "zar" and goes out in capitals.
    EXPECT_EQ(body.value("currency_code", ""), "ZAR");
    EXPECT_EQ(body.value("exchange_rate", 0.0), 18.25);
    ASSERT_EQ(body["lines"].size(), 1u);
    EXPECT_EQ(body["lines"][0]["unit_code"], "pc") << "the chosen product's unit is read at save";
    EXPECT_EQ(body["lines"][0]["ordered_quantity"], 4.0);
}

// In a language whose decimal mark is a comma the rate is shown and read with it, as every number
// field is.
TEST_F(PurchasesPageTest, ARateIsShownAndTypedWithTheLanguagesDecimalMark) {
    // Installed before the page opens, so the fields are built under this language. As it is
    // declared ahead of the page, it is also destroyed after it.
    LocaleController portuguese(AppLocale::parse(u"pt"));
    portuguese.installForApplication();
    service.state()["exchange_rates"] =
        Json::array({{{"base_currency", "USD"}, {"quote_currency", "ZAR"}, {"rate", 18.25}}});
    const auto page = open();
    PurchaseEditorSheet* sheet = openEditor(*page, PurchaseMode::entry);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EVENTUALLY(container.read(exchangeRatesProvider).hasValue());
    sheet->currencyField()->editor()->setText(QStringLiteral("ZAR"));
    QLineEdit* rate = sheet->rateField()->editor();
    EXPECT_EQ(rate->text(), QStringLiteral("18,250000"));
    // Selecting the text and inserting over it counts as an edit by the user and emits textEdited,
    // which setText() does not.
    rate->selectAll();
    rate->insert(QStringLiteral("17,5"));
    chooseProduct(*sheet, 0, QStringLiteral("tea"));
    runTask(sheet->submit());
    // The typed "17,5" must arrive as the number 17.5, which shows that the field is read with the
    // same decimal mark it is written with.
    EXPECT_EQ(lastBody("/purchase-entries").value("exchange_rate", 0.0), 17.5);
}

TEST_F(PurchasesPageTest, ARateTypedByTheUserOutlivesAnotherForeignCurrency) {
    // The second rate is stored the other way round, from MWK to the store's USD. The sheet needs
    // MWK for one USD, so it has to invert it: 1 / 0.0005 = 2000.
    service.state()["exchange_rates"] =
        Json::array({{{"base_currency", "USD"}, {"quote_currency", "ZAR"}, {"rate", 18.25}},
                     {{"base_currency", "MWK"}, {"quote_currency", "USD"}, {"rate", 0.0005}}});
    const auto page = open();
    PurchaseEditorSheet* sheet = openEditor(*page, PurchaseMode::entry);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EVENTUALLY(container.read(exchangeRatesProvider).hasValue());
    sheet->currencyField()->editor()->setText(QStringLiteral("MWK"));
    EXPECT_EQ(sheet->rateField()->editor()->text(), QStringLiteral("2000.000000"));
    QLineEdit* rate = sheet->rateField()->editor();
    rate->selectAll();
    rate->insert(QStringLiteral("1900"));  // as typing does: an edit
    // A rate for ZAR is known, yet the edited 1900 stays, because a rate typed by hand takes
    // precedence over a known one.
    sheet->currencyField()->editor()->setText(QStringLiteral("ZAR"));
    EXPECT_EQ(rate->text(), QStringLiteral("1900"));
    sheet->currencyField()->editor()->setText(QStringLiteral("USD"));
    EXPECT_TRUE(rate->text().isEmpty()) << "the store currency clears the rate";
    // Going back to the store currency also ended the hold of the typed rate, so the known rate is
    // filled in again.
    sheet->currencyField()->editor()->setText(QStringLiteral("ZAR"));
    EXPECT_EQ(rate->text(), QStringLiteral("18.250000"));
}

// Without a currency in the store configuration the store's own one is the signed-in tenant's;
// with none anywhere, entries go out in "USD" and orders in "SDG".
TEST_F(PurchasesPageTest, OrdersAndEntriesTakeTheStoreCurrencyAsTheSessionKnowsIt) {
    // The fixture's override reads this member when the configuration is built, so it is emptied
    // before a page opens.
    currency.reset();
    struct Case {
        std::optional<std::string> tenant;
        PurchaseMode mode;
        const char* path;
        const char* sent;
    };
    // The last two cases differ in the mode alone and still expect different codes, since the
    // fallback without a known currency depends on the kind of document.
    for (const Case& c : {Case{std::string("MWK"), PurchaseMode::order, "/purchase-orders", "MWK"},
                          Case{std::string("MWK"), PurchaseMode::entry, "/purchase-entries", "MWK"},
                          Case{std::nullopt, PurchaseMode::order, "/purchase-orders", "SDG"},
                          Case{std::nullopt, PurchaseMode::entry, "/purchase-entries", "USD"}}) {
        SCOPED_TRACE(std::string(c.path) + " " + c.tenant.value_or("none"));
        tenantCurrency = c.tenant;
        // The container outlives the rounds of this loop and keeps the session it has built.
        // Without this call the later rounds would still see the tenant currency of an earlier
        // one.
        container.invalidate(signedInSessionProvider);
        const auto page = open();
        PurchaseEditorSheet* sheet = openEditor(*page, c.mode);
        ASSERT_NE(sheet, nullptr);
        if (c.mode == PurchaseMode::entry) {
            EXPECT_EQ(sheet->currencyField()->editor()->text(), QString::fromLatin1(c.sent));
            EXPECT_FALSE(sheet->rateShown()) << "the store's own currency asks for no rate";
        }
        chooseProduct(*sheet, 0, QStringLiteral("coffee"));
        runTask(sheet->submit());
        // Two rounds post to the same path and their requests add up, so the newest body is the
        // one that belongs to this round.
        const Json body = lastBody(c.path);
        EXPECT_EQ(body.value("currency_code", ""), c.sent);
        EXPECT_FALSE(body.contains("exchange_rate"));
        // Coffee is seeded without a base unit, so the line goes out with the fallback unit.
        EXPECT_EQ(body["lines"][0]["unit_code"], "piece") << "a product without units";
        EXPECT_EVENTUALLY(page->window()->findChild<PurchaseEditorSheet*>() == nullptr);
    }
}

TEST_F(PurchasesPageTest, TheEditorRefusesLinesWithoutAProductOrWithBadFigures) {
    const auto page = open();
    PurchaseEditorSheet* sheet = openEditor(*page, PurchaseMode::order);
    ASSERT_NE(sheet, nullptr);
    // With a single line there is nothing to remove it in favour of, so its button is hidden.
    // isVisibleTo() asks about the button relative to the sheet, whatever the state of the window
    // around it.
    EXPECT_FALSE(sheet->lines()[0].remove->isVisibleTo(sheet));
    // The first try fails for want of a product. The later ones correct the line step by step, so
    // that each submit meets one fault: quantity 0, then cost -1 beside a valid quantity of 2.
    runTask(sheet->submit());
    EXPECT_TRUE(sheet->linesError()->isVisibleTo(sheet));
    chooseProduct(*sheet, 0, QStringLiteral("tea"));
    sheet->lines()[0].quantity->setText(QStringLiteral("0"));
    runTask(sheet->submit());
    EXPECT_EQ(sheet->linesError()->text(), QStringLiteral("Enter a valid quantity."));
    sheet->lines()[0].quantity->setText(QStringLiteral("2"));
    sheet->lines()[0].unitCost->setText(QStringLiteral("-1"));
    runTask(sheet->submit());
    EXPECT_TRUE(sheet->linesError()->isVisibleTo(sheet));
    // None of the three tries may have reached the service, as the lines are checked before
    // anything is sent.
    EXPECT_TRUE(service.requestsTo("POST", "/purchase-orders").empty());
    sheet->addLine();
    EXPECT_TRUE(sheet->lines()[0].remove->isVisibleTo(sheet));
    EXPECT_TRUE(sheet->lines()[1].remove->isVisibleTo(sheet));
}

// A 503 means that the service could not take the order, not that it turned it down, so the work
// is saved locally and the sheet closes as after a success. Compare the 422 in the next test,
// which keeps the sheet open and saves no draft.
TEST_F(PurchasesPageTest, AnOrderTheServiceCannotTakeIsKeptAsADraftOfThisDevice) {
    service.route("POST", "/purchase-orders", [](const FakeRequest&, FakeService&) {
        return FakeResponse::json(503, Json{{"message", "Down for maintenance"}});
    });
    const auto page = open();
    PurchaseEditorSheet* sheet = openEditor(*page, PurchaseMode::order);
    ASSERT_NE(sheet, nullptr);
    chooseProduct(*sheet, 0, QStringLiteral("tea"));
    runTask(sheet->submit());
    EXPECT_EVENTUALLY(page->window()->findChild<PurchaseEditorSheet*>() == nullptr);
    EXPECT_TRUE(snackTexts(page.get()).join(' ').contains(QStringLiteral("kept as a draft on this device")))
        << snackTexts(page.get()).join(" | ").toStdString();
    page->setTab(PurchasesPage::draftsTab);
    OperationsTabPane* drafts = page->pane(PurchasesPage::draftsTab);
    // The drafts come from the local tables through their own load, so the pane needs a moment to
    // show the new one.
    EXPECT_EVENTUALLY(drafts->state() == OperationsTabPane::State::list);
    ASSERT_EQ(drafts->list()->cards()->rowCount(), 1);
    const OperationsCard card = drafts->list()->cards()->card(0);
    // The title joins "PO" and the supplier's name. The test picks no supplier, so the sheet has
    // used the only one that is seeded.
    EXPECT_EQ(card.title, QStringLiteral("PO Acme Supplies"));
    EXPECT_TRUE(card.deletable);
    // The first line of a draft card starts with the draft's type.
    EXPECT_TRUE(card.lines.front().startsWith(QStringLiteral("purchase_order")));
}

TEST_F(PurchasesPageTest, ARefusedOrderKeepsTheSheetAndSaysWhyAndSuppliersAreTheActiveOnes) {
    runTask(local->replaceSuppliers({Json{{"id", "sup1"}, {"name", "Acme Supplies"}, {"is_active", true}},
                                     Json{{"id", "sup2"}, {"name", "Closed Mill"}, {"is_active", false}}}));
    container.notifier(supplierSearchProvider)->set(std::string("zzz"));  // the suppliers page's filter
    service.route("POST", "/purchase-orders", [](const FakeRequest&, FakeService&) {
        return FakeResponse::json(422, Json{{"message", "The supplier is on hold."}});
    });
    const auto page = open();
    PurchaseEditorSheet* sheet = openEditor(*page, PurchaseMode::order);
    ASSERT_NE(sheet, nullptr);
    // Two things are shown by the single choice: the inactive supplier is left out, and the filter
    // "zzz", which fits neither name, has no effect on the sheet.
    ASSERT_EQ(sheet->supplierChoice()->items().size(), 1);
    EXPECT_EQ(sheet->supplierChoice()->items()[0].label, QStringLiteral("Acme Supplies"));
    chooseProduct(*sheet, 0, QStringLiteral("tea"));
    sheet->notesField()->setPlainText(QStringLiteral("rush"));
    // The editor's submit() passes a refusal on to its caller, and runTask() throws it again here.
    // A local check that fails, such as a missing product, returns normally instead.
    EXPECT_ANY_THROW(runTask(sheet->submit()));
    EXPECT_NE(page->window()->findChild<PurchaseEditorSheet*>(), nullptr);
    // The saving mark has to be taken back on the error path too, or the open sheet could not be
    // submitted again.
    EXPECT_FALSE(sheet->saving());
    EXPECT_EQ(sheet->notesField()->toPlainText(), QStringLiteral("rush"));
    EXPECT_TRUE(snackTexts(page.get())
                    .contains(QStringLiteral("Some fields have errors. Please review and try again.")))
        << snackTexts(page.get()).join(" | ").toStdString();
    // A refused order would be refused again if it were sent from a draft, so none is stored.
    EXPECT_TRUE(runTask(local->readDrafts(std::nullopt)).empty());
}

TEST_F(PurchasesPageTest, ARefusedSaveIsToldOnceBySnackBarAndNotAgainByTheCentralHandler) {
    service.route("POST", "/purchase-orders", [](const FakeRequest&, FakeService&) {
        return FakeResponse::json(422, Json{{"message", "The supplier is on hold."}});
    });
    const auto page = open();
    PurchaseEditorSheet* sheet = openEditor(*page, PurchaseMode::order);
    ASSERT_NE(sheet, nullptr);
    chooseProduct(*sheet, 0, QStringLiteral("tea"));
    // The save starts from the button, as it does for the user. No test code awaits the task here,
    // so an error that escapes it would end in the handler that fills centrallyShown.
    sheet->saveButton()->click();
    // Both conditions are needed: the request is recorded before its answer has been dealt with,
    // and saving() is also false before the click takes effect.
    EXPECT_EVENTUALLY(service.requestsTo("POST", "/purchase-orders").size() == 1u && !sheet->saving());
    // Leaves time for a second message, which would otherwise appear after the checks had passed.
    QTest::qWait(50);
    // The joined text is compared as a whole, so a second snack bar would add its text after a bar
    // sign and fail the test.
    EXPECT_EQ(snackTexts(page.get()).join(" | ").toStdString(),
              "Some fields have errors. Please review and try again.");
    EXPECT_TRUE(centrallyShown.isEmpty()) << centrallyShown.join(" | ").toStdString();
    EXPECT_NE(page->window()->findChild<PurchaseEditorSheet*>(), nullptr);
}

TEST_F(PurchasesPageTest, DeletingADraftNeedsTheManageRightAndAConfirmation) {
    runTask(local->saveDraft(std::string("b1"), Json{{"store_id", kPurchasingStore}}, "PE Acme Supplies",
                             kPurchaseEntryDraft));
    runTask(local->saveDraft(std::string("b1"), Json::object(), "Create transfer request", kTransferDraft));
    const auto page = open();
    OperationsTabPane* drafts = page->pane(PurchasesPage::draftsTab);
    EXPECT_EVENTUALLY(drafts->state() == OperationsTabPane::State::list);
    ASSERT_EQ(drafts->list()->cards()->rowCount(), 1) << "transfer drafts belong to the transfers page";

    // The call returns while the question is still open, so the dialog can be found and answered
    // from here.
    page->deleteDraft(0);
    auto* question = page->window()->findChild<QDialog*>(QStringLiteral("operationsDraftDeleteConfirm"));
    ASSERT_NE(question, nullptr);
    question->reject();
    // Both questions carry the same object name. The first has to be gone before the second is
    // opened, or findChild() could return the old dialog.
    EXPECT_EVENTUALLY(page->window()->findChild<QDialog*>(QStringLiteral("operationsDraftDeleteConfirm")) ==
                      nullptr);
    // The local table is read as well as the page, because a card could stay on view although its
    // draft was gone.
    EXPECT_EQ(runTask(local->readDrafts(std::string(kPurchaseEntryDraft))).size(), 1u);
    page->deleteDraft(0);
    question = page->window()->findChild<QDialog*>(QStringLiteral("operationsDraftDeleteConfirm"));
    ASSERT_NE(question, nullptr);
    question->findChild<NelvoButton*>(QStringLiteral("operationsDraftDeleteConfirmButton"))->click();
    EXPECT_EVENTUALLY(drafts->state() == OperationsTabPane::State::empty);
    EXPECT_TRUE(runTask(local->readDrafts(std::string(kPurchaseEntryDraft))).empty());
}

TEST_F(PurchasesPageTest, AViewerSeesTheListsWithoutCreateOrDelete) {
    // Set before open(), as the session takes over the rights when it is built.
    permissions = {"tenant.purchases.read"};
    runTask(local->saveDraft(std::string("b1"), Json::object(), "PO Acme Supplies", kPurchaseOrderDraft));
    const auto page = open();
    EXPECT_FALSE(page->newOrderButton()->isVisibleTo(page.get()));
    EXPECT_FALSE(page->newEntryButton()->isVisibleTo(page.get()));
    OperationsTabPane* orders = page->pane(PurchasesPage::ordersTab);
    ASSERT_EQ(orders->state(), OperationsTabPane::State::empty);
    EXPECT_EQ(orders->emptyState()->primaryButton(), nullptr);
    OperationsTabPane* drafts = page->pane(PurchasesPage::draftsTab);
    EXPECT_EVENTUALLY(drafts->state() == OperationsTabPane::State::list);
    EXPECT_FALSE(drafts->list()->cards()->card(0).deletable);
    // Called directly, without a button, to show that the page checks the right itself and does
    // not rely on the hidden control.
    page->deleteDraft(0);
    EXPECT_EQ(page->window()->findChild<QDialog*>(QStringLiteral("operationsDraftDeleteConfirm")), nullptr);
}

TEST_F(PurchasesPageTest, GatesSearchAndBranchScope) {
    permissions = {};
    {
        // Built without open(), which would wait for the orders pane, while this page is expected
        // to show its gate instead. The inner scope destroys the page before the rights change.
        const auto page = std::make_unique<PurchasesPage>(&container);
        EXPECT_TRUE(page->gated());
        EXPECT_EQ(page->gateText()->text(), QStringLiteral("You don't have permission to access this area."));
    }
    permissions = {"tenant.purchases.manage"};
    // The first page has already caused the session to be built, so the new rights need a fresh
    // one.
    container.invalidate(signedInSessionProvider);
    // The second order has no supplier and lies in another branch. Its record covers the missing
    // name on a card, and the search for "acme" has to leave it out.
    runTask(local->replacePurchaseOrders(kPurchasingStore, {Json{{"id", "o1"},
                                                                 {"store_id", kPurchasingStore},
                                                                 {"branch_id", "b1"},
                                                                 {"purchase_number", "PO-1"},
                                                                 {"status", "draft"},
                                                                 {"total", 12.5},
                                                                 {"supplier", {{"name", "Acme Supplies"}}}},
                                                            Json{{"id", "o2"},
                                                                 {"store_id", kPurchasingStore},
                                                                 {"branch_id", "b2"},
                                                                 {"purchase_number", "PO-2"},
                                                                 {"status", "received"},
                                                                 {"total", 3}}}));
    const auto page = open(840);
    EXPECT_EVENTUALLY(page->window()->width() == 840);
    EXPECT_FALSE(page->headerLabelled()) << "840 is narrow";
    OperationsTabPane* orders = page->pane(PurchasesPage::ordersTab);
    EXPECT_EVENTUALLY(orders->state() == OperationsTabPane::State::list);
    EXPECT_EQ(orders->list()->cards()->rowCount(), 2);
    const OperationsCard first = orders->list()->cards()->card(0);
    EXPECT_TRUE(first.lines.front().contains(QStringLiteral("-"))) << first.lines.front().toStdString();
    // The limit is inclusive: 840 still counts as narrow, and 841 is the first width that shows
    // the labels.
    page->resize(841, 1000);
    EXPECT_EVENTUALLY(page->headerLabelled());

    page->searchField()->editor()->setText(QStringLiteral("acme"));
    // setText() does not emit textEdited, so the signal is sent by hand to start the search as
    // typing would.
    emit page->searchField()->editor()->textEdited(QStringLiteral("acme"));
    EXPECT_EQ(container.read(purchaseSearchProvider), "") << "only after the debounce";
    // Only PO-1 has Acme as its supplier, so one card is left once the delayed search has run.
    EXPECT_EVENTUALLY(orders->list()->cards()->rowCount() == 1);

    // No seeded branch has this id. The filter still applies and empties the list, while the
    // picker, which has no such entry, falls back to its general choice.
    container.notifier(purchaseBranchFilterProvider)->set(std::string("b9"));
    EXPECT_EVENTUALLY(orders->state() == OperationsTabPane::State::empty);
    EXPECT_EQ(page->branchPicker()->currentText(), QStringLiteral("All branches"));
    ASSERT_NE(orders->emptyState()->primaryButton(), nullptr);
    // The button of the empty state clears the search and the branch filter together, so both
    // orders come back. Clearing just one of them would leave the list filtered.
    orders->emptyState()->primaryButton()->click();
    EXPECT_EQ(container.read(purchaseSearchProvider), "");
    EXPECT_FALSE(container.read(purchaseBranchFilterProvider).has_value());
    EXPECT_EVENTUALLY(orders->list()->cards()->rowCount() == 2 &&
                      orders->state() == OperationsTabPane::State::list);
    // A store id that is present but empty is treated like no store at all. The override reads the
    // member again only after the provider is invalidated.
    store = std::string();
    container.invalidate(activeStoreIdProvider);
    EXPECT_EVENTUALLY(page->gated());
    EXPECT_EQ(page->gateText()->text(), QStringLiteral("No active store context is available."));
}

TEST_F(PurchasesPageTest, ReceivingPrefillsOpenQuantitiesRefusesZerosAndRefreshesTheDetail) {
    seedEntry(8, 3);
    PurchaseEntryRecord listed =
        runTask(local->readPurchaseEntries(std::nullopt, "", kPurchasingStore)).front();
    QWidget window;
    window.resize(1100, 900);
    window.show();
    // The sheet is a bare pointer because it joins the widget tree of the window. The container is
    // a member of the fixture and so outlives both.
    auto* detail = new PurchaseEntryDetailSheet(&container, listed);
    openOperationsSheet(&window, detail);
    EXPECT_EVENTUALLY(!container.read(purchaseEntryDetailProvider(std::string("e1"))).isLoading());
    ASSERT_TRUE(detail->receiveButton()->isVisibleTo(detail));
    // The line reads received, then ordered, then the unit.
    EXPECT_EQ(detail->lineList()->cards()->card(0).lines.front(), QStringLiteral("3.0/8.0 pc"));

    detail->openReceiveSheet();
    auto* receive = window.findChild<PurchaseEntryOperationSheet*>(QStringLiteral("receiveEntrySheet"));
    ASSERT_NE(receive, nullptr);
    ASSERT_EQ(receive->quantities().size(), 1u);
    // Prefilled with what is still open: 8 ordered less 3 received is 5.
    EXPECT_EQ(receive->quantities()[0]->text(), QStringLiteral("5.0"));
    QTest::qWait(20);  // the layers settle their order from the event loop
    EXPECT_TRUE(stackedAbove(receive, detail)) << "a sheet opened from a sheet is drawn over it";

    // With one line, a zero means that nothing is received at all. The sheet refuses this itself,
    // so no request goes out.
    receive->quantities()[0]->setText(QStringLiteral("0"));
    runTask(receive->submit());
    EXPECT_TRUE(snackTexts(&window).contains(
        QStringLiteral("Enter at least one received quantity greater than zero.")));
    QTest::qWait(20);
    ASSERT_NE(window.findChild<SnackBar*>(), nullptr);
    EXPECT_TRUE(stackedAbove(window.findChild<SnackBar*>(), receive)) << "the refusal is read over the sheet";
    EXPECT_TRUE(stackedAbove(receive, detail));
    EXPECT_TRUE(service.requestsTo("POST", "/purchase-entries/e1/receive").empty());

    receive->quantities()[0]->setText(QStringLiteral("5"));
    // The spaces around the note are there to be trimmed, as the body below shows.
    receive->noteField()->setPlainText(QStringLiteral("  all in  "));
    runTask(receive->submit());
    const std::vector<FakeRequest> sent = service.requestsTo("POST", "/purchase-entries/e1/receive");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json()["note"], "all in");
    // The request carries the amount of this receipt, not the new total of 8.
    EXPECT_EQ(sent[0].json()["lines"][0]["quantity"], 5.0);
    EXPECT_EVENTUALLY(window.findChild<PurchaseEntryOperationSheet*>() == nullptr);
    // The open detail has to reload after the receipt: 3 + 5 gives 8 of 8, which also hides the
    // receive button, while the goods now on hand can be returned.
    EXPECT_EVENTUALLY(detail->lineList()->cards()->card(0).lines.front() == QStringLiteral("8.0/8.0 pc"));
    EXPECT_FALSE(detail->receiveButton()->isVisibleTo(detail)) << "a received entry offers no second receipt";
    EXPECT_TRUE(detail->returnButton()->isVisibleTo(detail));
}

TEST_F(PurchasesPageTest, AnEntryWhoseLinesHaveNoIdsIsNotReceivedAndTheSheetSaysWhy) {
    seedEntry(20, 0);
    PurchaseEntryRecord listed =
        runTask(local->readPurchaseEntries(std::nullopt, "", kPurchasingStore)).front();
    // Cleared in this copy alone. The stored entry keeps its line id, so the refusal rests on the
    // record that was handed to the sheet.
    listed.lines[0].id.clear();
    QWidget window;
    window.resize(1100, 900);
    window.show();
    auto* receive =
        new PurchaseEntryOperationSheet(&container, PurchaseEntryOperationSheet::Kind::receive, listed);
    openOperationsSheet(&window, receive);
    // The quantity is filled in and valid, so the missing id is the one thing that stops this
    // receipt.
    EXPECT_EQ(receive->quantities()[0]->text(), QStringLiteral("20.0"));
    runTask(receive->submit());
    EXPECT_TRUE(service.requestsTo("POST", "/purchase-entries/e1/receive").empty());
    EXPECT_TRUE(snackTexts(&window).contains(QStringLiteral(
        "This entry's lines are not known to the service yet. Refresh the purchases and try again.")))
        << snackTexts(&window).join(" | ").toStdString();
    EXPECT_NE(window.findChild<PurchaseEntryOperationSheet*>(), nullptr) << "the sheet stays open";
    EXPECT_FALSE(receive->saving());
}

TEST_F(PurchasesPageTest, AFailedRefreshAfterAnAcceptedReceiptStillClosesTheSheet) {
    seedEntry(4, 0);
    // Only the list request fails. The receipt itself is posted to another path and still gets the
    // fake service's normal answer.
    service.route("GET", "/purchase-entries", [](const FakeRequest&, FakeService&) {
        return FakeResponse::json(500, Json{{"message", "List unavailable"}});
    });
    PurchaseEntryRecord listed =
        runTask(local->readPurchaseEntries(std::nullopt, "", kPurchasingStore)).front();
    QWidget window;
    window.resize(1100, 900);
    window.show();
    auto* receive =
        new PurchaseEntryOperationSheet(&container, PurchaseEntryOperationSheet::Kind::receive, listed);
    openOperationsSheet(&window, receive);
    // Submitted with the prefilled 4, as nothing has been received yet.
    runTask(receive->submit());
    EXPECT_EQ(service.requestsTo("POST", "/purchase-entries/e1/receive").size(), 1u);
    // The receipt is booked at this point, so the sheet must not stay open and invite a second one
    // just because the refresh failed. The failure is not told to the user either.
    EXPECT_EVENTUALLY(window.findChild<PurchaseEntryOperationSheet*>() == nullptr);
    EXPECT_TRUE(snackTexts(&window).isEmpty()) << snackTexts(&window).join(" | ").toStdString();
}

TEST_F(PurchasesPageTest, ARefusedReturnShowsTheServiceSentenceAndKeepsTheSheet) {
    seedEntry(4, 4);
    // The error list starts with a field that has no sentences, so the reader must go past it to
    // the next one. That sentence is preferred to the general message above it.
    service.route("POST", "/purchase-returns", [](const FakeRequest&, FakeService&) {
        return FakeResponse::json(
            422,
            Json{{"message", "The given data was invalid."},
                 {"errors", {{"lines", Json::array()}, {"lines.0.quantity", {"More than was received."}}}}});
    });
    PurchaseEntryRecord listed =
        runTask(local->readPurchaseEntries(std::nullopt, "", kPurchasingStore)).front();
    QWidget window;
    window.resize(1100, 900);
    window.show();
    auto* sheet = new PurchaseEntryOperationSheet(&container,
                                                  PurchaseEntryOperationSheet::Kind::purchaseReturn, listed);
    openOperationsSheet(&window, sheet);
    EXPECT_EQ(sheet->quantities()[0]->text(), QStringLiteral("4.0"))
        << "a return starts at what was received";
    sheet->quantities()[0]->setText(QStringLiteral("9"));
    // Unlike the order editor, this sheet deals with the refusal itself, and submit() returns
    // normally. The 9 is above the 4 received and is still sent, so the upper limit is left to the
    // service.
    runTask(sheet->submit());
    const std::vector<FakeRequest> sent = service.requestsTo("POST", "/purchase-returns");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json()["purchase_entry_id"], "e1");
    EXPECT_EQ(sent[0].json()["lines"][0]["store_product_id"], "p1");
    EXPECT_TRUE(snackTexts(&window).contains(QStringLiteral("More than was received.")));
    EXPECT_NE(window.findChild<PurchaseEntryOperationSheet*>(), nullptr);
    EXPECT_FALSE(sheet->saving());
    // The typed figure stays as it was, so the user can correct it instead of starting over.
    EXPECT_EQ(sheet->quantities()[0]->text(), QStringLiteral("9"));
}

}  // namespace
}  // namespace nelvo
