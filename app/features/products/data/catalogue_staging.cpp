#include "features/products/data/catalogue_staging.h"

#include "core/value/last_of_each_id.h"
#include "database/core/bulk_write_cache_size.h"
#include "database/schema/schema_names.h"
#include "database/staging/indexes_after_insert.h"
#include "database/staging/scratch_tables.h"
#include "database/staging/staged_rows.h"
#include "features/products/data/catalogue_local_store.h"
#include "features/products/data/store_category_rows.h"

#include <QCoroFuture>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace nelvo {
namespace {

constexpr char kPrefix[] = "catalogue_staging_";

using StagedProducts = db::StagedRows<db::PosProductEntry>;
using StagedBarcodes = db::StagedRows<db::PosBarcodeIndexEntry>;

// One batch's rows, built off the database thread.
struct StagedBatch {
    std::vector<db::PosProductEntriesCompanion> products;
    std::vector<std::vector<db::PosBarcodeIndexEntriesCompanion>> barcodes;
};

// Inside the one transaction that puts the catalogue in place, each statement keeps in memory a
// copy of every page it changes or pushes out of the cache that was there before it began, so a
// statement over the whole catalogue holds a copy of most of it. Rows go in place a slice at a
// time, each slice its own statement, so that copy stays a slice's pages at any catalogue size.
constexpr std::int64_t kSliceRows = 1000;

// Runs `statement` once for each slice of [begin, end): its parameters 1 and 2 are the slice's
// first number and one past its last.
void runInSlices(SqlStatement& statement, std::int64_t begin, std::int64_t end) {
    for (std::int64_t from = begin; from < end; from += kSliceRows) {
        statement.bindInt64(1, from).bindInt64(2, std::min(end, from + kSliceRows));
        statement.run();
        statement.reset();
    }
}

bool inArrivalOrder(const std::vector<std::int64_t>& kept, std::int64_t staged) {
    if (std::int64_t(kept.size()) != staged) {
        return false;
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (kept[i] != std::int64_t(i)) {
            return false;
        }
    }
    return true;
}

}  // namespace

CatalogueStaging::CatalogueStaging(std::shared_ptr<CatalogueLocalStore> local) : local_(std::move(local)) {
    // Scratch files of this process are numbered; a stopped process's are deleted by the first
    // refresh of the next.
    name_ = db::newScratchTableName(kPrefix);
    const std::string schema = db::quoteIdentifier(name_) + ".";
    products_ = schema + db::quoteIdentifier("products");
    barcodes_ = schema + db::quoteIdentifier("barcodes");
}

QCoro::Task<void> CatalogueStaging::begin() {
    staged_ = 0;
    costWithheld_ = false;
    // Outside a transaction: the file is attached, and the scratch tables of a process that staged
    // inside the database itself are dropped (inside one a large drop keeps a copy of its pages in
    // memory).
    co_await local_->database()->serializedWriteWithoutTransaction([&](SqlConnection& connection) {
        db::dropLeftoverScratchTables(connection, kPrefix);
        db::removeLeftoverScratchFiles(connection, kPrefix);
        db::detachScratchFile(connection, name_);
        db::attachScratchFile(connection, name_);
        connection.exec("CREATE TABLE " + products_ +
                        " (staging_seq INTEGER PRIMARY KEY, staging_place INTEGER NOT NULL, "
                        "staging_cost_shown INTEGER NOT NULL, " +
                        StagedProducts::columnList() + ")");
        connection.exec("CREATE TABLE " + barcodes_ + " (staging_seq INTEGER NOT NULL, " +
                        StagedBarcodes::columnList() + ")");
    });
}

