#pragma once

#include "database/schema/table.h"
#include "database/tables/fixed_text_column_table.h"

namespace nelvo::db {

// Replies and offers that could not reach the service, kept on this device only. payload_json is
// the request body that was to be sent; drafts are inserted and deleted, never changed.
template <template <class> class F>
struct MarketplaceDraftColumns {
    static constexpr std::string_view getter = "marketplaceDraftEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> type{};
    F<std::string> title{};
    F<std::optional<std::string>> relatedId{};
    F<std::string> status{};
    F<std::string> payloadJson{};
    F<DateTime> createdAt{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = MarketplaceDraftColumns;
        return std::tuple{
            column("id", &S::id),
            column("type", &S::type),
            column("title", &S::title),
            column("related_id", &S::relatedId),
            column("status", &S::status, "draft"),
            column("payload_json", &S::payloadJson, "{}"),
            column("created_at", &S::createdAt),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const MarketplaceDraftColumns&) const = default;
};

using MarketplaceDraftEntry = MarketplaceDraftColumns<RowField>;
using MarketplaceDraftEntriesCompanion = MarketplaceDraftColumns<CompanionField>;
// Every row carries "draft": no draft has any other state.
using MarketplaceDraftEntriesTable = FixedTextColumnTable<MarketplaceDraftEntry, DraftStatusColumn>;
extern template class Table<MarketplaceDraftEntry>;

}  // namespace nelvo::db
