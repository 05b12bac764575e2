/*
 * Defines an order as a row and a companion from one template, with a FixedTextColumnTable as its
 * table type. Buyer and seller are kept as separate profile ids, so the same table can hold orders
 * seen from either side. The order's stage is in status, which is independent of the fixed
 * sync_status text.
 */
#pragma once

#include "database/schema/table.h"
#include "database/tables/fixed_text_column_table.h"

namespace nelvo::db {

// Orders, the direct purchases of listings; total_amount is in major units of the order's currency.
template <template <class> class F>
struct MarketplaceOrderSnapshotColumns {
    static constexpr std::string_view getter = "marketplaceOrderSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> orderNumber{};
    F<std::string> buyerProfileId{};
    F<std::string> sellerProfileId{};
    F<std::string> title{};
    F<std::string> status{};
    // A binary floating-point amount, so sums over many orders can pick up small rounding errors;
    // round before showing or comparing them.
    F<double> totalAmount{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};

    static constexpr auto columns() {
        using S = MarketplaceOrderSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("order_number", &S::orderNumber),
            column("buyer_profile_id", &S::buyerProfileId),
            column("seller_profile_id", &S::sellerProfileId),
            column("title", &S::title),
            column("status", &S::status, "initiated"),
            column("total_amount", &S::totalAmount, 0.0),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    // Compares totalAmount exactly: 0.1 + 0.2 and 0.3 are different doubles, so a recomputed total
    // can make otherwise identical orders unequal.
    bool operator==(const MarketplaceOrderSnapshotColumns&) const = default;
};

using MarketplaceOrderSnapshotEntry = MarketplaceOrderSnapshotColumns<RowField>;
using MarketplaceOrderSnapshotEntriesCompanion = MarketplaceOrderSnapshotColumns<CompanionField>;
// Every row carries "synced": the table holds only what the service returned.
using MarketplaceOrderSnapshotEntriesTable =
    FixedTextColumnTable<MarketplaceOrderSnapshotEntry, SyncedStatusColumn>;
extern template class Table<MarketplaceOrderSnapshotEntry>;

}  // namespace nelvo::db
