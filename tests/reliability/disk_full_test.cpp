#include "reliability_fixture.h"

namespace nelvo::test {
namespace {

class DiskFullTest : public ReliabilityTest {};

// Every write to the database files fails during the first checkout, as on a full disk: the
// cashier is told, the cart stays, and the same cart sold once the disk has room makes one sale.
TEST_F(DiskFullTest, ACheckoutOnAFullDiskReportsTheFailureAndKeepsTheCart) {
    const TillRun run = runTill({.sales = 1, .sync = true, .diskFullAtFirstCheckout = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_NE(run.output.find("checkout_failed: "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("full"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("cart_lines_after_failure: shown 1, stored 1"), std::string::npos)
        << run.output;
    expectEverySaleOnceAndSynced("disk full during checkout", 1);
}

}  // namespace
}  // namespace nelvo::test
