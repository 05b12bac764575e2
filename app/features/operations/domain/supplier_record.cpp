/*
 * Turns the API's JSON for a supplier and its product links into typed records. Both fromApi
 * functions pass their input through objectOrEmpty, then fill a default-built record key by key. A
 * member added to either struct keeps its header default until a line here reads it.
 */
#include "features/operations/domain/supplier_record.h"

#include "core/json/json_api_read.h"

namespace nelvo {

using json_api::objectMember;
using json_api::optionalText;
using json_api::realOrZero;
using json_api::text;

SupplierProductLinkRecord SupplierProductLinkRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    SupplierProductLinkRecord link;
    link.storeProductId = text(object, "store_product_id");
    link.storeProductVariantId = optionalText(object, "store_product_variant_id");
    // The product and variant names come from nested objects, not from the link's own keys.
    link.productName = optionalText(objectMember(object, "product"), "name");
    link.variantName = optionalText(objectMember(object, "variant"), "name");
    link.supplierSku = optionalText(object, "supplier_sku");
    link.supplierBarcode = optionalText(object, "supplier_barcode");
    link.currencyCode = optionalText(object, "currency_code");
    link.isPreferred = json_api::flagDefaultOff(object, "is_preferred");
    link.leadTimeDays = json_api::optionalWholeNumber(object, "lead_time_days");
    // Quantity and cost are plain doubles, so a 0 here can't be told from an absent value, whereas
    // leadTimeDays is optional and can.
    link.minOrderQuantity = realOrZero(object, "min_order_quantity");
    link.lastPurchaseCost = realOrZero(object, "last_purchase_cost");
    return link;
}

SupplierRecord SupplierRecord::fromApi(const Json& json) {
    const Json& object = json_api::objectOrEmpty(json);
    SupplierRecord supplier;
    supplier.id = text(object, "id");
    supplier.name = text(object, "name");
    supplier.supplierCode = optionalText(object, "supplier_code");
    supplier.companyName = optionalText(object, "company_name");
    supplier.contactPerson = optionalText(object, "contact_person");
    supplier.phone = optionalText(object, "phone");
    supplier.email = optionalText(object, "email");
    supplier.address = optionalText(object, "address");
    supplier.taxNumber = optionalText(object, "tax_number");
    supplier.isActive = json_api::flagDefaultOn(object, "is_active");
    supplier.defaultCurrency = optionalText(object, "default_currency");
    // The key differs from the member: the balance is read from "balance_snapshot".
    supplier.balance = realOrZero(object, "balance_snapshot");
    supplier.notes = optionalText(object, "notes");
    // The last argument, 0, is the fallback, equal to the header default.
    supplier.purchaseOrdersCount = json_api::wholeNumber(object, "purchase_orders_count", 0);
    supplier.purchaseEntriesCount = json_api::wholeNumber(object, "purchase_entries_count", 0);
    // Links are read by their own type, so key changes for a link belong in
    // SupplierProductLinkRecord::fromApi.
    supplier.productLinks =
        json_api::recordOfEveryElement<SupplierProductLinkRecord>(object, "product_links");
    return supplier;
}

}  // namespace nelvo
