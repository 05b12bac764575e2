#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The store's purchase entries (goods received from a supplier) as the service last listed them,
// or as a detail read returned one. payload_json is the source of the entry records; grand_total
// is in major units.
template <template <class> class F>
struct PurchaseEntrySnapshotColumns {
    static constexpr std::string_view getter = "purchaseEntrySnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::string> branchId{};
    F<std::string> entryNumber{};
    F<std::string> status{};
    F<std::optional<std::string>> supplierName{};
    F<double> grandTotal{};
    F<std::optional<DateTime>> issuedAt{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};

    static constexpr auto columns() {
        using S = PurchaseEntrySnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("branch_id", &S::branchId),
            column("entry_number", &S::entryNumber),
            column("status", &S::status),
            column("supplier_name", &S::supplierName),
            column("grand_total", &S::grandTotal, 0.0),
            column("issued_at", &S::issuedAt),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    bool operator==(const PurchaseEntrySnapshotColumns&) const = default;
};

using PurchaseEntrySnapshotEntry = PurchaseEntrySnapshotColumns<RowField>;
using PurchaseEntrySnapshotEntriesCompanion = PurchaseEntrySnapshotColumns<CompanionField>;
using PurchaseEntrySnapshotEntriesTable = Table<PurchaseEntrySnapshotEntry>;
extern template class Table<PurchaseEntrySnapshotEntry>;

}  // namespace nelvo::db
