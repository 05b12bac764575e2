#pragma once

#include "database/schema/table.h"

#include <vector>

namespace nelvo::db {

// Creates of purchase orders, purchase entries and transfers that could not reach the service,
// kept on this device only. Drafts are inserted, listed and deleted, never updated, so
// updated_at always equals created_at. payload_json is the request body as the caller gave it.
template <template <class> class F>
struct OperationsDraftColumns {
    static constexpr std::string_view getter = "operationsDraftEntries";
    static constexpr std::string_view primaryKey = "id";

    F<std::string> id{};
    F<std::string> type{};
    F<std::string> title{};
    F<std::optional<std::string>> branchId{};
    F<std::string> status{};
    F<std::string> payloadJson{};
    F<DateTime> createdAt{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = OperationsDraftColumns;
        return std::tuple{
            column("id", &S::id),
            column("type", &S::type),
            column("title", &S::title),
            column("branch_id", &S::branchId),
            column("status", &S::status, "draft"),
            column("payload_json", &S::payloadJson, "{}"),
            column("created_at", &S::createdAt),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const OperationsDraftColumns&) const = default;
};

using OperationsDraftEntry = OperationsDraftColumns<RowField>;
using OperationsDraftEntriesCompanion = OperationsDraftColumns<CompanionField>;
extern template class Table<OperationsDraftEntry>;

inline constexpr std::string_view kOperationsDraftStatus = "draft";

// Every write stores the status "draft", whatever the insertable carries: no draft has any other
// state.
class OperationsDraftEntriesTable : public Table<OperationsDraftEntry> {
public:
    void insert(SqlConnection& connection, OperationsDraftEntriesCompanion companion) const;
    void insert(SqlConnection& connection, OperationsDraftEntry row) const;
    void insertAll(SqlConnection& connection, std::vector<OperationsDraftEntriesCompanion> companions) const;
    void upsert(SqlConnection& connection, OperationsDraftEntriesCompanion companion) const;
};

}  // namespace nelvo::db
