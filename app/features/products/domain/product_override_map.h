#pragma once

#include "core/json/json.h"
#include "core/json/json_object.h"
#include "features/products/domain/pos_product.h"

#include <string>

namespace nelvo {

// The text a value is compared by when a store product is measured against the catalogue values
// it inherits: null "null", numbers as written (12 and 12.0 differ), booleans "true"/"false", a
// text itself, lists and objects as compact JSON in their stored member order.
std::string normalizedJsonText(const Json& value);

// The payload's values that differ from the inherited catalogue snapshot, among the fields a
// store may override, in a fixed order. Missing or null payload values are never overrides; two
// numbers are compared by value, so an untouched 4.0 against an inherited 4 stays inherited.
Json buildOverrideMap(const JsonObject& inheritedSnapshot, const Json& payload);

// The payload as the service needs it for `product`: a product projected from the global
// catalogue carries its inherited snapshot and the overrides of this save; any other passes as it is.
Json withCatalogueInheritance(const PosProduct& product, Json payload);

}  // namespace nelvo
