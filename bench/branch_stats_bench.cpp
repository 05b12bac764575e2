/*
 * Measures how long the stock totals of six branches take to read from a large encrypted database.
 * The first call of store() builds and fills that database, one branch at a time, and keeps it for
 * the rest of the process, so the timed loop only reads. Each pass sends readTotals through the
 * database's read(), waits for the answer and keeps the elapsed time for the percentiles.
 */
#include "bench_percentile.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/branches/data/branch_stock_totals_source.h"
#include "features/operations/data/operations_local_data_source.h"

#include "bench_database.h"
#include "bench_scale.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using nelvo::Json;
using nelvo::test::runTask;
using Clock = std::chrono::steady_clock;

// Only the product count follows the run's scale; the branches stay at six. A smoke run has 1,000
// products, so 6,000 rows.
const int kProducts = nelvo::bench::scaled<int>(100000);
constexpr int kBranches = 6;

Json stockRow(int product, int branch) {
    const std::string id = "prod-" + std::to_string(product);
    // Three of the six entries are healthy, and the next product or branch moves one entry on, so
    // each branch gets nearly the same mix. Product 13 in branch 2 takes entry (13 + 2) % 6 = 3,
    // low, and a quantity of (91 + 2) % 90 = 3.
    const char* statuses[] = {"healthy", "healthy", "healthy", "low", "critical", "out_of_stock"};
    return Json{
        {"id", id + "@b" + std::to_string(branch)},
        {"store_id", "store-1"},
        {"branch_id", "b" + std::to_string(branch)},
        {"store_product_id", id},
        {"on_hand_quantity", double((product * 7 + branch) % 90)},
        {"available_quantity", double((product * 7 + branch) % 90)},
        {"status", statuses[(product + branch) % 6]},
        {"inventory_value", double((product % 500) * 3.25)},
        {"product", {{"id", id}, {"name", "Product " + std::to_string(product)}, {"sku", "SKU" + id}}},
        {"branch", {{"name", "Branch " + std::to_string(branch)}}}};
}

// 100,000 products with a stock row in each of six branches: 600,000 rows.
struct SixBranchStore {
    SixBranchStore() {
        nelvo::AppDatabaseOptions options;
        const QString folder = dir.path();
        options.encryption = std::make_shared<nelvo::LocalDatabaseEncryption>(
            "bench_branch_stats", std::make_shared<nelvo::bench::FixedKeyStore>(),
            [folder] { return folder; });
        database = std::make_shared<nelvo::AppDatabase>(std::move(options));
        runTask(database->open());
        auto local = std::make_shared<nelvo::OperationsLocalDataSource>(database);
        for (int branch = 1; branch <= kBranches; ++branch) {
            std::vector<Json> rows;
            rows.reserve(kProducts);
            for (int p = 0; p < kProducts; ++p) {
                rows.push_back(stockRow(p, branch));
            }
            runTask(
                local->replaceInventoryStocks({"store-1", "b" + std::to_string(branch)}, std::move(rows)));
        }
    }
    // Runs before the members are destroyed, so the database closes while its folder still exists;
    // dir, declared first, is removed last.
    ~SixBranchStore() { runTask(database->close()); }

    QTemporaryDir dir;
    std::shared_ptr<nelvo::AppDatabase> database;
};

SixBranchStore& store() {
    static SixBranchStore instance;
    return instance;
}

// The branches page's statistics: one aggregate per branch on the database thread, awaited from
// the UI thread as the page does.
void BM_BranchStatsSixBranches100kProducts(benchmark::State& state) {
    SixBranchStore& s = store();
    std::vector<double> samples;
    std::size_t branches = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const auto totals = runTask(s.database->read([](nelvo::SqlConnection& connection) {
            return nelvo::BranchStockTotalsSource::readTotals(connection, "store-1");
        }));
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        branches = totals.size();
    }
    state.counters["branches"] = double(branches);
    state.counters["p99_ms"] = nelvo::bench::percentile(samples, 0.99);
    state.counters["median_ms"] = nelvo::bench::percentile(samples, 0.50);
}
// With twenty samples, percentile() takes index 19 for the p99, which is the slowest pass, and
// index 10 for the median.
BENCHMARK(BM_BranchStatsSixBranches100kProducts)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
