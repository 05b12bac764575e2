// The cached fiscal answers of a store: tries again after failures of the service, not after
// answers of the wrong shape, and fetches again after the writes that change them.
#include "features/fiscalization/data/fiscal_providers.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "features/fiscalization/data/fiscalization_repository.h"

#include "fake_service.h"
#include "fake_signed_in_store.h"
#include "run_task.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace nelvo::test {
namespace {

using std::chrono::milliseconds;

// Puts a repository signed in to the fake service into a provider container and replaces the retry
// delay by one that only notes the wait, so ten repetitions take no real time.
class FiscalProvidersTest : public TempDirTest {
protected:
    void SetUp() override {
        TempDirTest::SetUp();
        // The service has to run before the sign-in below, which goes through it. The assertion
        // stops the set-up if it does not start.
        ASSERT_TRUE(service.start());
        store = signInToFakeStore(service, filePath("secure.json"), "MAIN");
        container.overrideWithValue(fiscalizationRepositoryProvider,
                                    std::make_shared<FiscalizationRepository>(store.client, store.auth));
        container.overrideWithValue(fiscalRetryDelayProvider, [this](milliseconds wait) -> QCoro::Task<void> {
            waits.push_back(wait.count());
            co_return;
        });
    }

    // A refusal by the service itself, which the providers answer with another try.
    FakeResponse refused() { return FakeResponse::json(422, Json{{"message", "Try later."}}); }

    // Members are destroyed in reverse order, so the container with its repository goes before the
    // service it talks to.
    FakeService service;
    FakeSignedInStore store;
    ProviderContainer container;
    // The waits asked for, in milliseconds and in order. Their number is the number of
    // repetitions.
    std::vector<long long> waits;
};

TEST_F(FiscalProvidersTest, AFailedFetchIsTriedAgainWithGrowingWaits) {
    // The real answer lies ready in the service's state. The two scripted refusals are used up
    // first, so the third request reaches it.
    service.state()["fiscalization"]["summaries"]["MAIN"] = Json{{"sales", 4}};
    service.script("GET", "/fiscalization/terminals/MAIN/summary", refused());
    service.script("GET", "/fiscalization/terminals/MAIN/summary", refused());
    const FiscalDashboardSummary summary = runTask(container.future(fiscalDashboardSummaryProvider("MAIN")));
    EXPECT_EQ(summary.sales, 4);
    EXPECT_EQ(waits, (std::vector<long long>{200, 400}));
}

TEST_F(FiscalProvidersTest, AfterTenRepetitionsTheFailureIsReported) {
    // Without a session every attempt fails, so the provider runs through all its repetitions.
    runTask(store.auth->clearSession());
    EXPECT_THROW(runTask(container.future(fiscalAdjustmentReasonsProvider("MAIN"))), NelvoApiException);
    // Each wait doubles the one before until the sixth, 200 * 32 = 6400, and stays there. Ten
    // waits mean eleven attempts with the first.
    EXPECT_EQ(waits, (std::vector<long long>{200, 400, 800, 1600, 3200, 6400, 6400, 6400, 6400, 6400}));
}

TEST_F(FiscalProvidersTest, AnAnswerOfTheWrongShapeIsNotTriedAgain) {
    // A list where one terminal object is expected. Another request would bring the same answer,
    // so exactly one is sent and no wait is asked for.
    service.script("GET", "/fiscalization/terminals/MAIN", FakeResponse::ok(Json{{"data", Json::array()}}));
    EXPECT_THROW(runTask(container.future(fiscalTerminalProvider("MAIN"))), JsonDecodeError);
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(service.requestsTo("GET", "/fiscalization/terminals/MAIN").size(), 1u);
}

TEST_F(FiscalProvidersTest, WritesRefreshTheMembersOfTheirStore) {
    // Both providers are read before the write so that they hold an empty answer that can go
    // stale.
    EXPECT_FALSE(runTask(container.future(fiscalTerminalProvider("MAIN"))).has_value());
    EXPECT_TRUE(runTask(container.future(fiscalAllTerminalsProvider("MAIN"))).empty());
    service.state()["fiscalization"]["activation_codes"]["ACT-1"] = Json::object();
    auto repository = container.read(fiscalizationRepositoryProvider);
    // Goes straight to the repository, which tells the providers nothing. The caller has to
    // invalidate them after the write.
    runTask(repository->activateTerminal("ACT-1", false, "sandbox", "Till 1", "MAIN"));
    // Cached until the write says otherwise.
    EXPECT_FALSE(runTask(container.future(fiscalTerminalProvider("MAIN"))).has_value());

    // One call drops both the single terminal and the list of all terminals of the store.
    invalidateAfterTerminalActivation(container, "MAIN");
    const auto terminal = runTask(container.future(fiscalTerminalProvider("MAIN")));
    ASSERT_TRUE(terminal.has_value());
    EXPECT_EQ(terminal->displayLabel(), "Till 1");
    EXPECT_EQ(runTask(container.future(fiscalAllTerminalsProvider("MAIN"))).size(), 1u);

    service.state()["fiscalization"]["reconciliation"]["MAIN"] = Json::array({Json{{"id", "R-1"}}});
    service.state()["fiscalization"]["summaries"]["MAIN"] = Json{{"needs_reconciliation", 1}};
    EXPECT_EQ(runTask(container.future(fiscalReconciliationProvider("MAIN"))).size(), 1u);
    EXPECT_EQ(runTask(container.future(fiscalDashboardSummaryProvider("MAIN"))).needsReconciliation, 1);
    runTask(repository->reconcile("", "R-1", true));
    // The count in the summary is set by hand, while the reconciled record leaves the service's
    // list through the request itself. Both providers must fetch again to show it.
    service.state()["fiscalization"]["summaries"]["MAIN"] = Json{{"needs_reconciliation", 0}};
    invalidateAfterReconciliation(container, "MAIN");
    EXPECT_TRUE(runTask(container.future(fiscalReconciliationProvider("MAIN"))).empty());
    EXPECT_EQ(runTask(container.future(fiscalDashboardSummaryProvider("MAIN"))).needsReconciliation, 0);
}

}  // namespace
}  // namespace nelvo::test
