/*
 * Describes the branch table through one struct template, used with `RowField` for rows read and
 * with `CompanionField` for values to write, so both forms share the same fields and column list.
 */
#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The branches of the tenant's stores, for the branch pickers and the top bar's branch selector.
template <template <class> class F>
struct BranchSnapshotColumns {
    static constexpr std::string_view getter = "branchSnapshotEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> storeId{};
    F<std::string> name{};
    F<std::optional<std::string>> code{};
    F<std::string> payloadJson{};
    F<DateTime> updatedAt{};

    // Pairs SQL names with members, so a renamed member leaves the stored column name as it is.
    // `code` is the one optional field here.
    static constexpr auto columns() {
        using S = BranchSnapshotColumns;
        return std::tuple{
            column("id", &S::id),
            column("store_id", &S::storeId),
            column("name", &S::name),
            column("code", &S::code),
            column("payload_json", &S::payloadJson, "{}"),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const BranchSnapshotColumns&) const = default;
};

using BranchSnapshotEntry = BranchSnapshotColumns<RowField>;
using BranchSnapshotEntriesCompanion = BranchSnapshotColumns<CompanionField>;
using BranchSnapshotEntriesTable = Table<BranchSnapshotEntry>;
extern template class Table<BranchSnapshotEntry>;

}  // namespace nelvo::db
