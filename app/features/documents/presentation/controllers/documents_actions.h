#pragma once

#include "core/json/json.h"
#include "features/documents/domain/models/commercial_document_record.h"

#include <QCoroTask>

#include <memory>
#include <string>
#include <vector>

namespace nelvo {

class DocumentsRepository;
class ProviderContainer;

// Whether a document still waits for the service: its metadata says "pending_sync", or the
// service never numbered it ("LOCAL-...") and did not refuse it either.
bool isDocumentPendingSync(const CommercialDocumentRecord& record);

// What the documents screens run to refresh and to change documents. Each change goes to the
// repository with "sync now" unless the device is offline, then reloads what changed: a document
// still pending sync only invalidates the local lists and details; otherwise the first page is
// pulled from the service again. Errors of the change itself reach the caller with nothing
// invalidated; once the change is stored, a failed reload is logged and the lists invalidated, so
// the caller never takes a saved change for a failed one.
class DocumentsActions {
public:
    // `alive` turns false when the container goes; nothing is read or invalidated after that.
    DocumentsActions(ProviderContainer& container, std::shared_ptr<const bool> alive);

    // The active store's first page pulled with the page's filters, then the summary and list
    // invalidated; a failed pull reaches the caller and leaves the providers as they were.
    QCoro::Task<void> refresh();
    QCoro::Task<CommercialDocumentRecord> createDocument(Json input);
    QCoro::Task<CommercialDocumentRecord> updateDocument(std::string id, Json input);
    QCoro::Task<CommercialDocumentRecord> transitionDocument(std::string id, Json input);
    QCoro::Task<CommercialDocumentRecord> convertDocument(std::string id, Json input);
    QCoro::Task<CommercialDocumentRecord> createReceipt(std::string invoiceId, Json input);
    QCoro::Task<CommercialDocumentRecord> logPrint(std::string id, Json input);
    // Gives up a change the service refused (see DocumentsRepository::discardRefusedChange); gives
    // whether the document is still there.
    QCoro::Task<bool> discardRefusedChange(std::string id);

private:
    std::shared_ptr<DocumentsRepository> repository() const;
    bool syncNow() const;
    // The input with "_local_number_prefix" of the document type, once the settings are loaded.
    Json withLocalNumberPrefix(Json input, const std::string& documentType) const;
    QCoro::Task<void> refreshOrInvalidate(std::string id, std::vector<std::string> furtherIds);
    void invalidateDetails(const std::vector<std::string>& ids);

    ProviderContainer& container_;
    std::shared_ptr<const bool> alive_;
};

}  // namespace nelvo
