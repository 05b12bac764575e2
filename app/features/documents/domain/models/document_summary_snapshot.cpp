/*
 * Fills the counters and the recent documents of a summary from one JSON answer. The nested
 * objects are looked up first, then each counter is read from its group, and the records come last
 * from a list at the top level. No counter is derived from another, so a total need not equal the
 * sum of its parts.
 */
#include "features/documents/domain/models/document_summary_snapshot.h"

#include "core/json/json_api_read.h"

namespace nelvo {

DocumentSummarySnapshot DocumentSummarySnapshot::fromApi(const Json& json) {
    // These are references, not copies; the document groups below are looked up inside this
    // object, so it has to be found before them.
    const Json& documents = json_api::objectMember(json, "documents");
    const Json& invoices = json_api::objectMember(documents, "invoices");
    const Json& quotations = json_api::objectMember(documents, "quotations");
    const Json& proformas = json_api::objectMember(documents, "proformas");
    const Json& deliveryNotes = json_api::objectMember(documents, "delivery_notes");
    const Json& receipts = json_api::objectMember(documents, "receipts");
    const Json& stockTransfers = json_api::objectMember(json, "stock_transfers");
    DocumentSummarySnapshot summary;
    summary.documentsTotal = json_api::integerOrZero(documents, "total");
    summary.invoicesTotal = json_api::integerOrZero(invoices, "total");
    summary.invoicesPaid = json_api::integerOrZero(invoices, "paid");
    summary.invoicesOpen = json_api::integerOrZero(invoices, "open");
    summary.quotationsTotal = json_api::integerOrZero(quotations, "total");
    summary.quotationsAccepted = json_api::integerOrZero(quotations, "accepted");
    summary.proformasTotal = json_api::integerOrZero(proformas, "total");
    summary.proformasConverted = json_api::integerOrZero(proformas, "converted");
    summary.deliveryNotesTotal = json_api::integerOrZero(deliveryNotes, "total");
    summary.deliveryNotesCompleted = json_api::integerOrZero(deliveryNotes, "completed");
    summary.receiptsIssued = json_api::integerOrZero(receipts, "issued");
    summary.stockTransfersTotal = json_api::integerOrZero(stockTransfers, "total");
    summary.stockTransfersPending = json_api::integerOrZero(stockTransfers, "pending");
    summary.stockTransfersReceived = json_api::integerOrZero(stockTransfers, "received");
    // The list sits in json itself, not under "documents", so it is looked up from the root.
    summary.recentDocuments =
        json_api::recordOfEveryElement<CommercialDocumentRecord>(json, "recent_documents");
    return summary;
}

}  // namespace nelvo
