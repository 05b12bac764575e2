/*
 * Exercises the stock-take workspace, create sheet, session page and report sheet against a fake
 * service. The fixture replaces providers in one ProviderContainer, so the widgets get the test's
 * tickers, clock, ids and dialogs while their requests still pass through the repository to the
 * service. A test acts on a widget or edits the stored JSON, then checks the recorded requests,
 * the stored data and what the widget shows. An edit made after a page has read its session
 * reaches that page by invalidating the provider. Answers arrive through the event loop, so
 * expected results are polled for and expected silence gets a short fixed wait.
 */
#include "core/state/state.h"
#include "design_system/controls/nelvo_button.h"
#include "design_system/controls/text_controller.h"
#include "design_system/overlay/full_screen_dialog_route.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/data/operations_providers.h"
#include "features/operations/data/operations_remote_data_source.h"
#include "features/operations/data/operations_repository.h"
#include "features/operations/presentation/components/counting/count_line_card.h"
#include "features/operations/presentation/components/counting/inventory_count_create_sheet.h"
#include "features/operations/presentation/components/counting/inventory_count_labels.h"
#include "features/operations/presentation/components/counting/inventory_count_report_sheet.h"
#include "features/operations/presentation/components/counting/inventory_count_session_page.h"
#include "features/operations/presentation/components/counting/inventory_counting_services.h"
#include "features/operations/presentation/components/counting/inventory_counting_workspace.h"
#include "features/operations/presentation/controllers/operations_controllers.h"
#include "features/operations/presentation/pages/inventory_page.h"
#include "features/sale/data/services/pos_scan_sound_service.h"
#include "l10n/app_localizations.h"
#include "platform/files/save_file_dialog.h"
#include "platform/printing/pdf_print_dialog.h"

#include "eventually.h"
#include "fake_operations.h"
#include "fake_pdf_print_dialog.h"
#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"
#include "screenshot_cases.h"
#include "screenshot_look.h"
#include "shown_widget.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPdfDocument>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using test::FakeRequest;
using test::FakeResponse;
using test::runTask;

constexpr char kStore[] = "store-acme-main";

// Keeps a count, shared by all tickers of a test, of those now running. The int belongs to the
// fixture and must outlive the ticker, because the destructor may still lower it.
class HandTicker final : public PeriodicTicker {
public:
    explicit HandTicker(int* running) : running_(running) {}
    // A ticker destroyed while running gives its place in the count back; one already stopped
    // changes nothing.
    ~HandTicker() override { stop(); }
    void start(std::chrono::milliseconds interval, std::function<void()> onTick) override {
        interval_ = interval;
        onTick_ = std::move(onTick);
        // Only the step from stopped to started counts, so start, start, stop ends at 0 and not at
        // 1. The newer interval and callback are taken either way.
        if (!started_) {
            ++*running_;
        }
        started_ = true;
    }
    void stop() override {
        if (started_) {
            --*running_;
        }
        started_ = false;
    }
    void tick() {
        // A stopped ticker passes nothing on, even though it still holds its callback.
        if (started_ && onTick_) {
            onTick_();
        }
    }
    std::chrono::milliseconds interval_{};

private:
    int* running_;
    bool started_ = false;
    std::function<void()> onTick_;
};

// Fixes the day that ends up in the create sheet's suggested name, which a test compares word for
// word.
class FixedClock final : public Clock {
public:
    TimePoint now() const override {
        // 2025-11-20 12:00 UTC: the same day in every time zone from UTC-11 to UTC+11.
        return TimePoint(std::chrono::seconds(1763640000));
    }
};

// Stands in for the system's save dialog: it notes each request and answers at once. An empty
// `answer` plays the user cancelling, a path plays the user choosing it.
class AnsweringSaveDialog final : public SaveFileDialog {
public:
    QCoro::Task<std::optional<QString>> choosePath(QWidget*, SaveFileRequest request) override {
        requests.push_back(request);
        co_return answer;
    }
    std::optional<QString> answer;
    std::vector<SaveFileRequest> requests;
};

// A line that has not been counted: it has no counted_quantity at all, so readers of the stored
// JSON need a default for it. `position` sets its place on the page, whatever its place in the
// array.
Json line(const char* id, const char* name, const char* barcode, double expected, int position) {
    return Json{{"id", id},
                {"product_name", name},
                {"primary_barcode", barcode},
                {"sku", std::string("SKU-") + id},
                {"expected_quantity", expected},
                {"position", position},
                {"count_state", "pending"}};
}

// Builds a session whose texts follow from its id: "cs-1" gives the number "CS-cs-1" and the name
// "Harbour audit cs-1". Apart from `status` and `remaining` the figures are fixed, so they need
// not agree with each other. The lines are stored as l1, l2, l3 but have positions 2, 1, 3, so a
// page in order of position shows l2, l1, l3. Tea and Tea large share the barcode T, which makes a
// scan of T ambiguous, while C belongs to Cola alone.
Json session(const char* id, const char* status, int remaining) {
    return Json{
        {"id", id},
        {"store_id", kStore},
        {"branch_id", "b1"},
        {"branch_name", "Harbour"},
        {"session_number", std::string("CS-") + id},
        {"name", std::string("Harbour audit ") + id},
        {"scope_type", "full"},
        {"status", status},
        {"progress_percentage", 66.5},
        {"total_lines", 3},
        {"counted_lines", 2},
        {"remaining_lines", remaining},
        {"discrepancy_lines", 1},
        {"accuracy_percentage", 96.5},
        {"duration_seconds", 7260},
        {"lines", Json::array({line("l1", "Cola", "C", 10, 2), line("l2", "Tea", "T", 7, 1),
                               line("l3", "Tea large", "T", 3, 3)})},
        {"recent_events",
         Json::array({{{"event_type", "scan_matched"}, {"quantity_delta", 2}, {"actor_name", "Ada"}}})}};
}

// The stock-take screens over the operations providers and the fake service on loopback, with
// a hand-driven refresh timer, a fixed clock and counted ids.
class CountingScreensTest : public test::SignedInStoreTest {
protected:
    CountingScreensTest() : SignedInStoreTest(kStore) {}