QCoro::Task<void> CatalogueStaging::add(std::vector<PosProduct> products, std::int64_t firstArrival) {
    if (products.empty()) {
        co_return;
    }
    // Building a row (its JSON columns, search texts and keys) takes longer than inserting it: it
    // is done on a helper thread, so the database thread only inserts.
    auto models = std::make_shared<const std::vector<PosProduct>>(std::move(products));
    std::vector<bool> costShown;
    costShown.reserve(models->size());
    for (const PosProduct& product : *models) {
        costShown.push_back(product.costVisible);
        costWithheld_ = costWithheld_ || !product.costVisible;
    }
    const std::shared_ptr<CatalogueLocalStore> local = local_;
    QFuture<std::shared_ptr<const StagedBatch>> building = QtConcurrent::run([local, models] {
        auto batch = std::make_shared<StagedBatch>();
        batch->products.reserve(models->size());
        batch->barcodes.reserve(models->size());
        for (const PosProduct& product : *models) {
            batch->products.push_back(local->_productToCompanion(product));
            batch->barcodes.push_back(local->_barcodeIndexCompanionsForProduct(product));
        }
        return std::shared_ptr<const StagedBatch>(std::move(batch));
    });
    const std::shared_ptr<const StagedBatch> rows = co_await building;
    const StagedBatch& batch = *rows;
    models.reset();
    co_await local_->database()->serializedWrite([&](SqlConnection& connection) {
        const StagedProducts productRows;
        const StagedBarcodes barcodeRows;
        SqlStatement product = connection.prepare(
            StagedProducts::insertSql(products_, {"staging_seq", "staging_place", "staging_cost_shown"}));
        SqlStatement barcode = connection.prepare(StagedBarcodes::insertSql(barcodes_, {"staging_seq"}));
        for (std::size_t i = 0; i < batch.products.size(); ++i) {
            const std::int64_t arrival = firstArrival + std::int64_t(i);
            const int next = productRows.bind(product, batch.products[i]);
            product.bindInt64(next, arrival)
                .bindInt64(next + 1, arrival)
                .bindInt64(next + 2, costShown[i] ? 1 : 0);
            product.run();
            product.reset();
            for (const db::PosBarcodeIndexEntriesCompanion& row : batch.barcodes[i]) {
                barcode.bindInt64(barcodeRows.bind(barcode, row), arrival);
                barcode.run();
                barcode.reset();
            }
        }
    });
    staged_ = std::max(staged_, firstArrival + std::int64_t(batch.products.size()));
}

