/*
 * Measures what adding products to a cart costs, from the controller call to the finished write,
 * and what encoding a 200-line cart costs by itself. The add benchmark fills a new cart in each
 * iteration, then reads back how many bytes were stored and times as many bare commits of that
 * size, so its figures can be given as multiples of that floor. The two encoding benchmarks make
 * the same edit to the same cart, without and with a text cache, and need no database.
 */
#include "core/state/state.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "database/core/sql_statement.h"
#include "features/sale/data/datasources/pos_cart_rows.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "features/sale/domain/cart_line_assembly.h"
#include "features/sale/presentation/controllers/cart_controller.h"
#include "features/sale/presentation/controllers/pos_providers.h"

#include "bare_row_commit.h"
#include "bench_database.h"
#include "bench_percentile.h"
#include "cart_catalogue_fixture.h"
#include "run_task.h"
#include "sqlite_io_counters.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

constexpr int kLines = 200;

// The base class constructor has filled and reopened the database by the time this one reads from
// it.
struct Catalogue : bench::CartCatalogue {
    std::vector<PosProduct> picked;

    Catalogue() {
        // Products spread over the catalogue, read back as the sale screen would get them.
        for (int i = 0; i < kLines; ++i) {
            picked.push_back(*test::runTask(local->readProduct("product-" + std::to_string(i * 499))));
        }
    }
};

}  // namespace

