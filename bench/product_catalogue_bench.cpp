#include "bench_database.h"
#include "bench_percentile.h"
#include "bench_scale.h"
#include "bench_text_scan.h"
#include "catalogue_service_pages.h"
#include "core/json/json_text.h"
#include "core/json/paged_record_decoder.h"
#include "core/time/one_shot_timer.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "database/tables/pos_product_entries.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/products/data/search_index_copy.h"
#include "features/products/domain/pos_product.h"
#include "features/sale/data/repositories/pos_repository.h"
#include "run_task.h"

#include <malloc.h>
#include <simdjson.h>
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>
#include <QThreadPool>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace nelvo;

const int kPages = nelvo::bench::scaled<int>(1000);
constexpr int kPerPage = 100;
using bench::kRawKey;
using bench::waitForLogCopy;

std::string pageText(int page) {
    return bench::cataloguePageText(page, kPerPage, kPages);
}

std::vector<std::string> pageTexts() {
    std::vector<std::string> out;
    for (int page = 0; page < kPages; ++page) {
        out.push_back(pageText(page));
    }
    return out;
}

double statusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) {
            return std::stod(line.substr(field.size())) / 1024.0;
        }
    }
    return 0;
}

double residentMegabytes() {
    return statusMegabytes("VmRSS:");
}

double peakResidentMegabytes() {
    return statusMegabytes("VmHWM:");
}

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// What the refresh does with the pages as they arrive: each page parsed by the reader of service
// answers (the REST client's part, which builds none of its values), handed to the decoder of the
// catalogue fetch, which builds and reads its records on helper threads while the next page is
// parsed; then the duplicates removed.
std::vector<PosProduct> productsOfPages(const std::vector<std::string>& texts) {
    PagedRecordDecoder<PosProduct> decoder(&PosProduct::fromApi);
    for (const std::string& text : texts) {
        auto page = std::make_shared<const ParsedJson>(ParsedJson::parse(text).value());
        benchmark::DoNotOptimize(page->member("meta"));
        decoder.add(std::move(page), "data");
    }
    return PosRepository::_deduplicateProducts(test::runTask(decoder.finish()));
}

// The decode as it was before the decoder, for comparison in the same run: every page parsed and
// its records read on the caller's thread, one page after another.
std::vector<PosProduct> productsOfPagesInTurn(const std::vector<std::string>& texts) {
    std::vector<PosProduct> products;
    for (const std::string& text : texts) {
        const Json page = tryParseJson(text).value();
        for (const Json& record : page["data"]) {
            products.push_back(PosProduct::fromApi(record));
        }
    }
    return PosRepository::_deduplicateProducts(std::move(products));
}

// While set, the search index's copy is written as soon as the search that made the index is
// answered, without waiting for the searches to pause.
bool copyWithoutPause = false;

class BenchCopyTimer final : public OneShotTimer {
public:
    void start(std::chrono::milliseconds delay, std::function<void()> onFire) override {
        timer_->start(copyWithoutPause ? std::chrono::milliseconds(0) : delay, std::move(onFire));
    }
    void cancel() override { timer_->cancel(); }
    bool isActive() const override { return timer_->isActive(); }

private:
    std::unique_ptr<OneShotTimer> timer_ = makeQtOneShotTimer();
};

// An application database on a fresh file, with the store's 100,000 products as a refresh
// leaves them.
struct Catalogue {
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<CatalogueLocalStore> local;

    explicit Catalogue(bool fill = true) {
        AppDatabaseOptions options;
        const QString folder = dir.path();
        options.encryption = std::make_shared<LocalDatabaseEncryption>(
            "bench_db", std::make_shared<bench::FixedKeyStore>(), [folder] { return folder; });
        database = std::make_shared<AppDatabase>(std::move(options));
        SearchIndexCopy::of(*database, [] { return std::make_unique<BenchCopyTimer>(); });
        local = std::make_shared<CatalogueLocalStore>(database);
        test::runTask(database->open());
        if (fill) {
            test::runTask(local->replaceCatalog({}, productsOfPages(pageTexts()), "store-1"));
            // What the refresh held is handed back (the models are freed on a pool thread after
            // it returned), so the figure below is what holding the catalogue costs.
            QThreadPool::globalInstance()->waitForDone();
            malloc_trim(0);
        }
    }
};

Catalogue& catalogue() {
    static Catalogue instance;
    return instance;
}

