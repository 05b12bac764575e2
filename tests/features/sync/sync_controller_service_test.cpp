/*
 * Runs the controller with the real outbox and sync repository against a test service that can be
 * stopped and started again. The controller asks the repository for a pass, the repository runs
 * the sales step, and that step leases outbox rows, pushes them and settles each according to the
 * answer. Timers and connectivity readings come from the test, while requests to the service take
 * real time, so results are awaited with the EVENTUALLY macros. The single scenario queues a sale
 * during an outage and expects it to arrive exactly once after recovery.
 */
#include "features/sync/data/outbox_repository.h"
#include "features/sync/data/sale_push_settlement.h"
#include "features/sync/data/sync_local_data_source.h"
#include "features/sync/data/sync_repository.h"
#include "features/sync/presentation/sync_controller.h"

#include "eventually.h"
#include "manual_timers.h"
#include "sync_remote_fixture.h"
#include "test_app_database.h"

namespace nelvo::test {
namespace {

// The sale push as the sale feature does it: lease the due outbox rows, send them, settle the
// answer on every leased row.
struct OutboxSalesStep final : SyncSalesStep {
    OutboxSalesStep(std::shared_ptr<OutboxRepository> o, std::shared_ptr<SyncRemoteDataSource> r)
        : outbox(std::move(o)), remote(std::move(r)) {}

    QCoro::Task<std::int64_t> syncImplementedModules(AppSession session, bool) override {
        auto claiming = outbox->claimBatch(session.tenant->code, session.store->id);
        std::vector<SyncOutboxItem> claimed = co_await std::move(claiming);
        // With nothing leased no request goes out, so a pass without due sales adds nothing to the
        // push count.
        if (claimed.empty()) {
            co_return 0;
        }
        std::vector<Json> sales;
        for (const SyncOutboxItem& item : claimed) {
            sales.push_back(item.payload);
        }
        SalePushSettlement settlement(*outbox);
        std::optional<SyncPushResult> result;
        std::exception_ptr failure;
        try {
            auto pushing = remote->pushSalesBatch(sales);
            result = co_await std::move(pushing);
        } catch (...) {
            // co_await is not allowed inside a catch handler, so the exception is kept here and
            // the rows are settled after the block.
            failure = std::current_exception();
        }
        if (failure) {
            auto settling = settlement.settleRequestFailure(claimed, "NETWORK", "push failed", std::nullopt);
            co_await std::move(settling);
            // Rethrown only once the rows are settled: the pass still fails for its caller, but
            // the leased rows have had their failure recorded first.
            std::rethrow_exception(failure);
        }
        SalePushAnswer answer;
        for (const SyncPushSyncedItem& synced : result->synced) {
            answer.synced.push_back(synced.clientReference);
        }
        auto settling = settlement.settleAnswer(claimed, answer);
        const SalePushSettlementResult settled = co_await std::move(settling);
        // Counts the rows the settlement completed, which can be fewer than the rows leased.
        co_return static_cast<std::int64_t>(settled.completed.size());
    }

    std::shared_ptr<OutboxRepository> outbox;
    std::shared_ptr<SyncRemoteDataSource> remote;
};

class SyncControllerServiceTest : public SyncStoreTest {
protected:
    void SetUp() override {
        SyncStoreTest::SetUp();
        // The outbox has to exist before the repository is built, because the sales step copies
        // this pointer. In the other order it would keep a null one.
        outbox = std::make_shared<OutboxRepository>(db_);
        repository = std::make_shared<SyncRepository>(
            local, remote, auth, client,
            SyncPassSteps{.sales = std::make_shared<OutboxSalesStep>(outbox, remote)});
        signIn(tenantSession());
    }

