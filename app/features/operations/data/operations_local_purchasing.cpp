/*
 * Keeps the local copies of purchase orders, entries, returns, transfers and suppliers, and the
 * drafts written on this device. A row holds the record's JSON text beside the columns used to
 * select and sort; reads parse that text and apply the branch and search filters to the parsed
 * records, not in the query. Replacements build all their rows before they open the transaction
 * that deletes and inserts, so a malformed object leaves the previous list in place. Upserts store
 * a single object and leave the other rows alone.
 */
#include "features/operations/data/operations_local_data_source.h"

#include "core/json/json_local_read.h"
#include "features/operations/data/operations_snapshot_rows.h"

#include "core/json/json_text.h"
#include "database/tables/operations_draft_entries.h"
#include "features/operations/domain/operations_search.h"

#include <stdexcept>

namespace nelvo {
namespace {

using db::PurchaseEntrySnapshotEntry;
using db::PurchaseOrderSnapshotEntry;
using db::PurchaseReturnSnapshotEntry;
using db::StockTransferSnapshotEntry;
using db::SupplierSnapshotEntry;

// The stored service object of a row; anything but an object fails the read.
Json storedObject(const std::string& payloadJson, const std::string& table) {
    return json_local::storedObject(payloadJson, table + ".payload_json");
}

// An absent and an empty branch id both mean every branch. Otherwise the ids must be equal: with
// "b1" asked for, a record of "b2" is left out, and so is one whose own branch id is empty.
bool ofBranch(const std::optional<std::string>& branchId, const std::string& recordBranch) {
    return !branchId || branchId->empty() || *branchId == recordBranch;
}

// Runs over the whole list before the first row is built, so the row builders can count on
// objects. One element of another kind refuses the entire list.
void requireObjects(const std::vector<Json>& objects) {
    for (const Json& object : objects) {
        if (!object.is_object()) {
            throw std::invalid_argument("A record of the service's list is not an object.");
        }
    }
}

// The rows of one store, newest first by `order`, parsed back into records; those `keep` accepts.
template <class Record, class Table, class Keep>
std::vector<Record> readStoreRecords(SqlConnection& connection, const Table& table,
                                     const std::string& storeId, const db::OrderTerm& order, Keep&& keep) {
    using Row = typename Table::Row;
    std::vector<Record> records;
    table.selectEach(connection, db::eq(&Row::storeId, storeId), {order}, {}, [&](Row&& row) {
        // The record comes from the JSON text alone; the columns only select and sort. An
        // exception from the parse leaves the select, so one unreadable row fails the whole list
        // instead of quietly missing from it.
        Record record = Record::fromApi(storedObject(row.payloadJson, table.actualTableName()));
        if (keep(record)) {
            records.push_back(std::move(record));
        }
    });
    return records;
}

// The store's rows give way to `rows`, in the transaction the caller runs. Only the store's rows
// go: a stored row of another store under an incoming id fails the plain insert (and with it the
// refresh) rather than being taken from that store.
template <class Table, class Companion>
void replaceStoreRows(SqlConnection& connection, const Table& table, const std::string& storeId,
                      const std::vector<Companion>& rows) {
    using Row = typename Table::Row;
    // The delete must come first: ids that appear in both the old and the new list would otherwise
    // collide in the plain insert. An id that occurs twice within `rows` still collides. With
    // empty `rows` the store's old rows are deleted all the same.
    table.deleteWhere(connection, db::eq(&Row::storeId, storeId));
    table.insertAll(connection, rows);
}

// Turns a whole list into rows, in the order given, or throws and hands back nothing. The caller
// has to name Companion, since it cannot be deduced from the arguments; `build` runs once for each
// object and may throw to refuse the list.
template <class Companion, class Build>
std::vector<Companion> rowsOf(const std::vector<Json>& objects, Build&& build) {
    requireObjects(objects);
    std::vector<Companion> rows;
    rows.reserve(objects.size());
    for (const Json& object : objects) {
        rows.push_back(build(object));
    }
    return rows;
}

// The counterpart of requireObjects for a single upsert; it throws before a write is requested.
void requireObject(const Json& object) {
    if (!object.is_object()) {
        throw std::invalid_argument("The service's record is not an object.");
    }
}

}  // namespace

// ---- reads

QCoro::Task<std::vector<PurchaseOrderRecord>> OperationsLocalDataSource::readPurchaseOrders(
    std::optional<std::string> branchId, std::string search, std::string storeId) {
    // The search key is derived once and then compared with each record. The lambdas below capture
    // by reference, which holds because the coroutine frame keeps the parameters and the key alive
    // until the awaited read has finished.
    const std::string key = operationsSearchKey(search);
    co_return co_await database_->read([&](SqlConnection& connection) {
        return readStoreRecords<PurchaseOrderRecord>(
            connection, database_->purchaseOrderSnapshotEntries(), storeId,
            db::desc(&PurchaseOrderSnapshotEntry::orderedAt), [&](const PurchaseOrderRecord& order) {
                // The branch test comes first and spares the text match when it fails. A missing
                // supplier or branch name is searched as empty text, so the record can still be
                // found through its other fields.
                return ofBranch(branchId, order.branchId) &&
                       matchesOperationsSearch(key, {order.purchaseNumber, order.supplierName.value_or(""),
                                                     order.branchName.value_or(""), order.status});
            });
    });
}

// Takes the same path as the orders, sorted by issuedAt. The number of the purchase order is among
// the searched texts, so searching for an order's number also brings up the entries that carry it.
QCoro::Task<std::vector<PurchaseEntryRecord>> OperationsLocalDataSource::readPurchaseEntries(
    std::optional<std::string> branchId, std::string search, std::string storeId) {
    const std::string key = operationsSearchKey(search);
    co_return co_await database_->read([&](SqlConnection& connection) {
        return readStoreRecords<PurchaseEntryRecord>(
            connection, database_->purchaseEntrySnapshotEntries(), storeId,
            db::desc(&PurchaseEntrySnapshotEntry::issuedAt), [&](const PurchaseEntryRecord& entry) {
                return ofBranch(branchId, entry.branchId) &&
                       matchesOperationsSearch(
                           key,
                           {entry.entryNumber, entry.purchaseOrderNumber.value_or(""),
                            entry.supplierName.value_or(""), entry.branchName.value_or(""), entry.status});
            });
    });
}

// Sorted by updatedAt. The branch id filters the returns, but the branch name is not among the
// searched texts, unlike for orders and entries. The number of the purchase entry is searched if
// the return has one.
QCoro::Task<std::vector<PurchaseReturnRecord>> OperationsLocalDataSource::readPurchaseReturns(
    std::optional<std::string> branchId, std::string search, std::string storeId) {
    const std::string key = operationsSearchKey(search);
    co_return co_await database_->read([&](SqlConnection& connection) {
        return readStoreRecords<PurchaseReturnRecord>(
            connection, database_->purchaseReturnSnapshotEntries(), storeId,
            db::desc(&PurchaseReturnSnapshotEntry::updatedAt), [&](const PurchaseReturnRecord& record) {
                return ofBranch(branchId, record.branchId) &&
                       matchesOperationsSearch(key,
                                               {record.returnNumber, record.purchaseEntryNumber.value_or(""),
                                                record.supplierName.value_or(""), record.status});
            });
    });
}

// A transfer has a sending and a receiving branch, so there is no single branch id to filter by.
// Both branch names are searched instead, and a transfer can be found through either of them.
QCoro::Task<std::vector<StockTransferRecord>> OperationsLocalDataSource::readTransfers(std::string search,
                                                                                       std::string storeId) {
    const std::string key = operationsSearchKey(search);
    co_return co_await database_->read([&](SqlConnection& connection) {
        return readStoreRecords<StockTransferRecord>(
            connection, database_->stockTransferSnapshotEntries(), storeId,
            db::desc(&StockTransferSnapshotEntry::updatedAt), [&](const StockTransferRecord& transfer) {
                return matchesOperationsSearch(key,
                                               {transfer.transferNumber, transfer.fromBranchName.value_or(""),
                                                transfer.toBranchName.value_or(""), transfer.status});
            });
    });
}

QCoro::Task<std::vector<SupplierRecord>> OperationsLocalDataSource::readSuppliers(bool includeInactive,
                                                                                  std::string search) {
    const std::string key = operationsSearchKey(search);
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::vector<SupplierRecord> suppliers;
        // The supplier query has no store condition, so it cannot go through readStoreRecords,
        // which selects by the row's storeId. The empty condition takes the whole table, sorted by
        // name from the lowest up.
        const auto& table = database_->supplierSnapshotEntries();
        table.selectEach(
            connection, {}, {db::asc(&SupplierSnapshotEntry::name)}, {}, [&](SupplierSnapshotEntry&& row) {
                SupplierRecord supplier =
                    SupplierRecord::fromApi(storedObject(row.payloadJson, table.actualTableName()));
                // Whether a supplier is active is judged from the parsed record, so inactive ones
                // are read and parsed too before they are dropped. The search applies to them in
                // the same way when they are included.
                if ((includeInactive || supplier.isActive) &&
                    matchesOperationsSearch(key,
                                            {supplier.name, supplier.supplierCode.value_or(""),
                                             supplier.contactPerson.value_or(""), supplier.phone.value_or(""),
                                             supplier.email.value_or("")})) {
                    suppliers.push_back(std::move(supplier));
                }
            });
        return suppliers;
    });
}