    void SetUp() override {
        // The base supplies the database, client and service used below, so a fatal failure there
        // must end the set-up here.
        ASSERT_NO_FATAL_FAILURE(SignedInStoreTest::SetUp());
        local = std::make_shared<OperationsLocalDataSource>(database);
        OperationsRefreshSources sources;
        sources.remote = std::make_shared<OperationsRemoteDataSource>(signedIn.client, signedIn.auth);
        // The catalogue answers with no products, so what the screens show of a line comes from
        // the session's own JSON.
        sources.catalogueProducts = [](std::vector<std::string>) -> QCoro::Task<std::vector<PosProduct>> {
            co_return {};
        };
        repository = std::make_shared<OperationsRepository>(local, std::move(sources));
        container.overrideWithValue(operationsRepositoryProvider, repository);
        container.overrideWith(activeStoreIdProvider,
                               [](Ref&) { return std::optional<std::string>(kStore); });
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>("b1"));
        // Reads `permissions` when the provider is built. A test that changes the list must also
        // invalidate signedInSessionProvider, or widgets go on with the session built earlier.
        container.overrideWith(signedInSessionProvider, [this](Ref&) -> std::optional<AppSession> {
            AppSession s;
            s.token = "t";
            s.user.permissionCodes = permissions;
            return s;
        });
        container.overrideWith(branchOptionsProvider, [](Ref&) -> QCoro::Task<std::vector<BranchOption>> {
            co_return std::vector<BranchOption>{{"b1", "Harbour", std::nullopt},
                                                {"b2", "Hill", std::nullopt}};
        });
        // The widget side owns each ticker and `tickers` keeps bare pointers. Entries are not
        // removed when a ticker dies, so use one only while the workspace that asked for it is
        // alive.
        container.overrideWith(inventoryCountingTickerFactoryProvider, [this](Ref&) -> CountingTickerFactory {
            return [this] {
                auto ticker = std::make_unique<HandTicker>(&runningTickers);
                tickers.push_back(ticker.get());
                return ticker;
            };
        });
        container.overrideWithValue(inventoryCountingClockProvider, static_cast<const Clock*>(&clock));
        // Gives "id-1", "id-2" and so on, so two ids drawn in one test always differ.
        container.overrideWith(inventoryCountingIdFactoryProvider, [this](Ref&) -> CountingIdFactory {
            return [this] { return "id-" + std::to_string(++ids); };
        });
        container.overrideWithValue(saveFileDialogProvider,
                                    std::static_pointer_cast<SaveFileDialog>(saveDialog));
        container.overrideWithValue(pdfPrintDialogProvider,
                                    std::static_pointer_cast<PdfPrintDialog>(printDialog));
        // Counts the scan sounds in place of playing them.
        container.overrideWithValue(posScanSoundServiceProvider,
                                    std::make_shared<PosScanSoundService>([this] { ++clicks; }));
        Json& ops = test::fakeOperations(service);
        // The tests reach these by index, cs-1 at 0 and cs-2 at 1, so a new session belongs after
        // them.
        ops["count_sessions"] = Json::array({session("cs-1", "active", 1), session("cs-2", "completed", 0)});
        // The primary warehouse is listed second, so choosing w2 shows that the flag decides and
        // not the order.
        ops["warehouses"] =
            Json::array({{{"id", "w1"}, {"name", "Front"}, {"store_id", kStore}, {"branch_id", "b1"}},
                         {{"id", "w2"},
                          {"name", "Back"},
                          {"is_primary", true},
                          {"store_id", kStore},
                          {"branch_id", "b1"}}});
        ops["alerts"] = Json::array({{{"severity", "critical"},
                                      {"store_id", kStore},
                                      {"status", "open"},
                                      {"product_name", "Cola"},
                                      {"available_quantity", 1},
                                      {"minimum_level", 5}}});
        // Requests made during the set-up are forgotten, so a test counts its own alone.
        service.clearRequests();
    }

    // While `dropping` is above nought, the service counts a scan and its answer is lost on the
    // way, one scan fewer each time.
    void loseScanAnswers(int& dropping) {
        // The scan is applied to the stored session before the answer is dropped; that is what
        // separates a lost answer from a lost request. `dropping` is held by reference, so the
        // test's variable must live as long as scans can arrive, and the test can change it
        // between sends.
        service.route("POST", "/inventory/count-sessions/:id/scan",
                      [&dropping](const FakeRequest& r, test::FakeService& s) {
                          FakeResponse answer = test::fakeCountSessionScan(r, s);
                          if (dropping > 0) {
                              --dropping;
                              return FakeResponse::cutOffMidAnswer();
                          }
                          return answer;
                      });
    }
    std::vector<FakeRequest> scans() const {
        return service.requestsTo("POST", "/inventory/count-sessions/cs-1/scan");
    }
    // Reads the service's side and not the page's. A line not yet counted gives 0 and a missing
    // line gives -1, so the two cannot be confused.
    double countedOfCola() {
        for (const Json& l : test::fakeOperations(service)["count_sessions"][0]["lines"]) {
            if (l["id"] == "l1") {
                return l.value("counted_quantity", 0.0);
            }
        }
        // Reached only when the session has no line l1.
        return -1;
    }

    // Starts with the right to manage stock; a test clears it to see the page without that right.
    std::vector<std::string> permissions{"tenant.inventory.manage"};
    std::shared_ptr<OperationsLocalDataSource> local;
    std::shared_ptr<OperationsRepository> repository;
    ProviderContainer container;
    int runningTickers = 0;
    std::vector<HandTicker*> tickers;
    FixedClock clock;
    int ids = 0;
    int clicks = 0;
    std::shared_ptr<AnsweringSaveDialog> saveDialog = std::make_shared<AnsweringSaveDialog>();
    std::shared_ptr<test::FakePdfPrintDialog> printDialog = std::make_shared<test::FakePdfPrintDialog>();
};

TEST_F(CountingScreensTest, TheWorkspacePollsEvery45SecondsOnlyWhileItIsShown) {
    QWidget window;
    window.resize(1200, 900);
    auto* workspace = new InventoryCountingWorkspace(&container, &window);
    workspace->resize(1200, 900);
    // The workspace exists but its window is hidden, so building it must not be enough to start
    // the polling.
    EXPECT_EQ(runningTickers, 0) << "not shown yet";
    window.show();
    ASSERT_EQ(tickers.size(), 1u);
    EXPECT_EQ(runningTickers, 1);
    EXPECT_EQ(tickers[0]->interval_, std::chrono::milliseconds(45000));
    ASSERT_EVENTUALLY(!workspace->findChildren<QWidget*>(QStringLiteral("countSessionCard")).empty());
    const auto sessionReads = [&] { return service.requestsTo("GET", "/inventory/count-sessions").size(); };
    // Showing the workspace has already read the sessions, so the tick is measured by what it adds
    // to this number.
    const std::size_t before = sessionReads();
    tickers[0]->tick();
    EXPECT_EVENTUALLY_EQ(sessionReads(), before + 1);

    workspace->hide();
    EXPECT_EQ(runningTickers, 0) << "a hidden workspace asks nothing";
    // A stopped hand ticker swallows the tick, so the unchanged read count rests on hide() having
    // stopped it.
    tickers[0]->tick();
    // A request that should not come cannot be waited for, so this gives a wrong one time to
    // arrive before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(sessionReads(), before + 1);
    // Showing it again must bring the polling back to exactly one running ticker, not leave it
    // stopped and not add a second.
    workspace->show();
    EXPECT_EQ(runningTickers, 1);
    EXPECT_EQ(workspace->heroSubtitle(),
              QStringLiteral("Harbour · ") + AppLocalizationsEn().inventoryCountDashboardSubtitle());
}