const std::vector<std::string>& keystrokeTexts() {
    static const std::vector<std::string> texts{
        "s",         "su",          "sug",          "suga",     "sugar",     "sugar ",   "sugar 9",
        "sugar 99",  "sugar 99 p",  "sugar 99 pac", "m",        "mi",        "milk 5",   "milk 5 pack",
        "sku-99999", "6001000012",  "ref-4242",     "box of 1", "gift wrap", "pièce",    "z",
        "zq",        "zzz-no-such", "qqqqqqqqqqqq", "9x",       "e 1",       "brand 59", "catégorie",
        "12",        "99999",       "std",          "produto 7"};
    return texts;
}

// Times `search` on every text, round after round; the label names the text slowest at its median.
template <class Search>
std::vector<double> timedSearches(benchmark::State& state, Search search) {
    const std::vector<std::string>& texts = keystrokeTexts();
    std::vector<double> millis;
    std::vector<std::vector<double>> perText(texts.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            search(texts[i]);
            millis.push_back(millisSince(start));
            perText[i].push_back(millis.back());
        }
    }
    std::size_t slowest = 0;
    double slowestMedian = -1;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        std::sort(perText[i].begin(), perText[i].end());
        const double median = perText[i][perText[i].size() / 2];
        if (median > slowestMedian) {
            slowestMedian = median;
            slowest = i;
        }
    }
    state.SetLabel("slowest \"" + texts[slowest] + "\" p50 " + std::to_string(slowestMedian) + " ms");
    return millis;
}

void reportPercentiles(benchmark::State& state, std::vector<double> millis) {
    std::sort(millis.begin(), millis.end());
    state.counters["p50_ms"] = millis[millis.size() / 2];
    state.counters["p99_ms"] = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
    state.counters["max_ms"] = millis.back();
}

