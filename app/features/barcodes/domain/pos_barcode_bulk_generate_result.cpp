/*
 * Turns the service's snake_case answer to a bulk run into a PosBarcodeBulkGenerateResult, and
 * leaves writing, printing and hashing to the shared model_fields helpers.
 */
#include "features/barcodes/domain/pos_barcode_bulk_generate_result.h"

#include "core/json/service_json_reader.h"

namespace nelvo {

PosBarcodeBulkGenerateResult PosBarcodeBulkGenerateResult::fromApi(const Json& json) {
    const ServiceJsonReader r(json, kModelName);
    PosBarcodeBulkGenerateResult result;
    result.createdCount = r.wholeNumber("created_count", 0);
    result.skippedCount = r.wholeNumber("skipped_count", 0);
    // The list is read apart from the two counts, and its length isn't compared with created_count
    // here.
    result.barcodes = r.recordList<PosBarcode>("barcodes");
    return result;
}

Json PosBarcodeBulkGenerateResult::toJson() const {
    return model_fields::toLocalJson(*this);
}
std::string PosBarcodeBulkGenerateResult::toString() const {
    return model_fields::toText(*this);
}
std::size_t PosBarcodeBulkGenerateResult::hash() const {
    return model_fields::hashOf(*this);
}

}  // namespace nelvo
