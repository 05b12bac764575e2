#pragma once

#include "core/json/json.h"

namespace nelvo::test {

// The service's pricing of a sale payload, as the checkout preview answers it: {"totals", "errors"}.
// The client's own "client_totals" are not read. Lines, payments or fees that are not objects count
// for nothing.
Json fakeSalePreview(const Json& payload);

}  // namespace nelvo::test