// One cart filled with 200 different products, one add after the other as a cashier scans them;
// each add timed from the call until its write has finished (preview, store and the row written).
static void BM_CartAdd200LinesOver100kCatalogue(benchmark::State& state) {
    bench::SqliteIoCounters& io = bench::SqliteIoCounters::installed();
    // Static, so the catalogue is filled once, before the timed loop, and later calls of the
    // benchmark reuse it.
    static Catalogue catalogue;
    bench::SqliteIoCounters::Snapshot ioUsed{0, 0, 0};
    std::vector<double> samples;
    std::vector<double> bares;
    std::clock_t cpu = 0;
    int run = 0;
    bench::BareRowCommit bare(
        (catalogue.dir.path() + "/bare-" + QString::number(std::time(nullptr)) + ".sqlite").toStdString());
    for (auto _ : state) {
        state.PauseTiming();
        ProviderContainer container;
        // A new storage id for each iteration of the run keeps the cart from starting with the
        // lines of the one before, which would turn new lines into repeated ones.
        bench::scopeCartTo(container, catalogue.local, "active-cart::bench-" + std::to_string(run++));
        // Waits until the controller has loaded its cart, so the first add does not pay for the
        // loading.
        test::runTask(container.future(cartControllerProvider));
        const auto controller = container.notifier(cartControllerProvider);
        state.ResumeTiming();

        const std::clock_t cpuStart = std::clock();
        const bench::SqliteIoCounters::Snapshot ioStart = io.now();
        for (const PosProduct& product : catalogue.picked) {
            const auto start = std::chrono::steady_clock::now();
            if (!test::runTask(controller->addProduct(product, std::nullopt))) {
                state.SkipWithError("an add was refused");
                // SkipWithError does not leave the function. Returning also keeps the figures
                // below, which need at least one sample, from being worked out on an empty list.
                return;
            }
            samples.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        cpu += std::clock() - cpuStart;
        const bench::SqliteIoCounters::Snapshot ioEnd = io.now();
        // Only the differences across the adds are summed, which leaves out the writes made while
        // a container is set up and those of the bare commits.
        ioUsed.bytesWritten += ioEnd.bytesWritten - ioStart.bytesWritten;
        ioUsed.walSyncs += ioEnd.walSyncs - ioStart.walSyncs;
        ioUsed.mainSyncs += ioEnd.mainSyncs - ioStart.mainSyncs;

        // The floor, timed right after in the same folder: as many bare commits of the bytes each
        // add stored (the cart's header row and one line row, their columns' text).
        state.PauseTiming();
        // run was raised when the id was made, so the cart just filled has the number before it:
        // in the third iteration run is 3 and the cart is bench-2.
        const std::string cartId = "active-cart::bench-" + std::to_string(run - 1);
        // Capturing cartId by reference holds because runTask waits for the read to finish while
        // cartId is still in scope.
        const auto stored = test::runTask(catalogue.database->read([&cartId](SqlConnection& c) {
            const auto bytesOf = [](SqlStatement& row) {
                std::size_t bytes = 0;
                for (int i = 0; i < row.columnCount(); ++i) {
                    bytes += row.columnText(i).size();
                }
                return bytes;
            };
            SqlStatement header = c.prepare("SELECT * FROM pos_cart_entries WHERE id = ?");
            header.bindAll(cartId);
            const std::size_t headerBytes = header.step() ? bytesOf(header) : 0;
            SqlStatement lines = c.prepare("SELECT * FROM pos_cart_line_entries WHERE cart_id = ?");
            lines.bindAll(cartId);
            std::size_t lineBytes = 0;
            std::size_t count = 0;
            while (lines.step()) {
                lineBytes += bytesOf(lines);
                ++count;
            }
            // The line size is the average over the cart's rows, rounded down: 200 rows with
            // 180,100 bytes of text give 900. A cart without rows gives 0 instead of a division by
            // zero.
            return std::pair(headerBytes, count ? lineBytes / count : 0);
        }));
        const std::string headerBody(stored.first, 'h');
        const std::string lineBody(stored.second, 'l');
        for (int i = 0; i < kLines; ++i) {
            // The bare table's key is the line id and its insert does not replace, so each id must
            // be new in that file; the cart id in front keeps iterations apart.
            const std::string id = cartId + "-" + std::to_string(i);
            const auto start = std::chrono::steady_clock::now();
            bare.commit(id, headerBody, lineBody);
            bares.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        state.ResumeTiming();
    }
    std::sort(samples.begin(), samples.end());
    // Needs the samples sorted and at least one of them. With 1,000 samples the median is index
    // 499 and the p99 index 989.
    const auto at = [&](double q) { return samples[std::size_t(q * double(samples.size() - 1))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = samples.back();
    // percentile() sorts its own copy, so bares can stay in the order of timing. The lower bound
    // keeps the ratios below from dividing by zero.
    const double bareP50 = std::max(bench::percentile(bares, 0.50), 1e-6);
    const double bareP99 = std::max(bench::percentile(bares, 0.99), 1e-6);
    state.counters["floor_commit_p50_ms"] = bareP50;
    state.counters["floor_commit_p99_ms"] = bareP99;
    state.counters["p50_x_floor"] = at(0.50) / bareP50;
    state.counters["p99_x_floor"] = at(0.99) / bareP99;
    // Both threads: the event loop's preview and encoding, the database thread's write.
    state.counters["cpu_ms_per_add"] = 1000.0 * double(cpu) / CLOCKS_PER_SEC / double(samples.size());
    const double adds = double(samples.size());
    state.counters["kB_written_per_add"] = double(ioUsed.bytesWritten) / 1024.0 / adds;
    state.counters["wal_syncs_per_add"] = double(ioUsed.walSyncs) / adds;
    // Syncs of the main file: checkpoints.
    state.counters["checkpoints_per_add"] = double(ioUsed.mainSyncs) / adds;
}
// Five iterations of 200 adds give 1,000 samples, and as many bare commits to compare them with.
BENCHMARK(BM_CartAdd200LinesOver100kCatalogue)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {

PosCart cartOf200Lines() {
    PosCart cart;
    cart.id = "active-cart::rows";
    for (int i = 0; i < kLines; ++i) {
        const PosProduct p = bench::cartCatalogueProduct(i * 499);
        cart.lines.push_back(makeCartLine(NewCartLine{
            .product = p, .quantity = 1, .cataloguePriceMinor = p.priceMinor, .now = DateTime::now()}));
    }
    return cart;
}

}  // namespace

// The rows of a 200-line cart, every line encoded with its product snapshot.
static void BM_CartRow200LinesEncodedWhole(benchmark::State& state) {
    PosCart cart = cartOf200Lines();
    for (auto _ : state) {
        // The cached benchmark makes this same edit, so the difference between the two timings
        // comes from the reused texts.
        cart.lines[5].quantity += 1;
        benchmark::DoNotOptimize(storedCartForm(cart, DateTime::now()));
    }
    double bytes = 0;
    // Encoded once more after the loop, so counting the bytes is not timed. The loop's reference
    // to the lines member keeps the whole returned temporary alive until the loop ends.
    for (const StoredCartLineText& line : storedCartForm(cart, DateTime::now()).lines) {
        bytes += double(line.text->size());
    }
    state.counters["lines_json_bytes"] = bytes;
}
BENCHMARK(BM_CartRow200LinesEncodedWhole)->Unit(benchmark::kMicrosecond);

// The same rows after one line changed, the other 199 texts reused.
static void BM_CartRow200LinesOneChanged(benchmark::State& state) {
    PosCart cart = cartOf200Lines();
    CartLinesTextCache cache;
    // Fills the cache before timing starts; otherwise the first pass would encode all 200 lines.
    benchmark::DoNotOptimize(storedCartForm(cart, DateTime::now(), &cache));
    for (auto _ : state) {
        cart.lines[5].quantity += 1;
        benchmark::DoNotOptimize(storedCartForm(cart, DateTime::now(), &cache));
    }
}
BENCHMARK(BM_CartRow200LinesOneChanged)->Unit(benchmark::kMicrosecond);