TEST_F(CountingScreensTest, TheInventoryPageShowsTheWorkspaceOnItsAuditTab) {
    InventoryPage page(&container, nullptr, false);
    page.resize(1200, 900);
    page.show();
    page.setTab(InventoryPage::auditTab);
    ASSERT_NE(page.countingWorkspace(), nullptr);
    EXPECT_EVENTUALLY(page.countingWorkspace()->isVisible());
    EXPECT_EQ(runningTickers, 1);
    // Leaving the tab has to stop the ticker just as hiding the workspace does; the page itself
    // stays open.
    page.setTab(InventoryPage::stockTab);
    EXPECT_EQ(runningTickers, 0);
}

TEST_F(CountingScreensTest, TheCreateSheetSendsItsBodyAndReusesItsReferenceOnlyForItsOwnRetries) {
    QWidget window;
    window.resize(1200, 900);
    window.show();
    CountCreateSessionInputs inputs;
    inputs.storeId = kStore;
    inputs.branchId = "b1";
    inputs.branches = {{"b1", "Harbour", std::nullopt}};
    std::optional<InventoryCountSessionRecord> closedWith;
    bool closed = false;
    CountCreateSessionSheet* sheet = showCountCreateSessionSheet(
        &window, &container, inputs, [&](std::optional<InventoryCountSessionRecord> s) {
            closed = true;
            closedWith = std::move(s);
        });
    // Put together from the branch name and the fixed clock's day, before anything is typed.
    EXPECT_EQ(sheet->findChild<QLineEdit*>(QStringLiteral("countSessionName"))->text(),
              QStringLiteral("Harbour Count audit 2025-11-20"));
    // The warehouses come from the service after the sheet has opened, so the choice has to be
    // waited for. It must be there before submit, since the body is checked for w2 below.
    EXPECT_EVENTUALLY(sheet->form().warehouseId == std::optional<std::string>("w2"))
        << "the primary warehouse";

    // Refuses a create once. The sheet must stay open after the refusal, and the next press must
    // send the same reference, so that both requests stand for one session.
    service.script(
        "POST", "/inventory/count-sessions",
        FakeResponse::json(422, Json{{"message", "Invalid."}, {"error_code", "VALIDATION_FAILED"}}));
    sheet->submit();
    ASSERT_EVENTUALLY(!sheet->busy());
    EXPECT_FALSE(closed);
    // Nothing on the form was changed since the refusal, so this is a retry of the same create.
    sheet->submit();
    ASSERT_EVENTUALLY(closed);
    const auto posts = service.requestsTo("POST", "/inventory/count-sessions");
    // At least two, because only the first and last requests are compared; a send repeated in
    // between would not matter.
    ASSERT_GE(posts.size(), 2u);
    const Json first = posts.front().json();
    const Json last = posts.back().json();
    EXPECT_EQ(first["client_reference"], last["client_reference"]);
    std::vector<std::string> keys;
    for (const auto& [key, value] : last.items()) {
        keys.push_back(key);
    }
    // Compares order as well as names, so a field that is moved, dropped or renamed fails here.
    // Notes and supplier are in the body although the test fills in neither.
    EXPECT_EQ(keys, (std::vector<std::string>{"store_id", "client_reference", "branch_id", "warehouse_id",
                                              "name", "scope_type", "query", "notes", "supplier_id",
                                              "category_ids", "low_stock_only", "out_of_stock_only",
                                              "include_variants", "start_immediately"}));
    EXPECT_EQ(last["name"], "Harbour Count audit 2025-11-20");
    EXPECT_EQ(last["warehouse_id"], "w2");
    ASSERT_TRUE(closedWith);
    EXPECT_FALSE(closedWith->id.empty());

    bool secondClosed = false;
    // The same inputs open a second sheet, which shows that the reference belongs to the sheet and
    // is not worked out from the inputs.
    CountCreateSessionSheet* again =
        showCountCreateSessionSheet(&window, &container, inputs, [&](auto) { secondClosed = true; });
    EXPECT_NE(again->form().clientReference, last["client_reference"].get<std::string>())
        << "a new sheet, a new one";
    again->reject();
    // Rejecting must also call the callback, or the opener would not learn that the sheet is gone.
    EXPECT_EVENTUALLY(secondClosed);
}

TEST_F(CountingScreensTest, WithoutABranchOrANameTheCreateSheetSendsNothing) {
    QWidget window;
    window.resize(1000, 800);
    window.show();
    CountCreateSessionInputs inputs;
    inputs.storeId = kStore;
    CountCreateSessionSheet* sheet = showCountCreateSessionSheet(&window, &container, inputs, {});
    // The inputs name no branch, so this first press must stop before sending, whatever the name
    // holds.
    sheet->submit();
    auto* name = sheet->findChild<QLineEdit*>(QStringLiteral("countSessionName"));
    // Three spaces are not empty text, so this checks that the name is judged without its
    // surrounding blanks.
    name->setText(QStringLiteral("   "));
    sheet->submit();
    EXPECT_TRUE(sheet->findChild<QLabel*>(QStringLiteral("countSessionNameError"))->isVisibleTo(sheet));
    // Covers both presses: either one, had it sent a request, would show by the time the list is
    // checked.
    QTest::qWait(50);
    EXPECT_TRUE(service.requestsTo("POST", "/inventory/count-sessions").empty());
    sheet->reject();
}

