/*
 * Defines a stock transfer row once for two uses, the full row and the companion, by wrapping each
 * member in F. columns() gives Table the SQL name and any default of each member.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The store's stock transfers between branches as the service last listed them; payload_json is
// the source of the transfer records.
template <template <class> class F>
struct StockTransferSnapshotColumns {
    static constexpr std::string_view getter = "stockTransferSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    // A transfer names two branches, so finding the transfers of one branch means checking both
    // this column and to_branch_id.
    F<std::string> fromBranchId{};
    F<std::string> toBranchId{};
    F<std::string> transferNumber{};
    F<std::string> status{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};

    // S is the current instantiation, so the row and the companion each list pointers to their own
    // members.
    static constexpr auto columns() {
        using S = StockTransferSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("from_branch_id", &S::fromBranchId),
            column("to_branch_id", &S::toBranchId),
            column("transfer_number", &S::transferNumber),
            column("status", &S::status),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    // Includes syncStatus and updatedAt, so equality means more than equal transfer data.
    bool operator==(const StockTransferSnapshotColumns&) const = default;
};

using StockTransferSnapshotEntry = StockTransferSnapshotColumns<RowField>;
using StockTransferSnapshotEntriesCompanion = StockTransferSnapshotColumns<CompanionField>;
using StockTransferSnapshotEntriesTable = Table<StockTransferSnapshotEntry>;
extern template class Table<StockTransferSnapshotEntry>;

}  // namespace nelvo::db
