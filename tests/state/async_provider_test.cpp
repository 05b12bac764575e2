/*
 * Exercises the asynchronous providers of a ProviderContainer: futures, notifiers and streams,
 * with their loading, data, error, stale and disposed states. Most builds call
 * ScriptedSource::fetch, which stops at a new gate, so the test decides when and in what order
 * answers arrive. Gates are numbered by the order of the fetches. Opening one resumes the waiting
 * coroutine within the call, which lets most checks follow directly, without turning the event
 * loop.
 */
#include "core/state/state.h"
#include "eventually.h"
#include "gate.h"
#include "run_task.h"

#include <gtest/gtest.h>

#include <QObject>

#include <memory>
#include <stdexcept>
#include <vector>

namespace nelvo {
namespace {

using test::Gate;

struct RecordingObserver : ProviderObserver {
    std::vector<QString> asyncErrors;
    void didUpdateProvider(const QString& p, const ProviderUpdate& u) override {
        // Counts settled failures only; an update that carries an error while loading again is
        // left out.
        if (u.isAsync && u.error && !u.isLoading) {
            asyncErrors.push_back(p);
        }
    }
};

// A service whose answers the test releases one by one.
struct ScriptedSource {
    // Held by pointer because a suspended fetch keeps a Gate*, which must stay valid when later
    // fetches make the vector grow.
    std::vector<std::unique_ptr<Gate>> gates;
    std::vector<int> answers;
    bool failNext = false;

