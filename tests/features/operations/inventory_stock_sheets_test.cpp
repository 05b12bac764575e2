/*
 * Drives the stock detail sheet, the adjustment sheet and the threshold and price dialogs as a
 * user would, then checks what reached the fake service, the notification queue and the local
 * rows. SetUp puts the same product and stock row into the local stores and the service, and
 * overrides the providers so that the sheets read from them. The helpers openDetail and
 * openAdjustment return once the sheet's asynchronous reads have arrived, so tests can look at its
 * texts at once. Saving is asynchronous: a refusal by the form shows right after the call, while
 * the outcome of a request has to be waited for. State that a provider has already read, such as
 * the permissions or the reasons, takes effect only after that provider is invalidated.
 */
#include "core/async/start_guarded.h"
#include "design_system/controls/formatted_number_field.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/nelvo_dropdown.h"
#include "design_system/controls/nelvo_input_frame.h"
#include "design_system/controls/text_controller.h"
#include "design_system/overlay/in_window_dialog_layer.h"
#include "design_system/overlay/nelvo_sheet.h"
#include "features/fiscalization/data/fiscal_providers.h"
#include "features/notifications/presentation/notification_queue_controller.h"
#include "features/notifications/presentation/notification_service.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/inventory_adjustment_sheet.h"
#include "features/operations/presentation/pages/inventory_detail_controller.h"
#include "features/operations/presentation/pages/inventory_detail_sheet.h"
#include "features/operations/presentation/pages/inventory_stock_dialogs.h"
#include "features/sale/core/pos_sync_fixture.h"
#include "features/sale/presentation/controllers/pos_catalogue_providers.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "eventually.h"
#include "fake_catalog.h"
#include "fake_operations.h"
#include "gate.h"
#include "local_stores.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeResponse;
using test::runTask;

// A save handler that succeeds at once. The co_return is what makes the empty body a coroutine, so
// that it can hand back a task.
QCoro::Task<void> accepted() {
    co_return;
}

// A save handler that stays unfinished until the test opens the gate, which holds a form in its
// pending state for as long as needed. Only the pointer is kept, so the gate must outlive the
// task.
QCoro::Task<void> waitAt(test::Gate* gate) {
    co_await gate->wait();
}

// Builds one stock row as the service would send it. The value follows the quantity at 20 per
// piece, so 21 gives 420 and 30 gives 600. There is no variant, preferred level or maximum level
// in it, and tests rely on those being absent.
Json stockJson(double available) {
    return Json{{"id", "s1"},
                {"store_id", "MAIN"},
                {"branch_id", "b1"},
                {"store_product_id", "p1"},
                {"status", "healthy"},
                {"product", {{"name", "Basmati rice 5 kg"}, {"sku", "RICE-5"}}},
                {"branch", {{"name", "City Centre"}}},
                {"base_unit_code", "piece"},
                {"available_quantity", available},
                {"on_hand_quantity", available},
                {"reorder_level", 7},
                {"minimum_level", 3},
                {"reorder_quantity", 24},
                {"inventory_value", available * 20}};
}

