/*
 * Drives the breaker through closed, open and half-open with a clock that moves only when a test
 * advances it, so both sides of each limit can be checked to the second. The fixture feeds
 * failures in through one helper and the tests then read the state back. Between opening and
 * half-opening the tests do nothing but advance the clock.
 */
#include "features/sync/domain/sync_circuit_breaker.h"

#include "fixed_clock.h"

#include <gtest/gtest.h>

namespace nelvo {
namespace {

using std::chrono::seconds;

class SyncCircuitBreakerTest : public ::testing::Test {
protected:
    void fail(int times) {
        for (int i = 0; i < times; ++i) {
            breaker_.recordFailure();
        }
    }

    // Declared before the breaker because members are initialised in declaration order and the
    // breaker is built from this clock.
    test::FixedClock clock_;
    SyncCircuitBreaker breaker_{clock_};
};

TEST_F(SyncCircuitBreakerTest, OpensOnTheFifthConsecutiveFailureAndHalfOpensAfterTheCoolDown) {
    fail(4);
    EXPECT_EQ(breaker_.state(), SyncCircuitState::closed);
    EXPECT_TRUE(breaker_.allowsAutoAttempt());
    fail(1);
    EXPECT_EQ(breaker_.state(), SyncCircuitState::open);
    EXPECT_FALSE(breaker_.allowsAutoAttempt());

    // 119 s is still inside the cool-down and 119 + 1 = 120 s is already past it, so the limit
    // itself counts as over.
    clock_.advance(seconds(119));
    EXPECT_EQ(breaker_.state(), SyncCircuitState::open);
    clock_.advance(seconds(1));
    EXPECT_EQ(breaker_.state(), SyncCircuitState::halfOpen);
    EXPECT_TRUE(breaker_.allowsAutoAttempt());
    EXPECT_EQ(syncCircuitStateName(breaker_.state()), "halfOpen");
}

TEST_F(SyncCircuitBreakerTest, AFailureWhileHalfOpenReopensForAnotherCoolDown) {
    fail(5);
    clock_.advance(seconds(120));
    ASSERT_EQ(breaker_.state(), SyncCircuitState::halfOpen);
    fail(1);
    EXPECT_EQ(breaker_.state(), SyncCircuitState::open);
    // Reopening does not restart the count: 5 + 1 = 6. The new cool-down runs from this sixth
    // failure.
    EXPECT_EQ(breaker_.consecutiveFailures(), 6);
    clock_.advance(seconds(119));
    EXPECT_EQ(breaker_.state(), SyncCircuitState::open);
    clock_.advance(seconds(1));
    EXPECT_EQ(breaker_.state(), SyncCircuitState::halfOpen);
}

TEST_F(SyncCircuitBreakerTest, ASuccessClosesAndStartsTheCountAgain) {
    fail(5);
    clock_.advance(seconds(120));
    breaker_.recordSuccess();
    EXPECT_EQ(breaker_.state(), SyncCircuitState::closed);
    EXPECT_EQ(breaker_.consecutiveFailures(), 0);
    // Without the reset these four would bring the count to 5 + 4 = 9 and the breaker would be
    // open.
    fail(4);
    EXPECT_EQ(breaker_.state(), SyncCircuitState::closed);
}

}  // namespace
}  // namespace nelvo
