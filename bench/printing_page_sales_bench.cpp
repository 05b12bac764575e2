// The printing page over a store of 1,000,000 local sales: the time from a keystroke in its search
// to the first page of cards, and from the first cards to the four metrics.
#include "bench_memory.h"
#include "bench_percentile.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/printing/presentation/printing_foundation_page.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/data/datasources/sale_period_reader.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/controllers/sale_period_list_model.h"
#include "features/sale/presentation/controllers/sale_period_providers.h"
#include "settings/presentation/store_config_provider.h"

#include "bench_database.h"
#include "bench_scale.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

const int kSales = nelvo::bench::scaled<int>(1'000'000);

std::shared_ptr<AppDatabase> openDatabase(const QString& folder) {
    AppDatabaseOptions options;
    options.encryption = std::make_shared<LocalDatabaseEncryption>(
        "bench_printing", std::make_shared<bench::FixedKeyStore>(), [folder] { return folder; });
    return std::make_shared<AppDatabase>(std::move(options));
}

// Four years of sales, one in three to a named customer, most synced, some pending or failed.
struct PrintingStore {
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database = openDatabase(dir.path());

    PrintingStore() {
        const std::int64_t end = 1'797'000'000;
        const std::int64_t span = 4LL * 365 * 24 * 3600;
        const char* statuses[] = {"synced", "synced", "synced", "pending_sync", "failed", "conflict"};
        test::runTask(database->serializedWrite([&](SqlConnection& c) {
            SqlStatement insert = c.prepare(
                "INSERT INTO pos_sale_entries (local_id, local_sale_number, invoice_number, store_id, "
                "customer_name, grand_total, sync_status, sale_json, sold_at, created_at) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
            for (int i = 0; i < kSales; ++i) {
                const std::int64_t soldAt = end - (span * i) / kSales;
                const std::string id = "sale-" + std::to_string(i);
                const std::string number = "S-" + std::to_string(i);
                const std::string customer =
                    i % 3 == 0 ? "Customer " + std::to_string(i % 5000) : std::string();
                const std::string json =
                    "{\"localId\":\"" + id + "\",\"localSaleNumber\":\"" + number +
                    "\",\"storeId\":\"store-1\",\"grandTotalMinor\":" + std::to_string(500 + i % 900) +
                    ",\"cartSnapshot\":{\"id\":\"c\",\"lines\":[]}}";
                insert.bindAll(id, number, "INV-" + std::to_string(i), std::string("store-1"),
                               customer.empty() ? SqlValue() : SqlValue(customer),
                               double(500 + i % 900) / 100.0, std::string(statuses[i % 6]), json, soldAt,
                               soldAt);
                insert.run();
                insert.reset();
            }
        }));
        // Closing hands the pages to the main file now, not during the timed work.
        test::runTask(database->close());
        database = openDatabase(dir.path());
    }
};

struct PrintingBench {
    PrintingStore store;
    ProviderContainer container;

    PrintingBench() {
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("store-1"));
        container.overrideWithValue(signedInSessionProvider, std::optional<AppSession>());
        StoreConfigSnapshot config;
        config.currency = "MWK";
        container.overrideWithValue(storeConfigProvider, config);
        // Every read of the page (the label quick print's product search too) goes to the bench's
        // file, not to the machine's own application database.
        container.overrideWithValue(appDatabaseProvider, store.database);
        container.overrideWithValue(salePeriodReaderProvider,
                                    std::make_shared<SalePeriodReader>(store.database));
    }
};

bool spinUntil(const std::function<bool()>& done) {
    QElapsedTimer limit;
    limit.start();
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (limit.elapsed() > 60'000) {
            return false;
        }
    }
    return true;
}

// Types "Customer 42" a letter at a time, then clears it; each keystroke is timed until the
// page has the first cards of its text painted, and then until its metrics are in.
void BM_PrintingPageSearchAndMetrics1M(benchmark::State& state) {
    static PrintingBench& fixture = *new PrintingBench;
    const QString typed = QStringLiteral("Customer 42");
    std::vector<double> firstPages;
    std::vector<double> metrics;
    std::vector<double> openMetrics;
    double firstSearchGrowth = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        auto page = std::make_unique<PrintingFoundationPage>(fixture.container, nullptr);
        page->resize(1280, 900);
        page->show();
        page->startNow();
        SalePeriodListModel* model = page->sales();
        if (!spinUntil([&] { return !model->isLoading() && !model->isCounting(); })) {
            state.SkipWithError("the page never counted the store");
            return;
        }
        openMetrics.push_back(double(clock.nsecsElapsed()) / 1e6);
        for (int length = 1; length <= typed.size(); ++length) {
            const double residentBefore = bench::residentMegabytes();
            clock.restart();
            page->searchField()->setText(typed.left(length));
            if (!spinUntil([&] { return !model->isLoading(); })) {
                state.SkipWithError("a search never showed its first page");
                return;
            }
            page->repaint();
            firstPages.push_back(double(clock.nsecsElapsed()) / 1e6);
            clock.restart();
            spinUntil([&] { return !model->isCounting(); });
            metrics.push_back(double(clock.nsecsElapsed()) / 1e6);
            if (metrics.size() == 1) {
                firstSearchGrowth = bench::residentMegabytes() - residentBefore;
            }
        }
        page->searchField()->clear();
        spinUntil([&] { return !model->isLoading() && !model->isCounting(); });
    }
    // The floor, timed in the same minutes: the first page's 50 stored rows read bare through the
    // database thread, with nothing decoded or shown.
    std::vector<double> floors;
    for (int i = 0; i < 20; ++i) {
        QElapsedTimer clock;
        clock.start();
        test::runTask(fixture.store.database->read([](SqlConnection& c) {
            SqlStatement rows = c.prepare(
                "SELECT * FROM pos_sale_entries WHERE store_id = ? ORDER BY sold_at DESC, local_id DESC "
                "LIMIT 50");
            rows.bindAll(std::string("store-1"));
            while (rows.step()) {
            }
        }));
        floors.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    const double floor = std::max(bench::percentile(floors, 0.50), 1e-6);
    state.counters["floor_page_read_ms"] = floor;
    state.counters["first_page_p99_x_floor"] = bench::percentile(firstPages, 0.99) / floor;
    state.counters["open_metrics_p99_x_floor"] = bench::percentile(openMetrics, 0.99) / floor;
    state.counters["first_page_p50_ms"] = bench::percentile(firstPages, 0.50);
    state.counters["first_page_p99_ms"] = bench::percentile(firstPages, 0.99);
    // The first searched metrics of the process read the store's search texts into memory.
    state.counters["first_search_metrics_ms"] = metrics.empty() ? 0 : metrics.front();
    state.counters["first_search_rss_growth_mb"] = firstSearchGrowth;
    state.counters["search_metrics_p50_ms"] = bench::percentile(metrics, 0.50);
    state.counters["search_metrics_p99_ms"] = bench::percentile(metrics, 0.99);
    state.counters["open_metrics_p50_ms"] = bench::percentile(openMetrics, 0.50);
    state.counters["open_metrics_p99_ms"] = bench::percentile(openMetrics, 0.99);
}
BENCHMARK(BM_PrintingPageSearchAndMetrics1M)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
