/*
 * Converts a record's amounts, version and quantities into plain values for its rows, without
 * touching the database.
 */
#include "features/documents/data/datasources/document_row_values.h"

#include "core/json/json_api_read.h"
#include "core/json/json_member.h"
#include "core/money/rounding.h"
#include "core/text/shortest_real_text.h"

namespace nelvo {

std::int64_t documentMoneyToMinor(double major) {
    return roundHalfAwayFromZero(major * 100.0);
}

std::int64_t documentVersionNumber(const CommercialDocumentRecord& record) {
    for (const char* key : {"version_no", "server_version_no", "version"}) {
        if (const Json* value = presentJsonMember(record.metadata, key)) {
            return json_api::integerOrZero(*value);
        }
    }
    // Reached when the three keys are all missing or null, so no version and an unusable one both
    // read as 0.
    return 0;
}

std::string documentQuantityText(double quantity) {
    return shortestRealText(quantity).toStdString();
}

}  // namespace nelvo
