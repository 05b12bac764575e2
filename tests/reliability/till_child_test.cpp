#include "till.h"

#include <gtest/gtest.h>

namespace nelvo::test {
namespace {

// Runs only as a child of the reliability cases, which pass its order in the environment.
TEST(TillChild, DISABLED_Run) {
    EXPECT_EQ(runTill(TillOrder::fromEnvironment()), 0);
}

}  // namespace
}  // namespace nelvo::test
