#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The map between a document's local id and the id the service gave it; unique both ways per
// aggregate type through its indexes.
template <template <class> class F>
struct DocumentServerIdentityColumns {
    static constexpr std::string_view getter = "documentServerIdentityEntries";
    static constexpr std::string_view primaryKey = "id";
    static constexpr auto storedSecondsRounding = StoredSecondsRounding::towardMinusInfinity;

    F<std::string> id{};
    F<std::string> aggregateType{};
    F<std::string> localId{};
    F<std::string> serverId{};
    F<DateTime> createdAt{};
    F<DateTime> updatedAt{};

    static constexpr auto columns() {
        using S = DocumentServerIdentityColumns;
        return std::tuple{
            column("id", &S::id),
            column("aggregate_type", &S::aggregateType),
            column("local_id", &S::localId),
            column("server_id", &S::serverId),
            column("created_at", &S::createdAt),
            column("updated_at", &S::updatedAt),
        };
    }
    bool operator==(const DocumentServerIdentityColumns&) const = default;
};

using DocumentServerIdentityEntry = DocumentServerIdentityColumns<RowField>;
using DocumentServerIdentityEntriesCompanion = DocumentServerIdentityColumns<CompanionField>;
using DocumentServerIdentityEntriesTable = Table<DocumentServerIdentityEntry>;
extern template class Table<DocumentServerIdentityEntry>;

}  // namespace nelvo::db
