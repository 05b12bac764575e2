/*
 * Carries out document changes through the repository and then brings the lists, the summary and
 * the detail views up to date. Most changes follow one path: copy the alive flag, await the
 * repository, stop if the flag has turned false, and reload. Changes that make a new document
 * first get a local number prefix for its type. The reload reads the document back and either
 * pulls from the service or just invalidates the providers. A failed reload is logged and not
 * thrown, because the change itself has already been stored.
 */
#include "features/documents/presentation/controllers/documents_actions.h"

#include "core/errors/nelvo_api_exception.h"
#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "core/logging/nelvo_logger.h"
#include "core/providers/foundation_providers.h"
#include "core/state/state.h"
#include "features/documents/data/documents_providers.h"
#include "features/documents/data/repositories/document_refused_error.h"
#include "features/documents/data/repositories/documents_repository.h"
#include "features/documents/domain/services/document_sync_marks.h"
#include "features/documents/presentation/controllers/documents_view_providers.h"
#include "features/sale/sale.h"
#include "settings/presentation/doc_type_settings_controller.h"

#include <algorithm>

namespace nelvo {

namespace {

const NelvoLogger& logger() {
    static const NelvoLogger instance("DocumentsActions");
    return instance;
}

// The fallback applies when the key has no text to give: an input without "document_type" is
// treated as "invoice".
std::string inputTextOr(const Json& input, std::string_view key, const char* fallback) {
    return json_api::optionalText(input, key).value_or(fallback);
}

// An empty second id is dropped, while the first is taken as it is.
std::vector<std::string> idsOf(std::string first, std::string second = {}) {
    std::vector<std::string> ids;
    ids.push_back(std::move(first));
    if (!second.empty()) {
        ids.push_back(std::move(second));
    }
    return ids;
}

}  // namespace

bool isDocumentPendingSync(const CommercialDocumentRecord& record) {
    return documentAwaitsSync(record);
}

// The flag is shared with whoever created this object and is only read here. Each coroutine copies
// the pointer before its first await, so the flag can still be read after the object has gone.
DocumentsActions::DocumentsActions(ProviderContainer& container, std::shared_ptr<const bool> alive)
    : container_(container), alive_(std::move(alive)) {}

std::shared_ptr<DocumentsRepository> DocumentsActions::repository() const {
    return container_.read(documentsRepositoryProvider);
}

// Read at the moment of each change and handed to the repository, so going offline affects the
// next change and not one already under way.
bool DocumentsActions::syncNow() const {
    return !container_.read(isOfflineProvider);
}

// While the settings have not loaded, the input goes on without a prefix instead of holding the
// change up.
Json DocumentsActions::withLocalNumberPrefix(Json input, const std::string& documentType) const {
    const AsyncValue<DocTypeSettings> settings = container_.read(docTypeSettingsProvider);
    const DocTypeSettings* loaded = settings.valueOrNull();
    if (loaded == nullptr) {
        return input;
    }
    // An input that is no object is replaced by an empty one, since a key can only be set on an
    // object or null.
    if (!input.is_object()) {
        input = Json::object();
    }
    input["_local_number_prefix"] = loaded->prefixFor(documentType);
    return input;
}

// Pulls with the filters the list uses now, so what arrives matches what is shown. Without an
// active store there is nothing to pull, but the providers are still invalidated. A failed pull
// throws before the invalidations, which `refreshOrInvalidate` then makes up for.
QCoro::Task<void> DocumentsActions::refresh() {
    auto alive = alive_;
    const std::optional<std::string> storeId = container_.read(activeStoreIdProvider);
    if (storeId && !storeId->empty()) {
        DocumentListQuery query;
        query.storeId = *storeId;
        query.branchId = container_.read(activeBranchIdProvider);
        query.customerId = container_.read(documentCustomerFilterProvider);
        query.documentType = container_.read(documentTypeFilterProvider);
        query.search = container_.read(documentSearchProvider);
        query.status = container_.read(documentStatusFilterProvider);
        auto pulling = repository()->refreshDocuments(std::move(query));
        co_await std::move(pulling);
    }
    // The container may be out of reach once the flag is false, so it must not be touched after
    // this point.
    if (!*alive) {
        co_return;
    }
    container_.invalidate(documentSummaryProvider);
    container_.invalidate(documentsProvider);
}

// Each id is invalidated once: "a", "a", "b" leads to two invalidations. Callers can therefore
// pass the old and the new id without comparing them.
void DocumentsActions::invalidateDetails(const std::vector<std::string>& ids) {
    std::vector<std::string> seen;
    for (const std::string& id : ids) {
        if (std::find(seen.begin(), seen.end(), id) == seen.end()) {
            seen.push_back(id);
            container_.invalidate(documentDetailProvider(id));
        }
    }
}

// Ends in one of three ways: a document awaiting sync has its views invalidated without a pull, a
// synced one triggers a full refresh, and a failure in either step falls through to invalidating
// everything. The ids are taken by value because they are used after the awaits.
QCoro::Task<void> DocumentsActions::refreshOrInvalidate(std::string id, std::vector<std::string> furtherIds) {
    auto alive = alive_;
    // A local copy, so the repository stays alive through the await even if this object does not.
    auto repository = this->repository();
    std::vector<std::string> ids;
    ids.push_back(id);
    ids.insert(ids.end(), furtherIds.begin(), furtherIds.end());
    try {
        auto reading = repository->document(id);
        const CommercialDocumentRecord record = co_await std::move(reading);
        if (!*alive) {
            co_return;
        }
        // The document is so far only stored on the device, so the list and details are read again
        // without asking the service.
        if (isDocumentPendingSync(record)) {
            container_.invalidate(documentsProvider);
            invalidateDetails(ids);
            co_return;
        }
        auto refreshing = refresh();
        co_await std::move(refreshing);
        if (*alive) {
            invalidateDetails(idsOf(id));
        }
        co_return;
    } catch (const std::exception& error) {
        // The change itself is stored: only the reload after it failed.
        logger().warning("document_reload_failed", nullptr, nelvoSafeErrorSummary(error).toStdString());
    }
    // Reached only after a caught failure, as the other paths have returned. The views then reload
    // from what is stored.
    if (*alive) {
        container_.invalidate(documentSummaryProvider);
        container_.invalidate(documentsProvider);
        invalidateDetails(ids);
    }
}

QCoro::Task<CommercialDocumentRecord> DocumentsActions::createDocument(Json input) {
    auto alive = alive_;
    // Read before the input is moved into the next call, which leaves nothing to read from it.
    const std::string type = inputTextOr(input, "document_type", "invoice");
    Json prefixed = withLocalNumberPrefix(std::move(input), type);
    auto creating = repository()->createDocument(std::move(prefixed), syncNow());
    // Declared outside the try so that the record outlives it. The catch always rethrows, so past
    // this block it is certain to hold a value.
    std::optional<CommercialDocumentRecord> created;
    try {
        created = co_await std::move(creating);
    } catch (const DocumentRefusedError&) {
        // The refused document is kept here, marked failed: the list shows it.
        if (*alive) {
            container_.invalidate(documentSummaryProvider);
            container_.invalidate(documentsProvider);
        }
        // Rethrown so that the caller learns of the refusal even though the document was kept.
        throw;
    }
    CommercialDocumentRecord record = std::move(*created);
    // The change has been made whether or not anyone still watches, so the record is returned and
    // only the reload is skipped.
    if (!*alive) {
        co_return record;
    }
    auto reloading = refreshOrInvalidate(record.id, {});
    co_await std::move(reloading);
    co_return record;
}

QCoro::Task<CommercialDocumentRecord> DocumentsActions::updateDocument(std::string id, Json input) {
    auto alive = alive_;
    auto updating = repository()->updateDocument(id, std::move(input), syncNow());
    CommercialDocumentRecord record = co_await std::move(updating);
    if (!*alive) {
        co_return record;
    }
    // The returned record may carry another id than the one asked for, so both detail views are
    // passed on; when they are equal the duplicate is dropped.
    auto reloading = refreshOrInvalidate(id, idsOf(record.id));
    co_await std::move(reloading);
    co_return record;
}

QCoro::Task<CommercialDocumentRecord> DocumentsActions::transitionDocument(std::string id, Json input) {
    auto alive = alive_;
    // No number prefix is added, since the document already exists.
    auto transitioning = repository()->transitionDocument(id, std::move(input), syncNow());
    CommercialDocumentRecord record = co_await std::move(transitioning);
    if (!*alive) {
        co_return record;
    }
    auto reloading = refreshOrInvalidate(id, idsOf(record.id));
    co_await std::move(reloading);
    co_return record;
}

QCoro::Task<CommercialDocumentRecord> DocumentsActions::convertDocument(std::string id, Json input) {
    auto alive = alive_;
    // The number follows the type being converted to, not the source document's type, hence the
    // prefix for the target.
    const std::string target = inputTextOr(input, "target_type", "invoice");
    Json prefixed = withLocalNumberPrefix(std::move(input), target);
    auto converting = repository()->convertDocument(id, std::move(prefixed), syncNow());
    CommercialDocumentRecord record = co_await std::move(converting);
    if (!*alive) {
        co_return record;
    }
    // The new document is the one read back, with the source passed along. Converting "q1" into
    // "i9" collects "i9", "q1", "i9", of which each id is invalidated once if it comes to that.
    auto reloading = refreshOrInvalidate(record.id, idsOf(id, record.id));
    co_await std::move(reloading);
    co_return record;
}

QCoro::Task<CommercialDocumentRecord> DocumentsActions::createReceipt(std::string invoiceId, Json input) {
    auto alive = alive_;
    // The type is fixed here, so the receipt prefix applies whatever the input says.
    Json prefixed = withLocalNumberPrefix(std::move(input), "receipt");
    auto creating = repository()->createReceipt(invoiceId, std::move(prefixed), syncNow());
    CommercialDocumentRecord record = co_await std::move(creating);
    if (!*alive) {
        co_return record;
    }
    auto reloading = refreshOrInvalidate(record.id, idsOf(invoiceId, record.id));
    co_await std::move(reloading);
    co_return record;
}

QCoro::Task<CommercialDocumentRecord> DocumentsActions::logPrint(std::string id, Json input) {
    auto alive = alive_;
    auto logging = repository()->logPrint(id, std::move(input), syncNow());
    CommercialDocumentRecord record = co_await std::move(logging);
    if (!*alive) {
        co_return record;
    }
    // Recording a print returns an updated record, so it is reloaded like any other change.
    auto reloading = refreshOrInvalidate(id, idsOf(record.id));
    co_await std::move(reloading);
    co_return record;
}

// Makes no pull from here: the views are invalidated and read again. The repository's answer is
// passed through unchanged, and an exception from it leaves the views as they were.
QCoro::Task<bool> DocumentsActions::discardRefusedChange(std::string id) {
    auto alive = alive_;
    auto discarding = repository()->discardRefusedChange(id);
    const bool kept = co_await std::move(discarding);
    if (*alive) {
        container_.invalidate(documentSummaryProvider);
        container_.invalidate(documentsProvider);
        invalidateDetails(idsOf(id));
    }
    co_return kept;
}

}  // namespace nelvo
