#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The store's purchase orders as the service last listed them. payload_json keeps the service's
// whole order and is what the order records are read from; the other columns serve the store
// filter and the ordering. total is in major units.
template <template <class> class F>
struct PurchaseOrderSnapshotColumns {
    static constexpr std::string_view getter = "purchaseOrderSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::string> branchId{};
    F<std::string> purchaseNumber{};
    F<std::string> status{};
    F<std::optional<std::string>> supplierName{};
    F<double> total{};
    F<std::optional<DateTime>> orderedAt{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};

    static constexpr auto columns() {
        using S = PurchaseOrderSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("branch_id", &S::branchId),
            column("purchase_number", &S::purchaseNumber),
            column("status", &S::status),
            column("supplier_name", &S::supplierName),
            column("total", &S::total, 0.0),
            column("ordered_at", &S::orderedAt),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    bool operator==(const PurchaseOrderSnapshotColumns&) const = default;
};

using PurchaseOrderSnapshotEntry = PurchaseOrderSnapshotColumns<RowField>;
using PurchaseOrderSnapshotEntriesCompanion = PurchaseOrderSnapshotColumns<CompanionField>;
using PurchaseOrderSnapshotEntriesTable = Table<PurchaseOrderSnapshotEntry>;
extern template class Table<PurchaseOrderSnapshotEntry>;

}  // namespace nelvo::db
