/*
 * Drives the transfers page against a fake service and a local store, from the editor's checks
 * through create, dispatch and receive. Each test seeds or reroutes what it needs before opening
 * the page, acts through the page or its editor sheet, and then reads both the requests the
 * service recorded and what the page shows. Much of the work finishes later on the event loop, so
 * results are awaited with runTask or EXPECT_EVENTUALLY before they are judged. The failure cases
 * differ in what they leave behind: a refused create keeps the sheet open, while one that gets no
 * answer becomes a draft.
 */
#include "features/operations/presentation/pages/transfers_page.h"

#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "features/operations/presentation/components/operations_card_list.h"
#include "features/operations/presentation/components/operations_product_picker.h"
#include "features/operations/presentation/components/operations_tab_pane.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/transfer_editor_sheet.h"

#include "eventually.h"
#include "fake_catalog.h"
#include "purchasing_fixture.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include <map>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeRequest;
using test::FakeResponse;
using test::FakeService;
using test::kPurchasingStore;
using test::runTask;

// The requested 3 and dispatched 2 differ on purpose, so a body shows which of them it was built
// from. There is no "to_branch" object, so a card has only the id b2 to show as the destination.
Json transfer(const std::string& id, const std::string& status) {
    return Json{{"id", id},
                {"store_id", kPurchasingStore},
                {"transfer_number", "TR-" + id},
                {"status", status},
                {"from_branch_id", "b1"},
                {"to_branch_id", "b2"},
                {"from_branch", {{"name", "Main"}}},
                {"lines", Json::array({{{"id", "l-" + id},
                                        {"store_product_id", "p1"},
                                        {"requested_quantity", 3},
                                        {"dispatched_quantity", 2}}})}};
}

class TransfersPageTest : public test::PurchasingScreenTest {
protected:
    // Returns once the pane has left its loading state, which may leave it with a list or without
    // one. Tests that need cards wait for the row count themselves. The check is an EXPECT because
    // a fatal assertion can't be used in a function that returns a value.
    std::unique_ptr<TransfersPage> open(int width = 1200) {
        auto page = std::make_unique<TransfersPage>(&container);
        page->resize(width, 1000);
        page->show();
        EXPECT_EVENTUALLY(page->pane(TransfersPage::transfersTab)->state() !=
                          OperationsTabPane::State::loading);
        return page;
    }

    // Puts the same transfers in the service and the local store. The copy for the service has to
    // be made first, since the vector is moved away on the next line.
    void seedTransfers(std::vector<Json> transfers) {
        test::fakeOperations(service)["transfers"] = Json(transfers);
        runTask(local->replaceTransfers(kPurchasingStore, std::move(transfers)));
    }

    // Gives null when no sheet was opened, so callers assert on it before use. The pointer is only
    // borrowed: the sheet belongs to the page's window and may vanish once a save succeeds.
    TransferEditorSheet* openEditor(TransfersPage& page) {
        runTask(page.openTransferEditor());
        return page.window()->findChild<TransferEditorSheet*>();
    }
};

TEST_F(TransfersPageTest, TheEditorChecksBranchesProductAndQuantityOnlyOnCreate) {
    // With a single branch there is nothing to preselect as the destination, so the first check
    // finds it missing. This has to happen before the page and its editor are opened.
    runTask(local->replaceBranches({Json{{"id", "b1"}, {"store_id", kPurchasingStore}, {"name", "Main"}}}));
    const auto page = open();
    TransferEditorSheet* sheet = openEditor(*page);
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->destinationError()->isVisibleTo(sheet)) << "nothing is checked while editing";
    EXPECT_FALSE(sheet->validate());
    EXPECT_EQ(sheet->destinationError()->text(), QStringLiteral("This field is required."));
    // b1 is also the source, so the destination problem changes from missing to the same branch,
    // and the zero quantity is reported in the same pass.
    sheet->chooseDestination(std::string("b1"));
    sheet->quantity()->setText(QStringLiteral("0"));
    EXPECT_FALSE(sheet->validate());
    EXPECT_EQ(sheet->destinationError()->text(), QStringLiteral("Destination branch must be different."));
    EXPECT_EQ(sheet->quantityErrorText(), QStringLiteral("Enter a valid quantity."));
    // save() runs into the same problems and must stop before anything is posted.
    runTask(sheet->save());
    EXPECT_TRUE(service.requestsTo("POST", "/transfers").empty());
}

