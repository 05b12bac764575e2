/*
 * Drives SearchQueryDebouncer through time advanced by hand to pin its 300 ms wait, and once
 * through the Qt timer on a real event loop. A new call replaces the pending action and starts the
 * wait again; cancelling or destroying the debouncer drops the action.
 */
#include "core/search/search_query_debouncer.h"
#include "manual_timers.h"

#include <QTest>

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using std::chrono::milliseconds;

TEST(SearchQueryDebouncer, OnlyTheLastOfABurstRunsOnce300msAfterIt) {
    test::ManualTimers timers;
    SearchQueryDebouncer debouncer(timers.makeTimer());
    std::vector<std::pair<int, milliseconds>> runs;
    // The calls fall at 0, 100 and 200 ms and the loop ends at 300 ms, when a wait that was not
    // restarted would already have run the first action. The third is due at 200 + 300 = 500 ms.
    for (int i = 1; i <= 3; ++i) {
        debouncer.call([&, i] { runs.emplace_back(i, timers.now()); });
        timers.advance(milliseconds(100));
    }
    EXPECT_TRUE(debouncer.isPending());
    timers.advance(milliseconds(199));  // 299 ms after the third call
    EXPECT_TRUE(runs.empty());
    timers.advance(milliseconds(1));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], std::make_pair(3, milliseconds(500)));
    EXPECT_FALSE(debouncer.isPending());
    timers.advance(milliseconds(1000));
    EXPECT_EQ(runs.size(), 1u);
}

TEST(SearchQueryDebouncer, CancelAndDestructionDropThePendingAction) {
    test::ManualTimers timers;
    int runs = 0;
    {
        SearchQueryDebouncer debouncer(timers.makeTimer());
        EXPECT_FALSE(debouncer.isPending());
        debouncer.call([&] { ++runs; });
        debouncer.cancel();
        EXPECT_FALSE(debouncer.isPending());
        timers.advance(milliseconds(400));
        // This action is still waiting when the debouncer goes out of scope; the timers live on,
        // so the advance below would expose a late run.
        debouncer.call([&] { ++runs; });
    }
    timers.advance(milliseconds(400));
    EXPECT_EQ(runs, 0);
}

TEST(SearchQueryDebouncer, AnActionMayStartTheNextOne) {
    test::ManualTimers timers;
    SearchQueryDebouncer debouncer(timers.makeTimer());
    int runs = 0;
    debouncer.call([&] {
        ++runs;
        // Nothing is pending while the action runs. If that state were cleared only after the
        // action returned, the call made inside it would be lost.
        EXPECT_FALSE(debouncer.isPending());
        debouncer.call([&] { ++runs; });
    });
    timers.advance(milliseconds(300));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(debouncer.isPending());
    timers.advance(milliseconds(300));
    EXPECT_EQ(runs, 2);
}

TEST(SearchQueryDebouncer, QtTimerRunsTheLastActionOnTheEventLoop) {
    SearchQueryDebouncer debouncer;
    int last = 0;
    debouncer.call([&] { last = 1; });
    debouncer.call([&] { last = 2; });
    EXPECT_TRUE(debouncer.isPending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return last != 0; }, 5000));
    EXPECT_EQ(last, 2);
    EXPECT_FALSE(debouncer.isPending());
    // The extra wait gives a leftover first action time to show itself by setting last back to 1.
    QTest::qWait(50);
    EXPECT_EQ(last, 2);
}

}  // namespace
}  // namespace nelvo