// The stock detail, adjustment and dialogs over the real operations and sale repositories, a
// local database and the fake service on loopback: product p1 sold in pieces and in cases of 6,
// 21 pieces available in branch b1.
class InventoryStockSheetsTest : public test::LivePosSyncTest {
protected:
    void SetUp() override {
        // A fatal failure in the base leaves its members unusable, so the macro returns from here
        // before anything below touches them.
        ASSERT_NO_FATAL_FAILURE(LivePosSyncTest::SetUp());
        // The service is handed the address of a member of this fixture, so TearDown has to detach
        // it before the queue is destroyed.
        NotificationService::attach(&queue);
        operationsLocal = std::make_shared<OperationsLocalDataSource>(db);
        OperationsRefreshSources sources;
        sources.remote = std::make_shared<OperationsRemoteDataSource>(client, auth);
        // The return type is spelled out because a coroutine lambda cannot deduce it. The lambda
        // captures nothing, so its task does not depend on the closure staying alive.
        sources.catalogueProducts = [](std::vector<std::string>) -> QCoro::Task<std::vector<PosProduct>> {
            co_return {};
        };
        operations = std::make_shared<OperationsRepository>(operationsLocal, std::move(sources));
        container.overrideWithValue(operationsRepositoryProvider, operations);
        container.overrideWithValue(catalogueLocalStoreProvider, local);
        nelvo::test::overrideLocalStoresBeside(container, local);
        container.overrideWithValue(posRemoteDataSourceProvider, remote);
        container.overrideWithValue(posRepositoryProvider, repository);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("MAIN"));
        // No branch is active, so the b1 in the request bodies comes from the stock row and not
        // from this provider. It also matches the store-wide scope, with no branch, under which
        // the row is stored below.
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>());
        container.overrideWith(
            posInventoryBranchStocksProvider,
            [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });
        // The lambda reads the permissions member each time the provider builds its value, not
        // when the override is made. A test that changes the member must invalidate the provider
        // to see the change.
        container.overrideWith(signedInSessionProvider, [this](Ref&) -> std::optional<AppSession> {
            AppSession signedIn = session;
            signedIn.user.permissionCodes = permissions;
            return signedIn;
        });
        // The reasons are likewise read when the provider runs, so a test sets them before it
        // opens a sheet, or invalidates the provider afterwards.
        container.overrideWith(fiscalAdjustmentReasonsProvider("MAIN"),
                               [this](Ref&) { return readReasons(); });

        // The price is in minor units here: 2000 is the 20.0 of the service's copy below and the
        // 20.00 that the price dialog shows.
        product.id = "p1";
        product.storeId = "MAIN";
        product.name = "Basmati rice 5 kg";
        product.priceMinor = 2000;
        product.trackInventory = true;
        product.stockOnHand = 21;
        PosUnit piece;
        piece.code = "piece";
        piece.name = "Piece";
        piece.isBaseUnit = true;
        piece.isSaleUnit = true;
        PosUnit boxOfSix;
        boxOfSix.code = "case";
        boxOfSix.name = "Case of 6";
        // One case holds 6 pieces, so the 21 pieces in stock come to 21 / 6 = 3.5 cases, the limit
        // the adjustment test expects.
        boxOfSix.conversionFactor = 6;
        product.units = {piece, boxOfSix};
        runTask(local->upsertProduct(product));
        addRemoteProduct(test::serviceProduct("p1", {{"name", product.name}, {"price", 20.0}}));
        // The local row and the service's row below carry the same 21, so a refresh from the
        // service does not shift the figures a test starts from.
        runTask(operationsLocal->replaceInventoryStocks({"MAIN", std::nullopt}, {stockJson(21)}));
        test::fakeCatalog(service)["inventory_stocks"] = Json::array({stockJson(21)});
        // Tests count requests and index into them from zero, so whatever was recorded during the
        // setup is dropped.
        service.clearRequests();
    }

    // Detaches the queue while it still exists: members are destroyed only after TearDown has
    // returned.
    void TearDown() override {
        NotificationService::attach(nullptr);
        LivePosSyncTest::TearDown();
    }

    // Being a coroutine, it does not throw at the call: the exception is stored in the task and
    // comes out where the task is awaited, so the provider sees a failed read. The reasons member
    // has to survive a read, because the provider can run again after an invalidation.
    QCoro::Task<std::vector<std::string>> readReasons() {
        if (!reasons) {
            throw std::runtime_error("no reasons");
        }
        // A copy: QCoro's return_value moves from any lvalue it is given.
        co_return std::vector<std::string>(*reasons);
    }

    // The row a sheet is opened with always says 21, even if a test has stored another quantity.
    // The sheet then has to catch up with the stored row by itself.
    InventoryStockRecord openingRow() { return InventoryStockRecord::fromApi(stockJson(21)); }

    // Returns the sheet once its product has loaded. Movements and insights may still be on their
    // way, so tests wait for those themselves. The caller owns the sheet, and it goes when the
    // pointer leaves scope.
    std::unique_ptr<InventoryDetailSheet> openDetail() {
        auto sheet = std::make_unique<InventoryDetailSheet>(&container, nullptr, openingRow(), nullptr);
        sheet->resize(900, 800);
        sheet->show();
        EXPECT_EVENTUALLY(sheet->product().has_value());
        return sheet;
    }

    // An adjustment sheet in its bottom sheet over the host window, whose submit sends through the
    // detail sheet's handler. It is gone once its sheet closed.
    QPointer<InventoryAdjustmentSheet> openAdjustment() {
        // A test may open a second adjustment after the first has closed; the host window is then
        // already up and is used again.
        if (!host.isVisible()) {
            host.resize(720, 900);
            host.show();
        }
        const InventoryStockRecord row = openingRow();
        // The QPointer turns null when the sheet is destroyed, which is how tests notice that it
        // closed. The submit handler runs long after this function has returned, so it holds its
        // own copy of the row.
        QPointer<InventoryAdjustmentSheet> sheet = new InventoryAdjustmentSheet(
            &container, row,
            [this, row](InventoryAdjustmentDraft draft) {
                return InventoryDetailController::submitAdjustment(&container, "MAIN", row, std::move(draft));
            },
            [this](InventoryDetailSelection selection) { reported = selection; }, &host);
        QObject::connect(sheet.data(), &InventoryAdjustmentSheet::applied, [this] { ++applied; });
        adjustmentLayer = openInventoryAdjustmentSheet(&host, sheet);
        // The product and the limit arrive asynchronously. Waiting for both lets a test read the
        // limit text or apply straight away.
        EXPECT_EVENTUALLY(sheet->product().has_value() && sheet->limit().has_value());
        return sheet;
    }

    // Keeps only the errors, in queue order, so success notices do not disturb a comparison with
    // the exact list of expected messages.
    QStringList errorMessages() const {
        QStringList messages;
        for (const AppNotificationEntry& entry : queue.entries()) {
            if (entry.type == NotificationType::error) {
                messages << entry.message;
            }
        }
        return messages;
    }

    // The parsed body of each adjustment posted since SetUp cleared the record. An empty result
    // therefore means that no adjustment was sent.
    std::vector<Json> adjustmentBodies() const {
        std::vector<Json> bodies;
        for (const auto& request : service.requestsTo("POST", "/inventory/adjustments")) {
            bodies.push_back(request.json());
        }
        return bodies;
    }

    // Declared before host so that it is destroyed after it: sheets still parented in the host
    // window were given this container's address.
    ProviderContainer container;
    QWidget host;
    // The bottom sheet around the latest adjustment sheet. It takes the Escape key and tells
    // whether it may be dismissed; it turns null once destroyed.
    QPointer<NelvoSheet> adjustmentLayer;
    // Counts the applied signals, so a test can tell one success from none or from a repeated one.
    int applied = 0;
    NotificationQueueController queue;
    std::shared_ptr<OperationsLocalDataSource> operationsLocal;
    std::shared_ptr<OperationsRepository> operations;
    std::vector<std::string> permissions{"tenant.inventory.manage", "tenant.products.manage",
                                         "tenant.purchases.manage", "tenant.transfers.manage"};
    // Without a value, readReasons fails and the sheet falls back to the typed reason field. With
    // a list, it offers the dropdown.
    std::optional<std::vector<std::string>> reasons;
    // The variant and unit that the adjustment sheet last passed back; empty until it reports one.
    std::optional<InventoryDetailSelection> reported;
    PosProduct product;
};

