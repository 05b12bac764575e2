#include "bench_database.h"
#include "bench_scale.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/shell/data/product_index_search_source.h"
#include "features/shell/domain/global_search_rows.h"
#include "features/shell/domain/search_record_kind.h"
#include "run_task.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

const int kProducts = nelvo::bench::scaled<int>(100'000);

// An encrypted application database with a store of 100,000 products written by the catalogue
// replace (JSON columns filled), and the product list of the global search over it.
struct Catalogue {
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<PosLocalDataSource> local;
    std::unique_ptr<ProductIndexSearchSource> source;

    Catalogue() {
        AppDatabaseOptions options;
        const QString folder = dir.path();
        options.encryption = std::make_shared<LocalDatabaseEncryption>(
            "bench_db", std::make_shared<bench::FixedKeyStore>(), [folder] { return folder; });
        database = std::make_shared<AppDatabase>(std::move(options));
        local = std::make_shared<PosLocalDataSource>(database);
        const char* words[] = {"Sugar", "Rice", "Maize flour", "Cooking oil", "Soap", "Tea", "Salt", "Milk"};
        std::vector<PosProduct> products;
        products.reserve(kProducts);
        for (int i = 0; i < kProducts; ++i) {
            PosProduct p;
            p.id = "p-" + std::to_string(i);
            p.storeId = "store-1";
            p.name = std::string(words[i % 8]) + " " + std::to_string(i % 997) + " pack " + std::to_string(i);
            p.sku = "SKU-" + std::to_string(i);
            p.units = {PosUnit{.id = "u1", .code = "pcs", .name = "Piece"}};
            p.variants = {PosVariant{.id = "v1", .name = "Default"}};
            products.push_back(std::move(p));
        }
        test::runTask(local->replaceCatalog({}, std::move(products), "store-1"));
        source = std::make_unique<ProductIndexSearchSource>(local, [] { return std::string("store-1"); });
        // The index is built by the first search after a write; typing starts after that.
        test::runTask(source->matchTake(QString(), 1));
    }
};

Catalogue& catalogue() {
    static Catalogue instance;
    return instance;
}

// What one debounce expiry costs: the product list's search for the text, the rows built from its
// hits with the pages and actions, ordered and cut to 20.
void oneKeystroke(const QString& text) {
    const auto found =
        test::runTask(catalogue().source->matchTake(text.toLower(), kSearchRecordHitsPerSource));
    const SearchRecordLabels labels{"Product",    "Customer",        "Invoices and sales",   "Suppliers",
                                    "Purchasing", "Stock transfers", "Commercial documents", "Branches",
                                    "Staff",      "Exchange rates",  "Tax profiles"};
    std::vector<SearchRecordHit> hits;
    for (const auto& fields : found) {
        hits.push_back(searchRecordHit(SearchRecordKind::product, fields, labels));
    }
    auto items = searchPageItems({{"dashboard", "Dashboard", "dashboard"}, {"pos", "Point of Sale", "pos"}});
    auto records = searchRecordItems(hits);
    items.insert(items.end(), records.begin(), records.end());
    benchmark::DoNotOptimize(
        searchRows(std::move(items), text, SearchFilter::all, SearchSort::relevance, {}));
}

// Typing "sugar 99" one letter at a time, then a text that matches nothing (the whole index is
// walked), and a SKU. Reports the 99th percentile of the keystrokes.
void BM_GlobalSearchProductsPerKeystroke(benchmark::State& state) {
    catalogue();
    const QStringList texts{"s",       "su",       "sug",         "suga",      "sugar",        "sugar ",
                            "sugar 9", "sugar 99", "zzz-no-such", "sku-99999", "milk 5 pack 4"};
    std::vector<double> millis;
    for (auto _ : state) {
        for (const QString& text : texts) {
            const auto start = std::chrono::steady_clock::now();
            oneKeystroke(text);
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(millis.begin(), millis.end());
    state.counters["p50_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
    state.counters["max_ms"] = millis.back();
}
BENCHMARK(BM_GlobalSearchProductsPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