// ---- replacements

QCoro::Task<void> OperationsLocalDataSource::replacePurchaseOrders(std::string storeId,
                                                                   std::vector<Json> objects) {
    // The time is taken once, so all rows of the list are built with the same `now`. The same
    // storeId goes to the row builder and to the delete below.
    const DateTime now = DateTime::now(clock_);
    const auto rows = rowsOf<db::PurchaseOrderSnapshotEntriesCompanion>(
        objects, [&](const Json& object) { return purchaseOrderRow(object, storeId, now); });
    // Delete and insert share one transaction, so a failed insert does not leave the store without
    // its orders.
    co_await database_->transaction([&](SqlConnection& connection) {
        replaceStoreRows(connection, database_->purchaseOrderSnapshotEntries(), storeId, rows);
    });
}

// The delete goes by store and not by branch. A list cut down to one branch would therefore remove
// the stored entries of the store's other branches.
QCoro::Task<void> OperationsLocalDataSource::replacePurchaseEntries(std::string storeId,
                                                                    std::vector<Json> objects) {
    const DateTime now = DateTime::now(clock_);
    const auto rows = rowsOf<db::PurchaseEntrySnapshotEntriesCompanion>(
        objects, [&](const Json& object) { return purchaseEntryRow(object, storeId, now); });
    co_await database_->transaction([&](SqlConnection& connection) {
        replaceStoreRows(connection, database_->purchaseEntrySnapshotEntries(), storeId, rows);
    });
}

