/*
 * Times the writes and watches of a local inventory store seeded with two branches of stock rows
 * and a list of movements. The benchmarks share one store, built on first use, so the changes of
 * one stay in place for the next. Writes go through a sampler that compares SQLite's I/O counters
 * before and after, to set apart the commits that also checkpointed. Watches deliver through the
 * event loop, so those benchmarks pump it until the callback has marked an emission.
 */
#include "bench_percentile.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/operations/data/inventory_stock_list.h"
#include "features/operations/data/operations_local_data_source.h"

#include "bench_database.h"
#include "bench_scale.h"
#include "run_task.h"
#include "sqlite_io_counters.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using nelvo::Json;
using nelvo::test::runTask;
using Clock = std::chrono::steady_clock;

const int kProducts = nelvo::bench::scaled<int>(50000);  // two branches: 100,000 stock rows
const int kMovements = nelvo::bench::scaled<int>(200000);

// Ids join product and branch, as in "prod-7@b2". The million units on hand keep a row far above
// its reorder level of 5 when sales lower it by one, so "healthy" still fits.
Json stockRow(int product, int branch) {
    const std::string id = "prod-" + std::to_string(product);
    return Json{
        {"id", id + "@b" + std::to_string(branch)},
        {"store_id", "store-1"},
        {"branch_id", "b" + std::to_string(branch)},
        {"store_product_id", id},
        {"store_product_variant_id", nullptr},
        {"on_hand_quantity", 1e6},
        {"reserved_quantity", 0},
        {"available_quantity", 1e6},
        {"reorder_level", 5},
        {"minimum_level", 2},
        {"status", "healthy"},
        {"product", {{"id", id}, {"name", "Product " + std::to_string(product)}, {"sku", "SKU" + id}}},
        {"branch", {{"name", "Branch " + std::to_string(branch)}}}};
}

Json movement(int n) {
    // Movements go round the products: at full size movement 50,001 belongs to prod-1, and each
    // product gets four, all in branch b1.
    const std::string product = "prod-" + std::to_string(n % kProducts);
    return Json{{"id", "mv-" + std::to_string(n)},
                {"store_id", "store-1"},
                {"branch_id", "b1"},
                {"store_product_id", product},
                {"movement_type", "sale"},
                {"direction", "out"},
                {"quantity", 1},
                {"occurred_at", "2024-01-01T10:00:00Z"}};
}

// A store of 100,000 stock rows over two branches and years of movements.
struct StockStore {
    StockStore() {
        nelvo::bench::SqliteIoCounters::installed();  // before the first connection opens
        nelvo::AppDatabaseOptions options;
        // Captured by value below, because the callback is kept after this constructor's locals
        // are gone.
        const QString folder = dir.path();
        options.encryption = std::make_shared<nelvo::LocalDatabaseEncryption>(
            "bench_stock", std::make_shared<nelvo::bench::FixedKeyStore>(), [folder] { return folder; });
        database = std::make_shared<nelvo::AppDatabase>(std::move(options));
        runTask(database->open());
        local = std::make_shared<nelvo::OperationsLocalDataSource>(database);
        // The scope names no branch, so the rows of both branches are replaced in one call.
        runTask(local->replaceInventoryStocks({"store-1", std::nullopt}, rows()));
        std::vector<Json> movements;
        movements.reserve(kMovements);
        for (int n = 0; n < kMovements; ++n) {
            movements.push_back(movement(n));
        }
        runTask(local->replaceInventoryMovements("store-1", std::move(movements)));
    }
    // Closes the database while the folder still exists: members are destroyed in reverse order,
    // so `dir`, declared first, goes last.
    ~StockStore() { runTask(database->close()); }

    static std::vector<Json> rows() {
        std::vector<Json> all;
        all.reserve(2 * kProducts);
        for (int p = 0; p < kProducts; ++p) {
            all.push_back(stockRow(p, 1));
            all.push_back(stockRow(p, 2));
        }
        return all;
    }

    QTemporaryDir dir;
    std::shared_ptr<nelvo::AppDatabase> database;
    std::shared_ptr<nelvo::OperationsLocalDataSource> local;
};

// Each benchmark calls this before its loop, which keeps the seeding out of the measured time.
StockStore& store() {
    static StockStore instance;
    return instance;
}

// Timed writes, with the samples whose commit also checkpointed the log on the database thread (a
// sync of the main file there, which the write waited for) counted apart: a run of writes without
// pauses fills the log every few dozen commits.
struct WriteSamples {
    // Each write lands here; those without a checkpoint are also kept in the second list, so
    // all.size() equals checkpoints plus withoutCheckpoint.size().
    std::vector<double> all;
    std::vector<double> withoutCheckpoint;
    int checkpoints = 0;
    // Every byte SQLite wrote meanwhile, the log copies beside the writes included.
    std::int64_t bytesWritten = 0;

