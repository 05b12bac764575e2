/*
 * Defines a reorder suggestion row whose searchable values sit in their own columns beside the
 * JSON payload. The same template yields the full row and the companion, and columns() maps either
 * form to the SQL names.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// At most one reorder suggestion per stock row: the key is the stock row's id, so a new
// suggestion for the same row replaces the old one through an upsert.
template <template <class> class F>
struct ReorderSuggestionSnapshotColumns {
    static constexpr std::string_view getter = "reorderSuggestionSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::string> branchId{};
    // The key is id alone, so nothing in this definition stops two rows from naming the same
    // product.
    F<std::string> productId{};
    F<std::string> productName{};
    F<std::string> status{};
    // A double, so fractional amounts such as 2.5 fit; the column default is 0.0.
    F<double> suggestedQuantity{};
    F<std::optional<std::string>> supplierName{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = ReorderSuggestionSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("branch_id", &S::branchId),
            column("product_id", &S::productId),
            column("product_name", &S::productName),
            column("status", &S::status),
            column("suggested_quantity", &S::suggestedQuantity, 0.0),
            column("supplier_name", &S::supplierName),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
        };
    }
    // updatedAt takes part, so a refreshed suggestion with otherwise equal values still compares
    // as different.
    bool operator==(const ReorderSuggestionSnapshotColumns&) const = default;
};

using ReorderSuggestionSnapshotEntry = ReorderSuggestionSnapshotColumns<RowField>;
using ReorderSuggestionSnapshotEntriesCompanion = ReorderSuggestionSnapshotColumns<CompanionField>;
using ReorderSuggestionSnapshotEntriesTable = Table<ReorderSuggestionSnapshotEntry>;
// Pairs with the explicit instantiation in the source file; without that definition, uses of
// non-inline members would not link.
extern template class Table<ReorderSuggestionSnapshotEntry>;

}  // namespace nelvo::db
