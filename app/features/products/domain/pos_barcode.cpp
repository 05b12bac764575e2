/*
 * Reads a barcode from two JSON forms, the service's snake_case keys and the local camelCase keys,
 * and makes changed copies of it. fromApi fills gaps by deriving the normalized code and the
 * context through PosBarcodeCatalog, whereas fromJson takes both as stored. Writing JSON, text and
 * hash is left to model_fields, which works on the whole object.
 */
#include "features/products/domain/pos_barcode.h"

#include "core/json/local_json_reader.h"
#include "core/json/service_json_reader.h"
#include "features/products/domain/pos_barcode_catalog.h"

namespace nelvo {

PosBarcode PosBarcode::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosBarcode code;
    code.id = r.optionalText("id");
    code.storeProductId = r.optionalText("store_product_id");
    code.barcode = r.text("barcode");
    code.normalizedBarcode = r.optionalText("normalized_barcode");
    // Derived only when the service sends none, so a normalized code that came with the data is
    // kept. It needs the barcode read just above.
    if (!code.normalizedBarcode) {
        code.normalizedBarcode = PosBarcodeCatalog::normalize(code.barcode);
    }
    // The fallback texts here are the same as in fromJson; changing them in one place only would
    // make a missing key mean different things in the two forms.
    code.barcodeType = r.text("barcode_type", "EAN13");
    code.sourceType = r.text("source_type", "external_standard");
    code.purpose = r.text("purpose", "sale");
    code.unitCode = r.optionalText("unit_code");
    code.variantKey = r.optionalText("variant_key");
    code.packagingLevelId = r.optionalText("packaging_level_id");
    // Takes the packaging level, unit and variant read above, so those three have to be filled
    // first; the service's own context type goes in as the last argument.
    code.contextType = PosBarcodeCatalog::inferContext(code.packagingLevelId, code.unitCode, code.variantKey,
                                                       r.optionalText("context_type"));
    code.contextReference = r.optionalText("context_reference");
    code.sourceOrigin = r.optionalText("source_origin");
    code.isPrimary = r.flagOff("is_primary");
    code.isActive = r.flagOn("is_active");
    code.archivedAt = r.date("archived_at");
    code.sortOrder = r.wholeNumber("sort_order", 0);
    code.metadata = r.valueMap("metadata");
    return code;
}

PosBarcode PosBarcode::fromJson(const Json& json) {
    const LocalJsonReader r(json, kModelName);
    PosBarcode code;
    code.id = r.optionalText("id");
    code.storeProductId = r.optionalText("storeProductId");
    // Read as required, unlike in fromApi and unlike the other texts here, which are optional or
    // have a fallback.
    code.barcode = r.requiredText("barcode");
    // Stays empty when the key is missing; no code is derived here, and neither is the context
    // type below.
    code.normalizedBarcode = r.optionalText("normalizedBarcode");
    code.barcodeType = r.text("barcodeType", "EAN13");
    code.sourceType = r.text("sourceType", "external_standard");
    code.purpose = r.text("purpose", "sale");
    code.contextType = r.optionalText("contextType");
    code.contextReference = r.optionalText("contextReference");
    code.unitCode = r.optionalText("unitCode");
    code.variantKey = r.optionalText("variantKey");
    code.packagingLevelId = r.optionalText("packagingLevelId");
    code.sourceOrigin = r.optionalText("sourceOrigin");
    code.isPrimary = r.flag("isPrimary", false);
    code.isActive = r.flag("isActive", true);
    code.archivedAt = r.optionalDateTime("archivedAt");
    code.sortOrder = r.wholeNumber("sortOrder", 0);
    code.metadata = r.valueMap("metadata");
    return code;
}

PosBarcode PosBarcode::copyWith(const Changes& changes) const {
    // Starts from a default barcode rather than from a copy of this one, so every field needs its
    // own line. A field left out would fall back to its default instead of keeping the present
    // value.
    PosBarcode copy;
    copy.id = changes.id.applyTo(id);
    copy.storeProductId = changes.storeProductId.applyTo(storeProductId);
    copy.barcode = replaced(barcode, changes.barcode);
    // Follows only its own change. Replacing the barcode alone keeps the present normalized code,
    // and a new unit or variant likewise leaves contextType as it was.
    copy.normalizedBarcode = changes.normalizedBarcode.applyTo(normalizedBarcode);
    copy.barcodeType = replaced(barcodeType, changes.barcodeType);
    copy.sourceType = replaced(sourceType, changes.sourceType);
    copy.purpose = replaced(purpose, changes.purpose);
    copy.contextType = changes.contextType.applyTo(contextType);
    copy.contextReference = changes.contextReference.applyTo(contextReference);
    copy.unitCode = changes.unitCode.applyTo(unitCode);
    copy.variantKey = changes.variantKey.applyTo(variantKey);
    copy.packagingLevelId = changes.packagingLevelId.applyTo(packagingLevelId);
    copy.sourceOrigin = changes.sourceOrigin.applyTo(sourceOrigin);
    copy.isPrimary = replaced(isPrimary, changes.isPrimary);
    copy.isActive = replaced(isActive, changes.isActive);
    copy.archivedAt = changes.archivedAt.applyTo(archivedAt);
    copy.sortOrder = replaced(sortOrder, changes.sortOrder);
    copy.metadata = replaced(metadata, changes.metadata);
    return copy;
}

Json PosBarcode::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosBarcode::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosBarcode::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
