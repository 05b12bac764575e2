#pragma once

#include <nlohmann/json.hpp>

namespace nelvo {

// One JSON type for the whole code base: it keeps the order of object members (payloads have fixed
// member orders and "the first field error" of an answer depends on it) and reads 64-bit integers
// exactly. Convert to Qt types at the UI edge only.
using Json = nlohmann::ordered_json;

}  // namespace nelvo
