/*
 * Reads the service's answer to a code lookup into one value, filling gaps so that an answer
 * without a status counts as "not_found".
 */
#include "features/barcodes/domain/pos_barcode_resolution.h"

#include "core/json/service_json_reader.h"

namespace nelvo {

PosBarcodeResolution PosBarcodeResolution::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosBarcodeResolution resolution;
    resolution.status = r.text("status", "not_found");
    resolution.rawBarcode = r.text("raw_barcode");
    // Must follow the line that reads raw_barcode, because that member is the fallback. If
    // raw_barcode is "123" and there is no normalized form, both members hold "123".
    resolution.normalizedBarcode = r.optionalText("normalized_barcode").value_or(resolution.rawBarcode);
    resolution.strategy = r.text("strategy", "exact");
    resolution.matchedCount = r.wholeNumber("matched_count", 0);
    resolution.contextType = r.optionalText("context_type");
    resolution.contextReference = r.optionalText("context_reference");
    resolution.metadata = r.valueMap("metadata");
    // Each record is read on its own into an optional; no check ties the records present to the
    // status or to matched_count.
    resolution.barcode = r.nested<PosBarcode>("barcode");
    resolution.product = r.nested<PosProduct>("product");
    resolution.variant = r.nested<PosVariant>("variant");
    resolution.unit = r.nested<PosUnit>("unit");
    resolution.packagingLevel = r.nested<PosPackagingLevel>("packaging_level");
    return resolution;
}

Json PosBarcodeResolution::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosBarcodeResolution::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosBarcodeResolution::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
