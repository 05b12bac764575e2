#pragma once

#include "core/json/json.h"
#include "features/documents/data/datasources/documents_local_data_source.h"
#include "features/documents/data/datasources/documents_remote_data_source.h"
#include "features/documents/data/repositories/document_push_gate.h"
#include "features/documents/domain/services/document_local_projection_service.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AuthLocalDataSource;
class TenantSettingsSnapshotReader;

// The documents feature's data: lists and documents local first, and every change offline first.
// A change is staged on the local record, written "queued" together with its one command, and,
// when the caller says the device is online, pushed at once. Pushes run one at a time, the sync
// pass's and the immediate ones alike.
class DocumentsRepository {
public:
    using IdGenerator = std::function<std::string()>;

    DocumentsRepository(std::shared_ptr<AuthLocalDataSource> auth,
                        std::shared_ptr<TenantSettingsSnapshotReader> tenantSettings,
                        std::shared_ptr<DocumentsLocalDataSource> local,
                        std::shared_ptr<DocumentsRemoteDataSource> remote,
                        DocumentLocalProjectionService projection = DocumentLocalProjectionService(),
                        IdGenerator newId = {});

    // The local list; only when it is empty, the service's first page, stored and returned.
    QCoro::Task<std::vector<CommercialDocumentRecord>> documents(DocumentListQuery query);
    // Only when the device holds no document of the query, the service's first page is fetched
    // and stored (a new device, a fresh sign-in, a store never opened here); gives whether it was.
    // A list that pages reads its rows locally afterwards, without decoding the whole list.
    QCoro::Task<bool> fillFromServiceWhenEmpty(DocumentListQuery query);
    // The service's first page stored over the local rows; nothing is removed.
    QCoro::Task<void> refreshDocuments(DocumentListQuery query);
    // The service's summary; there is no local copy.
    QCoro::Task<DocumentSummarySnapshot> summary(std::string storeId, std::optional<std::string> branchId,
                                                 std::optional<std::string> customerId);
    // By local or server id; a document known only to the service is fetched and stored.
    QCoro::Task<CommercialDocumentRecord> document(std::string id);

    QCoro::Task<CommercialDocumentRecord> createDocument(Json input, bool syncNow);
    QCoro::Task<CommercialDocumentRecord> updateDocument(std::string id, Json input, bool syncNow);
    QCoro::Task<CommercialDocumentRecord> transitionDocument(std::string id, Json input, bool syncNow);
    // Gives the new document.
    QCoro::Task<CommercialDocumentRecord> convertDocument(std::string id, Json input, bool syncNow);
    // Gives the new receipt; the invoice's payment is staged with it.
    QCoro::Task<CommercialDocumentRecord> createReceipt(std::string invoiceId, Json input, bool syncNow);
    QCoro::Task<CommercialDocumentRecord> logPrint(std::string id, Json input, bool syncNow);
    // Drops a change the service refused: the document goes back to the service's copy, or, when
    // the service never took it, leaves the device. Gives whether the document is still there.
    QCoro::Task<bool> discardRefusedChange(std::string id);

    // Pushes the oldest pending commands (of the store, when one is given) one per request and
    // applies each acknowledgement; gives the acknowledgements received. A command waits for the
    // next run while an earlier command of its document, or of the document it pays or converts,
    // is still pending.
    QCoro::Task<std::vector<DocumentCommandAckRecord>> syncPendingCommands(
        std::optional<std::string> storeId);

private:
    struct Address {
        CommercialDocumentRecord current;
        std::string localId;
        std::optional<std::string> serverId;
    };

    QCoro::Task<Address> address(std::string id);
    DocumentCommandEnvelope buildCommand(std::string localId, std::string commandType, Json payload,
                                         std::optional<std::string> serverId) const;
    // Writes the change and its command, then pushes when asked to.
    QCoro::Task<CommercialDocumentRecord> stage(std::vector<StagedProjection> projections,
                                                DocumentCommandEnvelope command,
                                                CommercialDocumentRecord staged, bool syncNow);
    QCoro::Task<CommercialDocumentRecord> syncQueuedCommand(std::string commandId,
                                                            CommercialDocumentRecord staged);
    QCoro::Task<std::string> defaultCurrencyCode();
    QCoro::Task<std::vector<DocumentCommandAckRecord>> pushPending(std::optional<std::string> storeId);

    std::shared_ptr<AuthLocalDataSource> auth_;
    std::shared_ptr<TenantSettingsSnapshotReader> tenantSettings_;
    std::shared_ptr<DocumentsLocalDataSource> local_;
    std::shared_ptr<DocumentsRemoteDataSource> remote_;
    DocumentLocalProjectionService projection_;
    IdGenerator newId_;
    std::shared_ptr<DocumentPushGate> gate_ = std::make_shared<DocumentPushGate>();
};

}  // namespace nelvo
