/*
 * Describes the approval table once, as a struct template whose parameter `F` wraps each field's
 * type; with `RowField` it becomes the row type. The `columns()` tuple ties each SQL name to its
 * member, and `Table` works from that description.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// Approval records of documents have a place in every file but no writer or reader: the table stays
// empty, so it has no companion.
template <template <class> class F>
struct ApprovalStateLocalColumns {
    static constexpr std::string_view getter = "approvalStateLocalEntries";
    static constexpr std::string_view primaryKey = "id";
    // Rounds down rather than toward zero: a time of -1.5 seconds goes to -2, not -1.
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
    F<std::string> approvalStatus{};
    F<std::optional<std::string>> policyCode{};
    F<std::int64_t> requiredApprovals{};
    F<std::int64_t> grantedApprovals{};
    F<std::optional<std::string>> decidedByUserId{};
    F<std::optional<DateTime>> decidedAt{};
    F<std::optional<DateTime>> lastSyncedAt{};
    F<DateTime> createdAt{};
    F<DateTime> updatedAt{};
    F<std::string> payloadJson{};

    // A new field needs an entry here as well as a member, or the table does not know it. A third
    // argument is the column's default: "local_only", 0 or "{}".
    static constexpr auto columns() {
        using S = ApprovalStateLocalColumns;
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
            column("approval_status", &S::approvalStatus),
            column("policy_code", &S::policyCode),
            column("required_approvals", &S::requiredApprovals, 0),
            column("granted_approvals", &S::grantedApprovals, 0),
            column("decided_by_user_id", &S::decidedByUserId),
            column("decided_at", &S::decidedAt),
            column("last_synced_at", &S::lastSyncedAt),
            column("created_at", &S::createdAt),
            column("updated_at", &S::updatedAt),
            column("payload_json", &S::payloadJson, "{}"),
        };
    }
    // Compares every field, so rows that differ just in `updatedAt` are unequal.
    bool operator==(const ApprovalStateLocalColumns&) const = default;
};

using ApprovalStateLocalEntry = ApprovalStateLocalColumns<RowField>;
using ApprovalStateLocalEntriesTable = Table<ApprovalStateLocalEntry>;
// Keeps including files from instantiating the table's members themselves; the matching .cpp must
// stay in the build or linking fails.
extern template class Table<ApprovalStateLocalEntry>;

}  // namespace nelvo::db
