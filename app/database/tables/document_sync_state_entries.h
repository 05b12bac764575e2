#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// One row per document: the type, status, version, branch, server id and sync status of the latest
// write of its projection.
template <template <class> class F>
struct DocumentSyncStateColumns {
    static constexpr std::string_view getter = "documentSyncStateEntries";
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
    F<std::optional<std::string>> lastCommandId{};
    F<std::optional<std::string>> lastAckCommandId{};
    F<bool> conflictDetected{};
    F<std::optional<std::string>> errorMessage{};
    F<std::optional<DateTime>> lastSyncedAt{};
    F<DateTime> createdAt{};
    F<DateTime> updatedAt{};
    F<std::string> payloadJson{};

    static constexpr auto columns() {
        using S = DocumentSyncStateColumns;
        return std::tuple{
            column("id", &S::id),
            column("document_local_id", &S::documentLocalId),
            column("server_id", &S::serverId),
            column("document_type", &S::documentType),
            column("status", &S::status),
            column("sync_status", &S::syncStatus, "local_only"),
            column("version_no", &S::versionNo, 0),
            column("device_id", &S::deviceId),
            column("branch_id", &S::branchId),
            column("last_command_id", &S::lastCommandId),
            column("last_ack_command_id", &S::lastAckCommandId),
            column("conflict_detected", &S::conflictDetected, false),
            column("error_message", &S::errorMessage),
            column("last_synced_at", &S::lastSyncedAt),
            column("created_at", &S::createdAt),
            column("updated_at", &S::updatedAt),
            column("payload_json", &S::payloadJson, "{}"),
        };
    }
    bool operator==(const DocumentSyncStateColumns&) const = default;
};

using DocumentSyncStateEntry = DocumentSyncStateColumns<RowField>;
using DocumentSyncStateEntriesCompanion = DocumentSyncStateColumns<CompanionField>;
using DocumentSyncStateEntriesTable = Table<DocumentSyncStateEntry>;
extern template class Table<DocumentSyncStateEntry>;

}  // namespace nelvo::db
