#include "bench_memory.h"
#include "bench_percentile.h"
#include "bench_scale.h"
#include "bench_text_scan.h"
#include "features/operations/domain/inventory_stock_table.h"
#include "features/operations/presentation/pages/inventory_lists.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QThreadPool>
#include <QWindow>

#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using nelvo::InventoryCatalogProduct;
using nelvo::InventoryStockRecord;
using nelvo::InventoryStockTable;
using Clock = std::chrono::steady_clock;

const int kProducts = nelvo::bench::scaled<int>(100000);  // each stocked in two branches: 200,000 rows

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
        // Painting needs an exposed window: without it a repaint paints nothing.
        QElapsedTimer waited;
        waited.start();
        while ((!view->windowHandle() || !view->windowHandle()->isExposed()) && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        show({});
    }

    // What the page does with a selection: rows picked and sorted, grouped, counted, the list's
    // content replaced and painted. `selectMs` gets the part before the list.
    void show(const nelvo::InventoryStockSelection& selection, double* selectMs = nullptr) {
        const auto start = Clock::now();
        nelvo::InventoryStockShown shown = table->shown(selection);
        if (selectMs) {
            *selectMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        install(std::move(shown));
    }
    void install(nelvo::InventoryStockShown shown) {
        benchmark::DoNotOptimize(shown.metrics);
        model->setContent(table, std::move(shown.groups));
        view->viewport()->repaint();
    }

    nelvo::InventoryStockRows stored;
    nelvo::InventoryCatalogRows products;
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
    std::vector<double> selecting;
    std::size_t n = 0;
    for (auto _ : state) {
        nelvo::InventoryStockSelection selection;
        selection.query = typed[n++ % typed.size()];
        double selectMs = 0;
        const auto start = Clock::now();
        s.show(selection, &selectMs);
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        selecting.push_back(selectMs);
    }
    // The floor, timed right after: the same texts looked for in every row's joined text (name,
    // branch, SKU, barcode and category, as the search reads them).
    static const nelvo::bench::BareTextScan& bare = *[&s] {
        std::vector<std::string> texts;
        texts.reserve(s.stored.size());
        for (const InventoryStockRecord& row : s.stored.items()) {
            texts.push_back(QString::fromStdString(row.productName + " " + row.branchName.value_or("") + " " +
                                                   row.sku.value_or("") + " " + row.barcode.value_or("") +
                                                   " " + row.categoryName.value_or(""))
                                .toLower()
                                .toStdString());
        }
        return new nelvo::bench::BareTextScan(std::move(texts));
    }();
    std::vector<double> floors;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        floors.push_back(bare.scan(QString::fromStdString(typed[i % typed.size()])));
    }
    nelvo::bench::BareTextScan::report(state, samples, floors);
    state.counters["p99_ms"] = nelvo::bench::percentile(samples, 0.99);
    state.counters["median_ms"] = nelvo::bench::percentile(samples, 0.50);
    state.counters["max_ms"] = nelvo::bench::percentile(samples, 1.0);
    state.counters["select_median_ms"] = nelvo::bench::percentile(selecting, 0.50);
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

// One committed stock row change: what the UI thread pays for it, as the page does it: the watch's
// new list taken (shared), and once the worker is back with the table rebuilt from it and what
// the selection shows of it, the list given that and painted, and the old table handed to a pool
// thread to free. The worker's own time is rebuild_median_ms.
void BM_InventoryRowChangeOnTheUiThread(benchmark::State& state) {
    InventoryScreen& s = screen();
    std::vector<double> samples;
    std::vector<double> rebuilds;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<InventoryStockRecord> changed = s.stored.items();
        changed[std::size_t(n++ * 7919) % changed.size()].availableQuantity += 1;
        const nelvo::InventoryStockRows emitted(std::move(changed));
        // The table the last change retired is freed by now, as it is when changes are seconds
        // apart.
        QThreadPool::globalInstance()->waitForDone();
        state.ResumeTiming();
        auto start = Clock::now();
        const nelvo::InventoryStockRows taken = emitted;
        double uiMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const auto building = Clock::now();
        auto rebuilt = std::make_shared<InventoryStockTable>(taken, s.products);
        nelvo::InventoryStockShown shown = rebuilt->shown({});
        rebuilds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - building).count());
        start = Clock::now();
        std::shared_ptr<const InventoryStockTable> retired = std::exchange(s.table, std::move(rebuilt));
        s.install(std::move(shown));
        nelvo::releaseOffUiThread(std::move(retired));
        uiMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        samples.push_back(uiMs);
        s.stored = taken;
    }
    state.counters["p99_ms"] = nelvo::bench::percentile(samples, 0.99);
    state.counters["median_ms"] = nelvo::bench::percentile(samples, 0.50);
    state.counters["rebuild_median_ms"] = nelvo::bench::percentile(rebuilds, 0.50);
}
BENCHMARK(BM_InventoryRowChangeOnTheUiThread)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