// Each case is compared with the full list in order, so an extra action fails as much as a missing
// one. The third case also shows that the inventory read permission adds no action of its own.
TEST_F(InventoryStockSheetsTest, ActionsFollowThePermissions) {
    const struct {
        std::vector<std::string> permissions;
        QStringList actions;
    } cases[] = {
        {{"tenant.purchases.manage"},
         {"inventoryDetailAdjustment", "inventoryDetailThresholds", "inventoryDetailPurchases"}},
        {{"tenant.products.manage"}, {"inventoryDetailPrice"}},
        {{"tenant.transfers.manage", "tenant.inventory.read"}, {"inventoryDetailTransfers"}},
    };
    for (const auto& c : cases) {
        permissions = c.permissions;
        // Drops the session built with the previous permissions; without this, a later case could
        // still be judged by the earlier ones.
        container.invalidate(signedInSessionProvider);
        const auto sheet = openDetail();
        EXPECT_EQ(sheet->visibleActions(), c.actions) << c.actions.join(',').toStdString();
    }
}

TEST_F(InventoryStockSheetsTest, TheSheetShowsTheLiveRowEightMovementsAndTheInsights) {
    // Stored oldest first; the newest, the only transfer, must lead.
    std::vector<Json> movements;
    // Fourteen movements are stored but eight tiles are expected, so the sheet has to cut the list
    // as well as sort it. The last one, i = 13, has the latest time and is the only transfer,
    // which makes its place at the top easy to tell.
    for (int i = 0; i < 14; ++i) {
        movements.push_back(Json{{"id", "m" + std::to_string(i)},
                                 {"store_id", "MAIN"},
                                 {"branch_id", "b1"},
                                 {"store_product_id", "p1"},
                                 {"movement_type", i == 13 ? "stock_transfer" : "sale"},
                                 {"direction", "out"},
                                 {"quantity", 2},
                                 {"unit_code", "box"},
                                 {"occurred_at", "2026-03-" + std::to_string(10 + i) + "T10:00:00Z"}});
    }
    runTask(operationsLocal->replaceInventoryMovements("MAIN", movements));
    // Only two figures are given and one of them is null. All seven cards must still appear, with
    // a dash for the missing units sold.
    service.script("GET", "/inventory/products/:id",
                   FakeResponse::ok(Json{{"insights", {{"available_stock", 21}, {"units_sold", nullptr}}}}));
    const auto sheet = openDetail();
    EXPECT_EQ(sheet->identityText(), QStringLiteral("City Centre  \u2022  RICE-5"));
    EXPECT_EQ(sheet->figureTexts().first(), QStringLiteral("Available: 21"));
    ASSERT_EVENTUALLY_EQ(sheet->movementTiles().size(), 8u);
    EXPECT_EQ(sheet->movementTiles()[0].title, QStringLiteral("stock transfer")) << "the newest first";
    EXPECT_EQ(sheet->movementTiles()[0].trailing, QStringLiteral("-2 box"));
    ASSERT_EVENTUALLY_EQ(sheet->insightCards().size(), 7u);
    EXPECT_EQ(sheet->insightCards()[0].second, QStringLiteral("21"));
    EXPECT_EQ(sheet->insightCards()[4].second, QStringLiteral("-"));

    // The stored row changes: the sheet follows it.
    runTask(operationsLocal->upsertInventoryStock(stockJson(30)));
    // The new row has the same id, s1, and 30 pieces at 20 each make 600. The update reaches the
    // sheet through the store, hence the wait.
    EXPECT_EVENTUALLY_EQ(sheet->shownRow().inventoryValue, 600.0);
}

