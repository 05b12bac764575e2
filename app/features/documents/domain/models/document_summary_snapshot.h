#pragma once

#include "core/json/json.h"
#include "features/documents/domain/models/commercial_document_record.h"

#include <cstdint>
#include <vector>

namespace nelvo {

// The counters above the documents list, from the service's summary or counted from local lists.
struct DocumentSummarySnapshot {
    std::int64_t documentsTotal = 0;
    std::int64_t invoicesTotal = 0;
    std::int64_t invoicesPaid = 0;
    std::int64_t invoicesOpen = 0;
    std::int64_t quotationsTotal = 0;
    std::int64_t quotationsAccepted = 0;
    std::int64_t proformasTotal = 0;
    std::int64_t proformasConverted = 0;
    std::int64_t deliveryNotesTotal = 0;
    std::int64_t deliveryNotesCompleted = 0;
    std::int64_t receiptsIssued = 0;
    std::int64_t stockTransfersTotal = 0;
    std::int64_t stockTransfersPending = 0;
    std::int64_t stockTransfersReceived = 0;
    std::vector<CommercialDocumentRecord> recentDocuments{};

    // "stock_transfers" sits beside "documents" in the answer, not inside it.
    static DocumentSummarySnapshot fromApi(const Json& json);
    bool operator==(const DocumentSummarySnapshot&) const = default;
};

}  // namespace nelvo
