#include "core/async/background_slices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace nelvo {
namespace {

TEST(BackgroundSlicesTest, HandsEverySliceOnInOrderThenNone) {
    BackgroundSlices<std::vector<int>> slices(
        [](const auto& handOn) {
            for (int i = 0; i < 50; ++i) {
                if (!handOn(std::vector<int>{i, i * 10})) {
                    return;
                }
            }
        },
        2);
    std::vector<int> firsts;
    while (auto slice = slices.next()) {
        ASSERT_EQ(slice->size(), 2u);
        EXPECT_EQ((*slice)[1], (*slice)[0] * 10);
        firsts.push_back(slice->front());
    }
    ASSERT_EQ(firsts.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(firsts[std::size_t(i)], i);
    }
    EXPECT_FALSE(slices.next());
}

// The slices handed on before the failure are still taken; the failure comes where the next
// slice would have, so a write that consumes them rolls back instead of committing a partial set.
TEST(BackgroundSlicesTest, AProducersFailureReachesTheConsumerAfterItsSlices) {
    BackgroundSlices<int> slices([](const auto& handOn) {
        handOn(1);
        handOn(2);
        throw std::runtime_error("row build failed");
    });
    EXPECT_EQ(slices.next(), 1);
    EXPECT_EQ(slices.next(), 2);
    EXPECT_THROW(slices.next(), std::runtime_error);
}

// A consumer that stops early (its write failed) does not wait for the rest to be built, and
// never leaves the producer blocked on a full queue.
TEST(BackgroundSlicesTest, ALeavingConsumerStopsTheProducer) {
    std::atomic<int> produced = 0;
    bool refused = false;
    {
        BackgroundSlices<int> slices(
            [&](const auto& handOn) {
                for (int i = 0; i < 1'000'000; ++i) {
                    if (!handOn(i)) {
                        refused = true;
                        return;
                    }
                    ++produced;
                }
            },
            1);
        EXPECT_EQ(slices.next(), 0);
    }
    EXPECT_TRUE(refused);
    EXPECT_LT(produced.load(), 10);
}

// Lanes that finish at different speeds still give the slices in the sequence's order, for any
// number of lanes, and a failing lane's error comes in its slice's place.
TEST(BackgroundSlicesTest, InterleavedLanesGiveOneSequenceInOrder) {
    for (const std::size_t lanes : {1u, 2u, 3u, 7u}) {
        InterleavedBackgroundSlices<int> slices(
            [](std::size_t lane, std::size_t count, const auto& handOn) {
                for (std::size_t i = lane; i < 40; i += count) {
                    if (lane == 1) {
                        std::this_thread::yield();
                    }
                    if (!handOn(int(i))) {
                        return;
                    }
                }
            },
            lanes);
        std::vector<int> got;
        while (auto slice = slices.next()) {
            got.push_back(*slice);
        }
        ASSERT_EQ(got.size(), 40u) << lanes;
        for (int i = 0; i < 40; ++i) {
            EXPECT_EQ(got[std::size_t(i)], i) << lanes;
        }
        EXPECT_FALSE(slices.next());
    }
    InterleavedBackgroundSlices<int> failing(
        [](std::size_t lane, std::size_t count, const auto& handOn) {
            for (std::size_t i = lane; i < 10; i += count) {
                if (i == 5) {
                    throw std::runtime_error("row build failed");
                }
                handOn(int(i));
            }
        },
        2);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(failing.next(), i);
    }
    EXPECT_THROW(failing.next(), std::runtime_error);
}

}  // namespace
}  // namespace nelvo
