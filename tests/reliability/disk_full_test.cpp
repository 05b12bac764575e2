#include "reliability_fixture.h"

namespace nelvo::test {
namespace {

class DiskFullTest : public ReliabilityTest {};

// Every write to the database files fails during the first checkout, as on a full disk: the
// cashier is told, the cart stays, and the same cart sold once the disk has room makes one sale.
TEST_F(DiskFullTest, ACheckoutOnAFullDiskReportsTheFailureAndKeepsTheCart) {
    const TillRun run = runTill({.sales = 1, .sync = true, .diskFullAtFirstCheckout = true});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(run.output.find("checkout_succeeded_on_full_disk"), std::string::npos) << run.output;
    const std::size_t failed = run.output.find("checkout_failed: ");
    ASSERT_NE(failed, std::string::npos) << run.output;
    // The failure's own line names the full disk.
    const std::string failure = run.output.substr(failed, run.output.find('\n', failed) - failed);
    EXPECT_NE(failure.find("full"), std::string::npos) << failure;
    EXPECT_NE(run.output.find("cart_lines_after_failure: shown 1, stored 1"), std::string::npos)
        << run.output;
    expectEverySaleOnceAndSynced("disk full during checkout", 1);
}

}  // namespace
}  // namespace nelvo::test