    template <class Write>
    void time(Write&& write) {
        auto& io = nelvo::bench::SqliteIoCounters::installed();
        // With a write-ahead log a plain commit syncs only the log, so a sync of the main file on
        // the database thread marks a checkpoint. Both counters are read before the clock starts
        // and compared after it stops.
        const auto syncsBefore = io.databaseThreadMainSyncs.load();
        const auto bytesBefore = io.bytesWritten.load();
        const auto start = Clock::now();
        write();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        bytesWritten += io.bytesWritten.load() - bytesBefore;
        all.push_back(ms);
        // Tests for a change and not its size: a counter going from 4 to 6 during one write still
        // adds one checkpoint.
        if (io.databaseThreadMainSyncs.load() != syncsBefore) {
            ++checkpoints;
        } else {
            withoutCheckpoint.push_back(ms);
        }
    }
    void report(benchmark::State& state) {
        state.counters["p99_ms"] = nelvo::bench::percentile(all, 0.99);
        state.counters["median_ms"] = nelvo::bench::percentile(all, 0.50);
        state.counters["checkpoints"] = checkpoints;
        state.counters["p99_no_checkpoint_ms"] = nelvo::bench::percentile(withoutCheckpoint, 0.99);
        // A mean over all writes, checkpointed ones included, so at least one sample is needed.
        state.counters["kb_written_each"] = static_cast<double>(bytesWritten) / 1024.0 / double(all.size());
    }
};

// Sale 0 takes prod-0 to prod-4, sale 1 prod-5 to prod-9. At full size the 300 sales touch 1,500
// different products, and ids repeat only after 10,000 sales.
Json fiveLineSale(int n) {
    Json lines = Json::array();
    for (int i = 0; i < 5; ++i) {
        lines.push_back(Json{{"store_product_id", "prod-" + std::to_string((n * 5 + i) % kProducts)},
                             {"base_quantity", 1}});
    }
    return Json{{"id", "sale-" + std::to_string(n)},
                {"store_id", "store-1"},
                {"branch_id", "b1"},
                {"adjustment_type", "decrease"},
                {"lines", std::move(lines)}};
}

// What the checkout does after each sale: five products' rows lowered and their movements kept.
void BM_SaleAdjustmentFiveLinesAt100kRows(benchmark::State& state) {
    StockStore& s = store();
    WriteSamples samples;
    int n = 0;
    for (auto _ : state) {
        // Built outside the sampled part, then moved into the call, so the samples hold the
        // adjustment alone.
        Json sale = fiveLineSale(n++);
        samples.time([&] { runTask(s.local->applyInventoryAdjustment(std::move(sale))); });
    }
    samples.report(state);
}
BENCHMARK(BM_SaleAdjustmentFiveLinesAt100kRows)->Iterations(300)->Unit(benchmark::kMillisecond);

// A product save: every stored row of the product (both branches) rewritten from it.
void BM_ProductSaveStockSyncAt100kRows(benchmark::State& state) {
    StockStore& s = store();
    WriteSamples samples;
    int n = 0;
    for (auto _ : state) {
        nelvo::PosProduct product;
        // The step of 7919 scatters the saves over the table: n = 7 gives 55,433 % 50,000 = 5,433.
        // It shares no factor with 50,000, so at full size no product comes twice in 300 saves.
        product.id = "prod-" + std::to_string((n++ * 7919) % kProducts);
        product.name = "Saved product";
        product.stockOnHand = 40;
        product.costMinor = 125;
        samples.time([&] { runTask(s.local->syncInventorySnapshotWithProduct(std::move(product))); });
    }
    samples.report(state);
}
BENCHMARK(BM_ProductSaveStockSyncAt100kRows)->Iterations(300)->Unit(benchmark::kMillisecond);

// The floor of the two writes above, same store and run: one row of a table of its own written and
// committed, nothing of the stock store read or kept up. What is left of a write's p99 once the
// log's checkpoints are off it is this commit's own sync of the log.
void BM_OneRowCommitFloorAt100kRows(benchmark::State& state) {
    StockStore& s = store();
    // Made before sampling starts. IF NOT EXISTS lets the benchmark run again on the same store.
    runTask(s.database->serializedWrite([](nelvo::SqlConnection& connection) {
        connection.exec("CREATE TABLE IF NOT EXISTS bench_floor(n INTEGER)");
    }));
    WriteSamples samples;
    std::int64_t n = 0;
    for (auto _ : state) {
        const std::int64_t value = n++;
        samples.time([&] {
            // Takes the same serialized write and wait as a direct write to the store would, so
            // the floor includes the trip to the database thread as well as the commit.
            runTask(s.database->serializedWrite([value](nelvo::SqlConnection& connection) {
                connection.execute("INSERT INTO bench_floor(n) VALUES (?)", value);
            }));
        });
    }
    samples.report(state);
}
BENCHMARK(BM_OneRowCommitFloorAt100kRows)->Iterations(300)->Unit(benchmark::kMillisecond);

