/*
 * Describes a stock movement row once and gets two structs from that description: RowField makes
 * the stored row, CompanionField the form handed to writes. columns() ties each SQL column name to
 * its member for both. The table type is a plain Table, so no column is forced to a fixed text on
 * the way in.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The store's stock movements: the service's movement list plus the movements that stock changes
// made on this device record. payload_json is the source of the movement records.
template <template <class> class F>
struct InventoryMovementSnapshotColumns {
    static constexpr std::string_view getter = "inventoryMovementSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::string> branchId{};
    F<std::string> inventoryStockId{};
    F<std::string> storeProductId{};
    F<std::string> movementType{};
    F<std::string> direction{};
    // May hold no time, unlike updatedAt, so code that sorts or shows it has to handle the empty
    // case.
    F<std::optional<DateTime>> occurredAt{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = InventoryMovementSnapshotColumns;
        // A member left out of this tuple has no column name here, so a new field must be added in
        // both places.
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("branch_id", &S::branchId),
            column("inventory_stock_id", &S::inventoryStockId),
            column("store_product_id", &S::storeProductId),
            column("movement_type", &S::movementType),
            column("direction", &S::direction),
            column("occurred_at", &S::occurredAt),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const InventoryMovementSnapshotColumns&) const = default;
};

using InventoryMovementSnapshotEntry = InventoryMovementSnapshotColumns<RowField>;
using InventoryMovementSnapshotEntriesCompanion = InventoryMovementSnapshotColumns<CompanionField>;
using InventoryMovementSnapshotEntriesTable = Table<InventoryMovementSnapshotEntry>;
extern template class Table<InventoryMovementSnapshotEntry>;

}  // namespace nelvo::db
