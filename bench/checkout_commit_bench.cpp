#include "bench_percentile.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/home_widgets/data/home_widget_local_data_source.h"
#include "features/home_widgets/data/home_widget_repository.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sync/data/outbox_repository.h"

#include "bench_database.h"
#include "bench_scale.h"
#include "local_stores.h"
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

const int kCheckouts = nelvo::bench::scaled<int>(1000);

// The median and the 99th percentile of the per-commit times, in microseconds.
void reportPercentiles(benchmark::State& state, const std::vector<double>& samples) {
    state.counters["median_us"] = nelvo::bench::percentile(samples, 0.50);
    state.counters["p99_us"] = nelvo::bench::percentile(samples, 0.99);
}

// What a run of commits cost beside their time: the process's CPU on every thread (the caller's
// and the database thread's), the bytes written to the database files and their syncs.
struct CommitCost {
    nelvo::bench::SqliteIoCounters::Snapshot used{0, 0, 0};
    std::clock_t cpu = 0;

    double cpuMicrosecondsEach(double commits) const { return 1e6 * double(cpu) / CLOCKS_PER_SEC / commits; }
};

void reportCommitCost(benchmark::State& state, const CommitCost& cost) {
    const double commits = double(state.iterations());
    state.counters["cpu_us"] = cost.cpuMicrosecondsEach(commits);
    state.counters["kB_written"] = double(cost.used.bytesWritten) / 1024.0 / commits;
    // Of it, the log's frames; the rest is their copies into the file.
    state.counters["log_kB"] = double(cost.used.logBytes) / 1024.0 / commits;
    state.counters["wal_syncs"] = double(cost.used.walSyncs) / commits;
    // Syncs of the main file: checkpoints.
    state.counters["main_syncs"] = double(cost.used.mainSyncs) / commits;
}

