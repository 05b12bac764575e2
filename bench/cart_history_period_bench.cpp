// Opening the cart history over a store of 1,000,000 sales, 5,000 of them today, and switching it
// to "year": the time from the call until the first cards are painted.
#include "bench_percentile.h"
#include "core/state/state.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "database/schema/app_database_base.h"
#include "database/schema/column_storage.h"
#include "features/sale/data/datasources/pos_sale_rows.h"
#include "features/sale/data/datasources/sale_period_reader.h"
#include "features/sale/presentation/controllers/pos_providers.h"
#include "features/sale/presentation/controllers/sale_period_list_model.h"
#include "features/sale/presentation/controllers/sale_period_providers.h"
#include "features/sale/presentation/pages/pos_page_history.h"

#include "bench_database.h"
#include "bench_scale.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

const int kSales = nelvo::bench::scaled<int>(1'000'000);
const int kToday = nelvo::bench::scaled<int>(5'000);

std::shared_ptr<AppDatabase> openDatabase(const QString& folder) {
    AppDatabaseOptions options;
    options.encryption = std::make_shared<LocalDatabaseEncryption>(
        "bench_history", std::make_shared<bench::FixedKeyStore>(), [folder] { return folder; });
    return std::make_shared<AppDatabase>(std::move(options));
}

// A sale of today as checkout stores it: three lines in its snapshot.
PosSaleRecord todaySale(int i, const DateTime& soldAt) {
    PosSaleRecord sale;
    sale.localId = "today-" + std::to_string(i);
    sale.localSaleNumber = "SALE-T-" + std::to_string(i);
    sale.storeId = "store-1";
    sale.branchId = "branch-1";
    sale.customerName =
        i % 3 == 0 ? std::optional<std::string>("Customer " + std::to_string(i)) : std::nullopt;
    sale.soldAt = soldAt;
    sale.cartSnapshot = PosCart::empty("sold");
    for (int l = 0; l < 3; ++l) {
        CartLine line;
        line.id = "line-" + std::to_string(l);
        line.productId = "product-" + std::to_string((i + l) % 1000);
        line.productName = "Product " + std::to_string((i + l) % 1000);
        line.quantity = 1 + l;
        line.unitPriceMinor = 250 + l * 100;
        sale.cartSnapshot.lines.push_back(line);
        sale.grandTotalMinor += line.unitPriceMinor * (1 + l);
    }
    return sale;
}

// 995,000 older sales spread over four years before today, and 5,000 today.
struct HistoryStore {
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database = openDatabase(dir.path());

    HistoryStore() {
        const QDateTime midnight(QDate::currentDate(), QTime(0, 0), Qt::LocalTime);
        const std::int64_t todayStart = midnight.toSecsSinceEpoch();
        const std::int64_t span = 4LL * 365 * 24 * 3600;
        db::AppDatabaseBase tables;
        test::runTask(database->serializedWrite([&](SqlConnection& c) {
            SqlStatement insert = c.prepare(
                "INSERT INTO pos_sale_entries (local_id, local_sale_number, store_id, grand_total, "
                "sale_json, "
                "sold_at, created_at) VALUES (?, ?, ?, ?, ?, ?, ?)");
            const int older = kSales - kToday;
            for (int i = 0; i < older; ++i) {
                const std::int64_t soldAt = todayStart - 1 - (span * i) / older;
                const std::string id = "old-" + std::to_string(i);
                const std::string json =
                    "{\"localId\":\"" + id + "\",\"localSaleNumber\":\"S-" + std::to_string(i) +
                    "\",\"storeId\":\"store-1\",\"grandTotalMinor\":" + std::to_string(500 + i % 900) +
                    ",\"cartSnapshot\":{\"id\":\"c\",\"lines\":[]}}";
                insert.bindAll(id, "S-" + std::to_string(i), std::string("store-1"),
                               double(500 + i % 900) / 100.0, json, soldAt, soldAt);
                insert.run();
                insert.reset();
            }
            for (int i = 0; i < kToday; ++i) {
                const DateTime soldAt = DateTime::fromQDateTime(midnight.addSecs(i * 8));
                tables.posSaleEntries().upsert(c, saleToCompanion(todaySale(i, soldAt), soldAt));
            }
        }));
        // Closing hands the pages to the main file now, not during the timed work.
        test::runTask(database->close());
        database = openDatabase(dir.path());
    }
};

struct HistoryBench {
    HistoryStore store;
    ProviderContainer container;

    HistoryBench() {
        container.overrideWithValue(activeStoreIdProvider, std::optional<std::string>("store-1"));
        container.overrideWithValue(salePeriodReaderProvider,
                                    std::make_shared<SalePeriodReader>(store.database));
    }
};

// Spins the event loop until the panel's list has its first page, then paints it.
bool waitForFirstCards(CartHistoryPanel& panel, const std::function<bool()>& ready) {
    QElapsedTimer limit;
    limit.start();
    while (!ready()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (limit.elapsed() > 20'000) {
            return false;
        }
    }
    panel.list()->viewport()->repaint();
    return true;
}

void BM_CartHistoryOpenTodayThenYear1M(benchmark::State& state) {
    // Kept to the end of the process: its widgets must not outlive the application on the way out.
    static HistoryBench& fixture = *new HistoryBench;
    std::vector<double> opens;
    std::vector<double> years;
    std::vector<double> counts;
    std::int64_t todayCount = 0;
    std::int64_t yearCount = 0;
    // The sale page builds its history face once, with the page; each turn to the history resets it
    // to today and shows it. That turn is what is timed.
    auto panel = std::make_unique<CartHistoryPanel>(fixture.container, CartHistoryPanelHooks{});
    panel->resize(480, 800);
    // Built with the page, the panel has read today long before the cashier first turns to it.
    while (panel->model()->isLoading() || panel->model()->isCounting()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    for (auto _ : state) {
        panel->hide();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        panel->reset();
        panel->show();
        if (!waitForFirstCards(
                *panel, [&] { return !panel->model()->isLoading() && panel->model()->rowCount() > 0; })) {
            state.SkipWithError("the history never showed today");
            return;
        }
        opens.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        while (panel->model()->isCounting()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        todayCount = panel->model()->summary().count;

        clock.restart();
        panel->setFilter(HistoryDateFilter::year);
        if (!waitForFirstCards(
                *panel, [&] { return !panel->model()->isLoading() && panel->model()->rowCount() > 0; })) {
            state.SkipWithError("the history never showed the year");
            return;
        }
        years.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        // The count and total follow the cards.
        clock.restart();
        while (panel->model()->isCounting()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        counts.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        yearCount = panel->model()->summary().count;
    }
    state.counters["today_sales"] = double(todayCount);
    state.counters["year_sales"] = double(yearCount);
    state.counters["open_p50_ms"] = bench::percentile(opens, 0.50);
    state.counters["open_p99_ms"] = bench::percentile(opens, 0.99);
    state.counters["year_p50_ms"] = bench::percentile(years, 0.50);
    state.counters["year_p99_ms"] = bench::percentile(years, 0.99);
    state.counters["year_max_ms"] = bench::percentile(years, 1.0);
    state.counters["year_count_p50_ms"] = bench::percentile(counts, 0.50);
}
BENCHMARK(BM_CartHistoryOpenTodayThenYear1M)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
