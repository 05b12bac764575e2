/*
 * Defines requests as a row and a companion from one template and stores them through a
 * FixedTextColumnTable with SyncedStatusColumn. The fields largely follow those of a listing, but
 * a request has an urgency where a listing has the direct purchase flag. The two are unrelated
 * types, so a change to the shared columns has to be made in each.
 */
#pragma once

#include "database/schema/table.h"
#include "database/tables/fixed_text_column_table.h"

namespace nelvo::db {

// Requests, the goods merchants want.
template <template <class> class F>
struct MarketplaceRequestSnapshotColumns {
    static constexpr std::string_view getter = "marketplaceRequestSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> merchantProfileId{};
    F<std::string> title{};
    F<std::string> productName{};
    F<std::optional<std::string>> categoryName{};
    F<std::string> status{};
    // Free text that sorts alphabetically, not by how pressing the request is; ordering by urgency
    // needs an explicit ranking.
    F<std::string> urgency{};
    F<std::string> visibility{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};

    static constexpr auto columns() {
        using S = MarketplaceRequestSnapshotColumns;
        // Three columns carry texts of their own here, "active", "standard" and "public"; title
        // and product_name carry none, so a write has to bring them.
        return std::tuple{
            column("id", &S::id),
            column("merchant_profile_id", &S::merchantProfileId),
            column("title", &S::title),
            column("product_name", &S::productName),
            column("category_name", &S::categoryName),
            column("status", &S::status, "active"),
            column("urgency", &S::urgency, "standard"),
            column("visibility", &S::visibility, "public"),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    bool operator==(const MarketplaceRequestSnapshotColumns&) const = default;
};

using MarketplaceRequestSnapshotEntry = MarketplaceRequestSnapshotColumns<RowField>;
using MarketplaceRequestSnapshotEntriesCompanion = MarketplaceRequestSnapshotColumns<CompanionField>;
// Every row carries "synced": the table holds only what the service returned.
using MarketplaceRequestSnapshotEntriesTable =
    FixedTextColumnTable<MarketplaceRequestSnapshotEntry, SyncedStatusColumn>;
extern template class Table<MarketplaceRequestSnapshotEntry>;

}  // namespace nelvo::db
