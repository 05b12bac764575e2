#include "bench_database.h"
#include "bench_scale.h"
#include "catalogue_service_pages.h"
#include "core/json/json_text.h"
#include "database/core/app_database.h"
#include "database/core/local_database_encryption.h"
#include "database/core/sql_connection.h"
#include "database/staging/staged_rows.h"
#include "database/tables/pos_barcode_index_entries.h"
#include "database/tables/pos_product_entries.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/products/data/catalogue_staging.h"
#include "features/products/domain/pos_product.h"
#include "run_task.h"
#include "sqlite_io_counters.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <chrono>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace nelvo;

constexpr int kPerPage = 100;
// As many products as the refresh stages in one write.
constexpr std::size_t kBatch = 1000;

double millisSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The bytes of the database file and its log.
double fileMegabytes(const QString& path) {
    const qint64 bytes = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
    return double(bytes) / 1048576.0;
}

// The bytes written so far to each kind of file.
struct WrittenByKind {
    WrittenByKind() = default;
    explicit WrittenByKind(const bench::SqliteIoCounters& io)
        : database(io.databaseBytes.load()),
          scratch(io.scratchBytes.load()),
          log(io.logBytes.load()),
          temporary(io.temporaryBytes.load()) {}
    WrittenByKind operator-(const WrittenByKind& earlier) const {
        WrittenByKind d;
        d.database = database - earlier.database;
        d.scratch = scratch - earlier.scratch;
        d.log = log - earlier.log;
        d.temporary = temporary - earlier.temporary;
        return d;
    }
    static double megabytes(std::int64_t bytes) { return double(bytes) / 1048576.0; }

    std::int64_t database = 0;
    std::int64_t scratch = 0;
    std::int64_t log = 0;
    std::int64_t temporary = 0;
};

// The service's pages, made one at a time so that a million products never sit in memory as text;
// making them is timed apart and left out of both figures.
class Pages {
public:
    explicit Pages(int products) : products_(products), pages_((products + kPerPage - 1) / kPerPage) {}

    // Each page's products as the refresh reads them: the text parsed, each record decoded.
    template <class Take>
    void forEach(Take take) {
        for (int page = 0; page < pages_; ++page) {
            auto made = std::chrono::steady_clock::now();
            const std::string text = bench::cataloguePageText(page, kPerPage, pages_);
            making_ += millisSince(made);
            const Json parsed = tryParseJson(text).value();
            std::vector<PosProduct> products;
            for (const Json& record : parsed["data"]) {
                if (std::int64_t(page) * kPerPage + std::int64_t(products.size()) < products_) {
                    products.push_back(PosProduct::fromApi(record));
                }
            }
            take(std::move(products));
        }
    }
    double makingMillis() const { return making_; }

private:
    int products_;
    int pages_;
    double making_ = 0;
};

