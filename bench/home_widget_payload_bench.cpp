// The home-widget payload of a store with 1,000,000 sales (3,000 of them today), 100,000 products
// and a stock row for each: the whole build, its reads on the database thread.
#include "bench_percentile.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "database/schema/app_database_base.h"
#include "features/home_widgets/data/home_widget_local_data_source.h"
#include "features/sale/data/datasources/pos_sale_rows.h"

#include "bench_database.h"
#include "bench_scale.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTime>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

// Today's sales are part of this count: the seed writes kSales - kToday older rows, so kToday must
// not exceed it.
const int kSales = nelvo::bench::scaled<int>(1'000'000);
const int kToday = nelvo::bench::scaled<int>(3'000);
const int kProducts = nelvo::bench::scaled<int>(100'000);

// Called twice on the same folder, first to seed and then to reopen, so the name and the key store
// must stay as they are for the second database to read what the first wrote. The folder is
// captured by value because the callback outlives this call.
std::shared_ptr<AppDatabase> openDatabase(const QString& folder) {
    AppDatabaseOptions options;
    options.encryption = std::make_shared<LocalDatabaseEncryption>(
        "bench_widgets", std::make_shared<bench::FixedKeyStore>(), [folder] { return folder; });
    return std::make_shared<AppDatabase>(std::move(options));
}

// Three lines priced 250, 350 and 450 in quantities 1, 2 and 3 give 250 + 700 + 1350 = 2300 for
// each sale, and the single cash payment covers exactly that.
PosSaleRecord todaySale(int i, const DateTime& soldAt) {
    PosSaleRecord sale;
    sale.localId = "today-" + std::to_string(i);
    sale.localSaleNumber = "SALE-T-" + std::to_string(i);
    sale.storeId = "store-1";
    sale.branchId = "branch-1";
    // Every tenth sale, starting with i = 0, is still pending: 300 of 3,000.
    sale.syncStatus = i % 10 == 0 ? "pending_sync" : "synced";
    sale.soldAt = soldAt;
    sale.cartSnapshot = PosCart::empty("sold");
    for (int l = 0; l < 3; ++l) {
        CartLine line;
        line.id = "line-" + std::to_string(l);
        // The modulo keeps the ids among the seeded products. Sale 1 takes products 7, 8 and 9,
        // sale 2 takes 14, 15 and 16.
        line.productId = "product-" + std::to_string((i * 7 + l) % kProducts);
        line.productName = "Product " + std::to_string((i * 7 + l) % kProducts);
        line.quantity = 1 + l;
        line.unitPriceMinor = 250 + l * 100;
        line.productSnapshot.edit().costMinor = 150;
        sale.cartSnapshot.lines.push_back(line);
        sale.grandTotalMinor += line.unitPriceMinor * (1 + l);
    }
    sale.payments.push_back(CartPayment{.method = "cash", .amountMinor = sale.grandTotalMinor});
    return sale;
}

struct WidgetStore {
    // Must stay above `database`, whose initializer asks it for the path.
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database = openDatabase(dir.path());

    WidgetStore() {
        // Local midnight divides the seed: older sales end one second before it and today's start
        // on it.
        const QDateTime midnight(QDate::currentDate(), QTime(0, 0), Qt::LocalTime);
        const std::int64_t todayStart = midnight.toSecsSinceEpoch();
        const std::int64_t span = 4LL * 365 * 24 * 3600;
        db::AppDatabaseBase tables;
        test::runTask(database->serializedWrite([&](SqlConnection& c) {
            SqlStatement insert = c.prepare(
                "INSERT INTO pos_sale_entries (local_id, local_sale_number, store_id, grand_total, "
                "sale_json, sold_at, created_at, sync_status) VALUES (?, ?, ?, ?, ?, ?, ?, 'synced')");
            const int older = kSales - kToday;
            for (int i = 0; i < older; ++i) {
                // Spreads the older sales evenly backwards over four years: i = 0 falls one second
                // before midnight, and at full size the next ones follow about 126 seconds apart.
                // The product span * i passes 10^14, so it needs the 64-bit type. With no older
                // sales the loop does not run and nothing is divided by zero.
                const std::int64_t soldAt = todayStart - 1 - (span * i) / older;
                const std::string id = "old-" + std::to_string(i);
                const std::string json =
                    "{\"localId\":\"" + id + "\",\"localSaleNumber\":\"S-" + std::to_string(i) +
                    "\",\"storeId\":\"store-1\",\"grandTotalMinor\":" + std::to_string(500 + i % 900) +
                    ",\"cartSnapshot\":{\"id\":\"c\",\"lines\":[]}}";
                // The column holds major units and the JSON minor ones: i = 1000 stores 6.0 here
                // and 600 there.
                insert.bindAll(id, "S-" + std::to_string(i), std::string("store-1"),
                               double(500 + i % 900) / 100.0, json, soldAt, soldAt);
                insert.run();
                // SQLite takes no new bindings on a statement that has run until it is reset.
                insert.reset();
            }
            for (int i = 0; i < kToday; ++i) {
                // Eight seconds apart, 3,000 sales end at 06:39:52. Above 10,800 sales the last
                // ones would fall into the next day.
                const DateTime soldAt = DateTime::fromQDateTime(midnight.addSecs(i * 8));
                // Unlike the older rows, these go through the app's own conversion, so their JSON
                // carries full carts with lines and payments.
                tables.posSaleEntries().upsert(c, saleToCompanion(todaySale(i, soldAt), soldAt));
            }
            SqlStatement product = c.prepare(
                "INSERT INTO pos_product_entries (id, store_id, name, media_json, updated_at) VALUES (?, ?, "
                "?, ?, ?)");
            SqlStatement stock = c.prepare(
                "INSERT INTO inventory_snapshot_entries (id, store_id, branch_id, store_product_id, "
                "product_name, sku, "
                "status, available_quantity, reorder_level, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?)");
            for (int i = 0; i < kProducts; ++i) {
                const std::string id = "product-" + std::to_string(i);
                product.bindAll(id, std::string("store-1"), "Product " + std::to_string(i),
                                std::string(i % 2 ? "{\"url\":\"https://img.test/p.png\"}" : "{}"),
                                todayStart);
                product.run();
                product.reset();
                // The status is written directly, not worked out from the quantity: every fiftieth
                // product is "low", 2,000 of 100,000, while product 1 is "healthy" with 1
                // available.
                stock.bindAll("stock-" + std::to_string(i), std::string("store-1"), std::string("branch-1"),
                              id, "Product " + std::to_string(i), "SKU-" + std::to_string(i),
                              std::string(i % 50 == 0 ? "low" : "healthy"), double(i % 40), 5.0, todayStart);
                stock.run();
                stock.reset();
            }
        }));
        // The builds run on a new database object over the same files, not on the one that did the
        // seeding. The old one is closed first.
        test::runTask(database->close());
        database = openDatabase(dir.path());
    }
};

WidgetStore& widgetStore() {
    // Seeded on the first call and shared by both argument runs. It is never destroyed, so no
    // database teardown runs at exit.
    static WidgetStore& store = *new WidgetStore;
    return store;
}

// `fresh_day` 0: one source builds again and again, reading only the sales later writes changed,
// as the running app does between checkouts. 1: each build comes from a new source, which reads
// the whole day, as the first build after a start or a new day does.
void BM_HomeWidgetPayload1MSales100kProducts(benchmark::State& state) {
    WidgetStore& store = widgetStore();
    const bool freshDay = state.range(0) != 0;
    auto kept = std::make_unique<HomeWidgetLocalDataSource>(store.database);
    AppSession session;
    session.token = "t";
    // These ids match the seeded store and branch.
    session.store = WorkspaceContextSnapshot{.id = "store-1", .name = "Main", .currencyCode = "MWK"};
    session.branch = WorkspaceContextSnapshot{.id = "branch-1", .name = "City"};
    std::vector<double> builds;
    std::string todaySales;
    for (auto _ : state) {
        // The source is replaced before the clock starts, so the build counters leave out its
        // construction, though the benchmark's own time includes it. In the other mode the first
        // of the twenty builds also starts from a source that has read nothing.
        if (freshDay) {
            kept = std::make_unique<HomeWidgetLocalDataSource>(store.database);
        }
        QElapsedTimer clock;
        clock.start();
        const NelvoHomeWidgetsPayload payload = test::runTask(kept->buildPayload(false, session));
        builds.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        todaySales = payload.widgets.at(0).subtitle;
    }
    // The label shows the last build's subtitle, so the report tells what was read beside how long
    // it took.
    state.SetLabel(todaySales);
    state.counters["build_p50_ms"] = bench::percentile(builds, 0.50);
    state.counters["build_p99_ms"] = bench::percentile(builds, 0.99);
    state.counters["build_max_ms"] = bench::percentile(builds, 1.0);
}
BENCHMARK(BM_HomeWidgetPayload1MSales100kProducts)
    ->ArgName("fresh_day")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

}  // namespace
