/*
 * Turns the service's purchase objects into plain records that can be compared by value. Each
 * fromApi first reduces its input to an object, so a value of another kind reads like an empty
 * object, then picks its members by name. The order, entry and return readers hand their line
 * lists to the line readers. Members held as optional stay absent when they are not there, a
 * difference that purchaseReturnBody and exchangeRateAudit act on.
 */
#include "features/operations/domain/purchase_records.h"

#include "core/json/json_api_read.h"

namespace nelvo {

using json_api::objectMember;
using json_api::optionalReal;
using json_api::optionalText;
using json_api::realOrZero;
using json_api::text;

// The result refers either into `object` or to the static empty list, so it must not be used after
// `object` is gone.
const Json& firstAvailableLineList(const Json& object) {
    static const Json empty = Json::array();
    for (const char* key : {"lines", "purchase_entry_lines", "entry_lines", "items", "details"}) {
        const Json& list = json_api::member(object, key);
        // An empty list does not end the search: with an empty "lines" and two elements under
        // "items", the items are returned.
        if (list.is_array() && !list.empty()) {
            return list;
        }
    }
    return empty;
}

PurchaseLineRecord PurchaseLineRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    PurchaseLineRecord line;
    line.id = text(object, "id");
    line.storeProductId = text(object, "store_product_id");
    line.productName = text(objectMember(object, "product"), "name");
    line.unitCode = text(object, "unit_code");
    line.orderedQuantity = realOrZero(object, "ordered_quantity");
    line.receivedQuantity = realOrZero(object, "received_quantity");
    line.unitCost = realOrZero(object, "unit_cost");
    line.lineTotal = realOrZero(object, "line_total");
    // Kept optional so that a line without a base currency total can be told from one whose total
    // is 0.
    line.lineTotalBaseCurrency = optionalReal(object, "line_total_base_currency");
    return line;
}

PurchaseOrderRecord PurchaseOrderRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    PurchaseOrderRecord order;
    order.id = text(object, "id");
    order.purchaseNumber = text(object, "purchase_number");
    order.status = text(object, "status");
    order.total = realOrZero(object, "total");
    order.branchId = text(object, "branch_id");
    order.branchName = optionalText(objectMember(object, "branch"), "name");
    order.supplierName = optionalText(objectMember(object, "supplier"), "name");
    // An order's lines are read from "lines" alone; the other names are tried for entries.
    order.lines = json_api::recordOfEveryElement<PurchaseLineRecord>(object, "lines");
    return order;
}

PurchaseEntryRecord PurchaseEntryRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    const Json& supplier = objectMember(object, "supplier");
    PurchaseEntryRecord entry;
    entry.id = text(object, "id");
    entry.entryNumber = text(object, "entry_number");
    entry.status = text(object, "status");
    entry.grandTotal = realOrZero(object, "grand_total");
    entry.branchId = text(object, "branch_id");
    entry.branchName = optionalText(objectMember(object, "branch"), "name");
    // The id comes from the nested supplier object; when it is absent, purchaseReturnBody sends
    // null for the supplier.
    entry.supplierId = optionalText(supplier, "id");
    entry.supplierName = optionalText(supplier, "name");
    entry.purchaseOrderNumber = optionalText(objectMember(object, "purchase_order"), "purchase_number");
    entry.currencyCode = optionalText(object, "currency_code");
    // Left absent rather than set to 0, so exchangeRateAudit can show "-" for an unknown rate.
    entry.exchangeRate = optionalReal(object, "exchange_rate");
    entry.baseCurrencyCode = optionalText(object, "base_currency_code");
    entry.baseCurrencyGrandTotal = optionalReal(object, "base_currency_grand_total");
    // The order of these lines matters later: the receive and return builders pair typed
    // quantities with them by index.
    entry.lines = json_api::recordOfEveryElement<PurchaseLineRecord>(firstAvailableLineList(object));
    return entry;
}

PurchaseReturnLineRecord PurchaseReturnLineRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    PurchaseReturnLineRecord line;
    line.unitCode = text(object, "unit_code");
    line.quantity = realOrZero(object, "quantity");
    line.unitCost = realOrZero(object, "unit_cost");
    line.productName = optionalText(objectMember(object, "product"), "name");
    return line;
}

PurchaseReturnRecord PurchaseReturnRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    PurchaseReturnRecord record;
    record.returnNumber = text(object, "return_number");
    record.status = text(object, "status");
    record.branchId = text(object, "branch_id");
    record.supplierName = optionalText(objectMember(object, "supplier"), "name");
    // The entry a return was made from is known here by its number; its id is not kept.
    record.purchaseEntryNumber = optionalText(objectMember(object, "purchase_entry"), "entry_number");
    record.lines = json_api::recordOfEveryElement<PurchaseReturnLineRecord>(object, "lines");
    return record;
}

}  // namespace nelvo
