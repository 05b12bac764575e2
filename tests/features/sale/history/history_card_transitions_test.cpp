/*
 * Checks how history cards open and close: size, decoration and arrow each run between 0 and 1
 * over a time of their own. A frame's values follow a clock that the tests move by hand. The ticks
 * that announce frames and end a movement come from the event loop, so checks on those have to
 * wait.
 */
#include "features/sale/presentation/pages/history_card_transitions.h"

#include "eventually.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstdint>

namespace nelvo {
namespace {

using Transitions = HistoryCardTransitions;

struct ClockedTransitions {
    std::int64_t nowMs = 1'000;
    // The callback reads the member above, so adding to nowMs moves this clock without real
    // waiting.
    Transitions transitions{[this] { return nowMs; }};
};

TEST(HistoryCardTransitions, EachPartReachesItsEndOnItsOwnClock) {
    ClockedTransitions t;
    const QString id = QStringLiteral("s1");
    EXPECT_EQ(t.transitions.frame(id).size, 0);
    t.transitions.toggle(id, true);
    EXPECT_EQ(t.transitions.frame(id).size, 0) << "starts where the card stood";

    // A value of -1 leaves that part unchecked at that moment. Decoration ends at 220 ms, the
    // arrow at 250 and size at 300, so their halves fall at 110, 125 and 150.
    struct Case {
        int afterMs;
        double size;
        double decoration;
        double arrow;
    };
    // Eased in and out: half-way in time is about half-way in value.
    const Case cases[] = {
        {110, -1, 0.5, -1}, {125, -1, -1, 0.5},  {150, 0.5, -1, -1},
        {220, -1, 1.0, -1}, {250, -1, 1.0, 1.0}, {300, 1.0, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        t.nowMs = 1'000 + c.afterMs;
        const Transitions::Frame f = t.transitions.frame(id);
        if (c.size >= 0) {
            EXPECT_NEAR(f.size, c.size, 0.03) << c.afterMs;
        }
        if (c.decoration >= 0) {
            EXPECT_NEAR(f.decoration, c.decoration, 0.03) << c.afterMs;
        }
        if (c.arrow >= 0) {
            EXPECT_NEAR(f.arrow, c.arrow, 0.03) << c.afterMs;
        }
    }
    // The clock already stands at the end, but isMoving may change only once a tick has run.
    ASSERT_EVENTUALLY(!t.transitions.isMoving());
    EXPECT_EQ(t.transitions.frame(id).size, 1.0);
}

// Closed again half-way, a card goes back from where it is, in the time the rest of the way takes,
// instead of jumping to fully open first.
TEST(HistoryCardTransitions, AReversalPartWayGoesBackFromWhereTheCardStands) {
    ClockedTransitions t;
    const QString id = QStringLiteral("s1");
    t.transitions.toggle(id, true);
    t.nowMs += 150;
    const double halfway = t.transitions.frame(id).size;
    t.transitions.toggle(id, false);
    EXPECT_NEAR(t.transitions.frame(id).size, halfway, 1e-9);
    // From about 0.5 the way back takes about 150 of the full 300 ms: after 75 ms the card is
    // still closing, after 175 it is shut.
    t.nowMs += 75;
    EXPECT_LT(t.transitions.frame(id).size, halfway);
    EXPECT_GT(t.transitions.frame(id).size, 0);
    t.nowMs += 100;
    EXPECT_NEAR(t.transitions.frame(id).size, 0, 1e-9);
}

TEST(HistoryCardTransitions, OnlyAMovingCardKeepsTheClockRunning) {
    ClockedTransitions t;
    QSignalSpy advanced(&t.transitions, &Transitions::advanced);
    // Settling puts the card fully open at once, with no movement to run.
    t.transitions.settle({QStringLiteral("a")});
    EXPECT_FALSE(t.transitions.isMoving());
    EXPECT_EQ(t.transitions.frame(QStringLiteral("a")).arrow, 1.0);
    t.transitions.toggle(QStringLiteral("b"), true);
    ASSERT_EVENTUALLY(advanced.count() > 0);
    t.nowMs += Transitions::kSizeMs;
    ASSERT_EVENTUALLY(!t.transitions.isMoving());
    const int ticks = advanced.count();
    // Five frame lengths leave room for several ticks if the timer were still running.
    QTest::qWait(5 * Transitions::kFrameMs);
    EXPECT_EQ(advanced.count(), ticks) << "no frame while nothing moves";
    EXPECT_EQ(advanced.last().first().value<QSet<QString>>(), QSet<QString>{QStringLiteral("b")});
}

}  // namespace
}  // namespace nelvo
