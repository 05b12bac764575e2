#include "features/operations/data/operations_local_data_source.h"

#include "core/json/json_api_read.h"
#include "core/text/unicode_trim.h"
#include "database/tables/inventory_snapshot_entries.h"

#include <QString>

namespace nelvo {
namespace {

using db::InventorySnapshotEntry;

std::string lowered(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size())).toLower().toStdString();
}

std::string trimmed(std::string_view text) {
    return std::string(trimUnicodeWhitespace(text));
}

}  // namespace

OperationsLocalDataSource::OperationsLocalDataSource(std::shared_ptr<AppDatabase> database,
                                                     const Clock* clock)
    : database_(std::move(database)),
      clock_(clock),
      notifier_(std::make_unique<db::TableChangeNotifier>(*database_)) {}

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
    const std::string query = lowered(trimmed(filter.query));
    if (query.empty()) {
        return true;
    }
    const std::string haystack =
        lowered(record.productName + " " + record.branchName.value_or("") + " " + record.sku.value_or("") +
                " " + record.barcode.value_or("") + " " + record.categoryName.value_or(""));
    return haystack.find(query) != std::string::npos;
}

std::unique_ptr<OperationsLocalDataSource::Watch> OperationsLocalDataSource::watchInventoryStocks(
    std::optional<std::string> branchId, std::string storeId, InventoryStockFilter filter,
    std::function<void(const Records&)> onData, std::function<void(std::exception_ptr)> onError) {
    auto query = [database = database_, branchId, storeId, filter]() -> QCoro::Task<Records> {
        co_return co_await database->read([&](SqlConnection& connection) {
            Records records;
            database->inventorySnapshotEntries().selectEach(
                connection, db::eq(&InventorySnapshotEntry::storeId, storeId),
                {db::asc(&InventorySnapshotEntry::status), db::asc(&InventorySnapshotEntry::productName)}, {},
                [&](InventorySnapshotEntry&& row) {
                    InventoryStockRecord record = InventoryStockRecord::fromApi(Json::parse(row.payloadJson));
                    if (passes(record, branchId, filter)) {
                        records.push_back(std::move(record));
                    }
                });
            return records;
        });
    };
    return std::make_unique<Watch>(*notifier_, std::vector<std::string>{"inventory_snapshot_entries"},
                                   std::move(query), std::move(onData), std::move(onError));
}

QCoro::Task<std::map<std::string, Json>> OperationsLocalDataSource::rawStockPayloadsByProductId(
    std::string storeId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::map<std::string, Json> payloads;
        database_->inventorySnapshotEntries().selectEach(
            connection, db::eq(&InventorySnapshotEntry::storeId, storeId), {}, {},
            [&](InventorySnapshotEntry&& row) {
                Json payload = Json::parse(row.payloadJson);
                const auto productId = payload.is_object() && payload.contains("store_product_id")
                                           ? json_api::trimmedText(payload["store_product_id"])
                                           : std::nullopt;
                if (productId) {
                    payloads[*productId] = std::move(payload);
                }
            });
        return payloads;
    });
}

}  // namespace nelvo