    QCoro::Task<int> fetch() {
        gates.push_back(std::make_unique<Gate>());
        Gate* gate = gates.back().get();
        // Fixed before the wait, from the number of answers already delivered. Two fetches started
        // before either finishes therefore both get 1 and return 10. A failed fetch uses up a gate
        // but adds no answer.
        const int answer = static_cast<int>(answers.size()) + 1;
        // Also read at the start, so changing failNext later does not affect a fetch that is
        // already waiting. The flag stays set until a test resets it.
        const bool fail = failNext;
        co_await gate->wait();
        if (fail) {
            throw std::runtime_error("service down");
        }
        answers.push_back(answer);
        co_return answer * 10;
    }
};

class AsyncProviderTest : public ::testing::Test {
protected:
    void SetUp() override { container.addObserver(observer); }
    ScriptedSource source;
    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
    // Declared last so that it is destroyed first, while the source and the observer still exist.
    ProviderContainer container;
};

TEST_F(AsyncProviderTest, FutureProviderGoesFromLoadingToDataAndKeepsDataWhileReloadingAndFailing) {
    const FutureProvider<int> value{"value", [this](Ref&) { return source.fetch(); }};
    std::vector<AsyncValue<int>> seen;
    QObject context;
    container.listen(value, &context, [&](const AsyncValue<int>& v) { seen.push_back(v); });

    EXPECT_TRUE(container.read(value).isLoading());
    EXPECT_FALSE(container.read(value).hasValue());
    source.gates[0]->open();
    ASSERT_TRUE(container.read(value).isData());
    EXPECT_EQ(container.read(value).requireValue(), 10);

    source.failNext = true;
    container.invalidate(value);  // listened: rebuilds at once
    EXPECT_TRUE(container.read(value).isLoading());
    EXPECT_EQ(*container.read(value).valueOrNull(), 10);
    source.gates[1]->open();
    const AsyncValue<int> failed = container.read(value);
    EXPECT_TRUE(failed.hasError());
    EXPECT_FALSE(failed.isLoading());
    EXPECT_EQ(*failed.valueOrNull(), 10) << "the error keeps the previous data";
    // requireValue throws the stored error even though valueOrNull still gives the old 10.
    EXPECT_THROW(failed.requireValue(), std::runtime_error);
    EXPECT_EQ(observer->asyncErrors, (std::vector<QString>{"value"}));
    // The listener hears changes only: the data, the reload and the failure. The initial loading
    // state is not among them.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0].isData());
    EXPECT_TRUE(seen[1].isLoading());
    EXPECT_TRUE(seen[2].hasError());
}

TEST_F(AsyncProviderTest, AStaleBuildNeverOverwritesANewerOne) {
    const FutureProvider<int> value{"value", [this](Ref&) { return source.fetch(); }};
    container.read(value);
    // Nothing listens here, so it is the next read that starts the second build, unlike in the
    // test above.
    container.invalidate(value);
    container.read(value);  // second build
    source.gates[1]->open();
    EXPECT_EQ(container.read(value).requireValue(), 10);
    source.gates[0]->open();  // the first, slower answer arrives last
    EXPECT_EQ(container.read(value).requireValue(), 10);
    // Both fetches began with no answers delivered, hence 1 twice. The second entry shows that the
    // dropped build's fetch still ran to its end.
    EXPECT_EQ(source.answers, (std::vector<int>{1, 1}));
}

TEST_F(AsyncProviderTest, FutureWaitsForTheValueAndRethrowsItsError) {
    const FutureProvider<int> value{"value", [this](Ref&) { return source.fetch(); }};
    bool done = false;
    int result = 0;
    // The closure needs a name that outlives the coroutine, because the body reaches its captures
    // through the closure after resuming.
    auto waiter = [&]() -> QCoro::Task<void> {
        auto waiting = container.future(value);
        result = co_await std::move(waiting);
        done = true;
    };
    auto task = waiter();
    EXPECT_FALSE(done);
    source.gates[0]->open();
    EXPECT_TRUE(done);
    EXPECT_EQ(result, 10);

    source.failNext = true;
    container.invalidate(value);
    // Asking for the future after the invalidation starts the second build, which creates gates[1]
    // before the next line opens it.
    auto failing = container.future(value);
    source.gates[1]->open();
    EXPECT_THROW(test::runTask(std::move(failing)), std::runtime_error);
}

// Nothing listens to the value; only a wait for it is pending when an input changes under the
// running build. The stale build is dropped, so the wait must follow the new one.
TEST_F(AsyncProviderTest, FutureFollowsARebuildCausedByAnInputChangingWhileItWaits) {
    class Input final : public Notifier<int> {
    public:
        int build() override { return 1; }
        void set(int v) { setState(v); }
    };
    const NotifierProvider<Input> input{"input"};
    const FutureProvider<int> value{"value", [this, &input](Ref& ref) -> QCoro::Task<int> {
                                        // Watched before the suspension, so a change of the input
                                        // while the fetch waits makes this build stale.
                                        const int factor = ref.watch(input);
                                        const int fetched = co_await source.fetch();
                                        co_return fetched* factor;
                                    }};
    bool done = false;
    int result = 0;
    auto waiter = [&]() -> QCoro::Task<void> {
        auto waiting = container.future(value);
        result = co_await std::move(waiting);
        done = true;
    };
    auto task = waiter();
    ASSERT_EQ(source.gates.size(), 1u);
    container.notifier(input)->set(3);
    // The rebuild may not start inside set(), so its fetch is waited for before its gate is used.
    ASSERT_EVENTUALLY(source.gates.size() == 2u);
    source.gates[0]->open();  // the stale build settles and is dropped
    EXPECT_FALSE(done);
    source.gates[1]->open();
    EXPECT_EVENTUALLY(done);
    // The new build gives 10 * 3. The dropped one had read the factor 1 and would have given 10.
    EXPECT_EQ(result, 30);
}

TEST_F(AsyncProviderTest, FutureFailsWhenTheContainerIsDisposedFirst) {
    auto local = std::make_unique<ProviderContainer>();
    const FutureProvider<int> value{"value", [this](Ref&) { return source.fetch(); }};
    auto waiting = local->future(value);
    // The gate is never opened, so only the disposal can end the wait.
    local.reset();
    EXPECT_THROW(test::runTask(std::move(waiting)), ProviderDisposedError);
}

class Cart final : public AsyncNotifier<std::vector<int>> {
public:
    // The pointer is not owned; the source has to outlive the notifier.
    explicit Cart(ScriptedSource* source) : source_(source) {}
    QCoro::Task<std::vector<int>> build() override {
        const int first = co_await source_->fetch();
        co_return std::vector<int>{first};
    }
    QCoro::Task<void> add(int item) {
        // The list is copied before the state turns to loading and before the wait, so the new
        // item is added to what was there when add() was called.
        std::vector<int> items = state().valueOrNull() ? *state().valueOrNull() : std::vector<int>{};
        // withPrevious keeps the old list readable while the operation runs.
        setState(AsyncValue<std::vector<int>>::loading().withPrevious(state()));
        // The fetched number is ignored; the call only gives the test a gate to hold the operation
        // at.
        co_await source_->fetch();
        items.push_back(item);
        setState(AsyncValue<std::vector<int>>::data(items));
    }

private:
    ScriptedSource* source_;
};

TEST_F(AsyncProviderTest, AsyncNotifierBuildsAndAnOperationWinsOverAPendingBuild) {
    const AsyncNotifierProvider<Cart> cartProvider{"cartProvider",
                                                   [this] { return std::make_shared<Cart>(&source); }};
    EXPECT_TRUE(container.read(cartProvider).isLoading());
    source.gates[0]->open();
    EXPECT_EQ(container.read(cartProvider).requireValue(), (std::vector<int>{10}));

    auto adding = container.notifier(cartProvider)->add(5);
    EXPECT_TRUE(container.read(cartProvider).isLoading());
    EXPECT_EQ(*container.read(cartProvider).valueOrNull(), (std::vector<int>{10}));
    source.gates[1]->open();
    EXPECT_EQ(container.read(cartProvider).requireValue(), (std::vector<int>{10, 5}));

    container.invalidate(cartProvider);
    container.read(cartProvider);                           // a rebuild waits at gate 2
    auto again = container.notifier(cartProvider)->add(6);  // waits at gate 3
    // The operation started from {10, 5}, the value kept during the rebuild. The rebuild's fetch
    // began after two answers, so it returns 30, and {30} would show up below if the late build
    // won.
    source.gates[3]->open();
    source.gates[2]->open();  // the build finishes after the operation: dropped
    EXPECT_EQ(container.read(cartProvider).requireValue(), (std::vector<int>{10, 5, 6}));
}

TEST_F(AsyncProviderTest, AsyncBuildMayWatchAfterItsFirstSuspension) {
    class Counter final : public Notifier<int> {
    public:
        int build() override { return 1; }
        void set(int v) { setState(v); }
    };
    const NotifierProvider<Counter> counter{"counter"};
    Gate gate;
    const FutureProvider<int> late{"late", [&](Ref& ref) -> QCoro::Task<int> {
                                       co_await gate.wait();
                                       co_return ref.watch(counter) * 3;
                                   }};
    // Starts the build, which stops at the gate before it has watched anything.
    container.read(late);
    gate.open();
    EXPECT_EQ(container.read(late).requireValue(), 3);
    container.notifier(counter)->set(2);
    // The dependency made after the suspension counts as any other: the counter's new value 2
    // gives 2 * 3. The gate is already open, so the rebuild does not wait.
    EXPECT_EQ(container.read(late).requireValue(), 6);
}

TEST_F(AsyncProviderTest, StreamProviderDeliversUntilDisposed) {
    // Keeps a sink for each connection, old ones included, and counts the connections not yet
    // disposed of.
    struct Source : QObject {
        std::vector<StreamSink<int>> sinks;
        int connected = 0;
    };
    Source source;
    const StreamProvider<int> stream{"stream", [&](Ref& ref, StreamSink<int> sink) {
                                         source.sinks.push_back(sink);
                                         ++source.connected;
                                         ref.onDispose([&] { --source.connected; });
                                     }};
    EXPECT_TRUE(container.read(stream).isLoading());
    source.sinks[0].add(1);
    source.sinks[0].add(2);
    EXPECT_EQ(container.read(stream).requireValue(), 2);
    source.sinks[0].addError(std::make_exception_ptr(std::runtime_error("lost")));
    EXPECT_TRUE(container.read(stream).hasError());
    EXPECT_EQ(*container.read(stream).valueOrNull(), 2);
    container.invalidate(stream);
    // The dispose callback has run by the time invalidate returns; the new connection, and with it
    // sinks[1], comes with the read below.
    EXPECT_EQ(source.connected, 0);
    container.read(stream);
    source.sinks[0].add(9);  // the old subscription is gone
    // The last good value, 2, outlives both the error and the reconnection.
    EXPECT_EQ(*container.read(stream).valueOrNull(), 2);
    source.sinks[1].add(3);
    EXPECT_EQ(container.read(stream).requireValue(), 3);
    container.dispose();
    // The second connection was still open, so this zero comes from the container's disposal.
    EXPECT_EQ(source.connected, 0);
}

}  // namespace
}  // namespace nelvo
