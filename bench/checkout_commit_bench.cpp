#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/pos_core/data/datasources/pos_local_data_source.h"
#include "features/pos_core/data/repositories/pos_repository.h"
#include "features/sync/data/outbox_repository.h"

#include "bench_database.h"
#include "run_task.h"
#include "sqlite_io_counters.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using nelvo::test::runTask;
using Clock = std::chrono::steady_clock;

constexpr int kCheckouts = 1000;

// The median and the 99th percentile of the per-commit times, in microseconds.
void reportPercentiles(benchmark::State& state, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    state.counters["median_us"] = samples[samples.size() / 2];
    state.counters["p99_us"] = samples[samples.size() * 99 / 100];
}

// What one commit cost beside its time: the process's CPU on every thread (the caller's and the
// database thread's), the bytes written to the database files and their syncs.
void reportCommitCost(benchmark::State& state, const nelvo::bench::SqliteIoCounters::Snapshot& used,
                      std::clock_t cpu) {
    const double commits = double(state.iterations());
    state.counters["cpu_us"] = 1e6 * double(cpu) / CLOCKS_PER_SEC / commits;
    state.counters["kB_written"] = double(used.bytesWritten) / 1024.0 / commits;
    state.counters["wal_syncs"] = double(used.walSyncs) / commits;
    // Syncs of the main file: checkpoints.
    state.counters["main_syncs"] = double(used.mainSyncs) / commits;
}

nelvo::PosProduct benchProduct(int n) {
    nelvo::PosProduct p;
    p.id = "product-" + std::to_string(n);
    p.storeId = "store-1";
    p.name = "Line item with a name of ordinary length " + std::to_string(n);
    p.priceMinor = 1250 + n;
    p.trackInventory = true;
    p.stockOnHand = 1e9;
    p.primaryBarcode = "600100" + std::to_string(n);
    nelvo::PosUnit piece;
    piece.code = "pc";
    piece.name = "Piece";
    p.units = {piece};
    nelvo::PosBranchAvailability branch;
    branch.branchId = "branch-1";
    branch.stockOnHand = 1e9;
    p.branchSettings = {branch};
    return p;
}

nelvo::PosCart fiveLineCart() {
    nelvo::PosCart cart;
    cart.id = "active-cart::bench";
    cart.storeId = "store-1";
    cart.branchId = "branch-1";
    for (int n = 0; n < 5; ++n) {
        const nelvo::PosProduct product = benchProduct(n);
        nelvo::CartLine line;
        line.id = "line-" + std::to_string(n);
        line.productId = product.id;
        line.productName = product.name;
        line.unitCode = "pc";
        line.quantity = 1 + n;
        line.unitPriceMinor = product.priceMinor;
        line.baseUnitPriceMinor = product.priceMinor;
        line.productSnapshot = product;
        cart.lines.push_back(line);
    }
    return cart;
}

nelvo::AppSession benchSession() {
    nelvo::AppSession session;
    session.token = "token";
    session.tenant = nelvo::TenantContextSnapshot{};
    session.tenant->code = "TENANT";
    session.store = nelvo::WorkspaceContextSnapshot{.id = "store-1"};
    session.branch = nelvo::WorkspaceContextSnapshot{.id = "branch-1"};
    return session;
}

struct CheckoutBench {
    explicit CheckoutBench(const QString& folder) {
        nelvo::AppDatabaseOptions options;
        options.encryption = std::make_shared<nelvo::LocalDatabaseEncryption>(
            "bench_checkout", std::make_shared<nelvo::bench::FixedKeyStore>(), [folder] { return folder; });
        database = std::make_shared<nelvo::AppDatabase>(std::move(options));
        local = std::make_shared<nelvo::PosLocalDataSource>(database);
        outbox = std::make_shared<nelvo::OutboxRepository>(database);
        nelvo::PosRepositoryCollaborators c;
        c.local = local;
        c.outbox = outbox;
        c.pricing = [] { return nelvo::CartPricingService(); };
        c.readDeviceId = []() -> QCoro::Task<std::string> { co_return std::string("device-1"); };
        repository = std::make_unique<nelvo::PosRepository>(std::move(c));
        for (int n = 0; n < 5; ++n) {
            runTask(local->upsertProduct(benchProduct(n)));
        }
    }