    std::shared_ptr<SyncController> makeController() {
        // Ports not assigned here, such as the one for the next retry time, keep their default
        // values. A pass in this test therefore comes from the launch timer, a connectivity
        // reading or a live poll.
        SyncControllerPorts ports;
        ports.runPass = [this](bool heavy, std::string trigger) {
            return repository->runManualSync(heavy, std::move(trigger));
        };
        ports.loadStatus = [this] { return repository->loadStatus(); };
        ports.getLiveSnapshot = [this] { return repository->getLiveSnapshot(); };
        ports.recoverStaleLeases = [this] { return outbox->recoverStaleLeases(); };
        ports.settings = []() -> QCoro::Task<AppSettings> { co_return AppSettings{}; };
        ports.currentSession = [] { return std::optional<AppSession>(tenantSession()); };
        ports.publish = [this](const SyncStatusSnapshot& status, const std::string&) {
            statuses.push_back(status);
        };
        ports.watchConnectivity =
            [this](std::function<void(bool)> onReading) -> SyncControllerPorts::Unsubscribe {
            connectivity = std::move(onReading);
            return [] {};
        };
        // Only the timers are under the test's control. No clock is passed, so advancing the
        // timers does not move the time the controller reads.
        auto controller = std::make_shared<SyncController>(
            std::move(ports), SyncControllerEnvironment{.timers = timers.factory(),
                                                        .random = [](std::int64_t low, std::int64_t high) {
                                                            return std::clamp<std::int64_t>(0, low, high);
                                                        }});
        runTask(controller->start());
        return controller;
    }

    std::size_t pushes() const { return service.requestsTo("POST", "/sync/push").size(); }
    bool serviceHasSale(const std::string& reference) {
        return service.state()["sync"]["sales"].contains(reference);
    }

    std::shared_ptr<OutboxRepository> outbox;
    std::shared_ptr<SyncRepository> repository;
    ManualTimers timers;
    std::function<void(bool)> connectivity;
    std::vector<SyncStatusSnapshot> statuses;
};

TEST_F(SyncControllerServiceTest, ASaleMadeWhileTheServiceIsDownReachesItOnceItIsBackWithoutTheUser) {
    auto controller = makeController();
    controller->bootstrap();
    // Shows that bootstrap() registered the handler before the test calls it.
    ASSERT_TRUE(connectivity);
    connectivity(true);
    timers.advance(SyncController::kLaunchDelay);
    // The launch pass has to end in success before the outage begins, otherwise stopping the
    // service could cut into it. The emptiness check comes first because back() needs an element.
    ASSERT_EVENTUALLY(!statuses.empty() && !statuses.back().isSyncing &&
                      statuses.back().lastSuccessfulSyncAt);

    // Read while the service is running, so that it can come back on the same port and the
    // client's address stays valid.
    const quint16 port = service.port();
    service.stop();
    connectivity(false);
    // The sale goes straight into the outbox and saleCommitted() is not called, so only the later
    // reconnect or poll can send it.
    runTask(outbox->enqueue(
        OutboxRepository::NewSale{.clientReference = "POS-OFFLINE-1",
                                  .branchId = "CITY",
                                  .businessId = "ACME",
                                  .payload = Json{{"client_reference", "POS-OFFLINE-1"}, {"total", 12.5}}}));
    // A live poll while the service is down fails quietly and starts nothing.
    timers.advance(SyncController::kLivePollInterval * 6 / 5);
    // Lets the event loop run for a moment, so the poll's failed request can finish and anything
    // it wrongly started would show.
    QTest::qWait(100);
    EXPECT_EQ(runTask(repository->loadStatus()).pendingJobs, 1);

    ASSERT_TRUE(service.start(port));
    // Taken after the restart so that the difference below covers the recovery alone.
    const std::size_t pushesBefore = pushes();
    connectivity(true);
    timers.advance(SyncController::kLivePollInterval * 6 / 5);
    ASSERT_EVENTUALLY(serviceHasSale("POS-OFFLINE-1"));
    // The sale reaches the service before the pass has settled its row and published, so the job
    // counts are read only once syncing has ended.
    ASSERT_EVENTUALLY(!statuses.back().isSyncing);
    // The reconnect and the poll may each ask for a pass, but the sale must travel in one push. A
    // pass that leases nothing sends nothing.
    EXPECT_EQ(pushes() - pushesBefore, 1u);
    EXPECT_EQ(statuses.back().pendingJobs, 0);
    EXPECT_EQ(statuses.back().failedJobs, 0);
    // The ports capture the fixture, so the controller is stopped while the fixture is still
    // whole.
    controller->dispose();
}

}  // namespace
}  // namespace nelvo::test
