#pragma once

#include "core/json/json.h"
#include "features/sale/domain/cart_totals.h"
#include "features/sale/domain/pos_checkout_preview.h"

#include <cstdint>
#include <vector>

namespace nelvo {

// Reading the service's answer to a checkout preview.

// The service's totals object in minor units (json_api::minorOrZero: an amount that is not a
// number or numeric text reads 0). Throws JsonDecodeError when "total_quantity" or
// "item_count" is present and not a number.
CartTotals cartTotalsFromApi(const Json& totals);

// Field name to messages, in the answer's order; members that are not lists are skipped, and a
// value that is not an object gives none.
std::vector<CheckoutFieldErrors> validationErrorsFromJson(const Json& value);

// The "data" object of the answer. Throws JsonDecodeError when "totals" is present and not an
// object, or when its counts are not numbers.
PosCheckoutPreview checkoutPreviewFromApi(const Json& data);

}  // namespace nelvo
