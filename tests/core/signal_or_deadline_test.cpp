/*
 * Checks that awaiting signalOrDeadline gives true when the signal comes within 200 ms, and false
 * when the deadline passes first or the sender is destroyed. For each case a coroutine writes the
 * answer into the test's locals while the test starts or destroys the sender and waits.
 */
#include "core/async/signal_or_deadline.h"

#include "eventually.h"

#include <QCoroTask>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

namespace nelvo {
namespace {

using std::chrono::milliseconds;

struct WaitCase {
    const char* name;
    int signalAfterMs;  // -1: never
    bool senderGoes;
    bool signalled;
};

void PrintTo(const WaitCase& c, std::ostream* out) {
    *out << c.name;
}

class SignalOrDeadlineTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(SignalOrDeadlineTest, AnswersWhetherTheSignalCameBeforeTheDeadline) {
    const WaitCase& c = GetParam();
    auto sender = std::make_unique<QTimer>();
    sender->setSingleShot(true);
    std::optional<bool> answer;
    int framesEnded = 0;
    // The closure is destroyed at the end of this statement while the coroutine is still
    // suspended, so it captures nothing; parameters are kept in the coroutine's frame.
    [](QTimer* waitedOn, std::optional<bool>& out, int& ended) -> QCoro::Task<void> {
        out = co_await signalOrDeadline(waitedOn, &QTimer::timeout, milliseconds(200));
        ++ended;
    }(sender.get(), answer, framesEnded);
    // A QCoro task runs at once up to its first suspension, so the signal is already awaited when
    // the timer starts.
    if (c.signalAfterMs >= 0) {
        sender->start(c.signalAfterMs);
    }
    if (c.senderGoes) {
        sender.reset();
    }
    ASSERT_TRUE(test::waitUntil([&] { return answer.has_value(); }, 2000));
    EXPECT_EQ(*answer, c.signalled);
    // Once only: the other way out is no longer connected.
    test::waitUntil([] { return false; }, 300);
    // The 300 ms wait has outlasted the deadline; firing the timer again now tries the signal side
    // too.
    if (sender) {
        sender->start(0);
        test::waitUntil([] { return false; }, 50);
    }
    EXPECT_EQ(framesEnded, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, SignalOrDeadlineTest,
                         ::testing::Values(WaitCase{"SignalFirst", 20, false, true},
                                           WaitCase{"DeadlineFirst", 1000, false, false},
                                           WaitCase{"NoSignal", -1, false, false},
                                           WaitCase{"SenderGone", -1, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nelvo
