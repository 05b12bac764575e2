#include "features/documents/data/datasources/documents_local_data_source.h"

#include "core/json/json_text.h"
#include "core/text/unicode_trim.h"
#include "database/core/table_registry.h"
#include "database/search/local_search_query.h"
#include "features/documents/data/datasources/document_local_json.h"

#include <QString>
#include <QUuid>

#include <stdexcept>

namespace nelvo {

namespace {

using db::DocumentActivityLocalEntry;
using db::DocumentCommandOutboxEntry;
using db::DocumentLinesLocalEntry;
using db::DocumentRelationsLocalEntry;
using db::DocumentsLocalEntry;

// The list search's text of a head row, lower-cased by SQLite (ASCII letters only); an index holds
// it beside the store id, so a keystroke reads the store's stretch of that index and decodes only
// the rows it keeps.
constexpr char kSearchText[] =
    "lower(coalesce(\"document_number_local\", '') || ' ' || coalesce(\"title\", '') || ' ' || "
    "coalesce(\"reference_number\", '') || ' ' || coalesce(\"external_reference\", '') || ' ' || "
    "coalesce(json_extract(\"payload_json\", '$.customer.name'), ''))";

const TableFamilyRegistration searchIndex{[](TableRegistry& registry) {
    // The list's search, and the global search's over number, type and status.
    registry.addIndexSet({"document search index",
                          {"documents_local_entries"},
                          {std::string("CREATE INDEX IF NOT EXISTS idx_documents_local_search "
                                       "ON documents_local_entries (store_id, ") +
                               kSearchText + ")",
                           localDocumentSearchTable().indexStatement()}});
}};

std::string newUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

Json decodeObject(const std::string& text, const char* what) {
    std::optional<Json> json = tryParseJson(text);
    if (!json || !json->is_object()) {
        throw std::runtime_error(std::string("The stored ") + what + " is not a JSON object.");
    }
    return std::move(*json);
}

bool given(const std::optional<std::string>& filter) {
    return filter && !filter->empty();
}

bool isAscii(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

std::string searchTextOf(const CommercialDocumentRecord& record) {
    const std::string text = record.documentNumber + " " + record.title.value_or("") + " " +
                             record.referenceNumber.value_or("") + " " +
                             record.externalReference.value_or("") + " " +
                             (record.customer ? record.customer->name : std::string());
    return QString::fromStdString(text).toLower().toStdString();
}

DocumentCommandEnvelope envelopeOf(const db::DocumentCommandOutboxEntry& row) {
    DocumentCommandEnvelope envelope;
    envelope.id = row.id;
    envelope.aggregateType = row.aggregateType;
    envelope.aggregateLocalId = row.aggregateLocalId;
    envelope.aggregateServerId = row.aggregateServerId;
    envelope.commandType = row.commandType;
    envelope.idempotencyKey = row.idempotencyKey;
    envelope.expectedVersionNo = row.expectedVersionNo;
    envelope.payload = decodeObject(row.payloadJson, "command payload");
    envelope.status = row.status;
    envelope.retries = row.retries;
    envelope.errorMessage = row.errorMessage;
    envelope.lastAttemptAt = row.lastAttemptAt;
    envelope.createdAt = row.createdAt;
    envelope.updatedAt = row.updatedAt;
    return envelope;
}

db::DocumentCommandOutboxEntry commandRow(const DocumentCommandEnvelope& envelope, const DateTime& now) {
    db::DocumentCommandOutboxEntry row;
    row.id = envelope.id;
    row.aggregateType = envelope.aggregateType;
    row.aggregateLocalId = envelope.aggregateLocalId;
    row.aggregateServerId = envelope.aggregateServerId;
    row.commandType = envelope.commandType;
    row.idempotencyKey = envelope.idempotencyKey;
    row.expectedVersionNo = envelope.expectedVersionNo;
    row.payloadJson = storedJsonText(envelope.payload.is_object() ? envelope.payload : Json::object());
    row.status = envelope.status;
    row.retries = envelope.retries;
    row.errorMessage = envelope.errorMessage;
    row.lastAttemptAt = envelope.lastAttemptAt;
    row.createdAt = envelope.createdAt.value_or(now);
    row.updatedAt = envelope.updatedAt.value_or(now);
    return row;
}

}  // namespace

DocumentsLocalDataSource::DocumentsLocalDataSource(std::shared_ptr<AppDatabase> database, const Clock& clock,
                                                   IdGenerator newId)
    : database_(std::move(database)),
      clock_(clock),
      writer_(*database_, newId ? std::move(newId) : IdGenerator(&newUuid)) {}

QCoro::Task<void> DocumentsLocalDataSource::upsertDocuments(std::vector<CommercialDocumentRecord> records) {
    const DateTime now = DateTime::now(clock_);
    auto task = write([this, records = std::move(records), now](SqlConnection& c) {
        for (const CommercialDocumentRecord& record : records) {
            const std::string localId = writer_.resolveLocalId(c, record.id);
            if (!writer_.hasPendingCommands(c, localId)) {
                writer_.write(c, record, localId, false, kDocumentSynced, now, record.id);
            }
        }
    });
    co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::upsertDocument(CommercialDocumentRecord record,
                                                           bool replaceDetails) {
    const DateTime now = DateTime::now(clock_);
    // The id is resolved inside the write, so two fetches of one new document cannot both make a
    // local id for it.
    auto task = write([this, record = std::move(record), replaceDetails, now](SqlConnection& c) {
        const std::string localId = writer_.resolveLocalId(c, record.id);
        if (!writer_.hasPendingCommands(c, localId)) {
            writer_.write(c, record, localId, replaceDetails, kDocumentSynced, now, record.id);
        }
    });
    co_await std::move(task);
}

QCoro::Task<std::string> DocumentsLocalDataSource::upsertLocalProjection(CommercialDocumentRecord record,
                                                                         std::string localId,
                                                                         bool replaceDetails,
                                                                         std::string syncStatus,
                                                                         ProjectionWriteOptions options) {
    const DateTime now = options.now.value_or(DateTime::now(clock_));
    auto task = write([this, record = std::move(record), localId = std::move(localId), replaceDetails,
                       syncStatus = std::move(syncStatus), now,
                       serverId = std::move(options.serverId)](SqlConnection& c) {
        return writer_.write(c, record, localId, replaceDetails, syncStatus, now, serverId);
    });
    co_return co_await std::move(task);
}

QCoro::Task<std::vector<CommercialDocumentRecord>> DocumentsLocalDataSource::readDocuments(
    DocumentListQuery query) {
    const std::string needle =
        QString::fromStdString(std::string(trimUnicodeWhitespace(query.search))).toLower().toStdString();
    auto task = database_->read([this, query = std::move(query), needle](SqlConnection& c) {
        db::Condition where = db::eq(&DocumentsLocalEntry::storeId, query.storeId);
        if (given(query.branchId)) {
            where = where && db::eq(&DocumentsLocalEntry::branchId, *query.branchId);
        }
        if (given(query.documentType)) {
            where = where && db::eq(&DocumentsLocalEntry::documentType, *query.documentType);
        }
        if (given(query.status)) {
            where = where && db::eq(&DocumentsLocalEntry::status, *query.status);
        }
        if (given(query.customerId)) {
            where = where && db::eq(&DocumentsLocalEntry::customerId, *query.customerId);
        }
        // SQLite folds ASCII letters only; a text with other letters is matched after decoding.
        if (!needle.empty() && isAscii(needle)) {
            where = where && db::Condition::raw(std::string("instr(") + kSearchText + ", ?) > 0", {needle});
        }
        std::vector<CommercialDocumentRecord> records;
        database_->documentsLocalEntries().selectEach(
            c, where,
            {db::desc(&DocumentsLocalEntry::documentDate), db::desc(&DocumentsLocalEntry::updatedAt)},
            std::nullopt, [&](DocumentsLocalEntry&& row) {
                CommercialDocumentRecord record =
                    CommercialDocumentRecord::fromApi(decodeObject(row.payloadJson, "document"));
                if (needle.empty() || searchTextOf(record).find(needle) != std::string::npos) {
                    records.push_back(std::move(record));
                }
            });
        return records;
    });
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<CommercialDocumentRecord>> DocumentsLocalDataSource::readDocument(std::string id) {
    auto task = database_->read([this, id = std::move(id)](
                                    SqlConnection& c) -> std::optional<CommercialDocumentRecord> {
        const auto heads = database_->documentsLocalEntries().select(
            c, db::eq(&DocumentsLocalEntry::id, id) || db::eq(&DocumentsLocalEntry::serverId, id), {}, 1);
        if (heads.empty()) {
            return std::nullopt;
        }
        const std::string& localId = heads.front().id;
        CommercialDocumentRecord record =
            CommercialDocumentRecord::fromApi(decodeObject(heads.front().payloadJson, "document"));

        std::vector<DocumentLineRecord> lines;
        database_->documentLinesLocalEntries().selectEach(
            c, db::eq(&DocumentLinesLocalEntry::documentLocalId, localId),
            {db::asc(&DocumentLinesLocalEntry::position)}, std::nullopt, [&](DocumentLinesLocalEntry&& row) {
                lines.push_back(DocumentLineRecord::fromApi(decodeObject(row.payloadJson, "document line")));
            });
        auto relations = [&](const char* direction) {
            std::vector<DocumentRelationRecord> found;
            database_->documentRelationsLocalEntries().selectEach(
                c,
                db::eq(&DocumentRelationsLocalEntry::documentLocalId, localId) &&
                    db::eq(&DocumentRelationsLocalEntry::direction, std::string(direction)),
                {}, std::nullopt, [&](DocumentRelationsLocalEntry&& row) {
                    found.push_back(
                        DocumentRelationRecord::fromApi(decodeObject(row.payloadJson, "document relation")));
                });
            return found;
        };
        std::vector<DocumentRelationRecord> outgoing = relations("outgoing");
        std::vector<DocumentRelationRecord> incoming = relations("incoming");
        std::vector<DocumentActivityRecord> activities;
        database_->documentActivityLocalEntries().selectEach(
            c, db::eq(&DocumentActivityLocalEntry::documentLocalId, localId),
            {db::desc(&DocumentActivityLocalEntry::createdAt)}, std::nullopt,
            [&](DocumentActivityLocalEntry&& row) {
                activities.push_back(
                    DocumentActivityRecord::fromApi(decodeObject(row.payloadJson, "document activity")));
            });
        if (lines.empty() && outgoing.empty() && incoming.empty() && activities.empty()) {
            return record;
        }
        record.lines = std::move(lines);
        record.outgoingRelations = std::move(outgoing);
        record.incomingRelations = std::move(incoming);
        record.activities = std::move(activities);
        return record;
    });
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<std::string>> DocumentsLocalDataSource::localIdForDocument(std::string id) {
    auto task = database_->read([this, id = std::move(id)](SqlConnection& c) -> std::optional<std::string> {
        const auto heads = database_->documentsLocalEntries().select(
            c, db::eq(&DocumentsLocalEntry::id, id) || db::eq(&DocumentsLocalEntry::serverId, id), {}, 1);
        return heads.empty() ? std::nullopt : std::optional<std::string>(heads.front().id);
    });
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<std::string>> DocumentsLocalDataSource::serverIdForLocalDocument(
    std::string localId) {
    auto task =
        database_->read([this, localId = std::move(localId)](SqlConnection& c) -> std::optional<std::string> {
            const auto head = database_->documentsLocalEntries().findByKey(c, localId);
            return head ? head->serverId : std::nullopt;
        });
    co_return co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::queueCommand(DocumentCommandEnvelope envelope) {
    const DateTime now = DateTime::now(clock_);
    auto task = write([this, envelope = std::move(envelope), now](SqlConnection& c) {
        database_->documentCommandOutboxEntries().upsert(c, commandRow(envelope, now));
    });
    co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::stageChange(std::vector<StagedProjection> projections,
                                                        DocumentCommandEnvelope command) {
    const DateTime now = DateTime::now(clock_);
    auto task = write(
        [this, projections = std::move(projections), command = std::move(command), now](SqlConnection& c) {
            for (const StagedProjection& staged : projections) {
                writer_.write(c, staged.record, staged.localId, true, kDocumentQueued, now, staged.serverId);
            }
            database_->documentCommandOutboxEntries().upsert(c, commandRow(command, now));
        });
    co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::markCommandRejected(std::string commandId, std::string localId,
                                                                std::string message) {
    const DateTime now = DateTime::now(clock_);
    auto task = write([this, commandId = std::move(commandId), localId = std::move(localId),
                       message = std::move(message), now](SqlConnection& c) {
        database_->documentCommandOutboxEntries().update(
            c,
            db::DocumentCommandOutboxEntriesCompanion{.status = std::string(db::kDocumentCommandRejected),
                                                      .errorMessage = message,
                                                      .lastAttemptAt = now,
                                                      .updatedAt = now},
            db::eq(&DocumentCommandOutboxEntry::id, commandId));
        database_->documentSyncStateEntries().update(
            c,
            db::DocumentSyncStateEntriesCompanion{.syncStatus = std::string(kDocumentRejected),
                                                  .lastAckCommandId = commandId,
                                                  .conflictDetected = true,
                                                  .errorMessage = message,
                                                  .updatedAt = now},
            db::eq(&db::DocumentSyncStateEntry::documentLocalId, localId));
        const auto head = database_->documentsLocalEntries().findByKey(c, localId);
        if (!head) {
            return;
        }
        // The record itself stops reading as waiting to sync, and carries why it did not.
        std::optional<Json> payload = tryParseJson(head->payloadJson);
        if (!payload || !payload->is_object()) {
            return;
        }
        Json& metadata = (*payload)["metadata"];
        if (!metadata.is_object()) {
            metadata = Json::object();
        }
        metadata["pending_sync"] = false;
        metadata["sync_error"] = message;
        database_->documentsLocalEntries().update(
            c,
            db::DocumentsLocalEntriesCompanion{.syncStatus = std::string(kDocumentRejected),
                                               .payloadJson = documentJsonText(*payload)},
            db::eq(&DocumentsLocalEntry::id, localId));
    });
    co_await std::move(task);
}

QCoro::Task<std::vector<DocumentCommandEnvelope>> DocumentsLocalDataSource::pendingCommands(
    std::optional<std::string> storeId) {
    auto task = database_->read([this, storeId = std::move(storeId)](SqlConnection& c) {
        // Commands queued within one second share their created_at; the row order keeps them in the
        // order they were queued.
        std::string sql = "SELECT * FROM document_command_outbox_entries WHERE status IN ('queued', 'retry')";
        if (given(storeId)) {
            sql += " AND aggregate_local_id IN (SELECT id FROM documents_local_entries WHERE store_id = ?)";
        }
        sql += " ORDER BY created_at ASC, rowid ASC LIMIT " + std::to_string(kPendingCommandsPerRun);
        SqlStatement statement = c.prepare(sql);
        if (given(storeId)) {
            statement.bind(1, *storeId);
        }
        std::vector<DocumentCommandEnvelope> envelopes;
        for (const db::DocumentCommandOutboxEntry& row :
             database_->documentCommandOutboxEntries().readAll(statement)) {
            envelopes.push_back(envelopeOf(row));
        }
        return envelopes;
    });
    co_return co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::updateCommandStatus(std::string commandId,
                                                                std::optional<std::string> errorMessage,
                                                                std::int64_t retries, std::string status) {
    const DateTime now = DateTime::now(clock_);
    auto task = write([this, commandId = std::move(commandId), errorMessage = std::move(errorMessage),
                       retries, status = std::move(status), now](SqlConnection& c) {
        database_->documentCommandOutboxEntries().update(
            c,
            db::DocumentCommandOutboxEntriesCompanion{.status = status,
                                                      .retries = retries,
                                                      .errorMessage = errorMessage,
                                                      .lastAttemptAt = now,
                                                      .updatedAt = now},
            db::eq(&DocumentCommandOutboxEntry::id, commandId));
    });
    co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::resetStuckSendingCommands() {
    const DateTime now = DateTime::now(clock_);
    auto task = write([this, now](SqlConnection& c) {
        database_->documentCommandOutboxEntries().update(
            c,
            db::DocumentCommandOutboxEntriesCompanion{.status = std::string(db::kDocumentCommandRetry),
                                                      .errorMessage = std::string(kInterruptedMessage),
                                                      .updatedAt = now},
            db::eq(&DocumentCommandOutboxEntry::status, db::kDocumentCommandSending));
    });
    co_await std::move(task);
}

QCoro::Task<void> DocumentsLocalDataSource::recordCommandAck(DocumentCommandAckRecord ack) {
    auto task = write([this, ack = std::move(ack)](SqlConnection& c) {
        db::DocumentCommandAckEntry row;
        row.id = ack.id;
        row.commandId = ack.commandId;
        row.aggregateLocalId = ack.aggregateLocalId;
        row.aggregateServerId = ack.aggregateServerId;
        row.serverVersionNo = ack.serverVersionNo;
        row.serverStatus = ack.serverStatus;
        row.responseJson = storedJsonText(ack.response.is_object() ? ack.response : Json::object());
        row.receivedAt = ack.receivedAt;
        database_->documentCommandAckEntries().upsert(c, row);
    });
    co_await std::move(task);
}

}  // namespace nelvo
