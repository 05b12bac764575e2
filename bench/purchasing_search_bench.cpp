/*
 * Times two purchasing searches, each from the query text to a finished repaint: the purchase
 * orders list and the product drop-down of an order line. For the first, generated orders go into
 * an encrypted database in a temporary folder and are read back once into a shared search list,
 * which each keystroke then matches and hands to the card list. The second uses no database: it
 * fills a product index in memory and drives a picker widget over it. Both go round a fixed set of
 * eight queries and report percentiles in milliseconds.
 */
#include "bench_database.h"
#include "bench_percentile.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/operations/data/operations_local_data_source.h"
#include "features/operations/domain/operations_search.h"
#include "features/operations/presentation/components/operations_card_list.h"
#include "features/operations/presentation/components/operations_product_picker.h"
#include "features/operations/presentation/controllers/purchase_search_lists.h"
#include "features/operations/presentation/pages/purchase_entry_sheets.h"
#include "features/products/data/product_search_index.h"

#include "bench_scale.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <QListView>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using nelvo::Json;
using nelvo::PurchaseOrderRecord;
using nelvo::test::runTask;
using Clock = std::chrono::steady_clock;

// Both sizes pass through scaled(), so the code below works from these constants and must not
// count on exactly 100,000 rows.
const int kOrders = nelvo::bench::scaled<int>(100000);
const int kProducts = nelvo::bench::scaled<int>(100000);

// Every field follows from i, so each run stores the same data. For i = 5 that is id "o5", number
// "PO-100005", branch b1 named "Main", status "received" (5 % 3 is 2), total 52.5 and supplier
// "Blue Farm" (5 % 4 is 1).
std::vector<Json> orders() {
    std::vector<Json> all;
    all.reserve(kOrders);
    const char* suppliers[] = {"Acme Supplies", "Blue Farm", "Delta Foods", "Harbour Traders"};
    for (int i = 0; i < kOrders; ++i) {
        // The word Harbour stands in two fields: it is the branch name of every even order and
        // part of the supplier name where i % 4 is 3. Three orders in four therefore contain it.
        all.push_back(Json{{"id", "o" + std::to_string(i)},
                           {"store_id", "store-1"},
                           {"branch_id", i % 2 ? "b1" : "b2"},
                           {"purchase_number", "PO-" + std::to_string(100000 + i)},
                           {"status", i % 3 ? "received" : "draft"},
                           {"total", 10.5 * (i % 90)},
                           {"ordered_at", "2025-01-01T08:00:00Z"},
                           {"supplier", {{"name", suppliers[i % 4]}}},
                           {"branch", {{"name", i % 2 ? "Main" : "Harbour"}}},
                           {"lines", Json::array({{{"id", "l1"},
                                                   {"store_product_id", "p1"},
                                                   {"ordered_quantity", 4},
                                                   {"unit_cost", 2.5}}})}});
    }
    return all;
}

// 100,000 stored purchase orders and the orders tab's list, built once.
struct PurchasesScreen {
    PurchasesScreen() {
        nelvo::AppDatabaseOptions options;
        // The callback below captures this copy of the path, so it does not depend on the screen
        // object when it is called.
        const QString folder = dir.path();
        options.encryption = std::make_shared<nelvo::LocalDatabaseEncryption>(
            "bench_purchases", std::make_shared<nelvo::bench::FixedKeyStore>(), [folder] { return folder; });
        database = std::make_shared<nelvo::AppDatabase>(std::move(options));
        runTask(database->open());
        local = std::make_shared<nelvo::OperationsLocalDataSource>(database);
        runTask(local->replacePurchaseOrders("store-1", orders()));
        // Read and folded once, as the page's search list provider does when the orders change.
        const auto built = Clock::now();
        stored = std::make_shared<const nelvo::PurchaseOrderSearchList>(nelvo::purchaseOrderSearchList(
            runTask(local->readPurchaseOrders(std::nullopt, std::string(), "store-1"))));
        // Covers the database read as well as the folding. It is reported apart as list_build_ms
        // and is no part of the keystroke samples.
        buildMs = std::chrono::duration<double, std::milli>(Clock::now() - built).count();
        list = new nelvo::OperationsCardList;
        list->resize(1200, 720);
        list->show();
    }
    // Builds the matches for the query, then makes the list draw them. Cards are made by the
    // callback from a row number, so no card is built here for every match.
    void show(const std::string& query) {
        // The callback holds this pointer by value, which keeps the matches alive after show()
        // returns, for as long as the list holds the callback.
        auto rows = std::make_shared<const nelvo::OperationsSearchMatches<PurchaseOrderRecord>>(
            stored, nelvo::operationsSearchKey(query));
        list->cards()->setSource(int(rows->size()), [rows](int row) {
            const PurchaseOrderRecord& order = (*rows)[std::size_t(row)];
            nelvo::OperationsCard card;
            card.title = QString::fromStdString(order.purchaseNumber);
            card.lines << nelvo::purchaseSubtitle({order.supplierName, order.branchName, order.status});
            card.trailing = QString::number(order.total, 'f', 2);
            return card;
        });
        // repaint() paints before it returns. update() would only queue the paint, and the
        // caller's clock would stop before the drawing was done.
        list->viewport()->repaint();
    }

