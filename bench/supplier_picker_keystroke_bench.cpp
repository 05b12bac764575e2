// A keystroke in the supplier product picker over 100,000 products, to the sorted, repainted
// list; and the read of the picker's catalogue when the supplier editor opens.
#include "bench_memory.h"
#include "bench_percentile.h"
#include "cart_catalogue_fixture.h"
#include "features/operations/presentation/components/supplier_product_assignment_page.h"
#include "features/operations/presentation/controllers/supplier_assignment_catalog_loader.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

using bench::residentMegabytes;

struct PickerCatalogue {
    bench::CartCatalogue catalogue;
    ProviderContainer container;
    double residentBefore = 0;
    double residentAfter = 0;
    double loadMs = 0;
    std::shared_ptr<const SupplierAssignmentCatalog> loaded;

    PickerCatalogue() {
        bench::scopeCartTo(container, catalogue.local, "bench-supplier-picker");
        residentBefore = residentMegabytes();
        QElapsedTimer clock;
        QObject screen;
        clock.start();
        loaded = test::runTask(loadActiveStoreSupplierCatalog(&container, &screen));
        loadMs = double(clock.nsecsElapsed()) / 1e6;
        residentAfter = residentMegabytes();
    }
};

PickerCatalogue& picker() {
    static PickerCatalogue& p = *new PickerCatalogue;
    return p;
}

// The editor opening: every product read a chunk at a time and kept in the picker's form.
void BM_SupplierPickerCatalogueLoad100k(benchmark::State& state) {
    PickerCatalogue& p = picker();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.loaded->size());
    }
    state.counters["products"] = double(p.loaded->size());
    state.counters["load_ms"] = p.loadMs;
    state.counters["rss_mb"] = p.residentAfter;
    state.counters["rss_growth_mb"] = p.residentAfter - p.residentBefore;
}
BENCHMARK(BM_SupplierPickerCatalogueLoad100k)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each keystroke: the search text to the filter, the products matched and ordered again, the list
// and the hero figures laid out and the page repainted.
void BM_SupplierPickerKeystroke100k(benchmark::State& state) {
    PickerCatalogue& p = picker();
    FormatContext format;
    format.storeScope = NelvoStoreScope{"USD", std::nullopt};
    static SupplierProductAssignmentPage& page =
        *new SupplierProductAssignmentPage(p.loaded, {}, "USD", format);
    page.resize(900, 1000);
    page.show();
    QCoreApplication::processEvents();
    const std::vector<QString> texts{"p",        "pr",        "pro",         "prod",        "product",
                                     "product ", "product 9", "product 99",  "product 999", "s",
                                     "sk",       "sku-1",     "sku-12",      "6000",        "600000000012",
                                     "zzzz",     "",          " PRODUCT 5 ", "9",           "99"};
    std::vector<double> millis;
    int round = 0;
    for (auto _ : state) {
        // Every other round under another sort, so the keystrokes meet each order.
        page.setSort(round++ % 2 == 0 ? SupplierProductSort::nameAsc : SupplierProductSort::stockDesc);
        for (const QString& text : texts) {
            QElapsedTimer clock;
            clock.start();
            page.setSearchText(text);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            page.repaint();
            millis.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
    }
    state.counters["median_ms"] = bench::percentile(millis, 0.50);
    state.counters["p99_ms"] = bench::percentile(millis, 0.99);
    state.counters["max_ms"] = bench::percentile(millis, 1.00);
    state.counters["rss_mb"] = residentMegabytes();
}
BENCHMARK(BM_SupplierPickerKeystroke100k)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
