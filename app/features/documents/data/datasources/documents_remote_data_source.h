#pragma once

#include "core/time/clock.h"
#include "features/documents/domain/models/commercial_document_record.h"
#include "features/documents/domain/models/document_command.h"
#include "features/documents/domain/models/document_summary_snapshot.h"

#include <QCoroTask>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

class AuthLocalDataSource;
class NelvoApiClient;

// The filters of a document list or summary request; an absent or empty filter is not sent.
struct DocumentRemoteQuery {
    std::string storeId{};
    std::optional<std::string> branchId{};
    std::optional<std::string> customerId{};
    std::optional<std::string> documentType{};
    std::optional<std::string> status{};
    std::string search{};
};

// The documents feature's link to the service. Every call but a push of no commands is made for
// the stored session and fails before any request with "No authenticated session is available."
// without one. Failed requests reach the caller as the client's NelvoApiException; answers of
// another shape read as empty.
class DocumentsRemoteDataSource {
public:
    // The list is one page of at most this many documents; no further pages are asked for.
    static constexpr int kPageSize = 100;

    DocumentsRemoteDataSource(std::shared_ptr<NelvoApiClient> client,
                              std::shared_ptr<AuthLocalDataSource> auth,
                              const Clock& clock = SystemClock::shared());

    QCoro::Task<std::vector<CommercialDocumentRecord>> fetchDocuments(DocumentRemoteQuery query);
    // Reads only the store, branch and customer of the query.
    QCoro::Task<DocumentSummarySnapshot> fetchSummary(DocumentRemoteQuery query);
    QCoro::Task<CommercialDocumentRecord> fetchDocument(std::string documentId);
    // The acknowledgements in the answer's order. The push is sent once: the client never repeats a
    // POST, and neither does this.
    QCoro::Task<std::vector<DocumentCommandAckRecord>> pushCommands(
        std::vector<DocumentCommandEnvelope> commands);

private:
    std::shared_ptr<NelvoApiClient> client_;
    std::shared_ptr<AuthLocalDataSource> auth_;
    const Clock& clock_;
};

}  // namespace nelvo
