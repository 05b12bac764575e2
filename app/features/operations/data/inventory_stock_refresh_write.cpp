#include "features/operations/data/inventory_stock_refresh_write.h"

#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "features/operations/data/operations_local_data_source.h"

#include <stdexcept>

namespace nelvo {

InventoryStockRefreshWrite::InventoryStockRefreshWrite(std::shared_ptr<AppDatabase> database,
                                                       const Clock& clock, db::InventoryStockScope scope)
    : database_(database), clock_(clock), scope_(std::move(scope)), staging_(std::move(database)) {}

QCoro::Task<void> InventoryStockRefreshWrite::begin() {
    co_await staging_.begin();
}

std::vector<db::InventorySnapshotEntriesCompanion> InventoryStockRefreshWrite::rowsOf(
    std::vector<Json> payloads) const {
    const DateTime now = DateTime::now(clock_);
    std::vector<db::InventorySnapshotEntriesCompanion> rows;
    rows.reserve(payloads.size());
    for (const Json& payload : payloads) {
        if (!payload.is_object()) {
            throw std::invalid_argument("A stock row of the service is not an object.");
        }
        rows.push_back(OperationsLocalDataSource::stockRowFromPayload(payload, now));
    }
    return rows;
}

QCoro::Task<void> InventoryStockRefreshWrite::add(std::vector<Json> payloads) {
    co_await staging_.add(rowsOf(std::move(payloads)));
}

QCoro::Task<void> InventoryStockRefreshWrite::addOverStaged(std::vector<Json> payloads) {
    co_await staging_.addOverStaged(rowsOf(std::move(payloads)));
}

QCoro::Task<void> InventoryStockRefreshWrite::finish() {
    co_await staging_.putInPlace([this](SqlConnection& connection) {
        database_->inventorySnapshotEntries().clearScope(connection, scope_);
    });
}

QCoro::Task<void> InventoryStockRefreshWrite::discard() {
    co_await staging_.discard();
}

}  // namespace nelvo