// One keystroke of the sale screen's product search as the grid makes it: the first page of
// matching products (one per catalogue identity, in name order) with their cards, through the
// database thread; the rest of the list is read as the grid scrolls. Texts of 1 to 12 characters,
// typed one after another and jumping about, that match many, few or no products.
void BM_ProductSearchPerKeystroke100k(benchmark::State& state) {
    catalogue();
    // The first search after the refresh builds the index; that cost is its own benchmark.
    test::runTask(catalogue().local->searchProductIds({.storeId = "store-1"}));
    const std::vector<double> keystrokes = timedSearches(state, [](const std::string& text) {
        auto listing = test::runTask(catalogue().local->searchProductListing(
            {.storeId = "store-1", .query = text, .includeInactive = false}, 48));
        benchmark::DoNotOptimize(listing.ids.data());
    });
    reportPercentiles(state, keystrokes);
    state.counters["rss_mb"] = residentMegabytes();
    // The floor, timed right after: one substring pass of each typed text over every product's
    // search text, as the index holds it, with nothing found read.
    static const bench::BareTextScan& bare = *[] {
        std::vector<std::string> texts;
        for (const PosProduct& product : productsOfPages(pageTexts())) {
            texts.push_back(CatalogueLocalStore::productSearchHaystack(product));
        }
        return new bench::BareTextScan(std::move(texts));
    }();
    std::vector<QString> typed;
    for (const std::string& text : keystrokeTexts()) {
        typed.push_back(QString::fromStdString(text));
    }
    bench::BareTextScan::report(state, keystrokes, bare.scans(typed, int(state.iterations())));
    std::vector<double> passes;
    for (std::size_t i = 0; i < keystrokes.size(); ++i) {
        passes.push_back(bare.memchrPass());
    }
    const double passP50 = std::max(bench::percentile(passes, 0.50), 1e-6);
    const double passP99 = std::max(bench::percentile(passes, 0.99), 1e-6);
    state.counters["floor_memchr_p50_ms"] = passP50;
    state.counters["floor_memchr_p99_ms"] = passP99;
    state.counters["p99_x_memchr"] = bench::percentile(keystrokes, 0.99) / passP99;
    state.counters["p50_x_memchr"] = bench::percentile(keystrokes, 0.50) / passP50;
}
BENCHMARK(BM_ProductSearchPerKeystroke100k)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same texts listed whole: the ids of every match, as the advanced filters and the other
// readers of a whole list take them.
void BM_ProductSearchEveryId100k(benchmark::State& state) {
    catalogue();
    test::runTask(catalogue().local->searchProductIds({.storeId = "store-1"}));
    reportPercentiles(state, timedSearches(state, [](const std::string& text) {
                          auto ids = test::runTask(catalogue().local->searchProductIds(
                              {.storeId = "store-1", .query = text, .includeInactive = false}));
                          benchmark::DoNotOptimize(ids.data());
                      }));
}
BENCHMARK(BM_ProductSearchEveryId100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first search after a write the index cannot patch (one that changed more rows than are
// tracked): the index read again from the table's derived columns (no row decoded).
void BM_ProductSearchIndexBuild100k(benchmark::State& state) {
    Catalogue& c = catalogue();
    for (auto _ : state) {
        state.PauseTiming();
        test::runTask(c.database->serializedWrite([](SqlConnection& connection) {
            connection.exec("UPDATE pos_product_entries SET stock_on_hand = stock_on_hand");
        }));
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            test::runTask(c.local->searchProductIds({.storeId = "store-1", .query = "x"})));
    }
    state.counters["rss_mb"] = residentMegabytes();
}
BENCHMARK(BM_ProductSearchIndexBuild100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// A start's first search: a store made afresh reads the index that the last one kept in the
// database, with nothing written since; beside it, from the same run, the index built from the
// products' rows (no copy kept) and the writes that keep it, chunk after chunk.
void BM_ProductSearchIndexAtStart100k(benchmark::State& state) {
    Catalogue& c = catalogue();
    SearchIndexCopy& copy = SearchIndexCopy::of(*c.database);
    copyWithoutPause = true;
    test::runTask(c.database->serializedWrite(
        [](SqlConnection& connection) { connection.exec("DELETE FROM pos_product_search_snapshot"); }));
    auto first = std::chrono::steady_clock::now();
    const auto building = std::make_shared<CatalogueLocalStore>(c.database);
    benchmark::DoNotOptimize(test::runTask(building->searchProductIds({.storeId = "store-1", .query = "x"})));
    const double buildMillis = millisSince(first);
    first = std::chrono::steady_clock::now();
    test::runTask(copy.settled());
    const double storeMillis = millisSince(first);
    std::vector<double> starts;
    for (auto _ : state) {
        auto fresh = std::make_shared<CatalogueLocalStore>(c.database);
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(
            test::runTask(fresh->searchProductIds({.storeId = "store-1", .query = "x"})));
        starts.push_back(millisSince(start));
        state.PauseTiming();
        test::runTask(copy.settled());
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["start_p50_ms"] = bench::percentile(starts, 0.50);
    state.counters["build_from_rows_ms"] = buildMillis;
    state.counters["store_copy_ms"] = storeMillis;
    state.counters["start_x_build"] = bench::percentile(starts, 0.50) / std::max(buildMillis, 1e-6);
    state.counters["copy_mb"] =
        test::runTask(c.database->read([](SqlConnection& connection) {
            return double(connection
                              .queryValue<std::int64_t>("SELECT total(length(data)) FROM "
                                                        "pos_product_search_snapshot_chunks")
                              .value_or(0));
        })) /
        (1024.0 * 1024.0);
    copyWithoutPause = false;
}
BENCHMARK(BM_ProductSearchIndexAtStart100k)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first search after a delta pull upserted one product under a new name: its entry moves to
// its new place in the index, nothing else is read again.
void BM_ProductSearchAfterOneUpsert100k(benchmark::State& state) {
    Catalogue& c = catalogue();
    test::runTask(c.local->searchProductIds({.storeId = "store-1"}));
    std::optional<PosProduct> product = test::runTask(c.local->readProduct("prod-1"));
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        product->name = "Renamed product " + std::to_string(++round);
        test::runTask(c.local->upsertProductsDelta({*product}));
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            test::runTask(c.local->searchProductIds({.storeId = "store-1", .query = "x"})));
    }
}
BENCHMARK(BM_ProductSearchAfterOneUpsert100k)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first search after a checkout lowered one product's stock: the row is read again and the
// index kept as it was.
void BM_ProductSearchAfterStockChange100k(benchmark::State& state) {
    Catalogue& c = catalogue();
    test::runTask(c.local->searchProductIds({.storeId = "store-1"}));
    std::optional<PosProduct> product = test::runTask(c.local->readProduct("prod-2"));
    for (auto _ : state) {
        state.PauseTiming();
        product->stockOnHand -= 1;
        test::runTask(c.database->serializedWrite(
            [&](SqlConnection& connection) { c.local->updateProductStock(connection, *product); }));
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            test::runTask(c.local->searchProductIds({.storeId = "store-1", .query = "x"})));
    }
}
BENCHMARK(BM_ProductSearchAfterStockChange100k)->Unit(benchmark::kMillisecond)->Iterations(20);

