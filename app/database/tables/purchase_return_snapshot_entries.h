/*
 * Describes a purchase return row as a template over the field wrapper F, so the full row and the
 * companion share one set of members. columns() ties each member to its SQL name, and Table works
 * on the RowField form.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The store's purchase returns as the service last listed them; payload_json is the source of
// the return records.
template <template <class> class F>
struct PurchaseReturnSnapshotColumns {
    static constexpr std::string_view getter = "purchaseReturnSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::string> branchId{};
    F<std::string> returnNumber{};
    F<std::string> status{};
    F<std::optional<std::string>> supplierName{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};

    static constexpr auto columns() {
        using S = PurchaseReturnSnapshotColumns;
        // A third argument is the column's default: sync_status gets "synced", while status has
        // none and must be supplied.
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("branch_id", &S::branchId),
            column("return_number", &S::returnNumber),
            column("status", &S::status),
            column("supplier_name", &S::supplierName),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    // Compares each member, so two rows with equal payloads but different updatedAt values are
    // unequal.
    bool operator==(const PurchaseReturnSnapshotColumns&) const = default;
};

using PurchaseReturnSnapshotEntry = PurchaseReturnSnapshotColumns<RowField>;
using PurchaseReturnSnapshotEntriesCompanion = PurchaseReturnSnapshotColumns<CompanionField>;
using PurchaseReturnSnapshotEntriesTable = Table<PurchaseReturnSnapshotEntry>;
// Suppresses implicit instantiation in including files, which link against the one explicit
// definition.
extern template class Table<PurchaseReturnSnapshotEntry>;

}  // namespace nelvo::db
