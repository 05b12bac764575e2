/*
 * Runs the repository's manual sync pass over fake module steps, with a real local database and a
 * fake service behind the other sources. The fake steps all report to one FakeSteps object, from
 * which a test reads the order of the modules and through which it picks the step that throws.
 * Pass ids count up as pass-1, pass-2 and so on, which is how a test finds the row of the pass it
 * has just run. A test stores its session first, runs the pass to its end, then checks the calls,
 * the row and the log.
 */
#include "features/sync/data/sync_repository.h"
#include "features/sync/data/sync_local_data_source.h"

#include "core/logging/nelvo_logger.h"
#include "sync_remote_fixture.h"
#include "test_app_database.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nelvo::test {
namespace {

// Steps that record their calls into one list and fail when told to.
struct FakeSteps {
    std::vector<std::string> calls{};
    std::string failing{};
    // With the defaults a full pass counts 2 sales and 1 command, the 3 uploads the success test
    // expects.
    std::int64_t salesAcknowledged = 2;
    std::int64_t commandsAcknowledged = 1;
    // Runs just before the failing step throws.
    std::function<void()> beforeFailing{};

    // The call is recorded before the failure check, so a step that throws still shows in calls.
    // The name must match in full, argument included: "sales(full)" fails a heavy pass, while
    // "sales" would fail nothing.
    void run(const std::string& name) {
        calls.push_back(name);
        if (failing == name) {
            if (beforeFailing) {
                beforeFailing();
            }
            throw std::runtime_error(name + " failed");
        }
    }
};

struct Sales final : SyncSalesStep {
    explicit Sales(FakeSteps& s) : steps(s) {}
    QCoro::Task<std::int64_t> syncImplementedModules(AppSession, bool delta) override {
        steps.run(delta ? "sales(delta)" : "sales(full)");
        co_return steps.salesAcknowledged;
    }
    FakeSteps& steps;
};
struct Documents final : SyncDocumentsStep {
    explicit Documents(FakeSteps& s) : steps(s) {}
    QCoro::Task<std::int64_t> syncPendingCommands(std::optional<std::string> storeId) override {
        steps.run("documents(" + storeId.value_or("none") + ")");
        co_return steps.commandsAcknowledged;
    }
    FakeSteps& steps;
};
struct Barcodes final : SyncBarcodesStep {
    explicit Barcodes(FakeSteps& s) : steps(s) {}
    QCoro::Task<void> bootstrapConfiguration(std::string) override {
        steps.run("barcodes");
        co_return;
    }
    FakeSteps& steps;
};
// Stands in for both the operations and the marketplace step, told apart only by the name given to
// it.
struct Module final : SyncModuleStep {
    Module(FakeSteps& s, std::string n) : steps(s), name(std::move(n)) {}
    QCoro::Task<void> syncImplementedModules(AppSession) override {
        steps.run(name);
        co_return;
    }
    FakeSteps& steps;
    std::string name;
};

class SyncRepositoryTest : public SyncStoreTest {
protected:
    void SetUp() override {
        SyncStoreTest::SetUp();
        // The id generator raises passes each time it is called, and lastSession() looks for the
        // row with that number. This holds as long as a pass asks for one id; a second request
        // would move the number past the row.
        repository = std::make_shared<SyncRepository>(
            local, remote, auth, client,
            SyncPassSteps{std::make_shared<Sales>(steps), std::make_shared<Documents>(steps),
                          std::make_shared<Barcodes>(steps), std::make_shared<Module>(steps, "operations"),
                          std::make_shared<Module>(steps, "marketplace")},
            SystemClock::shared(), [this] { return "pass-" + std::to_string(++passes); });
        // Drops whatever the set-up logged, so logged() sees only what the test caused.
        log_buffer::clearForTests();
    }

    // The row of the latest pass (passes may start within one second).
    db::SyncSessionEntry lastSession() {
        for (const db::SyncSessionEntry& session : runTask(local->bookkeeping().recentSyncSessions())) {
            if (session.id == "pass-" + std::to_string(passes)) {
                return session;
            }
        }
        // This records a failure without ending the test; the blank entry lets the caller's own
        // checks run on.
        ADD_FAILURE() << "no row for the latest pass";
        return {};
    }

    static bool logged(const std::string& event) {
        for (const NelvoLogEntry& entry : log_buffer::snapshot()) {
            if (entry.event == event) {
                return true;
            }
        }
        return false;
    }

    // The fake steps hold references to this object. It is declared before the repository and so
    // outlives it, and tests assign a new value to it rather than replace the object, which keeps
    // those references good.
    FakeSteps steps;
    std::shared_ptr<SyncRepository> repository;
    int passes = 0;
};

TEST_F(SyncRepositoryTest, AHeavyPassRunsEveryModuleInOrderAndRecordsItsSuccess) {
    signIn(tenantSession());
    const DateTime at = runTask(repository->runManualSync(true, "manual"));
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"sales(full)", "documents(MAIN)", "barcodes",
                                                     "operations", "marketplace"}));
    const db::SyncSessionEntry session = lastSession();
    EXPECT_EQ(session.trigger, "manual");
    EXPECT_EQ(session.mode, "automatic");
    EXPECT_EQ(session.result, "success");
    EXPECT_EQ(session.uploadedCount, 3);
    // Both times are cut to whole seconds, so a stored time without its fraction still matches the
    // returned one.
    EXPECT_EQ(runTask(local->lastSuccessfulSyncAt())->microsecondsSinceEpoch() / 1'000'000,
              at.microsecondsSinceEpoch() / 1'000'000);
}

