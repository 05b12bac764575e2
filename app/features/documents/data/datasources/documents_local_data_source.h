#pragma once

#include "core/time/clock.h"
#include "core/time/date_time.h"
#include "database/core/app_database.h"
#include "features/documents/data/datasources/document_projection_writer.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/domain/models/document_command.h"

#include <QCoroTask>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

class DocumentListSearchMemo;

// The list search's text of a documents_local_entries row as SQL (number, title, references and
// customer name, ASCII letters lower-cased), for the readers that narrow by the list's search.
std::string_view documentListSearchSql();
// A head row's payment status as the summary grid counts it (the summary index holds it).
std::string_view documentSummaryPaymentStatusSql();
// The search text of a document as the list matches it, lower-cased in full.
std::string documentListSearchText(const CommercialDocumentRecord& record);

// What the documents list shows: one store's documents, narrowed by the filters given (none or an
// empty text is no filter) and by the search text (trimmed and lower-cased, found in the number,
// title, references and customer name).
struct DocumentListQuery {
    std::string storeId{};
    std::optional<std::string> branchId{};
    std::optional<std::string> customerId{};
    std::optional<std::string> documentType{};
    std::optional<std::string> status{};
    std::string search{};
};

// Where a page of the list ended: the next page starts after this document in the list's order
// (document date newest first, undated last, then latest update, then local id).
struct DocumentPageCursor {
    std::optional<std::int64_t> documentDateSeconds{};
    std::int64_t updatedAtSeconds = 0;
    std::string localId{};

    bool operator==(const DocumentPageCursor&) const = default;
};

struct DocumentListPage {
    std::vector<CommercialDocumentRecord> documents{};
    // None when the list has no further documents.
    std::optional<DocumentPageCursor> next{};
};

// Options of one projection write: its time (else now) and the document's server id.
struct ProjectionWriteOptions {
    std::optional<DateTime> now{};
    std::optional<std::string> serverId{};
};

// One projection of a staged change: the record under its local id, with its server id when known.
struct StagedProjection {
    CommercialDocumentRecord record{};
    std::string localId{};
    std::optional<std::string> serverId{};
};

// The device's projection of commercial documents and the document command outbox, in the
// document store tables. Every write is one unit of the serialized write queue, so a failed step
// leaves the document as it was.
class DocumentsLocalDataSource {
public:
    using IdGenerator = DocumentProjectionWriter::IdGenerator;

    static constexpr std::int64_t kPendingCommandsPerRun = 50;
    static constexpr char kInterruptedMessage[] = "Interrupted: app was closed during sync";

    // A search's memo of the store's search texts is read `searchSliceRows` index entries per read
    // of the database thread. A keystroke's reads queued behind a slice wait for it: 2,048 entries
    // are about 2 ms on a busy machine, 8,192 were 6 to 12 ms.
    explicit DocumentsLocalDataSource(std::shared_ptr<AppDatabase> database,
                                      const Clock& clock = SystemClock::shared(), IdGenerator newId = {},
                                      std::size_t searchSliceRows = 2048);

    // Documents fetched from the service, in one unit. A copy newer than the stored one drops the
    // stored detail rows, which then wait to be fetched whole (`detailsStale`); older or equal
    // copies leave them.
    QCoro::Task<void> upsertDocuments(std::vector<CommercialDocumentRecord> records);
    // Whether the document (by local or server id) had its details dropped by a newer copy in a
    // list and has not been fetched whole since.
    QCoro::Task<bool> detailsStale(std::string id);
    // One document fetched from the service, as "synced" under the local id its id maps to. A
    // document with commands still queued, retrying or being sent keeps its local projection: the
    // acknowledgement of those commands brings the service's copy.
    QCoro::Task<void> upsertDocument(CommercialDocumentRecord record, bool replaceDetails);
    // The one write of a projection; gives the local id the document lives under afterwards.
    QCoro::Task<std::string> upsertLocalProjection(CommercialDocumentRecord record, std::string localId,
                                                   bool replaceDetails, std::string syncStatus,
                                                   ProjectionWriteOptions options = {});

