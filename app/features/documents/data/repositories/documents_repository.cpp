/*
 * Serves commercial documents from the local store, falling back to the service, and turns each
 * user change into a staged record plus one queued command. Change methods that act on an existing
 * document first resolve its local and server ids through address(), then let the projection
 * service compute the changed record. They build an envelope with buildCommand() and hand both to
 * stage(). stage() writes them in one call and, when asked, goes on to syncQueuedCommand(), which
 * pushes the queue, looks up this command's acknowledgement and reads the document back. The write
 * has to precede the push, since the push sends what is already stored as pending.
 */
#include "features/documents/data/repositories/documents_repository.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_api_read.h"
#include "core/logging/nelvo_logger.h"
#include "core/providers/printing_foundation_hooks.h"
#include "core/text/unicode_trim.h"
#include "database/tables/document_command_outbox_entries.h"
#include "features/auth/auth.h"
#include "features/documents/data/repositories/document_command_rules.h"
#include "features/documents/data/repositories/document_refused_error.h"
#include "features/documents/domain/services/document_sync_marks.h"

#include <QUuid>

namespace nelvo {

namespace {

// Built on first use, so no logger exists until something is logged, and every later call gets the
// same one.
const NelvoLogger& repositoryLogger() {
    static const NelvoLogger logger("DocumentsRepository");
    return logger;
}

// The default id source, used when the constructor gets no generator. It gives the 36-character
// form with hyphens and no braces.
std::string newUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// The values are matched by position, so their order must follow the members of
// DocumentRemoteQuery. Swapping two of the same type would still compile and would filter by the
// wrong field.
DocumentRemoteQuery remoteQueryOf(const DocumentListQuery& query) {
    return DocumentRemoteQuery{query.storeId,      query.branchId, query.customerId,
                               query.documentType, query.status,   query.search};
}

// A missing key becomes empty text, so the command type functions are called even when the input
// lacks the key they depend on.
std::string inputText(const Json& input, std::string_view key) {
    return json_api::optionalText(input, key).value_or(std::string());
}

// Gives a conversion or receipt payload its link to the source document by local id, which exists
// even while the source has no server id. The link is added after the local-only keys are removed,
// so that removal cannot touch it. Input that is not an object, such as null, ends up as an object
// holding just this key.
Json withSourceLocalId(Json payload, const std::string& sourceLocalId) {
    payload = withoutLocalOnlyKeys(std::move(payload));
    if (!payload.is_object()) {
        payload = Json::object();
    }
    payload["source_document_local_id"] = sourceLocalId;
    return payload;
}

// Treats blank text like absent text, so a caller can move on to its next choice: " SDG " gives
// "SDG", while "   " gives nothing.
std::optional<std::string> nonEmptyTrimmed(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    const std::string trimmed(trimUnicodeWhitespace(*text));
    return trimmed.empty() ? std::nullopt : std::optional<std::string>(trimmed);
}

// Built outside the coroutines: a braced list there is one of the temporaries GCC 12 mishandles.
std::vector<StagedProjection> projectionsOf(CommercialDocumentRecord record, std::string localId,
                                            std::optional<std::string> serverId) {
    std::vector<StagedProjection> projections;
    projections.push_back(StagedProjection{std::move(record), std::move(localId), std::move(serverId)});
    return projections;
}

// Turns a rejected acknowledgement into an error. The push request itself went through, so there
// is no failed HTTP status to pass on: the 422 and the code are set here, and only the message and
// the validation errors come from the response. The document id tells the caller which staged
// document was refused.
DocumentRefusedError rejection(const Json& response, std::string documentId) {
    NelvoApiException::Details details;
    details.message = QString::fromStdString(documentAckMessage(response));
    details.code = QStringLiteral("document_command_rejected");
    details.statusCode = 422;
    details.errors = documentAckValidationErrors(response);
    return DocumentRefusedError(std::move(details), std::move(documentId));
}

}  // namespace

// tenantSettings may be null, which defaultCurrencyCode() checks for. The other three pointers are
// used without a check and must be set. An empty newId is replaced by newUuid, because calling an
// empty std::function would throw.
DocumentsRepository::DocumentsRepository(std::shared_ptr<AuthLocalDataSource> auth,
                                         std::shared_ptr<TenantSettingsSnapshotReader> tenantSettings,
                                         std::shared_ptr<DocumentsLocalDataSource> local,
                                         std::shared_ptr<DocumentsRemoteDataSource> remote,
                                         DocumentLocalProjectionService projection, IdGenerator newId)
    : auth_(std::move(auth)),
      tenantSettings_(std::move(tenantSettings)),
      local_(std::move(local)),
      remote_(std::move(remote)),
      projection_(std::move(projection)),
      newId_(newId ? std::move(newId) : IdGenerator(&newUuid)) {}

QCoro::Task<std::vector<CommercialDocumentRecord>> DocumentsRepository::documents(DocumentListQuery query) {
    // The pointers are copied into the coroutine's own frame, so both data sources stay alive
    // across the suspensions below even if the repository is destroyed meanwhile.
    auto local = local_;
    auto remote = remote_;
    auto reading = local->readDocuments(query);
    std::vector<CommercialDocumentRecord> stored = co_await std::move(reading);
    // Emptiness is judged for this query, not for the whole store. A search that matches nothing
    // locally therefore goes to the service each time, until a matching row has been stored.
    if (!stored.empty()) {
        co_return stored;
    }
    auto fetching = remote->fetchDocuments(remoteQueryOf(query));
    std::vector<CommercialDocumentRecord> fetched = co_await std::move(fetching);
    // Passed as a copy because the same records are returned below; they are the service's rows as
    // received, not read back from the store.
    auto storing = local->upsertDocuments(fetched);
    co_await std::move(storing);
    co_return fetched;
}

QCoro::Task<bool> DocumentsRepository::fillFromServiceWhenEmpty(DocumentListQuery query) {
    auto local = local_;
    auto remote = remote_;
    // A page of one row is enough to tell whether anything matches, which keeps the check cheap on
    // a large store.
    auto probing = local->readDocumentPage(query, std::nullopt, 1);
    const DocumentListPage probe = co_await std::move(probing);
    if (!probe.documents.empty()) {
        co_return false;
    }
    auto fetching = remote->fetchDocuments(remoteQueryOf(query));
    std::vector<CommercialDocumentRecord> fetched = co_await std::move(fetching);
    // The service having nothing for the query also gives false, so true means that rows were
    // really stored.
    if (fetched.empty()) {
        co_return false;
    }
    auto storing = local->upsertDocuments(std::move(fetched));
    co_await std::move(storing);
    co_return true;
}

QCoro::Task<void> DocumentsRepository::refreshDocuments(DocumentListQuery query) {
    auto local = local_;
    auto fetching = remote_->fetchDocuments(remoteQueryOf(query));
    std::vector<CommercialDocumentRecord> fetched = co_await std::move(fetching);
    auto storing = local->upsertDocuments(std::move(fetched));
    co_await std::move(storing);
}

QCoro::Task<DocumentSummarySnapshot> DocumentsRepository::summary(std::string storeId,
                                                                  std::optional<std::string> branchId,
                                                                  std::optional<std::string> customerId) {
    // Store, branch and customer are the only filters set; type, status and search keep their
    // defaults.
    DocumentRemoteQuery query;
    query.storeId = std::move(storeId);
    query.branchId = std::move(branchId);
    query.customerId = std::move(customerId);
    auto fetching = remote_->fetchSummary(std::move(query));
    co_return co_await std::move(fetching);
}

QCoro::Task<CommercialDocumentRecord> DocumentsRepository::document(std::string id) {
    auto local = local_;
    auto remote = remote_;
    auto reading = local->readDocument(id);
    std::optional<CommercialDocumentRecord> stored = co_await std::move(reading);
    if (stored) {
        // A stored copy is returned without asking the service unless its details are marked
        // stale.
        auto checking = local->detailsStale(id);
        if (!co_await std::move(checking)) {
            co_return std::move(*stored);
        }
        // A newer copy in a list dropped its lines and timeline: fetched whole now, or, when that
        // fails, the list's copy, and the fetch is tried again on the next read.
        std::optional<CommercialDocumentRecord> fetched;
        try {
            // Asks by the record's own id, because the id the caller gave may be the local one.
            auto refetching = remote->fetchDocument(stored->id);
            fetched = co_await std::move(refetching);
        } catch (const std::exception&) {
            co_return std::move(*stored);
        }
        // Storing and rereading are outside the try block, so a failure of the local store reaches
        // the caller, unlike a failure of the fetch.
        auto storing = local->upsertDocument(std::move(*fetched), true);
        co_await std::move(storing);
        auto rereading = local->readDocument(id);
        std::optional<CommercialDocumentRecord> fresh = co_await std::move(rereading);
        // The reread gives what the store now holds. If the row cannot be found any more, the copy
        // read at the start is returned.
        co_return fresh ? std::move(*fresh) : std::move(*stored);
    }
    auto fetching = remote->fetchDocument(id);
    CommercialDocumentRecord fetched = co_await std::move(fetching);
    auto storing = local->upsertDocument(fetched, true);
    co_await std::move(storing);
    co_return fetched;
}

// Finds both ids of a document, whichever one the caller holds. It goes through document(), so an
// id unknown to the device is fetched and stored first, and a failure of that fetch ends the whole
// change before anything is staged.
QCoro::Task<DocumentsRepository::Address> DocumentsRepository::address(std::string id) {
    auto local = local_;
    auto reading = document(std::move(id));
    CommercialDocumentRecord current = co_await std::move(reading);
    Address found;
    found.current = std::move(current);
    auto mapping = local->localIdForDocument(found.current.id);
    const std::optional<std::string> localId = co_await std::move(mapping);
    // A document without a mapping uses its own id as its local id.
    found.localId = localId.value_or(found.current.id);
    auto serverLookup = local->serverIdForLocalDocument(found.localId);
    found.serverId = co_await std::move(serverLookup);
    // A number starting with "LOCAL-" marks a document the service has not numbered yet. With no
    // mapping, id "d7" and number "INV-12" give "d7" as the server id, while "LOCAL-12" leaves the
    // server id empty. updateDocument() and discardRefusedChange() take that empty value to mean
    // the service does not hold the document.
    if (!found.serverId && !found.current.documentNumber.starts_with("LOCAL-")) {
        found.serverId = found.current.id;
    }
    co_return found;
}

// The command id and the idempotency key come from two separate newId_ calls and differ. The id is
// what syncQueuedCommand() later matches acknowledgements by. A payload that is not an object is
// replaced by an empty one.
DocumentCommandEnvelope DocumentsRepository::buildCommand(std::string localId, std::string commandType,
                                                          Json payload,
                                                          std::optional<std::string> serverId) const {
    DocumentCommandEnvelope command;
    command.id = newId_();
    command.aggregateType = "document";
    command.aggregateLocalId = std::move(localId);
    command.aggregateServerId = std::move(serverId);
    command.commandType = std::move(commandType);
    command.idempotencyKey = newId_();
    command.expectedVersionNo = 0;
    command.payload = payload.is_object() ? std::move(payload) : Json::object();
    return command;
}

// Picks the currency for a new document in a fixed order: the tenant settings snapshot, the
// session's store, the session's tenant, then "SDG". A blank store currency counts as missing, so
// a store with "  " and a tenant with "USD" gives "USD".
QCoro::Task<std::string> DocumentsRepository::defaultCurrencyCode() {
    auto auth = auth_;
    if (tenantSettings_) {
        auto resolving = resolveStoreCurrency(tenantSettings_);
        const std::optional<QString> cached = co_await std::move(resolving);
        if (cached) {
            co_return cached->toStdString();
        }
    }
    auto reading = auth->readSession();
    const std::optional<AppSession> session = co_await std::move(reading);
    if (session) {
        if (auto store = nonEmptyTrimmed(session->store ? session->store->currencyCode : std::nullopt)) {
            co_return *store;
        }
        if (auto tenant = nonEmptyTrimmed(session->tenant ? session->tenant->currency : std::nullopt)) {
            co_return *tenant;
        }
    }
    co_return std::string("SDG");
}

QCoro::Task<CommercialDocumentRecord> DocumentsRepository::stage(std::vector<StagedProjection> projections,
                                                                 DocumentCommandEnvelope command,
                                                                 CommercialDocumentRecord staged,
                                                                 bool syncNow) {
    auto local = local_;
    // Kept before the command is moved into the store, since the push needs it to find this
    // command's acknowledgement.
    const std::string commandId = command.id;
    auto writing = local->stageChange(std::move(projections), std::move(command));
    // If this write throws, nothing is pushed and the caller sees the failure. Once it has
    // succeeded, the change no longer depends on the network.
    co_await std::move(writing);
    if (!syncNow) {
        co_return staged;
    }
    auto pushing = syncQueuedCommand(commandId, std::move(staged));
    co_return co_await std::move(pushing);
}

QCoro::Task<CommercialDocumentRecord> DocumentsRepository::createDocument(Json input, bool syncNow) {
    // This id names the staged record, the command's aggregate and the stored row alike, which
    // lets the acknowledgement be tied back to the row.
    const std::string localId = newId_();
    auto resolving = defaultCurrencyCode();
    const std::string currency = co_await std::move(resolving);
    // projection_ and newId_ are members used after a suspension, so the repository must outlive
    // this coroutine. The same holds for the other change methods.
    CommercialDocumentRecord staged = projection_.stageCreate(currency, localId, input);
    DocumentCommandEnvelope command =
        buildCommand(localId, documentCreateCommandType(inputText(input, "document_type")),
                     withoutLocalOnlyKeys(input), {});
    // The record is copied here and again for stage(): one copy is written, the other is what the
    // caller gets back.
    std::vector<StagedProjection> projections = projectionsOf(staged, localId, std::nullopt);
    auto staging = stage(std::move(projections), std::move(command), staged, syncNow);
    co_return co_await std::move(staging);
}

QCoro::Task<CommercialDocumentRecord> DocumentsRepository::updateDocument(std::string id, Json input,
                                                                          bool syncNow) {
    auto addressing = address(std::move(id));
    const Address target = co_await std::move(addressing);
    CommercialDocumentRecord staged = projection_.stageUpdate(target.current, input);
    // The type comes from the stored document, not from the input, so an edit cannot steer the
    // command to another kind of document.
    DocumentCommandEnvelope command = buildCommand(
        target.localId, documentUpdateCommandType(target.current.documentType), input, target.serverId);
    // Both conditions matter. A document whose create is merely still pending also has no server
    // id, but its update stays an update and waits behind that create.
    if (!target.serverId && documentRefusedBeforeCreated(target.current)) {
        // The service refused to create it, so there is nothing there to update: the edited
        // document is sent as a new one.
        Json payload = withoutLocalOnlyKeys(input);
        if (!payload.is_object()) {
            payload = Json::object();
        }
        // Set from the stored document, overriding any value in the input, so that the payload
        // agrees with the command type chosen below.
        payload["document_type"] = target.current.documentType;
        command = buildCommand(target.localId, documentCreateCommandType(target.current.documentType),
                               std::move(payload), std::nullopt);
    }
    std::vector<StagedProjection> projections = projectionsOf(staged, target.localId, target.serverId);
    auto staging = stage(std::move(projections), std::move(command), staged, syncNow);
    co_return co_await std::move(staging);
}

QCoro::Task<CommercialDocumentRecord> DocumentsRepository::transitionDocument(std::string id, Json input,
                                                                              bool syncNow) {
    auto addressing = address(std::move(id));
    const Address target = co_await std::move(addressing);
    // The local record takes its new state at once; the service's verdict comes later with the
    // acknowledgement.
    CommercialDocumentRecord staged = projection_.stageTransition(target.current, input);
    DocumentCommandEnvelope command =
        buildCommand(target.localId,
                     documentTransitionCommandType(inputText(input, "action"), target.current.documentType),
                     input, target.serverId);
    std::vector<StagedProjection> projections = projectionsOf(staged, target.localId, target.serverId);
    auto staging = stage(std::move(projections), std::move(command), staged, syncNow);
    co_return co_await std::move(staging);
}

QCoro::Task<CommercialDocumentRecord> DocumentsRepository::convertDocument(std::string id, Json input,
                                                                           bool syncNow) {
    auto addressing = address(std::move(id));
    const Address source = co_await std::move(addressing);
    const std::string targetId = newId_();
    CommercialDocumentRecord staged = projection_.stageConversion(targetId, input, source.current);
    // The command belongs to the new document but carries the source's server id. Converting a
    // quote with local id "q1" and server id "s1" into "t1" gives aggregate local id "t1",
    // aggregate server id "s1" and "q1" in the payload. The stored row for "t1" gets no server id,
    // because the service has not created it yet.
    DocumentCommandEnvelope command =
        buildCommand(targetId, documentConvertCommandType(inputText(input, "target_type")),
                     withSourceLocalId(input, source.localId), source.serverId);
    std::vector<StagedProjection> projections = projectionsOf(staged, targetId, std::nullopt);
    auto staging = stage(std::move(projections), std::move(command), staged, syncNow);
    co_return co_await std::move(staging);
}

QCoro::Task<CommercialDocumentRecord> DocumentsRepository::createReceipt(std::string invoiceId, Json input,
                                                                         bool syncNow) {
    auto addressing = address(std::move(invoiceId));
    const Address invoice = co_await std::move(addressing);
    const std::string receiptId = newId_();
    CommercialDocumentRecord receipt = projection_.stageReceipt(invoice.current, receiptId, input);
    // Both records are computed from the same unpaid invoice and the same input, so neither
    // depends on the other having been stored.
    CommercialDocumentRecord paidInvoice = projection_.applyReceiptToInvoice(invoice.current, input);
    DocumentCommandEnvelope command =
        buildCommand(receiptId, std::string(db::kPostReceiptCommand),
                     withSourceLocalId(input, invoice.localId), invoice.serverId);
    // The invoice and the receipt go into one list with one command, so stageChange receives the
    // payment and its receipt together. As in convertDocument(), the command is the new document's
    // but holds the source's server id.
    std::vector<StagedProjection> projections =
        projectionsOf(std::move(paidInvoice), invoice.localId, invoice.serverId);
    projections.push_back(StagedProjection{receipt, receiptId, std::nullopt});
    auto staging = stage(std::move(projections), std::move(command), receipt, syncNow);
    co_return co_await std::move(staging);
}

QCoro::Task<CommercialDocumentRecord> DocumentsRepository::logPrint(std::string id, Json input,
                                                                    bool syncNow) {
    auto addressing = address(std::move(id));
    const Address target = co_await std::move(addressing);
    // A print is staged and queued like any other change, so one made offline reaches the service
    // with a later push.
    CommercialDocumentRecord staged = projection_.stagePrint(target.current, input);
    DocumentCommandEnvelope command =
        buildCommand(target.localId, std::string(db::kLogPrintCommand), input, target.serverId);
    std::vector<StagedProjection> projections = projectionsOf(staged, target.localId, target.serverId);
    auto staging = stage(std::move(projections), std::move(command), staged, syncNow);
    co_return co_await std::move(staging);
}

QCoro::Task<bool> DocumentsRepository::discardRefusedChange(std::string id) {
    auto local = local_;
    auto remote = remote_;
    auto addressing = address(std::move(id));
    const Address target = co_await std::move(addressing);
    // Without a server id there is no service copy to return to, so the local document is dropped.
    if (!target.serverId) {
        auto dropping = local->dropLocalDocument(target.localId);
        co_await std::move(dropping);
        co_return false;
    }
    // Fetched before anything is overwritten: if the service cannot be reached, this throws and
    // the refused change stays on the device.
    auto fetching = remote->fetchDocument(*target.serverId);
    CommercialDocumentRecord serviceCopy = co_await std::move(fetching);
    // Written under the existing local id, so the row is replaced in place and marked synced
    // again.
    auto writing = local->upsertLocalProjection(std::move(serviceCopy), target.localId, true,
                                                std::string(kDocumentSynced), {.serverId = target.serverId});
    co_await std::move(writing);
    co_return true;
}

QCoro::Task<CommercialDocumentRecord> DocumentsRepository::syncQueuedCommand(
    std::string commandId, CommercialDocumentRecord staged) {
    std::optional<DocumentCommandAckRecord> ack;
    try {
        // This pushes the store's pending commands, not just this one, so the list may hold
        // acknowledgements of other changes. They are skipped here, and a rejection among them
        // does not fail this call.
        auto pushing = syncPendingCommands(staged.storeId);
        const std::vector<DocumentCommandAckRecord> acks = co_await std::move(pushing);
        for (const DocumentCommandAckRecord& candidate : acks) {
            if (candidate.commandId == commandId) {
                ack = candidate;
                break;
            }
        }
    } catch (const NelvoApiException& error) {
        // A status code means the service answered with an error, which the caller must see.
        // Without one the request got no answer, and the change simply stays queued.
        if (error.statusCode()) {
            throw;
        }
        co_return staged;
    } catch (...) {
        // The change is stored and its command waits for the next run: a push that could not
        // happen now is no failure of the change.
        repositoryLogger().warning("documents.push_deferred", Json{{"command_id", commandId}},
                                   errorText(std::current_exception()));
        co_return staged;
    }
    // Thrown outside the try block above, whose catch-all would otherwise swallow the refusal and
    // report the change as merely deferred.
    if (ack && ack->serverStatus == "rejected") {
        throw rejection(ack->response, staged.id);
    }
    // Any status other than accepted or rejected leaves the outcome open, so the staged copy is
    // returned. A missing acknowledgement passes both checks and goes on to the read below.
    if (ack && ack->serverStatus != "accepted") {
        co_return staged;
    }
    // After an accepted create the service's id is used: staged id "a1" acknowledged with server
    // id "s9" reads "s9". With no id in the acknowledgement, or no acknowledgement, "a1" is read.
    const std::string readBack = ack && ack->aggregateServerId && !ack->aggregateServerId->empty()
                                     ? *ack->aggregateServerId
                                     : staged.id;
    try {
        auto reading = document(readBack);
        co_return co_await std::move(reading);
    } catch (const NelvoApiException& error) {
        // A service error with a status is passed on even though the change was already taken. One
        // without a status falls through to the staged copy.
        if (error.statusCode()) {
            throw;
        }
    } catch (...) {
        // The service took the change; the staged copy stands in until the next read.
        repositoryLogger().warning("documents.read_back_failed", Json{{"document_id", readBack}},
                                   errorText(std::current_exception()));
    }
    co_return staged;
}

}  // namespace nelvo
