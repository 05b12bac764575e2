#include "core/reliability/fault_point.h"

#include "reliability_fixture.h"

#include <cctype>

namespace nelvo::test {
namespace {

struct CrashPoint {
    const char* name = "";
    // Where the till kills itself; empty when the service side kills it instead.
    std::string_view stopAt{};
    // The till is killed when the service has stored the push and before the answer leaves.
    bool killWhenPushStored = false;
    // Sale rows that exist once the till is dead.
    std::int64_t salesCommitted = 1;
    // Pushes the service had handled when the till died.
    std::size_t pushesBeforeCrash = 0;
};

void PrintTo(const CrashPoint& point, std::ostream* out) {
    *out << point.name;
}

class CrashPointTest : public ReliabilityTest, public ::testing::WithParamInterface<CrashPoint> {};

// One sale, a SIGKILL at the point, a start on the same device that syncs: the sale exists on the
// service once (or, killed before its commit, nowhere, with its cart kept for the cashier).
TEST_P(CrashPointTest, AKilledTillLosesAndRepeatsNoSaleAfterARestart) {
    const CrashPoint& point = GetParam();
    if (point.killWhenPushStored) {
        killTillWhenPushHandled();
    }
    const TillRun crashed = runTill({.sales = 1, .sync = true, .stopAt = std::string(point.stopAt)});
    ASSERT_TRUE(crashed.killed) << crashed.output;
    EXPECT_EQ(service.requestsTo("POST", "/sync/push").size(), point.pushesBeforeCrash);
    const SaleFigures atCrash = figures();
    EXPECT_EQ(atCrash.salesMade, point.salesCommitted);
    EXPECT_EQ(atCrash.outboxRows, point.salesCommitted);
    // Committed or not, the sold cart and the sale never both remain: either could be sold again.
    EXPECT_EQ(storedCartLines(), point.salesCommitted == 1 ? 0 : 1);

    const TillRun restarted = restartTill({.sales = 0, .sync = true});
    ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
    EXPECT_FALSE(restarted.killed);
    expectEverySaleOnceAndSynced(point.name, point.salesCommitted);
    EXPECT_EQ(storedCartLines(), point.salesCommitted == 1 ? 0 : 1);
    const std::vector<QByteArray> commands = pushCommandIds();
    // A batch sent again carries the command id of its first sending, so the service repeats its
    // stored answer instead of taking the sale a second time.
    for (const QByteArray& id : commands) {
        EXPECT_EQ(id, commands.front());
    }
}

INSTANTIATE_TEST_SUITE_P(FourPointsOnTheRoadOfASale, CrashPointTest,
                         ::testing::Values(CrashPoint{.name = "inside the checkout transaction",
                                                      .stopAt = fault_points::kCheckoutBeforeCommit,
                                                      .salesCommitted = 0},
                                           CrashPoint{.name = "right after the checkout commit",
                                                      .stopAt = fault_points::kCheckoutAfterCommit},
                                           CrashPoint{.name = "push sent, answer not read",
                                                      .killWhenPushStored = true,
                                                      .pushesBeforeCrash = 1},
                                           CrashPoint{.name = "answer read, outbox rows not marked",
                                                      .stopAt = fault_points::kSalePushAnswerRead,
                                                      .pushesBeforeCrash = 1}),
                         [](const ::testing::TestParamInfo<CrashPoint>& info) {
                             std::string name;
                             for (const char c : std::string(info.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) {
                                     name.push_back(c);
                                 }
                             }
                             return name;
                         });

}  // namespace
}  // namespace nelvo::test
