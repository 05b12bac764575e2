/*
 * Turns a screen payload into a complete new document record, either from nothing (stageCreate) or
 * on top of an existing one (stageUpdate). Both follow the same path: the payload's "lines" become
 * line records, the lines are summed, and the payment status, minor amounts and metadata are
 * derived from those sums. The editor's own totals are not read. The service keeps just a clock
 * reference and an id generator, so calls leave nothing behind in it. In both, the sums are taken
 * before the lines are moved into the result.
 */
#include "features/documents/domain/services/document_local_projection_service.h"

#include "core/text/unicode_trim.h"
#include "features/documents/domain/services/document_staging_math.h"

#include <QUuid>

#include <algorithm>

namespace nelvo {

namespace {

std::string newUuid() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

// Gives a reference into the payload, or to one shared JSON null when the payload is no object or
// lacks the key. The result must not outlive the payload. stagedLines turns that null into an
// empty list, so callers need no check of their own.
const Json& payloadMember(const Json& payload, const char* key) {
    static const Json none;
    const auto it = payload.is_object() ? payload.find(key) : payload.end();
    return payload.is_object() && it != payload.end() ? *it : none;
}

}  // namespace

// An empty generator is replaced here because calling an empty std::function throws. The clock is
// held by reference and must outlive the service.
DocumentLocalProjectionService::DocumentLocalProjectionService(const Clock& clock, IdGenerator newId)
    : clock_(clock), newId_(newId ? std::move(newId) : IdGenerator(&newUuid)) {}

DateTime DocumentLocalProjectionService::now() const {
    return DateTime::now(clock_);
}

CommercialDocumentRecord DocumentLocalProjectionService::stageCreate(const std::string& defaultCurrency,
                                                                     const std::string& localId,
                                                                     const Json& payload) const {
    // Read once, so that the creation time, the update time and a defaulted document date are the
    // same instant.
    const DateTime at = now();
    const std::string type = stagedText(payload, "document_type").value_or("invoice");
    std::vector<DocumentLineRecord> lines = stagedLines(payloadMember(payload, "lines"), newId_);
    const StagedTotals totals = stagedTotals(lines);
    const std::optional<std::string> currency = stagedText(payload, "currency_code");

    CommercialDocumentRecord record;
    record.id = localId;
    record.documentType = type;
    record.documentNumber = stagedLocalNumber(type, localId, stagedText(payload, "_local_number_prefix"));
    record.status = "draft";
    // Nothing is paid yet, so the whole total remains: an invoice of 50.00 starts "unpaid", a
    // receipt is "paid" by its type alone.
    record.paymentStatus = stagedPaymentStatus(type, 0.0, totals.total);
    // Trimming just decides whether the code is blank; a code with other characters is stored as
    // sent, surrounding spaces included.
    record.currencyCode = currency && !trimUnicodeWhitespace(*currency).empty() ? *currency : defaultCurrency;
    record.storeId = stagedText(payload, "store_id");
    record.branchId = stagedText(payload, "branch_id");
    record.customerId = stagedText(payload, "customer_id");
    record.sourceDocumentId = stagedText(payload, "source_document_id");
    record.title = stagedText(payload, "title");
    record.externalReference = stagedText(payload, "external_reference");
    record.referenceNumber = stagedText(payload, "reference_number");
    record.paymentMethod = stagedText(payload, "payment_method");
    record.documentDate = stagedDate(payload, "document_date").value_or(at);
    record.dueDate = stagedDate(payload, "due_date");
    record.validityDate = stagedDate(payload, "validity_date");
    record.deliveryDate = stagedDate(payload, "delivery_date");
    record.paymentDate = stagedDate(payload, "payment_date");
    record.deliveryAddress = stagedText(payload, "delivery_address");
    record.driverName = stagedText(payload, "driver_name");
    record.receivedByName = stagedText(payload, "received_by_name");
    record.notes = stagedText(payload, "notes");
    record.terms = stagedText(payload, "terms");
    record.subtotal = totals.subtotal;
    record.discountTotal = totals.discountTotal;
    record.taxTotal = totals.taxTotal;
    record.total = totals.total;
    record.amountPaid = 0.0;
    record.remainingBalance = totals.total;
    record.currencyExponent = 2;
    // Rounded from the unrounded sums, not added up from the lines' minor amounts. Two lines of
    // 0.333 hold 33 each, but their sum of 0.666 gives 67 here.
    record.subtotalMinor = stagedMinor(totals.subtotal);
    record.discountTotalMinor = stagedMinor(totals.discountTotal);
    record.taxTotalMinor = stagedMinor(totals.taxTotal);
    record.totalMinor = stagedMinor(totals.total);
    record.amountPaidMinor = 0;
    record.remainingBalanceMinor = record.totalMinor;
    record.printCount = 0;
    record.createdAt = at;
    record.updatedAt = at;
    record.metadata =
        withStagedTotals(markedPendingSync(stagedMap(payload, "metadata")), totals, 0.0, totals.total);
    record.printPayload = Json::object();
    record.lines = std::move(lines);
    return record;
}

// The payload must bring the full list of lines, since the old ones are not merged in: a missing
// "lines" gives no lines and zero totals. Status, number, currency and store are not read from the
// payload here, so no change is set for them.
CommercialDocumentRecord DocumentLocalProjectionService::stageUpdate(const CommercialDocumentRecord& current,
                                                                     const Json& payload) const {
    std::vector<DocumentLineRecord> lines = stagedLines(payloadMember(payload, "lines"), newId_);
    const StagedTotals totals = stagedTotals(lines);
    const double paid = current.amountPaid;
    // An invoice already paid 100 and cut to a total of 80 has 0 left, not -20. Other document
    // types keep the full total as remaining, whatever was paid.
    const double remaining = current.isInvoice() ? std::max(0.0, totals.total - paid) : totals.total;

    Json metadata = current.metadata.is_object() ? current.metadata : Json::object();
    // Kept in a named variable because items() refers to the object it walks, which has to live
    // through the loop.
    const Json given = stagedMap(payload, "metadata");
    for (const auto& [key, value] : given.items()) {
        // Merged by top-level key: a sent key replaces the old value whole, nested objects
        // included, and keys not sent stay.
        metadata[key] = value;
    }
    // Done after the merge, so that the sync marks and "totals_minor" computed here win over
    // values of the same name in the payload or the old metadata.
    metadata = withStagedTotals(markedPendingSync(std::move(metadata)), totals, paid, remaining);

    CommercialDocumentChanges changes;
    changes.branchId = stagedText(payload, "branch_id");
    changes.customerId = stagedText(payload, "customer_id");
    changes.title = stagedText(payload, "title");
    changes.externalReference = stagedText(payload, "external_reference");
    changes.referenceNumber = stagedText(payload, "reference_number");
    changes.paymentMethod = stagedText(payload, "payment_method");
    changes.documentDate = stagedDate(payload, "document_date");
    changes.dueDate = stagedDate(payload, "due_date");
    changes.validityDate = stagedDate(payload, "validity_date");
    changes.deliveryDate = stagedDate(payload, "delivery_date");
    changes.paymentDate = stagedDate(payload, "payment_date");
    changes.deliveryAddress = stagedText(payload, "delivery_address");
    changes.driverName = stagedText(payload, "driver_name");
    changes.receivedByName = stagedText(payload, "received_by_name");
    changes.notes = stagedText(payload, "notes");
    changes.terms = stagedText(payload, "terms");
    changes.subtotal = totals.subtotal;
    changes.discountTotal = totals.discountTotal;
    changes.taxTotal = totals.taxTotal;
    changes.total = totals.total;
    changes.amountPaid = paid;
    changes.remainingBalance = remaining;
    changes.currencyExponent = 2;
    changes.subtotalMinor = stagedMinor(totals.subtotal);
    changes.discountTotalMinor = stagedMinor(totals.discountTotal);
    changes.taxTotalMinor = stagedMinor(totals.taxTotal);
    changes.totalMinor = stagedMinor(totals.total);
    changes.amountPaidMinor = stagedMinor(paid);
    changes.remainingBalanceMinor = stagedMinor(remaining);
    // Judged again because the new total can change it: with 40 paid, an invoice lowered from 100
    // to 40 goes from "partially_paid" to "paid".
    changes.paymentStatus = stagedPaymentStatus(current.documentType, paid, remaining);
    changes.metadata = std::move(metadata);
    changes.updatedAt = now();
    changes.lines = std::move(lines);
    return current.copyWith(changes);
}

}  // namespace nelvo
