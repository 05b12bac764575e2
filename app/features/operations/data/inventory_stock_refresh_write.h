#pragma once

#include "core/json/json.h"
#include "core/time/clock.h"
#include "database/staging/snapshot_staging.h"
#include "database/tables/inventory_snapshot_entries.h"

#include <QCoroTask>

#include <memory>
#include <vector>

namespace nelvo {

class AppDatabase;

// The full stock refresh of one fetched scope, written as its pages arrive: the scope's stored
// rows stay whole until `finish` puts the staged rows in their place, as one replacement would
// have written them (one row per payload, a repeated row id keeping its last payload). A store's
// stock rows are its products times its branches: never held as one list.
class InventoryStockRefreshWrite {
public:
    InventoryStockRefreshWrite(std::shared_ptr<AppDatabase> database, const Clock& clock,
                               db::InventoryStockScope scope);

    QCoro::Task<void> begin();
    // A payload that is not an object fails the refresh.
    QCoro::Task<void> add(std::vector<Json> payloads);
    // Of `payloads`, those of a row id already staged, each replacing that row.
    QCoro::Task<void> addOverStaged(std::vector<Json> payloads);
    QCoro::Task<void> finish();
    // Drops what was staged; the stored rows stay as they were.
    QCoro::Task<void> discard();

private:
    std::vector<db::InventorySnapshotEntriesCompanion> rowsOf(const std::vector<Json>& payloads) const;

    std::shared_ptr<AppDatabase> database_;
    const Clock& clock_;
    db::InventoryStockScope scope_;
    db::SnapshotStaging<db::InventorySnapshotEntry> staging_;
};

}  // namespace nelvo
