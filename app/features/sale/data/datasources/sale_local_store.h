#pragma once

#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "database/tables/pos_sale_entries.h"
#include "features/sale/domain/pos_sale_record.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class SqlConnection;

// The stored sales and their way to the service: the rows a checkout writes, the history's reads,
// and what a push settles. Every write is one job of the database's serialized write queue, or a
// part of the checkout's write when it takes a connection.
class SaleLocalStore {
public:
    using IdGenerator = std::function<std::string()>;

    explicit SaleLocalStore(std::shared_ptr<AppDatabase> database, IdGenerator newId = {},
                            const Clock& clock = SystemClock::shared());

    const std::shared_ptr<AppDatabase>& database() const { return database_; }

    // Newest first; the query matches sale and invoice numbers and the customer name.
    QCoro::Task<std::vector<PosSaleRecord>> readSales(std::string query, std::string storeId);

    // The sale row: inserted, or rewritten while the stored row is still "pending_sync". A row that
    // was already settled is never moved back: that attempt fails instead.
    void insertSale(SqlConnection& connection, const PosSaleRecord& sale) const;
    QCoro::Task<void> insertSale(PosSaleRecord sale);
    // The same write with the row built beforehand (saleRowOf, before the transaction
    // opens), so the database thread that every read and write waits for only stores it.
    void insertSaleRow(SqlConnection& connection, const db::PosSaleEntriesCompanion& row) const;
    db::PosSaleEntriesCompanion saleRowOf(const PosSaleRecord& sale) const;
    static PosSaleRecord saleFromRow(const db::PosSaleEntry& row);

    // Sales still waiting for the service, of every store when storeId is none, and only those of
    // `localIds` when given (a push needs its own batch, not every sale a long offline day left).
    // A row whose stored sale no longer decodes is logged and left out, so it cannot hold back every
    // other sale.
    QCoro::Task<std::vector<PosSaleRecord>> pendingSales(
        std::optional<std::string> storeId = std::nullopt,
        std::optional<std::vector<std::string>> localIds = std::nullopt);
    // The accepted sale's whole row, stamped synced now.
    QCoro::Task<void> markSaleSynced(std::string localId, PosSaleRecord sale);
    // The rejected sale's whole row, failed, with the reason and its time kept in the payload.
    QCoro::Task<void> markSaleFailed(std::string localId, std::string reason, PosSaleRecord sale);
    // One entry of the sync centre's failure list for the sale.
    QCoro::Task<void> recordSaleSyncFailure(std::string reason, PosSaleRecord sale);

private:
    DateTime now() const { return DateTime::now(clock_); }

    std::shared_ptr<AppDatabase> database_;
    IdGenerator newId_;
    const Clock& clock_;
};

}  // namespace nelvo
