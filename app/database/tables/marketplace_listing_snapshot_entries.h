/*
 * Declares the listing row and its companion from one field list, so the two cannot drift apart in
 * members or column names. The table type is FixedTextColumnTable with SyncedStatusColumn rather
 * than a plain Table, while the explicit instantiation below is for the Table on the row type.
 * syncStatus is still an ordinary field and column of the struct.
 */
#pragma once

#include "database/schema/table.h"
#include "database/tables/fixed_text_column_table.h"

namespace nelvo::db {

// Listings, the goods merchants offer.
template <template <class> class F>
struct MarketplaceListingSnapshotColumns {
    static constexpr std::string_view getter = "marketplaceListingSnapshotEntries";
    // Must stay equal to the name given to the key column in columns(); renaming one means
    // renaming both.
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> merchantProfileId{};
    F<std::string> title{};
    F<std::string> productName{};
    // No category and an empty category name are different values, and the comparison below tells
    // them apart.
    F<std::optional<std::string>> categoryName{};
    F<std::string> status{};
    F<std::string> visibility{};
    F<bool> isDirectPurchaseEnabled{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};

    static constexpr auto columns() {
        using S = MarketplaceListingSnapshotColumns;
        // status and sync_status are separate columns: "active" belongs to the listing itself,
        // "synced" to its state against the service.
        return std::tuple{
            column("id", &S::id),
            column("merchant_profile_id", &S::merchantProfileId),
            column("title", &S::title),
            column("product_name", &S::productName),
            column("category_name", &S::categoryName),
            column("status", &S::status, "active"),
            column("visibility", &S::visibility, "public"),
            column("is_direct_purchase_enabled", &S::isDirectPurchaseEnabled, false),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    bool operator==(const MarketplaceListingSnapshotColumns&) const = default;
};

using MarketplaceListingSnapshotEntry = MarketplaceListingSnapshotColumns<RowField>;
using MarketplaceListingSnapshotEntriesCompanion = MarketplaceListingSnapshotColumns<CompanionField>;
// Every row carries "synced": the table holds only what the service returned.
using MarketplaceListingSnapshotEntriesTable =
    FixedTextColumnTable<MarketplaceListingSnapshotEntry, SyncedStatusColumn>;
extern template class Table<MarketplaceListingSnapshotEntry>;

}  // namespace nelvo::db
