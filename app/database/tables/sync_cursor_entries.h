#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// One row per pull resource: its cursor time and, for keyset cursors, {"last_id": ...} in the
// metadata. "pos_core" holds the end of the last successful pass; "catalog_cost_unseen" is a flag
// row, not a cursor.
template <template <class> class F>
struct SyncCursorColumns {
    static constexpr std::string_view getter = "syncCursorEntries";
    static constexpr std::string_view primaryKey = "resource";

    F<std::string> resource{};
    F<std::optional<DateTime>> lastSyncedAt{};
    F<std::string> metadataJson{};

    static constexpr auto columns() {
        using S = SyncCursorColumns;
        return std::tuple{
            column("resource", &S::resource),
            column("last_synced_at", &S::lastSyncedAt),
            column("metadata_json", &S::metadataJson, "{}"),
        };
    }
    bool operator==(const SyncCursorColumns&) const = default;
};

using SyncCursorEntry = SyncCursorColumns<RowField>;
using SyncCursorEntriesCompanion = SyncCursorColumns<CompanionField>;
using SyncCursorEntriesTable = Table<SyncCursorEntry>;
extern template class Table<SyncCursorEntry>;

}  // namespace nelvo::db
