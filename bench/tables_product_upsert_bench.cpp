/*
 * Times writing and reading the product table in an encrypted SQLite file, through the table class
 * and through SQLite's C interface alone, so the difference shows what the table class adds. The
 * benchmarks share one set of generated rows, and each works in a temporary directory of its own.
 * The read benchmarks fill their file before the timed loop, while those that measure inserts into
 * an empty table make a new file for each iteration with the clock stopped. Rates are reported in
 * rows: iterations times kRows.
 */
#include "bench_database.h"
#include "bench_scale.h"
#include "database/core/sql_connection.h"
#include "database/tables/pos_product_entries.h"

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace nelvo;
using namespace nelvo::db;

// Item totals and the lost-row checks are taken from this value, so they stay in step when scaled
// returns something other than 100,000.
const int kRows = nelvo::bench::scaled<int>(100'000);
using bench::kRawKey;

// A product as the catalogue refresh writes it: every column given.
PosProductEntriesCompanion productCompanion(int i) {
    // Id, name, SKU and barcode carry i and differ from row to row, while the store is the same
    // for all, so a read filtered on store-1 has to return every row.
    const std::string id = "product-" + std::to_string(i);
    const DateTime now = DateTime::fromMillisecondsSinceEpoch(1'765'000'000'000);
    // Designated initializers must follow the order in which the members are declared. Row 1234
    // gets cat-34, barcode 6000000001234, price 12.34 + 1.0 = 13.34 and cost 12.34; the price
    // starts again at 1.00 on row 5000 and the cost at 0 on row 3000.
    return PosProductEntriesCompanion{
        .id = id,
        .storeId = "store-1",
        .categoryId = "cat-" + std::to_string(i % 40),
        .categoryName = "Drinks",
        .taxProfileId = std::nullopt,
        .taxProfileJson = "{}",
        .centralCatalogItemId = std::nullopt,
        .sourceType = "store_native",
        .name = "Product " + std::to_string(i),
        .localizedNameJson = "{}",
        .description = std::nullopt,
        .sku = "SKU-" + std::to_string(i),
        .localReferenceCode = std::nullopt,
        .primaryBarcode = std::to_string(6'000'000'000'000 + i),
        .brandName = "Brand",
        .subcategoryName = std::nullopt,
        .tagsJson = "[\"a\",\"b\"]",
        .barcodesJson = "[\"" + std::to_string(6'000'000'000'000 + i) + "\"]",
        .barcodeDetailsJson = "[]",
        .mediaJson = "{}",
        .baseUnitCode = "pcs",
        .saleUnitCode = "pcs",
        .purchaseUnitCode = "pcs",
        .inventoryUnitCode = "pcs",
        .quantityPrecision = 0,
        .trackInventory = true,
        .isCustomizable = false,
        .isSellable = true,
        .isActive = true,
        .price = (i % 5000) / 100.0 + 1.0,
        .compareAtPrice = std::nullopt,
        .cost = (i % 3000) / 100.0,
        .stockOnHand = 25.0,
        .stockThresholdLow = 5.0,
        .stockThresholdHigh = std::nullopt,
        .unitsJson = R"([{"id":"u1","code":"pcs","name":"Piece","conversionFactor":1,"isBaseUnit":true}])",
        .variantsJson = "[]",
        .packagingLevelsJson = "[]",
        .modifierGroupsJson = "[]",
        .branchSettingsJson = "[]",
        .attributesJson = "{}",
        .inheritedSnapshotJson = "{}",
        .overrideMapJson = "{}",
        .expiryDate = std::nullopt,
        .importantDatesJson = "[]",
        .lastSyncedAt = now,
        .updatedAt = now,
        .syncStatus = "synced"};
}

const std::vector<PosProductEntriesCompanion>& products() {
    // Built on the first call and kept for the rest of the process. Callers first ask for the rows
    // before their timed loop, so making them is not measured.
    static const std::vector<PosProductEntriesCompanion> rows = [] {
        std::vector<PosProductEntriesCompanion> out;
        out.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            out.push_back(productCompanion(i));
        }
        return out;
    }();
    return rows;
}

