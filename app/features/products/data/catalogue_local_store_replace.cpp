#include "features/products/data/catalogue_local_store.h"

#include "core/async/background_slices.h"
#include "core/value/last_of_each_id.h"
#include "database/core/bulk_write_cache_size.h"
#include "database/core/stored_columns.h"
#include "database/schema/money_column.h"
#include "features/products/data/store_category_rows.h"

#include <QThreadPool>

#include <algorithm>
#include <thread>
#include <unordered_set>

namespace nelvo {
namespace {

using db::kIdsPerQuery;
using db::PosProductEntry;

// Three threads build product rows about as fast as the database thread inserts them; a small
// machine keeps a core for the database thread and one for the barcode rows.
std::size_t productRowLanes() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores >= 5 ? 3 : cores >= 4 ? 2 : 1;
}

}  // namespace

std::unordered_map<std::string, std::int64_t> CatalogueLocalStore::cachedCosts(
    SqlConnection& connection, const std::vector<PosProduct>& products) const {
    std::vector<std::string> hidden;
    for (const PosProduct& product : products) {
        if (!product.costVisible) {
            hidden.push_back(product.id);
        }
    }
    std::unordered_map<std::string, std::int64_t> stored;
    db::forEachIdSlice(hidden, [&](const std::vector<std::string>& slice) {
        database_->posProductEntries().selectEach(
            connection, db::isIn(&PosProductEntry::id, slice), {}, {},
            [&](PosProductEntry&& row) { stored[row.id] = db::moneyMinorFromColumn(row.cost); });
    });
    return stored;
}

std::vector<PosProduct> CatalogueLocalStore::_withCachedCost(SqlConnection& connection,
                                                             std::vector<PosProduct> products) const {
    const auto stored = cachedCosts(connection, products);
    for (PosProduct& product : products) {
        if (!product.costVisible) {
            if (const auto found = stored.find(product.id); found != stored.end()) {
                product.costMinor = found->second;
            }
        }
    }
    return products;
}

// The barcode rows of a full refresh as a helper thread hands them on, a slice of products at a
// time: the rows whose id comes up for the first time in the refresh, with those ids (cleared
// before the rows are written), and the rows repeating an id of an earlier row.
struct CatalogueLocalStore::BarcodeRowSlice {
    std::vector<std::string> ids;
    std::vector<db::PosBarcodeIndexEntriesCompanion> rows;
    std::vector<db::PosBarcodeIndexEntriesCompanion> repeats;
};

void CatalogueLocalStore::buildProductRows(const std::vector<PosProduct>& products,
                                           const std::unordered_map<std::string, std::int64_t>& stored,
                                           std::size_t lane, std::size_t lanes,
                                           const std::function<bool(ProductRowSlice)>& handOn) const {
    for (std::size_t from = lane * kIdsPerQuery; from < products.size(); from += lanes * kIdsPerQuery) {
        const std::size_t to = std::min(products.size(), from + kIdsPerQuery);
        ProductRowSlice rows;
        rows.reserve(to - from);
        for (std::size_t i = from; i < to; ++i) {
            const PosProduct& product = products[i];
            // The cached-cost rule, applied row by row: the models are not copied.
            const auto cost = product.costVisible ? stored.end() : stored.find(product.id);
            if (cost == stored.end()) {
                rows.push_back(_productToCompanion(product));
            } else {
                PosProduct costed = product;
                costed.costMinor = cost->second;
                rows.push_back(_productToCompanion(costed));
            }
        }
        if (!handOn(std::move(rows))) {
            return;
        }
    }
}

