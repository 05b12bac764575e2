#include "features/operations/domain/purchase_records.h"

#include "core/json/json_api_read.h"
#include "features/operations/domain/operations_json_read.h"
#include "features/operations/domain/operations_record_lists.h"

namespace nelvo {

using json_api::optionalText;
using json_api::text;
using operations_json::nested;
using operations_json::number;
using operations_json::optionalNumber;
using operations_json::recordList;

const Json& firstAvailableLineList(const Json& object) {
    static const Json empty = Json::array();
    for (const char* key : {"lines", "purchase_entry_lines", "entry_lines", "items", "details"}) {
        const Json& list = operations_json::member(object, key);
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
    line.productName = text(nested(object, "product"), "name");
    line.unitCode = text(object, "unit_code");
    line.orderedQuantity = number(object, "ordered_quantity");
    line.receivedQuantity = number(object, "received_quantity");
    line.unitCost = number(object, "unit_cost");
    line.lineTotal = number(object, "line_total");
    line.lineTotalBaseCurrency = optionalNumber(object, "line_total_base_currency");
    return line;
}

PurchaseOrderRecord PurchaseOrderRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    PurchaseOrderRecord order;
    order.id = text(object, "id");
    order.purchaseNumber = text(object, "purchase_number");
    order.status = text(object, "status");
    order.total = number(object, "total");
    order.branchId = text(object, "branch_id");
    order.branchName = optionalText(nested(object, "branch"), "name");
    order.supplierName = optionalText(nested(object, "supplier"), "name");
    order.lines = recordList<PurchaseLineRecord>(object, "lines", &PurchaseLineRecord::fromApi);
    return order;
}

PurchaseEntryRecord PurchaseEntryRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    const Json& supplier = nested(object, "supplier");
    PurchaseEntryRecord entry;
    entry.id = text(object, "id");
    entry.entryNumber = text(object, "entry_number");
    entry.status = text(object, "status");
    entry.grandTotal = number(object, "grand_total");
    entry.branchId = text(object, "branch_id");
    entry.branchName = optionalText(nested(object, "branch"), "name");
    entry.supplierId = optionalText(supplier, "id");
    entry.supplierName = optionalText(supplier, "name");
    entry.purchaseOrderNumber = optionalText(nested(object, "purchase_order"), "purchase_number");
    entry.currencyCode = optionalText(object, "currency_code");
    entry.exchangeRate = optionalNumber(object, "exchange_rate");
    entry.baseCurrencyCode = optionalText(object, "base_currency_code");
    entry.baseCurrencyGrandTotal = optionalNumber(object, "base_currency_grand_total");
    entry.lines =
        recordList<PurchaseLineRecord>(firstAvailableLineList(object), &PurchaseLineRecord::fromApi);
    return entry;
}

PurchaseReturnLineRecord PurchaseReturnLineRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    PurchaseReturnLineRecord line;
    line.unitCode = text(object, "unit_code");
    line.quantity = number(object, "quantity");
    line.unitCost = number(object, "unit_cost");
    line.productName = optionalText(nested(object, "product"), "name");
    return line;
}

PurchaseReturnRecord PurchaseReturnRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    PurchaseReturnRecord record;
    record.returnNumber = text(object, "return_number");
    record.status = text(object, "status");
    record.branchId = text(object, "branch_id");
    record.supplierName = optionalText(nested(object, "supplier"), "name");
    record.purchaseEntryNumber = optionalText(nested(object, "purchase_entry"), "entry_number");
    record.lines = recordList<PurchaseReturnLineRecord>(object, "lines", &PurchaseReturnLineRecord::fromApi);
    return record;
}

}  // namespace nelvo
