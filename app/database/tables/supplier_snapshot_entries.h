/*
 * Defines a supplier row, with the contact values in columns of their own beside the JSON payload.
 * The wrapper F turns the one member list into the full row or the companion, and columns() maps
 * both to SQL.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The tenant's suppliers, one list for every store, inactive ones included; payload_json is the
// source of the supplier records.
template <template <class> class F>
struct SupplierSnapshotColumns {
    static constexpr std::string_view getter = "supplierSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> name{};
    // Code, phone and email are optional, so a missing value stays distinct from empty text.
    F<std::optional<std::string>> supplierCode{};
    F<std::optional<std::string>> phone{};
    F<std::optional<std::string>> email{};
    // A reader that wants active suppliers must filter on this. The column default is true, unlike
    // the false that bool{} gives.
    F<bool> isActive{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};

    static constexpr auto columns() {
        using S = SupplierSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("name", &S::name),
            column("supplier_code", &S::supplierCode),
            column("phone", &S::phone),
            column("email", &S::email),
            column("is_active", &S::isActive, true),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    bool operator==(const SupplierSnapshotColumns&) const = default;
};

using SupplierSnapshotEntry = SupplierSnapshotColumns<RowField>;
using SupplierSnapshotEntriesCompanion = SupplierSnapshotColumns<CompanionField>;
using SupplierSnapshotEntriesTable = Table<SupplierSnapshotEntry>;
extern template class Table<SupplierSnapshotEntry>;

}  // namespace nelvo::db