TEST_F(TransfersPageTest, ACreatedRequestCarriesTheProductUnitAndANullNote) {
    const auto page = open();
    TransferEditorSheet* sheet = openEditor(*page);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->input().fromBranchId, std::optional<std::string>("b2")) << "branches come in name order";
    EXPECT_EQ(sheet->input().toBranchId, std::optional<std::string>("b1"));
    // The picker's index refers to the current search results, so the search comes before the
    // choice. Choosing the product also supplies the unit "pc" that the body is expected to carry.
    sheet->productPicker()->search(QStringLiteral("tea"));
    sheet->productPicker()->choose(0);
    sheet->quantity()->setText(QStringLiteral("2.5"));
    sheet->notesField()->setPlainText(QStringLiteral("   "));
    runTask(sheet->save());
    const std::vector<FakeRequest> sent = service.requestsTo("POST", "/transfers");
    ASSERT_EQ(sent.size(), 1u);
    const Json body = sent[0].json();
    EXPECT_TRUE(body["notes"].is_null());
    EXPECT_EQ(body["from_branch_id"], "b2");
    EXPECT_EQ(
        body["lines"],
        (Json::array({{{"store_product_id", "p1"}, {"unit_code", "pc"}, {"requested_quantity", 2.5}}})));
    EXPECT_EVENTUALLY(page->window()->findChild<TransferEditorSheet*>() == nullptr);
    // This test seeds no transfers, so the single card can only be the one just created.
    EXPECT_EVENTUALLY(page->pane(TransfersPage::transfersTab)->list()->cards()->rowCount() == 1);
}

TEST_F(TransfersPageTest, ARefusedCreateIsToldOnceBySnackBarAndNotAgainByTheCentralHandler) {
    // Replaces the fake's normal handling of a create for this test, and must be in place before
    // the button is clicked.
    service.route("POST", "/transfers", [](const FakeRequest&, FakeService&) {
        return FakeResponse::json(422, Json{{"message", "Stock is locked for counting."}});
    });
    const auto page = open();
    TransferEditorSheet* sheet = openEditor(*page);
    ASSERT_NE(sheet, nullptr);
    sheet->productPicker()->search(QStringLiteral("tea"));
    sheet->productPicker()->choose(0);
    // Clicked and not called through runTask, so the failure travels the path a user would
    // trigger. The wait below needs both conditions: the request was sent, and the sheet has
    // finished with its answer.
    sheet->createButton()->click();
    EXPECT_EVENTUALLY(service.requestsTo("POST", "/transfers").size() == 1u && !sheet->saving());
    // That something does not appear can't be polled for, so a second message is given 50 ms to
    // turn up.
    QTest::qWait(50);
    // All snack bar texts are joined before comparing, so an extra message would make the check
    // fail. The user sees the general text for a 422, not the service's own message.
    EXPECT_EQ(snackTexts(page.get()).join(" | ").toStdString(),
              "Some fields have errors. Please review and try again.");
    EXPECT_TRUE(centrallyShown.isEmpty()) << centrallyShown.join(" | ").toStdString();
    EXPECT_NE(page->window()->findChild<TransferEditorSheet*>(), nullptr);
}

TEST_F(TransfersPageTest, StatusesOfferTheirActionOnlyToManagers) {
    // Covers two things at once: a status in capitals must still be recognised, and without a
    // branch object the card must fall back to the id, giving "b1 -> b2" where t1 shows "Main ->
    // b2".
    Json capitals = transfer("t2", "IN_TRANSIT");
    capitals.erase("from_branch");
    seedTransfers({transfer("t1", "pending"), capitals, transfer("t3", "approved")});
    const auto page = open();
    OperationsCardModel* cards = page->pane(TransfersPage::transfersTab)->list()->cards();
    EXPECT_EVENTUALLY(cards->rowCount() == 3);
    // Looked up by title so that the checks don't depend on the order of the cards.
    std::map<QString, OperationsCard> byTitle;
    for (int row = 0; row < cards->rowCount(); ++row) {
        byTitle[cards->card(row).title] = cards->card(row);
    }
    EXPECT_EQ(byTitle[QStringLiteral("TR-t1")].actionText, QStringLiteral("Dispatch"));
    EXPECT_EQ(byTitle[QStringLiteral("TR-t1")].lines[0], QStringLiteral("Main -> b2"));
    EXPECT_EQ(byTitle[QStringLiteral("TR-t1")].lines[1], QStringLiteral("1 lines"));
    EXPECT_EQ(byTitle[QStringLiteral("TR-t2")].actionText, QStringLiteral("Receive"));
    EXPECT_EQ(byTitle[QStringLiteral("TR-t2")].pillText, QStringLiteral("In transit"));
    EXPECT_EQ(byTitle[QStringLiteral("TR-t2")].lines[0], QStringLiteral("b1 -> b2"));
    EXPECT_TRUE(byTitle[QStringLiteral("TR-t3")].actionText.isEmpty());
    EXPECT_EQ(byTitle[QStringLiteral("TR-t3")].pillText, QStringLiteral("approved"));

    // The rights shrink while the page is open. Invalidating the session makes it be read again,
    // and the same card model must then drop its actions while keeping all three rows.
    permissions = {"tenant.inventory.read"};
    container.invalidate(signedInSessionProvider);
    EXPECT_EVENTUALLY(cards->rowCount() == 3 && cards->card(0).actionText.isEmpty() &&
                      cards->card(1).actionText.isEmpty());
    EXPECT_FALSE(page->newTransferButton()->isVisibleTo(page.get()));
}