TEST_F(CountingScreensTest, ALostScanAnswerIsResentWithItsIdAndCountsOnceAndTheNextScanGetsANewId) {
    int dropping = 0;
    loseScanAnswers(dropping);
    CountSessionPage page(&container, "cs-1", true);
    page.resize(1200, 900);
    page.show();
    ASSERT_EVENTUALLY(page.filteredLineIds().size() == 3);

    // Nothing to send.
    page.scanCode()->setText(QStringLiteral("  "));
    page.submitScan();
    page.scanCode()->setText(QStringLiteral("C"));
    page.scanQuantity()->setText(QStringLiteral("0"));
    page.submitScan();
    QTest::qWait(30);
    EXPECT_TRUE(scans().empty());

    // Set far above the number of sends one press could make, so this press ends without an
    // answer.
    dropping = 100;
    page.scanQuantity()->setText(QStringLiteral("2"));
    page.submitScan();
    ASSERT_EVENTUALLY(!page.busy());
    ASSERT_FALSE(scans().empty());
    // The page keeps the id it sent, since without an answer it cannot tell whether the scan was
    // counted.
    EXPECT_EQ(page.pendingScanId(), std::optional<std::string>(scans().back().json()["operation_id"]));
    EXPECT_EQ(countedOfCola(), 2) << "the service counted before the answer was lost";
    EXPECT_EQ(page.scanCode()->text(), QStringLiteral("C")) << "the typed scan stays";

    dropping = 0;
    const std::size_t before = scans().size();
    // The code and quantity are still as typed, so this press repeats the lost scan. The service
    // has counted 2 already; under the same id it must stay at 2 and not become 4.
    page.submitScan();
    ASSERT_EVENTUALLY(!page.busy() && scans().size() > before);
    const Json resent = scans().back().json();
    // First against last: the id of the very first send is still the one in use.
    EXPECT_EQ(resent["operation_id"], scans().front().json()["operation_id"]);
    EXPECT_EQ(countedOfCola(), 2) << "counted once";
    EXPECT_FALSE(page.pendingScanId());
    // One sound for the one scan that got its answer; the lost sends made none.
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(page.scanCode()->text().isEmpty());

    // The same code again, but the earlier scan is settled, so this is a new one with an id of its
    // own: 2 + 3 = 5.
    page.scanCode()->setText(QStringLiteral("C"));
    page.scanQuantity()->setText(QStringLiteral("3"));
    page.submitScan();
    // The quantity tells the new request from the earlier ones, which carried 2.
    ASSERT_EVENTUALLY(!page.busy() && scans().back().json()["quantity"] == 3.0);
    EXPECT_NE(scans().back().json()["operation_id"], resent["operation_id"]);
    EXPECT_EQ(countedOfCola(), 5);
    // The first twelve characters of the body show that the barcode is its first field.
    EXPECT_EQ(scans().back().json().dump().substr(0, 12), R"({"barcode":")");
}

// The service treats an operation id it has seen as the same scan: another code sent under the
// lost scan's id would be answered as that scan and never counted.
TEST_F(CountingScreensTest, AnotherCodeAfterALostScanAnswerGetsItsOwnIdAndIsCounted) {
    // Added before the page is built, so its first read already has four lines. S belongs to no
    // other line and is therefore not ambiguous.
    test::fakeOperations(service)["count_sessions"][0]["lines"].push_back(line("l4", "Soap", "S", 4, 4));
    // Loses one answer only: the Cola scan is counted without the page hearing of it, and the next
    // send is answered normally.
    int dropping = 1;
    loseScanAnswers(dropping);
    CountSessionPage page(&container, "cs-1", true);
    page.resize(1200, 900);
    page.show();
    ASSERT_EVENTUALLY(page.filteredLineIds().size() == 4);
    page.scanCode()->setText(QStringLiteral("C"));
    page.scanQuantity()->setText(QStringLiteral("2"));
    page.submitScan();
    ASSERT_EVENTUALLY(!page.busy() && !scans().empty());
    ASSERT_TRUE(page.pendingScanId());

    // The quantity is not typed again. The 2 from the unanswered scan is still in its field, which
    // is why the soap is counted as 2.
    page.scanCode()->setText(QStringLiteral("S"));
    page.submitScan();
    // Two requests in all, one for each press, so the second press sent the new scan and did not
    // first repeat the lost one.
    ASSERT_EVENTUALLY(!page.busy() && scans().size() == 2u);
    EXPECT_NE(scans()[1].json()["operation_id"], scans()[0].json()["operation_id"]);
    EXPECT_FALSE(page.pendingScanId());
    // Index 3 is the soap, pushed after the three lines the session starts with.
    const Json& lines = test::fakeOperations(service)["count_sessions"][0]["lines"];
    EXPECT_EQ(lines[3].value("counted_quantity", 0.0), 2) << "the soap was counted";
    EXPECT_EQ(countedOfCola(), 2) << "the lost scan counted once";
}

TEST_F(CountingScreensTest, AnAmbiguousScanSavesTheChosenLineWithTheScannedQuantityAdded) {
    // Gives Tea large a count to add to. The save carries a total and not a difference, so the
    // page must work out 3 + 2 = 5 itself; sending 2 would wipe out the earlier count.
    test::fakeOperations(service)["count_sessions"][0]["lines"][2]["counted_quantity"] = 3;
    QWidget window;
    window.resize(1200, 900);
    window.show();
    auto* page = new CountSessionPage(&container, "cs-1", true, &window);
    page->resize(1200, 900);
    page->show();
    ASSERT_EVENTUALLY(page->filteredLineIds().size() == 3);
    // T is the barcode of both l2 and l3, so the scan cannot pick a line and the page has to ask.
    page->scanCode()->setText(QStringLiteral("T"));
    page->scanQuantity()->setText(QStringLiteral("2"));
    page->submitScan();
    QDialog* sheet = nullptr;
    ASSERT_EVENTUALLY((sheet = window.findChild<QDialog*>(QStringLiteral("countAmbiguousSheet"))) != nullptr);
    auto* candidate = sheet->findChild<QPushButton*>(QStringLiteral("countCandidate_l3"));
    ASSERT_NE(candidate, nullptr);
    candidate->click();
    ASSERT_EVENTUALLY(!service.requestsTo("PATCH", "/inventory/count-sessions/cs-1/lines/l3").empty());
    EXPECT_EQ(service.requestsTo("PATCH", "/inventory/count-sessions/cs-1/lines/l3").front().json().dump(),
              R"({"counted_quantity":5.0,"count_source":"scanner"})");
    // The scan matched no single line, so there is no sound, and the code stays in its field.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(page->scanCode()->text(), QStringLiteral("T"));
}

