#include "features/documents/domain/models/document_summary_snapshot.h"

#include "features/documents/domain/models/document_json_rules.h"

namespace nelvo {

DocumentSummarySnapshot DocumentSummarySnapshot::fromApi(const Json& json) {
    const Json& documents = documentMapRef(json, "documents");
    const Json& invoices = documentMapRef(documents, "invoices");
    const Json& quotations = documentMapRef(documents, "quotations");
    const Json& proformas = documentMapRef(documents, "proformas");
    const Json& deliveryNotes = documentMapRef(documents, "delivery_notes");
    const Json& receipts = documentMapRef(documents, "receipts");
    const Json& stockTransfers = documentMapRef(json, "stock_transfers");
    DocumentSummarySnapshot summary;
    summary.documentsTotal = documentInteger(documents, "total");
    summary.invoicesTotal = documentInteger(invoices, "total");
    summary.invoicesPaid = documentInteger(invoices, "paid");
    summary.invoicesOpen = documentInteger(invoices, "open");
    summary.quotationsTotal = documentInteger(quotations, "total");
    summary.quotationsAccepted = documentInteger(quotations, "accepted");
    summary.proformasTotal = documentInteger(proformas, "total");
    summary.proformasConverted = documentInteger(proformas, "converted");
    summary.deliveryNotesTotal = documentInteger(deliveryNotes, "total");
    summary.deliveryNotesCompleted = documentInteger(deliveryNotes, "completed");
    summary.receiptsIssued = documentInteger(receipts, "issued");
    summary.stockTransfersTotal = documentInteger(stockTransfers, "total");
    summary.stockTransfersPending = documentInteger(stockTransfers, "pending");
    summary.stockTransfersReceived = documentInteger(stockTransfers, "received");
    summary.recentDocuments = documentList<CommercialDocumentRecord>(json, "recent_documents");
    return summary;
}

}  // namespace nelvo
