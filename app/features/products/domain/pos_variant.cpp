/*
 * Builds a product variant from two JSON forms and makes changed copies of it. The service form
 * has snake_case keys and an amount in "price_adjustment", while the local form has camelCase keys
 * and the same amount in minor units. Both readers fill a default variant key by key. Writing,
 * text and hash are handed to the model_fields helpers, which work on the whole variant.
 */
#include "features/products/domain/pos_variant.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"

namespace nelvo {

PosVariant PosVariant::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosVariant variant;
    variant.id = r.text("id");
    variant.variantKey = r.optionalText("variant_key");
    variant.name = r.text("name");
    variant.localizedName = r.localizedName();
    variant.optionValues = r.stringMap("option_values");
    variant.sku = r.optionalText("sku");
    variant.primaryBarcode = r.optionalText("primary_barcode");
    // Older answers carry the code only as "primary_barcode".
    variant.barcode = r.optionalText("barcode");
    // Runs after primaryBarcode is set, since it copies that value. A "barcode" that is present
    // stays, even when it differs from "primary_barcode". The local form has no such fallback.
    if (!variant.barcode) {
        variant.barcode = variant.primaryBarcode;
    }
    variant.sourceOrigin = r.optionalText("source_origin");
    variant.priceAdjustmentMinor = r.money("price_adjustment");
    variant.stockOnHand = r.real("stock_on_hand");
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
    variant.barcode = r.optionalText("barcode");
    variant.primaryBarcode = r.optionalText("primaryBarcode");
    variant.sourceOrigin = r.optionalText("sourceOrigin");
    // Already in minor units, so it is read as a whole number: 250 stays 250.
    variant.priceAdjustmentMinor = r.wholeNumber64("priceAdjustmentMinor", 0);
    variant.stockOnHand = r.real("stockOnHand", 0);
    // The defaults given to these three flags repeat the member initialisers in the header, so
    // change both together.
    variant.trackInventory = r.flag("trackInventory", true);
    variant.isDefault = r.flag("isDefault", false);
    variant.isActive = r.flag("isActive", true);
    variant.metadata = r.valueMap("metadata");
    return variant;
}

// The copy starts as a default variant and not as a copy of this one. A new field must therefore
// get its own line here, or copyWith resets it to its default.
PosVariant PosVariant::copyWith(const Changes& changes) const {
    PosVariant copy;
    copy.id = replaced(id, changes.id);
    copy.variantKey = changes.variantKey.applyTo(variantKey);
    copy.name = replaced(name, changes.name);
    copy.localizedName = replaced(localizedName, changes.localizedName);
    copy.optionValues = replaced(optionValues, changes.optionValues);
    copy.sku = changes.sku.applyTo(sku);
    // The two barcode fields change independently: clearing barcode leaves primaryBarcode as it
    // was.
    copy.barcode = changes.barcode.applyTo(barcode);
    copy.primaryBarcode = changes.primaryBarcode.applyTo(primaryBarcode);
    copy.sourceOrigin = changes.sourceOrigin.applyTo(sourceOrigin);
    copy.priceAdjustmentMinor = replaced(priceAdjustmentMinor, changes.priceAdjustmentMinor);
    copy.stockOnHand = replaced(stockOnHand, changes.stockOnHand);
    copy.trackInventory = replaced(trackInventory, changes.trackInventory);
    copy.isDefault = replaced(isDefault, changes.isDefault);
    copy.isActive = replaced(isActive, changes.isActive);
    copy.metadata = replaced(metadata, changes.metadata);
    return copy;
}

// The names in visitFields match the keys that fromJson reads, so rename a field in both places.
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