TEST_F(InventoryStockSheetsTest, ADecreaseAboveTheCaseLimitIsRefusedAndTheLimitIsSentInCases) {
    const auto sheet = openAdjustment();
    sheet->chooseUnit("case");
    sheet->chooseAdjustmentType("decrease");
    EXPECT_EQ(sheet->limitText(), QStringLiteral("Available for the selected configuration: 3.5"));
    // Four cases are 24 pieces against the 21 in stock. The refusal comes from the form itself, so
    // the message can be checked without waiting and the sheet is not submitting.
    sheet->quantityController()->setText(QStringLiteral("4"));
    sheet->apply();
    EXPECT_EQ(errorMessages(), QStringList{QStringLiteral("Selected configuration only has 3.5 available.")});
    EXPECT_FALSE(sheet->isSubmitting());
    // Exactly the limit, 3.5 cases or 21 pieces, has to pass: only a quantity above it is refused.
    sheet->quantityController()->setText(QStringLiteral("3.5"));
    sheet->apply();
    EXPECT_TRUE(sheet->isSubmitting());
    EXPECT_FALSE(sheet->isDismissible());
    // Escape and the click beside the sheet are the two ways of dismissing it tried here. Both
    // come right after apply, while the adjustment is still being sent.
    QTest::keyClick(adjustmentLayer.data(), Qt::Key_Escape);
    // Beside the sheet, on the dimmed layer that holds it.
    QTest::mouseClick(adjustmentLayer->parentWidget(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(adjustmentLayer->isVisible()) << "the sheet stays open while the adjustment is sent";
    ASSERT_EVENTUALLY(!sheet);
    EXPECT_EQ(applied, 1);
    const std::vector<Json> bodies = adjustmentBodies();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]["adjustment_type"], "decrease");
    EXPECT_EQ(bodies[0]["lines"][0]["unit_code"], "case");
    // The quantity goes out in the chosen unit, 3.5 with the code case, and is not converted to 21
    // pieces.
    EXPECT_EQ(bodies[0]["lines"][0]["quantity"], 3.5);
    ASSERT_TRUE(reported);
    EXPECT_EQ(reported->unitCode, "case");
    ASSERT_FALSE(queue.entries().isEmpty());
    EXPECT_EQ(queue.entries().back().message, QStringLiteral("Adjustment recorded successfully."));
}

