/*
 * Stores sales locally and tracks how far each has got towards the service. A checkout inserts a
 * sale, pendingSales later picks those still waiting, and the outcome is written back by
 * markSaleSynced or markSaleFailed, with recordSaleSyncFailure adding a separate failure entry.
 * Rows are converted by saleToCompanion and saleFromEntry, so searches and pushes work on decoded
 * records. Times come from the injected clock, which is held by reference and must outlive the
 * store.
 */
#include "features/sale/data/datasources/sale_local_store.h"

#include "core/logging/nelvo_logger.h"
#include "core/text/unicode_trim.h"
#include "database/sync/sync_bookkeeping.h"
#include "features/sale/data/datasources/pos_sale_rows.h"

#include <QString>
#include <QUuid>

#include <stdexcept>

namespace nelvo {
namespace {

using db::PosSaleEntry;

const NelvoLogger& logger() {
    static const NelvoLogger instance("SaleLocalStore");
    return instance;
}

std::string lowerCase(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

// Trimming comes first, so a query of blanks becomes an empty needle, which readSales treats as no
// filter.
std::string normalizedQuery(std::string_view query) {
    return lowerCase(std::string(trimUnicodeWhitespace(query)));
}

}  // namespace

SaleLocalStore::SaleLocalStore(std::shared_ptr<AppDatabase> database, IdGenerator newId, const Clock& clock)
    : database_(std::move(database)), newId_(std::move(newId)), clock_(clock) {
    // Without a generator, ids are random UUIDs in lower case without braces. They are used for
    // failure entries; a sale brings its own local id.
    if (!newId_) {
        newId_ = [] { return QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString(); };
    }
}

PosSaleRecord SaleLocalStore::saleFromRow(const PosSaleEntry& row) {
    return saleFromEntry(row);
}

// SQL narrows by store and sorts, while the text search runs here on each decoded record, so its
// cost grows with the store's whole history. A row that cannot be decoded ends the read with its
// exception, unlike in pendingSales. The lambdas may capture by reference because the coroutine
// frame holds the arguments and needle until the awaited read is done.
QCoro::Task<std::vector<PosSaleRecord>> SaleLocalStore::readSales(std::string query, std::string storeId) {
    const std::string needle = normalizedQuery(query);
    co_return co_await database_->read([&](SqlConnection& connection) {
        std::vector<PosSaleRecord> sales;
        database_->posSaleEntries().selectEach(
            connection, db::eq(&PosSaleEntry::storeId, storeId), {db::desc(&PosSaleEntry::soldAt)}, {},
            [&](PosSaleEntry&& row) {
                PosSaleRecord sale = saleFromRow(row);
                if (!needle.empty()) {
                    // Fields are joined by spaces and lowered like the needle, with missing ones
                    // as empty text. Sale number "S-1" and local number "L-9" give "s-1 l-9", so
                    // "L-9" matches, and so does "1 l", which spans two fields.
                    const std::string haystack = lowerCase(
                        sale.saleNumber.value_or("") + " " + sale.localSaleNumber + " " +
                        sale.invoiceNumber.value_or("") + " " + sale.localInvoiceNumber.value_or("") + " " +
                        sale.customerName.value_or(""));
                    if (haystack.find(needle) == std::string::npos) {
                        return;
                    }
                }
                sales.push_back(std::move(sale));
            });
        return sales;
    });
}

db::PosSaleEntriesCompanion SaleLocalStore::saleRowOf(const PosSaleRecord& sale) const {
    return saleToCompanion(sale, now());
}

void SaleLocalStore::insertSaleRow(SqlConnection& connection, const db::PosSaleEntriesCompanion& row) const {
    // A false result means the stored row was already settled and has been left as it was.
    // Throwing inside the write lets the failure reach whoever runs the transaction.
    if (!database_->posSaleEntries().upsert(connection, row)) {
        // Quietly keeping the settled row would report a sale as stored that is not.
        throw std::runtime_error("The sale " + row.localId.value() +
                                 " was already settled and cannot be rewritten.");
    }
}

void SaleLocalStore::insertSale(SqlConnection& connection, const PosSaleRecord& sale) const {
    insertSaleRow(connection, saleRowOf(sale));
}

QCoro::Task<void> SaleLocalStore::insertSale(PosSaleRecord sale) {
    co_await database_->serializedWrite([&](SqlConnection& connection) { insertSale(connection, sale); });
}

QCoro::Task<std::vector<PosSaleRecord>> SaleLocalStore::pendingSales(
    std::optional<std::string> storeId, std::optional<std::vector<std::string>> localIds) {
    co_return co_await database_->read([&](SqlConnection& connection) {
        // The conditions add up: both arguments narrow the pending rows and neither replaces the
        // status test. No sort is given, so callers must not rely on the order.
        db::Condition where = db::eq(&PosSaleEntry::syncStatus, db::kSaleSyncPending);
        if (storeId) {
            where = where && db::eq(&PosSaleEntry::storeId, *storeId);
        }
        if (localIds) {
            where = where && db::isIn(&PosSaleEntry::localId, *localIds);
        }
        std::vector<PosSaleRecord> sales;
        database_->posSaleEntries().selectEach(connection, where, {}, {}, [&](PosSaleEntry&& row) {
            // The try sits inside the row callback, so after a bad row the walk goes on to the
            // next one.
            try {
                sales.push_back(saleFromRow(row));
            } catch (const std::exception& error) {
                logger().warning("pending_sale_undecodable", Json{{"localId", row.localId}},
                                 errorText(error));
            }
        });
        return sales;
    });
}

QCoro::Task<void> SaleLocalStore::markSaleSynced(std::string localId, PosSaleRecord sale) {
    // The clock is read once, so syncedAt and the row's created_at carry the same instant.
    const DateTime written = now();
    // The caller's local id replaces the one in the record, so the write lands on the row the
    // checkout stored. It must be set before the row is built, as the id goes into both the column
    // and the JSON.
    sale.localId = std::move(localId);
    sale.syncStatus = std::string(db::kSaleSyncSynced);
    sale.syncedAt = written;
    const db::PosSaleEntriesCompanion row = saleToCompanion(sale, written);
    co_await database_->serializedWrite(
        [this, &row](SqlConnection& connection) { database_->posSaleEntries().upsert(connection, row); });
}

QCoro::Task<void> SaleLocalStore::markSaleFailed(std::string localId, std::string reason,
                                                 PosSaleRecord sale) {
    const DateTime written = now();
    // Keys already in the payload are kept and the two failure keys are added or overwritten, so
    // after repeated failures only the latest reason and time remain. A sale without a payload
    // starts from an empty object.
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

// The sale's own row is not touched here; that is markSaleFailed's part. A missing sale number is
// written as an explicit null, so the entry has the same keys for every sale.
QCoro::Task<void> SaleLocalStore::recordSaleSyncFailure(std::string reason, PosSaleRecord sale) {
    const Json payload{{"resource", "sale"},
                       {"local_id", sale.localId},
                       {"store_id", sale.storeId},
                       {"sale_number", sale.saleNumber ? Json(*sale.saleNumber) : Json(nullptr)},
                       {"local_sale_number", sale.localSaleNumber}};
    SyncBookkeeping bookkeeping(database_, clock_);
    co_await bookkeeping.markSyncFailure(newId_(), std::move(reason), payload.dump());
}

}  // namespace nelvo
