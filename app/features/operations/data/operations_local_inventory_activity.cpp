/*
 * Writes single stock rows together with their reorder suggestions, and replaces, watches or reads
 * the stored suggestions, movements and branches. The replacing methods share one path: build all
 * rows from the fetched objects, keep the last of each id, then delete the old rows and insert the
 * new ones in one transaction. The reads go the other way, using the table's columns to narrow and
 * sort and building each record from the stored payload. A committed replacement makes the watches
 * on its table run their query again.
 */
#include "core/json/json_decode_error.h"

#include "core/json/json_local_read.h"
#include "core/value/last_of_each_id.h"
#include "database/tables/branch_snapshot_entries.h"
#include "database/tables/inventory_movement_snapshot_entries.h"
#include "database/tables/reorder_suggestion_snapshot_entries.h"
#include "features/operations/data/inventory_activity_rows.h"
#include "features/operations/data/operations_local_data_source.h"

#include <set>

namespace nelvo {
namespace {

using db::BranchSnapshotEntry;
using db::InventoryMovementSnapshotEntry;
using db::ReorderSuggestionSnapshotEntry;

Json storedObject(const std::string& payloadJson) {
    return json_local::storedObject(payloadJson, "payload_json");
}

// An unset or empty wanted value passes everything; otherwise the match is exact, including case
// and blanks. A wanted "b1" therefore rejects a record whose value is empty.
bool passesFilter(const std::optional<std::string>& wanted, const std::string& value) {
    return !wanted || wanted->empty() || *wanted == value;
}

}  // namespace

// The check runs before any write is started. As this is a coroutine, the caller meets the
// exception when awaiting the task.
QCoro::Task<void> OperationsLocalDataSource::upsertInventoryStock(Json payload) {
    if (!payload.is_object()) {
        throw JsonDecodeError("stock", "must be an object");
    }
    // One reading of the clock serves both the stock row and its suggestion, so the two carry the
    // same moment.
    const DateTime now = DateTime::now(clock_);
    QCoro::Task<void> writing = database_->serializedWrite([this, &payload, &now](SqlConnection& connection) {
        // Both steps belong to one serialized write, so the stock row is not committed with its
        // suggestion still at the old figures. The payload is only referred to here, and the frame
        // keeps it until the await ends.
        database_->inventorySnapshotEntries().upsert(connection, stockRowFromPayload(payload, now));
        syncReorderSuggestionForStock(connection, *database_, payload, now);
    });
    co_await std::move(writing);
}

// Each write is awaited before the next begins, so when an id occurs twice the later payload wins.
// Of three payloads with a second that is not an object, the first stays stored and the third is
// not tried.
QCoro::Task<void> OperationsLocalDataSource::upsertInventoryStocksDelta(std::vector<Json> payloads) {
    for (Json& payload : payloads) {
        QCoro::Task<void> writing = upsertInventoryStock(std::move(payload));
        co_await std::move(writing);
    }
}

std::unique_ptr<OperationsLocalDataSource::SuggestionWatch>
OperationsLocalDataSource::watchReorderSuggestions(
    std::optional<std::string> branchId, std::string storeId,
    std::function<void(const std::vector<ReorderSuggestionRecord>&)> onData,
    std::function<void(std::exception_ptr)> onError) {
    // The ids are captured by value because the query runs again long after this call has
    // returned.
    auto query = [database = database_, branchId,
                  storeId]() -> QCoro::Task<std::vector<ReorderSuggestionRecord>> {
        co_return co_await database->read([&](SqlConnection& connection) {
            std::vector<ReorderSuggestionRecord> records;
            database->reorderSuggestionSnapshotEntries().selectEach(
                connection, db::eq(&ReorderSuggestionSnapshotEntry::storeId, storeId),
                {db::asc(&ReorderSuggestionSnapshotEntry::status),
                 db::desc(&ReorderSuggestionSnapshotEntry::suggestedQuantity)},
                {}, [&](ReorderSuggestionSnapshotEntry&& row) {
                    // The branch is tested on the decoded record rather than in the query's
                    // condition, so every suggestion of the store is decoded even when one branch
                    // is wanted. Filtering keeps the order in which the rows were read.
                    ReorderSuggestionRecord record =
                        ReorderSuggestionRecord::fromApi(storedObject(row.payloadJson));
                    if (passesFilter(branchId, record.branchId)) {
                        records.push_back(std::move(record));
                    }
                });
            return records;
        });
    };
    return std::make_unique<SuggestionWatch>(*notifier_,
                                             std::vector<std::string>{"reorder_suggestion_snapshot_entries"},
                                             std::move(query), std::move(onData), std::move(onError));
}

std::unique_ptr<OperationsLocalDataSource::MovementWatch> OperationsLocalDataSource::watchInventoryMovements(
    std::optional<std::string> branchId, std::string storeId, std::optional<std::string> productId,
    std::function<void(const std::vector<InventoryMovementRecord>&)> onData,
    std::function<void(std::exception_ptr)> onError) {
    auto query = [database = database_, branchId, storeId,
                  productId]() -> QCoro::Task<std::vector<InventoryMovementRecord>> {
        co_return co_await database->read([&](SqlConnection& connection) {
            std::vector<InventoryMovementRecord> records;
            // The index columns narrow the read; the records still decide from their payloads.
            db::Condition where = db::eq(&InventoryMovementSnapshotEntry::storeId, storeId);
            // An empty product id must add no condition: comparing the column with empty text
            // would find only rows without a product, where the caller means all of them.
            if (productId && !productId->empty()) {
                where = where && db::eq(&InventoryMovementSnapshotEntry::storeProductId, *productId);
            }
            // SQLite ranks NULL below every value, so the descending order puts movements without
            // a date at the end.
            database->inventoryMovementSnapshotEntries().selectEach(
                connection, where, {db::desc(&InventoryMovementSnapshotEntry::occurredAt)}, {},
                [&](InventoryMovementSnapshotEntry&& row) {
                    InventoryMovementRecord record =
                        InventoryMovementRecord::fromApi(storedObject(row.payloadJson));
                    // The product is tested a second time, now on the payload: a row whose column
                    // matches but whose payload names another product is dropped.
                    if (passesFilter(branchId, record.branchId) &&
                        passesFilter(productId, record.storeProductId)) {
                        records.push_back(std::move(record));
                    }
                });
            return records;
        });
    };
    return std::make_unique<MovementWatch>(*notifier_,
                                           std::vector<std::string>{"inventory_movement_snapshot_entries"},
                                           std::move(query), std::move(onData), std::move(onError));
}

// All rows are made before the transaction opens, so an object that cannot be turned into a row
// leaves the stored suggestions as they were.
QCoro::Task<void> OperationsLocalDataSource::replaceReorderSuggestions(std::string storeId,
                                                                       std::vector<Json> suggestions) {
    const DateTime now = DateTime::now(clock_);
    std::vector<db::ReorderSuggestionSnapshotEntriesCompanion> rows;
    rows.reserve(suggestions.size());
    for (const Json& suggestion : suggestions) {
        rows.push_back(reorderSuggestionRow(suggestion, storeId, now));
    }
    // Ids a, b, a leave two rows, a from the third object. Thinning out has to come before the
    // insert, which receives the whole list at once.
    rows = lastOfEachId(std::move(rows), [](const auto& row) { return row.id.value(); });
    QCoro::Task<void> writing = database_->transaction([this, &storeId, &rows](SqlConnection& connection) {
        const auto& table = database_->reorderSuggestionSnapshotEntries();
        // The delete must come first, as it goes by store and would take the new rows along too.
        // An empty fetched list leaves the store with no suggestions.
        table.deleteWhere(connection, db::eq(&ReorderSuggestionSnapshotEntry::storeId, storeId));
        table.insertAll(connection, rows);
    });
    co_await std::move(writing);
}

QCoro::Task<void> OperationsLocalDataSource::replaceInventoryMovements(std::string storeId,
                                                                       std::vector<Json> movements) {
    const DateTime now = DateTime::now(clock_);
    std::vector<db::InventoryMovementSnapshotEntriesCompanion> rows;
    rows.reserve(movements.size());
    for (const Json& movement : movements) {
        rows.push_back(inventoryMovementRow(movement, storeId, now));
    }
    rows = lastOfEachId(std::move(rows), [](const auto& row) { return row.id.value(); });
    QCoro::Task<void> writing = database_->transaction([this, &storeId, &rows](SqlConnection& connection) {
        const auto& table = database_->inventoryMovementSnapshotEntries();
        // Only the store decides what goes, whatever the branch, product or origin of a movement.
        // Sharing a transaction with the insert means a failed insert also brings the old
        // movements back.
        table.deleteWhere(connection, db::eq(&InventoryMovementSnapshotEntry::storeId, storeId));
        table.insertAll(connection, rows);
    });
    co_await std::move(writing);
}

QCoro::Task<void> OperationsLocalDataSource::replaceBranches(std::vector<Json> branches) {
    const DateTime now = DateTime::now(clock_);
    std::vector<db::BranchSnapshotEntriesCompanion> rows;
    rows.reserve(branches.size());
    for (const Json& branch : branches) {
        // Unlike the other two replacements, no store id is passed in, so a branch's store can
        // come only from its own object.
        rows.push_back(branchRow(branch, now));
    }
    rows = lastOfEachId(std::move(rows), [](const auto& row) { return row.id.value(); });
    QCoro::Task<void> writing = database_->transaction([this, &rows](SqlConnection& connection) {
        const auto& table = database_->branchSnapshotEntries();
        // The empty condition matches every row, so an empty fetched list clears the branches of
        // all stores.
        table.deleteWhere(connection, {});
        table.insertAll(connection, rows);
    });
    co_await std::move(writing);
}

// Rows arrive sorted by the name column, and an id counts as seen from its first appearance. If
// two payloads both carry the id "b1" under the row names "Centre" and "North", the option from
// "Centre" is kept. The id compared is the one in the payload, not the row's own.
QCoro::Task<std::vector<BranchOption>> OperationsLocalDataSource::readBranches(std::string storeId) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::vector<BranchOption> options;
        std::set<std::string> seen;
        database_->branchSnapshotEntries().selectEach(
            connection, db::eq(&BranchSnapshotEntry::storeId, storeId), {db::asc(&BranchSnapshotEntry::name)},
            {}, [&](BranchSnapshotEntry&& row) {
                BranchOption option = BranchOption::fromApi(storedObject(row.payloadJson));
                if (seen.insert(option.id).second) {
                    options.push_back(std::move(option));
                }
            });
        return options;
    });
}

}  // namespace nelvo
