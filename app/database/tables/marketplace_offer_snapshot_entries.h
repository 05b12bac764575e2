/*
 * Defines offers as a row and a companion sharing one column list, stored through a
 * FixedTextColumnTable that ties sync_status to its fixed text. Each offer names two profiles, the
 * source and the target, so finding all offers of one merchant means looking at both columns. The
 * offer's own progress is in status, apart from syncStatus.
 */
#pragma once

#include "database/schema/table.h"
#include "database/tables/fixed_text_column_table.h"

namespace nelvo::db {

// Offers between merchants on a listing or a request.
template <template <class> class F>
struct MarketplaceOfferSnapshotColumns {
    static constexpr std::string_view getter = "marketplaceOfferSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> sourceProfileId{};
    F<std::string> targetProfileId{};
    F<std::string> title{};
    // Plain text rather than an enum, so the compiler does not catch a misspelt or unexpected
    // type.
    F<std::string> targetType{};
    F<std::string> status{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};
    F<std::string> syncStatus{};

    // Inside the template the bare struct name means the current instantiation, so this one
    // function yields member pointers for the row and for the companion.
    static constexpr auto columns() {
        using S = MarketplaceOfferSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("source_profile_id", &S::sourceProfileId),
            column("target_profile_id", &S::targetProfileId),
            column("title", &S::title),
            column("target_type", &S::targetType),
            column("status", &S::status, "pending"),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
            column("sync_status", &S::syncStatus, "synced"),
        };
    }
    bool operator==(const MarketplaceOfferSnapshotColumns&) const = default;
};

using MarketplaceOfferSnapshotEntry = MarketplaceOfferSnapshotColumns<RowField>;
using MarketplaceOfferSnapshotEntriesCompanion = MarketplaceOfferSnapshotColumns<CompanionField>;
// Every row carries "synced": the table holds only what the service returned.
using MarketplaceOfferSnapshotEntriesTable =
    FixedTextColumnTable<MarketplaceOfferSnapshotEntry, SyncedStatusColumn>;
extern template class Table<MarketplaceOfferSnapshotEntry>;

}  // namespace nelvo::db
