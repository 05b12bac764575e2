/*
 * Turns one document record into rows of the local database, and keeps a single local id per
 * server id while doing so. A write first settles which local id the document lives under, then
 * stores the head, the identity mapping, the sync state, a version snapshot and, when asked, the
 * detail rows, all stamped with the same time and version number. A flag in the sync state's
 * payload remembers that details were dropped as outdated, until a write that replaces them clears
 * it. The object holds no document state of its own, so the order of calls on one connection
 * matters.
 */
#include "features/documents/data/datasources/document_projection_writer.h"

#include "core/json/json_member.h"
#include "core/json/json_text.h"
#include "database/core/sql_connection.h"
#include "features/documents/data/datasources/document_local_json.h"
#include "features/documents/data/datasources/document_row_values.h"

namespace nelvo {

namespace {

using db::DocumentActivityLocalEntry;
using db::DocumentCommandOutboxEntry;
using db::DocumentLinesLocalEntry;
using db::DocumentRelationsLocalEntry;
using db::DocumentServerIdentityEntry;
using db::DocumentsLocalEntry;
using db::DocumentSyncStateEntry;
using db::DocumentVersionEntry;

constexpr char kAggregateDocument[] = "document";
constexpr char kOutgoing[] = "outgoing";
constexpr char kIncoming[] = "incoming";
// Kept in the sync state's payload while the document's details wait to be fetched again.
constexpr char kDetailsStale[] = "details_stale";

// A sync time exists just for a synced write: a queued or rejected one gives null, so a head or
// version row with that status carries no sync time.
std::optional<DateTime> syncedAt(std::string_view syncStatus, const DateTime& now) {
    return syncStatus == kDocumentSynced ? std::optional<DateTime>(now) : std::nullopt;
}

// The identity table is keyed by aggregate type as well as id, so both conditions are needed to
// keep a row of another aggregate type with the same id from matching.
db::Condition identityOfServerId(const std::string& serverId) {
    return db::eq(&DocumentServerIdentityEntry::aggregateType, kAggregateDocument) &&
           db::eq(&DocumentServerIdentityEntry::serverId, serverId);
}

db::Condition identityOfLocalId(const std::string& localId) {
    return db::eq(&DocumentServerIdentityEntry::aggregateType, kAggregateDocument) &&
           db::eq(&DocumentServerIdentityEntry::localId, localId);
}

}  // namespace

// The tables are kept by reference and must outlive the writer. The generator supplies new local
// ids as well as the keys of identity and version rows, so its values must be unique across these
// uses.
DocumentProjectionWriter::DocumentProjectionWriter(const db::AppDatabaseBase& tables, IdGenerator newId)
    : tables_(tables), newId_(std::move(newId)) {}

// A freshly made id is not stored here. Until a write with that server id records the mapping, a
// second call for the same unmapped server id gives a different local id, so the caller must keep
// the first one and pass it on.
std::string DocumentProjectionWriter::resolveLocalId(SqlConnection& connection,
                                                     const std::string& serverId) const {
    const auto rows =
        tables_.documentServerIdentityEntries().select(connection, identityOfServerId(serverId), {}, 1);
    return rows.empty() ? newId_() : rows.front().localId;
}

// Commands outside the pending statuses do not count here, whereas mergeCopies counts a document's
// commands whatever their status.
bool DocumentProjectionWriter::hasPendingCommands(SqlConnection& connection,
                                                  const std::string& localId) const {
    return tables_.documentCommandOutboxEntries().count(
               connection,
               db::eq(&DocumentCommandOutboxEntry::aggregateLocalId, localId) &&
                   db::isIn(&DocumentCommandOutboxEntry::status, db::kDocumentCommandPendingStatuses)) > 0;
}

// With c1 as the sole pending command, asking about c1 gives false; with c1 and c2 pending it
// gives true. This lets a caller that is handling one command ask about the rest.
bool DocumentProjectionWriter::hasOtherPendingCommands(SqlConnection& connection, const std::string& localId,
                                                       const std::string& commandId) const {
    return tables_.documentCommandOutboxEntries().count(
               connection,
               db::eq(&DocumentCommandOutboxEntry::aggregateLocalId, localId) &&
                   db::notEq(&DocumentCommandOutboxEntry::id, commandId) &&
                   db::isIn(&DocumentCommandOutboxEntry::status, db::kDocumentCommandPendingStatuses)) > 0;
}

// Must run before the record is written. Afterwards the head already holds the record's version
// and time, the comparison finds nothing newer, and the outdated details would stay. The head
// itself is left unchanged here.
bool DocumentProjectionWriter::dropDetailsOlderThan(SqlConnection& connection,
                                                    const CommercialDocumentRecord& record,
                                                    const std::string& localId) const {
    const auto head = tables_.documentsLocalEntries().findByKey(connection, localId);
    // Without a stored head there is nothing to compare with, so nothing is dropped or flagged.
    if (!head) {
        return false;
    }
    // The head keeps whole seconds.
    const auto seconds = [](const DateTime& time) {
        // Rounds down to whole seconds on both sides of 1970, where plain division would round
        // negative values up towards zero: 5700000 microseconds give 5, and -1500000 give
        // -(2499999 / 1000000) = -2. Without this, an incoming time of 10:00:05.700 would look
        // later than its own stored 10:00:05 and the details would be dropped on each refresh.
        const std::int64_t micros = time.microsecondsSinceEpoch();
        return micros >= 0 ? micros / 1000000 : -((-micros + 999999) / 1000000);
    };
    // Either sign is enough. With version 3 stored, an incoming version 4 is newer whatever its
    // time, and an incoming version 3 is newer if its update time is at least one whole second
    // later. A record without an update time is judged by its version alone.
    const bool newer = documentVersionNumber(record) > head->versionNo ||
                       (record.updatedAt && seconds(*record.updatedAt) > seconds(head->updatedAt));
    if (!newer) {
        return false;
    }
    dropDetails(connection, localId);
    // The flag tells an outdated document apart from one that really has no lines, since both have
    // empty detail tables after the drop.
    setDetailsStale(connection, localId, true);
    return true;
}

// The mapping goes too, so resolveLocalId will give a new id if the same server document arrives
// again. Commands in the outbox are not touched.
void DocumentProjectionWriter::drop(SqlConnection& connection, const std::string& localId) const {
    dropProjection(connection, localId);
    tables_.documentServerIdentityEntries().deleteWhere(connection, identityOfLocalId(localId));
}

bool DocumentProjectionWriter::detailsStale(SqlConnection& connection, const std::string& localId) const {
    const auto rows = tables_.documentSyncStateEntries().select(
        connection, db::eq(&DocumentSyncStateEntry::documentLocalId, localId), {}, 1);
    // A document without a sync state row counts as not stale. The same holds for a payload that
    // does not parse, is not an object, or has a flag that is not a boolean.
    if (rows.empty()) {
        return false;
    }
    const std::optional<Json> payload = tryParseJson(rows.front().payloadJson);
    const Json* stale = payload && payload->is_object() ? findJsonMember(*payload, kDetailsStale) : nullptr;
    return stale != nullptr && stale->is_boolean() && stale->get<bool>();
}

// Changes one key and keeps the payload's other keys, because the payload is read, edited and
// written back whole.
void DocumentProjectionWriter::setDetailsStale(SqlConnection& connection, const std::string& localId,
                                               bool stale) const {
    const auto rows = tables_.documentSyncStateEntries().select(
        connection, db::eq(&DocumentSyncStateEntry::documentLocalId, localId), {}, 1);
    // The flag lives in the sync state row, so without that row there is nowhere to keep it and
    // the call does nothing.
    if (rows.empty()) {
        return;
    }
    std::optional<Json> payload = tryParseJson(rows.front().payloadJson);
    // A payload that cannot be read as an object is started afresh, so that the flag can still be
    // set.
    if (!payload || !payload->is_object()) {
        payload = Json::object();
    }
    if (stale) {
        (*payload)[kDetailsStale] = true;
    } else if (payload->contains(kDetailsStale)) {
        payload->erase(kDetailsStale);
    } else {
        // Clearing a flag that is not there changes nothing, so the database write is skipped.
        return;
    }
    // The companion names just the payload, so the row's status, version and times are left as
    // they were.
    tables_.documentSyncStateEntries().update(
        connection, db::DocumentSyncStateEntriesCompanion{.payloadJson = documentJsonText(*payload)},
        db::eq(&DocumentSyncStateEntry::id, rows.front().id));
}

// The caller must go on with the returned id, not the one passed in, as the rows may have been
// stored under another. With replaceDetails false, the stored lines, relations and activities
// stay, and so does the stale flag.
std::string DocumentProjectionWriter::write(SqlConnection& connection, const CommercialDocumentRecord& record,
                                            std::string localId, bool replaceDetails,
                                            std::string_view syncStatus, const DateTime& now,
                                            const std::optional<std::string>& serverId) const {
    // An empty server id is treated like a missing one for mapping: no copies are merged and no
    // identity row is written.
    const bool mapsServerId = serverId && !serverId->empty();
    if (mapsServerId) {
        // Has to come before any row is built, since the head, sync state, version and details
        // below all take their key from the id settled here.
        localId = mergeCopies(connection, localId, *serverId);
    }
    const std::int64_t versionNo = documentVersionNumber(record);
    // Serialized once, so that the head's payload and the version snapshot hold exactly the same
    // text.
    const std::string payload = documentJsonText(documentToJson(record));

    DocumentsLocalEntry head;
    head.id = localId;
    head.serverId = serverId;
    // A record without a store is stored with an empty text, not null.
    head.storeId = record.storeId.value_or("");
    head.customerId = record.customerId;
    head.documentType = record.documentType;
    head.status = record.status;
    head.syncStatus = std::string(syncStatus);
    head.versionNo = versionNo;
    head.branchId = record.branchId;
    head.documentDate = record.documentDate;
    head.lastSyncedAt = syncedAt(syncStatus, now);
    // Missing times fall back to the time of the write. A later dropDetailsOlderThan compares with
    // this update time, so for a record without one the comparison is against the moment it was
    // stored.
    head.createdAt = record.createdAt.value_or(now);
    head.updatedAt = record.updatedAt.value_or(now);
    head.currencyCode = record.currencyCode;
    head.documentNumberLocal = record.documentNumber;
    // The server number stays null until the document has a server id; the local number column is
    // filled in both cases.
    head.documentNumberServer = serverId ? std::optional<std::string>(record.documentNumber) : std::nullopt;
    head.title = record.title;
    head.referenceNumber = record.referenceNumber;
    head.externalReference = record.externalReference;
    head.subtotalMinor = documentMoneyToMinor(record.subtotal);
    head.discountTotalMinor = documentMoneyToMinor(record.discountTotal);
    head.taxTotalMinor = documentMoneyToMinor(record.taxTotal);
    head.totalMinor = documentMoneyToMinor(record.total);
    head.amountPaidMinor = documentMoneyToMinor(record.amountPaid);
    head.remainingBalanceMinor = documentMoneyToMinor(record.remainingBalance);
    head.payloadJson = payload;
    tables_.documentsLocalEntries().upsert(connection, head);

    if (mapsServerId) {
        upsertIdentity(connection, localId, *serverId, now);
    }
    // Must precede setDetailsStale, which needs the row to exist. It carries the old payload over,
    // so a stale flag set before this write survives when the details are not replaced.
    upsertSyncState(connection, record, localId, syncStatus, versionNo, now, serverId);
    appendVersionIfNeeded(connection, record, localId, syncStatus, versionNo, now, serverId, payload);
    if (replaceDetails) {
        // The record's own details are about to be stored, so the document no longer waits for a
        // full fetch.
        setDetailsStale(connection, localId, false);
        replaceLines(connection, record, localId, now, versionNo);
        replaceRelations(connection, record, localId, now, versionNo);
        replaceActivities(connection, record, localId, now, versionNo);
    }
    return localId;
}

// A server id already mapped to another local id means two copies of one document (a refresh
// stored the service's copy before the acknowledgement of its create command mapped the device's
// own). The copy whose id owns commands stays, else the one being written; the other's rows go,
// its commands follow the kept id, and the identity row moves to it.
std::string DocumentProjectionWriter::mergeCopies(SqlConnection& connection, const std::string& localId,
                                                  const std::string& serverId) const {
    const auto mapped =
        tables_.documentServerIdentityEntries().select(connection, identityOfServerId(serverId), {}, 1);
    // An unmapped server id, or one already mapped to this local id, needs no merge. This is the
    // usual path on repeated writes.
    if (mapped.empty() || mapped.front().localId == localId) {
        return localId;
    }
    const std::string other = mapped.front().localId;
    // Finished commands count as well, since the question is which id the outbox refers to, not
    // whether work is still waiting.
    auto ownsCommands = [&](const std::string& id) {
        return tables_.documentCommandOutboxEntries().count(
                   connection, db::eq(&DocumentCommandOutboxEntry::aggregateLocalId, id)) > 0;
    };
    // Say the server id is mapped to A and the write is for B. A is kept if A has commands and B
    // has none; if both have commands, or neither, or just B, then B is kept.
    const bool keepOther = ownsCommands(other) && !ownsCommands(localId);
    const std::string& kept = keepOther ? other : localId;
    const std::string& dropped = keepOther ? localId : other;
    // The dropped copy loses its version history as well; it is not moved to the kept id. The kept
    // copy's own rows stay, and the running write then updates its head.
    dropProjection(connection, dropped);
    // Moves the commands instead of deleting them, so that pending changes still find their
    // document. When the mapped copy is kept, the dropped id owns none and this matches no row.
    tables_.documentCommandOutboxEntries().update(
        connection, db::DocumentCommandOutboxEntriesCompanion{.aggregateLocalId = kept},
        db::eq(&DocumentCommandOutboxEntry::aggregateLocalId, dropped));
    if (keepOther) {
        // The mapping row already points to the kept id, so just a mapping of the dropped id to
        // some other server id has to go.
        tables_.documentServerIdentityEntries().deleteWhere(connection, identityOfLocalId(dropped));
    } else {
        // The kept id takes over the mapping row; a mapping of its own to another server id gives way.
        tables_.documentServerIdentityEntries().deleteWhere(
            connection,
            identityOfLocalId(kept) && db::notEq(&DocumentServerIdentityEntry::id, mapped.front().id));
        // Runs after the delete above, leaving the kept id with one mapping row. upsertIdentity
        // looks up by local id and takes the first match, so with two rows it could rewrite the
        // wrong one.
        tables_.documentServerIdentityEntries().update(
            connection, db::DocumentServerIdentityEntriesCompanion{.localId = kept},
            db::eq(&DocumentServerIdentityEntry::id, mapped.front().id));
    }
    return kept;
}

// The head, sync state and versions stay, so the document can still be listed while its details
// are missing.
void DocumentProjectionWriter::dropDetails(SqlConnection& connection, const std::string& localId) const {
    tables_.documentLinesLocalEntries().deleteWhere(
        connection, db::eq(&DocumentLinesLocalEntry::documentLocalId, localId));
    tables_.documentRelationsLocalEntries().deleteWhere(
        connection, db::eq(&DocumentRelationsLocalEntry::documentLocalId, localId));
    tables_.documentActivityLocalEntries().deleteWhere(
        connection, db::eq(&DocumentActivityLocalEntry::documentLocalId, localId));
}

// Leaves the identity row and the commands alone: drop removes the identity itself, and
// mergeCopies redirects both to the kept id.
void DocumentProjectionWriter::dropProjection(SqlConnection& connection, const std::string& localId) const {
    tables_.documentsLocalEntries().deleteByKey(connection, localId);
    dropDetails(connection, localId);
    tables_.documentSyncStateEntries().deleteWhere(connection,
                                                   db::eq(&DocumentSyncStateEntry::documentLocalId, localId));
    tables_.documentVersionEntries().deleteWhere(connection,
                                                 db::eq(&DocumentVersionEntry::documentLocalId, localId));
}

// Looks up by local id and reuses the row's key and creation time, so a document whose server id
// changed gets its row updated, not a second one. It relies on mergeCopies having run first, so
// that no other local id still holds this server id.
void DocumentProjectionWriter::upsertIdentity(SqlConnection& connection, const std::string& localId,
                                              const std::string& serverId, const DateTime& now) const {
    const auto existing =
        tables_.documentServerIdentityEntries().select(connection, identityOfLocalId(localId), {}, 1);
    DocumentServerIdentityEntry row;
    row.id = existing.empty() ? newId_() : existing.front().id;
    row.aggregateType = kAggregateDocument;
    row.localId = localId;
    row.serverId = serverId;
    row.createdAt = existing.empty() ? now : existing.front().createdAt;
    row.updatedAt = now;
    tables_.documentServerIdentityEntries().upsert(connection, row);
}

void DocumentProjectionWriter::upsertSyncState(SqlConnection& connection,
                                               const CommercialDocumentRecord& record,
                                               const std::string& localId, std::string_view syncStatus,
                                               std::int64_t versionNo, const DateTime& now,
                                               const std::optional<std::string>& serverId) const {
    const auto existing = tables_.documentSyncStateEntries().select(
        connection, db::eq(&DocumentSyncStateEntry::documentLocalId, localId), {}, 1);
    DocumentSyncStateEntry row;
    if (!existing.empty()) {
        // Starting from the stored row keeps what is not set below: its key, creation time,
        // payload with the stale flag, and last sync time.
        row = existing.front();
    } else {
        row.id = localId;
        row.createdAt = now;
        row.payloadJson = "{}";
    }
    row.documentLocalId = localId;
    row.serverId = serverId;
    row.documentType = record.documentType;
    row.status = record.status;
    row.syncStatus = std::string(syncStatus);
    row.versionNo = versionNo;
    row.deviceId = std::nullopt;
    row.branchId = record.branchId;
    // Unlike the head, whose sync time becomes null on a queued or rejected write, this row keeps
    // the time of the last synced one.
    if (syncStatus == kDocumentSynced) {
        row.lastSyncedAt = now;
    }
    row.updatedAt = now;
    tables_.documentSyncStateEntries().upsert(connection, row);
}

void DocumentProjectionWriter::appendVersionIfNeeded(SqlConnection& connection,
                                                     const CommercialDocumentRecord& record,
                                                     const std::string& localId, std::string_view syncStatus,
                                                     std::int64_t versionNo, const DateTime& now,
                                                     const std::optional<std::string>& serverId,
                                                     const std::string& snapshot) const {
    const auto& versions = tables_.documentVersionEntries();
    // The first snapshot of a version number wins. If version 3 is written as queued and later
    // again as synced, the stored row keeps the queued status and the first text, while the head
    // takes the new values.
    if (versions.count(connection, db::eq(&DocumentVersionEntry::documentLocalId, localId) &&
                                       db::eq(&DocumentVersionEntry::versionNo, versionNo)) > 0) {
        return;
    }
    DocumentVersionEntry row;
    row.id = newId_();
    row.documentLocalId = localId;
    row.serverId = serverId;
    row.documentType = record.documentType;
    row.status = record.status;
    row.syncStatus = std::string(syncStatus);
    row.versionNo = versionNo;
    row.branchId = record.branchId;
    row.lastSyncedAt = syncedAt(syncStatus, now);
    row.createdAt = now;
    row.updatedAt = now;
    row.snapshotJson = snapshot;
    versions.insert(connection, row);
}

// Deletes before inserting, so lines removed from the document disappear and the remaining ones do
// not clash with their old rows. A record without lines leaves the document with none.
void DocumentProjectionWriter::replaceLines(SqlConnection& connection, const CommercialDocumentRecord& record,
                                            const std::string& localId, const DateTime& now,
                                            std::int64_t versionNo) const {
    const auto& lines = tables_.documentLinesLocalEntries();
    lines.deleteWhere(connection, db::eq(&DocumentLinesLocalEntry::documentLocalId, localId));
    std::vector<DocumentLinesLocalEntry> rows;
    rows.reserve(record.lines.size());
    for (const DocumentLineRecord& line : record.lines) {
        DocumentLinesLocalEntry row;
        row.id = line.id;
        row.documentLocalId = localId;
        row.serverId = line.id;
        row.documentType = record.documentType;
        row.status = record.status;
        // Detail rows are marked synced whatever status the write itself carries; the document's
        // own status is on the head and the sync state.
        row.syncStatus = std::string(kDocumentSynced);
        row.versionNo = versionNo;
        row.branchId = record.branchId;
        row.position = line.position;
        row.lineType = "product";
        row.productId = line.storeProductId;
        row.variantId = line.storeProductVariantId;
        row.unitCode = line.unitCode;
        row.quantityText = documentQuantityText(line.quantity);
        row.deliveredQuantityText = documentQuantityText(line.deliveredQuantity);
        row.unitPriceMinor = documentMoneyToMinor(line.unitPrice);
        row.discountMinor = documentMoneyToMinor(line.discountTotal);
        row.taxMinor = documentMoneyToMinor(line.taxTotal);
        row.lineTotalMinor = documentMoneyToMinor(line.lineTotal);
        row.lastSyncedAt = now;
        row.createdAt = now;
        row.updatedAt = now;
        // The whole line is kept as JSON beside the columns, so fields without a column of their
        // own are still stored.
        row.payloadJson = documentJsonText(documentLineToJson(line));
        rows.push_back(std::move(row));
    }
    if (!rows.empty()) {
        lines.insertAll(connection, rows);
    }
}

// A relation reaches the device under both of its documents, maybe with one id: its rows are keyed
// by document, direction and relation id, the relation id kept in server_id.
void DocumentProjectionWriter::replaceRelations(SqlConnection& connection,
                                                const CommercialDocumentRecord& record,
                                                const std::string& localId, const DateTime& now,
                                                std::int64_t versionNo) const {
    const auto& relations = tables_.documentRelationsLocalEntries();
    relations.deleteWhere(connection, db::eq(&DocumentRelationsLocalEntry::documentLocalId, localId));
    std::vector<DocumentRelationsLocalEntry> rows;
    auto add = [&](const DocumentRelationRecord& relation, const char* direction,
                   const std::optional<DocumentLinkedRef>& other) {
        DocumentRelationsLocalEntry row;
        // For document d1 and relation r9 this gives "d1:outgoing:r9". The same relation stored
        // under d2 becomes "d2:incoming:r9", so replacing one document's relations never collides
        // with the other's rows.
        row.id = localId + ":" + direction + ":" + relation.id;
        row.documentLocalId = localId;
        row.relatedDocumentLocalId = other ? std::optional<std::string>(other->id) : std::nullopt;
        row.serverId = relation.id;
        row.relatedServerId = row.relatedDocumentLocalId;
        row.documentType = record.documentType;
        row.status = record.status;
        row.syncStatus = std::string(kDocumentSynced);
        row.versionNo = versionNo;
        row.branchId = record.branchId;
        row.relationType = relation.relationType;
        row.direction = direction;
        row.lastSyncedAt = now;
        row.createdAt = now;
        row.updatedAt = now;
        row.payloadJson = documentJsonText(documentRelationToJson(relation));
        rows.push_back(std::move(row));
    };
    for (const DocumentRelationRecord& relation : record.outgoingRelations) {
        // The linked document is the far end of the relation: the target when this document is the
        // source, the source when it is the target. A relation without that end gets null
        // references.
        add(relation, kOutgoing, relation.targetDocument);
    }
    for (const DocumentRelationRecord& relation : record.incomingRelations) {
        add(relation, kIncoming, relation.sourceDocument);
    }
    if (!rows.empty()) {
        relations.insertAll(connection, rows);
    }
}

// Activities follow the same delete and insert pattern as lines, so the stored history is exactly
// the record's list, not a merge with earlier entries.
void DocumentProjectionWriter::replaceActivities(SqlConnection& connection,
                                                 const CommercialDocumentRecord& record,
                                                 const std::string& localId, const DateTime& now,
                                                 std::int64_t versionNo) const {
    const auto& activities = tables_.documentActivityLocalEntries();
    activities.deleteWhere(connection, db::eq(&DocumentActivityLocalEntry::documentLocalId, localId));
    std::vector<DocumentActivityLocalEntry> rows;
    rows.reserve(record.activities.size());
    for (const DocumentActivityRecord& activity : record.activities) {
        DocumentActivityLocalEntry row;
        row.id = activity.id;
        row.documentLocalId = localId;
        row.serverId = activity.id;
        row.documentType = record.documentType;
        row.status = record.status;
        row.syncStatus = std::string(kDocumentSynced);
        row.versionNo = versionNo;
        row.branchId = record.branchId;
        row.activityType = activity.eventType;
        // An activity without an actor is stored with a null user.
        row.actorUserId = activity.actor ? std::optional<std::string>(activity.actor->id) : std::nullopt;
        row.fromStatus = activity.fromStatus;
        row.toStatus = activity.toStatus;
        row.description = activity.description;
        row.lastSyncedAt = now;
        // Keeps the moment the activity happened, unlike lines and relations, which take the time
        // of the write. The write time is used when the activity has none.
        row.createdAt = activity.createdAt.value_or(now);
        row.updatedAt = now;
        row.payloadJson = documentJsonText(documentActivityToJson(activity));
        rows.push_back(std::move(row));
    }
    if (!rows.empty()) {
        activities.insertAll(connection, rows);
    }
}

}  // namespace nelvo
