#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The failures since the last successful pass: failed passes and sales that failed for good. The
// payload's "resource" tells which ("foundation" or "sale").
template <template <class> class F>
struct SyncFailureColumns {
    static constexpr std::string_view getter = "syncFailureEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> resource{};
    F<std::string> reason{};
    F<std::string> payloadJson{};
    F<DateTime> failedAt{};

    static constexpr auto columns() {
        using S = SyncFailureColumns;
        return std::tuple{
            column("id", &S::id),
            column("resource", &S::resource),
            column("reason", &S::reason),
            column("payload_json", &S::payloadJson),
            column("failed_at", &S::failedAt),
        };
    }
    bool operator==(const SyncFailureColumns&) const = default;
};

using SyncFailureEntry = SyncFailureColumns<RowField>;
using SyncFailureEntriesCompanion = SyncFailureColumns<CompanionField>;
using SyncFailureEntriesTable = Table<SyncFailureEntry>;
extern template class Table<SyncFailureEntry>;

}  // namespace nelvo::db
