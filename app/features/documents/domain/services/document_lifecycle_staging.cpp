// Transitions, receipts, conversions and print logs of DocumentLocalProjectionService.
#include "core/json/json_member.h"
#include "features/documents/domain/services/document_local_projection_service.h"
#include "features/documents/domain/services/document_staging_math.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>

namespace nelvo {

namespace {

// 604,800 seconds times 1,000,000 is seven days in microseconds; the LL suffixes keep the
// multiplication in 64 bits.
constexpr std::int64_t kProformaValidityMicros = 604'800LL * 1'000'000LL;

// The order is subtotal, discount, tax, total, as in the literal that stageReceipt passes.
StagedTotals totalsOf(const CommercialDocumentRecord& record) {
    return {record.subtotal, record.discountTotal, record.taxTotal, record.total};
}

// Gives null for an absent key, so the caller's object still gets the key.
Json jsonOrNull(const Json& object, std::string_view key) {
    const Json* member = findJsonMember(object, key);
    return member != nullptr ? *member : Json();
}

// An action not listed here gets the text for printing.
std::string printDescription(std::string_view action) {
    if (action == "reprinted") {
        return "Document reprinted.";
    }
    if (action == "shared") {
        return "Document shared.";
    }
    if (action == "exported") {
        return "Document exported.";
    }
    if (action == "previewed") {
        return "Document previewed.";
    }
    return "Document printed.";
}

}  // namespace

// An action outside the table, including an empty one, leaves the status as it was. The table maps
// actions to results only and does not check whether the current status allows the step.
std::string DocumentLocalProjectionService::transitionStatus(const std::string& status,
                                                             const std::string& action) {
    static const std::map<std::string, std::string, std::less<>> table{
        {"send", "sent"},         {"mark_sent", "sent"},
        {"accept", "accepted"},   {"reject", "rejected"},
        {"expire", "expired"},    {"confirm", "confirmed"},
        {"cancel", "cancelled"},  {"void", "voided"},
        {"prepare", "prepared"},  {"in_transit", "in_transit"},
        {"deliver", "delivered"}, {"partial_deliver", "partially_delivered"},
    };
    const auto found = table.find(action);
    return found != table.end() ? found->second : status;
}

// Works on a copy, so current stays as it was and the caller stores the result. The action sets
// the status, at most one of the sent, approved and cancelled times, and for deliveries the line
// quantities.
CommercialDocumentRecord DocumentLocalProjectionService::stageTransition(
    const CommercialDocumentRecord& current, const Json& payload) const {
    const DateTime at = now();
    const std::string action = stagedText(payload, "action").value_or(std::string());
    CommercialDocumentRecord record = current;
    // The copy is marked as waiting for sync and notes the action before the totals are added,
    // because the metadata object is moved into that last step.
    Json metadata = markedPendingSync(current.metadata);
    metadata["pending_action"] = action;
    // A transition changes no money, so the totals, the paid amount and the balance are those of
    // current.
    record.metadata = withStagedTotals(std::move(metadata), totalsOf(current), current.amountPaid,
                                       current.remainingBalance);
    record.status = transitionStatus(current.status, action);
    record.updatedAt = at;
    // The other actions, "void" and "deliver" among them, change the status and updatedAt but set
    // none of these times.
    if (action == "send" || action == "mark_sent") {
        record.sentAt = at;
    } else if (action == "accept" || action == "confirm") {
        record.approvedAt = at;
    } else if (action == "cancel") {
        record.cancelledAt = at;
    }
    const Json* entries = findJsonMember(payload, "lines");
    // Both delivery actions take the same path; without an array of lines the status still changes
    // and the quantities stay.
    if ((action == "deliver" || action == "partial_deliver") && entries != nullptr && entries->is_array()) {
        std::map<std::string, double, std::less<>> delivered;
        for (const Json& entry : *entries) {
            // An entry that is no object is read as an empty one, so it has no line id and is
            // skipped instead of stopping the rest.
            const Json object = entry.is_object() ? entry : Json::object();
            const std::optional<std::string> lineId = stagedText(object, "document_line_id");
            if (lineId && !lineId->empty()) {
                // The number replaces the earlier one and is not added to it, and the last of two
                // entries for the same line wins. A line with 2 delivered and an entry of 5 ends
                // at 5.
                delivered[*lineId] = stagedNumber(object, "delivered_quantity");
            }
        }
        for (DocumentLineRecord& line : record.lines) {
            // Lines the payload does not name keep their delivered quantity, and ids that match no
            // line have no effect.
            if (const auto found = delivered.find(line.id); found != delivered.end()) {
                line = line.copyWith(found->second);
            }
        }
    }
    return record;
}

// Builds only the receipt and leaves the invoice as it is; applyReceiptToInvoice computes the
// invoice's side from the same payload.
CommercialDocumentRecord DocumentLocalProjectionService::stageReceipt(const CommercialDocumentRecord& invoice,
                                                                      const std::string& receiptLocalId,
                                                                      const Json& payload) const {
    const DateTime at = now();
    const double amount = stagedNumber(payload, "amount_paid");
    // Starts from an empty record, so what is not set below keeps its default: the receipt has no
    // lines, and the invoice's title and terms are not carried over.
    CommercialDocumentRecord receipt;
    receipt.id = receiptLocalId;
    receipt.documentType = "receipt";
    receipt.documentNumber =
        stagedLocalNumber("receipt", receiptLocalId, stagedText(payload, "_local_number_prefix"));
    receipt.status = "issued";
    receipt.paymentStatus = "paid";
    receipt.currencyCode = invoice.currencyCode;
    receipt.storeId = invoice.storeId;
    receipt.branchId = invoice.branchId;
    receipt.customerId = invoice.customerId;
    receipt.sourceDocumentId = invoice.id;
    receipt.referenceNumber = stagedText(payload, "reference_number");
    receipt.paymentMethod = stagedText(payload, "payment_method");
    receipt.notes = stagedText(payload, "notes");
    // The payment date may lie before today and dates the receipt too; createdAt and updatedAt
    // still take the current time.
    const DateTime paidAt = stagedDate(payload, "payment_date").value_or(at);
    receipt.documentDate = paidAt;
    receipt.paymentDate = paidAt;
    receipt.subtotal = amount;
    receipt.total = amount;
    receipt.amountPaid = amount;
    receipt.currencyExponent = 2;
    // One conversion serves all three minor amounts, so they cannot differ from each other.
    receipt.subtotalMinor = stagedMinor(amount);
    receipt.totalMinor = receipt.subtotalMinor;
    receipt.amountPaidMinor = receipt.subtotalMinor;
    receipt.createdAt = at;
    receipt.updatedAt = at;
    Json metadata = markedPendingSync(stagedMap(payload, "metadata"));
    // Names the invoice in the metadata as well as in sourceDocumentId; it is set after the
    // payload's own metadata and so replaces an entry of that name.
    metadata["applies_to_invoice_id"] = invoice.id;
    receipt.metadata = withStagedTotals(std::move(metadata), {amount, 0.0, 0.0, amount}, amount, 0.0);
    receipt.printPayload = Json::object();
    return receipt;
}

CommercialDocumentRecord DocumentLocalProjectionService::applyReceiptToInvoice(
    const CommercialDocumentRecord& invoice, const Json& payload) const {
    const DateTime at = now();
    const double amount = stagedNumber(payload, "amount_paid");
    // With a total of 100 and 30 paid, a receipt of 50 gives 80 paid and 20 remaining. A receipt
    // of 90 gives 120 paid and 0 remaining: the balance stops at 0, but the paid amount keeps the
    // excess.
    const double paid = std::max(0.0, invoice.amountPaid + amount);
    const double remaining = std::max(0.0, invoice.total - paid);
    CommercialDocumentRecord record = invoice;
    record.amountPaid = paid;
    record.remainingBalance = remaining;
    // The exponent applies to every minor amount of the record, so all of them are computed again
    // at two decimals and not just the two that changed.
    record.currencyExponent = 2;
    record.subtotalMinor = stagedMinor(invoice.subtotal);
    record.discountTotalMinor = stagedMinor(invoice.discountTotal);
    record.taxTotalMinor = stagedMinor(invoice.taxTotal);
    record.totalMinor = stagedMinor(invoice.total);
    record.amountPaidMinor = stagedMinor(paid);
    record.remainingBalanceMinor = stagedMinor(remaining);
    // A payload without a method leaves the one the invoice already had.
    if (auto method = stagedText(payload, "payment_method")) {
        record.paymentMethod = std::move(method);
    }
    record.paymentDate = stagedDate(payload, "payment_date").value_or(at);
    // Derived from the new amounts, so it has to follow their calculation.
    record.paymentStatus = stagedPaymentStatus(invoice.documentType, paid, remaining);
    record.updatedAt = at;
    record.metadata =
        withStagedTotals(markedPendingSync(invoice.metadata), totalsOf(invoice), paid, remaining);
    return record;
}

// Creates a draft of the target type from source, which is not changed. Lines and totals are taken
// over, nothing counts as paid, and the payload may replace the delivery date, address and driver.
CommercialDocumentRecord DocumentLocalProjectionService::stageConversion(
    const std::string& targetLocalId, const Json& payload, const CommercialDocumentRecord& source) const {
    const DateTime at = now();
    const std::string target = stagedText(payload, "target_type").value_or("invoice");
    const bool delivery = target == "delivery_note";

    CommercialDocumentRecord record;
    record.lines.reserve(source.lines.size());
    for (const DocumentLineRecord& line : source.lines) {
        Json metadata = line.metadata.is_object() ? line.metadata : Json::object();
        // Each new line gets its own id below, so this entry is the link back to the line it came
        // from.
        metadata["source_line_id"] = line.id;
        // A delivery note starts with nothing delivered; other targets take over the delivered
        // quantity of the source.
        record.lines.push_back(line.copyWith(delivery ? 0.0 : line.deliveredQuantity, newId_(), metadata));
    }
    // A delivery note claims no payment, so its balance is 0 although it keeps the source's total.
    // An invoice made from a quotation of 100 starts with 100 open.
    const double remaining = delivery ? 0.0 : source.total;
    record.subtotal = source.subtotal;
    record.discountTotal = source.discountTotal;
    record.taxTotal = source.taxTotal;
    record.total = source.total;
    record.amountPaid = 0.0;
    record.remainingBalance = remaining;
    record.currencyExponent = 2;
    record.subtotalMinor = stagedMinor(source.subtotal);
    record.discountTotalMinor = stagedMinor(source.discountTotal);
    record.taxTotalMinor = stagedMinor(source.taxTotal);
    record.totalMinor = stagedMinor(source.total);
    record.amountPaidMinor = 0;
    record.remainingBalanceMinor = stagedMinor(remaining);
    record.paymentStatus = stagedPaymentStatus(target, 0.0, remaining);

    record.documentDate = at;
    // An invoice takes the source's validity date as its due date when there is one, and otherwise
    // the source's due date; other targets use the due date directly.
    record.dueDate = target == "invoice" && source.validityDate ? source.validityDate : source.dueDate;
    // Only a proforma gets a validity date: the source's own, else seven days from now.
    if (target == "proforma_invoice") {
        record.validityDate = source.validityDate.value_or(at.addMicroseconds(kProformaValidityMicros));
    }
    record.deliveryDate = stagedDate(payload, "delivery_date");
    if (!record.deliveryDate) {
        record.deliveryDate = source.deliveryDate;
    }
    record.deliveryAddress = stagedText(payload, "delivery_address");
    if (!record.deliveryAddress) {
        record.deliveryAddress = source.deliveryAddress;
    }
    record.driverName = stagedText(payload, "driver_name");
    if (!record.driverName) {
        record.driverName = source.driverName;
    }

    // The source's metadata is carried over, so entries such as the customer snapshot stay with
    // the new document. An existing "converted_from" is replaced, which leaves only the direct
    // source.
    Json metadata = markedPendingSync(source.metadata);
    metadata["converted_from"] = Json{{"document_id", source.id},
                                      {"document_number", source.documentNumber},
                                      {"document_type", source.documentType}};
    record.metadata = withStagedTotals(std::move(metadata), totalsOf(source), 0.0, remaining);

    record.id = targetLocalId;
    record.documentType = target;
    record.documentNumber =
        stagedLocalNumber(target, targetLocalId, stagedText(payload, "_local_number_prefix"));
    record.status = "draft";
    record.currencyCode = source.currencyCode;
    record.storeId = source.storeId;
    record.branchId = source.branchId;
    record.customerId = source.customerId;
    record.title = source.title;
    record.externalReference = source.externalReference;
    record.referenceNumber = source.referenceNumber;
    record.paymentMethod = source.paymentMethod;
    record.notes = source.notes;
    record.terms = source.terms;
    record.sourceDocumentId = source.id;
    // A copy of how the source looked at this moment; a later change of its status does not reach
    // it.
    record.sourceDocument =
        DocumentLinkedRef{source.id, source.documentNumber, source.documentType, source.status};
    record.printCount = 0;
    record.createdAt = at;
    record.updatedAt = at;
    record.printPayload = Json::object();
    return record;
}

// Records one print, share, export or preview: it adds a log entry and an activity to a copy of
// the document and updates the print fields.
CommercialDocumentRecord DocumentLocalProjectionService::stagePrint(const CommercialDocumentRecord& current,
                                                                    const Json& payload) const {
    const DateTime at = now();
    const std::string action = stagedText(payload, "action_type").value_or("printed");
    const bool print = action == "printed" || action == "reprinted";
    // Only real prints count. With a count of 2, "reprinted" gives 3, while "shared" or
    // "previewed" leaves 2; the log, the activity and the record all carry this same number.
    const std::int64_t count = current.printCount + (print ? 1 : 0);

    DocumentPrintLogRecord log;
    log.id = newId_();
    log.actionType = action;
    log.templateKey = stagedText(payload, "template_key");
    log.templateVersion = stagedText(payload, "template_version");
    log.deviceId = stagedText(payload, "device_id");
    log.deviceName = stagedText(payload, "device_name");
    log.comment = stagedText(payload, "comment");
    log.printCountAfter = count;
    log.metadata = stagedMap(payload, "metadata");
    log.createdAt = at;

    DocumentActivityRecord activity;
    activity.id = newId_();
    activity.eventType = action;
    // Both sides hold the current status, since printing does not change it.
    activity.fromStatus = current.status;
    activity.toStatus = current.status;
    activity.description = printDescription(action);
    Json activityMetadata = stagedMap(payload, "metadata");
    // The activity takes the template values as they stand in the payload, with null when absent,
    // and they replace entries of the same name in the payload's metadata.
    activityMetadata["template_key"] = jsonOrNull(payload, "template_key");
    activityMetadata["template_version"] = jsonOrNull(payload, "template_version");
    activityMetadata["print_count_after"] = count;
    activity.metadata = std::move(activityMetadata);
    activity.createdAt = at;

    CommercialDocumentRecord record = current;
    if (print) {
        // The first print time is set once and then kept, while the last one moves with every
        // print.
        if (!record.firstPrintedAt) {
            record.firstPrintedAt = at;
        }
        record.lastPrintedAt = at;
    }
    record.printCount = count;
    // A payload without a template keeps the one used last. A preview or share that names a
    // template does update it, because this does not depend on the print count.
    if (log.templateKey) {
        record.lastPrintTemplateKey = log.templateKey;
    }
    if (log.templateVersion) {
        record.lastPrintTemplateVersion = log.templateVersion;
    }
    record.updatedAt = at;
    record.metadata = markedPendingSync(current.metadata);
    // New entries go to the front, so both lists run from newest to oldest. The objects are moved
    // in, which is why the log's template fields are read before this point.
    record.activities.insert(record.activities.begin(), std::move(activity));
    record.printLogs.insert(record.printLogs.begin(), std::move(log));
    return record;
}

}  // namespace nelvo
