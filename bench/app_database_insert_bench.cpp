/*
 * Times the database through its task interface, waiting for each task to finish: opening plus a
 * bulk insert, the bulk insert alone, one small write and one small read. Each benchmark keeps its
 * files in its own temporary folder, and all use the same one-table registry. Building the
 * database object does not time its opening, so the benchmarks that leave opening out call open()
 * before their loop.
 */
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "database/core/table_registry.h"

#include "bench_database.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace {

using nelvo::AppDatabase;
using nelvo::SqlConnection;

using nelvo::bench::FixedKeyStore;

const nelvo::TableRegistry& benchRegistry() {
    // Static, because the options hand out a pointer to it, which has to outlive each database.
    static const nelvo::TableRegistry registry = [] {
        nelvo::TableRegistry r;
        r.addTable({"t",
                    "CREATE TABLE IF NOT EXISTS \"t\" (\"id\" TEXT NOT NULL, \"name\" TEXT NULL, \"price\" "
                    "REAL NULL, "
                    "PRIMARY KEY (\"id\"));",
                    {}});
        return r;
    }();
    return registry;
}

std::unique_ptr<AppDatabase> openDatabase(const QString& folder, const std::string& name) {
    nelvo::AppDatabaseOptions options;
    options.encryption = std::make_shared<nelvo::LocalDatabaseEncryption>(
        name, std::make_shared<FixedKeyStore>(), [folder] { return folder; });
    options.registry = &benchRegistry();
    return std::make_unique<AppDatabase>(std::move(options));
}

void insert10k(AppDatabase& db) {
    // One transaction means one commit instead of 10,000. The ids product-0 to product-9999 are
    // primary keys, so the table must hold none of them beforehand.
    nelvo::test::runTask(db.transaction([](SqlConnection& c) {
        nelvo::SqlStatement insert = c.prepare("INSERT INTO t (id, name, price) VALUES (?, ?, ?)");
        for (int i = 0; i < 10000; ++i) {
            insert.bindAll("product-" + std::to_string(i), "Name", i * 0.01);
            insert.run();
            // SQLite takes new values for a stepped statement only after a reset.
            insert.reset();
        }
    }));
}

}  // namespace

// Fresh file each time: preparation, raw key, create, WAL, then 10,000 rows in one transaction,
// through the database thread and the write queue. Compare with BM_SqlcipherRawKeyedInsert10k.
static void BM_AppDatabaseOpenAndInsert10k(benchmark::State& state) {
    QTemporaryDir dir;
    int run = 0;
    for (auto _ : state) {
        // A new name per round (bench_0, bench_1 and so on) starts from an empty table. Nothing
        // calls open() here, so the first transaction carries that cost.
        auto db = openDatabase(dir.path(), "bench_" + std::to_string(run++));
        insert10k(*db);
        nelvo::test::runTask(db->close());
    }
}
BENCHMARK(BM_AppDatabaseOpenAndInsert10k)->Unit(benchmark::kMillisecond);

// An open database: just the transaction of 10,000 rows.
static void BM_AppDatabaseInsert10kInOneTransaction(benchmark::State& state) {
    QTemporaryDir dir;
    auto db = openDatabase(dir.path(), "bench_open");
    nelvo::test::runTask(db->open());
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied outside the timing; the next insert would otherwise collide with the last
        // round's primary keys.
        nelvo::test::runTask(db->serializedWrite([](SqlConnection& c) { c.exec("DELETE FROM t"); }));
        state.ResumeTiming();
        insert10k(*db);
    }
}
BENCHMARK(BM_AppDatabaseInsert10kInOneTransaction)->Unit(benchmark::kMillisecond);

// One small write: the cost of a round trip through the queue.
static void BM_AppDatabaseSingleWriteRoundTrip(benchmark::State& state) {
    QTemporaryDir dir;
    auto db = openDatabase(dir.path(), "bench_small");
    nelvo::test::runTask(db->open());
    int i = 0;
    for (auto _ : state) {
        nelvo::test::runTask(db->serializedWrite([&](SqlConnection& c) {
            // Ids cycle through 0 to 99, so the table stops growing at 100 rows: at i = 100 the
            // write replaces row 0.
            c.execute("INSERT OR REPLACE INTO t (id) VALUES (?)", std::to_string(i++ % 100));
        }));
    }
}
BENCHMARK(BM_AppDatabaseSingleWriteRoundTrip)->Unit(benchmark::kMicrosecond);

// One small read: the thread hop there and back without a commit to disk.
static void BM_AppDatabaseSingleReadRoundTrip(benchmark::State& state) {
    QTemporaryDir dir;
    auto db = openDatabase(dir.path(), "bench_read");
    nelvo::test::runTask(db->open());
    for (auto _ : state) {
        // Nothing fills the table here, so the count is 0 and the query itself adds little to the
        // round trip.
        benchmark::DoNotOptimize(nelvo::test::runTask(db->read(
            [](SqlConnection& c) { return c.queryValue<std::int64_t>("SELECT count(*) FROM t").value(); })));
    }
}
BENCHMARK(BM_AppDatabaseSingleReadRoundTrip)->Unit(benchmark::kMicrosecond);
