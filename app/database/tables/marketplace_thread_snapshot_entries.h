/*
 * Defines a conversation thread as a row, a companion and a plain Table. contextType and contextId
 * together name what the thread is about, so neither is enough to look it up alone. The newest
 * message is summarised in the row itself, which lets a thread list be drawn without reading the
 * messages.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// Conversation threads; the last-message columns are the service's account of the newest message.
template <template <class> class F>
struct MarketplaceThreadSnapshotColumns {
    static constexpr std::string_view getter = "marketplaceThreadSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> contextType{};
    F<std::string> contextId{};
    F<std::optional<std::string>> subject{};
    F<std::string> status{};
    // Preview and time are optional separately, so one can be present without the other; check
    // each before use.
    F<std::optional<std::string>> lastMessagePreview{};
    F<std::optional<DateTime>> lastMessageAt{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = MarketplaceThreadSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("context_type", &S::contextType),
            column("context_id", &S::contextId),
            column("subject", &S::subject),
            column("status", &S::status, "open"),
            column("last_message_preview", &S::lastMessagePreview),
            column("last_message_at", &S::lastMessageAt),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const MarketplaceThreadSnapshotColumns&) const = default;
};

using MarketplaceThreadSnapshotEntry = MarketplaceThreadSnapshotColumns<RowField>;
using MarketplaceThreadSnapshotEntriesCompanion = MarketplaceThreadSnapshotColumns<CompanionField>;
using MarketplaceThreadSnapshotEntriesTable = Table<MarketplaceThreadSnapshotEntry>;
// Stops including files from instantiating Table's non-inline members again; without the
// definition in the .cpp, linking would fail.
extern template class Table<MarketplaceThreadSnapshotEntry>;

}  // namespace nelvo::db
