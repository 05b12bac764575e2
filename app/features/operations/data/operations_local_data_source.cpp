/*
 * Serves a store's saved stock rows and catalogue figures to watches and one-off reads, and writes
 * freshly fetched stock payloads over the saved ones. A stock list or catalogue watch is a
 * coroutine that reads the database, handed to a query watch with the name of the table whose
 * committed changes run it again; these watches share the one notifier made in the constructor. In
 * the other direction, payloads are checked, turned into table rows and swapped in by one
 * serialized write, which in turn sets off the stock watches. A row holds both plain columns and
 * the whole payload as text: the reads by product id decode that text and group by the id found in
 * it.
 */
#include "features/operations/data/operations_local_data_source.h"

#include "core/json/json_local_read.h"
#include "features/operations/data/inventory_stock_list.h"
#include "features/operations/data/inventory_stock_refresh_write.h"

#include "core/json/json_api_read.h"
#include "core/json/json_text.h"
#include "core/text/unicode_trim.h"
#include "core/value/last_of_each_id.h"
#include "database/tables/inventory_snapshot_entries.h"
#include "features/operations/domain/operations_search.h"

#include <stdexcept>
#include <string_view>

#include <QUuid>

namespace nelvo {
namespace {

using db::InventorySnapshotEntry;

using json_api::member;
using json_api::realOrZero;

// Both reads by product key their maps with this, so ids that differ only in surrounding blanks
// fall under one key. No value means that the caller leaves the row out.
std::optional<std::string> productIdOf(const Json& payload) {
    return json_api::trimmedText(member(payload, "store_product_id"));
}

}  // namespace

// The notifier is built from `*database_`, so `database_` has to stay declared before `notifier_`
// in the class: members are initialised in the order of declaration, not of this list. The clock
// is kept by reference and must outlive the object.
OperationsLocalDataSource::OperationsLocalDataSource(std::shared_ptr<AppDatabase> database,
                                                     const Clock& clock, IdGenerator newId)
    : database_(std::move(database)),
      clock_(clock),
      newId_(std::move(newId)),
      notifier_(std::make_unique<db::TableChangeNotifier>(*database_)) {
    // Calling an empty std::function throws, so the default is filled in once here and later calls
    // need no test.
    if (!newId_) {
        newId_ = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString(); };
    }
}

// The tests are joined by "and", with the text search last because it is the costliest. With both
// flags set a record has to be low and also have the status "out_of_stock". A record of branch
// "b2" under a wanted "b1" is turned down before any search text is put together.
bool OperationsLocalDataSource::passes(const InventoryStockRecord& record,
                                       const std::optional<std::string>& branchId,
                                       const InventoryStockFilter& filter) {
    if (branchId && !branchId->empty() && *branchId != record.branchId) {
        return false;
    }
    if (filter.lowOnly && !record.isLow()) {
        return false;
    }
    if (filter.outOfStockOnly && record.status != "out_of_stock") {
        return false;
    }
    // An absent branch name, code or category takes part as empty text, so a record lacking them
    // can still be found by its other fields.
    return matchesOperationsSearch(
        operationsSearchKey(filter.query),
        {record.productName, record.branchName.value_or(""), record.sku.value_or(""),
         record.barcode.value_or(""), record.categoryName.value_or("")});
}

std::unique_ptr<OperationsLocalDataSource::Watch> OperationsLocalDataSource::watchInventoryStocks(
    std::optional<std::string> branchId, std::string storeId, InventoryStockFilter filter,
    std::function<void(const Records&)> onData, std::function<void(std::exception_ptr)> onError) {
    // The watch runs one query at a time, so the list is only ever read and patched by one run.
    auto list =
        std::make_shared<InventoryStockList>(std::move(branchId), std::move(storeId), std::move(filter));
    // The closure holds the database and the list by shared pointer and does not use `this`. The
    // list thus carries over from one run to the next, which lets it patch what it read before. A
    // coroutine lambda reaches its captures through the closure object, so the closure must stay
    // alive until a run has finished.
    auto query = [database = database_, list]() -> QCoro::Task<Records> {
        co_return co_await database->read(
            [&](SqlConnection& connection) { return list->read(connection, *database); });
    };
    return std::make_unique<Watch>(*notifier_, std::vector<std::string>{"inventory_snapshot_entries"},
                                   std::move(query), std::move(onData), std::move(onError));
}

