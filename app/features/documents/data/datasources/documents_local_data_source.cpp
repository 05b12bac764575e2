#include "features/documents/data/datasources/documents_local_data_source.h"

#include "core/json/json_text.h"
#include "core/text/unicode_trim.h"
#include "database/core/table_registry.h"
#include "database/search/local_search_query.h"
#include "features/documents/data/datasources/document_local_json.h"

#include <QString>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

namespace nelvo {

namespace {

using db::DocumentActivityLocalEntry;
using db::DocumentCommandOutboxEntry;
using db::DocumentLinesLocalEntry;
using db::DocumentRelationsLocalEntry;
using db::DocumentsLocalEntry;

// The list search's text of a head row, lower-cased by SQLite (ASCII letters only). The list index
// holds it after the list's order, so a keystroke walks the store's documents in list order from
// the index alone and reads a row only for the documents it keeps.
constexpr char kSearchText[] =
    "lower(coalesce(\"document_number_local\", '') || ' ' || coalesce(\"title\", '') || ' ' || "
    "coalesce(\"reference_number\", '') || ' ' || coalesce(\"external_reference\", '') || ' ' || "
    "coalesce(json_extract(\"payload_json\", '$.customer.name'), ''))";

constexpr char kListOrder[] = " ORDER BY document_date DESC, updated_at DESC, id DESC";

const TableFamilyRegistration searchIndex{[](TableRegistry& registry) {
    // The list's order and search, and the global search's over number, type and status. The list
    // index replaces one on (store id, search text), which made every keystroke sort its matches.
    registry.addIndexSet(
        {"document search index",
         {"documents_local_entries"},
         {std::string("CREATE INDEX IF NOT EXISTS idx_documents_local_list "
                      "ON documents_local_entries (store_id, document_date, updated_at, id, ") +
              kSearchText + ")",
          "DROP INDEX IF EXISTS idx_documents_local_search", localDocumentSearchTable().indexStatement()}});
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

// The list's column filters and search as SQL with bound values. An ASCII search text is found in
// SQL, which folds ASCII letters only; one with other letters is matched after decoding.
class ListFilter {
public:
    explicit ListFilter(const DocumentListQuery& query)
        : needle_(QString::fromStdString(std::string(trimUnicodeWhitespace(query.search)))
                      .toLower()
                      .toStdString()) {
        where_ = "store_id = ?";
        params_.push_back(SqlValue(query.storeId));
        const auto filter = [this](const char* column, const std::optional<std::string>& value) {
            if (given(value)) {
                where_ += std::string(" AND ") + column + " = ?";
                params_.push_back(SqlValue(*value));
            }
        };
        filter("branch_id", query.branchId);
        filter("document_type", query.documentType);
        filter("status", query.status);
        filter("customer_id", query.customerId);
        if (searchedInSql()) {
            where_ += std::string(" AND instr(") + kSearchText + ", ?) > 0";
            params_.push_back(SqlValue(needle_));
        }
    }

    bool searchedInSql() const { return !needle_.empty() && isAscii(needle_); }

    bool keeps(const CommercialDocumentRecord& record) const {
        return needle_.empty() || searchTextOf(record).find(needle_) != std::string::npos;
    }

    // Reads id, document date, update time and payload, in the list's order.
    SqlStatement prepare(SqlConnection& c, const std::string& extraWhere,
                         const std::vector<SqlValue>& extraParams, const std::string& limit) const {
        SqlStatement statement = c.prepare(
            "SELECT id, document_date, updated_at, payload_json FROM documents_local_entries WHERE " +
            where_ + extraWhere + kListOrder + limit);
        bind(statement, extraParams);
        return statement;
    }

    SqlStatement prepareCount(SqlConnection& c) const {
        SqlStatement statement = c.prepare("SELECT COUNT(*) FROM documents_local_entries WHERE " + where_);
        bind(statement, {});
        return statement;
    }

private:
    void bind(SqlStatement& statement, const std::vector<SqlValue>& extra) const {
        int index = 0;
        for (const SqlValue& value : params_) {
            statement.bindValue(++index, value);
        }
        for (const SqlValue& value : extra) {
            statement.bindValue(++index, value);
        }
    }

    std::string needle_;
    std::string where_;
    std::vector<SqlValue> params_;
};

CommercialDocumentRecord decodedListRow(const SqlStatement& statement) {
    return CommercialDocumentRecord::fromApi(decodeObject(statement.columnText(3), "document"));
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
    auto task = database_->read([query = std::move(query)](SqlConnection& c) {
        const ListFilter filter(query);
        std::vector<CommercialDocumentRecord> records;
        SqlStatement statement = filter.prepare(c, "", {}, "");
        while (statement.step()) {
            CommercialDocumentRecord record = decodedListRow(statement);
            if (filter.keeps(record)) {
                records.push_back(std::move(record));
            }
        }
        return records;
    });
    co_return co_await std::move(task);
}

QCoro::Task<DocumentListPage> DocumentsLocalDataSource::readDocumentPage(
    DocumentListQuery query, std::optional<DocumentPageCursor> after, int limit) {
    auto task = database_->read([query = std::move(query), after = std::move(after),
                                 limit](SqlConnection& c) {
        const ListFilter filter(query);
        const std::int64_t wanted = std::max(limit, 1);
        std::string afterSql;
        std::vector<SqlValue> afterParams;
        if (after && after->documentDateSeconds) {
            afterSql =
                " AND (document_date < ? OR (document_date = ? AND (updated_at < ? OR (updated_at = ? "
                "AND id < ?))) OR document_date IS NULL)";
            afterParams = {SqlValue(*after->documentDateSeconds), SqlValue(*after->documentDateSeconds),
                           SqlValue(after->updatedAtSeconds), SqlValue(after->updatedAtSeconds),
                           SqlValue(after->localId)};
        } else if (after) {
            afterSql = " AND document_date IS NULL AND (updated_at < ? OR (updated_at = ? AND id < ?))";
            afterParams = {SqlValue(after->updatedAtSeconds), SqlValue(after->updatedAtSeconds),
                           SqlValue(after->localId)};
        }
        // When SQL decides the search, the page is the first `wanted` rows; otherwise rows are
        // read until the page is full.
        const bool sqlDecides = filter.searchedInSql();
        SqlStatement statement =
            filter.prepare(c, afterSql, afterParams, sqlDecides ? " LIMIT " + std::to_string(wanted) : "");
        DocumentListPage page;
        std::int64_t read = 0;
        DocumentPageCursor last;
        while (std::int64_t(page.documents.size()) < wanted && statement.step()) {
            ++read;
            last.documentDateSeconds =
                statement.isNull(1) ? std::nullopt : std::optional<std::int64_t>(statement.columnInt64(1));
            last.updatedAtSeconds = statement.columnInt64(2);
            last.localId = statement.columnText(0);
            CommercialDocumentRecord record = decodedListRow(statement);
            if (filter.keeps(record)) {
                page.documents.push_back(std::move(record));
            }
        }
        if (std::int64_t(page.documents.size()) == wanted || (sqlDecides && read == wanted)) {
            page.next = std::move(last);
        }
        return page;
    });
    co_return co_await std::move(task);
}

QCoro::Task<std::int64_t> DocumentsLocalDataSource::countDocuments(DocumentListQuery query) {
    auto task = database_->read([query = std::move(query)](SqlConnection& c) {
        const ListFilter filter(query);
        if (filter.searchedInSql()) {
            SqlStatement statement = filter.prepareCount(c);
            statement.step();
            return statement.columnInt64(0);
        }
        std::int64_t count = 0;
        SqlStatement statement = filter.prepare(c, "", {}, "");
        while (statement.step()) {
            if (filter.keeps(decodedListRow(statement))) {
                ++count;
            }
        }
        return count;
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
