#include "reliability_fixture.h"

#include <QDir>

#include <random>
#include <string>

namespace nelvo::test {
namespace {

class RandomKillTest : public ReliabilityTest {
protected:
    // A fresh device folder for each run; the fake service stays the same.
    void useFolder(const QString& name) {
        folder = path() + "/" + name;
        ASSERT_TRUE(QDir().mkpath(folder));
    }
};

long long writesOf(const std::string& output) {
    const std::string marker = "database_writes: ";
    const std::size_t at = output.find(marker);
    return at == std::string::npos ? 0 : std::stoll(output.substr(at + marker.size()));
}

// Beyond the named points: each run kills the till at a database write drawn at random among those
// of selling and syncing (inside a checkout's commit, a claim, the marking of an answer, a cart
// write...), then starts it again on the same folder and syncs. Whatever was committed reaches the
// service once; nothing committed is lost. The seed is printed so a failing run can be repeated
// (NELVO_RELIABILITY_SEED).
TEST_F(RandomKillTest, AKillAtARandomDatabaseWriteLosesAndRepeatsNoSale) {
    constexpr int kRuns = 30;
    constexpr int kSales = 2;
    ASSERT_NO_FATAL_FAILURE(useFolder("counting"));
    const TillRun counting = runTill({.sales = kSales, .sync = true, .countWrites = true});
    ASSERT_EQ(counting.exitCode, 0) << counting.output;
    const long long writes = writesOf(counting.output);
    ASSERT_GT(writes, 0) << counting.output;

    const unsigned seed = qEnvironmentVariableIsSet("NELVO_RELIABILITY_SEED")
                              ? unsigned(qEnvironmentVariableIntValue("NELVO_RELIABILITY_SEED"))
                              : std::random_device{}();
    std::cout << "[seed] " << seed << ", writes of one run " << writes << std::endl;
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> pick(1, writes);

    SaleFigures total;
    int killed = 0;
    for (int run = 0; run < kRuns; ++run) {
        const long long killAt = pick(random);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed at write " + std::to_string(killAt));
        ASSERT_NO_FATAL_FAILURE(useFolder("run-" + QString::number(run)));
        const TillRun crashed =
            runTill({.sales = kSales, .sync = true, .countWrites = true, .killAtWrite = killAt});
        killed += crashed.killed ? 1 : 0;
        const TillRun restarted = restartTill({.sales = 0, .sync = true});
        ASSERT_EQ(restarted.exitCode, 0) << restarted.output;
        const SaleFigures f = figures();
        // A sale killed before its commit is not made; the cart it came from stays to be sold.
        EXPECT_LE(f.salesMade, kSales);
        EXPECT_EQ(f.outboxRows, f.salesMade);
        EXPECT_EQ(f.onService, f.salesMade);
        EXPECT_EQ(f.lost, 0);
        EXPECT_EQ(f.synced, f.salesMade);
        EXPECT_EQ(f.processing, 0);
        total.salesMade += f.salesMade;
        total.onService += f.onService;
        total.lost += f.lost;
    }
    total.duplicates = figures().duplicates;  // over every sale the service was sent
    std::cout << "[figures] killed at a random database write (" << kRuns << " runs, " << killed
              << " killed): sales made " << total.salesMade << ", sales on the service " << total.onService
              << ", duplicates " << total.duplicates << ", lost " << total.lost << std::endl;
    EXPECT_EQ(total.duplicates, 0);
    EXPECT_EQ(total.lost, 0);
}

}  // namespace
}  // namespace nelvo::test