void CatalogueLocalStore::buildBarcodeRows(const std::vector<PosProduct>& products,
                                           const std::function<bool(BarcodeRowSlice)>& handOn) const {
    // Each row is built once and only a slice of them is held: a large catalogue has several per
    // product. A repeated id is written over its first row in the order received, so it keeps its
    // first place and its last row.
    std::unordered_set<std::string> seen;
    for (std::size_t from = 0; from < products.size(); from += kIdsPerQuery) {
        BarcodeRowSlice slice;
        for (std::size_t i = from; i < std::min(products.size(), from + kIdsPerQuery); ++i) {
            for (auto& row : _barcodeIndexCompanionsForProduct(products[i])) {
                if (seen.insert(row.id.value()).second) {
                    slice.ids.push_back(row.id.value());
                    slice.rows.push_back(std::move(row));
                } else {
                    slice.repeats.push_back(std::move(row));
                }
            }
        }
        if (!handOn(std::move(slice))) {
            return;
        }
    }
}

QCoro::Task<void> CatalogueLocalStore::replaceCatalog(std::vector<PosCategory> categories,
                                                      std::vector<PosProduct> products, std::string storeId) {
    categories = lastOfEachId(std::move(categories), [](const PosCategory& c) { return c.id; });
    products = lastOfEachId(std::move(products), [](const PosProduct& p) { return p.id; });
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        const BulkWriteCacheSize cache(connection);
        const auto stored = cachedCosts(connection, products);
        // Helper threads build the product and the barcode rows a few slices ahead of the
        // inserts, so building and inserting overlap; the models and costs they read outlive them.
        // A product row (its JSON columns, haystack and keys) takes longer to build than to
        // insert, so several threads build them.
        InterleavedBackgroundSlices<ProductRowSlice> productSlices(
            [&](std::size_t lane, std::size_t lanes, const auto& handOn) {
                buildProductRows(products, stored, lane, lanes, handOn);
            },
            productRowLanes());
        BackgroundSlices<BarcodeRowSlice> barcodeSlices(
            [&](const auto& handOn) { buildBarcodeRows(products, handOn); });
        const auto& productTable = database_->posProductEntries();
        const auto& barcodeTable = database_->posBarcodeIndexEntries();
        replaceStoreCategoryRows(*this, connection, categories, storeId);
        productTable.deleteWhere(connection, db::eq(&PosProductEntry::storeId, storeId));
        barcodeTable.deleteWhere(connection, db::eq(&db::PosBarcodeIndexEntry::storeId, storeId));
        // Incoming ids are cleared wherever they lie (another store's rows included). Once the
        // store's own rows went, the table of a till serving one store is empty, and then no id
        // needs looking up.
        auto holdsRows = [&](const auto& table) { return table.count(connection) > 0; };
        auto deleteIds = [&](const auto& table, auto idColumn, const auto& items, auto idOf) {
            std::vector<std::string> slice;
            for (const auto& item : items) {
                slice.push_back(idOf(item));
                if (slice.size() == kIdsPerQuery) {
                    table.deleteWhere(connection, db::isIn(idColumn, slice));
                    slice.clear();
                }
            }
            if (!slice.empty()) {
                table.deleteWhere(connection, db::isIn(idColumn, slice));
            }
        };
        if (holdsRows(productTable)) {
            deleteIds(productTable, &PosProductEntry::id, products, [](const PosProduct& p) { return p.id; });
        }
        while (std::optional<ProductRowSlice> rows = productSlices.next()) {
            productTable.insertAll(connection, *rows);
        }
        const bool barcodesElsewhere = holdsRows(barcodeTable);
        while (std::optional<BarcodeRowSlice> slice = barcodeSlices.next()) {
            if (barcodesElsewhere) {
                deleteIds(barcodeTable, &db::PosBarcodeIndexEntry::id, slice->ids,
                          [](const std::string& id) { return id; });
            }
            barcodeTable.insertAll(connection, slice->rows);
            barcodeTable.upsertAll(connection, slice->repeats);
        }
    });
    // The models of a whole catalogue take a few hundred milliseconds to free; the caller does not
    // wait for that.
    QThreadPool::globalInstance()->start([doomed = std::make_shared<std::vector<PosProduct>>(
                                              std::move(products))]() mutable { doomed.reset(); });
}

}  // namespace nelvo
