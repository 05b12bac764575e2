#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// One row per version number under which a document's projection was written on this device, holding
// the document JSON of the first write under that number; never changed afterwards.
template <template <class> class F>
struct DocumentVersionColumns {
    static constexpr std::string_view getter = "documentVersionEntries";
    static constexpr std::string_view primaryKey = "id";
    static constexpr auto storedSecondsRounding = StoredSecondsRounding::towardMinusInfinity;

    F<std::string> id{};
    F<std::string> documentLocalId{};
    F<std::optional<std::string>> serverId{};
    F<std::string> documentType{};
    F<std::string> status{};
    F<std::string> syncStatus{};
    F<std::int64_t> versionNo{};
    F<std::optional<std::string>> deviceId{};
    F<std::optional<std::string>> branchId{};
    F<std::optional<DateTime>> lastSyncedAt{};
    F<DateTime> createdAt{};
    F<DateTime> updatedAt{};
    F<std::string> snapshotJson{};

    static constexpr auto columns() {
        using S = DocumentVersionColumns;
        return std::tuple{
            column("id", &S::id),
            column("document_local_id", &S::documentLocalId),
            column("server_id", &S::serverId),
            column("document_type", &S::documentType),
            column("status", &S::status),
            column("sync_status", &S::syncStatus, "synced"),
            column("version_no", &S::versionNo, 0),
            column("device_id", &S::deviceId),
            column("branch_id", &S::branchId),
            column("last_synced_at", &S::lastSyncedAt),
            column("created_at", &S::createdAt),
            column("updated_at", &S::updatedAt),
            column("snapshot_json", &S::snapshotJson, "{}"),
        };
    }
    bool operator==(const DocumentVersionColumns&) const = default;
};

using DocumentVersionEntry = DocumentVersionColumns<RowField>;
using DocumentVersionEntriesCompanion = DocumentVersionColumns<CompanionField>;
using DocumentVersionEntriesTable = Table<DocumentVersionEntry>;
extern template class Table<DocumentVersionEntry>;

}  // namespace nelvo::db
