/*
 * Builds a document record from the service's JSON and derives changed copies of it. fromApi()
 * reads each field on its own, with absent values turned into empty, zero or default ones, and
 * does not check fields against each other. copyWith() starts from a full copy and replaces just
 * the fields that the change set carries. Neither method recalculates anything, so keeping totals,
 * balances and their minor-unit twins in step is up to whoever supplies the values.
 */
#include "features/documents/domain/models/commercial_document_record.h"

#include "core/json/json_api_read.h"

namespace nelvo {

namespace {

// A minor amount of a document: the flat key when present and not null (even when unusable), else
// the same key inside the metadata's "totals_minor", else 0.
std::int64_t documentMinorAmount(const Json& document, const Json& totalsMinor, std::string_view key) {
    // With 1250 in the metadata, a flat key that is missing or null gives 1250. A flat key holding
    // an unusable value gives 0, and the metadata is not consulted.
    if (const Json* flat = presentJsonMember(document, key)) {
        return json_api::integerOrZero(*flat);
    }
    return json_api::integerOrZero(totalsMinor, key);
}

}  // namespace

// Reads a whole document, nested records and lists included. The flat ids and the nested records
// come from separate keys, so one can be present without the other.
CommercialDocumentRecord CommercialDocumentRecord::fromApi(const Json& json) {
    // The minor amounts fall back to the metadata's totals when the flat key is missing.
    const Json& totalsMinor =
        json_api::objectMember(json_api::objectMember(json, "metadata"), "totals_minor");
    CommercialDocumentRecord record;
    // The id, type, number and status are read as plain text and have no absent state, unlike the
    // fields read with optionalText. DocumentsRepository relies on the number being there when it
    // tests for the "LOCAL-" prefix.
    record.id = json_api::text(json, "id");
    record.storeId = json_api::optionalText(json, "store_id");
    record.branchId = json_api::optionalText(json, "branch_id");
    record.customerId = json_api::optionalText(json, "customer_id");
    record.saleId = json_api::optionalText(json, "sale_id");
    record.invoiceId = json_api::optionalText(json, "invoice_id");
    record.stockTransferId = json_api::optionalText(json, "stock_transfer_id");
    record.sourceDocumentId = json_api::optionalText(json, "source_document_id");
    record.documentType = json_api::text(json, "document_type");
    record.documentNumber = json_api::text(json, "document_number");
    record.title = json_api::optionalText(json, "title");
    record.status = json_api::text(json, "status");
    record.paymentStatus = json_api::optionalText(json, "payment_status");
    // USD applies just to a payload without a currency code. It is separate from the currency
    // DocumentsRepository picks for new documents, so changing one does not change the other.
    record.currencyCode = json_api::text(json, "currency_code", "USD");
    record.externalReference = json_api::optionalText(json, "external_reference");
    record.referenceNumber = json_api::optionalText(json, "reference_number");
    record.paymentMethod = json_api::optionalText(json, "payment_method");
    // The dates are taken as they come and do not influence the status: a payload with an approval
    // date and the status "draft" keeps both.
    record.documentDate = json_api::date(json, "document_date");
    record.dueDate = json_api::date(json, "due_date");
    record.validityDate = json_api::date(json, "validity_date");
    record.deliveryDate = json_api::date(json, "delivery_date");
    record.paymentDate = json_api::date(json, "payment_date");
    record.sentAt = json_api::date(json, "sent_at");
    record.approvedAt = json_api::date(json, "approved_at");
    record.cancelledAt = json_api::date(json, "cancelled_at");
    record.voidedAt = json_api::date(json, "voided_at");
    record.firstPrintedAt = json_api::date(json, "first_printed_at");
    record.lastPrintedAt = json_api::date(json, "last_printed_at");
    record.printCount = json_api::integerOrZero(json, "print_count");
    record.lastPrintTemplateKey = json_api::optionalText(json, "last_print_template_key");
    record.lastPrintTemplateVersion = json_api::optionalText(json, "last_print_template_version");
    record.createdAt = json_api::date(json, "created_at");
    record.updatedAt = json_api::date(json, "updated_at");
    record.deliveryAddress = json_api::optionalText(json, "delivery_address");
    record.driverName = json_api::optionalText(json, "driver_name");
    record.receivedByName = json_api::optionalText(json, "received_by_name");
    // These amounts are not derived from the minor ones, nor the other way round. A payload with
    // total 12.5 and no minor total in either place gives total 12.5 and totalMinor 0.
    record.subtotal = json_api::realOrZero(json, "subtotal");
    record.discountTotal = json_api::realOrZero(json, "discount_total");
    record.taxTotal = json_api::realOrZero(json, "tax_total");
    record.total = json_api::realOrZero(json, "total");
    record.amountPaid = json_api::realOrZero(json, "amount_paid");
    record.remainingBalance = json_api::realOrZero(json, "remaining_balance");
    // The exponent follows the same fallback as the amounts. When it is found nowhere it becomes
    // 0, which looks the same as a currency without decimals.
    record.currencyExponent = documentMinorAmount(json, totalsMinor, "currency_exponent");
    record.subtotalMinor = documentMinorAmount(json, totalsMinor, "subtotal_minor");
    record.discountTotalMinor = documentMinorAmount(json, totalsMinor, "discount_total_minor");
    record.taxTotalMinor = documentMinorAmount(json, totalsMinor, "tax_total_minor");
    record.totalMinor = documentMinorAmount(json, totalsMinor, "total_minor");
    record.amountPaidMinor = documentMinorAmount(json, totalsMinor, "amount_paid_minor");
    record.remainingBalanceMinor = documentMinorAmount(json, totalsMinor, "remaining_balance_minor");
    record.notes = json_api::optionalText(json, "notes");
    record.terms = json_api::optionalText(json, "terms");
    // The metadata is kept whole, so minor totals found there exist twice in the record: in their
    // own fields and inside "totals_minor".
    record.metadata = json_api::objectMember(json, "metadata");
    record.printPayload = json_api::objectMember(json, "print_payload");
    // A customer id without a "customer" object leaves this reference empty; it is not built from
    // the id.
    record.store = json_api::recordOrNone<DocumentPartyRef>(json, "store");
    record.branch = json_api::recordOrNone<DocumentPartyRef>(json, "branch");
    record.customer = json_api::recordOrNone<DocumentPartyRef>(json, "customer");
    record.sale = json_api::recordOrNone<DocumentPartyRef>(json, "sale");
    record.invoice = json_api::recordOrNone<DocumentPartyRef>(json, "invoice");
    record.sourceDocument = json_api::recordOrNone<DocumentLinkedRef>(json, "source_document");
    record.createdBy = json_api::recordOrNone<DocumentPartyRef>(json, "created_by");
    record.updatedBy = json_api::recordOrNone<DocumentPartyRef>(json, "updated_by");
    record.approvedBy = json_api::recordOrNone<DocumentPartyRef>(json, "approved_by");
    record.cancelledBy = json_api::recordOrNone<DocumentPartyRef>(json, "cancelled_by");
    record.receivedBy = json_api::recordOrNone<DocumentPartyRef>(json, "received_by");
    record.lastPrintedBy = json_api::recordOrNone<DocumentPartyRef>(json, "last_printed_by");
    record.lines = json_api::recordOfEveryElement<DocumentLineRecord>(json, "lines");
    // Both directions use the same element type. Only the list a relation sits in tells which way
    // it points, so the two must not be merged without recording that.
    record.outgoingRelations =
        json_api::recordOfEveryElement<DocumentRelationRecord>(json, "outgoing_relations");
    record.incomingRelations =
        json_api::recordOfEveryElement<DocumentRelationRecord>(json, "incoming_relations");
    record.activities = json_api::recordOfEveryElement<DocumentActivityRecord>(json, "activities");
    record.events = json_api::recordOfEveryElement<DocumentEventRecord>(json, "events");
    record.statusLogs = json_api::recordOfEveryElement<DocumentStatusLogRecord>(json, "status_logs");
    record.printLogs = json_api::recordOfEveryElement<DocumentPrintLogRecord>(json, "print_logs");
    return record;
}

// A change counts when it is present, whatever its value: a print count of 0 or an empty text
// replaces the old value, while an unset one leaves it. Fields with no branch below, among them
// the ids of the document, its store and its source, the type, number, currency code, relations,
// events and status logs, always come from the original.
CommercialDocumentRecord CommercialDocumentRecord::copyWith(const CommercialDocumentChanges& changes) const {
    // A full copy, lists and metadata included, so the original record is never altered.
    CommercialDocumentRecord copy = *this;
    if (changes.branchId) {
        copy.branchId = *changes.branchId;
    }
    // Replaces the id alone. The nested customer reference is not part of the change set and stays
    // as it was in the original; the same goes for the branch.
    if (changes.customerId) {
        copy.customerId = *changes.customerId;
    }
    if (changes.title) {
        copy.title = *changes.title;
    }
    // Setting the status does not set a matching date. A caller that marks a document sent or
    // approved passes sentAt or approvedAt as well.
    if (changes.status) {
        copy.status = *changes.status;
    }
    if (changes.paymentStatus) {
        copy.paymentStatus = *changes.paymentStatus;
    }
    if (changes.externalReference) {
        copy.externalReference = *changes.externalReference;
    }
    if (changes.referenceNumber) {
        copy.referenceNumber = *changes.referenceNumber;
    }
    if (changes.paymentMethod) {
        copy.paymentMethod = *changes.paymentMethod;
    }
    if (changes.documentDate) {
        copy.documentDate = *changes.documentDate;
    }
    if (changes.dueDate) {
        copy.dueDate = *changes.dueDate;
    }
    if (changes.validityDate) {
        copy.validityDate = *changes.validityDate;
    }
    if (changes.deliveryDate) {
        copy.deliveryDate = *changes.deliveryDate;
    }
    if (changes.paymentDate) {
        copy.paymentDate = *changes.paymentDate;
    }
    if (changes.sentAt) {
        copy.sentAt = *changes.sentAt;
    }
    if (changes.approvedAt) {
        copy.approvedAt = *changes.approvedAt;
    }
    if (changes.cancelledAt) {
        copy.cancelledAt = *changes.cancelledAt;
    }
    if (changes.firstPrintedAt) {
        copy.firstPrintedAt = *changes.firstPrintedAt;
    }
    if (changes.lastPrintedAt) {
        copy.lastPrintedAt = *changes.lastPrintedAt;
    }
    // This is the new count, not an increment: to go from 2 to 3 the caller passes 3.
    if (changes.printCount) {
        copy.printCount = *changes.printCount;
    }
    if (changes.lastPrintTemplateKey) {
        copy.lastPrintTemplateKey = *changes.lastPrintTemplateKey;
    }
    if (changes.lastPrintTemplateVersion) {
        copy.lastPrintTemplateVersion = *changes.lastPrintTemplateVersion;
    }
    // Not touched automatically: without this change the copy keeps the old update time, even if
    // other fields differ.
    if (changes.updatedAt) {
        copy.updatedAt = *changes.updatedAt;
    }
    if (changes.deliveryAddress) {
        copy.deliveryAddress = *changes.deliveryAddress;
    }
    if (changes.driverName) {
        copy.driverName = *changes.driverName;
    }
    if (changes.receivedByName) {
        copy.receivedByName = *changes.receivedByName;
    }
    // Each amount is replaced by itself. With total 100, paid 30 and remaining 70, changing only
    // the total to 80 leaves the remaining balance at 70, so the caller has to pass 50 too.
    if (changes.subtotal) {
        copy.subtotal = *changes.subtotal;
    }
    if (changes.discountTotal) {
        copy.discountTotal = *changes.discountTotal;
    }
    if (changes.taxTotal) {
        copy.taxTotal = *changes.taxTotal;
    }
    if (changes.total) {
        copy.total = *changes.total;
    }
    if (changes.amountPaid) {
        copy.amountPaid = *changes.amountPaid;
    }
    if (changes.remainingBalance) {
        copy.remainingBalance = *changes.remainingBalance;
    }
    // A new exponent does not rescale the stored minor amounts: 1250 means 12.50 with exponent 2
    // but 1.250 with exponent 3.
    if (changes.currencyExponent) {
        copy.currencyExponent = *changes.currencyExponent;
    }
    // The minor amounts do not follow the ones above. A caller that changes the total from 100 to
    // 80 with exponent 2 must also pass 8000, or totalMinor stays at 10000.
    if (changes.subtotalMinor) {
        copy.subtotalMinor = *changes.subtotalMinor;
    }
    if (changes.discountTotalMinor) {
        copy.discountTotalMinor = *changes.discountTotalMinor;
    }
    if (changes.taxTotalMinor) {
        copy.taxTotalMinor = *changes.taxTotalMinor;
    }
    if (changes.totalMinor) {
        copy.totalMinor = *changes.totalMinor;
    }
    if (changes.amountPaidMinor) {
        copy.amountPaidMinor = *changes.amountPaidMinor;
    }
    if (changes.remainingBalanceMinor) {
        copy.remainingBalanceMinor = *changes.remainingBalanceMinor;
    }
    if (changes.notes) {
        copy.notes = *changes.notes;
    }
    if (changes.terms) {
        copy.terms = *changes.terms;
    }
    // Replaced as a whole, not merged: {"a":1,"b":2} changed with {"b":3} becomes {"b":3}. To keep
    // the other keys, the caller starts from the current metadata.
    if (changes.metadata) {
        copy.metadata = *changes.metadata;
    }
    // The list given here becomes the complete list of lines. An empty one removes them all, and
    // the totals are not recalculated from it.
    if (changes.lines) {
        copy.lines = *changes.lines;
    }
    if (changes.activities) {
        copy.activities = *changes.activities;
    }
    // As with the activities, adding one entry means passing the old entries along with the new
    // one. The print count is a separate field and does not follow the length of this list.
    if (changes.printLogs) {
        copy.printLogs = *changes.printLogs;
    }
    return copy;
}

}  // namespace nelvo