TEST_F(CountingScreensTest, TheSessionPageOffersTheActionsOfItsStatusAndSendsABlankApprovalAsDefaults) {
    QWidget window;
    window.resize(1200, 900);
    window.show();
    auto* page = new CountSessionPage(&container, "cs-2", true, &window);
    page->resize(1200, 900);
    page->show();
    ASSERT_EVENTUALLY(page->findChild<QWidget*>(QStringLiteral("countAction_approve")) != nullptr);
    // The comparison covers the order of the actions as well as which ones a completed session
    // offers.
    EXPECT_EQ(page->shownActions(),
              (std::vector<CountSessionAction>{CountSessionAction::approve, CountSessionAction::reject,
                                               CountSessionAction::cancel, CountSessionAction::viewReport}));
    page->approveSession();
    QDialog* dialog = nullptr;
    ASSERT_EVENTUALLY((dialog = test::shownWidget<QDialog>(QStringLiteral("countDecisionDialog"))) !=
                      nullptr);
    // Two blanks count as no code: the body then carries the standard reason code and a null note,
    // not the blanks.
    dialog->findChild<QLineEdit*>(QStringLiteral("countApprovalCode"))->setText(QStringLiteral("  "));
    dialog->findChild<NelvoButton*>(QStringLiteral("countDecisionConfirm"))->click();
    ASSERT_EVENTUALLY(!service.requestsTo("POST", "/inventory/count-sessions/cs-2/approve").empty());
    EXPECT_EQ(service.requestsTo("POST", "/inventory/count-sessions/cs-2/approve").front().json().dump(),
              R"({"reason_code":"inventory_count_approval","note":null})");
    // The approval changed the session's status at the service, and the page must drop the
    // decisions that no longer apply without being reopened.
    EXPECT_EVENTUALLY(page->shownActions() ==
                      std::vector<CountSessionAction>{CountSessionAction::viewReport});

    // A reject confirmed with a blank reason sends nothing.
    test::fakeOperations(service)["count_sessions"][1]["status"] = "completed";
    container.invalidate(inventoryCountSessionDetailProvider);
    ASSERT_EVENTUALLY(page->findChild<QWidget*>(QStringLiteral("countAction_reject")) != nullptr);
    page->decideSession("reject");
    ASSERT_EVENTUALLY((dialog = test::shownWidget<QDialog>(QStringLiteral("countDecisionDialog"))) !=
                      nullptr);
    // The reason is left untouched. Unlike an approval, a reject has no standard reason to fall
    // back on, so nothing may be sent.
    dialog->findChild<NelvoButton*>(QStringLiteral("countDecisionConfirm"))->click();
    QTest::qWait(50);
    EXPECT_TRUE(service.requestsTo("POST", "/inventory/count-sessions/cs-2/reject").empty());

    // Both steps are needed: the session was built with the old list and keeps it until its
    // provider is invalidated.
    permissions.clear();
    container.invalidate(signedInSessionProvider);
    // cs-1 is active, yet only the report is offered. The right is gone and the page is opened
    // with false as well, so this checks the two together and does not tell them apart.
    CountSessionPage readOnly(&container, "cs-1", false);
    readOnly.show();
    ASSERT_EVENTUALLY(readOnly.filteredLineIds().size() == 3);
    EXPECT_EQ(readOnly.shownActions(), std::vector<CountSessionAction>{CountSessionAction::viewReport});
    EXPECT_FALSE(readOnly.findChild<QWidget*>(QStringLiteral("countFastScan"))->isVisibleTo(&readOnly));
    ASSERT_NE(readOnly.cardOf("l1"), nullptr);
    EXPECT_FALSE(readOnly.cardOf("l1")->saveButton()->isEnabled()) << "read-only cards";
}

// Every line has its own count and Save: a second line saves while the first is still on its way,
// and a count typed but not saved survives the page reading the session again.
TEST_F(CountingScreensTest, TwoLinesSaveAtOnceAndBothReachTheService) {
    CountSessionPage page(&container, "cs-1", true);
    page.resize(1200, 900);
    page.show();
    ASSERT_EVENTUALLY(page.filteredLineIds().size() == 3);
    EXPECT_EQ(page.filteredLineIds(), (std::vector<std::string>{"l2", "l1", "l3"})) << "by position";
    CountLineCard* cola = page.cardOf("l1");
    CountLineCard* tea = page.cardOf("l2");
    CountLineCard* large = page.cardOf("l3");
    ASSERT_TRUE(cola && tea && large);
    EXPECT_TRUE(cola->sideBySide());
    const QLabel* event = page.findChild<QLabel*>(QStringLiteral("countEventIcon"));
    // The session's one recent event is a matched scan, so its icon is the one for fast scanning.
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->property("icon").toInt(), static_cast<int>(kCountFastScanIcon));

    cola->count()->setText(QStringLiteral("9"));
    // The submits below follow each other without returning to the event loop, so no answer can
    // arrive between them and both saves are still under way when checked.
    cola->submit();
    tea->count()->setText(QStringLiteral("7"));
    tea->submit();
    large->count()->setText(QStringLiteral("-1"));
    large->submit();
    EXPECT_TRUE(cola->saving() && tea->saving()) << "both saves run side by side";
    EXPECT_FALSE(large->saving()) << "a negative count is not sent";
    // Typed but not submitted. This 2 is the unsaved count that must outlast the new read further
    // down.
    large->count()->setText(QStringLiteral("2"));
    ASSERT_EVENTUALLY(service.requestsTo("PATCH", "/inventory/count-sessions/cs-1/lines/l1").size() == 1u &&
                      service.requestsTo("PATCH", "/inventory/count-sessions/cs-1/lines/l2").size() == 1u);
    ASSERT_EVENTUALLY(!cola->saving() && !tea->saving());
    EXPECT_EQ(service.requestsTo("PATCH", "/inventory/count-sessions/cs-1/lines/l2").front().json().dump(),
              R"({"counted_quantity":7.0,"count_source":"manual"})");
    const Json& stored = test::fakeOperations(service)["count_sessions"][0]["lines"];
    // The stored array keeps its own order, so index 0 is Cola and index 1 is Tea. Tea was
    // expected at 7 and counted at 7, which the service marks as matched.
    EXPECT_EQ(stored[0]["counted_quantity"], 9.0);
    EXPECT_EQ(stored[1]["counted_quantity"], 7.0);
    EXPECT_EQ(stored[1]["count_state"], "matched");
    // A card can hold more than one label of this name, so the first one that is not hidden gives
    // the text. Without one the result is empty and equals no state.
    const auto stateOf = [](const CountLineCard* card) {
        for (const QLabel* label : card->findChildren<QLabel*>(QStringLiteral("countLineState"))) {
            if (label->isVisibleTo(card)) {
                return label->text();
            }
        }
        return QString();
    };
    EXPECT_EVENTUALLY(stateOf(tea) == QStringLiteral("Matched")) << "the card shows the service's answer";

    // The service's count for Cola changes; the unsaved 2 typed for the large tea stays.
    test::fakeOperations(service)["count_sessions"][0]["lines"][0]["counted_quantity"] = 4;
    container.invalidate(inventoryCountSessionDetailProvider);
    // Cola going from 9 to 4 proves that the new read has reached the cards; only then does the
    // large tea's text say anything.
    ASSERT_EVENTUALLY(cola->count()->text() == QStringLiteral("4"));
    EXPECT_EQ(large->count()->text(), QStringLiteral("2"));

    EXPECT_TRUE(page.fastScanInOneRow());

    // Below their breaks a card stacks its entry under the details, the fast scan its controls.
    page.resize(600, 900);
    ASSERT_EVENTUALLY(!cola->sideBySide());
    EXPECT_FALSE(page.fastScanInOneRow());
    const QWidget* code = page.scanCode();
    const QWidget* quantity = page.findChild<QWidget*>(QStringLiteral("countScanQuantity"));
    ASSERT_NE(quantity, nullptr);
    EXPECT_EVENTUALLY(quantity->y() > code->y() && quantity->width() == code->width())
        << "stacked, each at full width: " << quantity->y() << " " << code->y() << " " << quantity->width()
        << " " << code->width();
}