TEST_F(SyncRepositoryTest, ALightPassSkipsTheHeavyModules) {
    signIn(tenantSession());
    runTask(repository->runManualSync(false, "scheduled"));
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"sales(delta)", "documents(MAIN)", "barcodes"}));
    EXPECT_EQ(lastSession().mode, "automatic_core_only");
}

TEST_F(SyncRepositoryTest, GuardedModulesFailWithoutFailingThePass) {
    for (const char* module : {"barcodes", "operations", "marketplace"}) {
        // A fresh value clears the calls of the round before, and the log is emptied too, or an
        // earlier module's entry would satisfy this round's check.
        steps = FakeSteps{.failing = module};
        log_buffer::clearForTests();
        signIn(tenantSession());
        EXPECT_NO_THROW(runTask(repository->runManualSync(true, "manual"))) << module;
        EXPECT_TRUE(logged("module_sync_failed")) << module;
        // Marketplace runs last, so finding it at the end shows the pass went on after the failing
        // module. When marketplace itself fails it is still there, recorded before the throw.
        EXPECT_EQ(steps.calls.back(), "marketplace") << module;
        EXPECT_EQ(lastSession().result, "success") << module;
    }
}

TEST_F(SyncRepositoryTest, SaleAndDocumentFailuresFailThePassAndAreRecorded) {
    struct Case {
        const char* failing;
        std::int64_t uploaded;
    };
    // The count keeps what was acknowledged before the failure: nothing when sales fail, and the 2
    // sales when the documents step fails after them.
    for (const Case& c : {Case{"sales(full)", 0}, Case{"documents(MAIN)", 2}}) {
        steps = FakeSteps{.failing = c.failing};
        signIn(tenantSession());
        EXPECT_THROW(runTask(repository->runManualSync(true, "manual")), std::runtime_error) << c.failing;
        const db::SyncSessionEntry session = lastSession();
        EXPECT_EQ(session.result, "failed") << c.failing;
        EXPECT_EQ(session.uploadedCount, c.uploaded) << c.failing;
        // The row must not carry the raw exception text, such as "sales(full) failed".
        EXPECT_NE(session.errorMessage.value_or(""), std::string(c.failing) + " failed");
        EXPECT_TRUE(runTask(local->lastFailedSyncAt())) << c.failing;
    }
}

TEST_F(SyncRepositoryTest, AFailureToRecordTheFailureIsLoggedAndThePassKeepsItsOwnError) {
    // The table is dropped in the middle of the pass, just before the step throws, so what the
    // pass does up to then still finds its tables.
    steps = FakeSteps{.failing = "sales(full)",
                      .beforeFailing = [this] { file_->connect().exec("DROP TABLE sync_failure_entries"); }};
    signIn(tenantSession());
    try {
        runTask(repository->runManualSync(true, "manual"));
        ADD_FAILURE() << "the pass should fail";
    } catch (const std::runtime_error& error) {
        // The caller must see the step's error, not the database error raised while recording it.
        EXPECT_EQ(std::string(error.what()), "sales(full) failed");
    }
    std::optional<NelvoLogEntry> entry;
    for (const NelvoLogEntry& e : log_buffer::snapshot()) {
        if (e.event == "sync_failure_not_recorded") {
            entry = e;
        }
    }
    ASSERT_TRUE(entry);
    // The entry holds both errors: the pass's own in its data, and the one naming the dropped
    // table in its error field.
    EXPECT_NE(entry->data.dump().find("sales(full) failed"), std::string::npos) << entry->formatted();
    EXPECT_NE(entry->error.value_or("").find("sync_failure_entries"), std::string::npos)
        << entry->formatted();
}

// Nobody signs in here. The row must exist all the same, without the internal wording of the
// exception, and no step may have run.
TEST_F(SyncRepositoryTest, WithoutASessionThePassFailsAfterItsRowWasWritten) {
    EXPECT_THROW(runTask(repository->runManualSync(true, "manual")), std::logic_error);
    const db::SyncSessionEntry session = lastSession();
    EXPECT_EQ(session.result, "failed");
    EXPECT_EQ(session.errorMessage.value_or("").find("No authenticated"), std::string::npos);
    EXPECT_TRUE(steps.calls.empty());
}

TEST_F(SyncRepositoryTest, WithoutAStoreTheBarcodeStepIsSkipped) {
    AppSession session = tenantSession("");
    // The empty branch id and this reset leave the session with neither branch nor store. The
    // documents step still runs, with no store id.
    session.store.reset();
    signIn(session);
    runTask(repository->runManualSync(true, "manual"));
    EXPECT_EQ(steps.calls,
              (std::vector<std::string>{"sales(full)", "documents(none)", "operations", "marketplace"}));
}

TEST_F(SyncRepositoryTest, TheBannerHashNamesPendingThenFailed) {
    // The two numbers differ, so swapped arguments would show as "1_3".
    EXPECT_EQ(SyncRepository::bannerHash(3, 1), "3_1");
    EXPECT_EQ(SyncRepository::bannerHash(0, 12), "0_12");
}

}  // namespace
}  // namespace nelvo::test
