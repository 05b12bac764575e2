#pragma once

#include "database/schema/table.h"

#include <vector>

namespace nelvo::db {

// The device's copy of the service's stock rows: one per product, or per variant, in one branch.
// payload_json keeps the whole stock object (with local overlays) and is what the stock list is
// built from; the other columns are copies for filtering, sorting and the low-stock card.
// Quantities are in the product's base unit.
template <template <class> class F>
struct InventorySnapshotColumns {
    static constexpr std::string_view getter = "inventorySnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::string> branchId{};
    F<std::string> storeProductId{};
    F<std::string> productName{};
    F<std::optional<std::string>> sku{};
    F<std::optional<std::string>> barcode{};
    F<std::optional<std::string>> categoryName{};
    F<std::string> status{};
    F<double> onHandQuantity{};
    F<double> availableQuantity{};
    F<double> reorderLevel{};
    F<double> minimumLevel{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};

    static constexpr auto columns() {
        using S = InventorySnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("branch_id", &S::branchId),
            column("store_product_id", &S::storeProductId),
            column("product_name", &S::productName),
            column("sku", &S::sku),
            column("barcode", &S::barcode),
            column("category_name", &S::categoryName),
            column("status", &S::status, "healthy"),
            column("on_hand_quantity", &S::onHandQuantity, 0.0),
            column("available_quantity", &S::availableQuantity, 0.0),
            column("reorder_level", &S::reorderLevel, 0.0),
            column("minimum_level", &S::minimumLevel, 0.0),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    bool operator==(const InventorySnapshotColumns&) const = default;
};

using InventorySnapshotEntry = InventorySnapshotColumns<RowField>;
using InventorySnapshotEntriesCompanion = InventorySnapshotColumns<CompanionField>;
extern template class Table<InventorySnapshotEntry>;

// What one inventory fetch covered: a store, and one branch of it when a branch was asked for.
struct InventoryStockScope {
    std::string storeId;
    std::optional<std::string> branchId;  // none or empty: every branch of the store
};

class InventorySnapshotEntriesTable : public Table<InventorySnapshotEntry> {
public:
    // The full inventory refresh of one scope, as one unit: deletes the stored rows of the store
    // (and of the branch, when the scope names one), then inserts `rows` in one batch of plain
    // inserts, so ids repeated within `rows` fail the whole refresh. Rows of other stores and
    // branches stay: a fetch of one branch knows nothing of the others. A stored row that carries
    // the id of an incoming one is replaced wherever it lies, so a row that the service moved out
    // of the scope cannot make every later refresh fail on the key.
    void replaceScope(SqlConnection& connection, const InventoryStockScope& scope,
                      const std::vector<InventorySnapshotEntriesCompanion>& rows) const;
    // Deletes the stored rows of the scope; gives whether rows outside it are left.
    bool clearScope(SqlConnection& connection, const InventoryStockScope& scope) const;
};

}  // namespace nelvo::db