TEST_F(TransfersPageTest, DispatchSendsTheRequestedQuantitiesOnceAndRefreshesTheSourceBranch) {
    seedTransfers({transfer("t1", "pending")});
    // The sending branch holds what the transfer asks for: the service refuses a dispatch beyond it.
    test::fakeCatalog(service)["inventory_stocks"] = Json::array({Json{{"id", "s-b1-p1"},
                                                                       {"store_id", kPurchasingStore},
                                                                       {"branch_id", "b1"},
                                                                       {"store_product_id", "p1"},
                                                                       {"on_hand_quantity", 5}}});
    // Clears the record before the page opens, so the requests examined below come from this page
    // alone.
    service.clearRequests();
    const auto page = open();
    OperationsCardModel* cards = page->pane(TransfersPage::transfersTab)->list()->cards();
    EXPECT_EVENTUALLY(cards->rowCount() == 1);
    // The busy mark is set before the call returns, which is what lets the second call be ignored.
    // Exactly one dispatch request must result.
    page->runCardAction(0);
    EXPECT_TRUE(page->isBusy("t1"));
    EXPECT_TRUE(cards->card(0).actionBusy);
    page->runCardAction(0);  // a second fast click
    EXPECT_EVENTUALLY(!page->isBusy("t1"));
    const std::vector<FakeRequest> sent = service.requestsTo("POST", "/transfers/t1/dispatch");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].json(),
              (Json{{"lines", Json::array({{{"id", "l-t1"}, {"dispatched_quantity", 3.0}}})}}));
    const std::vector<FakeRequest> stock = service.requestsTo("GET", "/inventory/stocks");
    ASSERT_FALSE(stock.empty());
    // The last stock read tells which branch was refreshed: the source b1 after a dispatch, and
    // the destination b2 after the receive further down.
    EXPECT_EQ(stock.back().query.queryItemValue(QStringLiteral("branch_id")), QStringLiteral("b1"));
    EXPECT_EVENTUALLY(cards->rowCount() == 1 && cards->card(0).actionText == QStringLiteral("Receive"));

    // Starts a new record, so that the stock read from the dispatch can't be taken for one made by
    // the receive.
    service.clearRequests();
    page->runCardAction(0);
    EXPECT_EVENTUALLY(!page->isBusy("t1") && !service.requestsTo("POST", "/transfers/t1/receive").empty());
    EXPECT_EQ(service.requestsTo("POST", "/transfers/t1/receive")[0].json()["lines"][0]["received_quantity"],
              3.0)
        << "the line's dispatched quantity, as the dispatch's answer gave it";
    const std::vector<FakeRequest> received = service.requestsTo("GET", "/inventory/stocks");
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().query.queryItemValue(QStringLiteral("branch_id")), QStringLiteral("b2"));
}

TEST_F(TransfersPageTest, ACreateTheServiceCannotTakeListsAsADraft) {
    // The request gets no answer at all, unlike the 422 above, where the service did reply. That
    // difference decides whether the input is kept as a draft or handed back in the open sheet.
    service.route("POST", "/transfers",
                  [](const FakeRequest&, FakeService&) { return FakeResponse::dropped(); });
    const auto page = open();
    TransferEditorSheet* sheet = openEditor(*page);
    ASSERT_NE(sheet, nullptr);
    sheet->productPicker()->search(QStringLiteral("coffee"));
    sheet->productPicker()->choose(0);
    runTask(sheet->save());
    // The sheet closes although nothing reached the service: the input now lives on in the drafts
    // tab, and the snack bar says that it was not sent.
    EXPECT_EVENTUALLY(page->window()->findChild<TransferEditorSheet*>() == nullptr);
    OperationsTabPane* drafts = page->pane(TransfersPage::draftsTab);
    EXPECT_EVENTUALLY(drafts->state() == OperationsTabPane::State::list);
    EXPECT_EQ(drafts->list()->cards()->card(0).title, QStringLiteral("Create transfer request"));
    EXPECT_TRUE(snackTexts(page.get()).join(' ').contains(QStringLiteral("not sent")));
}

}  // namespace
}  // namespace nelvo