    // Declared first because members are destroyed in reverse order: the folder would be removed
    // only after the database and data source had let go of their pointers.
    QTemporaryDir dir;
    std::shared_ptr<nelvo::AppDatabase> database;
    std::shared_ptr<nelvo::OperationsLocalDataSource> local;
    std::shared_ptr<const nelvo::PurchaseOrderSearchList> stored;
    double buildMs = 0;
    nelvo::OperationsCardList* list = nullptr;
};

// A keystroke in the purchases search once the debounce has passed: the store's orders, read and
// folded when they last changed, matched against the new text and the list repainted.
void BM_PurchasesSearchKeystrokeToRepaintedList(benchmark::State& state) {
    // Kept to the end of the process, as every fixture here is: closing the database from a static
    // destructor ran an event loop after main had returned and crashed the process on its way out.
    static PurchasesScreen& screen = *new PurchasesScreen;
    const std::vector<std::string> typed{"p", "po-1", "po-12", "po-123", "acme", "harbour", "draft", ""};
    std::vector<double> samples;
    std::size_t n = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        // The counter n runs on across iterations and the remainder wraps it: the ninth iteration
        // types "p" again.
        screen.show(typed[n++ % typed.size()]);
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["p99_ms"] = nelvo::bench::percentile(samples, 0.99);
    state.counters["median_ms"] = nelvo::bench::percentile(samples, 0.50);
    state.counters["list_build_ms"] = screen.buildMs;
}
// 24 iterations are three full rounds of the eight queries, so each query weighs the same in the
// percentiles. Keep it a multiple of eight when the list changes.
BENCHMARK(BM_PurchasesSearchKeystrokeToRepaintedList)->Iterations(24)->Unit(benchmark::kMillisecond);

// A keystroke in a line's product drop-down over the store's search index of 100,000 products.
void BM_PurchaseLineProductKeystrokeToRepaintedList(benchmark::State& state) {
    std::vector<nelvo::ProductSearchEntry> entries;
    entries.reserve(kProducts);
    for (int p = 0; p < kProducts; ++p) {
        nelvo::ProductSearchEntry entry;
        // For p = 12 the entry is "Product 12" with the search texts "product 12" and "product 12
        // sku-12". The search texts are written in lower case here, while the name keeps its
        // capital.
        entry.id = "prod-" + std::to_string(p);
        entry.rowid = p + 1;
        entry.name = "Product " + std::to_string(p);
        entry.haystack = "product " + std::to_string(p);
        entry.nameAndSku = "product " + std::to_string(p) + " sku-" + std::to_string(p);
        // The id is unique, so no two entries share a key.
        entry.deduplicationKey = entry.id;
        entries.push_back(std::move(entry));
    }
    // The index and the picker are built before the loop, so the samples hold only the search and
    // the repaint.
    auto index = std::make_shared<const nelvo::ProductSearchIndex>(std::move(entries));
    nelvo::OperationsProductPicker picker(index, true);
    picker.resize(600, 300);
    picker.show();
    // Takes the first QListView below the picker. The loop dereferences it, so the picker must
    // create one in its constructor or when shown.
    auto* matches = picker.findChild<QListView*>();
    const std::vector<QString> typed{"p",           "pr",     "product 9", "product 99",
                                     "product 999", "sku-12", "zzz",       ""};
    std::vector<double> samples;
    std::size_t n = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        picker.search(typed[n++ % typed.size()]);
        matches->viewport()->repaint();
        samples.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["p99_ms"] = nelvo::bench::percentile(samples, 0.99);
    state.counters["median_ms"] = nelvo::bench::percentile(samples, 0.50);
}
// 200 iterations are 25 rounds of the eight queries.
BENCHMARK(BM_PurchaseLineProductKeystrokeToRepaintedList)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