// The first download of a catalogue as the refresh writes it (the pages staged a thousand
// products a write, then put in place), beside its floor in the same process: the same pages parsed
// and their rows inserted, in one transaction, into a bare keyed file holding only the product and
// barcode tables with the same indexes. Reported for both: the time, the bytes written to the
// database files (the log's copy into the file included) and the size of the file once its log is
// copied and gone. NELVO_BENCH_SCALE 0.1 / 1 / 10 measure 10,000 / 100,000 / 1,000,000 products.
void BM_CatalogueFirstDownloadWrites(benchmark::State& state) {
    const int products = bench::scaled<int>(100000);
    bench::SqliteIoCounters& io = bench::SqliteIoCounters::installed();
    for (auto _ : state) {
        QTemporaryDir dir;
        std::vector<std::string> indexes;
        double refreshMs = 0;
        double refreshWritten = 0;
        double refreshFile = 0;
        double refreshFileAfterClose = 0;
        double refreshMaking = 0;
        double logAfterClose = 0;
        WrittenByKind refreshKinds;
        {
            AppDatabaseOptions options;
            const QString folder = dir.path();
            options.encryption = std::make_shared<LocalDatabaseEncryption>(
                "bench_db", std::make_shared<bench::FixedKeyStore>(), [folder] { return folder; });
            auto database = std::make_shared<AppDatabase>(std::move(options));
            auto local = std::make_shared<CatalogueLocalStore>(database);
            test::runTask(database->open());
            const QString path = database->path();
            bench::waitForLogCopy(path);
            test::runTask(database->read([&](SqlConnection& connection) {
                SqlStatement list = connection.prepare(
                    "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name IN "
                    "('pos_product_entries', 'pos_barcode_index_entries')");
                while (list.step()) {
                    indexes.push_back(list.columnText(0));
                }
            }));

            const auto before = io.now();
            const WrittenByKind kindsBefore(io);
            const auto start = std::chrono::steady_clock::now();
            auto staging = std::make_unique<CatalogueStaging>(local);
            CatalogueStaging& stage = *staging;
            test::runTask(stage.begin());
            Pages pages(products);
            std::vector<PosProduct> batch;
            std::int64_t staged = 0;
            pages.forEach([&](std::vector<PosProduct> page) {
                for (PosProduct& product : page) {
                    batch.push_back(std::move(product));
                }
                if (batch.size() >= kBatch) {
                    const std::int64_t first = staged;
                    staged += std::int64_t(batch.size());
                    test::runTask(stage.add(std::exchange(batch, {}), first));
                }
            });
            if (!batch.empty()) {
                const std::int64_t first = staged;
                staged += std::int64_t(batch.size());
                test::runTask(stage.add(std::exchange(batch, {}), first));
            }
            std::vector<std::int64_t> kept(static_cast<std::size_t>(staged));
            std::iota(kept.begin(), kept.end(), 0);
            test::runTask(stage.putInPlace({}, std::move(kept), "store-1"));
            staging.reset();
            bench::waitForLogCopy(path);
            refreshMaking = pages.makingMillis();
            refreshMs = millisSince(start) - refreshMaking;
            refreshWritten = double(io.now().bytesWritten - before.bytesWritten) / 1048576.0;
            refreshKinds = WrittenByKind(io) - kindsBefore;
            refreshFile = fileMegabytes(path);
            local.reset();
            database.reset();
            refreshFileAfterClose = fileMegabytes(path);
            logAfterClose = double(QFileInfo(path + QStringLiteral("-wal")).size()) / 1048576.0;
        }

        // The floor: the same pages parsed and their rows inserted, bare.
        const QString barePath = dir.filePath(QStringLiteral("bare.sqlite"));
        double bareMs = 0;
        double bareWritten = 0;
        {
            AppDatabaseOptions options;
            const QString folder = dir.filePath(QStringLiteral("rows"));
            QDir().mkpath(folder);
            options.encryption = std::make_shared<LocalDatabaseEncryption>(
                "rows_db", std::make_shared<bench::FixedKeyStore>(), [folder] { return folder; });
            // Only its row builders are used: the rows go into the bare file.
            auto builder =
                std::make_shared<CatalogueLocalStore>(std::make_shared<AppDatabase>(std::move(options)));
            SqlConnection bare(barePath);
            bare.key(bench::kRawKey);
            bare.exec("PRAGMA journal_mode = WAL");
            bare.exec(db::Table<db::PosProductEntry>::schema().createTableSql());
            bare.exec(db::Table<db::PosBarcodeIndexEntry>::schema().createTableSql());
            for (const std::string& index : indexes) {
                bare.exec(index);
            }
            using Products = db::StagedRows<db::PosProductEntry>;
            using Barcodes = db::StagedRows<db::PosBarcodeIndexEntry>;
            const auto before = io.now();
            const auto start = std::chrono::steady_clock::now();
            bare.begin();
            SqlStatement product = bare.prepare(Products::insertSql(Products::quotedName(), {}));
            SqlStatement barcode = bare.prepare(Barcodes::insertSql(Barcodes::quotedName(), {}));
            const Products productRows;
            const Barcodes barcodeRows;
            Pages pages(products);
            pages.forEach([&](std::vector<PosProduct> page) {
                for (const PosProduct& model : page) {
                    productRows.bind(product, builder->_productToCompanion(model));
                    product.run();
                    product.reset();
                    for (const auto& row : builder->_barcodeIndexCompanionsForProduct(model)) {
                        barcodeRows.bind(barcode, row);
                        barcode.run();
                        barcode.reset();
                    }
                }
            });
            bare.commit();
            bare.exec("PRAGMA wal_checkpoint(TRUNCATE)");
            bareMs = millisSince(start) - pages.makingMillis();
            bareWritten = double(io.now().bytesWritten - before.bytesWritten) / 1048576.0;
        }
        const double bareFile = fileMegabytes(barePath);

        state.counters["refresh_ms"] = refreshMs;
        state.counters["floor_ms"] = bareMs;
        state.counters["ratio_to_floor"] = bareMs > 0 ? refreshMs / bareMs : 0;
        state.counters["written_mb"] = refreshWritten;
        state.counters["file_mb"] = refreshFile;
        state.counters["file_after_close_mb"] = refreshFileAfterClose;
        state.counters["written_to_file"] =
            refreshFileAfterClose > 0 ? refreshWritten / refreshFileAfterClose : 0;
        state.counters["bare_written_mb"] = bareWritten;
        state.counters["bare_file_mb"] = bareFile;
        state.counters["file_to_bare"] = bareFile > 0 ? refreshFileAfterClose / bareFile : 0;
        // Where the refresh's bytes went: the staging's scratch file, the log, the database file (the
        // log's copies) and SQLite's temporary files (the sorts of indexes made after the rows).
        state.counters["scratch_mb"] = refreshKinds.megabytes(refreshKinds.scratch);
        state.counters["log_mb"] = refreshKinds.megabytes(refreshKinds.log);
        state.counters["database_mb"] = refreshKinds.megabytes(refreshKinds.database);
        state.counters["temporary_mb"] = refreshKinds.megabytes(refreshKinds.temporary);
        state.counters["page_making_ms"] = refreshMaking;
        state.counters["log_after_close_mb"] = logAfterClose;
    }
}
BENCHMARK(BM_CatalogueFirstDownloadWrites)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