TEST_F(InventoryStockSheetsTest, AnUntouchedApplySendsTheDefaultsAndOpeningBalancesAreNeverLimited) {
    const auto sheet = openAdjustment();
    EXPECT_EQ(sheet->limitText(), QStringLiteral("Current stock for the selected configuration: 21"));
    // Nothing is applied under this type. Apply runs once, after the type is back at increase, so
    // the body holds 2 and not 500.
    sheet->chooseAdjustmentType("opening_balance");
    sheet->quantityController()->setText(QStringLiteral("500"));
    sheet->chooseAdjustmentType("increase");
    sheet->quantityController()->setText(QStringLiteral("2"));
    sheet->apply();
    ASSERT_EVENTUALLY(!sheet);
    const std::vector<Json> bodies = adjustmentBodies();
    ASSERT_EQ(bodies.size(), 1u);
    // Comparing the dumped text pins the order of the keys, the null note and the quantity written
    // as 2.0. With no note typed, the line has no note key, unlike in the test of the reasons
    // below.
    EXPECT_EQ(
        bodies[0].dump(),
        R"({"store_id":"MAIN","branch_id":"b1","adjustment_type":"increase","reason_code":"manual_correction",)"
        R"("note":null,"lines":[{"store_product_id":"p1","unit_code":"piece","quantity":2.0}]})");
}

TEST_F(InventoryStockSheetsTest, ALimitOfZeroRefusesEveryDecreaseAndShowsInTheErrorColour) {
    runTask(operationsLocal->upsertInventoryStock(stockJson(0)));
    const auto sheet = openAdjustment();
    // The sheet was opened with a row of 21, so its limit may start from that and drops to 0 when
    // the stored row is read.
    ASSERT_EVENTUALLY_EQ(sheet->limit(), 0.0);
    EXPECT_TRUE(sheet->limitShownAsError());
    sheet->chooseAdjustmentType("decrease");
    // Any quantity above zero exceeds this limit, even half a piece, and the message differs from
    // the one that names a remaining amount.
    sheet->quantityController()->setText(QStringLiteral("0.5"));
    sheet->apply();
    EXPECT_EQ(errorMessages(), QStringList{QStringLiteral("This selection is currently out of stock.")});
    sheet->chooseAdjustmentType("correction");
    sheet->apply();
    ASSERT_EVENTUALLY(!sheet);
    // One body in total also shows that the refused decrease was not sent.
    EXPECT_EQ(adjustmentBodies().size(), 1u) << "a correction is never limited";
}

TEST_F(InventoryStockSheetsTest, TheReasonIsChosenFromTheStoresListOrTyped) {
    reasons = std::vector<std::string>{"damaged", "expired"};
    auto sheet = openAdjustment();
    ASSERT_EVENTUALLY(sheet->reasonDropdown()->isVisible());
    EXPECT_FALSE(sheet->reasonField()->isVisible());
    // An invalid value means that no entry is selected. Applying like this must still send
    // manual_correction, although the list does not contain it.
    EXPECT_FALSE(sheet->reasonDropdown()->value().isValid()) << "the hint shows, nothing selected";
    sheet->quantityController()->setText(QStringLiteral("1"));
    sheet->apply();
    ASSERT_EVENTUALLY(!sheet);
    ASSERT_EQ(adjustmentBodies().size(), 1u);
    EXPECT_EQ(adjustmentBodies()[0]["reason_code"], "manual_correction");

    reasons.reset();
    // The provider may still hold the list read for the first sheet. Invalidating it makes the
    // next sheet read again, and that read now fails.
    container.invalidate(fiscalAdjustmentReasonsProvider("MAIN"));
    sheet = openAdjustment();
    ASSERT_EVENTUALLY(sheet->reasonField()->isVisible());
    EXPECT_EQ(sheet->reasonField()->editor()->text(), QStringLiteral("manual_correction"));
    QTest::keyClicks(sheet->reasonField()->editor(), QStringLiteral(" x"));
    sheet->reasonField()->editor()->clear();
    // The spaces around the reason and the note must be gone from the body: " damaged " is sent as
    // damaged and " wet " as wet. The note goes out twice, on the adjustment and on its line.
    QTest::keyClicks(sheet->reasonField()->editor(), QStringLiteral(" damaged "));
    sheet->noteEditor()->setPlainText(QStringLiteral(" wet "));
    sheet->quantityController()->setText(QStringLiteral("1"));
    sheet->apply();
    ASSERT_EVENTUALLY(!sheet);
    ASSERT_EQ(adjustmentBodies().size(), 2u);
    EXPECT_EQ(adjustmentBodies()[1]["reason_code"], "damaged");
    EXPECT_EQ(adjustmentBodies()[1]["note"], "wet");
    EXPECT_EQ(adjustmentBodies()[1]["lines"][0]["note"], "wet");
}