QCoro::Task<void> CatalogueStaging::putInPlace(std::vector<PosCategory> categories,
                                               std::vector<std::int64_t> kept, std::string storeId) {
    const bool arrivalOrder = inArrivalOrder(kept, staged_);
    categories = lastOfEachId(std::move(categories), [](const PosCategory& c) { return c.id; });
    const std::int64_t placed = arrivalOrder ? staged_ : std::int64_t(kept.size());
    co_await local_->database()->serializedWrite([&](SqlConnection& connection) {
        const BulkWriteCacheSize cache(connection);
        const std::string productTable = StagedProducts::quotedName();
        const std::string barcodeTable = StagedBarcodes::quotedName();
        if (!arrivalOrder) {
            // Duplicates dropped or a later row put at an earlier place: only the kept rows stay,
            // each numbered by its place.
            SqlStatement unplace = connection.prepare("UPDATE " + products_ +
                                                      " SET staging_place = -1 WHERE staging_seq >= ?1 AND "
                                                      "staging_seq < ?2");
            runInSlices(unplace, 0, staged_);
            SqlStatement place =
                connection.prepare("UPDATE " + products_ + " SET staging_place = ? WHERE staging_seq = ?");
            for (std::size_t i = 0; i < kept.size(); ++i) {
                place.bindInt64(1, std::int64_t(i)).bindInt64(2, kept[i]);
                place.run();
                place.reset();
            }
            connection.exec("DELETE FROM " + products_ + " WHERE staging_place < 0");
            connection.exec("DELETE FROM " + barcodes_ +
                            " WHERE staging_seq NOT IN (SELECT staging_seq FROM " + products_ + ")");
            // The slices below are read by place, and each product's barcode rows by its number.
            const std::string schema = db::quoteIdentifier(name_) + ".";
            connection.exec("CREATE INDEX " + schema + db::quoteIdentifier("products_place") +
                            " ON \"products\" (staging_place)");
            connection.exec("CREATE INDEX " + schema + db::quoteIdentifier("barcodes_seq") +
                            " ON \"barcodes\" (staging_seq)");
        }
        // The stored cost of a product whose cost the service withheld, read before the store's
        // rows go (each slice reads its staged rows whole: seconds at a million, for nothing when
        // the service withheld no cost).
        if (costWithheld_) {
            SqlStatement cost = connection.prepare(
                "UPDATE " + products_ + " SET cost = (SELECT e.cost FROM " + productTable +
                " e WHERE e.id = " + products_ +
                ".id) WHERE staging_seq >= ?1 AND staging_seq < ?2 AND staging_cost_shown = 0 AND "
                "EXISTS (SELECT 1 FROM " +
                productTable + " e WHERE e.id = " + products_ + ".id)");
            runInSlices(cost, 0, staged_);
        }
        replaceStoreCategoryRows(*local_, connection, categories, storeId);
        const auto& products = local_->database()->posProductEntries();
        const auto& barcodes = local_->database()->posBarcodeIndexEntries();
        products.deleteWhere(connection, db::eq(&db::PosProductEntry::storeId, storeId));
        barcodes.deleteWhere(connection, db::eq(&db::PosBarcodeIndexEntry::storeId, storeId));
        connection.noteTableChanged(db::Table<db::PosProductEntry>::schema().sqlName());
        connection.noteTableChanged(db::Table<db::PosBarcodeIndexEntry>::schema().sqlName());
        // Incoming ids are cleared wherever they lie (another store's rows included); a till
        // serving one store has none left by now, and then nothing is looked up.
        if (products.count(connection) > 0) {
            connection.exec("DELETE FROM " + productTable + " WHERE id IN (SELECT id FROM " + products_ +
                            ")");
        }
        // Into a table left empty (a first download, a till of one store), the rows go in before
        // the indexes are made: kept up row by row, the indexes of a large catalogue outgrow the
        // cache and their pages are written many times over.
        db::IndexesAfterInsert productIndexes(connection, db::Table<db::PosProductEntry>::schema().sqlName());
        const std::string key = arrivalOrder ? "staging_seq" : "staging_place";
        SqlStatement insertProducts =
            connection.prepare("INSERT INTO " + productTable + " (" + StagedProducts::columnList() +
                               ") SELECT " + StagedProducts::columnList() + " FROM " + products_ + " WHERE " +
                               key + " >= ?1 AND " + key + " < ?2 ORDER BY " + key);
        runInSlices(insertProducts, 0, placed);
        productIndexes.makeAgain();
        if (barcodes.count(connection) > 0) {
            connection.exec("DELETE FROM " + barcodeTable + " WHERE id IN (SELECT id FROM " + barcodes_ +
                            ")");
        }
        db::IndexesAfterInsert barcodeIndexes(connection,
                                              db::Table<db::PosBarcodeIndexEntry>::schema().sqlName());
        // A repeated barcode id keeps the place of its first row and the values of its last.
        std::string update;
        for (const db::ColumnSchema& column : db::Table<db::PosBarcodeIndexEntry>::schema().columns()) {
            if (column.sqlName == "id") {
                continue;
            }
            const std::string name = db::quoteIdentifier(column.sqlName);
            update += (update.empty() ? "" : ", ") + name + " = excluded." + name;
        }
        // Staged in arrival order, the barcode rows are numbered from 1 in the products' order.
        const std::string order =
            arrivalOrder ? " FROM " + barcodes_ + " b WHERE b.rowid >= ?1 AND b.rowid < ?2 ORDER BY b.rowid"
                         : " FROM " + products_ + " p JOIN " + barcodes_ +
                               " b ON b.staging_seq = p.staging_seq WHERE p.staging_place >= ?1 AND "
                               "p.staging_place < ?2 ORDER BY p.staging_place, b.rowid";
        SqlStatement insertBarcodes = connection.prepare(
            "INSERT INTO " + barcodeTable + " (" + StagedBarcodes::columnList() + ") SELECT " +
            StagedBarcodes::columnList("b") + order + " ON CONFLICT (id) DO UPDATE SET " + update);
        const std::int64_t barcodeEnd =
            arrivalOrder
                ? connection.queryValue<std::int64_t>("SELECT max(rowid) FROM " + barcodes_).value_or(0) + 1
                : placed;
        runInSlices(insertBarcodes, arrivalOrder ? 1 : 0, barcodeEnd);
        barcodeIndexes.makeAgain();
    });
    // The new catalogue has committed; the scratch file goes after it.
    QCoro::Task<void> dropping =
        db::dropAfterCommit(discard(), "CatalogueStaging", "catalogue_staging_not_dropped");
    co_await std::move(dropping);
}

QCoro::Task<void> CatalogueStaging::discard() {
    co_await local_->database()->serializedWriteWithoutTransaction(
        [&](SqlConnection& connection) { db::detachScratchFile(connection, name_); });
}

}  // namespace nelvo
