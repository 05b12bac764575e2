#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The links between documents as the service reports them, one row per relation and direction under
// the document it was listed with; the other end is named as the relation gives it.
template <template <class> class F>
struct DocumentRelationsLocalColumns {
    static constexpr std::string_view getter = "documentRelationsLocalEntries";
    static constexpr std::string_view primaryKey = "id";
    static constexpr auto storedSecondsRounding = StoredSecondsRounding::towardMinusInfinity;

    F<std::string> id{};
    F<std::string> documentLocalId{};
    F<std::optional<std::string>> relatedDocumentLocalId{};
    F<std::optional<std::string>> serverId{};
    F<std::optional<std::string>> relatedServerId{};
    F<std::string> documentType{};
    F<std::string> status{};
    F<std::string> syncStatus{};
    F<std::int64_t> versionNo{};
    F<std::optional<std::string>> deviceId{};
    F<std::optional<std::string>> branchId{};
    F<std::string> relationType{};
    F<std::string> direction{};
    F<std::optional<DateTime>> lastSyncedAt{};
    F<DateTime> createdAt{};
    F<DateTime> updatedAt{};
    F<std::string> payloadJson{};

    static constexpr auto columns() {
        using S = DocumentRelationsLocalColumns;
        return std::tuple{
            column("id", &S::id),
            column("document_local_id", &S::documentLocalId),
            column("related_document_local_id", &S::relatedDocumentLocalId),
            column("server_id", &S::serverId),
            column("related_server_id", &S::relatedServerId),
            column("document_type", &S::documentType),
            column("status", &S::status),
            column("sync_status", &S::syncStatus, "synced"),
            column("version_no", &S::versionNo, 0),
            column("device_id", &S::deviceId),
            column("branch_id", &S::branchId),
            column("relation_type", &S::relationType),
            column("direction", &S::direction),
            column("last_synced_at", &S::lastSyncedAt),
            column("created_at", &S::createdAt),
            column("updated_at", &S::updatedAt),
            column("payload_json", &S::payloadJson, "{}"),
        };
    }
    bool operator==(const DocumentRelationsLocalColumns&) const = default;
};

using DocumentRelationsLocalEntry = DocumentRelationsLocalColumns<RowField>;
using DocumentRelationsLocalEntriesCompanion = DocumentRelationsLocalColumns<CompanionField>;
using DocumentRelationsLocalEntriesTable = Table<DocumentRelationsLocalEntry>;
extern template class Table<DocumentRelationsLocalEntry>;

}  // namespace nelvo::db
