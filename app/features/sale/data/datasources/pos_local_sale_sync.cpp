/*
 * Keeps track of which local sales still have to reach the service and what became of them.
 * pendingSales selects the rows whose status is pending; markSaleSynced and markSaleFailed write a
 * sale back under its local id with another status. recordSaleSyncFailure does not touch the
 * sale's row and reports the failure through SyncBookkeeping instead.
 */
#include "core/logging/nelvo_logger.h"
#include "database/sync/sync_bookkeeping.h"
#include "features/sale/data/datasources/pos_local_data_source.h"
#include "features/sale/data/datasources/pos_sale_rows.h"

namespace nelvo {
namespace {

using db::PosSaleEntry;

const NelvoLogger& logger() {
    static const NelvoLogger instance("PosLocalDataSource");
    return instance;
}

}  // namespace

QCoro::Task<std::vector<PosSaleRecord>> PosLocalDataSource::pendingSales(
    std::optional<std::string> storeId, std::optional<std::vector<std::string>> localIds) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        // Each filter that is given narrows the condition further, and one that is absent leaves
        // it as it is. An empty localIds list is still a given filter, not the same as none.
        db::Condition where = db::eq(&PosSaleEntry::syncStatus, db::kSaleSyncPending);
        if (storeId) {
            where = where && db::eq(&PosSaleEntry::storeId, *storeId);
        }
        if (localIds) {
            where = where && db::isIn(&PosSaleEntry::localId, *localIds);
        }
        std::vector<PosSaleRecord> sales;
        database_->posSaleEntries().selectEach(connection, where, {}, {}, [&](PosSaleEntry&& row) {
            // The try sits inside the row callback so that one unreadable sale cannot hold back
            // the others. With three pending rows and a broken second one, two sales are returned
            // and one warning names the local id; the broken row itself is not changed.
            try {
                sales.push_back(_saleFromRow(row));
            } catch (const std::exception& error) {
                logger().warning("pending_sale_undecodable", Json{{"localId", row.localId}},
                                 errorText(error));
            }
        });
        return sales;
    });
}

QCoro::Task<void> PosLocalDataSource::markSaleSynced(std::string localId, PosSaleRecord sale) {
    // One reading of the clock serves both syncedAt and the row's write time, so the two agree.
    const DateTime written = now();
    // The given local id replaces whatever id the record carries, so the row is written under the
    // id the caller named.
    sale.localId = std::move(localId);
    sale.syncStatus = std::string(db::kSaleSyncSynced);
    sale.syncedAt = written;
    const db::PosSaleEntriesCompanion row = saleToCompanion(sale, written);
    co_await database_->serializedWrite(
        [this, &row](SqlConnection& connection) { database_->posSaleEntries().upsert(connection, row); });
}

QCoro::Task<void> PosLocalDataSource::markSaleFailed(std::string localId, std::string reason,
                                                     PosSaleRecord sale) {
    const DateTime written = now();
    // Starts from the payload the sale already has, so its other fields survive. A repeated
    // failure overwrites the two keys below, which leaves only the latest reason and time.
    Json payload = sale.remotePayload ? sale.remotePayload->json() : Json::object();
    payload["sync_failure_reason"] = std::move(reason);
    payload["sync_failure_at"] = written.toLocal().toIso8601String();
    sale.localId = std::move(localId);
    sale.remotePayload = JsonObject(std::move(payload));
    sale.syncStatus = std::string(db::kSaleSyncFailed);
    const db::PosSaleEntriesCompanion row = saleToCompanion(sale, written);
    co_await database_->serializedWrite(
        [this, &row](SqlConnection& connection) { database_->posSaleEntries().upsert(connection, row); });
}

QCoro::Task<void> PosLocalDataSource::recordSaleSyncFailure(std::string reason, PosSaleRecord sale) {
    // Holds just enough to identify the sale. A missing sale number is written as null, so the key
    // is present either way.
    const Json payload{{"resource", "sale"},
                       {"local_id", sale.localId},
                       {"store_id", sale.storeId},
                       {"sale_number", sale.saleNumber ? Json(*sale.saleNumber) : Json(nullptr)},
                       {"local_sale_number", sale.localSaleNumber}};
    SyncBookkeeping bookkeeping(database_, clock_);
    // Each call passes a newly made id, so the id is not tied to the sale; the payload is what
    // names it.
    co_await bookkeeping.markSyncFailure(newId_(), std::move(reason), payload.dump());
}

}  // namespace nelvo
