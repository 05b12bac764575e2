#pragma once

#include "core/json/json.h"

#include <string_view>

namespace nelvo {

// Whether a stock status asks for a reorder: "low", "critical" and "out_of_stock".
bool stockStatusNeedsReorder(std::string_view status);

// The suggestion object a low stock row asks for, from the row's payload and the suggestion stored
// for it before (an empty object when there was none): the order fills the row up to the largest
// of its preferred, reorder and minimum levels and its 30-day sales; when the row already holds
// that much, the 30-day sales are suggested. The supplier and the 30-day sales of the stored
// suggestion stay when the row carries none.
Json localReorderSuggestion(const Json& stockPayload, const Json& storedSuggestion);

}  // namespace nelvo