// A return that is missing from `objects` is gone afterwards, even if upsertPurchaseReturn stored
// it shortly before.
QCoro::Task<void> OperationsLocalDataSource::replacePurchaseReturns(std::string storeId,
                                                                    std::vector<Json> objects) {
    const DateTime now = DateTime::now(clock_);
    const auto rows = rowsOf<db::PurchaseReturnSnapshotEntriesCompanion>(
        objects, [&](const Json& object) { return purchaseReturnRow(object, storeId, now); });
    co_await database_->transaction([&](SqlConnection& connection) {
        replaceStoreRows(connection, database_->purchaseReturnSnapshotEntries(), storeId, rows);
    });
}

// An empty list passes the checks and still runs the delete, which is how a store whose last
// transfer has gone loses its old rows.
QCoro::Task<void> OperationsLocalDataSource::replaceTransfers(std::string storeId,
                                                              std::vector<Json> objects) {
    const DateTime now = DateTime::now(clock_);
    const auto rows = rowsOf<db::StockTransferSnapshotEntriesCompanion>(
        objects, [&](const Json& object) { return stockTransferRow(object, storeId, now); });
    co_await database_->transaction([&](SqlConnection& connection) {
        replaceStoreRows(connection, database_->stockTransferSnapshotEntries(), storeId, rows);
    });
}

QCoro::Task<void> OperationsLocalDataSource::replaceSuppliers(std::vector<Json> objects) {
    const DateTime now = DateTime::now(clock_);
    const auto rows = rowsOf<db::SupplierSnapshotEntriesCompanion>(objects, [&](const Json& object) {
        // A supplier the records cannot read would fail every later list: refuse it here, while the
        // previous list is still there.
        SupplierRecord::fromApi(object);
        return supplierRow(object, now);
    });
    co_await database_->transaction([&](SqlConnection& connection) {
        const auto& table = database_->supplierSnapshotEntries();
        // The empty condition matches every row. Suppliers are built without a store id, so the
        // new list takes the place of the whole table and not of one store's part.
        table.deleteWhere(connection, {});
        table.insertAll(connection, rows);
    });
}

// ---- upserts

QCoro::Task<void> OperationsLocalDataSource::upsertPurchaseOrder(Json object) {
    // Check and row building both come before the write is requested, so a bad object never
    // reaches the database. The empty text stands where the replacements pass their store id, as
    // the caller of an upsert names no store.
    requireObject(object);
    const auto row = purchaseOrderRow(object, "", DateTime::now(clock_));
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        database_->purchaseOrderSnapshotEntries().upsert(connection, row);
    });
}

