#pragma once

#include "features/documents/domain/models/commercial_document_record.h"

#include <cstdint>
#include <string>

namespace nelvo {

// A major-unit amount as the hundredths the projection columns hold, whatever the currency: the
// amount times 100 in floating point, halves away from zero (1.005 gives 100, -0.005 gives -1).
std::int64_t documentMoneyToMinor(double major);

// The version the metadata names: the first of "version_no", "server_version_no" and "version"
// that is present and not null, truncated when a number, parsed when a decimal integer text; a
// first key that is present but unusable gives 0 without trying the next.
std::int64_t documentVersionNumber(const CommercialDocumentRecord& record);

// A quantity as its shortest decimal text that reads back the same, a whole number with one decimal
// zero (3 is "3.0").
std::string documentQuantityText(double quantity);

}  // namespace nelvo