// Times `step`, in microseconds, and adds what it cost to `cost`.
template <typename Step>
double timed(nelvo::bench::SqliteIoCounters& io, CommitCost& cost, Step&& step) {
    const nelvo::bench::SqliteIoCounters::Snapshot before = io.now();
    const std::clock_t cpuStart = std::clock();
    const auto start = Clock::now();
    step();
    const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    cost.cpu += std::clock() - cpuStart;
    const nelvo::bench::SqliteIoCounters::Snapshot after = io.now();
    cost.used.bytesWritten += after.bytesWritten - before.bytesWritten;
    cost.used.walSyncs += after.walSyncs - before.walSyncs;
    cost.used.mainSyncs += after.mainSyncs - before.mainSyncs;
    cost.used.logBytes += after.logBytes - before.logBytes;
    return us;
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

// With `widgetRefresh` the checkout waits for the home-widget payload of its store, as the running
// application's does.
struct CheckoutBench {
    explicit CheckoutBench(const QString& folder, bool widgetRefresh = false) {
        nelvo::AppDatabaseOptions options;
        options.encryption = std::make_shared<nelvo::LocalDatabaseEncryption>(
            "bench_checkout", std::make_shared<nelvo::bench::FixedKeyStore>(), [folder] { return folder; });
        database = std::make_shared<nelvo::AppDatabase>(std::move(options));
        local = std::make_shared<nelvo::CatalogueLocalStore>(database);
        stores = nelvo::test::localStoresBeside(local);
        outbox = std::make_shared<nelvo::OutboxRepository>(database);
        nelvo::PosRepositoryCollaborators c;
        c.catalogue = local;
        nelvo::test::wireLocalStores(c, stores);
        c.outbox = outbox;
        c.pricing = [] { return nelvo::CartPricingService(); };
        c.readDeviceId = []() -> QCoro::Task<std::string> { co_return std::string("device-1"); };
        if (widgetRefresh) {
            widgets = std::make_shared<nelvo::HomeWidgetRepository>(
                std::make_shared<nelvo::HomeWidgetLocalDataSource>(database),
                std::make_shared<const nelvo::HomeWidgetSnapshotService>(), [] { return false; });
            c.refreshHomeWidgets = [this]() { return widgets->refreshIfAuthenticated(benchSession()); };
        }
        repository = std::make_unique<nelvo::PosRepository>(std::move(c));
        for (int n = 0; n < 5; ++n) {
            runTask(local->upsertProduct(benchProduct(n)));
        }
    }

    std::shared_ptr<nelvo::AppDatabase> database;
    std::shared_ptr<nelvo::CatalogueLocalStore> local;
    nelvo::test::LocalStores stores;
    std::shared_ptr<nelvo::OutboxRepository> outbox;
    std::shared_ptr<nelvo::HomeWidgetRepository> widgets;
    std::unique_ptr<nelvo::PosRepository> repository;
};

// One sale as completeCheckout has it when its transaction opens: the encoded row and the outbox
// entry, made before and untimed, by the checkout's own builder, so the rows are as large as a
// real 5-line sale's (the cart snapshot in the row, the whole payload in the outbox).
struct PreparedSale {
    nelvo::db::PosSaleEntriesCompanion row;
    nelvo::OutboxRepository::NewSale queued;
    nelvo::PosCart resolved;
};

class PreparedSales {
public:
    explicit PreparedSales(CheckoutBench& bench) : bench_(bench) {}

    PreparedSale next() const {
        nelvo::PosRepository::CheckoutSale built = bench_.repository->_buildCheckoutSale(
            cart_, "sale", "RCPT", payments_, session_, {}, std::string("USD"));
        nelvo::OutboxRepository::NewSale queued{.clientReference = built.sale.localId,
                                                .branchId = built.sale.branchId,
                                                .businessId = "TENANT",
                                                .deviceId = std::string("device-1"),
                                                .payload = std::move(built.payload)};
        return PreparedSale{bench_.stores.sales->saleRowOf(built.sale), std::move(queued),
                            std::move(built.resolved)};
    }

private:
    CheckoutBench& bench_;
    const nelvo::PosCart cart_ = fiveLineCart();
    const nelvo::AppSession session_ = benchSession();
    const std::vector<nelvo::CartPayment> payments_{{"cash", 1'000'000, 1'000'000}};
};

// Which of the checkout transaction's writes run: all of them, or one alone, or none.
enum class CheckoutPart { All = 0, SaleRow = 1, StockDecrease = 2, OutboxRow = 3, Nothing = 4 };

void commitCheckout(CheckoutBench& bench, const PreparedSale& sale, CheckoutPart part) {
    runTask(bench.database->transaction([&](nelvo::SqlConnection& connection) {
        if (part == CheckoutPart::All || part == CheckoutPart::SaleRow) {
            bench.stores.sales->insertSaleRow(connection, sale.row);
        }
        if (part == CheckoutPart::All || part == CheckoutPart::StockDecrease) {
            bench.repository->_applyLocalStockAfterCheckout(connection, sale.resolved);
        }
        if (part == CheckoutPart::All || part == CheckoutPart::OutboxRow) {
            bench.outbox->enqueue(connection, sale.queued);
        }
    }));
}

// The floor: two small rows in one keyed SQLCipher WAL transaction (synchronous FULL, as the
// application runs), straight through the C interface on the calling thread. With `checkpoints`
// SQLite copies the log into the file every 1,000 pages and then writes the log from its start
// again; without, the log grows through the whole run as the application's does while its writes
// never go quiet, so every commit extends the file.
class BareTwoRowLog {
public:
    BareTwoRowLog(const std::string& path, bool checkpoints) {
        sqlite3_open(path.c_str(), &db_);
        sqlite3_exec(db_,
                     "PRAGMA key = \"x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'\";",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; "
                     "CREATE TABLE sale (id TEXT PRIMARY KEY, body TEXT); "
                     "CREATE TABLE outbox (id TEXT PRIMARY KEY, body TEXT);",
                     nullptr, nullptr, nullptr);
        if (!checkpoints) {
            sqlite3_exec(db_, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr);
        }
        sqlite3_prepare_v2(db_, "INSERT INTO sale VALUES (?, 'sale')", -1, &sale_, nullptr);
        sqlite3_prepare_v2(db_, "INSERT INTO outbox VALUES (?, 'outbox')", -1, &queued_, nullptr);
    }
    ~BareTwoRowLog() {
        sqlite3_finalize(sale_);
        sqlite3_finalize(queued_);
        sqlite3_close(db_);
    }
    BareTwoRowLog(const BareTwoRowLog&) = delete;
    BareTwoRowLog& operator=(const BareTwoRowLog&) = delete;

    void commit(const std::string& id) {
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (sqlite3_stmt* statement : {sale_, queued_}) {
            sqlite3_bind_text(statement, 1, id.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* sale_ = nullptr;
    sqlite3_stmt* queued_ = nullptr;
};

}  // namespace

// 1,000 whole checkouts of a 5-line cart: settlement, payload, the one transaction (sale row, five
// product rewrites, outbox row), then the two writes that empty the cart.
static void BM_CheckoutComplete5Lines(benchmark::State& state) {
    QTemporaryDir dir;
    CheckoutBench bench(dir.path(), state.range(0) != 0);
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
    reportPercentiles(state, samples);
}
BENCHMARK(BM_CheckoutComplete5Lines)
    ->ArgName("widget_refresh")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(kCheckouts)
    ->Unit(benchmark::kMicrosecond);

// The checkout's own transaction alone, as completeCheckout runs it, for 1,000 prepared sales (the
// record, its payload and its encoded row made before, untimed, as completeCheckout makes them
// before the transaction).
// part:0 is the whole transaction; part:1, 2 and 3 run only its sale row, only its stock decrease
// or only its outbox row, to show where the time goes; part:4 runs an empty transaction, the fixed
// cost of any write from the caller's thread (the hop to the database thread and back, BEGIN
// IMMEDIATE, COMMIT with nothing to sync).
static void BM_CheckoutCommit5Lines(benchmark::State& state) {
    nelvo::bench::SqliteIoCounters& io = nelvo::bench::SqliteIoCounters::installed();
    QTemporaryDir dir;
    CheckoutBench bench(dir.path());
    PreparedSales sales(bench);
    const auto part = static_cast<CheckoutPart>(state.range(0));
    std::vector<double> samples;
    samples.reserve(kCheckouts);
    CommitCost cost;
    double saleRowBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const PreparedSale sale = sales.next();
        state.ResumeTiming();
        samples.push_back(timed(io, cost, [&] { commitCheckout(bench, sale, part); }));
        saleRowBytes = double(sale.row.saleJson.value().size() +
                              sale.row.remotePayloadJson.optional().value_or("").size());
    }
    reportPercentiles(state, samples);
    reportCommitCost(state, cost);
    // The sale row's two texts, the record and the payload.
    state.counters["sale_row_texts_kB"] = saleRowBytes / 1024.0;
}
BENCHMARK(BM_CheckoutCommit5Lines)
    ->ArgName("part")
    ->DenseRange(0, 4)
    ->Iterations(kCheckouts)
    ->Unit(benchmark::kMicrosecond);

static void runBareTwoRowCommits(benchmark::State& state, bool checkpoints) {
    nelvo::bench::SqliteIoCounters& io = nelvo::bench::SqliteIoCounters::installed();
    QTemporaryDir dir;
    BareTwoRowLog log((dir.path() + "/bare.sqlite").toStdString(), checkpoints);
    std::vector<double> samples;
    samples.reserve(kCheckouts);
    int n = 0;
    CommitCost cost;
    for (auto _ : state) {
        const std::string id = "row-" + std::to_string(n++);
        samples.push_back(timed(io, cost, [&] { log.commit(id); }));
    }
    reportPercentiles(state, samples);
    reportCommitCost(state, cost);
}

static void BM_SqlcipherBareTwoRowCommit(benchmark::State& state) {
    runBareTwoRowCommits(state, true);
}
BENCHMARK(BM_SqlcipherBareTwoRowCommit)->Iterations(kCheckouts)->Unit(benchmark::kMicrosecond);

static void BM_SqlcipherBareTwoRowCommitGrowingLog(benchmark::State& state) {
    runBareTwoRowCommits(state, false);
}
BENCHMARK(BM_SqlcipherBareTwoRowCommitGrowingLog)->Iterations(kCheckouts)->Unit(benchmark::kMicrosecond);

// The checkout transaction and the bare commit taken in turns, 1,000 of each on two files of one
// folder, so both meet the same machine: run one after the other, the floor and the figure each
// drift with the load of the minute they ran in, and their ratio with both. They take turns in
// runs of 50 commits, and which kind goes first changes every pair of runs: a single commit of one
// kind between two of the other finds the caches full of the other's pages and code, which adds
// about the same time to both and flatters the ratio. `ratio` is the checkout's median over the
// bare commit's.
// With `widget_refresh` each checkout's transaction is followed, untimed, by the home-widget build
// the checkout waits for, so the transactions meet the pages and log those reads leave behind.
static void BM_CheckoutCommitBesideBareCommit(benchmark::State& state) {
    constexpr int kRun = 50;
    nelvo::bench::SqliteIoCounters& io = nelvo::bench::SqliteIoCounters::installed();
    QTemporaryDir dir;
    CheckoutBench bench(dir.path(), state.range(0) != 0);
    PreparedSales sales(bench);
    BareTwoRowLog bare((dir.path() + "/bare.sqlite").toStdString(), true);
    std::vector<double> checkouts;
    std::vector<double> bares;
    checkouts.reserve(kCheckouts);
    bares.reserve(kCheckouts);
    CommitCost checkoutCost;
    CommitCost bareCost;
    const auto checkoutRun = [&] {
        for (int i = 0; i < kRun; ++i) {
            const PreparedSale sale = sales.next();
            checkouts.push_back(
                timed(io, checkoutCost, [&] { commitCheckout(bench, sale, CheckoutPart::All); }));
            if (bench.widgets) {
                runTask(bench.widgets->refreshIfAuthenticated(benchSession()));
            }
        }
    };
    const auto bareRun = [&] {
        for (int i = 0; i < kRun; ++i) {
            const std::string id = "row-" + std::to_string(bares.size());
            bares.push_back(timed(io, bareCost, [&] { bare.commit(id); }));
        }
    };
    for (auto _ : state) {
        for (int pair = 0; pair < kCheckouts / kRun; ++pair) {
            if (pair % 2 == 0) {
                checkoutRun();
                bareRun();
            } else {
                bareRun();
                checkoutRun();
            }
        }
    }
    const double checkoutMedian = nelvo::bench::percentile(checkouts, 0.50);
    const double bareMedian = nelvo::bench::percentile(bares, 0.50);
    state.counters["checkout_median_us"] = checkoutMedian;
    state.counters["bare_median_us"] = bareMedian;
    state.counters["ratio"] = checkoutMedian / bareMedian;
    state.counters["checkout_cpu_us"] = checkoutCost.cpuMicrosecondsEach(double(checkouts.size()));
    state.counters["bare_cpu_us"] = bareCost.cpuMicrosecondsEach(double(bares.size()));
}
BENCHMARK(BM_CheckoutCommitBesideBareCommit)
    ->ArgName("widget_refresh")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