// The full refresh from the page texts to the stored rows, beside its floor from the same run: the
// fastest parse of the same texts alone (simdjson's DOM, nothing built from it), and the same rows
// bound and inserted through SQLCipher's C interface with nothing else. How long the log copy
// that the refresh leaves running goes on after it returned is reported beside them. The reader's
// own parse (the tree the models are read from) and nlohmann's are reported beside it, and the
// decode alone (page texts to de-duplicated models) both as the refresh does it and one page after
// another on the caller's thread.
void BM_CatalogRefreshFromPageText100k(benchmark::State& state) {
    const std::vector<std::string> texts = pageTexts();
    std::size_t bytes = 0;
    for (const std::string& text : texts) {
        bytes += text.size();
    }
    double refresh = 0;
    double logCopyAfter = 0;
    double decode = 0;
    double decodeInTurn = 0;
    double parse = 0;
    double readerParse = 0;
    double nlohmannParse = 0;
    double insert = 0;
    for (auto _ : state) {
        Catalogue fresh(false);
        auto start = std::chrono::steady_clock::now();
        test::runTask(fresh.local->replaceCatalog({}, productsOfPages(texts), "store-1"));
        refresh += millisSince(start);

        // The floors are timed once the log the refresh left has been copied into the file, so
        // they do not share the disk with that copy.
        start = std::chrono::steady_clock::now();
        waitForLogCopy(fresh.database->path());
        logCopyAfter += millisSince(start);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(productsOfPages(texts).size());
        decode += millisSince(start);

        start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(productsOfPagesInTurn(texts).size());
        decodeInTurn += millisSince(start);

        start = std::chrono::steady_clock::now();
        simdjson::dom::parser parser;
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(parser.parse(text).error());
        }
        parse += millisSince(start);

        start = std::chrono::steady_clock::now();
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(tryParseJson(text));
        }
        readerParse += millisSince(start);

        start = std::chrono::steady_clock::now();
        for (const std::string& text : texts) {
            benchmark::DoNotOptimize(Json::parse(text));
        }
        nlohmannParse += millisSince(start);

        // The rows as they were stored, copied out with the clock stopped.
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> names;
        test::runTask(fresh.database->read([&](SqlConnection& connection) {
            SqlStatement statement = connection.prepare("SELECT * FROM pos_product_entries");
            for (int i = 0; i < statement.columnCount(); ++i) {
                names.push_back(statement.columnName(i));
            }
            while (statement.step()) {
                std::vector<std::string> row;
                for (int i = 0; i < statement.columnCount(); ++i) {
                    row.push_back(statement.isNull(i) ? std::string() : statement.columnText(i));
                }
                rows.push_back(std::move(row));
            }
        }));
        QTemporaryDir dir;
        sqlite3* db = nullptr;
        sqlite3_open(dir.filePath("bare.sqlite").toStdString().c_str(), &db);
        sqlite3_exec(db,
                     (std::string("PRAGMA key = \"") + kRawKey + "\"; PRAGMA journal_mode = WAL;").c_str(),
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, db::PosProductEntriesTable::schema().createTableSql().c_str(), nullptr, nullptr,
                     nullptr);
        std::string columns;
        std::string params;
        for (const std::string& name : names) {
            columns += (columns.empty() ? "" : ", ") + name;
            params += params.empty() ? "?" : ", ?";
        }
        const std::string sql = "INSERT INTO pos_product_entries (" + columns + ") VALUES (" + params + ")";
        start = std::chrono::steady_clock::now();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        for (const auto& row : rows) {
            for (std::size_t i = 0; i < row.size(); ++i) {
                sqlite3_bind_text(stmt, int(i) + 1, row[i].data(), int(row[i].size()), SQLITE_STATIC);
            }
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        insert += millisSince(start);
        sqlite3_close(db);
    }
    const double n = double(state.iterations());
    state.counters["refresh_ms"] = refresh / n;
    state.counters["log_copy_after_ms"] = logCopyAfter / n;
    state.counters["decode_ms"] = decode / n;
    state.counters["decode_in_turn_ms"] = decodeInTurn / n;
    state.counters["parse_floor_ms"] = parse / n;
    state.counters["reader_parse_ms"] = readerParse / n;
    state.counters["nlohmann_parse_ms"] = nlohmannParse / n;
    state.counters["insert_floor_ms"] = insert / n;
    state.counters["page_mb"] = double(bytes) / 1e6;
    state.counters["peak_rss_mb"] = peakResidentMegabytes();
}
BENCHMARK(BM_CatalogRefreshFromPageText100k)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
