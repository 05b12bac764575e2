#pragma once

#include "core/time/date_time.h"
#include "database/schema/app_database_base.h"
#include "features/documents/domain/models/commercial_document_record.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nelvo {

class SqlConnection;

// The projection sync statuses: a record from the service, and a local change whose command waits
// in the outbox.
inline constexpr std::string_view kDocumentSynced = "synced";
inline constexpr std::string_view kDocumentQueued = "queued";
// A local change the service refused for good.
inline constexpr std::string_view kDocumentRejected = "rejected";

// One write of a document's local projection, run inside the caller's write unit so that its steps
// (head, identity, sync state, version, details) stand or fall together.
class DocumentProjectionWriter {
public:
    using IdGenerator = std::function<std::string()>;

    DocumentProjectionWriter(const db::AppDatabaseBase& tables, IdGenerator newId);

    // Writes the record under `localId` and gives the local id it now lives under: another one
    // when the server id was already mapped to a second copy of the document, which is merged
    // (the copy whose id owns commands stays, else the one written now).
    std::string write(SqlConnection& connection, const CommercialDocumentRecord& record, std::string localId,
                      bool replaceDetails, std::string_view syncStatus, const DateTime& now,
                      const std::optional<std::string>& serverId) const;

    // The local id the server id is mapped to, else a new id.
    std::string resolveLocalId(SqlConnection& connection, const std::string& serverId) const;
    // Whether the document has commands queued, retrying or being sent.
    bool hasPendingCommands(SqlConnection& connection, const std::string& localId) const;
    // Whether it has such commands besides `commandId`.
    bool hasOtherPendingCommands(SqlConnection& connection, const std::string& localId,
                                 const std::string& commandId) const;

    // A copy of the document newer than the stored one (a higher version, or a later update time)
    // makes its stored lines, relations and activities stale: they are dropped, and the document is
    // marked to be fetched whole on its next read. Gives whether they were.
    bool dropDetailsOlderThan(SqlConnection& connection, const CommercialDocumentRecord& record,
                              const std::string& localId) const;
    // Every projection row of the document (head, details, sync state, versions, identity).
    void drop(SqlConnection& connection, const std::string& localId) const;
    // Whether the document's details were dropped as stale and not fetched since.
    bool detailsStale(SqlConnection& connection, const std::string& localId) const;

private:
    std::string mergeCopies(SqlConnection& connection, const std::string& localId,
                            const std::string& serverId) const;
    void dropProjection(SqlConnection& connection, const std::string& localId) const;
    void dropDetails(SqlConnection& connection, const std::string& localId) const;
    void setDetailsStale(SqlConnection& connection, const std::string& localId, bool stale) const;
    void upsertIdentity(SqlConnection& connection, const std::string& localId, const std::string& serverId,
                        const DateTime& now) const;
    void upsertSyncState(SqlConnection& connection, const CommercialDocumentRecord& record,
                         const std::string& localId, std::string_view syncStatus, std::int64_t versionNo,
                         const DateTime& now, const std::optional<std::string>& serverId) const;
    void appendVersionIfNeeded(SqlConnection& connection, const CommercialDocumentRecord& record,
                               const std::string& localId, std::string_view syncStatus,
                               std::int64_t versionNo, const DateTime& now,
                               const std::optional<std::string>& serverId, const std::string& snapshot) const;
    void replaceLines(SqlConnection& connection, const CommercialDocumentRecord& record,
                      const std::string& localId, const DateTime& now, std::int64_t versionNo) const;
    void replaceRelations(SqlConnection& connection, const CommercialDocumentRecord& record,
                          const std::string& localId, const DateTime& now, std::int64_t versionNo) const;
    void replaceActivities(SqlConnection& connection, const CommercialDocumentRecord& record,
                           const std::string& localId, const DateTime& now, std::int64_t versionNo) const;

    const db::AppDatabaseBase& tables_;
    IdGenerator newId_;
};

}  // namespace nelvo
