/*
 * Collects pages of JSON payloads in a staging area and then swaps them in for the stored rows of
 * one scope. Call begin first, then add or addOverStaged for each page, and end with finish or
 * discard.
 */
#include "features/operations/data/inventory_stock_refresh_write.h"

#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "features/operations/data/operations_local_data_source.h"

namespace nelvo {

// The pointer is copied into database_ before it is moved into staging_. Members initialize in
// declaration order, so database_ must stay declared first. The clock is held by reference and
// must outlive this object.
InventoryStockRefreshWrite::InventoryStockRefreshWrite(std::shared_ptr<AppDatabase> database,
                                                       const Clock& clock, db::InventoryStockScope scope)
    : database_(database), clock_(clock), scope_(std::move(scope)), staging_(std::move(database)) {}

QCoro::Task<void> InventoryStockRefreshWrite::begin() {
    co_await staging_.begin();
}

// Reads the clock on each call, so rows of different pages can carry different times.
std::vector<db::InventorySnapshotEntriesCompanion> InventoryStockRefreshWrite::rowsOf(
    const std::vector<Json>& payloads) const {
    return OperationsLocalDataSource::stockRowsFromPayloads(payloads, DateTime::now(clock_));
}

QCoro::Task<void> InventoryStockRefreshWrite::add(std::vector<Json> payloads) {
    co_await staging_.add(rowsOf(payloads));
}

QCoro::Task<void> InventoryStockRefreshWrite::addOverStaged(std::vector<Json> payloads) {
    co_await staging_.addOverStaged(rowsOf(payloads));
}

QCoro::Task<void> InventoryStockRefreshWrite::finish() {
    // The old rows are cleared only inside this callback, on the connection putInPlace passes in.
    // It captures this, so the object must outlive the task.
    co_await staging_.putInPlace([this](SqlConnection& connection) {
        database_->inventorySnapshotEntries().clearScope(connection, scope_);
    });
}

QCoro::Task<void> InventoryStockRefreshWrite::discard() {
    co_await staging_.discard();
}

}  // namespace nelvo