std::unique_ptr<InventoryStockHeadWatch> OperationsLocalDataSource::watchInventoryStocksHead(
    std::optional<std::string> branchId, std::string storeId, InventoryStockFilter filter, std::size_t limit,
    std::function<void(const Records&)> onData, std::function<void(std::exception_ptr)> onError) {
    return std::make_unique<InventoryStockHeadWatch>(database_, std::move(branchId), std::move(storeId),
                                                     std::move(filter), limit, std::move(onData),
                                                     std::move(onError));
}

// Lenient on purpose of the result type: text that does not parse becomes a null value, which is
// no array, and gives an empty list just as a non-array does. Elements that are not objects are
// skipped one by one, so `[{"id":"a"}, 5]` yields a single variant.
std::vector<InventoryCatalogVariant> OperationsLocalDataSource::inventoryCatalogVariants(
    std::string_view variantsJson) {
    std::vector<InventoryCatalogVariant> variants;
    const Json list = tryParseJson(variantsJson).value_or(Json());
    if (!list.is_array()) {
        return variants;
    }
    for (const Json& item : list) {
        if (!item.is_object()) {
            continue;
        }
        InventoryCatalogVariant variant;
        variant.id = json_api::text(item, "id");
        variant.name = json_api::text(item, "name");
        variant.sku = json_api::optionalText(item, "sku");
        variant.barcode = json_api::optionalText(item, "barcode");
        variant.stockOnHand = json_api::real(member(item, "stockOnHand"));
        variant.trackInventory = json_api::flagDefaultOn(item, "trackInventory");
        variants.push_back(std::move(variant));
    }
    return variants;
}

std::unique_ptr<OperationsLocalDataSource::CatalogWatch> OperationsLocalDataSource::watchInventoryCatalog(
    std::string storeId, std::function<void(const CatalogRows&)> onData,
    std::function<void(std::exception_ptr)> onError) {
    // The last list handed out, kept to hand out again when the products' other columns changed:
    // the stock list then rebuilds nothing.
    auto last = std::make_shared<CatalogRows>();
    auto query = [database = database_, storeId, last]() -> QCoro::Task<CatalogRows> {
        co_return co_await database->read([&](SqlConnection& connection) {
            // The values are read below by their position in this SELECT, counted from 0, while
            // the bound parameter counts from 1. A column added or moved here needs the matching
            // index changed there, for instance `variants_json` at 4.
            SqlStatement statement = connection.prepare(
                "SELECT id, track_inventory, stock_on_hand, stock_threshold_low, variants_json "
                "FROM pos_product_entries WHERE store_id = ?1");
            statement.bind(1, storeId);
            std::vector<InventoryCatalogProduct> products;
            while (statement.step()) {
                InventoryCatalogProduct product;
                product.id = statement.columnText(0);
                product.trackInventory = statement.columnInt64(1) != 0;
                product.stockOnHand = statement.columnDouble(2);
                product.stockThresholdLow = statement.columnDouble(3);
                product.variants = inventoryCatalogVariants(statement.columnText(4));
                products.push_back(std::move(product));
            }
            // The comparison is by value, so a run set off by a renamed product finds the same
            // five columns and returns the list already kept. On the first run the kept list is
            // empty, and a store without products simply gets that one.
            if (products != last->items()) {
                *last = std::move(products);
            }
            return *last;
        });
    };
    return std::make_unique<CatalogWatch>(*notifier_, std::vector<std::string>{"pos_product_entries"},
                                          std::move(query), std::move(onData), std::move(onError));
}

QCoro::Task<std::map<std::string, Json>> OperationsLocalDataSource::rawStockPayloadsByProductId(
    std::string storeId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::map<std::string, Json> payloads;
        // No sort order is asked for, so which row counts as the later one of a product follows
        // the order in which the table is read.
        database_->inventorySnapshotEntries().selectEach(
            connection, db::eq(&InventorySnapshotEntry::storeId, storeId), {}, {},
            [&](InventorySnapshotEntry&& row) {
                Json payload = json_local::storedValue(row.payloadJson, "payload_json");
                if (const auto productId = productIdOf(payload)) {
                    // `productId` owns its text, so the key stays valid although the payload is
                    // moved away in the same statement.
                    payloads[*productId] = std::move(payload);
                }
            });
        return payloads;
    });
}