    std::shared_ptr<nelvo::AppDatabase> database;
    std::shared_ptr<nelvo::PosLocalDataSource> local;
    std::shared_ptr<nelvo::OutboxRepository> outbox;
    std::unique_ptr<nelvo::PosRepository> repository;
};

}  // namespace

// 1,000 whole checkouts of a 5-line cart: settlement, payload, the one transaction (sale row, five
// product rewrites, outbox row), then the two writes that empty the cart.
static void BM_CheckoutComplete5Lines(benchmark::State& state) {
    nelvo::bench::ensureApplication();
    QTemporaryDir dir;
    CheckoutBench bench(dir.path());
    const nelvo::PosCart cart = fiveLineCart();
    const nelvo::AppSession session = benchSession();
    std::vector<double> samples;
    samples.reserve(kCheckouts);
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(runTask(bench.repository->completeCheckout(
            cart, "sale", "RCPT", {nelvo::CartPayment{"cash", 1'000'000, 1'000'000}}, session, {})));
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    reportPercentiles(state, std::move(samples));
}
BENCHMARK(BM_CheckoutComplete5Lines)->Iterations(kCheckouts)->Unit(benchmark::kMicrosecond);

// The checkout's own transaction alone, as completeCheckout runs it, for 1,000 prepared sales (the
// record, its payload and its encoded row made before, untimed, as completeCheckout makes them
// before the transaction).
// part:0 is the whole transaction; part:1, 2 and 3 run only its sale row, only its stock decrease
// or only its outbox row, to show where the time goes; part:4 runs an empty transaction, the fixed
// cost of any write from the caller's thread (the hop to the database thread and back, BEGIN
// IMMEDIATE, COMMIT with nothing to sync).
static void BM_CheckoutCommit5Lines(benchmark::State& state) {
    nelvo::bench::ensureApplication();
    nelvo::bench::SqliteIoCounters& io = nelvo::bench::SqliteIoCounters::installed();
    QTemporaryDir dir;
    CheckoutBench bench(dir.path());
    const nelvo::PosCart cart = fiveLineCart();
    const nelvo::AppSession session = benchSession();
    const auto settled = bench.repository->_resolveCheckoutPayments(
        cart, std::vector<nelvo::CartPayment>{{"cash", 1'000'000, 1'000'000}}, session, {});
    const nelvo::PosCart resolved = bench.repository->_resolvedCheckoutCart(cart, session, settled.totals);
    const auto part = state.range(0);
    std::vector<double> samples;
    samples.reserve(kCheckouts);
    int n = 0;
    nelvo::bench::SqliteIoCounters::Snapshot used{0, 0, 0};
    std::clock_t cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        nelvo::PosSaleRecord sale;
        sale.localId = "sale-" + std::to_string(n++);
        sale.localSaleNumber = bench.repository->_localNumber("SALE");
        sale.storeId = "store-1";
        sale.cartSnapshot = resolved;
        sale.payments = settled.payments;
        const nelvo::Json payload =
            nelvo::Json{{"client_reference", sale.localId}, {"lines", nelvo::Json::array()}};
        sale.remotePayload = nelvo::JsonObject(payload);
        const nelvo::OutboxRepository::NewSale queued{
            .clientReference = sale.localId, .businessId = "TENANT", .payload = payload};
        // completeCheckout encodes the sale row before its transaction opens.
        const nelvo::db::PosSaleEntriesCompanion saleRow = bench.local->_saleToCompanion(sale);
        state.ResumeTiming();
        const nelvo::bench::SqliteIoCounters::Snapshot before = io.now();
        const std::clock_t cpuStart = std::clock();
        const auto start = Clock::now();
        runTask(bench.database->transaction([&](nelvo::SqlConnection& connection) {
            if (part == 0 || part == 1) {
                bench.local->insertSaleRow(connection, saleRow);
            }
            if (part == 0 || part == 2) {
                bench.repository->_applyLocalStockAfterCheckout(connection, resolved);
            }
            if (part == 0 || part == 3) {
                bench.outbox->enqueue(connection, queued);
            }
        }));
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        cpu += std::clock() - cpuStart;
        const nelvo::bench::SqliteIoCounters::Snapshot after = io.now();
        used.bytesWritten += after.bytesWritten - before.bytesWritten;
        used.walSyncs += after.walSyncs - before.walSyncs;
        used.mainSyncs += after.mainSyncs - before.mainSyncs;
    }
    reportPercentiles(state, std::move(samples));
    reportCommitCost(state, used, cpu);
}
BENCHMARK(BM_CheckoutCommit5Lines)
    ->ArgName("part")
    ->DenseRange(0, 4)
    ->Iterations(kCheckouts)
    ->Unit(benchmark::kMicrosecond);

