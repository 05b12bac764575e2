#pragma once

// The reading rules the operations records and snapshot writers share over the service's objects
// (and the same objects kept in payload_json), on top of the tolerant json_api readers.

#include "core/json/json.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace nelvo::operations_json {

// The member, or null when it is missing or `object` is no object.
const Json& member(const Json& object, std::string_view key);

// A number as a double; null, text that is no number, other kinds and any value that is not finite
// ("1e999", an overflowing literal) give 0, so no infinity reaches a quantity, a total or a sort.
double number(const Json& value);
double number(const Json& object, std::string_view key);
// Nothing when the member is missing or null, else number() of it.
std::optional<double> optionalNumber(const Json& object, std::string_view key);

// The nested object under `key`, or an empty object when it is missing or no object.
const Json& nested(const Json& object, std::string_view key);

}  // namespace nelvo::operations_json
