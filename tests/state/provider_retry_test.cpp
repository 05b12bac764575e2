/*
 * Checks how failed builds are retried: how long the waits are, when retrying stops, which errors
 * are not retried, and who retries when one provider watches another. ManualRetryClock takes the
 * place of the container's scheduler and stores each retry with its delay, so no real time passes.
 * A retry that fails again queues the next one while advance is running, so tests call advance in
 * a loop until it returns false.
 */
#include "core/state/provider_retry.h"
#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_decode_error.h"
#include "core/state/state.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QObject>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <vector>

namespace nelvo {
namespace {

using std::chrono::milliseconds;

NelvoApiException unavailable() {
    NelvoApiException::Details details;
    details.message = QStringLiteral("The service is unavailable.");
    details.statusCode = 503;
    return NelvoApiException(std::move(details));
}

// The container's clock: the retries wait here until the test lets time pass.
struct ManualRetryClock {
    // Keeps the delays of all retries ever scheduled, while due holds only those not yet run.
    std::vector<milliseconds> waits;
    std::vector<std::function<void()>> due;

    void install(ProviderContainer& container) {
        // The callback keeps a pointer to this clock, so the clock must outlive the container.
        setProviderRetryScheduler(container, [this](milliseconds delay, std::function<void()> retry) {
            waits.push_back(delay);
            due.push_back(std::move(retry));
        });
    }
    // Runs every retry that is waiting; the ones they schedule wait for the next call.
    bool advance() {
        std::vector<std::function<void()>> now;
        // A retry may push a new entry into due while it runs. Emptying due first keeps the loop's
        // iterators valid and leaves the new entry for the next call.
        now.swap(due);
        for (auto& retry : now) {
            retry();
        }
        return !now.empty();
    }
};

class ProviderRetryTest : public ::testing::Test {
protected:
    void SetUp() override { clock.install(container); }

    // Declared before the container so that it is destroyed after it, as the installed callback
    // requires.
    ManualRetryClock clock;
    ProviderContainer container;
    int builds = 0;
};

TEST_F(ProviderRetryTest, AFailingBuildIsRetriedWithDoublingWaitsTenTimesThenStaysFailed) {
    const FutureProvider<int> refused{"refused", [this](Ref&) -> QCoro::Task<int> {
                                          ++builds;
                                          throw std::runtime_error("service down");
                                          // Never reached, but it makes the lambda a coroutine, so
                                          // the exception ends up in the task and is not thrown by
                                          // the call itself.
                                          co_return 0;
                                      }};
    QObject context;
    auto subscription = container.listen(refused, &context, [](const AsyncValue<int>&) {});
    while (clock.advance()) {
    }
    // The first build plus ten retries.
    EXPECT_EQ(builds, 11);
    // Five doublings take 200 to 6400 at the sixth wait; the remaining four stay at that ceiling.
    const std::vector<milliseconds> expected{
        milliseconds(200),  milliseconds(400),  milliseconds(800),  milliseconds(1600), milliseconds(3200),
        milliseconds(6400), milliseconds(6400), milliseconds(6400), milliseconds(6400), milliseconds(6400)};
    EXPECT_EQ(clock.waits, expected);
    EXPECT_TRUE(container.read(refused).hasError());

    // An invalidation starts afresh.
    container.invalidate(refused);
    // With its ten retries used up the provider queued nothing more; one waiting entry shows that
    // it was built again, failed and may retry.
    EXPECT_EQ(clock.due.size(), 1u);
}

TEST_F(ProviderRetryTest, MalformedAnswersAndProgrammingErrorsAreShownAtOnce) {
    const FutureProvider<int> malformed{"malformed", [this](Ref&) -> QCoro::Task<int> {
                                            ++builds;
                                            throw JsonDecodeError("total_lines", "must be a number");
                                            co_return 0;
                                        }};
    const Provider<int> broken{"broken", [this](Ref&) -> int {
                                   ++builds;
                                   throw std::invalid_argument("no such column");
                               }};
    // A FutureProvider hands its failure over as an AsyncValue, whereas the plain provider below
    // throws from read.
    EXPECT_TRUE(container.read(malformed).hasError());
    EXPECT_THROW(container.read(broken), std::invalid_argument);
    EXPECT_FALSE(clock.advance());
    EXPECT_EQ(builds, 2);
    EXPECT_TRUE(clock.waits.empty());
}

TEST_F(ProviderRetryTest, ARetryThatSucceedsShowsTheValueAndADependentWaitsForItsDependency) {
    int failuresLeft = 2;
    const FutureProvider<int> flaky{"flaky", [&](Ref&) -> QCoro::Task<int> {
                                        ++builds;
                                        // Compares before decrementing: 2 and 1 throw, 0 goes on
                                        // to return 42, which makes three builds.
                                        if (failuresLeft-- > 0) {
                                            throw unavailable();
                                        }
                                        co_return 42;
                                    }};
    int dependentBuilds = 0;
    const Provider<int> doubled{"doubled", [&](Ref& ref) {
                                    ++dependentBuilds;
                                    const AsyncValue<int> value = ref.watch(flaky);
                                    if (value.hasError()) {
                                        // Passes on the same exception that flaky is retried for,
                                        // so a third wait would appear if doubled scheduled
                                        // retries of its own.
                                        std::rethrow_exception(value.error());
                                    }
                                    // Gives 0 while flaky has neither an error nor a value, and 42
                                    // * 2 = 84 in the end.
                                    return value.hasValue() ? *value.value() * 2 : 0;
                                }};
    QObject context;
    auto subscription = container.listen(doubled, &context, [](const int&) {});
    while (clock.advance()) {
    }
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(clock.waits.size(), 2u) << "only the failing provider retries, not what watches it";
    EXPECT_EQ(container.read(doubled), 84);
}

}  // namespace
}  // namespace nelvo
