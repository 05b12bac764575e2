#pragma once

#include "database/schema/table.h"

namespace nelvo::db {

// The service's acknowledgements of document commands, one row per acknowledgement received, keyed by
// its command id, status and receipt time so that the same one stored again lands on its row.
template <template <class> class F>
struct DocumentCommandAckColumns {
    static constexpr std::string_view getter = "documentCommandAckEntries";
    static constexpr std::string_view primaryKey = "id";
    static constexpr auto storedSecondsRounding = StoredSecondsRounding::towardMinusInfinity;

    F<std::string> id{};
    F<std::string> commandId{};
    F<std::string> aggregateLocalId{};
    F<std::optional<std::string>> aggregateServerId{};
    F<std::optional<std::int64_t>> serverVersionNo{};
    F<std::string> serverStatus{};
    F<std::string> responseJson{};
    F<DateTime> receivedAt{};

    static constexpr auto columns() {
        using S = DocumentCommandAckColumns;
        return std::tuple{
            column("id", &S::id),
            column("command_id", &S::commandId),
            column("aggregate_local_id", &S::aggregateLocalId),
            column("aggregate_server_id", &S::aggregateServerId),
            column("server_version_no", &S::serverVersionNo),
            column("server_status", &S::serverStatus),
            column("response_json", &S::responseJson, "{}"),
            column("received_at", &S::receivedAt),
        };
    }
    bool operator==(const DocumentCommandAckColumns&) const = default;
};

using DocumentCommandAckEntry = DocumentCommandAckColumns<RowField>;
using DocumentCommandAckEntriesCompanion = DocumentCommandAckColumns<CompanionField>;
using DocumentCommandAckEntriesTable = Table<DocumentCommandAckEntry>;
extern template class Table<DocumentCommandAckEntry>;

}  // namespace nelvo::db
