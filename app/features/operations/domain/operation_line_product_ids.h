#pragma once

#include "core/json/json.h"

#include <string>
#include <vector>

namespace nelvo {

// The trimmed "store_product_id" of each of the object's "lines", in order, blank ones left out
// and repeats kept (a list that is no list gives none).
std::vector<std::string> operationLineProductIds(const Json& object);

}  // namespace nelvo