    // Newest document date first (undated last), then latest update. A payload that is not a JSON
    // object fails the read.
    QCoro::Task<std::vector<CommercialDocumentRecord>> readDocuments(DocumentListQuery query);
    // The same list a page at a time: up to `limit` documents after `after` (from the top when
    // none). A search text is matched against the store's search texts kept in memory (read from
    // the list index a slice at a time, then patched after each change of the documents table);
    // only the page's rows are read and decoded, however many the search matches. While that memo
    // is not whole the search walks the list index, which finds the same documents, and the memo's
    // read is started when none runs.
    QCoro::Task<DocumentListPage> readDocumentPage(DocumentListQuery query,
                                                   std::optional<DocumentPageCursor> after, int limit);
    // How many documents the list holds: from the kept search texts for a search (in SQL while
    // they are not whole), in SQL without one, by decoding every row for a search text with
    // letters SQLite does not fold.
    QCoro::Task<std::int64_t> countDocuments(DocumentListQuery query);
    // Reads the store's search texts now, a slice per read of the database thread, so that the
    // reads asked meanwhile (the first keystrokes) run between slices: a screen that offers a search
    // calls it on opening. Ends at once while another such read runs.
    QCoro::Task<void> prepareSearch(std::string storeId);
    // By local or server id; the detail rows, when there are any, give the lines, relations and
    // activities.
    QCoro::Task<std::optional<CommercialDocumentRecord>> readDocument(std::string id);
    QCoro::Task<std::optional<std::string>> localIdForDocument(std::string id);
    QCoro::Task<std::optional<std::string>> serverIdForLocalDocument(std::string localId);

    // Inserts the command, or replaces the one with its id.
    QCoro::Task<void> queueCommand(DocumentCommandEnvelope envelope);
    // A change made on the device: its projections written "queued" with their details, and its
    // command queued, in one unit, so a failure leaves neither a change without its command nor a
    // command without its change.
    QCoro::Task<void> stageChange(std::vector<StagedProjection> projections, DocumentCommandEnvelope command);
    // A document the service never took, refused and given up on the device: its projection
    // goes; its outbox rows stay as they are (all final).
    QCoro::Task<void> dropLocalDocument(std::string localId);
    // The service accepted the command. Its copy of the document, when the answer held one,
    // replaces the projection as "synced"; without one the local copy is mapped to the server id.
    // While later commands of the document still wait, the local copy stays "queued" (it holds
    // their changes) and is only mapped to the server id, so those commands carry it.
    QCoro::Task<void> applyAcceptedCommand(std::string commandId, std::string localId,
                                           std::optional<CommercialDocumentRecord> serviceCopy,
                                           std::optional<std::string> serverId);
    // The service refused the command for good: the row is "rejected" with the message (retries
    // kept), and its document's sync state and record say so instead of waiting to sync.
    QCoro::Task<void> markCommandRejected(std::string commandId, std::string localId, std::string message);
    // The oldest "queued" and "retry" commands (at most `limit`, in queueing order); with a store id
    // that is not empty, only those of that store's documents. Commands of the documents held back,
    // and those paying or converting one of them, are passed over, so the commands waiting behind a
    // failing one never take the places of other documents' commands.
    QCoro::Task<std::vector<DocumentCommandEnvelope>> pendingCommands(
        std::optional<std::string> storeId, std::vector<std::string> heldDocuments = {},
        std::int64_t limit = kPendingCommandsPerRun);
    // The documents whose command in "retry" still waits out its back-off (the sync engine's wait
    // for that many failed attempts, without spread, from its last attempt); with a store id that
    // is not empty, only that store's. A run passes them over as it does the documents it holds.
    QCoro::Task<std::vector<std::string>> documentsWaitingToRetry(std::optional<std::string> storeId);
    QCoro::Task<void> updateCommandStatus(std::string commandId, std::optional<std::string> errorMessage,
                                          std::int64_t retries, std::string status);
    // Every command still "sending" was cut off: it goes back to "retry", its retries kept.
    QCoro::Task<void> resetStuckSendingCommands();
    QCoro::Task<void> recordCommandAck(DocumentCommandAckRecord ack);

private:
    template <class F>
    auto write(F action) {
        return database_->serializedWrite(std::move(action));
    }

    std::shared_ptr<AppDatabase> database_;
    const Clock& clock_;
    DocumentProjectionWriter writer_;
    std::shared_ptr<DocumentListSearchMemo> searchMemo_;
};

}  // namespace nelvo