// Clicks `target` where it stands in its window: the click lands on whatever is there now.
void clickWhereItStands(QWidget* window, QWidget* target) {
    const QPoint at = target->mapTo(window, target->rect().center());
    QWidget* hit = window->childAt(at);
    ASSERT_NE(hit, nullptr);
    QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window, at));
}

// A counter saves one line and then another a moment later, by clicking: the list stays where it
// was while the saves run and after the session is read again, and each Save saves its own line.
TEST_F(CountingScreensTest, SavingALineKeepsTheListStillAndEachSaveSavesItsOwnLine) {
    Json& stored = test::fakeOperations(service)["count_sessions"][0];
    // Adds 57 lines to the 3 already there, 60 in all, so the list is long enough to scroll.
    for (int i = 4; i <= 60; ++i) {
        const std::string id = "x" + std::to_string(i);
        stored["lines"].push_back(line(id.c_str(), "Soap", "S", 1, i));
    }
    QWidget window;
    window.resize(1200, 800);
    auto* page = new CountSessionPage(&container, "cs-1", true, &window);
    page->resize(window.size());
    window.show();
    // Keys go to the focused widget, and there is none until the window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EVENTUALLY(page->filteredLineIds().size() == 60);
    QScrollBar* bar = page->scrollArea()->verticalScrollBar();
    // A scroll bar with no range would turn the setValue below into no move at all, and the test
    // would prove nothing.
    ASSERT_EVENTUALLY(bar->maximum() > 0);
    // The first lines under the pinned filter.
    CountLineCard* first = page->cardOf("l2");
    CountLineCard* second = page->cardOf("l1");
    ASSERT_TRUE(first && second);
    // Puts the top of the first card 150 pixels below the top of the view, so the pinned filter
    // does not cover what is clicked.
    bar->setValue(first->mapTo(page->scrollArea()->widget(), QPoint(0, 0)).y() - 150);
    QTest::qWait(50);
    const int before = bar->value();

    // Clicks the entry field to focus it, so that the 6 is typed through the keyboard and lands on
    // whichever widget really has the focus.
    clickWhereItStands(&window, first->findChild<QLineEdit*>());
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("6"));
    EXPECT_EQ(first->count()->text(), QStringLiteral("6"));
    // Set without a click, so the focus stays on the first card until its Save is pressed.
    second->count()->setText(QStringLiteral("8"));
    clickWhereItStands(&window, first->saveButton());
    QTest::qWait(150);
    EXPECT_EQ(bar->value(), before) << "the list stays while the line saves";
    // If the first save had moved the list, this point would belong to another card and l1 would
    // get no request.
    clickWhereItStands(&window, second->saveButton());
    ASSERT_EVENTUALLY(service.requestsTo("PATCH", "/inventory/count-sessions/cs-1/lines/l2").size() == 1u &&
                      service.requestsTo("PATCH", "/inventory/count-sessions/cs-1/lines/l1").size() == 1u);
    ASSERT_EVENTUALLY(!first->saving() && !second->saving());
    // 6 for l2 and 8 for l1 show that neither Save carried the other card's count.
    EXPECT_EQ(service.requestsTo("PATCH", "/inventory/count-sessions/cs-1/lines/l2")
                  .front()
                  .json()["counted_quantity"],
              6.0);
    EXPECT_EQ(service.requestsTo("PATCH", "/inventory/count-sessions/cs-1/lines/l1")
                  .front()
                  .json()["counted_quantity"],
              8.0);
    // Read again after the saves; nothing moved.
    QTest::qWait(100);
    EXPECT_EQ(bar->value(), before) << "the list stays after the session is read again";
    EXPECT_TRUE(second->isAncestorOf(QApplication::focusWidget()))
        << "the keyboard stays on the card saved last";
}

// The report opened from the session page, itself a layer over the window, stands over the page
// and takes the keyboard; closing it gives the keyboard back to the page.
TEST_F(CountingScreensTest, TheReportOpensOverTheSessionPageAndTakesTheKeyboard) {
    QWidget window;
    window.resize(1200, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // A QPointer, so it turns null should the route be deleted, and does not dangle.
    QPointer<FullScreenDialogRoute> route = openCountSessionPage(&window, &container, "cs-1", true);
    ASSERT_TRUE(route);
    CountSessionPage* page = nullptr;
    ASSERT_EVENTUALLY((page = window.findChild<CountSessionPage*>()) != nullptr && page->isVisible());
    // Gives the page a known focus, so the last check can tell whether closing the report hands it
    // back to the same field.
    page->scanCode()->setFocus();
    page->openReport();
    CountReportSheet* report = nullptr;
    ASSERT_EVENTUALLY((report = window.findChild<CountReportSheet*>()) != nullptr && report->isVisible());
    // Lets the new layer settle before its place and the focus are read.
    QTest::qWait(30);
    const QPoint middle = report->mapTo(&window, report->rect().center());
    // Being visible does not prove being on top, so the test asks the window what lies at the
    // middle of the report.
    QWidget* hit = window.childAt(middle);
    EXPECT_TRUE(hit && (hit == report || report->isAncestorOf(hit))) << "the report is on top of the page";
    EXPECT_TRUE(report->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == report);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    // Closed may mean deleted or just hidden; either will do.
    ASSERT_EVENTUALLY(window.findChild<CountReportSheet*>() == nullptr ||
                      !window.findChild<CountReportSheet*>()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), page->scanCode());
}

