#pragma once

#include "core/json/json.h"
#include "core/time/date_time.h"
#include "features/documents/domain/models/document_history_records.h"
#include "features/documents/domain/models/document_line_record.h"
#include "features/documents/domain/models/document_refs.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nelvo {

// What copyWith may replace; a field left empty keeps the record's value, so a copy never clears
// one.
struct CommercialDocumentChanges {
    std::optional<std::string> branchId{};
    std::optional<std::string> customerId{};
    std::optional<std::string> title{};
    std::optional<std::string> status{};
    std::optional<std::string> paymentStatus{};
    std::optional<std::string> externalReference{};
    std::optional<std::string> referenceNumber{};
    std::optional<std::string> paymentMethod{};
    std::optional<DateTime> documentDate{};
    std::optional<DateTime> dueDate{};
    std::optional<DateTime> validityDate{};
    std::optional<DateTime> deliveryDate{};
    std::optional<DateTime> paymentDate{};
    std::optional<DateTime> sentAt{};
    std::optional<DateTime> approvedAt{};
    std::optional<DateTime> cancelledAt{};
    std::optional<DateTime> firstPrintedAt{};
    std::optional<DateTime> lastPrintedAt{};
    std::optional<std::int64_t> printCount{};
    std::optional<std::string> lastPrintTemplateKey{};
    std::optional<std::string> lastPrintTemplateVersion{};
    std::optional<DateTime> updatedAt{};
    std::optional<std::string> deliveryAddress{};
    std::optional<std::string> driverName{};
    std::optional<std::string> receivedByName{};
    std::optional<double> subtotal{};
    std::optional<double> discountTotal{};
    std::optional<double> taxTotal{};
    std::optional<double> total{};
    std::optional<double> amountPaid{};
    std::optional<double> remainingBalance{};
    std::optional<std::int64_t> currencyExponent{};
    std::optional<std::int64_t> subtotalMinor{};
    std::optional<std::int64_t> discountTotalMinor{};
    std::optional<std::int64_t> taxTotalMinor{};
    std::optional<std::int64_t> totalMinor{};
    std::optional<std::int64_t> amountPaidMinor{};
    std::optional<std::int64_t> remainingBalanceMinor{};
    std::optional<std::string> notes{};
    std::optional<std::string> terms{};
    std::optional<Json> metadata{};
    std::optional<std::vector<DocumentLineRecord>> lines{};
    std::optional<std::vector<DocumentActivityRecord>> activities{};
    std::optional<std::vector<DocumentPrintLogRecord>> printLogs{};
};

// An invoice, quotation, proforma invoice, delivery note, receipt or stock transfer note, as the
// service sends it and as the local projection stores it. Money is carried twice: major-unit
// numbers and integer minor units with their exponent, each read from its own keys and never
// derived from the other.
struct CommercialDocumentRecord {
    std::string id{};
    std::optional<std::string> storeId{};
    std::optional<std::string> branchId{};
    std::optional<std::string> customerId{};
    std::optional<std::string> saleId{};
    std::optional<std::string> invoiceId{};
    std::optional<std::string> stockTransferId{};
    std::optional<std::string> sourceDocumentId{};
    std::string documentType{};
    std::string documentNumber{};
    std::optional<std::string> title{};
    std::string status{};
    std::optional<std::string> paymentStatus{};
    std::string currencyCode{"USD"};
    std::optional<std::string> externalReference{};
    std::optional<std::string> referenceNumber{};
    std::optional<std::string> paymentMethod{};
    std::optional<DateTime> documentDate{};
    std::optional<DateTime> dueDate{};
    std::optional<DateTime> validityDate{};
    std::optional<DateTime> deliveryDate{};
    std::optional<DateTime> paymentDate{};
    std::optional<DateTime> sentAt{};
    std::optional<DateTime> approvedAt{};
    std::optional<DateTime> cancelledAt{};
    std::optional<DateTime> voidedAt{};
    std::optional<DateTime> firstPrintedAt{};
    std::optional<DateTime> lastPrintedAt{};
    std::int64_t printCount = 0;
    std::optional<std::string> lastPrintTemplateKey{};
    std::optional<std::string> lastPrintTemplateVersion{};
    std::optional<DateTime> createdAt{};
    std::optional<DateTime> updatedAt{};
    std::optional<std::string> deliveryAddress{};
    std::optional<std::string> driverName{};
    std::optional<std::string> receivedByName{};
    double subtotal = 0.0;
    double discountTotal = 0.0;
    double taxTotal = 0.0;
    double total = 0.0;
    double amountPaid = 0.0;
    double remainingBalance = 0.0;
    std::int64_t currencyExponent = 0;
    std::int64_t subtotalMinor = 0;
    std::int64_t discountTotalMinor = 0;
    std::int64_t taxTotalMinor = 0;
    std::int64_t totalMinor = 0;
    std::int64_t amountPaidMinor = 0;
    std::int64_t remainingBalanceMinor = 0;
    std::optional<std::string> notes{};
    std::optional<std::string> terms{};
    Json metadata = Json::object();
    Json printPayload = Json::object();
    std::optional<DocumentPartyRef> store{};
    std::optional<DocumentPartyRef> branch{};
    std::optional<DocumentPartyRef> customer{};
    std::optional<DocumentPartyRef> sale{};
    std::optional<DocumentPartyRef> invoice{};
    std::optional<DocumentLinkedRef> sourceDocument{};
    std::optional<DocumentPartyRef> createdBy{};
    std::optional<DocumentPartyRef> updatedBy{};
    std::optional<DocumentPartyRef> approvedBy{};
    std::optional<DocumentPartyRef> cancelledBy{};
    std::optional<DocumentPartyRef> receivedBy{};
    std::optional<DocumentPartyRef> lastPrintedBy{};
    std::vector<DocumentLineRecord> lines{};
    std::vector<DocumentRelationRecord> outgoingRelations{};
    std::vector<DocumentRelationRecord> incomingRelations{};
    std::vector<DocumentActivityRecord> activities{};
    std::vector<DocumentEventRecord> events{};
    std::vector<DocumentStatusLogRecord> statusLogs{};
    std::vector<DocumentPrintLogRecord> printLogs{};

    // Never fails: a missing key or a value of an unexpected kind gives the field's default.
    static CommercialDocumentRecord fromApi(const Json& json);
    CommercialDocumentRecord copyWith(const CommercialDocumentChanges& changes) const;

    bool isInvoice() const { return documentType == "invoice"; }
    bool isQuotation() const { return documentType == "quotation"; }
    bool isProforma() const { return documentType == "proforma_invoice"; }
    bool isDeliveryNote() const { return documentType == "delivery_note"; }
    bool isReceipt() const { return documentType == "receipt"; }

    bool operator==(const CommercialDocumentRecord&) const = default;
};

}  // namespace nelvo
