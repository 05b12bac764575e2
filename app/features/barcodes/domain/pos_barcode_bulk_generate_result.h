/*
 * Plain value for the answer to one bulk run, filled by fromApi, compared member by member and
 * walked by generic code through visitFields.
 */
#pragma once

#include "core/json/json.h"
#include "core/json/model_fields.h"
#include "features/products/products.h"

#include <string>
#include <string_view>
#include <vector>

namespace nelvo {

// The service's answer to a bulk generation of missing barcodes.
struct PosBarcodeBulkGenerateResult {
    static constexpr std::string_view kModelName = "PosBarcodeBulkGenerateResult";

    int createdCount = 0;
    int skippedCount = 0;
    std::vector<PosBarcode> barcodes{};

    static PosBarcodeBulkGenerateResult fromApi(const Json& json);
    Json toJson() const;
    std::string toString() const;
    std::size_t hash() const;
    bool operator==(const PosBarcodeBulkGenerateResult&) const = default;

    // A member added to the struct is picked up by the defaulted operator== on its own, but
    // reaches visitors only when a line is added here.
    template <typename Visitor>
    void visitFields(Visitor&& visit) const {
        visit("createdCount", createdCount);
        visit("skippedCount", skippedCount);
        visit("barcodes", barcodes);
    }
};

}  // namespace nelvo

NELVO_MODEL_STD_HASH(nelvo::PosBarcodeBulkGenerateResult)
