/*
 * Checks the delays the retry policy gives against a table of the lowest and highest value for
 * each attempt. Tests for exact values build a policy whose draw is pinned to one end of the
 * range, while the standard policy draws for itself and must stay inside the same bands.
 */
#include "features/sync/domain/sync_retry_policy.h"

#include <gtest/gtest.h>

#include <vector>

namespace nelvo {
namespace {

using Ms = SyncRetryPolicy::Milliseconds;

struct Band {
    std::int64_t attempt;
    std::int64_t low;
    std::int64_t high;
};

// Each band lies 20% either side of a middle that starts at 5,000 and triples: 15,000, 45,000,
// 135,000. Attempt 5 would reach 405,000 but is held at 300,000, hence 240,000 to 360,000 from
// there on. Attempts below 1 count as the first.
const std::vector<Band> kBands = {
    {-2, 4'000, 6'000},
    {0, 4'000, 6'000},
    {1, 4'000, 6'000},
    {2, 12'000, 18'000},
    {3, 36'000, 54'000},
    {4, 108'000, 162'000},
    {5, 240'000, 360'000},
    {6, 240'000, 360'000},
    {7, 240'000, 360'000},
    {8, 240'000, 360'000},
    {1'000'000, 240'000, 360'000},
};

SyncRetryPolicy alwaysDrawing(bool highest) {
    return SyncRetryPolicy({},
                           [highest](std::int64_t low, std::int64_t high) { return highest ? high : low; });
}

TEST(SyncRetryPolicyTest, TheExtremesOfTheSpreadAreTheEdgesOfEachBand) {
    for (const Band& band : kBands) {
        EXPECT_EQ(alwaysDrawing(false).delayForAttempt(band.attempt), Ms(band.low)) << band.attempt;
        EXPECT_EQ(alwaysDrawing(true).delayForAttempt(band.attempt), Ms(band.high)) << band.attempt;
    }
}

TEST(SyncRetryPolicyTest, RandomDelaysStayInsideTheirBands) {
    const SyncRetryPolicy& policy = SyncRetryPolicy::standard();
    for (const Band& band : kBands) {
        for (int draw = 0; draw < 200; ++draw) {
            const auto delay = policy.delayForAttempt(band.attempt).count();
            ASSERT_GE(delay, band.low) << band.attempt;
            ASSERT_LE(delay, band.high) << band.attempt;
        }
    }
}

TEST(SyncRetryPolicyTest, ARetryAfterWinsOnlyWhenItIsLonger) {
    const SyncRetryPolicy policy = alwaysDrawing(true);  // attempt 2 computes 18 s
    EXPECT_EQ(policy.delayAfterRequestFailure(2, Ms(60'000)), Ms(60'000));
    EXPECT_EQ(policy.delayAfterRequestFailure(2, Ms(10'000)), Ms(18'000));
    EXPECT_EQ(policy.delayAfterRequestFailure(2, std::nullopt), Ms(18'000));
}

}  // namespace
}  // namespace nelvo
