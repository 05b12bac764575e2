#include "features/documents/domain/models/document_line_record.h"

#include "core/json/json_api_read.h"

namespace nelvo {

DocumentLineRecord DocumentLineRecord::fromApi(const Json& json) {
    DocumentLineRecord record;
    record.id = json_api::text(json, "id");
    record.position = json_api::integerOrZero(json, "position");
    record.storeProductId = json_api::optionalText(json, "store_product_id");
    record.storeProductVariantId = json_api::optionalText(json, "store_product_variant_id");
    record.taxProfileId = json_api::optionalText(json, "tax_profile_id");
    record.sku = json_api::optionalText(json, "sku");
    record.barcode = json_api::optionalText(json, "barcode");
    record.description = json_api::text(json, "description");
    record.unitCode = json_api::optionalText(json, "unit_code");
    record.quantity = json_api::realOrZero(json, "quantity");
    record.deliveredQuantity = json_api::realOrZero(json, "delivered_quantity");
    record.unitPrice = json_api::realOrZero(json, "unit_price");
    record.discountType = json_api::optionalText(json, "discount_type");
    record.discountValue = json_api::realOrZero(json, "discount_value");
    record.discountTotal = json_api::realOrZero(json, "discount_total");
    record.taxRate = json_api::realOrZero(json, "tax_rate");
    record.taxTotal = json_api::realOrZero(json, "tax_total");
    record.lineSubtotal = json_api::realOrZero(json, "line_subtotal");
    record.lineTotal = json_api::realOrZero(json, "line_total");
    record.currencyExponent = json_api::integerOrZero(json, "currency_exponent");
    record.unitPriceMinor = json_api::integerOrZero(json, "unit_price_minor");
    record.lineSubtotalMinor = json_api::integerOrZero(json, "line_subtotal_minor");
    record.discountTotalMinor = json_api::integerOrZero(json, "discount_total_minor");
    record.taxTotalMinor = json_api::integerOrZero(json, "tax_total_minor");
    record.lineTotalMinor = json_api::integerOrZero(json, "line_total_minor");
    record.note = json_api::optionalText(json, "note");
    record.metadata = json_api::objectMember(json, "metadata");
    record.product = json_api::recordOrNone<DocumentPartyRef>(json, "product");
    record.variant = json_api::recordOrNone<DocumentPartyRef>(json, "variant");
    record.taxProfile = json_api::recordOrNone<DocumentPartyRef>(json, "tax_profile");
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
