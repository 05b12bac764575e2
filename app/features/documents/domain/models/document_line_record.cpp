#include "features/documents/domain/models/document_line_record.h"

#include "core/json/json_api_read.h"
#include "features/documents/domain/models/document_json_rules.h"

namespace nelvo {

DocumentLineRecord DocumentLineRecord::fromApi(const Json& json) {
    DocumentLineRecord record;
    record.id = json_api::text(json, "id");
    record.position = documentInteger(json, "position");
    record.storeProductId = json_api::optionalText(json, "store_product_id");
    record.storeProductVariantId = json_api::optionalText(json, "store_product_variant_id");
    record.taxProfileId = json_api::optionalText(json, "tax_profile_id");
    record.sku = json_api::optionalText(json, "sku");
    record.barcode = json_api::optionalText(json, "barcode");
    record.description = json_api::text(json, "description");
    record.unitCode = json_api::optionalText(json, "unit_code");
    record.quantity = documentReal(json, "quantity");
    record.deliveredQuantity = documentReal(json, "delivered_quantity");
    record.unitPrice = documentReal(json, "unit_price");
    record.discountType = json_api::optionalText(json, "discount_type");
    record.discountValue = documentReal(json, "discount_value");
    record.discountTotal = documentReal(json, "discount_total");
    record.taxRate = documentReal(json, "tax_rate");
    record.taxTotal = documentReal(json, "tax_total");
    record.lineSubtotal = documentReal(json, "line_subtotal");
    record.lineTotal = documentReal(json, "line_total");
    record.currencyExponent = documentInteger(json, "currency_exponent");
    record.unitPriceMinor = documentInteger(json, "unit_price_minor");
    record.lineSubtotalMinor = documentInteger(json, "line_subtotal_minor");
    record.discountTotalMinor = documentInteger(json, "discount_total_minor");
    record.taxTotalMinor = documentInteger(json, "tax_total_minor");
    record.lineTotalMinor = documentInteger(json, "line_total_minor");
    record.note = json_api::optionalText(json, "note");
    record.metadata = documentMap(json, "metadata");
    record.product = documentReference<DocumentPartyRef>(json, "product");
    record.variant = documentReference<DocumentPartyRef>(json, "variant");
    record.taxProfile = documentReference<DocumentPartyRef>(json, "tax_profile");
    return record;
}

DocumentLineRecord DocumentLineRecord::copyWith(double newDeliveredQuantity,
                                                const std::optional<std::string>& newId,
                                                const std::optional<Json>& newMetadata) const {
    DocumentLineRecord copy = *this;
    copy.deliveredQuantity = newDeliveredQuantity;
    if (newId) {
        copy.id = *newId;
    }
    if (newMetadata) {
        copy.metadata = *newMetadata;
    }
    return copy;
}

}  // namespace nelvo
