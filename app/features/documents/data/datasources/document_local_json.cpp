#include "features/documents/data/datasources/document_local_json.h"

#include "core/json/json_text.h"

namespace nelvo {

namespace {

Json optionalTextJson(const std::optional<std::string>& value) {
    return value ? Json(*value) : Json(nullptr);
}

Json dateTimeJson(const std::optional<DateTime>& value) {
    return value ? Json(value->toIso8601String()) : Json(nullptr);
}

Json partyJson(const std::optional<DocumentPartyRef>& value) {
    return value ? partyToJson(*value) : Json(nullptr);
}

Json linkedJson(const std::optional<DocumentLinkedRef>& value) {
    return value ? linkedRefToJson(*value) : Json(nullptr);
}

Json toJsonOf(const DocumentLineRecord& record) {
    return documentLineToJson(record);
}
Json toJsonOf(const DocumentRelationRecord& record) {
    return documentRelationToJson(record);
}
Json toJsonOf(const DocumentActivityRecord& record) {
    return documentActivityToJson(record);
}
Json toJsonOf(const DocumentEventRecord& record) {
    return documentEventToJson(record);
}
Json toJsonOf(const DocumentStatusLogRecord& record) {
    return documentStatusLogToJson(record);
}
Json toJsonOf(const DocumentPrintLogRecord& record) {
    return documentPrintLogToJson(record);
}

template <class R>
Json listJson(const std::vector<R>& records) {
    Json array = Json::array();
    for (const R& record : records) {
        array.push_back(toJsonOf(record));
    }
    return array;
}

}  // namespace

Json documentToJson(const CommercialDocumentRecord& record) {
    Json json = Json::object();
    json["id"] = record.id;
    json["store_id"] = optionalTextJson(record.storeId);
    json["branch_id"] = optionalTextJson(record.branchId);
    json["customer_id"] = optionalTextJson(record.customerId);
    json["sale_id"] = optionalTextJson(record.saleId);
    json["invoice_id"] = optionalTextJson(record.invoiceId);
    json["stock_transfer_id"] = optionalTextJson(record.stockTransferId);
    json["source_document_id"] = optionalTextJson(record.sourceDocumentId);
    json["document_type"] = record.documentType;
    json["document_number"] = record.documentNumber;
    json["title"] = optionalTextJson(record.title);
    json["status"] = record.status;
    json["payment_status"] = optionalTextJson(record.paymentStatus);
    json["currency_code"] = record.currencyCode;
    json["external_reference"] = optionalTextJson(record.externalReference);
    json["reference_number"] = optionalTextJson(record.referenceNumber);
    json["payment_method"] = optionalTextJson(record.paymentMethod);
    json["document_date"] = dateTimeJson(record.documentDate);
    json["due_date"] = dateTimeJson(record.dueDate);
    json["validity_date"] = dateTimeJson(record.validityDate);
    json["delivery_date"] = dateTimeJson(record.deliveryDate);
    json["payment_date"] = dateTimeJson(record.paymentDate);
    json["sent_at"] = dateTimeJson(record.sentAt);
    json["approved_at"] = dateTimeJson(record.approvedAt);
    json["cancelled_at"] = dateTimeJson(record.cancelledAt);
    json["voided_at"] = dateTimeJson(record.voidedAt);
    json["first_printed_at"] = dateTimeJson(record.firstPrintedAt);
    json["last_printed_at"] = dateTimeJson(record.lastPrintedAt);
    json["print_count"] = record.printCount;
    json["last_print_template_key"] = optionalTextJson(record.lastPrintTemplateKey);
    json["last_print_template_version"] = optionalTextJson(record.lastPrintTemplateVersion);
    json["created_at"] = dateTimeJson(record.createdAt);
    json["updated_at"] = dateTimeJson(record.updatedAt);
    json["delivery_address"] = optionalTextJson(record.deliveryAddress);
    json["driver_name"] = optionalTextJson(record.driverName);
    json["received_by_name"] = optionalTextJson(record.receivedByName);
    json["subtotal"] = record.subtotal;
    json["discount_total"] = record.discountTotal;
    json["tax_total"] = record.taxTotal;
    json["total"] = record.total;
    json["amount_paid"] = record.amountPaid;
    json["remaining_balance"] = record.remainingBalance;
    json["currency_exponent"] = record.currencyExponent;
    json["subtotal_minor"] = record.subtotalMinor;
    json["discount_total_minor"] = record.discountTotalMinor;
    json["tax_total_minor"] = record.taxTotalMinor;
    json["total_minor"] = record.totalMinor;
    json["amount_paid_minor"] = record.amountPaidMinor;
    json["remaining_balance_minor"] = record.remainingBalanceMinor;
    json["notes"] = optionalTextJson(record.notes);
    json["terms"] = optionalTextJson(record.terms);
    json["metadata"] = record.metadata;
    json["print_payload"] = record.printPayload;
    json["store"] = partyJson(record.store);
    json["branch"] = partyJson(record.branch);
    json["customer"] = partyJson(record.customer);
    json["sale"] = partyJson(record.sale);
    json["invoice"] = partyJson(record.invoice);
    json["source_document"] = linkedJson(record.sourceDocument);
    json["created_by"] = partyJson(record.createdBy);
    json["updated_by"] = partyJson(record.updatedBy);
    json["approved_by"] = partyJson(record.approvedBy);
    json["cancelled_by"] = partyJson(record.cancelledBy);
    json["received_by"] = partyJson(record.receivedBy);
    json["last_printed_by"] = partyJson(record.lastPrintedBy);
    json["lines"] = listJson(record.lines);
    json["outgoing_relations"] = listJson(record.outgoingRelations);
    json["incoming_relations"] = listJson(record.incomingRelations);
    json["activities"] = listJson(record.activities);
    json["events"] = listJson(record.events);
    json["status_logs"] = listJson(record.statusLogs);
    json["print_logs"] = listJson(record.printLogs);
    return json;
}

Json documentLineToJson(const DocumentLineRecord& record) {
    Json json = Json::object();
    json["id"] = record.id;
    json["position"] = record.position;
    json["store_product_id"] = optionalTextJson(record.storeProductId);
    json["store_product_variant_id"] = optionalTextJson(record.storeProductVariantId);
    json["tax_profile_id"] = optionalTextJson(record.taxProfileId);
    json["sku"] = optionalTextJson(record.sku);
    json["barcode"] = optionalTextJson(record.barcode);
    json["description"] = record.description;
    json["unit_code"] = optionalTextJson(record.unitCode);
    json["quantity"] = record.quantity;
    json["delivered_quantity"] = record.deliveredQuantity;
    json["unit_price"] = record.unitPrice;
    json["discount_type"] = optionalTextJson(record.discountType);
    json["discount_value"] = record.discountValue;
    json["discount_total"] = record.discountTotal;
    json["tax_rate"] = record.taxRate;
    json["tax_total"] = record.taxTotal;
    json["line_subtotal"] = record.lineSubtotal;
    json["line_total"] = record.lineTotal;
    json["currency_exponent"] = record.currencyExponent;
    json["unit_price_minor"] = record.unitPriceMinor;
    json["line_subtotal_minor"] = record.lineSubtotalMinor;
    json["discount_total_minor"] = record.discountTotalMinor;
    json["tax_total_minor"] = record.taxTotalMinor;
    json["line_total_minor"] = record.lineTotalMinor;
    json["note"] = optionalTextJson(record.note);
    json["metadata"] = record.metadata;
    json["product"] = partyJson(record.product);
    json["variant"] = partyJson(record.variant);
    json["tax_profile"] = partyJson(record.taxProfile);
    return json;
}

Json documentRelationToJson(const DocumentRelationRecord& record) {
    Json json = Json::object();
    json["id"] = record.id;
    json["relation_type"] = record.relationType;
    json["metadata"] = record.metadata;
    json["source_document"] = linkedJson(record.sourceDocument);
    json["target_document"] = linkedJson(record.targetDocument);
    return json;
}

Json documentActivityToJson(const DocumentActivityRecord& record) {
    Json json = Json::object();
    json["id"] = record.id;
    json["event_type"] = record.eventType;
    json["from_status"] = optionalTextJson(record.fromStatus);
    json["to_status"] = optionalTextJson(record.toStatus);
    json["description"] = optionalTextJson(record.description);
    json["metadata"] = record.metadata;
    json["created_at"] = dateTimeJson(record.createdAt);
    json["actor"] = partyJson(record.actor);
    return json;
}

Json documentEventToJson(const DocumentEventRecord& record) {
    Json json = Json::object();
    json["id"] = record.id;
    json["event_type"] = record.eventType;
    json["old_values"] = record.oldValues;
    json["new_values"] = record.newValues;
    json["comment"] = optionalTextJson(record.comment);
    json["metadata"] = record.metadata;
    json["created_at"] = dateTimeJson(record.createdAt);
    json["actor"] = partyJson(record.actor);
    return json;
}

Json documentStatusLogToJson(const DocumentStatusLogRecord& record) {
    Json json = Json::object();
    json["id"] = record.id;
    json["from_status"] = optionalTextJson(record.fromStatus);
    json["to_status"] = record.toStatus;
    json["reason"] = optionalTextJson(record.reason);
    json["metadata"] = record.metadata;
    json["created_at"] = dateTimeJson(record.createdAt);
    json["actor"] = partyJson(record.actor);
    return json;
}

Json documentPrintLogToJson(const DocumentPrintLogRecord& record) {
    Json json = Json::object();
    json["id"] = record.id;
    json["action_type"] = record.actionType;
    json["template_key"] = optionalTextJson(record.templateKey);
    json["template_version"] = optionalTextJson(record.templateVersion);
    json["print_count_after"] = record.printCountAfter;
    json["device_id"] = optionalTextJson(record.deviceId);
    json["device_name"] = optionalTextJson(record.deviceName);
    json["comment"] = optionalTextJson(record.comment);
    json["metadata"] = record.metadata;
    json["created_at"] = dateTimeJson(record.createdAt);
    json["actor"] = partyJson(record.actor);
    return json;
}

Json partyToJson(const DocumentPartyRef& record) {
    Json json = Json::object();
    json["id"] = record.id;
    json["name"] = record.name;
    json["code"] = optionalTextJson(record.code);
    json["display_name"] = optionalTextJson(record.displayName);
    json["phone"] = optionalTextJson(record.phone);
    json["email"] = optionalTextJson(record.email);
    return json;
}

Json linkedRefToJson(const DocumentLinkedRef& record) {
    Json json = Json::object();
    json["id"] = record.id;
    json["document_number"] = record.documentNumber;
    json["document_type"] = record.documentType;
    json["status"] = record.status;
    return json;
}

std::string documentJsonText(const Json& json) {
    return storedJsonText(json);
}

}  // namespace nelvo
