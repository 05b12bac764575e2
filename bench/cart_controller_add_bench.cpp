#include "core/state/state.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/pos_core/data/datasources/pos_cart_rows.h"
#include "features/pos_core/data/datasources/pos_local_data_source.h"
#include "features/pos_core/data/repositories/pos_repository.h"
#include "features/pos_core/domain/cart_line_assembly.h"
#include "features/pos_core/presentation/controllers/cart_controller.h"
#include "features/pos_core/presentation/controllers/pos_providers.h"

#include "bench_database.h"
#include "run_task.h"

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

constexpr int kCatalogue = 100'000;
constexpr int kLines = 200;

// A catalogue entry as a refresh stores it: tracked stock, two units, codes, a branch entry.
PosProduct catalogueProduct(int i) {
    PosProduct p;
    p.id = "product-" + std::to_string(i);
    p.storeId = "store-1";
    p.name = "Product " + std::to_string(i);
    p.sku = "SKU-" + std::to_string(i);
    p.primaryBarcode = std::to_string(6'000'000'000'000 + i);
    p.barcodes = {*p.primaryBarcode};
    p.baseUnitCode = "pcs";
    p.saleUnitCode = "pcs";
    p.trackInventory = true;
    p.priceMinor = 100 + i % 5000;
    p.costMinor = 50 + i % 3000;
    p.stockOnHand = 1000;
    PosUnit piece;
    piece.id = "u-pcs";
    piece.code = "pcs";
    piece.name = "Piece";
    piece.isBaseUnit = true;
    PosUnit box = piece;
    box.id = "u-box";
    box.code = "box";
    box.name = "Box";
    box.conversionFactor = 12;
    box.isBaseUnit = false;
    p.units = {piece, box};
    PosBranchAvailability branch;
    branch.branchId = "branch-1";
    branch.stockOnHand = 800;
    p.branchSettings = {branch};
    return p;
}

struct Catalogue {
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database = open(dir.path());
    std::shared_ptr<PosLocalDataSource> local = std::make_shared<PosLocalDataSource>(database);
    std::vector<PosProduct> picked;

    static std::shared_ptr<AppDatabase> open(const QString& folder) {
        AppDatabaseOptions options;
        options.encryption = std::make_shared<LocalDatabaseEncryption>(
            "bench_cart", std::make_shared<bench::FixedKeyStore>(), [folder] { return folder; });
        return std::make_shared<AppDatabase>(std::move(options));
    }

    Catalogue() {
        std::vector<PosProduct> products;
        products.reserve(kCatalogue);
        for (int i = 0; i < kCatalogue; ++i) {
            products.push_back(catalogueProduct(i));
        }
        test::runTask(local->replaceCatalog({}, std::move(products), "store-1"));
        // Closing hands the catalogue's pages to the main file now, not during the timed adds.
        test::runTask(database->close());
        database = open(dir.path());
        local = std::make_shared<PosLocalDataSource>(database);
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
    bench::ensureApplication();
    static Catalogue catalogue;
    std::vector<double> samples;
    std::clock_t cpu = 0;
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PosRepositoryCollaborators collaborators;
        collaborators.local = catalogue.local;
        collaborators.pricing = [] { return CartPricingService(); };
        auto repository = std::make_shared<PosRepository>(std::move(collaborators));
        ProviderContainer container;
        container.overrideWithValue(posRepositoryProvider, repository);
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("store-1"));
        container.overrideWithValue(activeBranchIdProvider, std::optional<std::string>("branch-1"));
        container.overrideWithValue(cartPricingServiceProvider, CartPricingService());
        container.overrideWithValue(activeCartStorageIdProvider,
                                    "active-cart::bench-" + std::to_string(run++));
        container.overrideWith(
            posInventoryBranchStocksProvider,
            [](Ref&, StreamSink<std::vector<InventoryStockRecord>> sink) { sink.add({}); });
        test::runTask(container.future(cartControllerProvider));
        const auto controller = container.notifier(cartControllerProvider);
        state.ResumeTiming();

        const std::clock_t cpuStart = std::clock();
        for (const PosProduct& product : catalogue.picked) {
            const auto start = std::chrono::steady_clock::now();
            if (!test::runTask(controller->addProduct(product, std::nullopt))) {
                state.SkipWithError("an add was refused");
                return;
            }
            samples.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        cpu += std::clock() - cpuStart;
    }
    std::sort(samples.begin(), samples.end());
    const auto at = [&](double q) { return samples[std::size_t(q * double(samples.size() - 1))]; };
    state.counters["p50_ms"] = at(0.50);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = samples.back();
    // Both threads: the event loop's preview and encoding, the database thread's write.
    state.counters["cpu_ms_per_add"] = 1000.0 * double(cpu) / CLOCKS_PER_SEC / double(samples.size());
}
BENCHMARK(BM_CartAdd200LinesOver100kCatalogue)->Unit(benchmark::kMillisecond)->Iterations(5);

namespace {

PosCart cartOf200Lines() {
    PosCart cart;
    cart.id = "active-cart::rows";
    for (int i = 0; i < kLines; ++i) {
        const PosProduct p = catalogueProduct(i * 499);
        cart.lines.push_back(makeCartLine(NewCartLine{
            .product = p, .quantity = 1, .cataloguePriceMinor = p.priceMinor, .now = DateTime::now()}));
    }
    return cart;
}

}  // namespace

// The row of a 200-line cart, every line encoded with its product snapshot.
static void BM_CartRow200LinesEncodedWhole(benchmark::State& state) {
    PosCart cart = cartOf200Lines();
    for (auto _ : state) {
        cart.lines[5].quantity += 1;
        benchmark::DoNotOptimize(cartToCompanion(cart, DateTime::now()));
    }
    state.counters["lines_json_bytes"] =
        double(cartToCompanion(cart, DateTime::now()).linesJson.value().size());
}
BENCHMARK(BM_CartRow200LinesEncodedWhole)->Unit(benchmark::kMicrosecond);

// The same row after one line changed, the other 199 texts reused.
static void BM_CartRow200LinesOneChanged(benchmark::State& state) {
    PosCart cart = cartOf200Lines();
    CartLinesTextCache cache;
    benchmark::DoNotOptimize(cartToCompanion(cart, DateTime::now(), &cache));
    for (auto _ : state) {
        cart.lines[5].quantity += 1;
        benchmark::DoNotOptimize(cartToCompanion(cart, DateTime::now(), &cache));
    }
}
BENCHMARK(BM_CartRow200LinesOneChanged)->Unit(benchmark::kMicrosecond);
