#pragma once

#include "core/json/json.h"
#include "features/pos_core/domain/cart_totals.h"
#include "features/pos_core/domain/pos_checkout_preview.h"

#include <cstdint>
#include <vector>

namespace nelvo {

// Reading the service's answer to a checkout preview.

// An amount in major units as minor units: null gives 0, a number is taken as it is, anything else
// is read as decimal text (0 when it is not one); halves round away from zero.
std::int64_t asMinor(const Json& value);

// The service's totals object in minor units. Throws JsonDecodeError when "total_quantity" or
// "item_count" is present and not a number.
CartTotals cartTotalsFromApi(const Json& totals);

// Field name to messages, in the answer's order; members that are not lists are skipped, and a
// value that is not an object gives none.
std::vector<CheckoutFieldErrors> validationErrorsFromJson(const Json& value);

// The "data" object of the answer. Throws JsonDecodeError when "totals" is present and not an
// object, or when its counts are not numbers.
PosCheckoutPreview checkoutPreviewFromApi(const Json& data);

}  // namespace nelvo