QCoro::Task<std::map<std::string, std::vector<Json>>> OperationsLocalDataSource::stockPayloadsByProductId(
    std::string storeId, std::optional<std::set<std::string>> onlyProducts) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::map<std::string, std::vector<Json>> payloads;
        database_->inventorySnapshotEntries().selectEach(
            connection, db::eq(&InventorySnapshotEntry::storeId, storeId), {}, {},
            [&](InventorySnapshotEntry&& row) {
                // This test comes before decoding because parsing the payload is the expensive
                // part. It trims the column, so " p1 " matches a wanted "p1"; the ids in the set
                // must already be trimmed. An absent set lets every row through, an empty set
                // none. The group key still comes from the payload, and stockRowFromPayload fills
                // the column from that same field.
                if (onlyProducts &&
                    !onlyProducts->contains(std::string(trimUnicodeWhitespace(row.storeProductId)))) {
                    return;
                }
                Json payload = json_local::storedValue(row.payloadJson, "payload_json");
                if (const auto productId = productIdOf(payload)) {
                    payloads[*productId].push_back(std::move(payload));
                }
            });
        return payloads;
    });
}

// Name, codes and category come from the nested "product" object, ids, status and quantities from
// the top level. The entire payload is stored next to these columns, because the reads by product
// id decode it again. A field added to the columns alone would not show up in those reads.
db::InventorySnapshotEntriesCompanion OperationsLocalDataSource::stockRowFromPayload(const Json& payload,
                                                                                     const DateTime& now) {
    const Json& product = json_api::objectOrEmpty(member(payload, "product"));
    return db::InventorySnapshotEntriesCompanion{
        .id = json_api::text(payload, "id"),
        .storeId = json_api::text(payload, "store_id"),
        .branchId = json_api::text(payload, "branch_id"),
        .storeProductId = json_api::text(payload, "store_product_id"),
        .productName = json_api::text(product, "name"),
        .sku = json_api::optionalText(product, "sku"),
        .barcode = json_api::optionalText(product, "barcode"),
        .categoryName = json_api::optionalText(product, "category_name"),
        .status = json_api::text(payload, "status", "healthy"),
        .onHandQuantity = realOrZero(payload, "on_hand_quantity"),
        .availableQuantity = realOrZero(payload, "available_quantity"),
        .reorderLevel = realOrZero(payload, "reorder_level"),
        .minimumLevel = realOrZero(payload, "minimum_level"),
        .payloadJson = storedJsonText(payload),
        .updatedAt = now,
        .syncStatus = std::string("synced"),
    };
}

// The rows keep the order of the payloads, and replaceInventoryStocks depends on that when it
// keeps the last row of a repeated id.
std::vector<db::InventorySnapshotEntriesCompanion> OperationsLocalDataSource::stockRowsFromPayloads(
    const std::vector<Json>& payloads, const DateTime& now) {
    // Every payload is checked before any row is built: one that is not an object fails the whole
    // refresh.
    for (const Json& payload : payloads) {
        if (!payload.is_object()) {
            throw std::invalid_argument("A stock row of the service is not an object.");
        }
    }
    std::vector<db::InventorySnapshotEntriesCompanion> rows;
    rows.reserve(payloads.size());
    for (const Json& payload : payloads) {
        rows.push_back(stockRowFromPayload(payload, now));
    }
    return rows;
}

std::unique_ptr<InventoryStockRefreshWrite> OperationsLocalDataSource::inventoryStockRefresh(
    db::InventoryStockScope scope) const {
    return std::make_unique<InventoryStockRefreshWrite>(database_, clock_, std::move(scope));
}

// Rows are built and thinned out before the write is started, so a payload that is not an object
// throws while the stored rows are still untouched. Ids a, b, a give two rows, with a taken from
// the third payload. The time is read once, so all rows of a refresh carry the same `updatedAt`.
QCoro::Task<void> OperationsLocalDataSource::replaceInventoryStocks(db::InventoryStockScope scope,
                                                                    std::vector<Json> payloads) {
    std::vector<db::InventorySnapshotEntriesCompanion> rows =
        lastOfEachId(stockRowsFromPayloads(payloads, DateTime::now(clock_)),
                     [](const db::InventorySnapshotEntriesCompanion& row) { return row.id.value(); });
    // The write refers to `scope` and `rows` by reference. Both live in this coroutine's frame,
    // which lasts until the await below has ended.
    QCoro::Task<void> writing = database_->serializedWrite([this, &scope, &rows](SqlConnection& connection) {
        database_->inventorySnapshotEntries().replaceScope(connection, scope, rows);
    });
    co_await std::move(writing);
}

}  // namespace nelvo
