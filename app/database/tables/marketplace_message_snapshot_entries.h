/*
 * Models one message of a thread as a stored row and as a companion for writes, both generated
 * from a single template. A message points to its thread through threadId, and the table type is a
 * plain Table. The struct itself does not enforce that the thread exists.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The messages of threads; created_at is the service's time of the message.
template <template <class> class F>
struct MarketplaceMessageSnapshotColumns {
    static constexpr std::string_view getter = "marketplaceMessageSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> threadId{};
    F<std::string> senderProfileId{};
    F<std::string> senderName{};
    F<std::string> body{};
    F<std::string> status{};
    // Optional, while updatedAt is not: a message without a service time can still be kept, but
    // sorting by this field must place it somewhere.
    F<std::optional<DateTime>> createdAt{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = MarketplaceMessageSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("thread_id", &S::threadId),
            column("sender_profile_id", &S::senderProfileId),
            column("sender_name", &S::senderName),
            column("body", &S::body),
            column("status", &S::status, "sent"),
            column("created_at", &S::createdAt),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
        };
    }
    // Compares the body, payload and both times too, so two copies differing only in updatedAt are
    // unequal.
    bool operator==(const MarketplaceMessageSnapshotColumns&) const = default;
};

using MarketplaceMessageSnapshotEntry = MarketplaceMessageSnapshotColumns<RowField>;
using MarketplaceMessageSnapshotEntriesCompanion = MarketplaceMessageSnapshotColumns<CompanionField>;
using MarketplaceMessageSnapshotEntriesTable = Table<MarketplaceMessageSnapshotEntry>;
extern template class Table<MarketplaceMessageSnapshotEntry>;

}  // namespace nelvo::db