SqlConnection openKeyed(const QString& path) {
    SqlConnection connection(path);
    connection.key(kRawKey);
    connection.exec("PRAGMA journal_mode = WAL");
    return connection;
}

void BM_ProductTableUpsert100k(benchmark::State& state) {
    const PosProductEntriesTable table;
    const auto& rows = products();
    QTemporaryDir dir;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new file name for each iteration gives an empty table, so no row meets one stored by
        // an earlier round.
        SqlConnection connection = openKeyed(dir.filePath(QString("upsert-%1.sqlite").arg(round++)));
        connection.exec(table.schema().createTableSql());
        state.ResumeTiming();
        // One transaction around all rows pays for a single commit instead of one per row.
        connection.transaction([&] { table.upsertAll(connection, rows); });
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ProductTableUpsert100k)->Unit(benchmark::kMillisecond);

void BM_ProductTableUpsertOverStoredRows100k(benchmark::State& state) {
    const PosProductEntriesTable table;
    const auto& rows = products();
    // Declared before the connection and so destroyed after it: the database is closed before its
    // directory is removed.
    QTemporaryDir dir;
    SqlConnection connection = openKeyed(dir.filePath("over.sqlite"));
    connection.exec(table.schema().createTableSql());
    // This first fill is outside the timing. From then on each id is already stored, so every pass
    // of the loop meets existing rows, with the same values again.
    connection.transaction([&] { table.upsertAll(connection, rows); });
    for (auto _ : state) {
        connection.transaction([&] { table.upsertAll(connection, rows); });
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ProductTableUpsertOverStoredRows100k)->Unit(benchmark::kMillisecond);

void BM_ProductTableRead100k(benchmark::State& state) {
    const PosProductEntriesTable table;
    QTemporaryDir dir;
    SqlConnection connection = openKeyed(dir.filePath("read.sqlite"));
    connection.exec(table.schema().createTableSql());
    connection.transaction([&] { table.upsertAll(connection, products()); });
    for (auto _ : state) {
        // The whole result is built as one vector, and both building and freeing it fall inside
        // the timed iteration. Names sort as text, Product 10 before Product 2, so the order asked
        // for is not the order of insertion.
        std::vector<PosProductEntry> read =
            table.select(connection, eq(&PosProductEntry::storeId, "store-1"), {asc(&PosProductEntry::name)});
        if (read.size() != static_cast<std::size_t>(kRows)) {
            state.SkipWithError("lost rows");
        }
        benchmark::DoNotOptimize(read.data());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ProductTableRead100k)->Unit(benchmark::kMillisecond);

// The same read handed row by row to the consumer, as a data source turning rows into models does.
void BM_ProductTableReadEach100k(benchmark::State& state) {
    const PosProductEntriesTable table;
    QTemporaryDir dir;
    SqlConnection connection = openKeyed(dir.filePath("each.sqlite"));
    connection.exec(table.schema().createTableSql());
    connection.transaction([&] { table.upsertAll(connection, products()); });
    for (auto _ : state) {
        std::size_t count = 0;
        table.selectEach(connection, eq(&PosProductEntry::storeId, "store-1"), {asc(&PosProductEntry::name)},
                         std::nullopt, [&](PosProductEntry&& row) {
                             benchmark::DoNotOptimize(row.name.data());
                             ++count;
                         });
        if (count != static_cast<std::size_t>(kRows)) {
            state.SkipWithError("lost rows");
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ProductTableReadEach100k)->Unit(benchmark::kMillisecond);

// The floor of the read: the same statement stepped through SQLCipher, each text copied out.
void BM_SqlcipherBareProductRead100k(benchmark::State& state) {
    const PosProductEntriesTable table;
    QTemporaryDir dir;
    SqlConnection connection = openKeyed(dir.filePath("bare-read.sqlite"));
    connection.exec(table.schema().createTableSql());
    connection.transaction([&] { table.upsertAll(connection, products()); });
    // Taking the statement from the schema with the filter and order of the table's own reads
    // keeps the results comparable.
    const std::string sql = selectSql(table.schema(), eq(&PosProductEntry::storeId, "store-1"),
                                      {asc(&PosProductEntry::name)}, std::nullopt);
    sqlite3* db = connection.handle();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, "store-1", -1, SQLITE_STATIC);
        std::size_t bytes = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int i = 0; i < 48; ++i) {
                // Text is copied out; anything else is read as an integer, so a null adds 0 and a
                // price of 13.34 adds 13. The sum has no meaning of its own: it only gives every
                // value read a use.
                if (sqlite3_column_type(stmt, i) == SQLITE_TEXT) {
                    const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                           static_cast<std::size_t>(sqlite3_column_bytes(stmt, i)));
                    bytes += text.size();
                } else {
                    bytes += static_cast<std::size_t>(sqlite3_column_int64(stmt, i));
                }
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SqlcipherBareProductRead100k)->Unit(benchmark::kMillisecond);

// The floor: the same 100,000 rows of 48 columns through SQLCipher's C interface alone.
void BM_SqlcipherBareProductInsert100k(benchmark::State& state) {
    const TableSchema& schema = PosProductEntriesTable::schema();
    const auto& rows = products();
    std::string columns;
    std::string params;
    for (const ColumnSchema& column : schema.columns()) {
        columns += (columns.empty() ? "" : ", ") + column.sqlName;
        params += params.empty() ? "?" : ", ?";
    }
    const std::string insert = "INSERT INTO pos_product_entries (" + columns + ") VALUES (" + params + ")";
    QTemporaryDir dir;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string path = dir.filePath(QString("bare-%1.sqlite").arg(round++)).toStdString();
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        sqlite3_exec(db,
                     (std::string("PRAGMA key = \"") + kRawKey + "\"; PRAGMA journal_mode = WAL;").c_str(),
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, schema.createTableSql().c_str(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, insert.c_str(), -1, &stmt, nullptr);
        // Stored values are held for at most 1000 rows at a time. 100,000 rows make 100 chunks,
        // and a shorter last chunk ends at rows.size().
        constexpr std::size_t kChunk = 1000;
        std::vector<std::vector<SqlValue>> chunk;
        for (std::size_t start = 0; start < rows.size(); start += kChunk) {
            // The values in their stored form are made with the clock stopped: only SQLCipher is timed.
            state.PauseTiming();
            chunk.clear();
            for (std::size_t i = start; i < std::min(rows.size(), start + kChunk); ++i) {
                std::vector<SqlValue> values;
                // Only the values are kept, and they are bound by position below. toColumns must
                // therefore yield every column in the order of schema.columns(), from which the
                // column list was made.
                for (auto& [name, value] : toColumns(rows[i])) {
                    values.push_back(std::move(value));
                }
                chunk.push_back(std::move(values));
            }
            state.ResumeTiming();
            for (const std::vector<SqlValue>& values : chunk) {
                int index = 1;
                for (const SqlValue& value : values) {
                    if (const auto* text = std::get_if<std::string>(&value)) {
                        // SQLITE_STATIC lets SQLite use the bytes in place without a copy, so
                        // chunk must not change until this row has been stepped.
                        sqlite3_bind_text(stmt, index, text->data(), static_cast<int>(text->size()),
                                          SQLITE_STATIC);
                    } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
                        sqlite3_bind_int64(stmt, index, *integer);
                    } else if (const auto* real = std::get_if<double>(&value)) {
                        sqlite3_bind_double(stmt, index, *real);
                    } else {
                        sqlite3_bind_null(stmt, index);
                    }
                    ++index;
                }
                sqlite3_step(stmt);
                // Reset readies the statement for another run but keeps its bindings. Each
                // parameter is bound again before the next step, so no pointer into a cleared
                // chunk is read.
                sqlite3_reset(stmt);
            }
        }
        // The statement has to be finalized before sqlite3_close, which refuses a connection with
        // open statements. The commit is timed, the close is not.
        sqlite3_finalize(stmt);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_SqlcipherBareProductInsert100k)->Unit(benchmark::kMillisecond);

}  // namespace
