/*
 * Builds a product variant from two differently shaped sources: the service's answer with
 * snake_case keys and the local JSON with camelCase keys. fromApi is lenient and fills gaps, while
 * fromJson requires the id and name and takes the values as they were stored. Both fill the same
 * fields, so a new field needs a line in each of them and in visitFields.
 */
#include "features/pos_core/domain/pos_variant.h"

#include "features/pos_core/domain/local_json_reader.h"
#include "features/pos_core/domain/service_json_reader.h"

namespace nelvo {

PosVariant PosVariant::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosVariant variant;
    variant.id = r.text("id");
    variant.variantKey = r.optionalText("variant_key");
    variant.name = r.text("name");
    // Takes no key, because the reader looks for the localized names in the record as a whole.
    variant.localizedName = r.localizedName();
    variant.optionValues = r.stringMap("option_values");
    variant.sku = r.optionalText("sku");
    variant.primaryBarcode = r.optionalText("primary_barcode");
    // Older answers carry the code only as "primary_barcode".
    variant.barcode = r.optionalText("barcode");
    // Only a missing or null barcode is replaced. An empty text counts as present: "barcode": ""
    // with "primary_barcode": "123" keeps the empty barcode.
    if (!variant.barcode) {
        variant.barcode = variant.primaryBarcode;
    }
    variant.sourceOrigin = r.optionalText("source_origin");
    // The service's amount is converted to minor units here, whereas fromJson reads a number that
    // is already in minor units; exchanging the two reads would change the scale.
    variant.priceAdjustmentMinor = r.money("price_adjustment");
    variant.stockOnHand = r.real("stock_on_hand");
    // Stays true unless the service sends a literal false, while is_default below stays false
    // unless it sends a literal true.
    variant.trackInventory = r.flagOn("track_inventory");
    variant.isDefault = r.flagOff("is_default");
    variant.isActive = r.flagOn("is_active");
    variant.metadata = r.valueMap("metadata");
    return variant;
}

PosVariant PosVariant::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosVariant variant;
    variant.id = r.requiredText("id");
    variant.variantKey = r.optionalText("variantKey");
    variant.name = r.requiredText("name");
    variant.localizedName = r.textMap("localizedName");
    variant.optionValues = r.textMap("optionValues");
    variant.sku = r.optionalText("sku");
    // No fallback to the primary barcode here: fromApi has already applied it.
    variant.barcode = r.optionalText("barcode");
    variant.primaryBarcode = r.optionalText("primaryBarcode");
    variant.sourceOrigin = r.optionalText("sourceOrigin");
    variant.priceAdjustmentMinor = r.wholeNumber64("priceAdjustmentMinor", 0);
    variant.stockOnHand = r.real("stockOnHand", 0);
    variant.trackInventory = r.flag("trackInventory", true);
    variant.isDefault = r.flag("isDefault", false);
    variant.isActive = r.flag("isActive", true);
    variant.metadata = r.valueMap("metadata");
    return variant;
}

Json PosVariant::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosVariant::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosVariant::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