// The floor: two small rows in one keyed SQLCipher WAL transaction (synchronous FULL, as the
// application runs), straight through the C interface on this thread. With `checkpoints` SQLite
// copies the log into the file every 1,000 pages and then writes the log from its start again;
// without, the log grows through the whole run as the application's does while its writes never go
// quiet, so every commit extends the file.
static void runBareTwoRowCommits(benchmark::State& state, bool checkpoints) {
    nelvo::bench::SqliteIoCounters& io = nelvo::bench::SqliteIoCounters::installed();
    QTemporaryDir dir;
    const std::string path = (dir.path() + "/bare.sqlite").toStdString();
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "PRAGMA key = \"x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'\";",
                 nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                 "CREATE TABLE sale (id TEXT PRIMARY KEY, body TEXT); "
                 "CREATE TABLE outbox (id TEXT PRIMARY KEY, body TEXT);",
                 nullptr, nullptr, nullptr);
    if (!checkpoints) {
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
    }
    sqlite3_stmt* sale = nullptr;
    sqlite3_stmt* queued = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO sale VALUES (?, 'sale')", -1, &sale, nullptr);
    sqlite3_prepare_v2(db, "INSERT INTO outbox VALUES (?, 'outbox')", -1, &queued, nullptr);
    std::vector<double> samples;
    samples.reserve(kCheckouts);
    int n = 0;
    nelvo::bench::SqliteIoCounters::Snapshot used{0, 0, 0};
    std::clock_t cpu = 0;
    for (auto _ : state) {
        const std::string id = "row-" + std::to_string(n++);
        const nelvo::bench::SqliteIoCounters::Snapshot before = io.now();
        const std::clock_t cpuStart = std::clock();
        const auto start = Clock::now();
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* statement : {sale, queued}) {
            sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        samples.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
        cpu += std::clock() - cpuStart;
        const nelvo::bench::SqliteIoCounters::Snapshot after = io.now();
        used.bytesWritten += after.bytesWritten - before.bytesWritten;
        used.walSyncs += after.walSyncs - before.walSyncs;
        used.mainSyncs += after.mainSyncs - before.mainSyncs;
    }
    sqlite3_finalize(sale);
    sqlite3_finalize(queued);
    sqlite3_close(db);
    reportPercentiles(state, std::move(samples));
    reportCommitCost(state, used, cpu);
}

static void BM_SqlcipherBareTwoRowCommit(benchmark::State& state) {
    runBareTwoRowCommits(state, true);
}
BENCHMARK(BM_SqlcipherBareTwoRowCommit)->Iterations(kCheckouts)->Unit(benchmark::kMicrosecond);

static void BM_SqlcipherBareTwoRowCommitGrowingLog(benchmark::State& state) {
    runBareTwoRowCommits(state, false);
}
BENCHMARK(BM_SqlcipherBareTwoRowCommitGrowingLog)->Iterations(kCheckouts)->Unit(benchmark::kMicrosecond);
