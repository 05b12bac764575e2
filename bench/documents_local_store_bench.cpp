#include "bench_database.h"
#include "bench_percentile.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "features/documents/data/datasources/documents_local_data_source.h"
#include "features/documents/data/repositories/documents_repository.h"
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

constexpr int kLinesPerDocument = 50;

CommercialDocumentRecord documentRecord(int n, int lines, int version = 1) {
    const std::string id = "srv-" + std::to_string(n);
    Json json = {{"id", id},
                 {"store_id", "store-1"},
                 {"document_type", n % 3 == 0 ? "quotation" : "invoice"},
                 {"document_number", "INV-" + std::to_string(100000 + n)},
                 {"status", "issued"},
                 {"title", "Order " + std::to_string(n % 5000)},
                 {"reference_number", "PO-" + std::to_string(n * 7)},
                 {"document_date", "2025-0" + std::to_string(1 + n % 9) + "-1" + std::to_string(n % 10)},
                 {"customer",
                  {{"id", "c" + std::to_string(n % 800)}, {"name", "Customer " + std::to_string(n % 800)}}},
                 {"total", 125.5 + n},
                 {"metadata", {{"version_no", version}}},
                 {"lines", Json::array()}};
    for (int i = 0; i < lines; ++i) {
        json["lines"].push_back({{"id", id + "-l" + std::to_string(i)},
                                 {"position", i},
                                 {"description", "Maize flour 10 kg"},
                                 {"quantity", 2},
                                 {"unit_price", 12.5},
                                 {"line_total", 25.0}});
    }
    return CommercialDocumentRecord::fromApi(json);
}

// An encrypted application database holding `documents` documents of the same store, each with
// `lines` line rows, written through the projection store.
struct DocumentStore {
    QTemporaryDir dir;
    std::shared_ptr<AppDatabase> database;
    std::unique_ptr<DocumentsLocalDataSource> source;

    DocumentStore(int documents, int lines) {
        AppDatabaseOptions options;
        const QString folder = dir.path();
        options.encryption = std::make_shared<LocalDatabaseEncryption>(
            "bench_db", std::make_shared<bench::FixedKeyStore>(), [folder] { return folder; });
        database = std::make_shared<AppDatabase>(std::move(options));
        source = std::make_unique<DocumentsLocalDataSource>(database);
        // Filled through the projection writer directly, a thousand documents per unit.
        int ids = 0;
        const DocumentProjectionWriter writer(*database, [&ids] { return "row-" + std::to_string(++ids); });
        const DateTime now = DateTime::now();
        for (int first = 0; first < documents; first += 1000) {
            test::runTask(database->serializedWrite([&](SqlConnection& c) {
                for (int n = first; n < std::min(documents, first + 1000); ++n) {
                    const CommercialDocumentRecord record = documentRecord(n, lines);
                    writer.write(c, record, "local-" + std::to_string(n), true, kDocumentSynced, now,
                                 record.id);
                }
            }));
        }
    }
};

DocumentStore& searchStore() {
    static DocumentStore store(100'000, 0);
    return store;
}

void report(benchmark::State& state, const std::vector<double>& millis) {
    state.counters["p50_ms"] = bench::percentile(millis, 0.50);
    state.counters["p99_ms"] = bench::percentile(millis, 0.99);
    state.counters["max_ms"] = bench::percentile(millis, 1.0);
}

// One fetched document's lines replaced (with its head, sync state and a new version row) among
// 1,000,000 line rows: 20,000 documents of 50 lines.
void BM_DocumentReplaceLinesAmongAMillion(benchmark::State& state) {
    static DocumentStore store(20'000, kLinesPerDocument);
    std::vector<double> millis;
    int version = 2;
    for (auto _ : state) {
        const CommercialDocumentRecord record = documentRecord(10'000, kLinesPerDocument, version++);
        const auto start = std::chrono::steady_clock::now();
        test::runTask(store.source->upsertDocument(record, true));
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    report(state, millis);
}
BENCHMARK(BM_DocumentReplaceLinesAmongAMillion)->Unit(benchmark::kMillisecond)->Iterations(200);

// Typing into the documents list of a store of 100,000 documents: a number, a customer, a title
// and a text that matches nothing, one letter at a time from the third. A keystroke reads the
// list's first page of 50; the count of the list's matches is timed apart. Each round starts
// after a write of one document, so its first keystroke reads the store's search texts again:
// that keystroke is reported on its own (`after_write_*`).
void BM_DocumentListSearchPerKeystroke(benchmark::State& state) {
    DocumentStore& store = searchStore();
    const std::vector<std::string> texts{"inv-12",       "inv-123",  "inv-1234",  "inv-12345", "customer 71",
                                         "customer 712", "order 49", "order 499", "po-7777",   "zzz-none"};
    std::vector<double> millis;
    std::vector<double> afterWrite;
    std::vector<double> counts;
    int version = 2;
    for (auto _ : state) {
        state.PauseTiming();
        test::runTask(store.source->upsertDocument(documentRecord(5, 0, version++), false));
        state.ResumeTiming();
        bool first = true;
        for (const std::string& text : texts) {
            auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(test::runTask(
                store.source->readDocumentPage({.storeId = "store-1", .search = text}, std::nullopt, 50)));
            (first ? afterWrite : millis)
                .push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                               .count());
            first = false;
            start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(
                test::runTask(store.source->countDocuments({.storeId = "store-1", .search = text})));
            counts.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    report(state, millis);
    state.counters["after_write_p50_ms"] = bench::percentile(afterWrite, 0.50);
    state.counters["after_write_max_ms"] = bench::percentile(afterWrite, 1.0);
    state.counters["count_p50_ms"] = bench::percentile(counts, 0.50);
    state.counters["count_p99_ms"] = bench::percentile(counts, 0.99);
}
BENCHMARK(BM_DocumentListSearchPerKeystroke)->Unit(benchmark::kMillisecond)->Iterations(10);

// A text that every document of the store matches: the whole list decoded, as the list shows it.
void BM_DocumentListSearchMatchingEveryDocument(benchmark::State& state) {
    DocumentStore& store = searchStore();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            test::runTask(store.source->readDocuments({.storeId = "store-1", .search = "inv"})));
    }
}
BENCHMARK(BM_DocumentListSearchMatchingEveryDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

// An edit of one document of a store of 100,000, offline: read, staged, its projection and details
// written "queued" and its command queued in one unit.
void BM_DocumentStageOneChangeAmongAHundredThousand(benchmark::State& state) {
    DocumentStore& store = searchStore();
    auto local =
        std::shared_ptr<DocumentsLocalDataSource>(store.source.get(), [](DocumentsLocalDataSource*) {});
    DocumentsRepository repository(nullptr, nullptr, local, nullptr);
    Json lines = Json::array();
    for (int i = 0; i < 10; ++i) {
        lines.push_back(Json{{"description", "Maize flour 10 kg"},
                             {"quantity", 2 + i},
                             {"unit_price", 12.5},
                             {"discount_type", "percentage"},
                             {"discount_value", 5},
                             {"tax_rate", 16.5}});
    }
    std::vector<double> millis;
    int n = 0;
    for (auto _ : state) {
        const std::string id = "srv-" + std::to_string((n++ * 7919) % 100'000);
        Json input = Json{{"title", "Edited " + std::to_string(n)}, {"lines", lines}};
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(test::runTask(repository.updateDocument(id, std::move(input), false)));
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    report(state, millis);
}
BENCHMARK(BM_DocumentStageOneChangeAmongAHundredThousand)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
