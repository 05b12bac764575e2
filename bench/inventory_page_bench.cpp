#include "bench_memory.h"
#include "bench_percentile.h"
#include "features/operations/domain/inventory_stock_table.h"
#include "features/operations/presentation/pages/inventory_lists.h"

#include <benchmark/benchmark.h>

#include <QScrollBar>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using nelvo::InventoryCatalogProduct;
using nelvo::InventoryStockRecord;
using nelvo::InventoryStockTable;
using Clock = std::chrono::steady_clock;

constexpr int kProducts = 100000;  // each stocked in two branches: 200,000 rows

using nelvo::bench::residentMegabytes;

std::vector<InventoryStockRecord> rows() {
    std::vector<InventoryStockRecord> all;
    all.reserve(2 * kProducts);
    const char* categories[] = {"Drinks", "Bakery", "Dairy", "Produce", "Frozen", "Household"};
    for (int p = 0; p < kProducts; ++p) {
        for (int b = 1; b <= 2; ++b) {
            InventoryStockRecord row;
            row.storeProductId = "prod-" + std::to_string(p);
            row.id = row.storeProductId + "@b" + std::to_string(b);
            row.branchId = "b" + std::to_string(b);
            row.productName = "Product " + std::to_string(p);
            row.branchName = "Branch " + std::to_string(b);
            row.sku = "SKU-" + std::to_string(p);
            row.barcode = std::to_string(4000000000000LL + p);
            row.categoryName = categories[p % 6];
            row.status = p % 11 == 0 ? "low" : "healthy";
            row.availableQuantity = p % 50;
            row.onHandQuantity = p % 50;
            row.reorderLevel = 5;
            row.inventoryValue = (p % 50) * 2.5;
            all.push_back(std::move(row));
        }
    }
    return all;
}

std::vector<InventoryCatalogProduct> catalogue() {
    std::vector<InventoryCatalogProduct> all;
    all.reserve(kProducts);
    for (int p = 0; p < kProducts; ++p) {
        all.push_back({"prod-" + std::to_string(p), true, double(p % 40), 6, {}});
    }
    return all;
}

// The stock table of the page at 100,000 products and its painted list, built once.
struct InventoryScreen {
    InventoryScreen() {
        const double before = residentMegabytes();
        stored = rows();
        products = catalogue();
        const auto start = Clock::now();
        table = std::make_shared<InventoryStockTable>(stored, products);
        buildMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        residentAfterBuild = residentMegabytes();
        residentGrowth = residentAfterBuild - before;
        model = new nelvo::InventoryStockListModel;
        view = new nelvo::InventoryPaneListView(nelvo::InventoryPaneListView::Kind::stock);
        view->setModel(model);
        view->resize(1200, 800);
        view->show();
        show({});
    }

    void show(const nelvo::InventoryStockSelection& selection) {
        const auto places = table->visible(selection);
        auto groups = table->groups(places);
        benchmark::DoNotOptimize(table->metrics(places, groups));
        model->setContent(table, std::move(groups));
        view->viewport()->repaint();
    }

    std::vector<InventoryStockRecord> stored;
    std::vector<InventoryCatalogProduct> products;
    std::shared_ptr<const InventoryStockTable> table;
    nelvo::InventoryStockListModel* model = nullptr;
    nelvo::InventoryPaneListView* view = nullptr;
    double buildMs = 0;
    double residentAfterBuild = 0;
    double residentGrowth = 0;
};

InventoryScreen& screen() {
    static InventoryScreen instance;
    return instance;
}

// A keystroke after the debounce: the rows picked, grouped, counted, and the list repainted.
void BM_InventoryKeystrokeToRepaintedList(benchmark::State& state) {
    InventoryScreen& s = screen();
    const std::vector<std::string> typed{"p",           "pr",    "product 1", "product 12",
                                         "product 123", "sku-9", "dairy",     ""};
    std::vector<double> samples;
    std::size_t n = 0;
    for (auto _ : state) {
        nelvo::InventoryStockSelection selection;
        selection.query = typed[n++ % typed.size()];
        const auto start = Clock::now();
        s.show(selection);
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["p99_ms"] = nelvo::bench::percentile(samples, 0.99);
    state.counters["median_ms"] = nelvo::bench::percentile(samples, 0.50);
    state.counters["table_build_ms"] = s.buildMs;
    state.counters["rss_mb"] = s.residentAfterBuild;
    state.counters["rss_growth_mb"] = s.residentGrowth;
}
BENCHMARK(BM_InventoryKeystrokeToRepaintedList)->Iterations(80)->Unit(benchmark::kMillisecond);

// A chip or a sort: the same selection path with an order to apply.
void BM_InventorySortToRepaintedList(benchmark::State& state) {
    InventoryScreen& s = screen();
    std::vector<double> samples;
    std::size_t n = 0;
    for (auto _ : state) {
        nelvo::InventoryStockSelection selection;
        selection.filters.sortBy = nelvo::kInventorySorts[n++ % 6];
        const auto start = Clock::now();
        s.show(selection);
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["p99_ms"] = nelvo::bench::percentile(samples, 0.99);
    state.counters["median_ms"] = nelvo::bench::percentile(samples, 0.50);
}
BENCHMARK(BM_InventorySortToRepaintedList)->Iterations(60)->Unit(benchmark::kMillisecond);

// Scrolling the whole list: each step moves 120 pixels and paints one frame.
void BM_InventoryScrollFrame(benchmark::State& state) {
    InventoryScreen& s = screen();
    s.show({});
    std::vector<double> samples;
    QScrollBar* bar = s.view->verticalScrollBar();
    for (auto _ : state) {
        const auto start = Clock::now();
        bar->setValue(bar->value() + 120 > bar->maximum() ? 0 : bar->value() + 120);
        s.view->viewport()->repaint();
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["p99_ms"] = nelvo::bench::percentile(samples, 0.99);
    state.counters["max_ms"] = nelvo::bench::percentile(samples, 1.0);
}
BENCHMARK(BM_InventoryScrollFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

// One committed stock row change: what the UI thread pays once the rebuilt table is back (the
// rebuild itself runs on a worker; its time is table_build_ms above).
void BM_InventoryRowChangeOnTheUiThread(benchmark::State& state) {
    InventoryScreen& s = screen();
    std::vector<double> samples;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s.stored[std::size_t(n++ * 7919) % s.stored.size()].availableQuantity += 1;
        auto rebuilt = std::make_shared<InventoryStockTable>(s.stored, s.products);
        state.ResumeTiming();
        const auto start = Clock::now();
        s.table = std::move(rebuilt);
        s.show({});
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["p99_ms"] = nelvo::bench::percentile(samples, 0.99);
    state.counters["median_ms"] = nelvo::bench::percentile(samples, 0.50);
}
BENCHMARK(BM_InventoryRowChangeOnTheUiThread)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