// The line search narrows the list as typed and widening it again shows the same cards.
TEST_F(CountingScreensTest, TheLineSearchNarrowsTheCardsAsTyped) {
    Json& stored = test::fakeOperations(service)["count_sessions"][0];
    // 200 packs and the first three lines make 203. Their positions start at 10, so they come
    // after those three.
    for (int i = 0; i < 200; ++i) {
        const std::string id = "p" + std::to_string(i);
        const std::string name = "pack " + std::to_string(i);
        stored["lines"].push_back(line(id.c_str(), name.c_str(), "P", 1, 10 + i));
    }
    CountSessionPage page(&container, "cs-1", true);
    page.resize(1200, 800);
    page.show();
    ASSERT_EVENTUALLY(page.filteredLineIds().size() == 203);
    CountLineCard* shown = page.cardOf("l2");
    ASSERT_NE(shown, nullptr);
    // Sent one key at a time, so the filter runs on each step. The whole text fits only "pack 0":
    // "pack 10" and "pack 100" have a 1 after the blank.
    for (const QChar typed : QStringLiteral("pack 0")) {
        QTest::keyClick(page.findChild<QLineEdit*>(QStringLiteral("countLineSearch")), typed.toLatin1());
    }
    EXPECT_EQ(page.filteredLineIds(), (std::vector<std::string>{"p0"}));
    ASSERT_NE(page.cardOf("p0"), nullptr);
    EXPECT_TRUE(page.cardOf("p0")->isVisibleTo(&page));
    EXPECT_FALSE(shown->isVisibleTo(&page));
    page.setLineSearch(QString());
    EXPECT_EQ(page.filteredLineIds().size(), 203u);
    // The same pointer and not merely an equal card: filtering hides a card and does not delete
    // it, so whatever it holds is kept.
    EXPECT_EQ(page.cardOf("l2"), shown) << "a card lives while its line does";
    EXPECT_TRUE(shown->isVisibleTo(&page));
}

// The filter header stays at the top once the lines scroll under it, with a shadow.
TEST_F(CountingScreensTest, TheLineFilterStaysPinnedWhileTheLinesScroll) {
    Json& stored = test::fakeOperations(service)["count_sessions"][0];
    // Adds lines up to position 60, enough to scroll and more than the page makes cards for at
    // once.
    for (int i = 4; i <= 60; ++i) {
        const std::string id = "x" + std::to_string(i);
        stored["lines"].push_back(line(id.c_str(), "Soap", "S", 1, i));
    }
    CountSessionPage page(&container, "cs-1", true);
    page.resize(1200, 700);
    page.show();
    ASSERT_EVENTUALLY(page.filteredLineIds().size() == 60);
    QWidget* filter = page.findChild<QWidget*>(QStringLiteral("countLineFilter"));
    ASSERT_NE(filter, nullptr);
    EXPECT_FALSE(page.filterHeaderPinned());
    // With the list at its top, the filter lies below the content that comes before it.
    EXPECT_GT(filter->y(), 0);
    QScrollBar* bar = page.scrollArea()->verticalScrollBar();
    ASSERT_EVENTUALLY(bar->maximum() > 0) << "the lines are laid out";
    bar->setValue(bar->maximum() / 2);
    const auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(filter->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    // Read before the event loop runs again, so the shadow still looks as it did unpinned. The
    // effect is there from the start and only its alpha changes.
    EXPECT_EQ(shadow->color().alpha(), 0) << "no shadow over nothing";
    ASSERT_EVENTUALLY(page.filterHeaderPinned());
    EXPECT_EQ(filter->y(), 0);
    EXPECT_TRUE(filter->isVisible());
    EXPECT_EVENTUALLY(shadow->color().alpha() > 0);
    // Going back to the top must undo both the pinning and the shadow.
    bar->setValue(0);
    ASSERT_EVENTUALLY(!page.filterHeaderPinned());
    EXPECT_EVENTUALLY(shadow->color().alpha() == 0);

    // Cards are made as the list nears its end, not all at once.
    EXPECT_EQ(page.cardOf("x60"), nullptr);
    // Each jump to the end lets the page make more cards, which moves the end further down, so the
    // maximum is read afresh every time. Twenty steps bound the loop should the card not come.
    for (int step = 0; step < 20 && !page.cardOf("x60"); ++step) {
        bar->setValue(bar->maximum());
        QTest::qWait(20);
    }
    EXPECT_NE(page.cardOf("x60"), nullptr);
}

TEST(CountEventIcons, EachEventTakesTheIconOfTheActionThatMadeIt) {
    const std::pair<const char*, NelvoIconName> cases[] = {
        {"session_created", kCountCreateIcon},
        {"session_started", countActionIcon(CountSessionAction::resume)},
        {"session_resumed", countActionIcon(CountSessionAction::resume)},
        {"session_paused", countActionIcon(CountSessionAction::pause)},
        {"session_completed", countActionIcon(CountSessionAction::complete)},
        {"session_approved", countActionIcon(CountSessionAction::approve)},
        {"scan_matched", kCountFastScanIcon},
        {"scan_not_found", NelvoIconName::warning},
        {"scan_ambiguous", NelvoIconName::warning},
        {"count_updated", NelvoIconName::edit},
        {"stock_recounted", kCountNoActivityIcon},
    };
    for (const auto& [type, icon] : cases) {
        EXPECT_EQ(eventIcon(type), icon) << type;
    }
    // The table above would still pass if pause and resume shared one icon; this line keeps them
    // apart.
    EXPECT_NE(countActionIcon(CountSessionAction::pause), countActionIcon(CountSessionAction::resume));
}

TEST_F(CountingScreensTest, TheReportSavesItsCsvWhereChosenAndPrintsItsPdfOnlyOnceConfirmed) {
    Json& stored = test::fakeOperations(service)["count_sessions"][0];
    // A session number that would lead out of the chosen folder if used as it is. The slash
    // becomes an underscore in the suggested names, giving "count-.._x.csv" and "count-.._x.pdf".
    stored["session_number"] = "../x";
    QWidget window;
    window.resize(1200, 900);
    window.show();
    auto* sheet = new CountReportSheet(&container, "cs-1", &window);
    sheet->show();
    ASSERT_EVENTUALLY(sheet->report() != nullptr);

    // Without an answer the dialog counts as cancelled, and no file may be written.
    saveDialog->answer.reset();
    sheet->exportCsv();
    ASSERT_EVENTUALLY(saveDialog->requests.size() == 1u);
    EXPECT_EQ(saveDialog->requests[0].suggestedName, QStringLiteral("count-.._x.csv"));
    EXPECT_EQ(saveDialog->requests[0].extension, QStringLiteral("csv"));
    QTest::qWait(30);
    EXPECT_TRUE(QDir(path()).entryList({QStringLiteral("*.csv")}).isEmpty())
        << "a cancelled save writes nothing";

    // Lies in the test's own folder, the one the cancelled save was checked against.
    const QString target = filePath("report.csv");
    saveDialog->answer = target;
    sheet->exportCsv();
    ASSERT_EVENTUALLY(QFile::exists(target));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Checks the raw bytes: the header row comes first, and the session's name stands in quotes on
    // the row after it.
    EXPECT_TRUE(
        bytes.startsWith("Session,Status,Branch,Expected,Counted,Variance,Accuracy\n\"Harbour audit cs-1\""));
    // The text starts straight away, with no byte-order mark before it.
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));

    // The dialog is still asked and learns the file name, but the document is built only after a
    // confirmation, so `printed` stays empty.
    printDialog->cancel = true;
    sheet->printPdf();
    ASSERT_EVENTUALLY(printDialog->names.size() == 1u);
    EXPECT_EQ(printDialog->names[0], QStringLiteral("count-.._x.pdf"));
    EXPECT_TRUE(printDialog->printed.empty()) << "a cancelled print builds no document";

    printDialog->cancel = false;
    sheet->printPdf();
    ASSERT_EVENTUALLY(printDialog->printed.size() == 1u);
    QBuffer buffer;
    buffer.setData(printDialog->printed[0]);
    // QPdfDocument reads from an open device, so the buffer is opened before load. It is declared
    // before the document and so outlives it.
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
    // Reads the text of the first page. The session's accuracy of 96.5 is printed with two
    // decimals.
    EXPECT_TRUE(document.getAllText(0).text().contains(QStringLiteral("96.50%")));
}