// The inventory page's list: how long the watch takes to hand out its first records.
void BM_StockWatchFirstEmissionAt100kRows(benchmark::State& state) {
    StockStore& s = store();
    for (auto _ : state) {
        bool emitted = false;
        std::size_t count = 0;
        // The callback writes to `emitted` and `count`, so the watch is declared after them and is
        // destroyed first. A new watch each pass makes every measured emission a first one.
        auto watch = s.local->watchInventoryStocks(
            std::string("b1"), "store-1", {}, [&](const nelvo::OperationsLocalDataSource::Records& records) {
                count = records.size();
                emitted = true;
            });
        // The emission arrives through this thread's event loop; waiting without processing events
        // would hold it back.
        while (!emitted) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_StockWatchFirstEmissionAt100kRows)->Iterations(5)->Unit(benchmark::kMillisecond);

// What the stock list shows first: the head watch's first page of one branch.
void BM_StockWatchFirstPageAt100kRows(benchmark::State& state) {
    StockStore& s = store();
    std::vector<double> samples;
    for (auto _ : state) {
        bool emitted = false;
        std::size_t count = 0;
        const auto start = Clock::now();
        // Constructed directly on the database and limited to one page, where the benchmark above
        // asks the data source for the branch's whole list.
        nelvo::InventoryStockHeadWatch watch(s.database, std::string("b1"), "store-1", {},
                                             nelvo::InventoryStockHeadWatch::kFirstPage,
                                             [&](const nelvo::OperationsLocalDataSource::Records& records) {
                                                 count = records.size();
                                                 emitted = true;
                                             });
        while (!emitted) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        // A short page would time a smaller read, so it is reported as an error. Branch b1 has one
        // row per product, so a scaled-down kProducts must still fill the page.
        if (count != nelvo::InventoryStockHeadWatch::kFirstPage) {
            state.SkipWithError("the first page is not full");
        }
    }
    state.counters["p99_ms"] = nelvo::bench::percentile(samples, 0.99);
    state.counters["median_ms"] = nelvo::bench::percentile(samples, 0.50);
}
BENCHMARK(BM_StockWatchFirstPageAt100kRows)->Iterations(50)->Unit(benchmark::kMillisecond);

// A watch that is already showing the store: one committed row change and the next emission,
// which decodes only the changed row.
void BM_StockWatchEmissionAfterOneWriteAt100kRows(benchmark::State& state) {
    StockStore& s = store();
    int emissions = 0;
    // No branch is given, so this watch holds the rows of both.
    auto watch = s.local->watchInventoryStocks(std::nullopt, "store-1", {},
                                               [&](const nelvo::OperationsLocalDataSource::Records& records) {
                                                   benchmark::DoNotOptimize(records.size());
                                                   ++emissions;
                                               });
    // The first emission has to load the whole list. Waiting for it here keeps that out of the
    // samples.
    while (emissions == 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    std::vector<double> samples;
    int n = 0;
    for (auto _ : state) {
        Json row = stockRow((n * 7919) % kProducts, 1);
        // The quantity changes from the stored one, so there is a real change to emit. The other
        // fields go back to their seeded values.
        row["available_quantity"] = n++;
        // Read before the write, because the emission may already arrive while runTask waits. Read
        // afterwards, the count could include it and the loop below would wait for another.
        const int before = emissions;
        const auto start = Clock::now();
        runTask(s.local->upsertInventoryStock(std::move(row)));
        while (emissions == before) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        }
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["p99_ms"] = nelvo::bench::percentile(samples, 0.99);
    state.counters["median_ms"] = nelvo::bench::percentile(samples, 0.50);
}
BENCHMARK(BM_StockWatchEmissionAfterOneWriteAt100kRows)->Iterations(20)->Unit(benchmark::kMillisecond);

// The full refresh against a bare insert of the same rows, in one run.
void BM_FullStockRefreshOf100kRows(benchmark::State& state) {
    StockStore& s = store();
    for (auto _ : state) {
        // Built anew each pass because the call consumes the list; the building counts in the
        // measured time.
        std::vector<Json> rows = StockStore::rows();
        runTask(s.local->replaceInventoryStocks({"store-1", std::nullopt}, std::move(rows)));
    }
}
BENCHMARK(BM_FullStockRefreshOf100kRows)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_BareInsertOf100kStockRows(benchmark::State& state) {
    StockStore& s = store();
    for (auto _ : state) {
        // Converting the payloads and emptying the table are left out, so only the insert is
        // timed.
        state.PauseTiming();
        std::vector<nelvo::db::InventorySnapshotEntriesCompanion> rows;
        const nelvo::DateTime now = nelvo::DateTime::now();
        for (const Json& row : StockStore::rows()) {
            rows.push_back(nelvo::OperationsLocalDataSource::stockRowFromPayload(row, now));
        }
        // The empty condition deletes every stock row, so the insert meets none of the ids it is
        // about to write.
        runTask(s.database->serializedWrite(
            [&](nelvo::SqlConnection& c) { s.database->inventorySnapshotEntries().deleteWhere(c, {}); }));
        state.ResumeTiming();
        // The rows are captured by reference, which holds because runTask returns only once the
        // write is done. The pass leaves the table filled with the seeded rows again.
        runTask(s.database->serializedWrite(
            [&](nelvo::SqlConnection& c) { s.database->inventorySnapshotEntries().insertAll(c, rows); }));
    }
}
BENCHMARK(BM_BareInsertOf100kStockRows)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