// Overwrites the stored entry with the same key or adds a new one. In contrast to
// replacePurchaseEntries, entries not named in the call stay as they are.
QCoro::Task<void> OperationsLocalDataSource::upsertPurchaseEntry(Json object) {
    requireObject(object);
    const auto row = purchaseEntryRow(object, "", DateTime::now(clock_));
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        database_->purchaseEntrySnapshotEntries().upsert(connection, row);
    });
}

QCoro::Task<void> OperationsLocalDataSource::upsertPurchaseReturn(Json object) {
    requireObject(object);
    const auto row = purchaseReturnRow(object, "", DateTime::now(clock_));
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        database_->purchaseReturnSnapshotEntries().upsert(connection, row);
    });
}

QCoro::Task<void> OperationsLocalDataSource::upsertTransfer(Json object) {
    requireObject(object);
    const auto row = stockTransferRow(object, "", DateTime::now(clock_));
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        database_->stockTransferSnapshotEntries().upsert(connection, row);
    });
}

QCoro::Task<void> OperationsLocalDataSource::upsertSupplier(Json object) {
    requireObject(object);
    // Called only for its exceptions, as in replaceSuppliers; the record itself is dropped. It has
    // to stay ahead of the write, since readSuppliers parses the same object later.
    SupplierRecord::fromApi(object);
    const auto row = supplierRow(object, DateTime::now(clock_));
    co_await database_->serializedWrite(
        [&](SqlConnection& connection) { database_->supplierSnapshotEntries().upsert(connection, row); });
}

// ---- drafts

QCoro::Task<OperationDraftRecord> OperationsLocalDataSource::saveDraft(std::optional<std::string> branchId,
                                                                       Json payload, std::string title,
                                                                       std::string type) {
    // The record is filled first and the row copied from it, so the draft handed back and the
    // stored row agree on id, texts and time. The record's status is not set here and keeps its
    // default.
    OperationDraftRecord draft{
        .id = newId_(),
        .type = std::move(type),
        .title = std::move(title),
        .payload = std::move(payload),
        .branchId = std::move(branchId),
        .updatedAt = DateTime::now(clock_),
    };
    // Each call draws a new id and the row is inserted, not upserted: saving the same content
    // twice gives two drafts. Both times start out as the same moment.
    const db::OperationsDraftEntriesCompanion row{
        .id = draft.id,
        .type = draft.type,
        .title = draft.title,
        .branchId = draft.branchId,
        .payloadJson = storedJsonText(draft.payload),
        .createdAt = draft.updatedAt,
        .updatedAt = draft.updatedAt,
    };
    co_await database_->serializedWrite(
        [&](SqlConnection& connection) { database_->operationsDraftEntries().insert(connection, row); });
    co_return draft;
}

QCoro::Task<std::vector<OperationDraftRecord>> OperationsLocalDataSource::readDrafts(
    std::optional<std::string> type) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        const auto& table = database_->operationsDraftEntries();
        // Without a type the condition stays empty and every draft is read. A type that is present
        // but empty is still compared, and so selects only drafts whose type is the empty text.
        db::Condition where;
        if (type) {
            where = db::eq(&db::OperationsDraftEntry::type, *type);
        }
        std::vector<OperationDraftRecord> drafts;
        table.selectEach(connection, where, {db::desc(&db::OperationsDraftEntry::updatedAt)}, {},
                         [&](db::OperationsDraftEntry&& row) {
                             // The text columns are moved out of the row, which the select hands
                             // over as an rvalue. The payload text is parsed instead, because the
                             // record holds Json and not text.
                             drafts.push_back(OperationDraftRecord{
                                 .id = std::move(row.id),
                                 .type = std::move(row.type),
                                 .title = std::move(row.title),
                                 .status = std::move(row.status),
                                 .payload = storedObject(row.payloadJson, table.actualTableName()),
                                 .branchId = std::move(row.branchId),
                                 .updatedAt = row.updatedAt,
                             });
                         });
        return drafts;
    });
}

// Deletes by the table's key, the id that saveDraft drew and returned.
QCoro::Task<void> OperationsLocalDataSource::deleteDraft(std::string draftId) {
    co_await database_->serializedWrite([&](SqlConnection& connection) {
        database_->operationsDraftEntries().deleteByKey(connection, draftId);
    });
}

}  // namespace nelvo