// The workspace, the three sheets and the report PDF, in English and Arabic.
TEST_F(CountingScreensTest, Screenshots) {
    Json& ops = test::fakeOperations(service);
    // Gives the workspace an adjustment to show, which the fixture's data does not have.
    ops["adjustments"] = Json::array(
        {{{"adjustment_number", "ADJ-1"},
          {"adjustment_type", "stock_increase"},
          {"reason_code", "inventory_count_approval"},
          {"store_id", kStore},
          {"lines", Json::array({{{"product_name", "Rice"}, {"quantity", 12}, {"unit_code", "bag"}}})}}});
    const QString dir = test::screenshotsFolder();
    for (const char* language : {"en", "ar"}) {
        // Made before the widgets of this pass, so it is in place when they are built and goes
        // away after them.
        test::ScreenshotLook look(language);
        // The container is shared by both passes, so the second one must read the sessions anew
        // and not reuse those of the first.
        container.invalidate(inventoryCountSessionsProvider);
        const QString suffix = QString::fromLatin1(language);
        QWidget window;
        window.resize(1280, 1400);
        // Arabic runs from right to left, so the whole window is mirrored for it.
        window.setLayoutDirection(QString::fromLatin1(language) == QLatin1String("ar") ? Qt::RightToLeft
                                                                                       : Qt::LeftToRight);
        auto* workspace = new InventoryCountingWorkspace(&container, &window);
        workspace->resize(1280, 1400);
        window.show();
        ASSERT_EVENTUALLY(!workspace->findChildren<QWidget*>(QStringLiteral("countSessionCard")).empty());
        // The first card being there does not mean the layout has settled, so the picture waits a
        // little longer.
        QTest::qWait(150);
        EXPECT_TRUE(window.grab().save(dir + QStringLiteral("/counting-workspace-%1.png").arg(suffix)));

        CountCreateSessionInputs inputs;
        inputs.storeId = kStore;
        inputs.branchId = "b1";
        inputs.branches = {{"b1", "Harbour", std::nullopt}};
        CountCreateSessionSheet* create = showCountCreateSessionSheet(&window, &container, inputs, {});
        create->resize(900, 820);
        QTest::qWait(200);
        EXPECT_TRUE(create->grab().save(dir + QStringLiteral("/counting-create-sheet-%1.png").arg(suffix)));
        // Closed before the next widget is made, so the sheet does not stay open over the
        // workspace.
        create->reject();

        CountSessionPage session(&container, "cs-1", true);
        // The page has no parent to take a direction from, so it is copied from the window; the
        // report below needs the same.
        session.setLayoutDirection(window.layoutDirection());
        session.resize(1200, 1400);
        session.show();
        ASSERT_EVENTUALLY(session.filteredLineIds().size() == 3);
        QTest::qWait(150);
        EXPECT_TRUE(session.grab().save(dir + QStringLiteral("/counting-session-page-%1.png").arg(suffix)));
        // Taken again at a width where the cards and the fast scan stack their parts, and taller
        // to make room for them.
        session.resize(600, 2000);
        QTest::qWait(150);
        EXPECT_TRUE(
            session.grab().save(dir + QStringLiteral("/counting-session-page-600-%1.png").arg(suffix)));

        CountReportSheet report(&container, "cs-2");
        report.setLayoutDirection(window.layoutDirection());
        report.resize(900, 1000);
        report.show();
        ASSERT_EVENTUALLY(report.report() != nullptr);
        QTest::qWait(150);
        EXPECT_TRUE(report.grab().save(dir + QStringLiteral("/counting-report-sheet-%1.png").arg(suffix)));

        QBuffer buffer;
        // Built directly, without the print dialog, so the picture shows the same kind of document
        // that printing hands over.
        buffer.setData(report.buildPdf());
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        ASSERT_EQ(document.status(), QPdfDocument::Status::Ready);
        const QImage page = document.render(0, QSize(794, 1123));
        // The rendered page may leave its background transparent, so it is drawn onto white before
        // it is saved.
        QImage flat(page.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        QPainter painter(&flat);
        painter.drawImage(0, 0, page);
        // The painter has to finish with the image before the image is saved.
        painter.end();
        EXPECT_TRUE(flat.save(dir + QStringLiteral("/counting-report-pdf-%1.png").arg(suffix)));
    }
}

}  // namespace
}  // namespace nelvo
