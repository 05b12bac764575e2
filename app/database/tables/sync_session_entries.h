/*
 * Defines the record of a sync pass: when it ran, what started it, how it ended and how much it
 * moved. One template gives the full row and the companion, and columns() must stay in step with
 * sessionTable() in sync_tables.cpp.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// One row per sync pass: the history the sync centre lists. "running" until the pass ends.
template <template <class> class F>
struct SyncSessionColumns {
    static constexpr std::string_view getter = "syncSessionEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<DateTime> startedAt{};
    // Optional because the row can exist while the pass is still running and has no end time.
    F<std::optional<DateTime>> finishedAt{};
    F<std::string> trigger{};
    F<std::string> mode{};
    F<std::string> result{};
    // The counts and byte totals default to 0, so a new row needs no values for them.
    F<std::int64_t> uploadedCount{};
    F<std::int64_t> downloadedCount{};
    F<std::int64_t> failedCount{};
    F<std::int64_t> conflictCount{};
    F<std::int64_t> bytesSent{};
    F<std::int64_t> bytesReceived{};
    F<std::optional<std::string>> errorMessage{};

    static constexpr auto columns() {
        using S = SyncSessionColumns;
        // trigger and mode have no default and must be supplied, while result starts as "running".
        return std::tuple{
            column("id", &S::id),
            column("started_at", &S::startedAt),
            column("finished_at", &S::finishedAt),
            column("trigger", &S::trigger),
            column("mode", &S::mode),
            column("result", &S::result, "running"),
            column("uploaded_count", &S::uploadedCount, 0),
            column("downloaded_count", &S::downloadedCount, 0),
            column("failed_count", &S::failedCount, 0),
            column("conflict_count", &S::conflictCount, 0),
            column("bytes_sent", &S::bytesSent, 0),
            column("bytes_received", &S::bytesReceived, 0),
            column("error_message", &S::errorMessage),
        };
    }
    bool operator==(const SyncSessionColumns&) const = default;
};

using SyncSessionEntry = SyncSessionColumns<RowField>;
using SyncSessionEntriesCompanion = SyncSessionColumns<CompanionField>;
using SyncSessionEntriesTable = Table<SyncSessionEntry>;
extern template class Table<SyncSessionEntry>;

}  // namespace nelvo::db
