/*
 * Describes the activity table through one struct template that yields both the row type and the
 * companion used for writes. `columns()` links the members to their SQL names and defaults, and
 * `Table` builds on that list.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// A document's timeline, one row per activity; type, status, branch and version describe the owning
// document at the last replacement of its details.
template <template <class> class F>
struct DocumentActivityLocalColumns {
    static constexpr std::string_view getter = "documentActivityLocalEntries";
    static constexpr std::string_view primaryKey = "id";
    // Rounds stored seconds down, also below zero: -0.5 goes to -1, not 0. Changing it could alter
    // the stored value of the same time.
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
    F<std::string> activityType{};
    F<std::optional<std::string>> actorUserId{};
    // This and `toStatus` are optional, so an activity that changes no status can leave both
    // empty; `status` above is required.
    F<std::optional<std::string>> fromStatus{};
    F<std::optional<std::string>> toStatus{};
    F<std::optional<std::string>> description{};
    F<std::optional<DateTime>> lastSyncedAt{};
    F<DateTime> createdAt{};
    F<DateTime> updatedAt{};
    F<std::string> payloadJson{};

    // Member and entry must be added together. The default of `sync_status` is "synced" here,
    // whereas the approval table uses "local_only".
    static constexpr auto columns() {
        using S = DocumentActivityLocalColumns;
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
            column("activity_type", &S::activityType),
            column("actor_user_id", &S::actorUserId),
            column("from_status", &S::fromStatus),
            column("to_status", &S::toStatus),
            column("description", &S::description),
            column("last_synced_at", &S::lastSyncedAt),
            column("created_at", &S::createdAt),
            column("updated_at", &S::updatedAt),
            column("payload_json", &S::payloadJson, "{}"),
        };
    }
    bool operator==(const DocumentActivityLocalColumns&) const = default;
};

using DocumentActivityLocalEntry = DocumentActivityLocalColumns<RowField>;
using DocumentActivityLocalEntriesCompanion = DocumentActivityLocalColumns<CompanionField>;
using DocumentActivityLocalEntriesTable = Table<DocumentActivityLocalEntry>;
// Pairs with the instantiation in the .cpp file, so the table's members are compiled once instead
// of in each including file.
extern template class Table<DocumentActivityLocalEntry>;

}  // namespace nelvo::db
