#include "database/core/sql_connection.h"
#include "database/search/local_search_query.h"
#include "database/tables/pos_product_entries.h"
#include "features/shell/domain/global_search_rows.h"
#include "features/shell/domain/search_record_kind.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace nelvo;
using namespace nelvo::db;

constexpr int kProducts = 100'000;
constexpr char kRawKey[] = "x'2DD29CA851E7B56E4697B0E1F08507293D761A05CE4D1B628663F411A8086D99'";

// An encrypted file with a store of 100,000 products as the catalogue refresh leaves them (JSON
// columns filled), and the search index the schema ensures.
struct Catalogue {
    QTemporaryDir dir;
    std::unique_ptr<SqlConnection> connection;

    Catalogue() {
        connection = std::make_unique<SqlConnection>(dir.filePath("bench.sqlite"));
        connection->key(kRawKey);
        connection->exec(schemaOf<PosProductEntry>().createTableSql());
        connection->begin();
        const char* words[] = {"Sugar", "Rice", "Maize flour", "Cooking oil", "Soap", "Tea", "Salt", "Milk"};
        for (int i = 0; i < kProducts; ++i) {
            const std::string name =
                std::string(words[i % 8]) + " " + std::to_string(i % 997) + " pack " + std::to_string(i);
            connection->execute(
                "INSERT INTO pos_product_entries (id, store_id, name, sku, updated_at, units_json, "
                "variants_json) "
                "VALUES (?, 'store-1', ?, ?, 0, ?, ?)",
                "p-" + std::to_string(i), name, "SKU-" + std::to_string(i),
                std::string(R"([{"id":"u1","code":"pcs","name":"Piece","conversionFactor":1}])"),
                std::string(R"([{"id":"v1","name":"Default","price":12.5,"stock":40}])"));
        }
        connection->commit();
        connection->exec(localProductSearchTable().indexStatement());
    }
};

Catalogue& catalogue() {
    static Catalogue instance;
    return instance;
}

// What one debounce expiry costs: the product list's query for the text, the rows built from its
// hits with the pages and actions, ordered and cut to 20.
void oneKeystroke(const QString& text) {
    const auto found = searchLocalTable(*catalogue().connection, localProductSearchTable(), "store-1",
                                        text.toLower(), kSearchRecordHitsPerSource);
    const SearchRecordLabels labels{"Product", "Customer", "Invoices and sales"};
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