TEST_F(InventoryStockSheetsTest, OnceTheServiceTookTheAdjustmentAFailingStockReadStillClosesTheSheet) {
    // Several failures are queued so that repeated reads of the stocks fail too, not just the
    // first.
    for (int attempt = 0; attempt < 6; ++attempt) {
        service.script("GET", "/inventory/stocks",
                       FakeResponse::json(500, Json{{"message", "Server Error"}}));
    }
    const auto sheet = openAdjustment();
    sheet->quantityController()->setText(QStringLiteral("2"));
    sheet->apply();
    ASSERT_EVENTUALLY(!sheet);
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(adjustmentBodies().size(), 1u);
    EXPECT_TRUE(errorMessages().isEmpty());
    const auto rows = runTask(container.future(inventoryBranchStocksProvider(OptionalKey("b1"))));
    ASSERT_EQ(rows.size(), 1u);
    // The service could not confirm the new stock, so 23 is the stored 21 plus the increase of 2.
    EXPECT_EQ(rows[0].availableQuantity, 23) << "the change shows from the local rows";
}

TEST_F(InventoryStockSheetsTest, AFailedAdjustmentBringsTheFormBackAsTyped) {
    service.script("POST", "/inventory/adjustments",
                   FakeResponse::json(422, Json{{"message", "The quantity is invalid."}}));
    const auto sheet = openAdjustment();
    sheet->quantityController()->setText(QStringLiteral("2"));
    sheet->noteEditor()->setPlainText(QStringLiteral("kept"));
    sheet->apply();
    // Here the wait is for the end of the submission, not for the sheet to vanish: on a failure it
    // must remain, be dismissible again and keep its input.
    ASSERT_EVENTUALLY(!sheet->isSubmitting());
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(adjustmentLayer->isDismissible());
    EXPECT_EQ(applied, 0);
    EXPECT_EQ(sheet->quantityController()->text(), QStringLiteral("2"));
    EXPECT_EQ(sheet->noteEditor()->toPlainText(), QStringLiteral("kept"));
    EXPECT_EQ(errorMessages().size(), 1);
    EXPECT_EQ(queue.entries().back().title, QStringLiteral("Stock adjustment"));
}

TEST_F(InventoryStockSheetsTest, ThresholdsSavedUnchangedSendTheStoredLevelsAndNegativesAreRefused) {
    const auto sheet = openDetail();
    // Started without waiting for its end, because the test has to work the dialog in the
    // meantime.
    startGuarded(sheet.get(), sheet->openThresholds());
    InventoryThresholdDialog* dialog = nullptr;
    // The search is repeated within the wait, since the dialog appears some time after the start.
    // The assignment leaves the pointer set once it is found.
    ASSERT_EVENTUALLY((dialog = sheet->findChild<InventoryThresholdDialog*>()) != nullptr);
    dialog->controller(InventoryThresholdField::preferredLevel)->setText(QStringLiteral("-2"));
    dialog->save();
    EXPECT_FALSE(dialog->isPending());
    EXPECT_EQ(dialog->field(InventoryThresholdField::preferredLevel)->errorFor(),
              std::optional<QString>(QStringLiteral("Minimum value is 0.0")));
    // An emptied field is valid and means no level, which is sent as null, whereas -2 is refused.
    dialog->controller(InventoryThresholdField::preferredLevel)->setText(QString());
    // Gives a request that was wrongly sent time to arrive; checking at once could pass too early.
    QTest::qWait(50);
    EXPECT_TRUE(service.requestsTo("PATCH", "/inventory/stocks/s1/thresholds").empty());

    // The delayed answer keeps the dialog pending long enough to try Escape on it.
    service.script("PATCH", "/inventory/stocks/:id/thresholds",
                   FakeResponse::ok(Json{{"data", stockJson(21)}}).after(300));
    dialog->save();
    EXPECT_TRUE(dialog->isPending());
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible()) << "Escape does not close the pending dialog";
    ASSERT_EVENTUALLY(!service.requestsTo("PATCH", "/inventory/stocks/s1/thresholds").empty());
    const Json body = service.requestsTo("PATCH", "/inventory/stocks/s1/thresholds")[0].json();
    // The levels 7, 3 and 24 are those of the stored row, sent as decimals. The preferred and
    // maximum levels are not in that row and so go out as null, not as zero.
    EXPECT_EQ(body.dump(), R"({"reorder_level":7.0,"minimum_level":3.0,"preferred_level":null,)"
                           R"("reorder_quantity":24.0,"maximum_level":null})");
    ASSERT_EVENTUALLY(!queue.entries().isEmpty() &&
                      queue.entries().back().message == QStringLiteral("Thresholds updated."));
    EXPECT_EQ(queue.entries().back().title, QStringLiteral("Inventory"));
}

TEST_F(InventoryStockSheetsTest, ThePriceOpensInMajorUnitsSavesTheProductAndRefusesNonsense) {
    const auto sheet = openDetail();
    startGuarded(sheet.get(), sheet->openPrice());
    InventoryPriceDialog* dialog = nullptr;
    ASSERT_EVENTUALLY((dialog = sheet->findChild<InventoryPriceDialog*>()) != nullptr);
    EXPECT_EQ(dialog->priceController()->text(), QStringLiteral("20.00"));
    EXPECT_EQ(dialog->compareAtController()->text(), QString());
    // Text that is not a number is refused in the form. The count of two requests further down
    // confirms that this save sent nothing.
    dialog->priceController()->setText(QStringLiteral("1.2.3"));
    dialog->save();
    EXPECT_FALSE(dialog->isPending());
    EXPECT_EQ(dialog->priceField()->errorFor(),
              std::optional<QString>(QStringLiteral("Enter a valid number")));

    // Only the first save meets this failure. The second, with the same form, is answered by the
    // service as usual.
    service.script("PUT", "/products/:id",
                   FakeResponse::json(422, Json{{"message", "The price is invalid."}}));
    dialog->priceController()->setText(QStringLiteral("20.00"));
    dialog->save();
    ASSERT_EVENTUALLY(!dialog->isPending() && !errorMessages().isEmpty());
    EXPECT_EQ(queue.entries().back().title, QStringLiteral("Update price"));
    EXPECT_EQ(dialog->priceController()->text(), QStringLiteral("20.00")) << "the form comes back as typed";

    dialog->save();
    ASSERT_EVENTUALLY(queue.entries().back().message == QStringLiteral("Price updated."));
    const auto puts = service.requestsTo("PUT", "/products/p1");
    ASSERT_EQ(puts.size(), 2u) << "a second Save sends again";
    // The price is sent in major units, 20.0 for the 2000 minor units of the product, and the
    // empty compare-at field becomes null.
    EXPECT_EQ(puts[1].json()["price"], 20.0);
    EXPECT_TRUE(puts[1].json()["compare_at_price"].is_null());
}

TEST_F(InventoryStockSheetsTest, AnAdjustmentReportingAVariantShowsThatVariantsRow) {
    Json large = stockJson(5);
    // The same product in the same branch, but with its own id and a variant. With both rows
    // stored, the sheet must start on the one it was opened with.
    large["id"] = "s-large";
    large["store_product_variant_id"] = "v-large";
    large["variant"] = {{"id", "v-large"}, {"name", "Large"}};
    runTask(operationsLocal->upsertInventoryStock(large));
    const auto sheet = openDetail();
    EXPECT_EQ(sheet->shownRow().id, "s1");
    // The switch needs no wait, because the variant's row is already stored when the selection is
    // applied.
    sheet->applySelection({std::string("v-large"), std::string("piece")});
    EXPECT_EQ(sheet->shownRow().id, "s-large");
    EXPECT_TRUE(sheet->identityText().contains(QStringLiteral("Large")));
}

TEST_F(InventoryStockSheetsTest, Screenshots) {
    std::vector<Json> movements;
    for (int i = 0; i < 3; ++i) {
        // The day falls as i rises, 14, 13 and 12, so the sale is the newest. The three differ in
        // type, direction and reason to show the different tiles.
        movements.push_back(Json{{"id", "m" + std::to_string(i)},
                                 {"store_id", "MAIN"},
                                 {"branch_id", "b1"},
                                 {"store_product_id", "p1"},
                                 {"movement_type", i == 0   ? "sale"
                                                   : i == 1 ? "receipt"
                                                            : "adjustment"},
                                 {"direction", i == 0 ? "out" : "in"},
                                 {"quantity", i == 0 ? 2 : 12},
                                 {"unit_code", "piece"},
                                 {"reason_code", i == 2 ? Json("manual_correction") : Json()},
                                 {"occurred_at", "2026-03-1" + std::to_string(4 - i) + "T10:00:00Z"}});
    }
    runTask(operationsLocal->replaceInventoryMovements("MAIN", movements));
    reasons = std::vector<std::string>{"manual_correction", "damaged", "expired"};
    const QString dir = test::screenshotsFolder();
    const test::ScreenshotCase looks[] = {
        {"en", ThemeMode::light, {1280, 860}, "wide-en"},
        {"en", ThemeMode::light, {720, 860}, "narrow-en"},
        {"ar", ThemeMode::light, {1280, 860}, "wide-ar"},
        {"ar", ThemeMode::dark, {720, 860}, "narrow-ar-dark"},
    };
    for (const auto& look : looks) {
        // Declared before the window and so destroyed after it, which keeps the language and theme
        // in place for as long as the window exists.
        test::ScreenshotLook styled(look.language, look.mode);
        for (int i = 0; i < 3; ++i) {
            service.script("GET", "/inventory/products/:id",
                           FakeResponse::ok(Json{{"insights",
                                                  {{"available_stock", 21},
                                                   {"reserved_stock", 0},
                                                   {"incoming_stock", 12},
                                                   {"inventory_value", 420},
                                                   {"units_sold", 38},
                                                   {"sales_velocity", 1.3},
                                                   {"estimated_days_remaining", 16}}}}));
        }
        // Makes the sheet of each look read its insights again instead of showing those of the
        // look before.
        container.invalidate(inventoryProductInsightsProvider);
        // The sheets as the inventory page opens them, over its window.
        QWidget window;
        window.resize(look.size);
        window.show();
        // The short wait runs the event loop so that pending layout and painting are done before
        // the grab. The names combine both parts, such as inventory-detail-wide-en.png, and a
        // picture that cannot be written fails the test.
        const auto shoot = [&](const char* what) {
            QTest::qWait(80);
            EXPECT_TRUE(window.grab().save(
                dir + QStringLiteral("/inventory-%1-%2.png").arg(QLatin1String(what), look.name)));
        };
        QPointer<NelvoSheet> detailLayer =
            openInventoryDetailSheet(&window, &container, nullptr, openingRow());
        auto* sheet = detailLayer->findChild<InventoryDetailSheet*>();
        ASSERT_NE(sheet, nullptr);
        ASSERT_EVENTUALLY(sheet->product().has_value() && sheet->insightCards().size() == 7 &&
                          sheet->movementTiles().size() == 3);
        shoot("detail");

        // Holds the adjustment in its pending state for the picture. It is opened and the sheet
        // has gone before the iteration ends, so the waiting task does not outlive it.
        test::Gate sending;
        auto* adjustment = new InventoryAdjustmentSheet(
            &container, openingRow(), [&sending](InventoryAdjustmentDraft) { return waitAt(&sending); }, {},
            detailLayer);
        QPointer<NelvoSheet> adjustmentOver = openInventoryAdjustmentSheet(sheet, adjustment);
        ASSERT_EVENTUALLY(adjustment->product().has_value() && adjustment->reasonDropdown()->isVisible());
        adjustment->chooseUnit("case");
        adjustment->chooseAdjustmentType("decrease");
        // The sheet takes the height of its form once the chips have come.
        EXPECT_EVENTUALLY_EQ(adjustment->height(), adjustment->sizeHint().height());
        shoot("adjustment");
        // Two cases are 12 pieces, within the limit of 3.5 cases, so the decrease is not refused
        // and the sheet goes into its pending state.
        adjustment->quantityController()->setText(QStringLiteral("2"));
        adjustment->apply();
        ASSERT_TRUE(adjustment->isSubmitting());
        shoot("adjustment-pending");
        sending.open();
        ASSERT_EVENTUALLY(!adjustmentOver);

        const auto showDialog = [&](InventoryEditDialog* dialog) { return showInWindow(sheet, dialog); };
        // This dialog and the price dialog are only pictured and then rejected without a save, so
        // their handlers are mere placeholders.
        InventoryEditDialog* thresholds = showDialog(new InventoryThresholdDialog(
            openingRow(), [](InventoryThresholdDraft) { return accepted(); }, sheet));
        shoot("thresholds");
        thresholds->reject();

        InventoryEditDialog* price = showDialog(new InventoryPriceDialog(
            product, [](InventoryPriceDraft) { return accepted(); }, sheet));
        shoot("price");
        price->reject();

        test::Gate gate;
        // Once the gate opens, the dialog closes and is destroyed by itself. The QPointer makes
        // that visible, where a plain pointer would dangle.
        QPointer<InventoryEditDialog> pending = showDialog(new InventoryThresholdDialog(
            openingRow(), [&gate](InventoryThresholdDraft) { return waitAt(&gate); }, sheet));
        pending->save();
        EXPECT_TRUE(pending->isPending());
        shoot("thresholds-pending");
        gate.open();
        ASSERT_EVENTUALLY(!pending);
        detailLayer->close();
    }
}

}  // namespace
}  // namespace nelvo
